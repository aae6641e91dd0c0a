// print_page.h — PrintPage: the settings tab of paper, printers and copies, item codes of the extra
// printers, fonts, lines, header and footer texts, logo and sayings. Saving it saves the side page too.
#pragma once

#include "settings/page_stores.h"
#include "settings/print_page_values.h"
#include "settings/ui/settings_page.h"

#include <QStringList>
#include <array>
#include <functional>

class FontButton;
class Interaction;
class PrinterCatalogue;
class PrinterCodePanel;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class SidePage;

class PrintPage : public SettingsPage {
    Q_OBJECT
public:
    // openPoems opens the list of sayings printed on slips (modally).
    PrintPage(PageStores stores, const PrinterCatalogue& printers, SidePage& side, Interaction& ui,
              std::function<void()> openPoems, QWidget* parent = nullptr);
    ~PrintPage() override;

    void loadPage() override;
    void closePage() override;
    // Writes this page and the side page; refusals and failures are shown. True when both were saved.
    bool savePage();

private:
    struct PrinterRow {
        QComboBox* printer;
        QLineEdit* copies;
    };

    void build();
    QWidget* buildPaper(QWidget* parent);
    QWidget* buildPrinters(QWidget* parent);
    QWidget* buildOptions(QWidget* parent);
    QWidget* buildTexts(QWidget* parent);
    QLineEdit* numberBox(const char* name, QWidget* parent);
    QCheckBox* check(const char* name, const QString& caption, QWidget* parent);
    void showValues(const PrintPageValues& v);
    PrintPageValues collect();
    void copiesVariable();
    void copiesFixed();
    void chooseLogo();
    void removeLogo();
    void showLogo(const QImage& image);

    PageStores stores_;
    const PrinterCatalogue& printers_;
    SidePage& side_;
    Interaction& ui_;
    std::function<void()> openPoems_;
    QStringList numbered_;
    PrintPageValues values_;

    std::array<QLineEdit*, 6> paper_{}; // width, height, right, left, top, bottom
    QComboBox* orientation_ = nullptr;
    std::array<PrinterRow, 4> printerRows_{};
    QRadioButton* copiesVariable_ = nullptr;
    QRadioButton* copiesFixed_ = nullptr;
    std::array<PrinterCodePanel*, 3> codePanels_{};
    std::array<QCheckBox*, 6> lineFlags_{}; // preview, header, horizontal, vertical, area, shaded titles
    QComboBox* money_ = nullptr;
    QCheckBox* userCode_ = nullptr;
    QCheckBox* poem_ = nullptr;
    QWidget* poemsButton_ = nullptr;
    std::array<FontButton*, 4> fonts_{};
    QLabel* logoPreview_ = nullptr;
    QString logoPath_;
    QPlainTextEdit* header_ = nullptr;
    QPlainTextEdit* footer_ = nullptr;
};
