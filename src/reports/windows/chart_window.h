// chart_window.h — Tfrmchart: the chart of a periodic report's summary, with its types, parts,
// tools, looks, background, print and picture export; and showChart, which opens it.
#pragma once

#include "core/ui/dialog_interaction.h"
#include "reports/chart_summary.h"

#include <QDialog>

class ChartCanvas;
class ChartChoices;
class QComboBox;
class QMenuBar;
struct ListPrinting;

// What the chart window needs from the run; everything outlives the window.
struct ChartEnvironment {
    const ListPrinting* printing = nullptr; // none: printing stays disabled
    ChartChoices* choices = nullptr;        // none: the file and colour dialogs
    QString programFolder;                  // where the file dialogs open
};

// Caption "نمودار". Reads the summary and writes nothing.
class Tfrmchart final : public QDialog {
    Q_OBJECT
public:
    Tfrmchart(ChartSummary summary, const ChartEnvironment& environment, QWidget* parent = nullptr);
    ~Tfrmchart() override;

    // "&ترسيم مجدد نمودار": the chosen type drawn from the chosen part; the comparison is refused.
    void redraw();
    void printChart();
    void savePicture();

private:
    void buildMenus(QMenuBar& bar);
    void buildToolBar(QLayout& layout);
    void buildBackgroundMenu(QMenuBar& bar);
    void rotatePie();
    void chooseBackgroundPicture();
    void chooseColour(bool first);
    void presetPrinter(bool monochrome);
    void showFailure(const QString& text, const QString& caption);

    ChartSummary summary_;
    ChartEnvironment environment_;
    std::unique_ptr<ChartChoices> dialogs_;
    ChartChoices* choices_;
    DialogInteraction ui_;
    ChartCanvas* canvas_;
    QComboBox* types_;
    QComboBox* parts_;
    QAction* gradient_ = nullptr;
};

// Opens the chart of the summary modally, drawn once; the window is freed when closed.
void showChart(const ChartSummary& summary, const ChartEnvironment& environment, QWidget* parent);
