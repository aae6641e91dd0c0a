// scripted_interaction.h — an Interaction for tests: records what was shown, answers from a script.
#pragma once

#include "core/interaction.h"

#include <QStringList>
#include <deque>

class ScriptedInteraction final : public Interaction {
public:
    QStringList shown;                        // every text shown or asked, in order
    std::deque<bool> answers;                 // answers to ask(); No when the script runs out
    std::deque<std::optional<QString>> texts; // answers to askText(); cancel when it runs out

    void inform(const QString&, const QString& text, MessageKind) override { shown << text; }
    bool ask(const QString&, const QString& text, MessageKind) override {
        shown << text;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> askText(const QString&, const QString& prompt, bool) override {
        shown << prompt;
        if (texts.empty())
            return std::nullopt;
        const bool answered = texts.front().has_value();
        const QString text = texts.front().value_or(QString());
        texts.pop_front();
        return answered ? std::optional<QString>(text) : std::nullopt;
    }
};
