// visual_style.h — puts one of the program's looks on the whole application.
#pragma once

#include <QString>

// Applies the look of that name (VisualStyles::names(), letter case ignored); the default name
// brings back the system's own look. False, and nothing changed, for a name that is no look.
bool applyVisualStyle(const QString& name);
