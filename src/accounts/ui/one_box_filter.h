// one_box_filter.h — OneBoxFilter: "فقط صندوق" with its box chooser and "تایید", which the
// report windows put under their lists to keep to one cash box.
#pragma once

#include <QObject>
#include <optional>

class DatasetModel;
class Interaction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QWidget;
class TPanelButton;

// Ticking shows the chooser (filled afresh from the boxes' list, keeping the chosen box) and
// "تایید"; unticking hides them and says so. "تایید" without a chosen box tells the user
// "صندوق مورد نظر را انتخاب نماييد"; otherwise it says it was confirmed.
class OneBoxFilter final : public QObject {
    Q_OBJECT
public:
    // boxes: the cash boxes' list; ui: where the refusals go, under caption. All outlive the filter.
    OneBoxFilter(DatasetModel& boxes, QWidget* window, Interaction& ui, QString caption);

    // The check box, the chooser and "تایید", in that order.
    void addTo(QHBoxLayout& layout);

    bool isOn() const;
    // The box to keep to: nothing when the filter is off. Refusal (the words above) when it is
    // on without a chosen box.
    std::optional<int> box() const;
    // The chosen box's name, empty when none is chosen.
    QString boxName() const;

Q_SIGNALS:
    void switchedOff();
    void confirmed();

private:
    void switched(bool on);
    void confirm();
    std::optional<int> chosen() const;

    DatasetModel& boxes_;
    Interaction& ui_;
    QString caption_;
    QCheckBox* onlyBox_;
    QComboBox* chooser_;
    TPanelButton* confirm_;
};
