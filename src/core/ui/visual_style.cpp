// visual_style.cpp — each named look is the Fusion style with a palette of its own.
#include "core/ui/visual_style.h"

#include "core/visual_styles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// Each colour is a "#rrggbb" string that QColor reads when paletteOf builds the palette.
struct Look {
    const char* name;
    const char* window;
    const char* base;
    const char* text;
    const char* button;
    const char* highlight;
};

// The colours of each named look: window, edit fields, text, buttons, selection.
const Look kLooks[] = {
    {"Amethyst Kamri", "#e4dcef", "#f7f3fb", "#2b1f3a", "#cdbfe0", "#7a4fa8"},
    {"Cyan Night", "#1f2a33", "#26343f", "#d8f3f8", "#2c3d49", "#1aa3b8"},
    {"Emerald Light Slate", "#dde6e2", "#f4f7f6", "#1e2d27", "#c4d5cd", "#2e8b57"},
    {"Glow", "#2a2a2e", "#333338", "#f2f2f2", "#3c3c42", "#f5a623"},
};

// Starts from a default QPalette, so roles not set here keep their defaults; AlternateBase reuses
// the window colour, the one text colour goes to all four text roles, and selected text is always
// white.
QPalette paletteOf(const Look& look) {
    QPalette p;
    const QColor text(QString::fromLatin1(look.text));
    p.setColor(QPalette::Window, QColor(QString::fromLatin1(look.window)));
    p.setColor(QPalette::Base, QColor(QString::fromLatin1(look.base)));
    p.setColor(QPalette::AlternateBase, QColor(QString::fromLatin1(look.window)));
    p.setColor(QPalette::Button, QColor(QString::fromLatin1(look.button)));
    p.setColor(QPalette::Highlight, QColor(QString::fromLatin1(look.highlight)));
    p.setColor(QPalette::HighlightedText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        p.setColor(role, text);
    return p;
}

// The look the application started with, kept so that the default name can bring it back.
struct SystemLook {
    // The style name is kept rather than the style object, so the default look can be rebuilt
    // through QStyleFactory.
    QString styleName;
    QPalette palette;
};

// The function-local static captures the style and palette in force at the first call;
// applyVisualStyle calls it before changing anything, so a first call that applies a named look
// still records the look the application had before.
const SystemLook& systemLook() {
    static const SystemLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

} // namespace

bool applyVisualStyle(const QString& name) {
    const SystemLook& system = systemLook();
    // A case-insensitive match, so "windows" also brings the system look back.
    if (name.compare(VisualStyles::defaultName(), Qt::CaseInsensitive) == 0) {
        // The style is recreated only when another one is in force; the palette is restored in
        // either case.
        if (QApplication::style()->name().compare(system.styleName, Qt::CaseInsensitive) != 0)
            QApplication::setStyle(QStyleFactory::create(system.styleName));
        QApplication::setPalette(system.palette);
        return true;
    }
    // A name matching neither the default nor any entry of kLooks falls through to false with
    // style and palette untouched.
    for (const Look& look : kLooks) {
        if (name.compare(QString::fromLatin1(look.name), Qt::CaseInsensitive) != 0)
            continue;
        // Every named look uses Fusion, set again even when Fusion is already in force.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(paletteOf(look));
        return true;
    }
    return false;
}
