// tablora_main.cpp — the program's entry: working date, stores, data module, orderly end.
#include "core/clock.h"
#include "core/errors.h"
#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "store/connection_sequence.h"
#include "store/data_module.h"

#include <QApplication>
#include <QTextStream>

namespace {

void report(const OpenStores& stores, const QString& workingDate) {
    QTextStream out(stdout);
    const QString kind = stores.kind == StoreKind::Embedded ? QStringLiteral("embedded") : QStringLiteral("server");
    out << "tablora: " << kind << " store open at " << stores.conn->describe() << ", working date "
        << workingDate << Qt::endl;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    DialogInteraction ui;
    try {
        const QString folder = TTools::resolveProgramFolder(QApplication::arguments());
        SystemClock clock;
        TTools tools(clock, folder);
        // Fixed once, so the working date does not roll over at midnight during a shift.
        tools.setVirtualdate(tools.Contoir());

        OpenStores stores = DMCreateSec(folder, ui);
        tools.setAccessStore(stores.kind == StoreKind::Embedded);
        if (!stores.conn || !stores.userConn)
            return 1;
        TDM dm(*stores.conn, *stores.userConn, stores.connBuySell.get());
        dm.openNeededDataSets(tools.Virtualdate());
        report(stores, tools.Virtualdate());
        return 0;
    } catch (const FatalStartupError& e) {
        ui.inform(QString(), e.message(), MessageKind::Error);
    } catch (const ProgramError& e) {
        ui.inform(QString(), unexpectedErrorText(e.message()), MessageKind::Error);
    }
    return 1;
}
