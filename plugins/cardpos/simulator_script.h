// simulator_script.h — what the card-terminal simulators answer next, read from the script file the tests and the demo set.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <thread>

// The script is the file named by TABLORA_POS_SCRIPT, one answer a line, used from the top:
//   approve | decline CODE | cancel | timeout | malformed TEXT | late | busy    [delay=MS]
// A used line is taken off unless it is the last, which then answers every later request.
// Lines starting with "#" are notes. No script: every request is approved after 1.5 seconds.
// What each request carried is added to the file named by TABLORA_POS_RECORD, when it is set.
struct SimulatorStep {
    QString verb = QStringLiteral("approve");
    QString argument;
    int delayMs = 1500;

    static SimulatorStep next() {
        const QString path = qEnvironmentVariable("TABLORA_POS_SCRIPT");
        if (path.isEmpty())
            return SimulatorStep();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return SimulatorStep();
        QStringList lines;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(u'#'))
                lines << line.trimmed();
        file.close();
        if (lines.isEmpty())
            return SimulatorStep();
        SimulatorStep step = parse(lines.takeFirst());
        if (!lines.isEmpty()) {
            QSaveFile rest(path);
            if (rest.open(QIODevice::WriteOnly)) {
                rest.write(lines.join(u'\n').toUtf8() + '\n');
                rest.commit();
            }
        }
        return step;
    }

    static SimulatorStep parse(const QString& line) {
        SimulatorStep step;
        step.delayMs = 0;
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        for (qsizetype i = words.size() - 1; i >= 0; --i)
            if (words.at(i).startsWith(QStringLiteral("delay="))) {
                step.delayMs = words.at(i).mid(6).toInt();
                words.removeAt(i);
            }
        step.verb = words.isEmpty() ? QStringLiteral("approve") : words.takeFirst();
        step.argument = words.join(u' ');
        return step;
    }
};

inline void recordRequest(const QString& line) {
    const QString path = qEnvironmentVariable("TABLORA_POS_RECORD");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write(line.toUtf8() + '\n');
}

// Waits ms milliseconds; false as soon as stop is set.
inline bool waitUnlessStopped(int ms, const std::atomic<bool>& stop) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (stop)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stop;
}

inline QString fromUtf16(const uint16_t* text) {
    return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
}

#define SIMULATOR_EXPORT extern "C" __attribute__((visibility("default")))
