// print_page.cpp — the print settings tab: widgets in, values out through the print page's reader
// and writer; the kitchen slip's margin and font size on the side page follow this page.
#include "settings/ui/print_page.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/pref_mng.h"
#include "core/ui/edit_keys.h"
#include "reports/printers.h"
#include "settings/ui/font_button.h"
#include "settings/ui/printer_code_panel.h"
#include "settings/ui/side_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Makes Qt object names from the plain ASCII literals used throughout this page.
QString n(const char* latin) { return QString::fromLatin1(latin); }

const QString kCopiesCaption = QStringLiteral(" دفعات چاپ:");
const QString kItemsCaption = QStringLiteral("اقلام قابل چاپ");
// Side, in pixels, of the square logo preview; showLogo scales each image to fit inside it,
// keeping its aspect ratio.
constexpr int kLogoPreviewSize = 96;

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(n(name));
    return b;
}

} // namespace

// Only the widgets are built here. Nothing is read from the stores until loadPage, so values_
// keeps its default until then.
PrintPage::PrintPage(PageStores stores, const PrinterCatalogue& printers, SidePage& side, Interaction& ui,
                     std::function<void()> openPoems, QWidget* parent)
    : SettingsPage(parent), stores_(stores), printers_(printers), side_(side), ui_(ui), openPoems_(std::move(openPoems)) {
    setObjectName(n("printPage"));
    build();
}

PrintPage::~PrintPage() = default;

// Every numeric box on the page, the six paper sizes and the four copy counts, gets the same
// number-key setup through this helper.
QLineEdit* PrintPage::numberBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(n(name));
    useNumberKeys(*box, 6, false, false);
    return box;
}

QCheckBox* PrintPage::check(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(n(name));
    return box;
}

// The four groups create their widgets and keep them in members. showValues and collect later
// reach these members by position, so the index orders set up here must stay the same in all three
// places.
void PrintPage::build() {
    // The tab is long: it scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(n("printScroll"));
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->addWidget(buildPaper(content));
    column->addWidget(buildPrinters(content));
    column->addWidget(buildOptions(content));
    column->addWidget(buildTexts(content));
    // A second save button at the bottom of the page; the texts group has another one, and both
    // call the same savePage.
    auto* save = button("btnSavePrint2", QStringLiteral("ذخيره تنظيمات چاپ"), content);
    connect(save, &QPushButton::clicked, this, &PrintPage::savePage);
    column->addWidget(save, 0, Qt::AlignLeft);
    column->addStretch();
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

QWidget* PrintPage::buildPaper(QWidget* parent) {
    auto* group = new QGroupBox(parent);
    auto* form = new QFormLayout(group);
    // These six entries must stay in the order of paper_ (width, height, right, left, top,
    // bottom), which showValues and collect also index by position.
    const std::pair<const char*, QString> boxes[] = {
        {"pgw", QStringLiteral("پهناي کاغــــــــــــذ")}, {"pgh", QStringLiteral("درازاي کاغذ")},
        {"rightm", QStringLiteral("حاشيه از راست")},       {"leftm", QStringLiteral("حاشیه چپ")},
        {"topm", QStringLiteral("حاشیه بالا")},            {"bottm", QStringLiteral("حاشیه پايين")}};
    for (std::size_t i = 0; i < paper_.size(); ++i) {
        paper_[i] = numberBox(boxes[i].first, group);
        form->addRow(boxes[i].second, paper_[i]);
    }
    // The kitchen slip's top margin follows what is typed here (the number keys put the typed
    // text in as a whole, so every change counts; showing the stored values blocks this).
    connect(paper_[4], &QLineEdit::textChanged, &side_, &SidePage::followTopMargin);
    orientation_ = new QComboBox(group);
    orientation_->setObjectName(n("pgoriention"));
    orientation_->addItems(orientations());
    form->addRow(QStringLiteral("نوع کاغـــذ"), orientation_);
    return group;
}

QWidget* PrintPage::buildPrinters(QWidget* parent) {
    auto* group = new QGroupBox(parent);
    auto* form = new QFormLayout(group);
    // Row 0 has no item-code panel; rows 1 to 3 each get one, so codePanels_[i - 1] belongs to
    // printerRows_[i].
    const std::array<std::pair<const char*, QString>, 4> rows{{{"prnsan", QStringLiteral("چاپگر صندوق")},
                                                              {"prnkitchen", QStringLiteral("چاپگر آشپزخانه")},
                                                              {"prn3", QStringLiteral("چـــــــــاپگر سوم")},
                                                              {"prn4", QStringLiteral("چـــــــاپگر چهارم")}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PrinterRow& row = printerRows_[i];
        row.printer = new QComboBox(group);
        row.printer->setObjectName(n(rows[i].first));
        // The box is created with an empty name and renamed on the next line, so each copies box
        // is named after its printer plus "cpy". For example, "prnsan" gives "prnsancpy".
        row.copies = numberBox("", group);
        row.copies->setObjectName(n(rows[i].first) + n("cpy"));
        // A printer the user picks replaces one kept from a list that no longer shows it.
        connect(row.printer, &QComboBox::activated, this, [this, i] { values_.printers[i].keepStored = false; });
        auto* line = new QHBoxLayout;
        line->addWidget(row.printer, 1);
        line->addWidget(new QLabel(kCopiesCaption, group));
        // Only the first printer has the variable/fixed choice for its copies; the other rows have
        // just a count box.
        if (i == 0) {
            copiesVariable_ = new QRadioButton(QStringLiteral("متغيير"), group);
            copiesVariable_->setObjectName(n("rbCopiesVariable"));
            copiesFixed_ = new QRadioButton(QStringLiteral("ثابت"), group);
            copiesFixed_->setObjectName(n("rbCopiesFixed"));
            connect(copiesVariable_, &QRadioButton::clicked, this, &PrintPage::copiesVariable);
            connect(copiesFixed_, &QRadioButton::clicked, this, &PrintPage::copiesFixed);
            line->addWidget(copiesVariable_);
            line->addWidget(copiesFixed_);
        }
        line->addWidget(row.copies);
        form->addRow(rows[i].second, line);
        // The first printer has no item list, which is why it skips ahead here and the arrays
        // below are indexed with i - 1.
        if (i == 0)
            continue;
        const char* itemButtons[] = {"btnItemsKitchen", "btnItems3", "btnItems4"};
        const char* panels[] = {"codesKitchen", "codes3", "codes4"};
        auto* items = button(itemButtons[i - 1], kItemsCaption, group);
        line->addWidget(items);
        // The panel is a form row of its own; it starts hidden and is shown by its row's items
        // button.
        PrinterCodePanel* panel = new PrinterCodePanel(ui_, group);
        panel->setObjectName(n(panels[i - 1]));
        codePanels_[i - 1] = panel;
        form->addRow(panel);
        connect(items, &QPushButton::clicked, panel, &PrinterCodePanel::open);
    }
    return group;
}

QWidget* PrintPage::buildOptions(QWidget* parent) {
    auto* group = new QGroupBox(parent);
    auto* column = new QVBoxLayout(group);
    // This order must match lineFlags_ and the bool arrays in showValues and collect.
    const std::pair<const char*, QString> flags[] = {
        {"prw", QStringLiteral("پيش نمايش قبل از چاپ")},
        {"HeaderL", QStringLiteral("ترسيم خط به دور سربرگ  فيش")},
        {"HorL", QStringLiteral("ترسيم خطوط افقي")},
        {"VerL", QStringLiteral("ترسيم خطوط عمودي")},
        {"AreaL", QStringLiteral("ترسيم خط  اطراف فيش")},
        {"Shape", QStringLiteral("رنگ کردن پس زمينه عنوان ستون ها")}};
    for (std::size_t i = 0; i < lineFlags_.size(); ++i) {
        lineFlags_[i] = check(flags[i].first, flags[i].second, group);
        column->addWidget(lineFlags_[i]);
    }

    auto* moneyLine = new QHBoxLayout;
    money_ = new QComboBox(group);
    money_->setObjectName(n("moneytype"));
    moneyLine->addWidget(new QLabel(QStringLiteral("واحد پول"), group));
    moneyLine->addWidget(money_);
    moneyLine->addStretch();
    column->addLayout(moneyLine);

    userCode_ = check("CPrintCustomerUserCode", QStringLiteral("چاپ شدن کد دستي کاربر براي مشترک"), group);
    column->addWidget(userCode_);
    auto* poemLine = new QHBoxLayout;
    poem_ = check("CPrintPoem", QStringLiteral("چاپ شدن سخن بزرگان در فيش"), group);
    auto* poems = button("btnPoems", QStringLiteral("تعريف متون ..."), group);
    poemsButton_ = poems;
    // The sayings button is enabled only while the box is ticked. showValues also sets it
    // directly, because setChecked to an unchanged state sends no toggled.
    connect(poem_, &QCheckBox::toggled, poems, &QWidget::setEnabled);
    // openPoems_ may be empty, and the click then does nothing.
    connect(poems, &QPushButton::clicked, this, [this] {
        if (openPoems_)
            openPoems_();
    });
    poemLine->addWidget(poem_);
    poemLine->addWidget(poems);
    poemLine->addStretch();
    column->addLayout(poemLine);

    auto* fontLine = new QHBoxLayout;
    const std::pair<const char*, QString> fonts[] = {{"btnFontFirstHeader", QStringLiteral("اولين خط سربرگ")},
                                                     {"btnFontHeader", QStringLiteral("ديگر خطوط سربرگ")},
                                                     {"btnFontBody", QStringLiteral("خط بدنه فيش و گزارشات")},
                                                     {"btnFontFooter", QStringLiteral("خط ته برگ")}};
    // The fonts_ order is first header line, other header lines, body, then footer; the body font
    // at index 2 is used just below.
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        fonts_[i] = new FontButton(fonts[i].second, group);
        fonts_[i]->setObjectName(n(fonts[i].first));
        fontLine->addWidget(fonts_[i]);
    }
    // The kitchen slip's font size follows the body font.
    connect(fonts_[2], &FontButton::fontChosen, this, [this](const QFont& f) { side_.followBodyFontSize(f.pointSize()); });
    column->addLayout(fontLine);
    return group;
}

QWidget* PrintPage::buildTexts(QWidget* parent) {
    auto* group = new QGroupBox(parent);
    auto* form = new QFormLayout(group);
    logoPreview_ = new QLabel(group);
    logoPreview_->setObjectName(n("logoPreview"));
    logoPreview_->setFixedSize(kLogoPreviewSize, kLogoPreviewSize);
    logoPreview_->setFrameShape(QFrame::Box);
    logoPreview_->setAlignment(Qt::AlignCenter);
    auto* choose = button("btnLogoChoose", QStringLiteral("انتخاب لوگو"), group);
    auto* remove = button("btnLogoRemove", QStringLiteral("حذف لوگو"), group);
    connect(choose, &QPushButton::clicked, this, &PrintPage::chooseLogo);
    connect(remove, &QPushButton::clicked, this, &PrintPage::removeLogo);
    auto* logoLine = new QHBoxLayout;
    logoLine->addWidget(logoPreview_);
    logoLine->addWidget(choose);
    logoLine->addWidget(remove);
    logoLine->addStretch();
    form->addRow(logoLine);

    header_ = new QPlainTextEdit(group);
    header_->setObjectName(n("header"));
    footer_ = new QPlainTextEdit(group);
    footer_->setObjectName(n("footer"));
    // Every text change marks the text as edited, whether it was typed or set by code. showValues
    // restores the stored flags after it puts the texts in.
    connect(header_, &QPlainTextEdit::textChanged, this, [this] { values_.header.edited = true; });
    connect(footer_, &QPlainTextEdit::textChanged, this, [this] { values_.footer.edited = true; });
    form->addRow(QStringLiteral("سربرگ فيش"), header_);
    form->addRow(QStringLiteral("ته برگ فيش"), footer_);
    auto* save = button("btnSavePrint1", QStringLiteral("ذخيره تنظيمات چاپ"), group);
    connect(save, &QPushButton::clicked, this, &PrintPage::savePage);
    form->addRow(save);
    return group;
}

void PrintPage::loadPage() {
    // The same numbered list fills the printer combos and is passed to both readPrintPage and
    // writePrintPage, so the stored printer indexes refer to this list.
    numbered_ = numberedPrinters(printers_);
    try {
        values_ = readPrintPage(stores_, numbered_);
    } catch (const ProgramError& e) {
        ui_.inform(QString(), e.message(), MessageKind::Error);
    }
    showValues(values_);
    // The preview shows the logo the program loaded at start-up.
    showLogo(stores_.prefs.getLogo());
}

void PrintPage::showValues(const PrintPageValues& v) {
    for (std::size_t i = 0; i < paper_.size(); ++i) {
        // The blocker stops the stored top margin from reaching the side page through textChanged;
        // only typing is followed.
        const QSignalBlocker quiet(paper_[i]);
        paper_[i]->setText(std::array{v.pageWidth, v.pageHeight, v.rightMargin, v.leftMargin, v.topMargin, v.bottomMargin}[i]);
    }
    orientation_->setCurrentIndex(v.orientation);
    for (std::size_t i = 0; i < printerRows_.size(); ++i) {
        QComboBox* combo = printerRows_[i].printer;
        // Entry 0 is the empty "no printer" choice, so every stored index is shifted by one. A
        // stored -1 selects entry 0, and a stored 2 selects entry 3; collect subtracts the 1
        // again.
        combo->clear();
        combo->addItem(QString()); // no printer
        combo->addItems(numbered_);
        combo->setCurrentIndex(v.printers[i].index + 1);
        printerRows_[i].copies->setText(v.printers[i].copies);
    }
    // The first printer is in variable mode when its stored copies text, trimmed, equals
    // askCopiesText(). Its count box is then disabled.
    const bool variable = v.printers[0].copies.trimmed() == askCopiesText();
    copiesVariable_->setChecked(variable);
    copiesFixed_->setChecked(!variable);
    printerRows_[0].copies->setEnabled(!variable);
    for (std::size_t i = 0; i < codePanels_.size(); ++i)
        codePanels_[i]->setList(v.codeLists[i]);
    const bool flags[] = {v.preview, v.headerLines, v.horizontalLines, v.verticalLines, v.areaLines, v.shadedTitles};
    for (std::size_t i = 0; i < lineFlags_.size(); ++i)
        lineFlags_[i]->setChecked(flags[i]);
    // A stored money unit missing from moneyTypes() is added as an extra entry. This lets
    // setCurrentText select it and lets collect return it unchanged.
    money_->clear();
    money_->addItems(moneyTypes());
    if (!moneyTypes().contains(v.moneyType))
        money_->addItem(v.moneyType); // shown and kept as stored
    money_->setCurrentText(v.moneyType);
    userCode_->setChecked(v.printCustomerUserCode);
    poem_->setChecked(v.printPoem);
    poemsButton_->setEnabled(v.printPoem);
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        fonts_[i]->setChosenFont(v.fonts[i]);
    logoPath_ = v.logoPath;
    // Putting the texts in is no edit of the user's.
    const bool headerEdited = v.header.edited;
    const bool footerEdited = v.footer.edited;
    // The flags were copied first because loadPage passes values_ itself as v. The textChanged
    // handlers, which fire on setPlainText, would otherwise have set both flags to true.
    header_->setPlainText(v.header.text);
    footer_->setPlainText(v.footer.text);
    values_.header.edited = headerEdited;
    values_.footer.edited = footerEdited;
}

// Only disables the box; collect writes the ask-copies text into it when the values are gathered.
void PrintPage::copiesVariable() { printerRows_[0].copies->setEnabled(false); }

// Switching back to a fixed count always restarts it at 1.
void PrintPage::copiesFixed() {
    printerRows_[0].copies->setEnabled(true);
    printerRows_[0].copies->setText(QStringLiteral("1"));
}

void PrintPage::chooseLogo() {
    // The dialog opens in the folder of the current logo and lists only .bmp files. With no
    // current path, QFileInfo gives "." as the folder.
    QFileDialog dialog(this, QStringLiteral("انتخاب لوگو"), QFileInfo(logoPath_).path(),
                       QStringLiteral("Bitmaps (*.bmp)"));
    dialog.setObjectName(n("logoDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!logoPath_.isEmpty())
        dialog.selectFile(logoPath_);
    // Cancelling, or ending with no file, leaves the logo as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    logoPath_ = dialog.selectedFiles().constFirst();
    // A file QImage cannot read gives a null image, and showLogo then only clears the preview.
    showLogo(QImage(logoPath_));
}

// Only the path and the preview are cleared; nothing is stored until savePage writes the page.
void PrintPage::removeLogo() {
    logoPath_.clear();
    showLogo(QImage());
}

void PrintPage::showLogo(const QImage& image) {
    if (image.isNull()) {
        logoPreview_->clear();
        return;
    }
    logoPreview_->setPixmap(QPixmap::fromImage(image).scaled(kLogoPreviewSize, kLogoPreviewSize, Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation));
}

// Starts from values_, so fields no widget shows carry over unchanged. These include the texts'
// readable and edited flags and each printer's keepStored. In variable mode the ask-copies text is
// first written into the first copies box, and that text is what gets stored as its count.
PrintPageValues PrintPage::collect() {
    if (copiesVariable_->isChecked())
        printerRows_[0].copies->setText(askCopiesText());
    PrintPageValues v = values_;
    QString* paper[] = {&v.pageWidth, &v.pageHeight, &v.rightMargin, &v.leftMargin, &v.topMargin, &v.bottomMargin};
    for (std::size_t i = 0; i < paper_.size(); ++i)
        *paper[i] = paper_[i]->text();
    v.orientation = orientation_->currentIndex();
    for (std::size_t i = 0; i < printerRows_.size(); ++i) {
        // Combo entry 0, "no printer", becomes index -1.
        v.printers[i].index = printerRows_[i].printer->currentIndex() - 1;
        v.printers[i].copies = printerRows_[i].copies->text();
    }
    for (std::size_t i = 0; i < codePanels_.size(); ++i)
        v.codeLists[i] = codePanels_[i]->list();
    bool* flags[] = {&v.preview, &v.headerLines, &v.horizontalLines, &v.verticalLines, &v.areaLines, &v.shadedTitles};
    for (std::size_t i = 0; i < lineFlags_.size(); ++i)
        *flags[i] = lineFlags_[i]->isChecked();
    v.moneyType = money_->currentText();
    v.printCustomerUserCode = userCode_->isChecked();
    v.printPoem = poem_->isChecked();
    v.logoPath = logoPath_;
    v.header.text = header_->toPlainText();
    v.footer.text = footer_->toPlainText();
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        v.fonts[i] = fonts_[i]->chosenFont();
    return v;
}

// The side page is saved first, whatever happens to this page. The result is true only when both
// writes succeed, and a failure here returns false even if the side page was saved.
bool PrintPage::savePage() {
    const bool sideSaved = side_.savePage();
    try {
        PrintPageValues v = collect();
        writePrintPage(v, stores_, numbered_);
        // These flags change only after a successful write. A text that was edited becomes
        // readable, and neither text counts as edited any more.
        for (PageText* text : {&v.header, &v.footer}) {
            text->readable = text->readable || text->edited;
            text->edited = false;
        }
        // keepStored survives only while no printer is picked (index below 0); once a printer is
        // picked it stays cleared.
        for (PrinterChoice& printer : v.printers)
            printer.keepStored = printer.keepStored && printer.index < 0;
        values_ = v;
        return sideSaved;
    } catch (const ProgramError& e) {
        ui_.inform(QString(), e.message(), MessageKind::Error);
        return false;
    }
}

// Closing the dialog saves this page and the side page. The result is dropped because savePage has
// already shown any failure.
void PrintPage::closePage() { savePage(); }
