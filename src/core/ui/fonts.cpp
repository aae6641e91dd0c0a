/*
 * Registers Qt font substitutions, so a requested family that is missing on the machine falls back
 * to the listed families, in order.
 */
#include "core/ui/fonts.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("Traditional Arabic"),
                               {QStringLiteral("Amiri"), QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(QStringLiteral("B Titr"), {QStringLiteral("Titr")});
}
