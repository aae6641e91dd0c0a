#include "store/archive_viewing.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/program_files.h"
#include "core/session.h"
#include "store/location.h"
#include "store/store.h"

namespace {

const QString kNotice = QStringLiteral("    ***** توجه *****     \r\nهنگام مشاهده فايل بايگاني امکان حذف ، تغيير دادن و اضافه کردن اطلاعات وجود ندارد");
const QString kStartAgain = QStringLiteral("مجددا وارد نرم افزار شويد");
const QString kNoArchiveDatabase = QStringLiteral("پايگاه داده بايگاني در فايل %1 معرفي نشده است");
const QString kArchiveIsLive = QStringLiteral("پايگاه داده بايگاني نمي تواند پايگاه داده اصلي باشد");

std::unique_ptr<Store> enter(std::unique_ptr<Store> archive, Session& session, Interaction& ui) {
    session.rights.set(Right::hazf, false);
    session.archiveViewing = true;
    ui.inform(QString(), kNotice, MessageKind::Information);
    return archive;
}

bool sameDatabase(const ServerAddress& a, const ServerAddress& b) {
    return a.host.compare(b.host, Qt::CaseInsensitive) == 0 && a.port == b.port &&
           a.database.compare(b.database, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace ArchiveViewing {

std::unique_ptr<Store> openEmbeddedArchive(const QString& file, Session& session, Interaction& ui) {
    return enter(Store::openEmbeddedReadOnly(file), session, ui);
}

std::unique_ptr<Store> openServerArchive(const QString& programFolder, Session& session, Interaction& ui) {
    const std::optional<ServerAddress> archive = Location::archiveStore(programFolder);
    if (!archive)
        throw Refusal(kNoArchiveDatabase.arg(ProgramFiles::kArchiveLocation));
    // Viewing lets nothing be changed, but on the server only the copy keeps the live data safe.
    const StoreLocation live = Location::mainStore(programFolder);
    if (live.kind == StoreKind::Server && sameDatabase(live.server, *archive))
        throw Refusal(kArchiveIsLive);
    return enter(Store::openServer(*archive), session, ui);
}

void backToNormal(Interaction& ui) { ui.inform(QString(), kStartAgain, MessageKind::Information); }

} // namespace ArchiveViewing
