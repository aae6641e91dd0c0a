#include "core/ui/dialog_interaction.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void DialogInteraction::inform(const QString& caption, const QString& text, MessageKind kind) {
    QMessageBox box(iconFor(kind), caption, text, QMessageBox::Ok, parent_);
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
}

bool DialogInteraction::ask(const QString& caption, const QString& text, MessageKind kind) {
    QMessageBox box(iconFor(kind), caption, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setLayoutDirection(Qt::RightToLeft);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialogInteraction::askText(const QString& caption, const QString& prompt, bool secret) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, caption, prompt,
                                               secret ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}
