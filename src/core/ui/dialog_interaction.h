// dialog_interaction.h — the Interaction the windows pass: right-to-left message boxes.
#pragma once

#include "core/interaction.h"

class QWidget;

class DialogInteraction final : public Interaction {
public:
    explicit DialogInteraction(QWidget* parent = nullptr) : parent_(parent) {}
    void inform(const QString& caption, const QString& text, MessageKind kind) override;
    bool ask(const QString& caption, const QString& text, MessageKind kind) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt, bool secret) override;
    // The input box's date kind: typed through the date mask.
    std::optional<QString> askDate(const QString& caption, const QString& prompt) override;

private:
    QWidget* parent_;
};
