#!/bin/sh
# Keeps docs/names.md true: every class and struct defined in a header under src/ has a row that
# names it (in backticks, alone or as Outer::Name) together with that header; every name in the
# first cell of a row is found in one of the files the row gives; every src/ path it gives exists.
# Prints one line per fault and exits 1 when there is any. One awk pass: the check stays quick.
set -u
root=${1:?usage: names_map_check.sh SOURCE_ROOT}
cd "$root" || exit 1
[ -f docs/names.md ] || { echo "docs/names.md is missing"; exit 1; }

find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort | xargs awk '
function isWord(text, word) {
    return text ~ ("(^|[^A-Za-z0-9_])" word "([^A-Za-z0-9_]|$)")
}
function fault(text) { print text; faults++ }
FNR == 1 { files[FILENAME] = 1 }
{ content[FILENAME] = content[FILENAME] "\n" $0 }
# A class or struct opening a line; a forward declaration ("class X;") is left out.
FILENAME ~ /\.h$/ && /^[ \t]*(class|struct)[ \t]+[A-Za-z_]/ && !/^[^{]*;[ \t]*$/ {
    line = $0
    sub(/^[ \t]*(class|struct)[ \t]+/, "", line)
    match(line, /^[A-Za-z_][A-Za-z0-9_]*/)
    declared[FILENAME SUBSEP substr(line, 1, RLENGTH)] = 1
}
END {
    while ((getline row < "docs/names.md") > 0) map[++rows] = row
    for (key in declared) {
        split(key, part, SUBSEP)
        header = part[1]; name = part[2]; found = 0
        for (i = 1; i <= rows && !found; i++)
            if (index(map[i], "`" header "`") && map[i] ~ ("`([A-Za-z_][A-Za-z0-9_]*::)?" name "`")) found = 1
        if (!found) fault(header ": " name " has no row in docs/names.md")
    }
    for (i = 1; i <= rows; i++) {
        # Every src/ path named exists, as a file or as a folder holding files.
        rest = map[i]; paths = ""
        while (match(rest, /`src\/[^`]+`/)) {
            path = substr(rest, RSTART + 1, RLENGTH - 2)
            rest = substr(rest, RSTART + RLENGTH)
            exists = (path in files)
            if (!exists) for (f in files) if (index(f, path "/") == 1) { exists = 1; break }
            if (!exists) fault("docs/names.md names " path ", which does not exist")
            if (path in files) paths = paths " " path
        }
        # The names of a row'"'"'s first cell occur in one of the files of its last cell.
        if (map[i] !~ /^\| `/) continue
        cells = split(map[i], cell, "|")
        if (cell[cells - 1] !~ /`src\//) continue
        first = cell[2]
        while (match(first, /`[A-Za-z_][A-Za-z0-9_:]*`/)) {
            token = substr(first, RSTART + 1, RLENGTH - 2)
            first = substr(first, RSTART + RLENGTH)
            word = token; sub(/.*::/, "", word)
            n = split(paths, given, " "); found = 0
            for (j = 1; j <= n && !found; j++) if (isWord(content[given[j]], word)) found = 1
            if (!found) fault("docs/names.md: " token " is not in" paths)
        }
    }
    if (faults) exit 1
    print "docs/names.md covers every class of src/"
}'
