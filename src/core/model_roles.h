// model_roles.h — item roles of our own that models answer and printing reads.
#pragma once

#include <Qt>

// Asked of a column's horizontal header: true when the column holds numbers (money included,
// which models hand out as plain text for editing).
inline constexpr int kNumericColumnRole = Qt::UserRole + 40;
