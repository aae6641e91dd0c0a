/*
 * Builds the modal chart dialog around a ChartCanvas: combo boxes choose the chart type and which
 * part of the summary to draw, while the menus and toolbar change looks and drag tools. Each
 * change goes straight to the canvas or its ChartSeries, usually followed by a refresh. redraw()
 * turns the current choices into points from the summary and draws them. File and colour questions
 * go through a ChartChoices, either the environment's or Qt dialogs owned here, and printing needs
 * the environment's printing support. Failures of saving, loading and printing are shown as error
 * messages.
 */
#include "reports/windows/chart_window.h"

#include "catalogue/ui/catalogue_look.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/tools.h"
#include "core/ui/input_box.h"
#include "reports/chart_points.h"
#include "reports/chart_print.h"
#include "reports/chart_tools.h"
#include "reports/report_output.h"
#include "reports/ui/report_print.h"
#include "reports/windows/chart_canvas.h"
#include "reports/windows/chart_choices.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("نمودار");
const QString kTitle = QStringLiteral("نمودار ");
const QString kTypeList = QStringLiteral("ن&وع نمودار");
// The order must follow ChartType: redraw() casts the combo's index straight to the enum.
const QStringList kTypes{QStringLiteral("ميله اي عمودي"), QStringLiteral("ميله اي افقي"), QStringLiteral("دايره اي"),
                         QStringLiteral("خطي(1)"),        QStringLiteral("خطي(2)"),       QStringLiteral("مساحتي"),
                         QStringLiteral("نقطه اي"),       QStringLiteral("مقايسه اي")};
const QString kRedraw = QStringLiteral("&ترسيم مجدد نمودار");
const QString kPartList = QStringLiteral("نمودار ر&سم شود");
// Cast by index to ChartPart in redraw().
const QStringList kParts{QStringLiteral("نيمه اول"), QStringLiteral("نيمه دوم")};
const QString kBack = QStringLiteral("بازگشت");
const QString kPrintCaption = QStringLiteral("چاپ");

// The menu index is cast straight to BarShape, so this order has to match that enum.
const QStringList kBarShapes{QStringLiteral("&ميله اي"),     QStringLiteral("&هرمي"),  QStringLiteral("هرمي بر&عكس"),
                             QStringLiteral("&استوانه اي"), QStringLiteral("&بيضي"), QStringLiteral("&فلش"),
                             QStringLiteral("ميله اي(تدري&جي)")};
// The menu index is cast straight to PointShape, so this order has to match that enum.
const QStringList kPointShapes{QStringLiteral("&مكعب"),    QStringLiteral("&دايره"), QStringLiteral("م&ثلث"),
                               QStringLiteral("مثلث بر&عكس"), QStringLiteral("&به علاوه"), QStringLiteral("&ضربدر"),
                               QStringLiteral("&ستاره"),   QStringLiteral("&لوزي"),  QStringLiteral("&نقطه")};
// The index, 0 to 3, is passed as the multi-bar mode; only the last stacks to the whole.
const QStringList kMultiBarModes{QStringLiteral("حالت&1"), QStringLiteral("حالت&2"), QStringLiteral("حالت&3"),
                                 QStringLiteral("حالت&4")};
const QString kExplode = QStringLiteral("&جدا كردن بزرگترين قسمت");
const QString kRotate = QStringLiteral("&چرخاندن نمودار");
const QString kRotatePrompt = QStringLiteral("زاويه چرخش را وارد كنيد(عددي منفي يا مثبت):");
const QString kGradient = QStringLiteral("&استفاده از رنگ تدريجي");
// The index is cast to GradientDirection; the last entry is the default checked at start.
const QStringList kDirections{QStringLiteral("&از پايين به بالا"), QStringLiteral("از &چپ به راست"),
                              QStringLiteral("از &راست به چپ"),   QStringLiteral("از &مركز"),
                              QStringLiteral("از گوشه بالا و چپ"), QStringLiteral("از گوشه پايين و چپ"),
                              QStringLiteral("از &بالا به پايين")};
const QString kPicture = QStringLiteral("تعيين &عكس براي زمينه");
const QString kRemovePicture = QStringLiteral("&حذف عكس زمينه");
// The index is cast to PictureLayout; the default, Stretched, is the third.
const QStringList kLayouts{QStringLiteral("&كاشي"), QStringLiteral("&وسط"), QStringLiteral("&كشيده")};
const QString kMonochrome = QStringLiteral("تن&ظيم براي چاپگر سياه و سفيد");
const QString kColourPrinter = QStringLiteral("تنظ&يم براي چاپگر رنگي");
// Put before the failure text, on its own line.
const QString kTryAgain = QStringLiteral("مجددا سعي كنيد\r\n");

// The window's own menu and button titles.
const QString kBarMenu = QStringLiteral("شكل ميله");
const QString kPointMenu = QStringLiteral("شكل نقطه");
const QString kMultiBarMenu = QStringLiteral("چند ميله");
const QString kPieMenu = QStringLiteral("دايره");
const QString kBackgroundMenu = QStringLiteral("زمينه");
const QString kFirstColour = QStringLiteral("رنگ اول...");
const QString kSecondColour = QStringLiteral("رنگ دوم...");
const QString kDirectionMenu = QStringLiteral("جهت رنگ تدريجي");
const QString kLayoutMenu = QStringLiteral("چيدن عكس");
const QString kSave = QStringLiteral("ذخيره عكس");

// Printed pictures are drawn about this wide, enough for a sharp A4 page.
constexpr double kPrintPixels = 2400;

// Short helper for Latin-1 object names.
QString s(const char* latin) { return QString::fromLatin1(latin); }

// An exclusive group of checkable actions in the menu, the first checked; chosen gets the index.
template <typename F>
void addChoices(QMenu& menu, const QStringList& titles, int checked, F chosen) {
    // An action group is exclusive by default, so checking one unchecks the others; it is parented
    // to the menu and goes with it.
    auto* group = new QActionGroup(&menu);
    for (int i = 0; i < titles.size(); ++i) {
        QAction* action = menu.addAction(titles[i]);
        action->setCheckable(true);
        action->setChecked(i == checked);
        group->addAction(action);
        // i is captured by value, so each action reports its own index.
        QObject::connect(action, &QAction::triggered, &menu, [chosen, i] { chosen(i); });
    }
}

} // namespace

// dialogs_ is made only when the environment brings no ChartChoices; choices_ then points at it,
// which needs dialogs_ declared before choices_.
Tfrmchart::Tfrmchart(ChartSummary summary, const ChartEnvironment& environment, QWidget* parent)
    : QDialog(parent), summary_(std::move(summary)), environment_(environment),
      dialogs_(environment.choices ? nullptr : std::make_unique<DialogChartChoices>()),
      choices_(environment.choices ? environment.choices : dialogs_.get()), ui_(this) {
    setObjectName(s("frmchart"));
    setWindowTitle(kCaption);
    setModal(true);
    applyCatalogueLook(*this, 12);
    resize(1000, 680);

    // The canvas has to exist before the menus and toolbar are built, since their setup reads the
    // canvas's background and connects to its signals.
    canvas_ = new ChartCanvas(this);

    types_ = new QComboBox(this);
    types_->setObjectName(s("typeList"));
    types_->addItems(kTypes);
    auto* typeLabel = new QLabel(kTypeList, this);
    typeLabel->setBuddy(types_);
    parts_ = new QComboBox(this);
    parts_->setObjectName(s("partList"));
    parts_->addItems(kParts);
    // Without parts the combo stays disabled and redraw() always draws the first part.
    parts_->setEnabled(summary_.partsEnabled);
    auto* partLabel = new QLabel(kPartList, this);
    partLabel->setBuddy(parts_);
    for (QLabel* label : {typeLabel, partLabel})
        label->setMinimumWidth(label->sizeHint().width() + 10); // Persian shaping measures a little short
    auto* redrawButton = new QPushButton(kRedraw, this);
    redrawButton->setObjectName(s("redraw"));
    connect(redrawButton, &QPushButton::clicked, this, &Tfrmchart::redraw);
    auto* back = new QPushButton(kBack, this);
    back->setObjectName(s("back"));
    // Back closes the dialog by rejecting it.
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* choices = new QHBoxLayout;
    choices->addWidget(typeLabel);
    choices->addWidget(types_);
    choices->addSpacing(12);
    choices->addWidget(partLabel);
    choices->addWidget(parts_);
    choices->addSpacing(12);
    choices->addWidget(redrawButton);
    choices->addStretch(1);
    choices->addWidget(back);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    auto* menus = new QMenuBar(this);
    buildMenus(*menus);
    // setMenuBar places the bar above the layout's other items.
    top->setMenuBar(menus);
    top->addLayout(choices);
    buildToolBar(*top);
    top->addWidget(canvas_, 1);
}

Tfrmchart::~Tfrmchart() = default;

void Tfrmchart::redraw() {
    runReporting(ui_, [this] {
        // The current combo indices become the type and part; the type is checked by
        // refuseUndrawableType before anything is drawn.
        const auto type = static_cast<ChartType>(types_->currentIndex());
        refuseUndrawableType(type);
        // Whatever the disabled parts combo shows, the first part is drawn when the summary has no
        // parts.
        const auto part = summary_.partsEnabled ? static_cast<ChartPart>(parts_->currentIndex()) : ChartPart::First;
        // The title prefixes the report name, while the legend names the series after the report
        // alone.
        canvas_->draw(type, chartPoints(summary_, part), kTitle + summary_.reportName, summary_.reportName);
    }, kCaption, MessageKind::Information);
}

void Tfrmchart::buildToolBar(QLayout& layout) {
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout.addWidget(bar);

    // The drag tools stay down until pressed again or another is pressed.
    auto* tools = new QActionGroup(this);
    // ExclusiveOptional lets the down tool be pressed again so that no tool is down, which sets
    // ChartTool::None.
    tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const auto tool = [&](const char* name, const QString& title, ChartTool which) {
        QAction* action = bar->addAction(title);
        action->setObjectName(s(name));
        action->setCheckable(true);
        tools->addAction(action);
        connect(action, &QAction::toggled, this, [this, which](bool down) {
            canvas_->setTool(down ? which : ChartTool::None);
        });
    };
    tool("toolBarWidth", QStringLiteral("پهناي ميله"), ChartTool::BarWidth);
    tool("toolElevation", QStringLiteral("زاويه ديد"), ChartTool::Elevation);
    tool("toolZoom", QStringLiteral("بزرگنمايي"), ChartTool::Zoom);
    tool("toolDepth", QStringLiteral("عمق"), ChartTool::Depth);
    tool("toolMove", QStringLiteral("جابجايي"), ChartTool::Move);
    bar->addSeparator();

    const auto toggle = [&](const char* name, const QString& title, bool on, auto apply) {
        QAction* action = bar->addAction(title);
        action->setObjectName(s(name));
        action->setCheckable(true);
        action->setChecked(on);
        // apply receives the new checked state on each toggle.
        connect(action, &QAction::toggled, this, apply);
        return action;
    };
    // The axes and legend go through the canvas; the marks and colour-each buttons change the
    // series and then need refresh().
    QAction* axes = toggle("axesButton", QStringLiteral("محورها"), true, [this](bool on) { canvas_->setAxesVisible(on); });
    QAction* legend = toggle("legendButton", QStringLiteral("راهنما"), true, [this](bool on) { canvas_->setLegendVisible(on); });
    toggle("marksButton", QStringLiteral("مقادير"), false, [this](bool on) {
        canvas_->series().setMarksVisible(on);
        canvas_->refresh();
    });
    toggle("colourEachButton", QStringLiteral("رنگ هر نقطه"), true, [this](bool on) {
        canvas_->series().setColourEach(on);
        canvas_->refresh();
    });
    // A click on the chart's axis or legend turns it too; the buttons follow.
    connect(canvas_, &ChartCanvas::axesToggled, axes, [axes](bool on) {
        // The blocker keeps setChecked from emitting toggled, so the change is not sent back to
        // the canvas.
        const QSignalBlocker quiet(axes);
        axes->setChecked(on);
    });
    connect(canvas_, &ChartCanvas::legendToggled, legend, [legend](bool on) {
        const QSignalBlocker quiet(legend);
        legend->setChecked(on);
    });
    bar->addSeparator();
    QAction* print = bar->addAction(kPrintCaption, this, &Tfrmchart::printChart);
    print->setObjectName(s("printButton"));
    // Print is disabled without printing support; printChart() checks again.
    print->setEnabled(environment_.printing != nullptr);
    bar->addAction(kSave, this, &Tfrmchart::savePicture)->setObjectName(s("saveButton"));
}

void Tfrmchart::buildMenus(QMenuBar& bar) {
    QMenu* barShapes = bar.addMenu(kBarMenu);
    barShapes->setObjectName(s("barShapes"));
    // Each of these menus starts at index 0, matching the defaults: rectangle bars, cube points
    // and the plain bar mode.
    addChoices(*barShapes, kBarShapes, 0, [this](int i) { canvas_->setBarShape(static_cast<BarShape>(i)); });
    QMenu* pointShapes = bar.addMenu(kPointMenu);
    pointShapes->setObjectName(s("pointShapes"));
    addChoices(*pointShapes, kPointShapes, 0, [this](int i) {
        canvas_->series().setPointShape(static_cast<PointShape>(i));
    });
    QMenu* modes = bar.addMenu(kMultiBarMenu);
    modes->setObjectName(s("multiBarModes"));
    addChoices(*modes, kMultiBarModes, 0, [this](int i) {
        canvas_->series().setMultiBarMode(i);
        canvas_->refresh();
    });
    QMenu* pie = bar.addMenu(kPieMenu);
    // The checkable action and the series' flag both start off and flip together on each trigger.
    QAction* explode = pie->addAction(kExplode, this, [this] { canvas_->series().toggleBiggestSliceApart(); });
    explode->setObjectName(s("explodePie"));
    explode->setCheckable(true);
    pie->addAction(kRotate, this, &Tfrmchart::rotatePie)->setObjectName(s("rotatePie"));
    buildBackgroundMenu(bar);
}

void Tfrmchart::buildBackgroundMenu(QMenuBar& bar) {
    QMenu* menu = bar.addMenu(kBackgroundMenu);
    gradient_ = menu->addAction(kGradient);
    gradient_->setObjectName(s("gradient"));
    gradient_->setCheckable(true);
    // The background choices start from the canvas's own defaults, so menu and drawing agree.
    gradient_->setChecked(canvas_->background().gradient);
    connect(gradient_, &QAction::toggled, this, [this](bool on) {
        canvas_->background().gradient = on;
        canvas_->refresh();
    });
    menu->addAction(kFirstColour, this, [this] { chooseColour(true); })->setObjectName(s("firstColour"));
    menu->addAction(kSecondColour, this, [this] { chooseColour(false); })->setObjectName(s("secondColour"));
    QMenu* directions = menu->addMenu(kDirectionMenu);
    directions->setObjectName(s("gradientDirections"));
    addChoices(*directions, kDirections, int(canvas_->background().direction), [this](int i) {
        canvas_->background().direction = static_cast<GradientDirection>(i);
        canvas_->refresh();
    });
    menu->addSeparator();
    menu->addAction(kPicture, this, &Tfrmchart::chooseBackgroundPicture)->setObjectName(s("backgroundPicture"));
    menu->addAction(kRemovePicture, this, [this] {
        // A null image stands for no background picture.
        canvas_->background().picture = QImage();
        canvas_->refresh();
    })->setObjectName(s("removePicture"));
    addChoices(*menu->addMenu(kLayoutMenu), kLayouts, int(canvas_->background().layout), [this](int i) {
        canvas_->background().layout = static_cast<PictureLayout>(i);
        canvas_->refresh();
    });
    menu->addSeparator();
    menu->addAction(kMonochrome, this, [this] { presetPrinter(true); })->setObjectName(s("monochromePreset"));
    menu->addAction(kColourPrinter, this, [this] { presetPrinter(false); })->setObjectName(s("colourPreset"));
}

void Tfrmchart::presetPrinter(bool monochrome) {
    // The panel under the gradient is white; in monochrome the gradient itself turns grey.
    if (monochrome)
        canvas_->background().picture = QImage();
    // Checking the gradient emits toggled only when it was off, which sets the background's flag
    // and refreshes; the colour preset keeps any picture.
    gradient_->setChecked(true);
    canvas_->setMonochrome(monochrome);
}

void Tfrmchart::chooseColour(bool first) {
    // A reference to the chosen field, so the picked colour is written straight into the
    // background; cancelling leaves it and skips the refresh.
    QColor& colour = first ? canvas_->background().first : canvas_->background().second;
    if (const std::optional<QColor> chosen = choices_->colour(colour, this)) {
        colour = *chosen;
        canvas_->refresh();
    }
}

void Tfrmchart::chooseBackgroundPicture() {
    const QString file = choices_->backgroundPicture(environment_.programFolder, this);
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    QImage picture;
    // A file that fails to load is reported and the current picture is kept.
    if (!picture.load(file)) {
        showFailure(kTryAgain + QStringLiteral("عكس «%1» خوانده نشد").arg(file), kCaption);
        return;
    }
    canvas_->background().picture = picture;
    canvas_->refresh();
}

void Tfrmchart::rotatePie() {
    QString typed;
    // When showInputBox returns false nothing changes.
    if (!showInputBox(kCaption, kRotatePrompt, 6, typed, QStringLiteral("5"), snum, false, this))
        return;
    bool number = false;
    const int angle = typed.toInt(&number);
    // Text that is not a whole number is refused with the standard bad-number message.
    if (!number) {
        ui_.inform(kCaption, TTools::badNumberText(), MessageKind::Error);
        return;
    }
    // The typed angle goes through pieRotation() before the series stores it.
    canvas_->series().setPieRotation(pieRotation(angle));
}

void Tfrmchart::printChart() {
    if (!environment_.printing)
        return;
    try {
        const std::optional<PrintTarget> target = listPrintTarget(*environment_.printing, ui_, this);
        // No target means the choice was cancelled.
        if (!target)
            return;
        // The scale makes the picture about 2400 pixels wide: a viewport 800 wide gives 3.0;
        // std::max keeps a zero width from dividing by zero.
        const double scale = kPrintPixels / std::max(1, canvas_->viewport()->width());
        environment_.printing->output.print(chartPrintReport(canvas_->picture(scale)), *target);
    } catch (const ProgramError& error) {
        showFailure(error.message(), kPrintCaption);
    }
}

void Tfrmchart::savePicture() {
    const QString chosen = choices_->pictureToSave(environment_.programFolder, this);
    if (chosen.isEmpty())
        return;
    const QString file = bitmapFileName(chosen);
    // The picture is drawn at screen size and written as BMP under the name bitmapFileName()
    // gives.
    if (!canvas_->picture().save(file, "BMP"))
        showFailure(kTryAgain + QStringLiteral("فايل «%1» نوشته نشد").arg(file), kCaption);
}

void Tfrmchart::showFailure(const QString& text, const QString& caption) {
    // Every failure passes through unexpectedErrorText and shows as an error.
    ui_.inform(caption, unexpectedErrorText(text), MessageKind::Error);
}

void showChart(const ChartSummary& summary, const ChartEnvironment& environment, QWidget* parent) {
    // The window draws once before exec(), so it opens with the chart; exec() blocks until it is
    // closed.
    Tfrmchart window(summary, environment, parent);
    window.redraw();
    window.exec();
}
