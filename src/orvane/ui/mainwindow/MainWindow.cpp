// The main window: scene, bars and screen stack; the start-up of the whole
// system; the sink of remote commands and printer events.
#include "HeaterFaultText.h"
#include "Heaters.h"
#include "MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsWidget>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "AboutWidget.h"
#include "AirFilterWidget.h"
#include "AutolevelWidget.h"
#include "BaseWidget.h"
#include "BoxLightWidget.h"
#include "BoxTemperatureWidget.h"
#include "BrightnessWidget.h"
#include "BuildWidget.h"
#include "CalibrationWidget.h"
#include "CameraPictureWidget.h"
#include "CameraWidget.h"
#include "CloudWidget.h"
#include "Config.h"
#include "DeviceUtils.h"
#include "DelayIntervalWidget.h"
#include "FileListWidget.h"
#include "FilePreviewWidget.h"
#include "FilamentChangeWidget.h"
#include "FilamentClean.h"
#include "FilamentWidget.h"
#include "GraphicsScene.h"
#include "HomeWidgets.h"
#include "HotPlug.h"
#include "LevelPatternWidget.h"
#include "ManualCalibrationWidget.h"
#include "ManualWidget.h"
#include "MainWidget.h"
#include "PlaceholderWidget.h"
#include "LanguageWidget.h"
#include "NamedMachineWidget.h"
#include "SettingWidget.h"
#include "StatusWidget.h"
#include "ToolWidget.h"
#include "WorkGate.h"
#include "MaintenanceWidget.h"
#include "PlatformWidget.h"
#include "ReplaceExtruderWidget.h"
#include "SaveLogWidget.h"
#include "SerialNumberWidget.h"
#include "UpdateWidget.h"
#include "VideoDisplayWidget.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "PowerSavingModeFile.h"
#include "qmsdk/FileManager.h"
#include "PreheatWidget.h"
#include "PrintList.h"
#include "PictureListWidget.h"
#include "PlayVideoWidget.h"
#include "PrintListWidget.h"
#include "PrintScreenControl.h"
#include "Printer.h"
#include "PrinterInfoWidget.h"
#include "StatusBar.h"
#include "SystemManager.h"
#include "ToolBar.h"
#include "Tool.h"
#include "Utils.h"
#include "VersionConfig.h"
#include "printTotalminutesFile.h"
#include "NetworkIPWidget.h"
#include "WifiApWidget.h"
#include "WlanWidget.h"
#include "FontFit.h"
#include "TextItem.h"
#include "WrappedTextItem.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

PopupManager* popups()
{
    return qmsdk::Singleton<PopupManager>::instance();
}

Config* config()
{
    return qmsdk::Singleton<Config>::instance();
}

qmsdk::Log* logger()
{
    return qmsdk::Log::instance();
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

// The gate's reason as it stands, or a busy printer for what holds beside
// the gate; logged, and shown in the screens' words.
WorkGate::Refusal refusalNow(bool busyBesides = false)
{
    return busyBesides ? WorkGate::Busy : WorkGate::refusal();
}

QString warningText()
{
    return QCoreApplication::translate("BaseWidget", "Warning");
}

const QRectF kWithToolBar(0, 50, 1024, 480);
const QRectF kWithoutToolBar(0, 50, 1024, 550);

} // namespace

MainWindow::MainWindow(MainWindowServices* services)
    : QObject(nullptr), m_services(services ? services : defaultMainWindowServices())
{
    registerPrinterMetaTypes();
    registerHotPlugMetaTypes();
    qRegisterMetaType<WidgetType>("WidgetType");
    qRegisterMetaType<PopupType>("PopupType");
    qRegisterMetaType<PopupCloseType>("PopupCloseType");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<uint8_t>("uint8_t");
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<PrinterInfo_t>("PrinterInfo_t");
    qRegisterMetaType<Cloud_Print_State>("Cloud_Print_State");
    qRegisterMetaType<Polar_Connect_State>("Polar_Connect_State");

    m_scene = new GraphicsScene(1024, 600);
    m_root = new QGraphicsWidget();
    m_scene->addItem(m_root);
    connect(m_scene, SIGNAL(sig_mousePress(int, int)), this, SLOT(slot_mousePress(int, int)));
    connect(m_scene, SIGNAL(sig_mouseRelease(int, int)), this, SLOT(slot_mouseRelease(int, int)));

    m_statusBar = new StatusBar(m_root);
    m_statusBar->setGeometry(0, 0, 1024, 50);
    // While the board does not answer, the status bar says so on every
    // screen, in the machine name's place: the popup that told it first is
    // put away with its OK, and no work starts meanwhile.
    m_boardBanner = new WrappedTextItem(m_statusBar);
    m_boardBanner->setPos(10, 0);
    m_boardBanner->setColor(QColor(255, 90, 70));
    m_boardBanner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_boardBanner->setVisible(false);
    connect(qmsdk::Singleton<SystemManager>::instance(), &SystemManager::sig_languageChanged, this,
            [this] { showBoardStanding(); });
    showBoardStanding();
    m_toolBar = new ToolBar(m_root);
    m_toolBar->setGeometry(0, 530, 1024, 70);
    connect(m_toolBar, SIGNAL(sig_widgetChanged(WidgetType, QString)), this,
            SLOT(slot_widgetChanged(WidgetType, QString)));

    m_usbTimer = new QTimer();
    connect(m_usbTimer, SIGNAL(timeout()), this, SLOT(slot_timerOut()));
}

MainWindow::~MainWindow()
{
    WorkGate::setResumeQuestionOpen(false); // the question goes with its window
    WorkGate::setShutdownQuestionOpen(false);
    WorkGate::setRestartPending(false); // in a process that lives on (tests), with the window's updater
    config()->setSaveFailureListener({});
    // A client thread waiting for this thread would hold up the server's stop.
    if (m_listener && m_listener->metaObject()->indexOfMethod("abandonWaits()") >= 0)
        QMetaObject::invokeMethod(m_listener, "abandonWaits", Qt::DirectConnection);
    if (m_server) {
        m_server->stop();
        delete m_server;
        m_server = nullptr;
    }
    delete m_listener;
    m_listener = nullptr;
    // The screens go now, top first, not on a later turn of the event loop:
    // once main's loop has ended there is none, and a print screen left
    // behind would run its job on into the process's exit, against
    // singletons already destroyed. A print screen ends its job (stopped,
    // its thread joined) in its destructor.
    const std::list<BaseWidget*> screens = std::move(m_stack);
    m_stack.clear();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        delete *it;
    popups()->clearPopups();
    // The cloud clients live in their own threads: end those first. The
    // maker cloud's transfers are cut before its thread is joined: a report
    // that thread waits on would otherwise hold the end up to its time
    // limit when the cloud never answers.
    if (m_qmCloud)
        m_qmCloud->stop();
    for (QThread* t : {m_qmCloudThread, m_polarThread}) {
        if (t) {
            t->quit();
            t->wait();
        }
    }
    delete m_qmCloud;
    delete m_polar;
    delete m_qmCloudThread;
    delete m_polarThread;
    // The updater's transfers end and are joined here, not left to run into
    // the process's exit.
    m_services->endWorkers();
    for (QTimer* t : {m_heartBeatTimer, m_sendFileTimer, m_updateStatusTimer, m_usbTimer})
        delete t;
    m_toolBar->deleteLater();
    m_statusBar->deleteLater();
    m_root->deleteLater();
    m_scene->deleteLater();
}

// ---------------------------------------------------------------------------
// Screens and stack

bool MainWindow::isFullScreen(WidgetType type)
{
    return type == WIDGET_SERIAL_NUMBER || type == WIDGET_UPDATE || type == WIDGET_PRINTER_INFO
           || type == WIDGET_PLAY_VIDEO || type == WIDGET_VIDEO_DISPLAY;
}

BaseWidget* MainWindow::createWidget(WidgetType type, QString data, BaseWidget* top)
{
    const int t = int(type);
    if (t < 0 || t > 45 || t == WIDGET_TOOLBAR || t == WIDGET_STATUSBAR || t == WIDGET_NONE_24
        || t == WIDGET_NONE_39)
        return nullptr;
    BaseWidget* widget = nullptr;
    switch (type) {
    // One line per screen that has its own class.
    case WIDGET_BUILD: widget = new BuildWidget(m_root); break;
    case WIDGET_FILE_LIST: widget = new FileListWidget(data, m_root); break;
    case WIDGET_FILE_PREVIEW: widget = new FilePreviewWidget(data, m_root); break;
    case WIDGET_TOOL: widget = new ToolWidget(m_root); break;
    case WIDGET_STATUS: widget = new StatusWidget(m_root); break;
    case WIDGET_SETTING: widget = new SettingWidget(m_root); break;
    case WIDGET_LANGUAGE: widget = new LanguageWidget(m_root); break;
    case WIDGET_NAMED_MACHINE: widget = new NamedMachineWidget(m_root); break;
    case WIDGET_MANUAL: widget = new ManualWidget(m_root); break;
    case WIDGET_CALIBRATION: widget = new CalibrationWidget(m_root); break;
    case WIDGET_MANUAL_CALIBRATION: widget = new ManualCalibrationWidget(m_root); break;
    case WIDGET_AUTOLEVEL: widget = new AutolevelWidget(m_root); break;
    case WIDGET_LEVEL_PATTERN: widget = new LevelPatternWidget(data, m_root); break;
    case WIDGET_HOME: widget = new HomeWidgets(m_root); break;
    case WIDGET_PREHEAT: widget = new PreheatWidget(m_root); break;
    case WIDGET_FILAMENT: widget = new FilamentWidget(m_root); break;
    case WIDGET_FILAMENT_CHANGE: widget = new FilamentChangeWidget(data.toInt(), m_root); break;
    case WIDGET_FILAMENT_CLEAN: widget = new FilamentClean(m_root); break;
    case WIDGET_PRINT: widget = new MainWidget(data, m_root); break;
    case WIDGET_SERIAL_NUMBER: widget = new SerialNumberWidget(data, m_root); break;
    case WIDGET_MAINTENANCE: widget = new MaintenanceWidget(m_root); break;
    case WIDGET_REPLACE_EXTRUDER: widget = new ReplaceExtruderWidget(data.toUInt(), m_root); break;
    case WIDGET_SAVE_LOG: widget = new SaveLogWidget(m_root); break;
    case WIDGET_PLATFORM: widget = new PlatformWidget(m_root); break;
    case WIDGET_AIR_FILTER: widget = new AirFilterWidget(m_root); break;
    case WIDGET_BOX_TEMPERATURE: widget = new BoxTemperatureWidget(data, m_root); break;
    case WIDGET_BRIGHTNESS: widget = new BrightnessWidget(m_root); break;
    case WIDGET_BOX_LIGHT: widget = new BoxLightWidget(m_root); break;
    case WIDGET_UPDATE: widget = new UpdateWidget(m_root); break;
    case WIDGET_ABOUT: widget = new AboutWidget(m_root); break;
    case WIDGET_PRINT_LIST: widget = new PrintListWidget(m_root); break;
    case WIDGET_CAMERA_PICTURE: widget = new CameraPictureWidget(m_root); break;
    case WIDGET_PICTURE_LIST: widget = new PictureListWidget(data, m_root); break;
    case WIDGET_PLAY_VIDEO: widget = new PlayVideoWidget(data, m_root); break;
    case WIDGET_PRINTER_INFO: widget = new PrinterInfoWidget(m_root); break;
    case WIDGET_NETWORK_IP: widget = new NetworkIPWidget(m_root); break;
    case WIDGET_WLAN: widget = new WlanWidget(m_root); break;
    case WIDGET_WIFI_AP: widget = new WifiApWidget(m_root); break;
    case WIDGET_CLOUD: widget = new CloudWidget(m_root); break;
    case WIDGET_CAMERA: widget = new CameraWidget(m_root); break;
    case WIDGET_VIDEO_DISPLAY: widget = new VideoDisplayWidget(m_root); break;
    case WIDGET_DELAY_INTERVAL: widget = new DelayIntervalWidget(m_root); break;
    default:
        break;
    }
    // A screen that has no class of its own yet opens as a titled screen of
    // that type.
    if (!widget)
        widget = new PlaceholderWidget(type, data, m_root);
    widget->setBackWidgetType(top ? top->widgetType() : WIDGET_BUILD);
    if (type == WIDGET_BUILD)
        m_toolBar->setCurrentButton(0);
    return widget;
}

BaseWidget* MainWindow::findWidget(WidgetType type)
{
    auto it = m_stack.begin();
    for (; it != m_stack.end(); ++it)
        if ((*it)->widgetType() == type)
            break;
    if (it == m_stack.end())
        return nullptr;
    BaseWidget* found = *it;
    while (!m_stack.empty() && m_stack.back()->widgetType() != type) {
        // The print screen is never dropped by a switch during a print.
        if (!printer()->isIdle() && m_stack.back()->widgetType() == WIDGET_PRINT)
            break;
        m_stack.back()->deleteLater();
        m_stack.pop_back();
    }
    return found;
}

void MainWindow::reshowWidget(BaseWidget* widget)
{
    if (widget->widgetType() == WIDGET_BUILD)
        m_toolBar->setCurrentButton(0);
    widget->refresh();
}

void MainWindow::updateBackground(WidgetType type)
{
    m_scene->setBackground(isFullScreen(type) ? QStringLiteral(":/bg/bg1") : QStringLiteral(":/bg/bg"));
}

void MainWindow::updateToolBar(WidgetType type)
{
    m_toolBar->setVisible(!isFullScreen(type));
    if (!m_stack.empty())
        m_stack.back()->setGeometry(m_toolBar->isVisible() ? kWithToolBar : kWithoutToolBar);
}

void MainWindow::showChosen(BaseWidget* widget)
{
    const WidgetType type = widget->widgetType();
    updateBackground(type);
    updateToolBar(type);
    // The chosen screen may stand below the top (the print screen kept
    // during a print): it gets the screen's place, and every other screen of
    // the stack is hidden so that it is the one seen.
    widget->setGeometry(m_toolBar->isVisible() ? kWithToolBar : kWithoutToolBar);
    for (BaseWidget* w : m_stack)
        if (w != widget)
            w->setVisible(false);
    widget->setVisible(true);
    m_currentWidget = widget;
}

void MainWindow::slot_widgetChanged(WidgetType type, QString data)
{
    BaseWidget* chosen = findWidget(type);
    if (chosen) {
        reshowWidget(chosen);
    } else {
        BaseWidget* top = m_stack.empty() ? nullptr : m_stack.back();
        BaseWidget* created = createWidget(type, data, top);
        if (!created) {
            if (!top)
                return;
            chosen = top;
        } else {
            if (top)
                top->setVisible(false);
            m_stack.push_back(created);
            connect(created, SIGNAL(sig_widgetChanged(WidgetType, QString)), this,
                    SLOT(slot_widgetChanged(WidgetType, QString)));
            connect(created, SIGNAL(sig_toolbarchanged(bool)), this, SLOT(slot_toolbarchanged(bool)));
            chosen = created;
        }
    }
    showChosen(chosen);
}

void MainWindow::slot_toolbarchanged(bool st)
{
    m_toolBar->setVisible(st);
    if (!m_stack.empty())
        m_stack.back()->setGeometry(st ? kWithToolBar : kWithoutToolBar);
}

void MainWindow::slot_mousePress(int x, int y)
{
    m_pressX = x;
    m_pressY = y;
    if (m_popupHoldTimer)
        m_popupHoldTimer->start(m_intervals.popupHold);
}

void MainWindow::slot_mouseRelease(int x, int y)
{
    if (m_popupHoldTimer)
        m_popupHoldTimer->stop();
    m_releaseX = x;
    m_releaseY = y;
    if (!m_currentWidget)
        return;
    const int dy = std::abs(m_releaseY - m_pressY);
    if (m_releaseX - m_pressX > 20 && dy <= 49)
        m_currentWidget->slide(false);
    else if (m_pressX - m_releaseX > 20 && dy <= 49)
        m_currentWidget->slide(true);
}

void MainWindow::slideScreens(QObject* outgoing, QObject* incoming)
{
    auto* out = new QPropertyAnimation(outgoing, "geometry");
    out->setDuration(1000);
    out->setStartValue(QRectF(0, 0, 1024, 600));
    out->setEndValue(QRectF(2048, 0, 1024, 600));
    auto* in = new QPropertyAnimation(incoming, "geometry");
    in->setDuration(1000);
    in->setStartValue(QRectF(-2048, 0, 1024, 600));
    in->setEndValue(QRectF(0, 0, 1024, 600));
    auto* group = new QParallelAnimationGroup();
    group->addAnimation(out);
    group->addAnimation(in);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainWindow::notifyHotplug(qmsdk::HotPlug::DeviceType type, std::string dev, qmsdk::DeviceEvent event)
{
    emit sig_hotplugStatusChanged(type, dev, event);
}

// ---------------------------------------------------------------------------
// The main window's popups

PopupItem* MainWindow::currentPopup() const
{
    return m_popups.shown();
}

bool MainWindow::resumeQuestionOpen() const
{
    return WorkGate::resumeQuestionOpen();
}

bool MainWindow::shutdownQuestionOpen() const
{
    return m_popups.holds(PopupOwner::PowerKey);
}

bool MainWindow::maintenanceReminderOpen() const
{
    return m_popups.holds(PopupOwner::Maintenance);
}

PopupItem* MainWindow::holdPopup(PopupOwner owner, PopupKind kind, PopupType type, const QString& title,
                                 const QString& text, const char* answerSlot)
{
    PopupItem* item = m_popups.raise(owner, kind, type, title, text, m_root);
    connect(item, SIGNAL(closed(PopupCloseType, int, QString)), this, answerSlot);
    return item;
}

void MainWindow::dropAnswered()
{
    // The popup that answered goes, wherever it stands: a popup raised on
    // top of it since keeps its place and its answer.
    m_popups.close(qobject_cast<PopupItem*>(sender()));
}

void MainWindow::closeOwn(PopupOwner owner)
{
    if (WindowPopup* own = m_popups.find(owner))
        m_popups.close(own->item);
}

void MainWindow::showNews(const QString& title, const QString& text)
{
    if (m_printEndShutDown) {
        logger()->print(1, "Automatic shutdown after 300s\n");
        return;
    }
    holdPopup(PopupOwner::Notice, PopupKind::News, POPUP_MESSAGE, title, text,
              SLOT(slot_dropAnsweredPopup(PopupCloseType, int, QString)));
}

void MainWindow::showBoardState(PopupType type, const QString& title, const QString& text)
{
    if (m_printEndShutDown) {
        logger()->print(1, "Automatic shutdown after 300s\n");
        return;
    }
    // One popup tells where the board stands: the next state replaces the
    // one before, and the board's return takes it away.
    const PopupKind kind = type == POPUP_NOTE ? PopupKind::Progress : PopupKind::News;
    if (WindowPopup* own = m_popups.find(PopupOwner::Board)) {
        own->item->setText(text);
        own->item->setType(type);
        own->kind = kind;
        return;
    }
    holdPopup(PopupOwner::Board, kind, type, title, text, SLOT(slot_dropAnsweredPopup(PopupCloseType, int, QString)));
}

void MainWindow::slot_popUpItmeShow(PopupType type, QString title, QString text)
{
    if (m_printEndShutDown) {
        logger()->print(1, "Automatic shutdown after 300s\n");
        return;
    }
    // A screen's request belongs to the screen on top when it is made. Its
    // next request goes on in its own popup while that is a progress (a
    // wait turning into its result) or news it shows on top; never in its
    // question, which only the answer closes, nor in another's popup.
    const quint64 request = popups()->requestInFlight();
    BaseWidget* screen = m_currentWidget;
    const PopupKind kind = WindowPopups::kindOf(type);
    WindowPopup* own = m_popups.find(PopupOwner::Screen, screen);
    if (own
        && (own->kind == PopupKind::Progress || (own->kind == PopupKind::News && own->item == m_popups.shown()))) {
        own->item->setText(text);
        own->item->setType(type);
        own->item->setProperty(PopupManager::kRequestProperty, request);
        own->kind = kind;
        return;
    }
    PopupItem* item = m_popups.raise(PopupOwner::Screen, kind, type, title, text, m_root, screen);
    item->setProperty(PopupManager::kRequestProperty, request);
    connect(item, SIGNAL(closed(PopupCloseType, int, QString)), this, SLOT(slot_closePopUpItem(PopupCloseType, int, QString)));
    if (screen)
        connect(screen, SIGNAL(destroyed(QObject*)), this, SLOT(slot_screenGone(QObject*)), Qt::UniqueConnection);
}

void MainWindow::slot_screenGone(QObject* screen)
{
    m_popups.screenGone(screen);
}

void MainWindow::slot_closePopUpItem(PopupCloseType type, int num, QString text)
{
    // A screen's popup answered: it goes, and the answer goes to the
    // screens, as they asked.
    dropAnswered();
    popups()->closePopup(type, num, text);
}

void MainWindow::slot_popUpItmeDelete(quint64 request)
{
    // A screen takes back a popup it asked for: the one of that request, or
    // (0) its own newest. Never a popup of another's.
    if (request == 0) {
        if (WindowPopup* own = m_popups.find(PopupOwner::Screen, m_currentWidget))
            m_popups.close(own->item);
        return;
    }
    m_popups.close(popups()->popupOfRequest(request));
}

void MainWindow::slot_closePopTimeOut()
{
    if (m_popupHoldTimer)
        m_popupHoldTimer->stop();
    logger()->print(1, "slot_closePopTimeOut------------->\n");
    // The hold closes the news or progress shown on top as its right button
    // does, through its own answer path (flags, board codes, the requester),
    // so that no other popup is taken instead. A question is answered only
    // by its own buttons: the hold leaves it as it is.
    if (PopupItem* newest = popups()->newestPopup()) {
        const WindowPopup* held = m_popups.find(newest);
        const PopupKind kind = held ? held->kind : WindowPopups::kindOf(newest->popupType());
        if (kind == PopupKind::Question) {
            logger()->print(1, "the hold leaves a question open: only its answer closes it\n");
            return;
        }
        newest->setVisible(false);
        emit newest->closed(POPUP_CLOSE_RIGHT, 0, QString());
        return;
    }
    popups()->closePopup(POPUP_CLOSE_RIGHT, 0, QString());
}

void MainWindow::slot_cloudDownloadProgressShow(QString title, QString text)
{
    if (m_printEndShutDown) {
        logger()->print(1, "Automatic shutdown after 300s\n");
        return;
    }
    // The download's own popup, updated as it goes and closed at its end.
    if (WindowPopup* own = m_popups.find(PopupOwner::CloudDownload)) {
        own->item->setText(text);
        return;
    }
    holdPopup(PopupOwner::CloudDownload, PopupKind::Progress, POPUP_MESSAGE, title, text,
              SLOT(slot_dropAnsweredPopup(PopupCloseType, int, QString)));
}

void MainWindow::slot_cloudDownloadProgressClose()
{
    closeOwn(PopupOwner::CloudDownload);
}

void MainWindow::slot_cloudDownloadErrorDialogShow(QString title, QString text)
{
    holdPopup(PopupOwner::Notice, PopupKind::News, POPUP_MESSAGE, title, text,
              SLOT(slot_closeCloudErrorDialog(PopupCloseType, int, QString)));
}

void MainWindow::slot_closeCloudErrorDialog(PopupCloseType, int, QString)
{
    dropAnswered();
}

void MainWindow::slot_dropAnsweredPopup(PopupCloseType, int, QString)
{
    dropAnswered();
}

// ---------------------------------------------------------------------------
// Start-up

void MainWindow::start()
{
    bool found = false;
    QString device;
    for (int n = 1; n <= 4 && !found; ++n) {
        const QString path = QStringLiteral("/sys/class/input/event%1/device/name").arg(n);
        const std::string file = qmsdk::hostPath(path.toStdString());
        const std::string cmd = "cat " + shellQuote(file);
        logger()->print(1, "cmdStr = %s\n", cmd.c_str());
        // An input device that is not there is simply not the scanner: no
        // "cat: ... No such file" on the console for each absent one.
        if (access(file.c_str(), F_OK) != 0)
            continue;
        std::vector<std::string> lines;
        if (myexec(cmd.c_str(), lines) > 0 && !lines.empty()) {
            const QString name = QString::fromStdString(lines.front()).trimmed();
            if (name == QLatin1String("Barcode Reader") || name == QLatin1String("ArteryTek Keyboard in FS Mode")) {
                found = true;
                device = QStringLiteral("/dev/input/event%1").arg(n);
            }
        }
    }
    initialize(found, device);
    m_scene->showView();
}

// The hidden files of model downloads (and copies, a job's history copy too)
// that a power cut ended stay on the data partition for good unless
// removed; nothing writes there yet, as no cloud, LAN server, USB copy or
// job has started.
static void removeUnfinishedDownloads()
{
    for (const std::string dir : {"/data/model", "/data/model/history"})
        for (const std::string& name : qmsdk::FileManager::removeLeftoverTemporaries(qmsdk::hostPath(dir)))
            logger()->print(1, "removed %s/%s, an unfinished download of an earlier run\n", dir.c_str(), name.c_str());
}

int MainWindow::initialize(bool scannerFound, QString scannerDevice)
{
    Printer* p = printer();
    Config* cfg = config();
    PrinterNetworkSide* net = m_services->printerNetwork();

    removeUnfinishedDownloads();
    loadVersionConfig(p);

    PrintList* list = qmsdk::Singleton<PrintList>::instance();
    connect(list, SIGNAL(sig_printListInitialized()), this, SLOT(slot_printListInitialized()));
    list->scanQueue();

    p->startMonitors();

    connect(p, SIGNAL(sig_printerSerailAbort(int, bool)), this, SLOT(slot_printerSerailAbort(int, bool)));
    connect(p, SIGNAL(sig_printerBoardLost(int)), this, SLOT(slot_printerBoardLost(int)));
    connect(p, SIGNAL(sig_printerBoardBack()), this, SLOT(slot_printerBoardBack()));
    connect(p, SIGNAL(sig_printerWorkEnded(int)), this, SLOT(slot_printerWorkEnded(int)));
    connect(p, SIGNAL(sig_printerHeatingRefused(bool)), this, SLOT(slot_printerHeatingRefused(bool)));
    connect(p, SIGNAL(sig_printerHeatersFine()), this, SLOT(slot_printerHeatersFine()));
    connect(p, SIGNAL(sig_printerTargetBeyondLimit(int, double, int)), this,
            SLOT(slot_printerTargetBeyondLimit(int, double, int)));
    connect(net->object(), SIGNAL(sig_printerUsbUp(QString, QString)), this,
            SLOT(slot_printerUsbUp(QString, QString)));
    connect(net->object(), SIGNAL(sig_printerUsbDown(QString)), this, SLOT(slot_printerUsbDown(QString)));
    connect(net->object(), SIGNAL(sig_printeUsbError()), this, SLOT(slot_printeUsbError()));

    startNetworkServer();

    logger()->print(1, "initialize ready\n"); // a start, not a warning
    m_statusBar->initNetworkIcons();

    if (scannerFound)
        slot_widgetChanged(WIDGET_SERIAL_NUMBER, scannerDevice);
    else
        showFirstScreen();

    QString zText;
    QString highDiff;
    bool boxLight;
    int lightBrightness;
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        zText = cfg->Z;
        highDiff = cfg->HighDiff;
        boxLight = cfg->BoxLight;
        lightBrightness = cfg->LightBrightness;
    }
    const float buildZ = zText.toFloat();
    if (buildZ < 550.0f || buildZ > 607.0f)
        showNews(tr("Error"), tr("buildSize Z is error, please calibration z axis!"));

    if (!p->abortQuitFlag()) {
        p->setBuildVolume(QStringLiteral("177.5"), QStringLiteral("177.5"), zText);
        if (boxLight) {
            p->sendCmd(QStringLiteral("M145"));
            p->sendCmd(QStringLiteral("M146 S%1").arg(lightBrightness));
        } else {
            p->sendCmd(QStringLiteral("M144"));
        }
        p->setHighDiff(highDiff.toFloat());
        p->sendHcCmd(QStringLiteral("M133 S320"));
        p->sendHcCmd(QStringLiteral("M301 P200 I0.5 D150"));
    }

    connect(p, SIGNAL(sig_printerShutDownStatus()), this, SLOT(slot_printerShutDownStatus()));
    connect(p, SIGNAL(sig_printerShutDownCleared()), this, SLOT(slot_printerShutDownCleared()));
    connect(p, &Printer::sig_boardStill, this, &MainWindow::slot_boardStillForPowerOff);
    connect(p, SIGNAL(sig_printerStatusChanged(MyPrinterStatus, MyPrinterStatus)), this,
            SLOT(slot_printerStatusChanged(MyPrinterStatus, MyPrinterStatus)));
    connect(p, SIGNAL(sig_printerPreheatingTimeOut(TemperatureModule)), this,
            SLOT(slot_printerPreheatingTimeOut(TemperatureModule)));
    connect(p, SIGNAL(sig_printerPrintContinue()), this, SLOT(slot_printerPrintContinue()));
    connect(p, SIGNAL(sig_powerLossNotice(int)), this, SLOT(slot_powerLossNotice(int)));
    // Settings that stop reaching the file are told once, with the reason;
    // the saver may be any thread, the news is shown on this one.
    {
        QPointer<MainWindow> window(this);
        config()->setSaveFailureListener([window](const QString& why) {
            QMetaObject::invokeMethod(qApp, [window, why] {
                if (window)
                    window->showNews(tr("Warning"),
                                     tr("The settings cannot be saved (%1). No print job can start.").arg(why));
            }, Qt::QueuedConnection);
        });
    }
    connect(net->object(), SIGNAL(sig_printerQMCloudChange(bool)), this, SLOT(slot_printerQMCloudChange(bool)));
    connect(p, SIGNAL(sig_printerPrintEnd(int, int)), this, SLOT(slot_printerPrintEnd(int, int)));
    connect(net->object(), SIGNAL(sig_printerPolarCloudChange(bool)), this,
            SLOT(slot_printerPolarCloudChange(bool)));
    connect(net->object(), SIGNAL(sig_deletePolarPrinter()), this, SLOT(slot_deletePolarPrinter()));
    // The settings screen's factory reset and the cloud screen's switches
    // tell the hub (unique: the hub is also the network side of this build).
    connect(p, SIGNAL(sig_printerPolarCloudChange(bool)), this, SLOT(slot_printerPolarCloudChange(bool)),
            Qt::UniqueConnection);
    connect(p, SIGNAL(sig_printerQMCloudChange(bool)), this, SLOT(slot_printerQMCloudChange(bool)),
            Qt::UniqueConnection);
    connect(p, SIGNAL(sig_deletePolarPrinter()), this, SLOT(slot_deletePolarPrinter()), Qt::UniqueConnection);
    connect(net->object(), SIGNAL(sig_printerPolarConnectSt(Polar_Connect_State)), this,
            SLOT(slot_printerPolarConnectSt(Polar_Connect_State)));
    connect(p, SIGNAL(sig_printerPolarPrintSt(Cloud_Print_State)), this, SLOT(slot_polarPrintSt(Cloud_Print_State)));
    // The screens' reports go to the network side; when the hub is that side
    // itself (this build), it already announced them and the maker-cloud
    // front hears them there: relaying would only come back here.
    if (net->object() != p) {
        connect(p, SIGNAL(sig_printerQMCloudStatus(QString, QString, QString)), this,
                SLOT(slot_printerQMCloudStatus(QString, QString, QString)));
        // The Polar Cloud client sets its connection state on the hub.
        connect(p, SIGNAL(sig_printerPolarConnectSt(Polar_Connect_State)), this,
                SLOT(slot_printerPolarConnectSt(Polar_Connect_State)));
    }
    connect(popups(), SIGNAL(sig_popupToMainWindow(PopupType, QString, QString)), this,
            SLOT(slot_popUpItmeShow(PopupType, QString, QString)));
    connect(popups(), SIGNAL(sig_popupItemDelete(quint64)), this, SLOT(slot_popUpItmeDelete(quint64)));

    // The resume check emits its offer directly; it reaches the slot now
    // that the connection above exists.
    // The reminder is not skipped for a record: it comes now, or after the
    // resume question's answer (and the resumed job) when one is asked.
    if (!p->abortQuitFlag())
        p->checkPowerOffResume();
    if (WorkGate::resumeQuestionOpen())
        m_maintenanceWaits = true;
    else if (!p->abortQuitFlag())
        maintenanceTip();

    if (!m_popupHoldTimer) {
        m_popupHoldTimer = new QTimer(this);
        connect(m_popupHoldTimer, SIGNAL(timeout()), this, SLOT(slot_closePopTimeOut()));
    }

    startQMCloud();
    startPolarCloud();
    return 0;
}

void MainWindow::slot_printListInitialized()
{
    PrintList* list = qmsdk::Singleton<PrintList>::instance();
    disconnect(list, SIGNAL(sig_printListInitialized()), this, SLOT(slot_printListInitialized()));
    list->scanHistory();
}

void MainWindow::showFirstScreen()
{
    slot_widgetChanged(WIDGET_BUILD, QString());
    Printer* p = printer();
    if (p->abortQuitFlag()) {
        FILESNAMESPACE::AbortQuitRecord record;
        FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(record);
        if (record.AbortFlag == QLatin1String("ON"))
            slot_widgetChanged(WIDGET_PRINT, record.FileName);
    }
    if (p->serialAbnormal())
        showBoardState(POPUP_NOTE, QString(), tr("Serial No Response, Recovering"));
}

void MainWindow::startNetworkServer()
{
    PrinterNetworkSide* net = m_services->printerNetwork();
    connect(net->object(), SIGNAL(sig_printerCheckVersionOver(QString, int)), this,
            SLOT(slot_checkUpdateOver(QString, int)));
    net->initWifi();
    net->startNetMonitor();
    net->startHotPlug();

    const std::string address = qmsdk::lanListenAddress();
    logger()->print(1, "ip = %s\n", address.c_str());
    m_server = m_services->createNetworkServer(address, 8899, false);
    if (m_server->start() != 0)
        logger()->print(3, "start network server fail!\n");

    m_listener = m_services->createServerListener();
    connect(m_listener, SIGNAL(sig_printFile(QString)), this, SLOT(slot_printFile(QString)));
    connect(m_listener, SIGNAL(sig_fileError(int)), this, SLOT(slot_fileError(int)));
    connect(m_listener, SIGNAL(sig_printContinue()), this, SLOT(slot_printContinue()));
    connect(m_listener, SIGNAL(sig_printPause()), this, SLOT(slot_printPause()));
    connect(m_listener, SIGNAL(sig_printAbort()), this, SLOT(slot_printAbort()));
    connect(m_listener, SIGNAL(sig_connect()), this, SLOT(slot_deviceConnected()));
    connect(m_listener, SIGNAL(sig_disconnect()), this, SLOT(slot_deviceDisconnected()));
    connect(m_listener, SIGNAL(sig_fileTransferStarted()), this, SLOT(slot_fileTransferStarted()));
    connect(m_listener, SIGNAL(sig_fileTransferProcessUpdated(int64_t, int64_t)), this,
            SLOT(slot_fileTransferProgressUpdated(int64_t, int64_t)));
    connect(m_listener, SIGNAL(sig_fileTransferEnded()), this, SLOT(slot_fileTransferEnded()));
    connect(m_listener, SIGNAL(sig_heatBeat()), this, SLOT(slot_heatBeat()));
    m_server->setListener(m_listener);

    if (!m_heartBeatTimer) {
        m_heartBeatTimer = new QTimer();
        connect(m_heartBeatTimer, SIGNAL(timeout()), this, SLOT(slot_checkHeartBeat()));
    }
    if (!m_sendFileTimer) {
        m_sendFileTimer = new QTimer();
        connect(m_sendFileTimer, SIGNAL(timeout()), this, SLOT(slot_checkSendFile()));
    }
}

void MainWindow::startQMCloud()
{
    PrinterInfo_t info;
    bool cloudOn;
    std::string url;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        info.Vid = "5C2E";
        info.Pid = "0019";
        info.SN = cfg->SerialNum.toUtf8().toStdString();
        info.MAC = ethernetMacAddress().toStdString();
        info.PrinterType = "Orvane";
        info.Measure = "350X350X600";
        info.ExtruderCount = 1;
        info.ExtruderSepCount = 1;
        info.Version = cfg->softwareVersion().toStdString();
        cloudOn = cfg->QMCloud;
        url = cfg->QMCloudUrl.toUtf8().toStdString();
    }

    MakerCloudClient* client = m_services->createMakerCloud(info, url);
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("maker cloud"));
    client->object()->moveToThread(thread);
    QObject* o = client->object();
    connect(o, SIGNAL(sig_cloudregister_success(bool)), this, SLOT(slot_cloudRegisterSuccess(bool)));
    connect(o, SIGNAL(sig_cloudDownloadProgressShow(QString, QString)), this,
            SLOT(slot_cloudDownloadProgressShow(QString, QString)));
    connect(o, SIGNAL(sig_cloudDownloadErrorDialogShow(QString, QString)), this,
            SLOT(slot_cloudDownloadErrorDialogShow(QString, QString)));
    connect(o, SIGNAL(sig_cloudDownloadProgressClose()), this, SLOT(slot_cloudDownloadProgressClose()));
    connect(o, SIGNAL(sig_cloudstartprint(QString)), this, SLOT(slot_printFile(QString)));
    connect(o, SIGNAL(sig_cloudprintpause()), this, SLOT(slot_printPause()));
    connect(o, SIGNAL(sig_cloudprintresume()), this, SLOT(slot_printContinue()));
    connect(o, SIGNAL(sig_cloudprintcancel()), this, SLOT(slot_printAbort()));
    connect(o, SIGNAL(sig_openCamera()), this, SLOT(slot_openCamera()));
    connect(o, SIGNAL(sig_closeCamera()), this, SLOT(slot_closeCamera()));
    connect(o, SIGNAL(sig_updateStatusEnable(bool)), this, SLOT(slot_updateStatusEnable(bool)));
    // Started once its signals are connected: registration may answer at once.
    if (cloudOn && client->start() < 0) {
        delete client;
        delete thread;
        m_qmCloud = nullptr;
        logger()->print(1, "m_printer error!\n");
        return;
    }
    logger()->print(1, "Printer is ok!\n");
    m_qmCloud = client;
    m_qmCloudThread = thread;
    thread->start(QThread::InheritPriority);

    if (!m_updateStatusTimer) {
        m_updateStatusTimer = new QTimer();
        connect(m_updateStatusTimer, SIGNAL(timeout()), this, SLOT(slot_updateStatus()));
    }
}

void MainWindow::startPolarCloud()
{
    bool polarOn;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        polarOn = cfg->PolarCloud;
    }
    m_polar = m_services->createPolarClient();
    m_polarThread = new QThread();
    m_polarThread->setObjectName(QStringLiteral("polar"));
    m_polar->object()->moveToThread(m_polarThread);
    m_polarThread->start(QThread::InheritPriority);
    if (polarOn)
        m_polar->polarCloudStart();
    QObject* o = m_polar->object();
    connect(o, SIGNAL(sig_conneted_polarcloud()), this, SLOT(slot_polarConnectSt()));
    connect(o, SIGNAL(sig_error_close_polarcloud()), this, SLOT(slot_polarError()));
    connect(o, SIGNAL(sig_cloudstartprint(QString)), this, SLOT(slot_printFile(QString)));
    connect(o, SIGNAL(sig_cloudprintpause()), this, SLOT(slot_printPause()));
    connect(o, SIGNAL(sig_cloudprintresume()), this, SLOT(slot_printContinue()));
    connect(o, SIGNAL(sig_cloudprintcancel()), this, SLOT(slot_printAbort()));
    connect(o, SIGNAL(sig_cloudDownloadProgressClose()), this, SLOT(slot_cloudDownloadProgressClose()));
    connect(o, SIGNAL(sig_cloudDownloadProgressShow(QString, QString)), this,
            SLOT(slot_cloudDownloadProgressShow(QString, QString)));
    connect(o, SIGNAL(sig_cloudDownloadErrorDialogShow(QString, QString)), this,
            SLOT(slot_cloudDownloadErrorDialogShow(QString, QString)));
}

// ---------------------------------------------------------------------------
// Remote commands and watchdogs

void MainWindow::slot_printFile(QString fileName)
{
    logger()->print(1, "slot_printFile-->fileName = %s\n", utf8(fileName).constData());
    // The LAN server and the clouds ask through WorkGate::startOnGuiThread,
    // which has just found the gate open on this thread and tells their peer
    // so; this check refuses only a request that came another way.
    if (!WorkGate::mayStart()) {
        logger()->print(1, "slot_printFile refused: printer is busy\n");
        return;
    }
    Printer* p = printer();
    p->setPrintEnded(false);
    if (!m_currentWidget || m_currentWidget->widgetType() != WIDGET_BUILD)
        slot_widgetChanged(WIDGET_BUILD, QString());
    slot_widgetChanged(WIDGET_PRINT, fileName);
}

void MainWindow::slot_printPause()
{
    for (BaseWidget* w : m_stack) {
        auto* screen = dynamic_cast<PrintScreenControl*>(w);
        // The job's phase answers the ask (Printer::askPause), a refusal
        // with its reason.
        if (screen) {
            screen->printPause();
            return;
        }
    }
}

void MainWindow::slot_printContinue()
{
    for (BaseWidget* w : m_stack) {
        if (auto* screen = dynamic_cast<PrintScreenControl*>(w)) {
            screen->printContinue();
            return;
        }
    }
}

void MainWindow::slot_printAbort()
{
    for (BaseWidget* w : m_stack) {
        if (auto* screen = dynamic_cast<PrintScreenControl*>(w)) {
            screen->printAbort();
            return;
        }
    }
}

void MainWindow::slot_deviceConnected()
{
    m_services->printerNetwork()->setMulticastStatus(0);
    m_heartBeatCount = 0;
    m_lastHeartBeat = -5;
    m_missedHeartBeats = 0;
    if (m_heartBeatTimer)
        m_heartBeatTimer->start(m_intervals.heartbeatCheck);
}

void MainWindow::slot_heatBeat()
{
    ++m_heartBeatCount;
    if (m_heartBeatCount > 1000000)
        m_heartBeatCount = 0;
}

void MainWindow::slot_checkHeartBeat()
{
    if (m_heartBeatCount != m_lastHeartBeat) {
        m_lastHeartBeat = m_heartBeatCount;
        m_missedHeartBeats = 0;
        return;
    }
    if (++m_missedHeartBeats >= 10) {
        logger()->print(1, "connection time out\n");
        if (m_heartBeatTimer)
            m_heartBeatTimer->stop();
        slot_deviceDisconnected();
    }
}

void MainWindow::slot_deviceDisconnected()
{
    m_services->printerNetwork()->setMulticastStatus(1);
    m_heartBeatCount = 0;
    m_lastHeartBeat = -5;
    m_missedHeartBeats = 0;
    if (m_heartBeatTimer)
        m_heartBeatTimer->stop();
}

void MainWindow::slot_fileTransferStarted()
{
    // Each upload starts from nothing: no bytes yet and a size not known
    // until its first progress report, so that the figures of an earlier
    // upload can neither end the check at once nor count as progress.
    m_fileReceived = 0;
    m_fileSize = INT64_MAX;
    m_fileLastSeen = 0;
    m_sendFileStall = 0;
    m_uploadFile = printer()->transferFileName();
    if (m_server)
        m_server->setState(1);
    if (m_sendFileTimer)
        m_sendFileTimer->start(m_intervals.uploadCheck);
    m_transferActive = true;
    if (m_printEndShutDown) {
        logger()->print(1, "Automatic shutdown after 300s\n");
        return;
    }
    // The transfer's own popup: its end closes this one and no other.
    const QString text = tr("Transferring file") + tr(", Please waiting...");
    if (WindowPopup* own = m_popups.find(PopupOwner::Upload))
        own->item->setText(text);
    else
        holdPopup(PopupOwner::Upload, PopupKind::Progress, POPUP_MESSAGE, tr("File transferring"), text,
                  SLOT(slot_dropAnsweredPopup(PopupCloseType, int, QString)));
}

void MainWindow::slot_fileTransferProgressUpdated(int64_t currentSize, int64_t fileSize)
{
    m_fileReceived = currentSize;
    m_fileSize = fileSize;
    const int64_t percent = fileSize < 1 ? 0 : currentSize * 100 / fileSize;
    if (WindowPopup* own = m_popups.find(PopupOwner::Upload))
        own->item->setText(tr("Transferring file") + QStringLiteral(" (%1%)").arg(qlonglong(percent))
                                + tr(", Please waiting..."));
}

void MainWindow::slot_checkSendFile()
{
    if (m_fileReceived != m_fileLastSeen) {
        m_fileLastSeen = m_fileReceived;
        m_sendFileStall = 0;
        return;
    }
    if (++m_sendFileStall < 13)
        return;
    // A partial upload whose connection still holds it is that connection's
    // to end: a sender that pauses and goes on keeps its file, and one that
    // stays quiet is closed by the server's limit, which drops the upload
    // and ends the transfer here.
    const bool whole = m_fileReceived >= m_fileSize;
    bool held = false;
    if (!whole && m_listener)
        QMetaObject::invokeMethod(m_listener, "uploadHeld", Qt::DirectConnection, Q_RETURN_ARG(bool, held),
                                  Q_ARG(QString, m_uploadFile));
    if (held) {
        logger()->print(1, "send file quiet, its connection still holds it\n");
        m_sendFileStall = 0;
        return;
    }
    logger()->print(1, "send file time out\n");
    m_sendFileStall = 0;
    m_fileLastSeen = -1;
    // A whole file still waiting for its sender's M29 loses only its popup
    // (the listener drops it once stale); a partial one is deleted. The name
    // is the one this upload started with: by now another may have begun.
    slot_fileTransferEnded();
    if (!whole && !m_uploadFile.isEmpty())
        removeFileSync(m_uploadFile);
}

void MainWindow::slot_fileTransferEnded()
{
    // Only a transfer that began ends: a refused request has nothing here.
    if (!m_transferActive)
        return;
    m_transferActive = false;
    if (m_sendFileTimer)
        m_sendFileTimer->stop();
    if (m_server)
        m_server->setState(0);
    // The maker cloud hears the upload's end from the listener, which told
    // it of the upload: the popup may go before the upload does.
    closeOwn(PopupOwner::Upload);
}

void MainWindow::slot_fileError(int text)
{
    const QString message =
        text == 1 ? tr("File Error") : tr("Insufficient memory space, please delete some models, pictures and other files");
    // One popup serves every file error (a client can send thousands of bad
    // requests), and it goes when closed: none is left hidden on the stack.
    if (PopupItem* shown = m_fileErrorPopup.data()) {
        shown->setText(message);
        return;
    }
    PopupItem* item = popups()->createPopup(POPUP_MESSAGE, tr("Error"), message, m_root);
    m_fileErrorPopup = item;
    connect(item, &PopupItem::closed, this, [this, item] {
        m_fileErrorPopup.clear();
        popups()->removePopup(item);
    });
}

void MainWindow::slot_printerUsbUp(QString dev, QString mountDir)
{
    slot_usbDiskDetected(QStringLiteral("/dev/%1").arg(dev), mountDir);
}

void MainWindow::slot_printerUsbDown(QString dev)
{
    slot_usbDiskDetected(QStringLiteral("/dev/%1").arg(dev), QString());
}

void MainWindow::slot_printeUsbError()
{
    logger()->print(2, "USB disk could not be mounted\n");
    slot_usbDiskDetected(QString(), QString());
}

void MainWindow::slot_usbDiskDetected(QString dev, QString mountdir)
{
    m_usbDevPath = dev;
    SystemManager* sys = qmsdk::Singleton<SystemManager>::instance();
    if (!mountdir.isEmpty()) {
        sys->addUsbDisk(dev, mountdir);
        logger()->print(1, "USB disk (%s) added mountdir = %s\n", utf8(dev).constData(), utf8(mountdir).constData());
        m_statusBar->setUsbIconVisible(true);
        m_usbTimer->start(m_intervals.usbCheck);
    } else {
        sys->removeUsbDisk(dev);
        m_statusBar->setUsbIconVisible(false);
        if (!dev.isEmpty()) // a failed mount was logged as that
            logger()->print(1, "USB disk (%s) removed mountdir = %s\n", utf8(dev).constData(),
                            utf8(mountdir).constData());
        m_usbTimer->stop();
    }
}

void MainWindow::scanUsbDisks()
{
    QDir dev(QString::fromStdString(qmsdk::hostPath("/dev")));
    const QStringList names = dev.entryList(QStringList() << QStringLiteral("sd*"), QDir::System);
    const QRegularExpression pattern(QStringLiteral("sd[a-z][1-9]"));
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch())
            slot_usbDiskDetected(m.captured(0), QStringLiteral("/media"));
    }
}

void MainWindow::slot_timerOut()
{
    // While a disk is registered: forget it once its block device is gone
    // (a pull that the hot-plug watcher did not report).
    if (m_usbDevPath.isEmpty())
        return;
    const QString name = m_usbDevPath.section(QLatin1Char('/'), -1);
    const QString disk = name.left(3);
    const QString block = QString::fromStdString(qmsdk::hostPath("/sys/block/")) + disk;
    const QString node = QString::fromStdString(qmsdk::hostPath(m_usbDevPath.toStdString()));
    if (QFileInfo::exists(block) || QFileInfo::exists(node))
        return;
    qmsdk::Singleton<SystemManager>::instance()->removeUsbDisk(m_usbDevPath);
    m_statusBar->setUsbIconVisible(false);
    m_usbTimer->stop();
}

void MainWindow::slot_printerSerailAbort(int kind, bool abnormal)
{
    logger()->print(1, "slot_printerSerailAbort -->type = %d, abart = %d\n", kind, int(abnormal));
    // The message and the end of a running job are the hub's board-lost
    // news (slot_printerBoardLost); here only the motion board's recovery.
    // Only answers that come back (kind 1) mean the board is back: a
    // re-open that gave up (kind 0) is a lost link whatever its flag says.
    if (kind == 1 && !abnormal) {
        closeOwn(PopupOwner::Board);
        return;
    }
    Printer* p = printer();
    if (kind != 0) {
        if (p->serialAbnormal())
            return;
        p->setSerialAbnormal(true);
        const std::string cmd = "cd " + shellQuote(qmsdk::hostPath("/opt/control/"))
                                + "; ls -ld [0-9]* |awk '/^d/ {print $NF}'";
        std::vector<std::string> lines;
        myexec(cmd.c_str(), lines);
        QString chosen;
        if (lines.size() == 1) {
            chosen = QString::fromStdString(lines[0]);
        } else if (lines.size() >= 2) {
            const QString a = QString::fromStdString(lines[0]);
            const QString b = QString::fromStdString(lines[1]);
            int a1, a2, a3, b1, b2, b3;
            parseVersion(a, a1, a2, a3);
            parseVersion(b, b1, b2, b3);
            const bool bHigher = b1 != a1 ? b1 > a1 : (b2 != a2 ? b2 > a2 : b3 > a3);
            chosen = bHigher ? b : a;
        }
        if (chosen.isEmpty()) {
            Config* cfg = config();
            std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
            chosen = cfg->ControlVer;
        }
        UpdateControl* updater = m_services->updater();
        updater->setControlVer(chosen);
        updater->startControlUpdate();
    }
}

void MainWindow::slot_printerBoardLost(int why)
{
    showBoardStanding();
    // The operator's own work on the machine ends on this (its screen goes
    // back): why is news that stays until read. A silent board's state is
    // told beside it until the board answers again.
    if (why != Printer::BoardLinkLost && WorkGate::operatorWorkRuns()) {
        if (why == Printer::BoardRestarted)
            showNews(tr("Error"), tr("The motion board restarted. The work on the machine was ended and the heaters "
                                     "switched off."));
        else if (why == Printer::BoardFault)
            showNews(tr("Error"), heaterFaultTold(HeaterFaultText::OperatorWork));
        else
            showNews(tr("Error"), tr("The motion board stopped answering. The work on the machine was ended and the "
                                     "heaters switched off."));
        if (why != Printer::BoardSilent)
            return;
    }
    // A verdict that cut a whole print's park is the job's to tell (its end
    // names the print whole, the park cut and why): only a silent board's
    // state is shown beside it, for as long as it lasts.
    if (printer()->verdictCutPark() && why != Printer::BoardSilent && why != Printer::BoardLinkLost)
        return;
    QString text;
    switch (why) {
    case Printer::BoardLinkLost:
        text = printer()->isIdle() ? tr("Board link lost") : tr("Board link lost. The print waits for it.");
        break;
    case Printer::BoardSilent:
        text = tr("Serial Abnormal. Recovering...");
        break;
    case Printer::BoardRestarted:
        text = tr("The motion board restarted. The print was stopped.");
        break;
    case Printer::BoardUnsure:
        text = tr("The board link was lost and it cannot be told which line the board ran last. The print was stopped.");
        break;
    case Printer::BoardFault:
        if (printer()->isIdle()) {
            heaterNews(heaterFaultTold(HeaterFaultText::Idle), true);
            return;
        }
        text = heaterFaultTold(HeaterFaultText::Job);
        break;
    default:
        return;
    }
    // A silent board may stay silent for good: its popup is put away with
    // its OK like the others (or goes when the board answers again), and the
    // status bar goes on saying that the board does not answer. A board that
    // ended the job (restarted, unsure, at fault) is the job's news: it stays
    // until read, whatever the board's state does after it.
    if (why == Printer::BoardSilent || why == Printer::BoardLinkLost)
        showBoardState(POPUP_MESSAGE, tr("Error"), text);
    else
        showNews(tr("Error"), text);
}

// The board's state goes once it answers again; that it ended the job is
// news that stays until read. A restarted, unsure or faulty board's own
// message already says the print was stopped, and is no progress that its
// return takes away.
void MainWindow::slot_printerWorkEnded(int why)
{
    // The operator's own work is told by slot_printerBoardLost, a cut park
    // by the job's end.
    if (why == Printer::BoardSilent && !WorkGate::operatorWorkRuns() && !printer()->verdictCutPark())
        showNews(tr("Error"), tr("The motion board stopped answering. The print was stopped."));
}

void MainWindow::slot_printerHeatingRefused(bool atFault)
{
    // At fault the heaters are off; in doubt (a reading that cannot be, not
    // yet lasting) the heaters keep their targets and only new heat waits.
    if (atFault)
        heaterNews(tr("The motion board reports no usable temperature or an error: the heaters stay off "
                      "until it reports good readings again."), false);
    else
        heaterNews(tr("The motion board reported a temperature that cannot be: nothing new heats until "
                      "its readings are good again."), false);
}

void MainWindow::heaterNews(const QString& text, bool verdict)
{
    if (m_printEndShutDown) {
        logger()->print(1, "Automatic shutdown after 300s\n");
        return;
    }
    // One fault, one popup: the heat refused while a reading was in doubt,
    // the fault it became and the heat refused under it are the heaters'
    // news, told in their one popup until read. The fault's verdict tells
    // more than the refusal before it; a refusal under the fault adds
    // nothing to the verdict's news.
    if (WindowPopup* own = m_popups.find(PopupOwner::Heaters)) {
        if (verdict)
            own->item->setText(text);
        return;
    }
    holdPopup(PopupOwner::Heaters, PopupKind::News, POPUP_MESSAGE, tr("Error"), text,
              SLOT(slot_dropAnsweredPopup(PopupCloseType, int, QString)));
}

void MainWindow::slot_printerTargetBeyondLimit(int module, double target, int limit)
{
    const QString text = module == 2 ? tr("The platform was not heated to %1 °C: its limit is %2 °C.")
                                     : tr("The extruder was not heated to %1 °C: its limit is %2 °C.");
    showNews(tr("Error"), text.arg(Heaters::targetText(target)).arg(limit));
}

void MainWindow::slot_printerHeatersFine()
{
    showBoardStanding();
}

void MainWindow::slot_printerBoardBack()
{
    closeOwn(PopupOwner::Board);
    showBoardStanding();
    // What waited for the resume question and found the board silent when
    // it was answered (an update offer) is asked now.
    QTimer::singleShot(0, this, [this] { askWhatWaitedForTheResume(); });
}

void MainWindow::showBoardStanding()
{
    // The same verdicts that keep the work gate shut, in the gate's words:
    // a board that does not answer, or a heater fault that stands (its news
    // put away, the fault is still there).
    const int loss = printer()->boardLoss();
    const bool away = loss == Printer::BoardSilent || loss == Printer::BoardLinkLost;
    const bool fault = !away && printer()->heatingRefused();
    m_statusBar->nameItem()->setVisible(!away && !fault);
    m_boardBanner->setVisible(away || fault);
    if (!away && !fault)
        return;
    // Up to the leftmost place a status icon takes.
    const int width = 554, height = 50;
    // The gate's words (BaseWidget::refusalText), laid out for this line:
    // Chinese and Japanese break them where this box needs.
    const QString text = away ? tr("The motion board does not answer: no work can start. Check its cable, or "
                                   "restart the printer.")
                              : tr("A heater fault stands: no work can start until the readings are good again.");
    m_boardBanner->setSize(width, height);
    m_boardBanner->setFontSize(fittingWrappedPointSize(text, 18, false, width, height, 10), false);
    m_boardBanner->setText(text);
}

void MainWindow::slot_checkSerailRestored()
{
    QSettings file(QString::fromStdString(qmsdk::hostPath("/opt/version.cfg")), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("VersionInfo"));
    QString text;
    if (file.value(QStringLiteral("UpdateFlag"), 0).toInt() == 1) {
        file.setValue(QStringLiteral("UpdateFlag"), 0);
        printer()->openSerial();
        text = tr("The serial has been restored");
    } else {
        text = tr("Restore failure, Please contact the after-sales service.");
    }
    file.endGroup();
    showBoardState(POPUP_MESSAGE, tr("Tip"), text);
}

void MainWindow::showTip(QString text)
{
    showNews(tr("Tip"), text);
}

// Which heater did what (a heater that did not heat up, or lost its
// temperature), or that the readings could not be used.
QString MainWindow::heaterFaultTold(int work) const
{
    int heater = -1;
    const int finding = printer()->heaterFault(&heater);
    return HeaterFaultText::told(finding, heater, HeaterFaultText::Work(work));
}

void MainWindow::slot_printerPreheatingTimeOut(TemperatureModule module)
{
    // The preheat's own time ran out: a normal end, told as such.
    if (module == 0)
        showNews(tr("Tip"), tr("The extruder's preheating time is over: its heater is off."));
    else if (module == 2)
        showNews(tr("Tip"), tr("The platform's preheating time is over: its heater is off."));
}

void MainWindow::slot_powerLossNotice(int notice)
{
    QString text;
    if (notice == PowerLossProtectionOff)
        text = tr("The power-loss record cannot be written (is the storage full?). "
                  "This job has no power-loss protection.");
    else if (notice == PowerLossNoLine)
        text = tr("Power failure during last build! It cannot be resumed: no print line was recorded.");
    else if (notice == PowerLossNoJob)
        text = tr("Power failure during last build! It cannot be resumed: its file was not found.");
    else if (notice == PowerLossOtherJob)
        text = tr("Power failure during last build! It cannot be resumed: its record belongs to another job.");
    else if (notice == ResumeRecordOtherJob)
        text = tr("The last build was interrupted! It is not resumed: its resume record belongs to an earlier job.");
    else if (notice == ResumeRecordLost)
        text = tr("The resume record cannot be written (is the storage full?). "
                  "An interrupted job cannot be resumed.");
    else if (notice == PowerLossOtherContent)
        text = tr("Power failure during last build! It cannot be resumed: its file now holds another model.");
    else if (notice == PowerLossBeyondLimits)
        text = tr("Power failure during last build! It cannot be resumed: its record asks for a temperature beyond "
                  "the heaters' limits.");
    else if (notice == JobEndNotRecorded)
        text = tr("The end of this print could not be recorded: the storage cannot be written. "
                  "If the next start offers to continue it, answer No.");
    else
        return; // PowerLossPastEnd among them: the print screen that refused it tells why
    showNews(tr("Warning"), text);
}

// ---------------------------------------------------------------------------
// Print end, shutdown, updates, reminders, clouds

void MainWindow::slot_printerPrintContinue()
{
    if (m_popups.holds(PopupOwner::PowerLoss))
        return; // asked once; the open question is the one to answer
    WorkGate::setResumeQuestionOpen(true);
    holdPopup(PopupOwner::PowerLoss, PopupKind::Question, POPUP_QUESTION, tr("Tip"),
              tr("Power failure during last build! Do you want to continue printing?"),
              SLOT(slot_sureToPrintContinue(PopupCloseType, int, QString)));
}

void MainWindow::slot_sureToPrintContinue(PopupCloseType type, int num, QString text)
{
    dropAnswered();
    logger()->print(1, "slot_sureToPrintContinue--->%d, str=%s\n", int(type), utf8(text).constData());
    Printer* p = printer();
    Config* cfg = config();
    // Answered: the question no longer holds the printer, and its own "Yes"
    // asks like every other source of work.
    WorkGate::setResumeQuestionOpen(false);
    if (type == POPUP_CLOSE_YES) {
        if (!WorkGate::mayStart()) {
            // The record stays and so does the question (a heater fault, a
            // silent board clear): it is asked again under the news of why
            // nothing started, and answered once the printer may start.
            const WorkGate::Refusal why = refusalNow();
            logger()->print(1, "resume refused: %s\n", WorkGate::refusalName(why));
            slot_printerPrintContinue();
            showNews(warningText(), BaseWidget::refusalText(why));
            return;
        }
        QString z;
        QString file;
        {
            std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
            z = QString::number(cfg->Z.toFloat() - cfg->ZOffset.toFloat(), 'f', 2);
            file = cfg->FileName;
        }
        p->setBuildVolume(QStringLiteral("177.5"), QStringLiteral("177.5"), z);
        // Only this answer resumes, and only the cut job's file.
        p->grantPowerOffResume();
        slot_widgetChanged(WIDGET_PRINT, file);
        return;
    }
    p->heatingDo(0, 0);
    p->setZCompensation(0);
    p->savePowerOffState(0, 0, 0, QString());
    askWhatWaitedForTheResume();
}

void MainWindow::slot_printerPrintEnd(int abort, int time)
{
    logger()->print(1, "slot_printerPrintEnd->abort = %d, time = %d\n", abort, time);
    if (abort == -2) {
        // The job's levelling ended it before any line: a bed warped beyond
        // the compensation's reach is named as the run screen names it; any
        // other end of the run is the sensor's.
        int point = -1;
        float value = 0.0f;
        if (printer()->levelPointBeyondReach(&point, &value))
            showNews(QString(), LevelPatternWidget::beyondReachText(point, value, false));
        else
            showNews(QString(), tr("The leveling data is abnormal, check the sensor and calibrate the sensor again "
                                   "or turn off the automatic leveling"));
        return;
    }
    if (abort != 0)
        return;
    // What the finished job's screen still asks or shows as going on goes
    // with that screen.

    bool shutDown, airFilter;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        shutDown = cfg->ShutDown;
        airFilter = cfg->AirFilter;
    }
    if (shutDown) {
        // One countdown, one popup: a second print end restarts the count.
        if (!m_popups.holds(PopupOwner::Countdown))
            holdPopup(PopupOwner::Countdown, PopupKind::Progress, POPUP_CANCEL_NOTE, QString(),
                      tr("Automatic shutdown after 300s"), SLOT(slot_cancelShutDown(PopupCloseType, int, QString)));
        m_printEndShutDown = true;
        // A countdown still running from an earlier print end is replaced,
        // so that cancelling the one on the screen cancels the power-off.
        if (m_shutDownTimer) {
            m_shutDownTimer->stop();
            m_shutDownTimer->deleteLater();
        }
        m_shutDownTimer = new QTimer(this);
        connect(m_shutDownTimer, SIGNAL(timeout()), this, SLOT(slot_shutDown()));
        m_shutDownTimer->start(m_intervals.shutdownCountdown);
        return;
    }

    logger()->print(1, "closeAirFilterFan------->%d\n", int(airFilter));
    Printer* p = printer();
    if (!airFilter) {
        p->setBoxFan(false);
    } else {
        p->setBoxFan(true);
        QTimer::singleShot(m_intervals.airFilter, this, SLOT(slot_closeAirFilter()));
    }

    // Held with its answer slot: the answer link goes with this popup.
    holdPopup(PopupOwner::PrintEnd, PopupKind::Question, POPUP_QUESTION, QString(),
              tr("Printing finished, time used") + QStringLiteral(" ") + formatDuration(time) + QStringLiteral("\n")
                  + tr("Continue printing or not?"),
              SLOT(slot_printOver(PopupCloseType, int, QString)));
}

void MainWindow::slot_closeAirFilter()
{
    printer()->setBoxFan(false);
}

void MainWindow::slot_printOver(PopupCloseType type, int, QString)
{
    dropAnswered();
    if (type != POPUP_CLOSE_YES)
        return;
    PopupItem* item = holdPopup(PopupOwner::PrintEnd, PopupKind::Question, POPUP_THREE_BUTTONS, QString(),
                                tr("Please confirm that the platform has been cleaned and select to print"),
                                SLOT(slot_printOverContinue(PopupCloseType, int, QString)));
    item->setEnabled(!qmsdk::Singleton<PrintList>::instance()->queueList().isEmpty());
}

void MainWindow::slot_printOverContinue(PopupCloseType type, int, QString)
{
    dropAnswered();
    logger()->print(1, "slot_printOverContinue------->%d\n", int(type));
    // Printing the next file is a road into a job like any other.
    if ((type == POPUP_CLOSE_CENTRE || type == POPUP_CLOSE_LEFT) && !WorkGate::mayStart()) {
        const WorkGate::Refusal why = refusalNow();
        logger()->print(1, "print next refused: %s\n", WorkGate::refusalName(why));
        showNews(warningText(), BaseWidget::refusalText(why));
        return;
    }
    PrintList* list = qmsdk::Singleton<PrintList>::instance();
    if (type == POPUP_CLOSE_CENTRE) {
        const QStringList queue = list->queueList();
        if (!queue.isEmpty())
            slot_widgetChanged(WIDGET_PRINT, queue.first());
    } else if (type == POPUP_CLOSE_LEFT) {
        const QStringList history = list->historyList();
        if (!history.isEmpty())
            slot_widgetChanged(WIDGET_PRINT, history.first());
    }
}

void MainWindow::slot_cancelShutDown(PopupCloseType type, int, QString)
{
    dropAnswered();
    if (type == POPUP_CLOSE_RIGHT)
        cancelShutdownCountdown("cancelled");
}

void MainWindow::cancelShutdownCountdown(const char* why)
{
    if (m_shutDownTimer)
        m_shutDownTimer->stop();
    if (m_printEndShutDown)
        logger()->print(1, "automatic shutdown: %s\n", why);
    m_printEndShutDown = false;
    closeOwn(PopupOwner::Countdown);
}

void MainWindow::askWhatWaitedForTheResume()
{
    if ((m_waitingUpdateOffer.isEmpty() && !m_maintenanceWaits) || WorkGate::resumeQuestionOpen()
        || printer()->abortQuitFlag() || !WorkGate::mayStart())
        return;
    if (m_maintenanceWaits) {
        m_maintenanceWaits = false;
        maintenanceTip();
    }
    if (m_waitingUpdateOffer.isEmpty())
        return;
    const QString text = m_waitingUpdateOffer.trimmed();
    m_waitingUpdateOffer.clear();
    logger()->print(1, "the update offer that waited for the resume question is made now\n");
    slot_checkUpdateOver(text, 4);
}

void MainWindow::slot_printerStatusChanged(MyPrinterStatus status, MyPrinterStatus)
{
    if (status < 2)
        QTimer::singleShot(0, this, [this] { askWhatWaitedForTheResume(); });
    // A job started during the countdown is the operator's (or a slicer's)
    // wish to go on printing: it ends the countdown, as its Cancel would.
    if (m_printEndShutDown && status >= 2)
        cancelShutdownCountdown("a job started");
    // So does the print-end question (whether to print on, and from where):
    // it asked about an idle printer, and its answers would start a second
    // job over the new one. The job's start is its owner's end of it.
    if (status >= 2 && status <= 8 && m_popups.holds(PopupOwner::PrintEnd)) {
        logger()->print(1, "print-end question closed: a job started\n");
        closeOwn(PopupOwner::PrintEnd);
    }
}

void MainWindow::slot_shutDown()
{
    logger()->print(1, "slot_shutDown-----m_printEndShutDown =%d\n", int(m_printEndShutDown));
    Printer* p = printer();
    // The power goes off only while nothing runs: a job ends the countdown;
    // a motion still running (or lines the board still holds) puts the
    // power-off back until it has ended.
    if (!p->isIdle()) {
        cancelShutdownCountdown("a job runs");
        return;
    }
    if (!m_printEndShutDown)
        return;
    // The power goes once the board, asked now (after every line sent so
    // far), holds nothing and stands still: the poller's last "not moving"
    // may be older than a move sent since. The answer comes by itself; the
    // timer does not repeat the request meanwhile.
    if (m_shutDownTimer)
        m_shutDownTimer->stop();
    logger()->print(1, "automatic shutdown: waiting for the motion to end\n");
    m_powerOffStillTicket = p->askBoardStill();
}

void MainWindow::slot_boardStillForPowerOff(quint64 ticket, bool still)
{
    if (ticket == 0 || ticket != m_powerOffStillTicket)
        return; // another's asking, or one a later countdown's end replaced
    m_powerOffStillTicket = 0;
    if (!m_printEndShutDown)
        return; // cancelled meanwhile
    Printer* p = printer();
    if (!p->isIdle()) {
        cancelShutdownCountdown("a job runs");
        return;
    }
    if (!still) {
        // A stop or the link's end came first: asked again in a second.
        if (m_shutDownTimer)
            m_shutDownTimer->start(1000);
        return;
    }
    // One power-off per countdown.
    m_printEndShutDown = false;
    p->sendCmd(QStringLiteral("M888"));
}

void MainWindow::slot_printerShutDownCleared()
{
    m_powerKeyAnswered = false;
}

void MainWindow::slot_printerShutDownStatus()
{
    // The board says "pressed" until the answer reaches it: a report made
    // before that and delivered after the answer is not a new press.
    if (m_powerKeyAnswered)
        return;
    Printer* p = printer();
    // Power goes only while nothing runs: a job heating, printing, pausing
    // or paused (or a motion sequence) keeps it.
    if (!p->isIdle()) {
        if (m_popups.holds(PopupOwner::PowerKey))
            return;
        p->sendCmd(QStringLiteral("M130"));
        holdPopup(PopupOwner::PowerKey, PopupKind::Question, POPUP_MESSAGE, tr("Warning"),
                  tr("Printer is printing, please stop!"), SLOT(slot_sureToShutDown(PopupCloseType, int, QString)));
        return;
    }
    if (m_popups.holds(PopupOwner::PowerKey))
        return;
    PopupItem* question = holdPopup(PopupOwner::PowerKey, PopupKind::Question, POPUP_QUESTION, tr("shut down"),
                                    tr("Sure to shou down?"), SLOT(slot_sureToShutDown(PopupCloseType, int, QString)));
    // While it is open no work starts (its "Yes" would cut it); however the
    // popup goes, the gate opens again.
    WorkGate::setShutdownQuestionOpen(true);
    connect(question, &QObject::destroyed, this, [] { WorkGate::setShutdownQuestionOpen(false); });
}

void MainWindow::slot_sureToShutDown(PopupCloseType type, int, QString)
{
    dropAnswered();
    WorkGate::setShutdownQuestionOpen(false);
    m_powerKeyAnswered = true;
    Printer* p = printer();
    if (!p->isIdle()) {
        p->sendCmd(QStringLiteral("M130"));
    } else if (type == POPUP_CLOSE_YES) {
        p->sendCmd(QStringLiteral("M129"));
    } else {
        p->sendCmd(QStringLiteral("M130"));
        // "No" keeps the power on, the automatic shutdown's too.
        cancelShutdownCountdown("the power key's question was answered no");
    }
}

void MainWindow::slot_checkUpdateOver(QString text, int result)
{
    Printer* p = printer();
    if (WorkGate::resumeQuestionOpen() || p->abortQuitFlag()) {
        logger()->print(1, "print continue or Abort Quit!\n");
        // The offer waits for the operator's answer to the resume, and for
        // the resumed job, and is made then.
        if (result == 4)
            m_waitingUpdateOffer = text.isEmpty() ? QStringLiteral(" ") : text;
        return;
    }
    logger()->print(1, "slot_checkUpdateOver = %d\n", result);
    // From the download on (2: failed, 3: started) every stage is shown; the
    // outcomes of a check itself (0, 1) are the update screen's.
    if (result < 2 || result > 8)
        return;
    // An offer and its download wait for a free printer; the news of an
    // install under way or done (5 on) is shown whatever holds the gate
    // (the install itself, the restart it asked for, the power key's
    // question).
    if (result < 5 && !WorkGate::mayStart())
        return;
    if (m_printEndShutDown) {
        logger()->print(1, "Automatic shutdown after 300s\n");
        return;
    }
    // Each stage of the road takes the place of the stage going on before
    // it (a download turning into its result or the offer); the offer waits
    // for its answer and is made once, and a result stays until read.
    WindowPopup* own = m_popups.find(PopupOwner::Update, PopupKind::Progress);
    if (result == 4) {
        if (m_popups.find(PopupOwner::Update, PopupKind::Question))
            return;
        if (own)
            m_popups.close(own->item);
        PopupItem* offer = holdPopup(PopupOwner::Update, PopupKind::Question, POPUP_UPDATE_LOG, text, QString(),
                                     SLOT(slot_whetherToUpgrade(PopupCloseType, int, QString)));
        offer->loadUpdateLog();
        return;
    }
    const bool going = result == 3 || result == 5 || result == 6;
    const PopupType type = result == 5 || result == 6 ? POPUP_NOTE : POPUP_MESSAGE;
    if (own) {
        if (going) {
            own->item->setText(text);
            own->item->setType(type);
            return;
        }
        m_popups.close(own->item);
    }
    holdPopup(PopupOwner::Update, going ? PopupKind::Progress : PopupKind::News, type, tr("Upgrade"), text,
              SLOT(slot_dropAnsweredPopup(PopupCloseType, int, QString)));
}

void MainWindow::slot_whetherToUpgrade(PopupCloseType type, int, QString)
{
    dropAnswered();
    if (type == POPUP_CLOSE_LEFT) {
        // The install ends in a restart of the board: it starts only while
        // nothing else holds the printer, asked now, at the consent; a
        // cloud job on its way down (either cloud's, until it is handed on)
        // or a LAN upload would become a job after it, so it waits for them too.
        if (!WorkGate::mayStart() || WorkGate::downloadRunning() || m_transferActive) {
            const WorkGate::Refusal why = refusalNow(WorkGate::mayStart());
            logger()->print(1, "update refused: %s\n", WorkGate::refusalName(why));
            showNews(warningText(), BaseWidget::refusalText(why));
            return;
        }
        m_services->updater()->startUpdate();
        return;
    }
    if (m_currentWidget && m_currentWidget->widgetType() == WIDGET_UPDATE)
        m_currentWidget->refresh();
}

void MainWindow::maintenanceTip()
{
    bool maintained;
    int mainCount;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        maintained = cfg->Maintennace;
        mainCount = cfg->MainCount;
    }
    if (!printer()->isIdle() || maintained)
        return;
    int minutes = 0;
    FILESNAMESPACE::CPrintTotalMinutes::instance()->readMinutes(minutes);
    logger()->print(1, "maintenanceTip----------->%d\n", minutes);
    if (qint64(minutes) < qint64(mainCount) * 60000)
        return;
    // Asked once: while the reminder waits for its answer, it is the one.
    if (m_popups.holds(PopupOwner::Maintenance))
        return;
    holdPopup(PopupOwner::Maintenance, PopupKind::Question, POPUP_LARGE_QUESTION, tr("Warning"),
              tr("Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis "
                 "directions, and strictly follow the maintenance tutorial provided by the distributor during "
                 "maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?"),
              SLOT(slot_maintenace(PopupCloseType, int, QString)));
    if (!m_maintenanceTimer) {
        m_maintenanceTimer = new QTimer(this);
        connect(m_maintenanceTimer, SIGNAL(timeout()), this, SLOT(slot_maintenanceTimeOut()));
    }
}

void MainWindow::slot_maintenace(PopupCloseType type, int, QString text)
{
    logger()->print(1, "slot_maintenace->type=%d, text = %s\n", int(type), utf8(text).constData());
    dropAnswered();
    Config* cfg = config();
    if (type == POPUP_CLOSE_LEFT) {
        int minutes = 0;
        FILESNAMESPACE::CPrintTotalMinutes::instance()->readMinutes(minutes);
        {
            std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
            cfg->Maintennace = true;
            if (cfg->MainCount < 10000)
                cfg->MainCount = minutes / 60000 + 1;
        }
        if (m_maintenanceTimer)
            m_maintenanceTimer->stop();
    } else {
        {
            std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
            cfg->Maintennace = false;
        }
        if (m_maintenanceTimer)
            m_maintenanceTimer->start(m_intervals.maintenanceReminder);
    }
    cfg->saveSystem();
}

void MainWindow::slot_maintenanceTimeOut()
{
    maintenanceTip();
}

void MainWindow::slot_printerQMCloudChange(bool st)
{
    if (m_qmCloud) {
        if (st)
            m_qmCloud->start();
        else
            m_qmCloud->stop();
    }
    m_statusBar->setCloudIconVisible(st);
}

void MainWindow::slot_cloudRegisterSuccess(bool st)
{
    m_statusBar->setCloudIconVisible(st);
    m_services->printerNetwork()->setCloudOffline(!st);
}

void MainWindow::slot_updateStatusEnable(bool en)
{
    if (!m_updateStatusTimer)
        return;
    if (en)
        m_updateStatusTimer->start(m_intervals.statusReport);
    else
        m_updateStatusTimer->stop();
}

void MainWindow::slot_updateStatus()
{
    m_services->printerNetwork()->reportStatus();
}

void MainWindow::slot_openCamera()
{
    Config* cfg = config();
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        if (cfg->Camera)
            return;
        cfg->Camera = true;
    }
    cfg->saveCameraVideo();
    m_services->camera()->startCamera();
}

void MainWindow::slot_closeCamera()
{
    Config* cfg = config();
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        if (!cfg->Camera)
            return;
        cfg->Camera = false;
        cfg->CamearVideo = false;
    }
    cfg->saveCameraVideo();
    m_services->camera()->closeCamera();
}

void MainWindow::slot_printerPolarCloudChange(bool st)
{
    if (!m_polar)
        return;
    if (st) {
        m_polar->polarCloudStart();
    } else {
        m_polar->polarCloudStop();
        m_statusBar->setPolarIconVisible(false);
    }
}

void MainWindow::slot_deletePolarPrinter()
{
    if (m_polar)
        m_polar->unregisterPrinter();
}

void MainWindow::slot_printerPolarConnectSt(Polar_Connect_State st)
{
    m_statusBar->setPolarIconVisible(st == 0);
}

void MainWindow::slot_polarConnectSt()
{
    m_statusBar->setPolarIconVisible(true);
}

void MainWindow::slot_polarError() {}

// The hub's maker-cloud reports go out through its network side.
void MainWindow::slot_printerQMCloudStatus(QString printerSt, QString fileName, QString jobStatus)
{
    m_services->printerNetwork()->reportQMCloudStatus(printerSt, fileName, jobStatus);
}

void MainWindow::slot_polarPrintSt(Cloud_Print_State state)
{
    if (!m_polar)
        return;
    switch (state) {
    case 2: m_polar->sendPrintingStatus(); break;
    case 3: m_polar->sendResumeStatus(); break;
    case 4: m_polar->sendPauseStatus(); break;
    case 6: m_polar->sendCancelStatus(); break;
    case 7: m_polar->sendCompleteStatus(); break;
    default: break;
    }
}
