// guarded_application.h — GuardedApplication: the program's QApplication, which stops every
// exception at the event loop's edge and reports it instead of letting it end the program.
#pragma once

#include <QApplication>
#include <functional>

class GuardedApplication final : public QApplication {
public:
    // Shows the text to the user; the default is the program's error message box.
    using Reporter = std::function<void(const QString& text)>;

    GuardedApplication(int& argc, char** argv);
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }

    // Delivers the event; an exception an event handler let through is reported (a refusal with
    // its own message, anything else as an unexpected error) and the event counts as unhandled.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const QString& text);

    Reporter reporter_;
    bool reporting_ = false;
};
