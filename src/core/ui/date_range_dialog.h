// date_range_dialog.h — Tfrmtarikh and askDateRange: asking for a range of dates, or for all dates.
#pragma once

#include "core/ui/panel_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TPanelButton;
class TTools;

// The from-date starts at the given date, else at the working date; the to-date at the working
// date. With the range box ticked, OK checks both dates and closes with 1; unticked it closes
// with 6 (all dates). The return button closes with 2.
class Tfrmtarikh final : public PanelDialog {
    Q_OBJECT
public:
    Tfrmtarikh(const TTools& tools, const QString& initialFrom, QWidget* parent = nullptr);

    QString fromDate() const { return from_; }
    QString toDate() const { return to_; }

    QCheckBox* rangeBox() const { return rangeBox_; }
    QLineEdit* fromField() const { return fromField_; }
    QLineEdit* toField() const { return toField_; }

private:
    void confirm();

    const TTools& tools_;
    QCheckBox* rangeBox_;
    QLineEdit* fromField_;
    QLineEdit* toField_;
    QLabel* toWord_;
    QString from_;
    QString to_;
};

// Asks for a range of dates. Gives 1 with both dates set, 6 when all dates were chosen, any
// other value when cancelled (the dates stay as they were).
int askDateRange(QString& fromDate, QString& toDate, const TTools& tools, const QString& initialFrom = QString(),
                 QWidget* parent = nullptr);
