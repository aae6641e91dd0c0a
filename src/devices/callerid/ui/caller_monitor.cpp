/*
 * The caller-ID monitor window. It owns one TfrmCallerId per configured line, polls the device
 * through readNextEvent, and routes each event to the lights, the two logs and the line's window.
 * A single-shot start timer fires first after kFirstStartMs, and afterwards waits kLaterStartMs
 * whenever rearmStart restarts it. Each start turns on a chain of single-shot poll timers that
 * runs until stopPolling. Every non-zero event goes to Memo2 as raw text and then through apply,
 * which writes the log line to Memo1 and updates the lights and windows according to the event
 * code.
 */
#include "devices/callerid/ui/caller_monitor.h"

#include "core/ui/busy_cursor.h"
#include "devices/callerid/caller_event.h"
#include "devices/callerid/ui/call_window.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kCaption = QStringLiteral("مانيتورينگ کالر آيدي");
const QString kMoreDetails = QStringLiteral("جزييات بيشتر");
const QString kCloseDetails = QStringLiteral("بستن جزييات");
const QString kClearLogs = QStringLiteral("پاک کردن خروجي");
const QString kTestWindow1 = QStringLiteral("نمايش فرم تست 1");
const QString kTestWindow2 = QStringLiteral("نمايش فرم تست 2");
const QString kConnectWindow1 = QStringLiteral("اتصال فرم 1");
const QString kDisconnectWindow1 = QStringLiteral("قطع فرم 1");

const QColor kConnected(175, 211, 175);
const QColor kDisconnected(255, 128, 128);
constexpr int kLinesWithLights = 4;

// The sample numbers of the two test windows: a mobile and a landline.
const QString kSampleMobile = QStringLiteral("09120000000");
const QString kSampleLandline = QStringLiteral("02100000000");

QPushButton* flatButton(QWidget* parent, const QString& title, const QString& name) {
    auto* b = new QPushButton(title, parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmCallerIdMng::TfrmCallerIdMng(int linesCount, const CallerDeviceFunctions& device, const CallerWindowActions& actions,
                                 Interaction& ui, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), linesCount_(std::max(0, linesCount)), device_(device) {
    // The busy cursor is held for the whole constructor, until busy goes out of scope.
    const BusyCursor busy;
    setObjectName(QStringLiteral("frmCallerIdMng"));
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);

    auto* column = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    strip->setDirection(QBoxLayout::LeftToRight);
    const QStringList names = {QStringLiteral("shapeUSB"), QStringLiteral("shapeL1"), QStringLiteral("ShapeL2"),
                               QStringLiteral("ShapeL3"), QStringLiteral("ShapeL4")};
    // Builds five lights with the USB light first, so the index into lights_ equals the line
    // number; all start in the disconnected colour.
    for (int i = 0; i <= kLinesWithLights; ++i) {
        strip->addWidget(new QLabel(i == 0 ? QStringLiteral("USB:") : QStringLiteral("Line%1:").arg(i), this));
        auto* light = new QFrame(this);
        light->setObjectName(names[i]);
        light->setFrameShape(QFrame::Box);
        light->setFixedSize(22, 22);
        light->setAutoFillBackground(true);
        strip->addWidget(light);
        strip->addSpacing(8);
        lights_.push_back(light);
        setLight(i, false);
    }
    strip->addStretch();
    QPushButton* more = flatButton(this, kMoreDetails, QStringLiteral("btnMoreDetails"));
    strip->addWidget(more);
    column->addLayout(strip);

    details_ = new QWidget(this);
    details_->setObjectName(QStringLiteral("pnlDetails"));
    auto* detailColumn = new QVBoxLayout(details_);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(details_);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLayoutDirection(Qt::LeftToRight);
    // The filter watches Memo1's viewport for the Ctrl + right click that opens the service strip.
    Memo1->viewport()->installEventFilter(this);
    Memo2 = new QPlainTextEdit(details_);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setLayoutDirection(Qt::LeftToRight);
    serviceStrip_ = buildServiceStrip();
    QPushButton* closeDetails = flatButton(details_, kCloseDetails, QStringLiteral("btnCloseDetails"));
    detailColumn->addWidget(serviceStrip_);
    detailColumn->addWidget(Memo1);
    detailColumn->addWidget(Memo2);
    detailColumn->addWidget(closeDetails, 0, Qt::AlignLeft);
    column->addWidget(details_);
    details_->hide();
    // Both start hidden: the details open with the button, and the service strip opens only with
    // the Ctrl + right click.
    serviceStrip_->hide();
    resize(620, 60);

    connect(more, &QPushButton::clicked, this, [this] {
        details_->setVisible(!details_->isVisible());
        // adjustSize shrinks or grows the window to fit the details.
        adjustSize();
    });
    connect(closeDetails, &QPushButton::clicked, this, [this] {
        details_->hide();
        adjustSize();
    });

    // Window i serves line i + 1, which windowOf relies on; the windows are children of the
    // monitor.
    for (int line = 1; line <= linesCount_; ++line)
        frmCallerIds.push_back(new TfrmCallerId(line, actions, ui, this));

    tmrCheckDevice.setSingleShot(true);
    tmrCheckDevice.setInterval(kFirstStartMs);
    connect(&tmrCheckDevice, &QTimer::timeout, this, &TfrmCallerIdMng::startDue);
    pollTimer_.setSingleShot(true);
    pollTimer_.setInterval(kPollMs);
    connect(&pollTimer_, &QTimer::timeout, this, &TfrmCallerIdMng::pollDue);
    // Only the start timer is armed here; nothing polls until it fires.
    tmrCheckDevice.start();
}

// Ends the poll chain so the poll timer does not fire again.
TfrmCallerIdMng::~TfrmCallerIdMng() { stopPolling(); }

QWidget* TfrmCallerIdMng::buildServiceStrip() {
    auto* strip = new QWidget(details_);
    strip->setObjectName(QStringLiteral("pnlService"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const QString& title, const char* name, auto run) {
        QPushButton* b = flatButton(strip, title, QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, run);
        row->addWidget(b);
    };
    // Runs one check outside the poll chain; checking_ still keeps it from overlapping a check
    // that is already running.
    add(QStringLiteral("GetLastStatus(0)"), "btnCheckOnce", [this] { checkDevice(); });
    add(kClearLogs, "btnClearLogs", [this] {
        Memo1->clear();
        Memo2->clear();
    });
    // The test buttons do nothing when the monitor has too few windows for the button's index.
    const auto test = [this](int index, const QString& number) {
        if (index >= static_cast<int>(frmCallerIds.size()))
            return;
        frmCallerIds[index]->setPhoneNO(number);
        frmCallerIds[index]->showFrm();
    };
    add(kTestWindow1, "btnTestWindow1", [test] { test(0, kSampleMobile); });
    add(kTestWindow2, "btnTestWindow2", [test] { test(1, kSampleLandline); });
    add(kConnectWindow1, "btnConnectWindow1", [this] {
        if (!frmCallerIds.empty())
            frmCallerIds[0]->connected();
    });
    add(kDisconnectWindow1, "btnDisconnectWindow1", [this] {
        if (!frmCallerIds.empty())
            frmCallerIds[0]->disconnected();
    });
    return strip;
}

void TfrmCallerIdMng::showMonitor() {
    details_->hide();
    // Each showing starts with the details and the service strip closed, and the window is centred
    // on the primary screen when there is one.
    serviceStrip_->hide();
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

bool TfrmCallerIdMng::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl + right click on the event log: the service strip.
    if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton && (press->modifiers() & Qt::ControlModifier)) {
            serviceStrip_->show();
            // The click is swallowed, so the log does not also handle it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmCallerIdMng::startDue() {
    // Later restarts through rearmStart wait kLaterStartMs instead of the first delay.
    tmrCheckDevice.setInterval(kLaterStartMs);
    bolPollAgain = true;
    // Skipped while the poll timer is pending or a check is running; a pending timer then finds
    // bolPollAgain set and carries on.
    if (!pollTimer_.isActive() && !checking_)
        pollDue();
}

void TfrmCallerIdMng::pollDue() {
    // A timer that fires after stopPolling does nothing.
    if (!bolPollAgain)
        return;
    checkDevice();
    // The next poll is scheduled only after this check ends, so checks never pile up however long
    // one takes; a stopPolling during the check ends the chain here.
    if (bolPollAgain)
        pollTimer_.start();
}

void TfrmCallerIdMng::rearmStart() { tmrCheckDevice.start(); }

void TfrmCallerIdMng::stopPolling() {
    bolPollAgain = false;
    pollTimer_.stop();
}

void TfrmCallerIdMng::checkDevice() {
    // A message box of a call window runs events: a poll due meanwhile waits for this one.
    if (checking_)
        return;
    checking_ = true;
    const CallerEvent event = readNextEvent(device_);
    if (event.code != 0) {
        Memo2->appendPlainText(event.raw);
        apply(event);
    }
    checking_ = false;
}

void TfrmCallerIdMng::apply(const CallerEvent& e) {
    const QString logLine = callerEventLogLine(e);
    // Null for a line outside 1..linesCount_; the event is still logged, and its light is set if
    // the line has one.
    TfrmCallerId* window = windowOf(e.line);
    switch (e.code) {
    case CALLER_EVENT_NUMBER:
        setLineLight(e.line, true);
        Memo1->appendPlainText(logLine);
        if (window) {
            window->connected();
            window->setPhoneNO(e.number);
            window->showFrm();
        }
        break;
    case CALLER_EVENT_ANSWERED:
        Memo1->appendPlainText(logLine);
        if (window)
            window->handUp();
        break;
    case CALLER_EVENT_HANDSET_DOWN:
        Memo1->appendPlainText(logLine);
        // The handset going down shows that the line is there again, so the light gets the
        // connected colour and the window leaves the warning.
        setLineLight(e.line, true);
        if (window) {
            window->connected();
            window->handDown();
        }
        break;
    // Only logged; the window changes on the answer event, not on the lift.
    case CALLER_EVENT_HANDSET_UP:
        Memo1->appendPlainText(logLine);
        break;
    case CALLER_EVENT_LINE_UNPLUGGED:
        Memo1->appendPlainText(logLine);
        setLineLight(e.line, false);
        if (window)
            window->disconnected();
        break;
    case CALLER_EVENT_USB_CONNECTED:
        Memo1->appendPlainText(logLine);
        setLight(0, true);
        break;
    case CALLER_EVENT_USB_DISCONNECTED:
        Memo1->appendPlainText(logLine);
        // The box going away takes every light, the USB light included, and every window to the
        // disconnected state.
        for (int light = 0; light <= kLinesWithLights; ++light)
            setLight(light, false);
        for (TfrmCallerId* w : frmCallerIds)
            w->disconnected();
        break;
    default:
        break; // only the raw log
    }
}

TfrmCallerId* TfrmCallerIdMng::windowOf(int line) const {
    if (line < 1 || line > linesCount_)
        return nullptr;
    // Line n is window n - 1, in the order the constructor created them.
    return frmCallerIds[static_cast<size_t>(line - 1)];
}

void TfrmCallerIdMng::setLineLight(int line, bool connected) {
    // A line the box does not have (as the preferences count them) has no light either.
    if (line >= 1 && line <= std::min(kLinesWithLights, linesCount_))
        setLight(line, connected);
}

void TfrmCallerIdMng::setLight(int line, bool connected) {
    // line indexes lights_ directly, with 0 for the USB light and 1 to 4 for the lines; every
    // caller shown passes a value within that range.
    QFrame* light = lights_[static_cast<size_t>(line)];
    QPalette p = light->palette();
    p.setColor(QPalette::Window, connected ? kConnected : kDisconnected);
    light->setPalette(p);
}
