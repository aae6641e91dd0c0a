// The chart of a periodic report's summary: which rows become points, the tools' steps and
// limits, and the window: one series per type, the refused comparison, toggles, tools, looks,
// the picture it saves and the landscape page it prints.
#include "core/clock.h"
#include "core/errors.h"
#include "core/settings.h"
#include "core/tools.h"
#include "reports/chart_points.h"
#include "reports/chart_tools.h"
#include "reports/print_choice.h"
#include "reports/report_output.h"
#include "reports/ui/grid_print.h"
#include "reports/windows/chart_choices.h"
#include "reports/windows/chart_window.h"
#include "support/modal_windows.h"
#include "support/pdf_reader.h"

#include <QAbstractAxis>
#include <QAction>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImageReader>
#include <QLegend>
#include <QMenu>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

namespace {

// Message expected when the comparison type, 7, is asked for; the refusal tests compare it
// exactly.
const QString kNoComparison = QStringLiteral("امكان مقايسه براي اين حالت وجود ندارد");
// As the message box shows it: its line breaks are plain.
const QString kRunError = QStringLiteral("خطايي در روند برنامه پيش آمد\n");
// The error tests check that the shown text starts with kRunError followed by this line.
const QString kTryAgain = QStringLiteral("مجددا سعي كنيد\n");
const QString kNoPrinterSet = QStringLiteral("از طريق منو تنظيمات چاپگر مورد نظر را تعيين کنيد");
// The input dialog's button and the message box's button carry different texts, so a script must
// press the one that belongs to the window it answers.
const QString kInputOk = QStringLiteral("تایید");
const QString kMessageOk = QStringLiteral("تاييد");
// An amount equal to this marks the row between the two parts of a summary.
const QString kSeparator = QStringLiteral("ـــــــ");

using Values = QList<double>;

QString str(const char* latin) { return QString::fromLatin1(latin); }

// A report of two parts: the first three rows, the separator, then two more.
ChartSummary twoParts(bool partsEnabled = true) {
    // Rows 0 to 2 form the first part, row 3 holds the separator with an empty label, and
    // secondPartStart 4 points at the row after it, so the second part is rows 4 and 5.
    ChartSummary s;
    s.reportName = QStringLiteral("فروش ماهانه");
    s.labels = {QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"), QString(),
                QStringLiteral("تير"), QStringLiteral("مرداد")};
    s.amounts = {str("1,250,000"), str("3,400,500"), str("980,000"), kSeparator, str("2,000,000"), str("1,500,000")};
    s.secondPartStart = 4;
    s.partsEnabled = partsEnabled;
    return s;
}

// Answers the window's file and colour questions as set, and counts them.
class ScriptedChoices final : public ChartChoices {
public:
    // The file name handed back when the window asks where to save its picture.
    QString saveAs;
    QString picture;
    // Left empty, it answers as a cancelled colour dialog, which leaves the colour unchanged.
    std::optional<QColor> pick;
    QString pictureToSave(const QString&, QWidget*) override { return saveAs; }
    QString backgroundPicture(const QString&, QWidget*) override { return picture; }
    std::optional<QColor> colour(const QColor&, QWidget*) override { return pick; }
};

// The run's printing pieces, printing PDF files on the one printer "desk".
struct Printing {
    QTemporaryDir dir;
    Settings settings;
    FixedClock clock{QDateTime(QDate(2024, 3, 1), QTime(9, 0))};
    TTools tools{clock, QString()};
    FixedPrinterCatalogue printers{{str("desk")}};
    // Held by pointer so it can be built in the constructor after cashPrinter is set, since it is
    // made from settings.print.
    std::unique_ptr<CashPrinterChoice> choice;
    PdfReportOutput output{dir.path()};

    // cashPrinter 0 picks the catalogue's only printer; the tests pass -1 for no printer set.
    explicit Printing(int cashPrinter) {
        settings.print.cashPrinter = cashPrinter;
        choice = std::make_unique<CashPrinterChoice>(settings.print);
    }
    // The result is a value; the caller keeps it alive for as long as the window holds its
    // address.
    ListPrinting listPrinting() { return ListPrinting{settings, *choice, printers, output, tools}; }
};

// The chart window over a summary, shown offscreen.
struct Window {
    ScriptedChoices choices;
    std::unique_ptr<Tfrmchart> window;

    // With no printing given, the window's print button is disabled, as
    // without_a_printer_nothing_is_printed checks.
    explicit Window(const ChartSummary& summary, const ListPrinting* printing = nullptr) {
        ChartEnvironment environment;
        environment.choices = &choices;
        environment.printing = printing;
        window = std::make_unique<Tfrmchart>(summary, environment);
        // Shown without its modality, so the modal windows it opens are the only ones answered.
        window->setWindowModality(Qt::NonModal);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }
    QChartView* view() const { return window->findChild<QChartView*>(str("chart")); }
    QChart* chart() const { return view()->chart(); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(str(name)); }
    // Sets the type and part lists and then clicks redraw; the chart changes only on that click.
    void draw(int type, int part = 0) {
        window->findChild<QComboBox*>(str("typeList"))->setCurrentIndex(type);
        window->findChild<QComboBox*>(str("partList"))->setCurrentIndex(part);
        window->findChild<QPushButton*>(str("redraw"))->click();
    }
    // saveAs has no extension, the window adds .bmp, and the file is read back from there; every
    // call overwrites the same file in that folder.
    QImage saved(const QString& folder) {
        choices.saveAs = folder + str("/shot");
        action("saveButton")->trigger();
        return QImage(folder + str("/shot.bmp"));
    }
};

// The values and labels a series holds, whatever its kind.
struct Drawn {
    Values values;
    QStringList labels;
};

// Returns the categories of the first category axis found, or an empty list when the chart has
// none, as for a pie.
QStringList categoryLabels(QChart* chart) {
    for (QAbstractAxis* axis : chart->axes())
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
            return categories->categories();
    return {};
}

// Only the first series is read; a test that wants one series checks the count on its own.
Drawn drawnPoints(QChart* chart) {
    Drawn drawn;
    QAbstractSeries* series = chart->series().value(0);
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
        const QBarSet* set = bars->barSets().value(0);
        for (int i = 0; set && i < set->count(); ++i)
            drawn.values << set->at(i);
        drawn.labels = categoryLabels(chart);
    } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
        for (const QPieSlice* slice : pie->slices()) {
            drawn.values << slice->value();
            // Only the text before the first colon is kept, so anything the window adds after a
            // colon in a slice's label is not compared.
            drawn.labels << slice->label().section(QLatin1Char(':'), 0, 0);
        }
    } else {
        auto* xy = qobject_cast<QXYSeries*>(series);
        if (auto* area = qobject_cast<QAreaSeries*>(series))
            xy = area->upperSeries();
        for (int i = 0; xy && i < xy->count(); ++i) {
            // The rows' points stand at x 0, 1, 2 and so on; a point off its place adds -1 before
            // its y, so a comparison with the expected values fails.
            if (xy->at(i).x() != i)
                drawn.values << -1; // every point stands at its row's place
            drawn.values << xy->at(i).y();
        }
        drawn.labels = categoryLabels(chart);
    }
    return drawn;
}

// Samples every third pixel across and down; one pixel whose red, green and blue differ makes the
// picture count as coloured.
bool isGrey(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); y += 3)
        for (int x = 0; x < rgb.width(); x += 3) {
            const QRgb p = rgb.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return false;
        }
    return true;
}

} // namespace

// The first group tests the chart's free functions without a window; the second drives a shown
// window and reads its chart.
class TstChart : public QObject {
    Q_OBJECT

private slots:
    void points_follow_the_chosen_part_until_the_separator_data();
    void points_follow_the_chosen_part_until_the_separator();
    void an_amount_that_is_no_number_is_refused();
    void only_the_comparison_is_refused_data();
    void only_the_comparison_is_refused();
    void tools_step_within_their_limits_data();
    void tools_step_within_their_limits();
    void the_wheel_steps_the_tool_that_is_down_data();
    void the_wheel_steps_the_tool_that_is_down();
    void the_pie_turns_by_the_angle_modulo_360_data();
    void the_pie_turns_by_the_angle_modulo_360();
    void the_move_tool_follows_the_mouse();
    void the_picture_file_ends_in_bmp_once_data();
    void the_picture_file_ends_in_bmp_once();

    void each_type_draws_one_series_with_the_rows_points_data();
    void each_type_draws_one_series_with_the_rows_points();
    void the_part_selector_chooses_the_rows_when_enabled_data();
    void the_part_selector_chooses_the_rows_when_enabled();
    void repeated_labels_keep_a_place_each();
    void the_comparison_is_refused_and_the_chart_stays();
    void the_buttons_show_and_hide_axes_legend_and_marks();
    void one_colour_per_point_colours_each_slice();
    void the_biggest_slice_is_set_apart_and_back();
    void a_click_on_the_legend_or_an_axis_hides_it();
    void the_gradient_runs_between_the_chosen_colours();
    void dragging_a_tool_steps_it_and_the_wheel_does_too();
    void the_pie_is_turned_by_the_typed_angle_data();
    void the_pie_is_turned_by_the_typed_angle();
    void every_bar_shape_is_drawn_its_own_way_data();
    void every_bar_shape_is_drawn_its_own_way();
    void the_fourth_bar_mode_stacks_each_category_to_the_whole();
    void the_printer_presets_turn_the_chart_grey_and_back();
    void a_background_picture_fills_the_panel_until_removed();
    void the_saved_picture_is_a_readable_bitmap_of_the_chart();
    void a_picture_that_cannot_be_written_is_reported();
    void the_chart_prints_on_one_landscape_page();
    void without_a_printer_nothing_is_printed();
    void back_and_escape_close_the_window_data();
    void back_and_escape_close_the_window();
};

void TstChart::points_follow_the_chosen_part_until_the_separator_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<int>("secondStart");
    QTest::addColumn<int>("part");
    QTest::addColumn<QStringList>("expectedLabels");
    QTest::addColumn<Values>("expectedValues");
    const QStringList labels{str("a"), str("b"), QString(), str("c"), str("d")};
    // Commas group thousands and a point marks the fraction: "1,250" reads as 1250 and "-2,500.5"
    // as -2500.5.
    const QStringList amounts{str("1,250"), str("3,400,500"), kSeparator, str("700"), str("-2,500.5")};
    QTest::newRow("first part stops at the separator")
        << labels << amounts << 3 << 0 << QStringList{str("a"), str("b")} << Values{1250, 3400500};
    QTest::newRow("second part from its start row")
        << labels << amounts << 3 << 1 << QStringList{str("c"), str("d")} << Values{700, -2500.5};
    // A second part starting at row 0 draws the same rows as the first part, stopping at the
    // separator.
    QTest::newRow("a second part starting at 0 is the first")
        << labels << amounts << 0 << 1 << QStringList{str("a"), str("b")} << Values{1250, 3400500};
    // A start past the last row gives no points at all, and no error.
    QTest::newRow("a start past the rows draws nothing") << labels << amounts << 9 << 1 << QStringList{} << Values{};
    QTest::newRow("without a separator every row")
        << QStringList{str("x"), str("y")} << QStringList{str("12"), str("0")} << 0 << 0
        << QStringList{str("x"), str("y")} << Values{12, 0};
    // Persian digits read as Western ones; with one label fewer than amounts, the second point
    // gets an empty label.
    QTest::newRow("Persian digits and a missing label")
        << QStringList{str("x")} << QStringList{QStringLiteral("۱۲,۵۰۰"), str("3")} << 0 << 0
        << QStringList{str("x"), QString()} << Values{12500, 3};
}

void TstChart::points_follow_the_chosen_part_until_the_separator() {
    QFETCH(QStringList, labels);
    QFETCH(QStringList, amounts);
    QFETCH(int, secondStart);
    QFETCH(int, part);
    QFETCH(QStringList, expectedLabels);
    QFETCH(Values, expectedValues);
    ChartSummary summary;
    summary.labels = labels;
    summary.amounts = amounts;
    summary.secondPartStart = secondStart;
    QStringList gotLabels;
    Values gotValues;
    // The part is given as an int in the data, 0 for the first part and 1 for the second, and cast
    // here.
    for (const ChartPoint& p : chartPoints(summary, static_cast<ChartPart>(part))) {
        gotLabels << p.label;
        gotValues << p.value;
    }
    QCOMPARE(gotLabels, expectedLabels);
    QCOMPARE(gotValues, expectedValues);
}

void TstChart::an_amount_that_is_no_number_is_refused() {
    ChartSummary summary;
    summary.labels = {str("a"), str("b")};
    summary.amounts = {str("100"), str("12a")};
    try {
        // chartPoints must throw a Refusal naming the amount it cannot read; reaching the next
        // line means it drew it.
        chartPoints(summary, ChartPart::First);
        QFAIL("an unreadable amount was drawn");
    } catch (const Refusal& refusal) {
        QVERIFY(refusal.message().contains(str("12a")));
    }
}

void TstChart::only_the_comparison_is_refused_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("refused");
    // Types 0 to 7 are listed, and only 7 expects a refusal.
    for (int type = 0; type <= 7; ++type)
        QTest::addRow("type %d", type) << type << (type == 7);
}

void TstChart::only_the_comparison_is_refused() {
    QFETCH(int, type);
    QFETCH(bool, refused);
    QString message;
    try {
        refuseUndrawableType(static_cast<ChartType>(type));
    } catch (const Refusal& refusal) {
        message = refusal.message();
    }
    // An empty message means refuseUndrawableType returned without throwing.
    QCOMPARE(message, refused ? kNoComparison : QString());
}

void TstChart::tools_step_within_their_limits_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expected");
    // Bar width steps by 1 between 1 and 100, the angle by 5 between 270 and 360, zoom by 5 with a
    // floor of 5 and no ceiling, and depth by 1 between 1 and 100.
    const int width = int(ChartTool::BarWidth), angle = int(ChartTool::Elevation), zoom = int(ChartTool::Zoom),
              depth = int(ChartTool::Depth);
    QTest::newRow("bar width one per cent up") << width << 70 << 1 << 71;
    QTest::newRow("bar width down") << width << 70 << -3 << 67;
    QTest::newRow("bar width stops at 100") << width << 99 << 5 << 100;
    QTest::newRow("bar width stops at 1") << width << 2 << -5 << 1;
    QTest::newRow("angle by five") << angle << 315 << 1 << 320;
    // 355 + 3 × 5 = 370, held at 360.
    QTest::newRow("angle stops at 360") << angle << 355 << 3 << 360;
    QTest::newRow("angle stops at 270") << angle << 275 << -4 << 270;
    QTest::newRow("zoom by five") << zoom << 100 << 2 << 110;
    QTest::newRow("zoom grows without a ceiling") << zoom << 500 << 1 << 505;
    // 10 - 4 × 5 = -10, held at 5.
    QTest::newRow("zoom never reaches nothing") << zoom << 10 << -4 << 5;
    QTest::newRow("depth by one") << depth << 15 << -1 << 14;
    QTest::newRow("depth stops at 100") << depth << 100 << 1 << 100;
    QTest::newRow("depth stops at 1") << depth << 1 << -1 << 1;
    // The move tool and no tool leave the value as it was, whatever the steps.
    QTest::newRow("move has no steps") << int(ChartTool::Move) << 40 << 3 << 40;
    QTest::newRow("no tool") << int(ChartTool::None) << 40 << 3 << 40;
}

void TstChart::tools_step_within_their_limits() {
    QFETCH(int, tool);
    QFETCH(int, start);
    QFETCH(int, steps);
    QFETCH(int, expected);
    QCOMPARE(steppedToolValue(static_cast<ChartTool>(tool), start, steps), expected);
}

void TstChart::the_wheel_steps_the_tool_that_is_down_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("steps");
    QTest::newRow("bar width down") << int(ChartTool::BarWidth) << -1 << -1;
    QTest::newRow("zoom up two") << int(ChartTool::Zoom) << 2 << 2;
    QTest::newRow("depth down") << int(ChartTool::Depth) << -2 << -2;
    QTest::newRow("angle up") << int(ChartTool::Elevation) << 1 << 1;
    // Two notches either way turn the angle up by two steps.
    QTest::newRow("angle up whichever way") << int(ChartTool::Elevation) << -2 << 2;
    QTest::newRow("move is not on the wheel") << int(ChartTool::Move) << 1 << 0;
    QTest::newRow("no tool") << int(ChartTool::None) << 1 << 0;
}

void TstChart::the_wheel_steps_the_tool_that_is_down() {
    QFETCH(int, tool);
    QFETCH(int, notches);
    QFETCH(int, steps);
    QCOMPARE(wheelSteps(static_cast<ChartTool>(tool), notches), steps);
}

void TstChart::the_pie_turns_by_the_angle_modulo_360_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("rotation");
    QTest::newRow("small") << 5 << 5;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("full turn") << 360 << 0;
    QTest::newRow("more than a turn") << 725 << 5;
    // Negative angles come out in 0 to 359: -30 gives 330, and -725 gives 355, that is -725 + 3 ×
    // 360.
    QTest::newRow("negative") << -30 << 330;
    QTest::newRow("negative full turn") << -360 << 0;
    QTest::newRow("negative beyond a turn") << -725 << 355;
}

void TstChart::the_pie_turns_by_the_angle_modulo_360() {
    QFETCH(int, angle);
    QFETCH(int, rotation);
    QCOMPARE(pieRotation(angle), rotation);
}

void TstChart::the_move_tool_follows_the_mouse() {
    // The new offset is the old one plus the mouse's travel from the press: (10, 5) + (130 - 100,
    // 80 - 100) = (40, -15); with no travel it stays.
    QCOMPARE(movedOffset(QPoint(10, 5), QPoint(100, 100), QPoint(130, 80)), QPoint(40, -15));
    QCOMPARE(movedOffset(QPoint(-4, 2), QPoint(50, 50), QPoint(50, 50)), QPoint(-4, 2));
}

void TstChart::the_picture_file_ends_in_bmp_once_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("file");
    QTest::newRow("bare name") << str("/tmp/chart") << str("/tmp/chart.bmp");
    QTest::newRow("already .bmp") << str("/tmp/chart.bmp") << str("/tmp/chart.bmp");
    QTest::newRow("capital .BMP") << str("/tmp/chart.BMP") << str("/tmp/chart.BMP");
    // Only a .bmp ending, in any case, is kept; any other extension gets .bmp added after it.
    QTest::newRow("another extension") << str("/tmp/chart.png") << str("/tmp/chart.png.bmp");
}

void TstChart::the_picture_file_ends_in_bmp_once() {
    QFETCH(QString, chosen);
    QFETCH(QString, file);
    QCOMPARE(bitmapFileName(chosen), file);
}

void TstChart::each_type_draws_one_series_with_the_rows_points_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("seriesType");
    QTest::newRow("vertical bars") << 0 << int(QAbstractSeries::SeriesTypeBar);
    QTest::newRow("horizontal bars") << 1 << int(QAbstractSeries::SeriesTypeHorizontalBar);
    QTest::newRow("pie") << 2 << int(QAbstractSeries::SeriesTypePie);
    QTest::newRow("line") << 3 << int(QAbstractSeries::SeriesTypeLine);
    QTest::newRow("fast line") << 4 << int(QAbstractSeries::SeriesTypeLine);
    QTest::newRow("area") << 5 << int(QAbstractSeries::SeriesTypeArea);
    QTest::newRow("points") << 6 << int(QAbstractSeries::SeriesTypeScatter);
}

void TstChart::each_type_draws_one_series_with_the_rows_points() {
    QFETCH(int, type);
    QFETCH(int, seriesType);
    Window w(twoParts());
    // For type 3 the first drawing is the same type, so that row checks a redraw of one type over
    // itself.
    w.draw(6 - type); // another type first: drawing again must leave only the new one
    w.draw(type);
    QCOMPARE(w.chart()->series().size(), 1);
    QCOMPARE(int(w.chart()->series().first()->type()), seriesType);
    // The title is the summary's reportName after a fixed prefix.
    QCOMPARE(w.chart()->title(), QStringLiteral("نمودار فروش ماهانه"));
    const Drawn drawn = drawnPoints(w.chart());
    // Part 0 stops at the separator, so only the first three rows are drawn.
    QCOMPARE(drawn.values, (Values{1250000, 3400500, 980000}));
    QCOMPARE(drawn.labels, (QStringList{QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد")}));
}

void TstChart::the_part_selector_chooses_the_rows_when_enabled_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("secondStart");
    QTest::addColumn<int>("part");
    QTest::addColumn<Values>("values");
    QTest::newRow("first part") << true << 4 << 0 << Values{1250000, 3400500, 980000};
    QTest::newRow("second part") << true << 4 << 1 << Values{2000000, 1500000};
    // With parts disabled the part list is greyed out, and asking for part 1 still draws the first
    // part.
    QTest::newRow("a report of one part") << false << 4 << 1 << Values{1250000, 3400500, 980000};
    // A start past the rows gives one series with no points.
    QTest::newRow("a second part past the rows") << true << 99 << 1 << Values{};
}

void TstChart::the_part_selector_chooses_the_rows_when_enabled() {
    QFETCH(bool, enabled);
    QFETCH(int, secondStart);
    QFETCH(int, part);
    QFETCH(Values, values);
    ChartSummary summary = twoParts(enabled);
    summary.secondPartStart = secondStart;
    Window w(summary);
    QCOMPARE(w.window->findChild<QComboBox*>(str("partList"))->isEnabled(), enabled);
    w.draw(0, part);
    QCOMPARE(w.chart()->series().size(), 1);
    QCOMPARE(drawnPoints(w.chart()).values, values);
}

void TstChart::repeated_labels_keep_a_place_each() {
    ChartSummary summary;
    // Two equal labels and two empty ones: each category must still be distinct so every row gets
    // its own place, with the first label kept as written.
    summary.labels = {str("tea"), str("tea"), QString(), QString()};
    summary.amounts = {str("10"), str("20"), str("30"), str("40")};
    Window w(summary);
    for (int type : {0, 1, 3}) {
        w.draw(type);
        QCOMPARE(drawnPoints(w.chart()).values, (Values{10, 20, 30, 40}));
        const QStringList categories = categoryLabels(w.chart());
        QCOMPARE(categories.size(), 4);
        QCOMPARE(QSet<QString>(categories.begin(), categories.end()).size(), 4);
        QCOMPARE(categories.first(), str("tea"));
    }
}

void TstChart::the_comparison_is_refused_and_the_chart_stays() {
    Window w(twoParts());
    w.draw(2);
    // The script answers the one message box; QTRY_VERIFY waits until it has been shown and
    // pressed.
    ModalScript script({ModalScript::press(kMessageOk)});
    // Type 7 is refused, and the pie drawn before stays with its three slices.
    w.draw(7);
    QTRY_VERIFY(script.allAnswered());
    QCOMPARE(script.shown, QStringList{kNoComparison});
    QCOMPARE(w.chart()->series().size(), 1);
    QCOMPARE(int(w.chart()->series().first()->type()), int(QAbstractSeries::SeriesTypePie));
    QCOMPARE(drawnPoints(w.chart()).values.size(), 3);
}

void TstChart::the_buttons_show_and_hide_axes_legend_and_marks() {
    Window w(twoParts());
    w.draw(0);
    // Counts the visible axes; a bar chart has two.
    const auto axesShown = [&] {
        int shown = 0;
        for (QAbstractAxis* axis : w.chart()->axes())
            shown += axis->isVisible();
        return shown;
    };
    QCOMPARE(axesShown(), 2);
    w.action("axesButton")->trigger();
    QCOMPARE(axesShown(), 0);
    // Hidden axes stay hidden through a new drawing of another type.
    w.draw(3); // a new drawing keeps the axes hidden
    QCOMPARE(axesShown(), 0);
    w.action("axesButton")->trigger();
    QCOMPARE(axesShown(), 2);

    QVERIFY(w.chart()->legend()->isVisible());
    w.action("legendButton")->trigger();
    QVERIFY(!w.chart()->legend()->isVisible());

    QTemporaryDir dir;
    const QImage unmarked = w.saved(dir.path());
    w.action("marksButton")->trigger();
    // The marks are checked through the saved picture, since they change what is painted; after a
    // redraw the bar labels stay shown.
    QVERIFY(w.saved(dir.path()) != unmarked);
    w.draw(0);
    QVERIFY(qobject_cast<QAbstractBarSeries*>(w.chart()->series().first())->isLabelsVisible());
}

void TstChart::one_colour_per_point_colours_each_slice() {
    Window w(twoParts());
    w.draw(2);
    const auto colours = [&] {
        QSet<QRgb> set;
        for (QPieSlice* slice : qobject_cast<QPieSeries*>(w.chart()->series().first())->slices())
            set.insert(slice->color().rgb());
        return set.size();
    };
    // The three slices of the first part get three colours; the toggle gives them one colour and
    // back.
    QCOMPARE(colours(), 3);
    w.action("colourEachButton")->trigger();
    QCOMPARE(colours(), 1);
    w.action("colourEachButton")->trigger();
    QCOMPARE(colours(), 3);
}

void TstChart::the_biggest_slice_is_set_apart_and_back() {
    Window w(twoParts());
    w.draw(2);
    const auto apart = [&] {
        QList<bool> exploded;
        for (QPieSlice* slice : qobject_cast<QPieSeries*>(w.chart()->series().first())->slices())
            exploded << slice->isExploded();
        return exploded;
    };
    QCOMPARE(apart(), (QList<bool>{false, false, false}));
    w.action("explodePie")->trigger();
    // The biggest amount, 3,400,500, is the second row, so only the second slice is set apart.
    QCOMPARE(apart(), (QList<bool>{false, true, false}));
    w.draw(2); // stays apart in a new drawing
    QCOMPARE(apart(), (QList<bool>{false, true, false}));
    w.action("explodePie")->trigger();
    QCOMPARE(apart(), (QList<bool>{false, false, false}));
}

void TstChart::a_click_on_the_legend_or_an_axis_hides_it() {
    Window w(twoParts());
    w.draw(0);
    QTest::qWait(20); // the chart lays itself out
    QChart* chart = w.chart();
    const auto click = [&](QPointF inChart) {
        // Maps a point in chart coordinates through the scene to the view's viewport, where the
        // click is sent.
        QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, w.view()->mapFromScene(chart->mapToScene(inChart)));
    };
    click(chart->legend()->geometry().center());
    QVERIFY(!chart->legend()->isVisible());
    QVERIFY(!w.action("legendButton")->isChecked());
    const QRectF plot = chart->plotArea();
    // A click 20 pixels left of the plot hides every axis and unchecks the axes action, as the
    // legend's click did for the legend.
    click(QPointF(plot.left() - 20, plot.center().y())); // on the value axis' labels
    for (QAbstractAxis* axis : chart->axes())
        QVERIFY(!axis->isVisible());
    QVERIFY(!w.action("axesButton")->isChecked());
    // A click where the hidden category axis stood shows the axes again and checks the action.
    click(QPointF(plot.center().x(), plot.bottom() + 10)); // where the category axis was
    for (QAbstractAxis* axis : chart->axes())
        QVERIFY(axis->isVisible());
    QVERIFY(w.action("axesButton")->isChecked());
    click(plot.center()); // inside the plot: nothing turns
    QVERIFY(w.action("axesButton")->isChecked());
    QVERIFY(!chart->legend()->isVisible());
}

void TstChart::the_gradient_runs_between_the_chosen_colours() {
    QTemporaryDir dir;
    Window w(twoParts());
    w.draw(2);
    // Red for the first colour and blue for the second; the third ask, answered as cancelled,
    // keeps blue.
    w.choices.pick = QColor(Qt::red);
    w.action("firstColour")->trigger();
    w.choices.pick = QColor(Qt::blue);
    w.action("secondColour")->trigger();
    w.choices.pick.reset(); // a cancelled dialog keeps the colour
    w.action("secondColour")->trigger();
    const auto ends = [&] {
        const QImage picture = w.saved(dir.path());
        // Samples 3 pixels in from the top and bottom of the left edge of the saved picture.
        return std::pair{QColor(picture.pixel(3, 3)), QColor(picture.pixel(3, picture.height() - 4))};
    };
    auto [top, bottom] = ends();
    QVERIFY2(top.red() > 200 && top.blue() < 60 && bottom.blue() > 200 && bottom.red() < 60,
             qPrintable(top.name() + QLatin1Char(' ') + bottom.name()));
    // The first direction in the menu reverses the gradient, so blue is now at the top and red at
    // the bottom.
    w.window->findChild<QMenu*>(str("gradientDirections"))->actions().first()->trigger(); // from the bottom up
    std::tie(top, bottom) = ends();
    QVERIFY2(top.blue() > 200 && bottom.red() > 200, qPrintable(top.name() + QLatin1Char(' ') + bottom.name()));
    // Turning the gradient off leaves a plain white background at both ends.
    w.action("gradient")->trigger();
    std::tie(top, bottom) = ends();
    QCOMPARE(top, QColor(Qt::white));
    QCOMPARE(bottom, QColor(Qt::white));
}

void TstChart::dragging_a_tool_steps_it_and_the_wheel_does_too() {
    Window w(twoParts());
    w.draw(0);
    QWidget* surface = w.view()->viewport();
    auto* bars = qobject_cast<QAbstractBarSeries*>(w.chart()->series().first());
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // Events are sent straight to the viewport so each move carries the pressed button.
        QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    const auto drag = [&](QList<int> ys) {
        mouse(QEvent::MouseButtonPress, QPoint(200, ys.first()), Qt::LeftButton);
        for (int y : ys.mid(1))
            mouse(QEvent::MouseMove, QPoint(200, y), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, QPoint(200, ys.last()), Qt::NoButton);
    };
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(200, 200), surface->mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &event);
    };

    // With no tool down a drag changes nothing, and the bars keep their starting width of 70 per
    // cent.
    drag({300, 290, 280, 270}); // no tool down: nothing steps
    QCOMPARE(bars->barWidth(), 0.70);
    w.action("toolBarWidth")->trigger();
    // The moves 300, 290, 290, 280, 270, 275 give three upward changes, one repeat that does
    // nothing and one downward change: 70 + 3 - 1 = 72 per cent.
    drag({300, 290, 290, 280, 270, 275}); // three changes upwards, one downwards
    QCOMPARE(bars->barWidth(), 0.72);
    // -240 is two notches of 120, two steps down: 72 - 2 = 70 per cent.
    wheel(-240);
    QCOMPARE(bars->barWidth(), 0.70);

    w.action("toolZoom")->trigger();
    // One notch is one zoom step of 5: 100 becomes 105 per cent, a scale of 1.05; the 10-pixel
    // drag down takes it back to 1.0.
    wheel(120);
    QCOMPARE(w.chart()->scale(), 1.05);
    drag({300, 310});
    QCOMPARE(w.chart()->scale(), 1.0);

    // The depth takes room above the plot: none when seen straight on, less when shallower.
    const auto roomAbove = [&] { return w.chart()->margins().top(); };
    const int startRoom = roomAbove();
    w.action("toolDepth")->trigger();
    // Five downward moves step the depth down five times.
    drag({300, 310, 320, 330, 340, 350});
    QVERIFY(roomAbove() < startRoom);
    w.action("toolElevation")->trigger();
    // Twelve notches of 5 each reach at least 360 from any start in range, and the angle is held
    // there.
    for (int notch = 0; notch < 12; ++notch)
        wheel(-120); // the angle only goes up: to 360, seen straight on
    const int straightOn = roomAbove();
    QVERIFY(straightOn < startRoom);
    // An upward drag would raise the angle, which is already at its top.
    drag({300, 250}); // upwards stays at 360
    QCOMPARE(roomAbove(), straightOn);
    // Two downward moves lower the angle, so the depth takes room above the plot again.
    drag({300, 350, 400});
    QVERIFY(roomAbove() > straightOn);

    w.action("toolMove")->trigger();
    drag({300, 320});
    // The move tool shifts the chart by the mouse's travel: 320 - 300 = 20 pixels down.
    QCOMPARE(w.chart()->transform().dy(), 20.0);
    w.action("toolMove")->trigger(); // pressed again: no tool is down
    drag({300, 200});
    QCOMPARE(w.chart()->transform().dy(), 20.0);

    w.draw(2); // the bar width is only for the bar types
    w.action("toolBarWidth")->trigger();
    // The drag under the pie does not touch the vertical bars' width, which is still 70 per cent.
    drag({300, 290});
    w.draw(0);
    QCOMPARE(qobject_cast<QAbstractBarSeries*>(w.chart()->series().first())->barWidth(), 0.70);
    // Five upward moves widen the vertical bars to 75 per cent, which the horizontal bars do not
    // share.
    drag({300, 290, 280, 270, 260, 250});
    w.draw(1); // each bar series has its own width
    QCOMPARE(qobject_cast<QAbstractBarSeries*>(w.chart()->series().first())->barWidth(), 0.70);
    w.draw(0);
    QCOMPARE(qobject_cast<QAbstractBarSeries*>(w.chart()->series().first())->barWidth(), 0.75);
}

void TstChart::the_pie_is_turned_by_the_typed_angle_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("start");
    // The typed angle goes through the same turn as pieRotation: -30 starts at 330, 725 at 5, and
    // the end is the start plus 360.
    QTest::newRow("negative") << str("-30") << 330.0;
    QTest::newRow("beyond a turn") << str("725") << 5.0;
}

void TstChart::the_pie_is_turned_by_the_typed_angle() {
    QFETCH(QString, typed);
    QFETCH(double, start);
    Window w(twoParts());
    w.draw(2);
    ModalScript script({ModalScript::typeAndPress(typed, kInputOk)});
    w.action("rotatePie")->trigger();
    QVERIFY(script.allAnswered());
    auto* pie = qobject_cast<QPieSeries*>(w.chart()->series().first());
    QCOMPARE(pie->pieStartAngle(), start);
    QCOMPARE(pie->pieEndAngle(), start + 360);
}

void TstChart::every_bar_shape_is_drawn_its_own_way_data() {
    QTest::addColumn<int>("shape");
    // Shapes 1 to 6 of the barShapes menu; action 0 is the plain rectangles drawn first, so each
    // of the others must change the picture.
    for (int shape = 1; shape < 7; ++shape)
        QTest::addRow("shape %d", shape) << shape;
}

void TstChart::every_bar_shape_is_drawn_its_own_way() {
    QFETCH(int, shape);
    QTemporaryDir dir;
    Window w(twoParts());
    w.draw(0);
    const QImage rectangles = w.saved(dir.path());
    w.window->findChild<QMenu*>(str("barShapes"))->actions().at(shape)->trigger();
    QVERIFY(!rectangles.isNull());
    QVERIFY(w.saved(dir.path()) != rectangles);
}

void TstChart::the_fourth_bar_mode_stacks_each_category_to_the_whole() {
    Window w(twoParts());
    w.draw(0);
    const QList<QAction*> modes = w.window->findChild<QMenu*>(str("multiBarModes"))->actions();
    const auto valueAxisMax = [&] {
        for (QAbstractAxis* axis : w.chart()->axes())
            if (auto* values = qobject_cast<QValueAxis*>(axis))
                return values->max();
        return -1.0;
    };
    // Mode 3 gives a percent bar series with the same values and a value axis running to 100.
    modes.at(3)->trigger();
    QCOMPARE(w.chart()->series().size(), 1);
    QCOMPARE(int(w.chart()->series().first()->type()), int(QAbstractSeries::SeriesTypePercentBar));
    QCOMPARE(drawnPoints(w.chart()).values, (Values{1250000, 3400500, 980000}));
    QCOMPARE(valueAxisMax(), 100.0);
    // Mode 1 gives plain bars whose axis reaches at least the biggest amount.
    modes.at(1)->trigger();
    QCOMPARE(int(w.chart()->series().first()->type()), int(QAbstractSeries::SeriesTypeBar));
    QVERIFY(valueAxisMax() >= 3400500);
    modes.at(3)->trigger();
    // Mode 3 is set again, yet the horizontal bars are drawn as plain horizontal bars.
    w.draw(1); // the horizontal bars have no modes
    QCOMPARE(int(w.chart()->series().first()->type()), int(QAbstractSeries::SeriesTypeHorizontalBar));
}

void TstChart::the_printer_presets_turn_the_chart_grey_and_back() {
    QTemporaryDir dir;
    Window w(twoParts());
    w.draw(0);
    QVERIFY(!isGrey(w.saved(dir.path())));
    // The monochrome preset also turns the gradient on, and the whole picture turns grey.
    w.action("monochromePreset")->trigger();
    QVERIFY(w.action("gradient")->isChecked());
    QVERIFY(isGrey(w.saved(dir.path())));
    w.action("colourPreset")->trigger();
    QVERIFY(!isGrey(w.saved(dir.path())));
}

void TstChart::a_background_picture_fills_the_panel_until_removed() {
    QTemporaryDir dir;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir.filePath(str("red.png"))));
    Window w(twoParts());
    w.draw(0);
    // The pixel 2 in from the top left corner lies in the panel the picture fills.
    const auto corner = [&] { return w.saved(dir.path()).pixel(2, 2); };
    QVERIFY(corner() != QColor(Qt::red).rgb());
    w.choices.picture = dir.filePath(str("red.png"));
    w.action("backgroundPicture")->trigger();
    QCOMPARE(corner(), QColor(Qt::red).rgb());
    w.action("removePicture")->trigger();
    QVERIFY(corner() != QColor(Qt::red).rgb());

    // A picture that cannot be read is reported in one message box, and the background stays
    // without it.
    w.choices.picture = dir.filePath(str("missing.png"));
    ModalScript script({ModalScript::press(kMessageOk)});
    w.action("backgroundPicture")->trigger();
    QTRY_VERIFY(script.allAnswered());
    QVERIFY(script.shown.value(0).startsWith(kRunError + kTryAgain));
    QVERIFY(corner() != QColor(Qt::red).rgb());
}

void TstChart::the_saved_picture_is_a_readable_bitmap_of_the_chart() {
    QTemporaryDir dir;
    Window w(twoParts());
    w.draw(0);
    w.choices.saveAs = dir.filePath(str("march"));
    w.action("saveButton")->trigger();
    QImageReader reader(dir.filePath(str("march.bmp")));
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage picture = reader.read();
    // The saved picture has the size of the view's viewport.
    QCOMPARE(picture.size(), w.view()->viewport()->size());
    w.choices.saveAs = dir.filePath(str("april.bmp"));
    w.action("saveButton")->trigger();
    QVERIFY(QFile::exists(dir.filePath(str("april.bmp"))));
    // A name already ending in .bmp is used as chosen, not given a second .bmp.
    QVERIFY(!QFile::exists(dir.filePath(str("april.bmp.bmp"))));
}

void TstChart::a_picture_that_cannot_be_written_is_reported() {
    QTemporaryDir dir;
    Window w(twoParts());
    w.draw(0);
    // The folder does not exist, so the write fails; one error is shown and the chart keeps its
    // series.
    w.choices.saveAs = dir.filePath(str("no/such/folder/chart"));
    ModalScript script({ModalScript::press(kMessageOk)});
    w.action("saveButton")->trigger();
    QTRY_VERIFY(script.allAnswered());
    QCOMPARE(script.shown.size(), 1);
    QVERIFY(script.shown.first().startsWith(kRunError + kTryAgain));
    QCOMPARE(w.chart()->series().size(), 1);
}

void TstChart::the_chart_prints_on_one_landscape_page() {
    // Printer index 0 is "desk", the catalogue's one printer, which the output records as the
    // queue.
    Printing printing(0);
    const ListPrinting list = printing.listPrinting();
    Window w(twoParts(), &list);
    w.draw(0);
    w.action("printButton")->trigger();
    QCOMPARE(printing.output.files().size(), 1);
    QCOMPARE(printing.output.queues(), QStringList{str("desk")});
    const PdfPages pages = pdfPages(printing.output.files().first());
    QCOMPARE(pages.count, 1);
    // One A4 page in landscape, 297 by 210 mm, allowing 1 mm either way.
    QVERIFY2(qAbs(pages.widthMm - 297) < 1 && qAbs(pages.heightMm - 210) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(pages.widthMm).arg(pages.heightMm)));
}

void TstChart::without_a_printer_nothing_is_printed() {
    // With no printer set, printing shows the settings message and writes no file.
    Printing printing(-1);
    const ListPrinting list = printing.listPrinting();
    Window w(twoParts(), &list);
    w.draw(0);
    ModalScript script({ModalScript::press(kMessageOk)});
    w.action("printButton")->trigger();
    QTRY_VERIFY(script.allAnswered());
    QCOMPARE(script.shown, QStringList{kNoPrinterSet});
    QVERIFY(printing.output.files().isEmpty());
    // A window built without printing has its print button disabled.
    Window unprinted(twoParts());
    QVERIFY(!unprinted.action("printButton")->isEnabled());
}

void TstChart::back_and_escape_close_the_window_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("back") << false;
    QTest::newRow("escape") << true;
}

void TstChart::back_and_escape_close_the_window() {
    QFETCH(bool, escape);
    Window w(twoParts());
    w.draw(0);
    // Escape and the back button both close the window as rejected.
    if (escape)
        QTest::keyClick(w.window.get(), Qt::Key_Escape);
    else
        w.window->findChild<QPushButton*>(str("back"))->click();
    QVERIFY(!w.window->isVisible());
    QCOMPARE(w.window->result(), int(QDialog::Rejected));
}

QTEST_MAIN(TstChart)
#include "tst_chart.moc"
