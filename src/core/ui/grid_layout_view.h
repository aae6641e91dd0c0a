// grid_layout_view.h — takes a grid's column layout from its header view and puts a saved one back.
#pragma once

#include "core/grid_layout.h"

#include <Qt>

class QHeaderView;

namespace GridLayoutView {
// The header data role under which a model names the field a column shows. A column without it
// is known by its header text.
inline constexpr int kFieldRole = Qt::UserRole;

// The header's columns in display order with their fields, titles, widths (also of hidden
// columns) and visibility.
GridLayout capture(QHeaderView& header);
// Puts the saved columns first, in the saved order, with their titles, widths and visibility.
// Saved fields the model no longer has are skipped; model columns the layout does not name keep
// their width and visibility and follow the saved ones.
void apply(const GridLayout& layout, QHeaderView& header);
} // namespace GridLayoutView

// Saves the header's layout to the file of that name in the program folder. Failure: FileError
// carrying the message to show; the window closes all the same.
void saveGridLayout(QHeaderView& header, const QString& programFolder, const QString& fileName);
// Puts the layout saved in that file back; a missing or unreadable file changes nothing.
void loadGridLayout(QHeaderView& header, const QString& programFolder, const QString& fileName);
