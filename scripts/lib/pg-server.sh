# pg-server.sh — a throwaway PostgreSQL server for the test and bench scripts (sourced, not run).
#
#   pg_server_start [-c name=value ...]   starts a fresh server on a free loopback port, with the
#                                         extra server settings given; sets PG_PORT and PG_DIR.
#                                         Returns non-zero (with the server's log on stderr) when
#                                         it cannot start.
#   pg_server_stop                        stops it and removes its folder; safe to call twice.
#
# The server runs as the calling user (as the postgres user when the caller is root, since the
# server refuses to run as root) from the newest installed server's bin folder, in a fresh folder,
# with trust authentication on 127.0.0.1 only and prepared transactions enabled (the transaction
# over two databases needs them). Its superuser is named postgres either way.

PG_DIR=""
PG_PORT=""

# Runs a server program as the user the server runs as.
pg_as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pg_server_start() {
  local pgbin candidate
  pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
  if [ ! -x "$pgbin/initdb" ]; then
    echo "PostgreSQL server binaries not found" >&2
    return 1
  fi
  PG_BIN="$pgbin"
  PG_DIR="$(mktemp -d /tmp/tablora-pg.XXXXXX)"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$PG_DIR" || return 1
  fi

  PG_PORT=""
  for candidate in $(seq 55432 55532); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then PG_PORT=$candidate; break; fi
  done
  if [ -z "$PG_PORT" ]; then
    echo "no free loopback port for PostgreSQL" >&2
    return 1
  fi

  if ! pg_as_server_user "$pgbin/initdb" -D "$PG_DIR/data" -E UTF8 --locale=C.UTF-8 --auth=trust -U postgres \
      >"$PG_DIR/initdb.log" 2>&1; then
    cat "$PG_DIR/initdb.log" >&2
    return 1
  fi
  if ! pg_as_server_user "$pgbin/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -c port=$PG_PORT -c unix_socket_directories=$PG_DIR -c max_prepared_transactions=20 $*" \
      start >/dev/null; then
    cat "$PG_DIR/server.log" >&2
    return 1
  fi
}

pg_server_stop() {
  if [ -n "$PG_DIR" ] && [ -d "$PG_DIR" ]; then
    pg_as_server_user "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$PG_DIR"
  fi
  PG_DIR=""
}
