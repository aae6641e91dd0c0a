/*
 * Converts between a header view's live column arrangement and the GridLayout record that is kept
 * in a file. capture walks the header in display order and records each column's field, title,
 * width and visibility. apply matches the saved columns to the model's columns by field name, then
 * moves, retitles, resizes and hides them. The save and load functions join these two to
 * GridLayout's own file calls.
 */
#include "core/ui/grid_layout_view.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSignalBlocker>

namespace {

// A column is known by its kFieldRole header data, or by its display title when that is empty.
QString fieldOf(const QAbstractItemModel& model, int section, Qt::Orientation orientation) {
    const QString field = model.headerData(section, orientation, GridLayoutView::kFieldRole).toString();
    return field.isEmpty() ? model.headerData(section, orientation, Qt::DisplayRole).toString() : field;
}

// The width a hidden section gets back when shown; the header reports 0 while it is hidden.
int widthOf(QHeaderView& header, int logical) {
    if (!header.isSectionHidden(logical))
        return header.sectionSize(logical);
    // With the header's signals blocked, the brief show and hide are not signalled to the view or
    // to any other connected object.
    const QSignalBlocker quiet(header); // shown and hidden again: nothing changes for the view
    header.showSection(logical);
    const int width = header.sectionSize(logical);
    header.hideSection(logical);
    return width;
}

} // namespace

GridLayout GridLayoutView::capture(QHeaderView& header) {
    GridLayout layout;
    const QAbstractItemModel* model = header.model();
    if (!model)
        return layout;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        layout.columns.push_back(GridColumn{fieldOf(*model, logical, header.orientation()),
                                            model->headerData(logical, header.orientation()).toString(),
                                            widthOf(header, logical), !header.isSectionHidden(logical)});
    }
    return layout;
}

void GridLayoutView::apply(const GridLayout& layout, QHeaderView& header) {
    QAbstractItemModel* model = header.model();
    if (!model)
        return;
    const Qt::Orientation orientation = header.orientation();
    // placed marks model columns already matched. Two saved entries with the same field therefore
    // take two different columns; if there is no second such column, the second entry is skipped.
    std::vector<bool> placed(static_cast<size_t>(header.count()), false);
    int nextVisual = 0;
    for (const GridColumn& column : layout.columns) {
        // Field names differ in case between the stores (the server folds them to lower case).
        int logical = -1;
        for (int i = 0; i < header.count() && logical < 0; ++i)
            if (!placed[static_cast<size_t>(i)] &&
                QString::compare(fieldOf(*model, i, orientation), column.field, Qt::CaseInsensitive) == 0)
                logical = i;
        if (logical < 0)
            continue;
        placed[static_cast<size_t>(logical)] = true;
        // Each matched column moves to the next display slot, which builds the saved order at the
        // front. Saved fields b, a over model columns a, b, c give the display order b, a, c.
        header.moveSection(header.visualIndex(logical), nextVisual++);
        if (!column.title.isEmpty() && model->headerData(logical, orientation).toString() != column.title)
            model->setHeaderData(logical, orientation, column.title);
        // A width of zero or less keeps the current width, but visibility is always applied.
        if (column.width > 0)
            header.resizeSection(logical, column.width);
        header.setSectionHidden(logical, !column.visible);
    }
}

void saveGridLayout(QHeaderView& header, const QString& programFolder, const QString& fileName) {
    GridLayoutView::capture(header).save(programFolder, fileName);
}

void loadGridLayout(QHeaderView& header, const QString& programFolder, const QString& fileName) {
    if (const auto layout = GridLayout::load(programFolder, fileName))
        GridLayoutView::apply(*layout, header);
}
