// chart_choices.h — ChartChoices: the files and colours the chart window asks the user for, and
// the dialogs that ask them.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

class ChartChoices {
public:
    virtual ~ChartChoices() = default;
    // The name to save the chart's picture under, as chosen; empty when cancelled.
    virtual QString pictureToSave(const QString& folder, QWidget* parent) = 0;
    // The picture file for the background; empty when cancelled.
    virtual QString backgroundPicture(const QString& folder, QWidget* parent) = 0;
    // A colour starting from `current`; nothing when cancelled.
    virtual std::optional<QColor> colour(const QColor& current, QWidget* parent) = 0;
};

class DialogChartChoices final : public ChartChoices {
public:
    QString pictureToSave(const QString& folder, QWidget* parent) override;
    QString backgroundPicture(const QString& folder, QWidget* parent) override;
    std::optional<QColor> colour(const QColor& current, QWidget* parent) override;
};
