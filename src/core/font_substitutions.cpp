#include "core/font_substitutions.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("Traditional Arabic"),
                               {QStringLiteral("Amiri"), QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(QStringLiteral("B Titr"), {QStringLiteral("Titr")});
    for (const char* sans : {"Tahoma", "Arial"})
        QFont::insertSubstitutions(QLatin1String(sans), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Naskh Arabic")});
}
