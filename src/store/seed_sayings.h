// seed_sayings.h — the short sayings a new sayings table starts with.
#pragma once

#include <QStringList>

namespace SeedSayings {
// The 49 sayings, in the order they are stored; "/" inside a text marks a line break.
const QStringList& texts();
} // namespace SeedSayings
