/*
 * Places a tick box, a combo of cash boxes and a confirm button on a report window, and tells the
 * window which single box, if any, its report should keep to. Ticking refills the combo from the
 * boxes dataset and keeps the box chosen before by its id. Unticking hides the combo and button
 * and emits switchedOff. There are two ways to report a missing choice: box() throws Refusal,
 * while the confirm button only informs the user and emits nothing. The widgets appear only after
 * addTo puts them into a layout.
 */
#include "accounts/ui/one_box_filter.h"

#include "catalogue/ui/catalogue_look.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/ui/panel_button.h"
#include "store/dataset_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>

namespace {

const QString kOnlyBox = QStringLiteral("فقط صندوق");
const QString kBoxHint = QStringLiteral("انتخاب صندوق");
const QString kConfirm = QStringLiteral("تایید");
const QString kChooseBox = QStringLiteral("صندوق مورد نظر را انتخاب نماييد");

// Wraps a Latin-1 literal as a QString. Used for object names and dataset column names.
QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

// The widgets are children of window, and the filter is a QObject child of it too, so all of them
// go when the window goes. The combo and the confirm button start hidden and are shown only once
// the box is ticked.
OneBoxFilter::OneBoxFilter(DatasetModel& boxes, QWidget* window, Interaction& ui, QString caption)
    : QObject(window), boxes_(boxes), ui_(ui), caption_(std::move(caption)) {
    onlyBox_ = new QCheckBox(kOnlyBox, window);
    onlyBox_->setObjectName(s("onlyBox"));
    connect(onlyBox_, &QCheckBox::toggled, this, &OneBoxFilter::switched);
    chooser_ = new QComboBox(window);
    chooser_->setObjectName(s("boxChooser"));
    chooser_->setToolTip(kBoxHint);
    chooser_->setMinimumWidth(200);
    chooser_->setMinimumHeight(38);
    chooser_->hide();
    confirm_ = catalogueButton(window, kConfirm, CataloguePicture::Save, 24, 13, false);
    confirm_->setObjectName(s("confirmBox"));
    confirm_->setFixedSize(120, 48);
    confirm_->setFocusPolicy(Qt::NoFocus);
    confirm_->hide();
    connect(confirm_, &TPanelButton::clicked, this, &OneBoxFilter::confirm);
}

void OneBoxFilter::addTo(QHBoxLayout& layout) {
    layout.addWidget(onlyBox_);
    layout.addWidget(chooser_);
    layout.addWidget(confirm_);
}

bool OneBoxFilter::isOn() const { return onlyBox_->isChecked(); }

// currentIndex is -1 when the combo is empty or nothing is selected. Otherwise the item's data is
// the SID the combo was filled with in switched().
std::optional<int> OneBoxFilter::chosen() const {
    if (chooser_->currentIndex() < 0)
        return std::nullopt;
    return chooser_->currentData().toInt();
}

// Three outcomes: no value when unticked, the SID when ticked with a selection, and a Refusal
// carrying kChooseBox when ticked with nothing selected.
std::optional<int> OneBoxFilter::box() const {
    if (!isOn())
        return std::nullopt;
    const std::optional<int> box = chosen();
    if (!box)
        throw Refusal(kChooseBox);
    return box;
}

// currentText is read only after chosen() finds a selection, so an empty combo gives an empty name
// rather than whatever text the combo holds.
QString OneBoxFilter::boxName() const { return chosen() ? chooser_->currentText() : QString(); }

void OneBoxFilter::switched(bool on) {
    chooser_->setVisible(on);
    confirm_->setVisible(on);
    if (!on) {
        Q_EMIT switchedOff();
        return;
    }
    // The old SID is taken before clear() wipes the combo. After the refill, findData looks it up
    // again. For example, SID 3 at index 0 before and at index 2 after is selected at index 2. A
    // SID that is no longer listed gives -1, which leaves nothing selected.
    const int was = chosen().value_or(0);
    chooser_->clear();
    // Opening and reading the dataset run inside runReporting with ui_ and caption_, so a failure
    // there goes to that reporting rather than out of the toggled slot.
    runReporting(ui_, [this] {
        if (!boxes_.isOpen())
            boxes_.open();
        for (int row = 0; row < boxes_.rowCount(); ++row)
            chooser_->addItem(boxes_.text(row, s("Sname")), boxes_.value(row, s("SID")));
    }, caption_);
    chooser_->setCurrentIndex(chooser_->findData(was));
}

void OneBoxFilter::confirm() {
    // With the box unticked, confirmed is emitted at once: no box is needed to confirm "all
    // boxes".
    if (isOn() && !chosen()) {
        ui_.inform(caption_, kChooseBox, MessageKind::Information);
        return;
    }
    Q_EMIT confirmed();
}
