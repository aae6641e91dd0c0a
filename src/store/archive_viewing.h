// archive_viewing.h — an archive opened in place of the live store, with every change refused,
// until the program starts again.
#pragma once

#include <QString>
#include <memory>

class Interaction;
class Store;
struct ServerAddress;
struct Session;

namespace ArchiveViewing {

// Opens an embedded archive file through a connection that refuses every write, takes the
// delete-and-change right away and switches the session into viewing, then shows the notice.
// StoreError when the file cannot be opened (the session is then unchanged).
std::unique_ptr<Store> openEmbeddedArchive(const QString& file, Session& session, Interaction& ui);
// The same for the server store: the database named by the archive location file of the program
// folder, as restored there. Refusal when the file is missing or names the live database.
std::unique_ptr<Store> openServerArchive(const QString& programFolder, Session& session, Interaction& ui);
// Restores a server archive file (a dump of the main database) into the archive database beside
// the live one: "bk_" + the live database's name on the same server, made when missing and
// replaced whole by each archive restored. The live database is never written. Then names the
// archive database in the archive location file of the program folder (readable by its owner
// only, as it holds the password). StoreError when the restore fails (the archive database is
// then as it was); FileError when the location file cannot be written.
void restoreServerArchive(const QString& programFolder, const ServerAddress& live, const QString& file);
// The archive database restoreServerArchive fills for a live database.
ServerAddress archiveDatabaseFor(const ServerAddress& live);

// Back to the live store: shows that the program is to be started again; the caller then ends it.
void backToNormal(Interaction& ui);

} // namespace ArchiveViewing
