// simulator_rig.h — a program folder for the card-terminal tests: both simulators copied in, the
// terminal settings written, and the simulators' script and record files.
#pragma once

#include "core/ini_file.h"
#include "devices/cardpos/pos_preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class SimulatorRig {
public:
    static inline const QString kAsanSimulator = QStringLiteral("pcpos_simulator.so");
    static inline const QString kSadadSimulator = QStringLiteral("pcpos_control_simulator.so");

    // kind: the terminal kind the settings name; the address and unit as the file holds them.
    explicit SimulatorRig(PosKind kind = PosKind::Asan, int unit = 1, const QString& address = QStringLiteral("127.0.0.1"))
        : prefs(dir.path()) {
        for (const QString& name : {kAsanSimulator, kSadadSimulator})
            QFile::copy(QDir(QStringLiteral(SIMULATOR_FOLDER)).filePath(name), dir.filePath(name));
        IniFile ini(prefs.path());
        ini.writeString(QStringLiteral("gen"), QStringLiteral("CIPAddressKey"), address);
        ini.writeInt(QStringLiteral("gen"), QStringLiteral("CCurrUnitKey"), unit);
        ini.writeInt(QStringLiteral("gen"), QStringLiteral("CProviderName"), int(kind));
        ini.writeBool(QStringLiteral("gen"), QStringLiteral("CUsePOS"), true);
        ini.writeString(QStringLiteral("gen"), QStringLiteral("CAsanPlugin"), kAsanSimulator);
        ini.writeString(QStringLiteral("gen"), QStringLiteral("CSadadPlugin"), kSadadSimulator);
        qputenv("TABLORA_POS_SCRIPT", dir.filePath(QStringLiteral("script.txt")).toUtf8());
        qputenv("TABLORA_POS_RECORD", dir.filePath(QStringLiteral("record.txt")).toUtf8());
    }
    ~SimulatorRig() {
        qunsetenv("TABLORA_POS_SCRIPT");
        qunsetenv("TABLORA_POS_RECORD");
    }

    // The simulators' next answers, one a line.
    void script(const QStringList& lines) const {
        QFile f(dir.filePath(QStringLiteral("script.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(u'\n').toUtf8() + '\n');
    }
    // What the simulators were asked, a request a line.
    QStringList requests() const {
        QFile f(dir.filePath(QStringLiteral("record.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString folder() const { return dir.path(); }

    QTemporaryDir dir;
    PosPreferences prefs;
};
