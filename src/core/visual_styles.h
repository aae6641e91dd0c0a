// visual_styles.h — the names of the program's looks, as the settings offer them and the program
// ini file keeps them ("app" "app_style").
#pragma once

#include <QString>
#include <QStringList>

namespace VisualStyles {
// The system's own look.
inline QString defaultName() { return QStringLiteral("Windows"); }
// Every look the settings list, the default first.
inline const QStringList& names() {
    static const QStringList list{defaultName(), QStringLiteral("Amethyst Kamri"), QStringLiteral("Cyan Night"),
                                  QStringLiteral("Emerald Light Slate"), QStringLiteral("Glow")};
    return list;
}
} // namespace VisualStyles
