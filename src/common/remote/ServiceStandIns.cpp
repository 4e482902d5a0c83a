// The quiet stand-ins of the main window's services (for tests), and the real
// services the program itself runs with.
#include "ServiceStandIns.h"

#include "CameraMjpgStreamer.h"
#include "CheckUpdate.h"
#include "LanNetworkServer.h"
#include "PolarClient.h"
#include "Printer.h"
#include "PrinterQMCloud.h"
#include "ServerListener.h"
#include "UpdateController.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

void note(const char* what)
{
    qmsdk::Log::instance()->print(1, "%s: stand-in, nothing done\n", what);
}

} // namespace

int StandInNetworkServer::start()
{
    note("LAN command server");
    return -1;
}

void StandInNetworkServer::stop() {}

void StandInNetworkServer::setListener(QObject*) {}

void StandInNetworkServer::setState(int state)
{
    m_state = state;
}

int StandInMakerCloud::start()
{
    note("maker cloud client");
    return -1;
}

void StandInMakerCloud::stop() {}

void StandInPolarClient::polarCloudStart()
{
    note("Polar Cloud client");
}

void StandInPolarClient::polarCloudStop() {}
void StandInPolarClient::unregisterPrinter() {}
// The job states a print sends are named in the log, so that a run on the
// simulated machine shows what Polar Cloud would have been told.
void StandInPolarClient::sendPrintingStatus() { note("Polar Cloud status printing"); }
void StandInPolarClient::sendResumeStatus() { note("Polar Cloud status resume"); }
void StandInPolarClient::sendPauseStatus() { note("Polar Cloud status pause"); }
void StandInPolarClient::sendCancelStatus() { note("Polar Cloud status cancel"); }
void StandInPolarClient::sendCompleteStatus() { note("Polar Cloud status complete"); }

void StandInCamera::startCamera()
{
    note("camera");
}

void StandInCamera::closeCamera() {}

void StandInUpdater::setControlVer(const QString& version)
{
    m_controlVer = version;
}

int StandInUpdater::startControlUpdate()
{
    note("motion-board firmware installer");
    return 0;
}

void StandInUpdater::startUpdate()
{
    note("package installer");
}

StandInPrinterNetwork::StandInPrinterNetwork()
{
    registerHotPlugMetaTypes();
}

StandInPrinterNetwork::~StandInPrinterNetwork() = default;

int StandInPrinterNetwork::initWifi()
{
    note("Wi-Fi");
    return 0;
}

int StandInPrinterNetwork::startNetMonitor()
{
    note("network monitor");
    // The link monitor sets the camera up when it starts.
    qmsdk::Singleton<CameraMjpgStreamer>::instance()->init();
    return 0;
}

int StandInPrinterNetwork::startHotPlug()
{
    if (m_hotPlug)
        return 0;
    m_hotPlug = new HotPlug(this);
    connect(m_hotPlug, SIGNAL(usbNotifyEvent(QString, dev_action_t, QString)), this,
            SLOT(slot_usbNotifyEvent(QString, dev_action_t, QString)));
    m_hotPlug->start();
    return 0;
}

void StandInPrinterNetwork::setMulticastStatus(int) {}

void StandInPrinterNetwork::reportQMCloudStatus(const QString& printerStatus, const QString& fileName,
                                                const QString& jobStatus)
{
    const QByteArray what = ("maker cloud status \"" + printerStatus + "\", \"" + fileName + "\", \"" + jobStatus
                             + "\"").toUtf8();
    note(what.constData());
}

void StandInPrinterNetwork::reportStatus()
{
    qmsdk::Singleton<Printer>::instance()->reportStatus();
}

void StandInPrinterNetwork::setCloudOffline(int offline)
{
    m_cloudOffline = offline;
}

void StandInPrinterNetwork::slot_usbNotifyEvent(QString dev, dev_action_t status, QString mountDir)
{
    switch (status) {
    case DEV_ACTION_ADD:
        emit sig_printerUsbUp(dev, mountDir);
        break;
    case DEV_ACTION_REMOVE:
        emit sig_printerUsbDown(dev);
        break;
    case DEV_ACTION_MOUNT_FAILED:
        emit sig_printeUsbError();
        break;
    }
}

namespace {

class BuildServices : public MainWindowServices {
public:
    LanCommandServer* createNetworkServer(const std::string& address, int port, bool binary) override
    {
        return new LanNetworkServer(address, port, binary);
    }
    QObject* createServerListener() override { return new ServerListener(printerNetwork()); }
    MakerCloudClient* createMakerCloud(const PrinterInfo_t& info, const std::string& url) override
    {
        return new PrinterQMCloud(info, url);
    }
    PolarCloudClient* createPolarClient() override { return new PolarClient; }
    CameraControl* camera() override { return qmsdk::Singleton<CameraMjpgStreamer>::instance(); }
    UpdateControl* updater() override
    {
        if (!m_updater) {
            // GUI thread, lives until endWorkers(); from now on the update
            // front's checks go to the update server.
            CheckUpdate* front = qmsdk::Singleton<CheckUpdate>::instance();
            m_updater = new UpdateController(front);
            front->setClient(m_updater);
        }
        return m_updater;
    }
    // The hub is the network side: it owns Wi-Fi, the scan, the USB watcher
    // and the link monitor (whose update checks need the updater).
    PrinterNetworkSide* printerNetwork() override
    {
        updater();
        return qmsdk::Singleton<Printer>::instance();
    }
    void endWorkers() override
    {
        if (!m_updater)
            return;
        CheckUpdate* front = qmsdk::Singleton<CheckUpdate>::instance();
        front->setClient(nullptr);
        delete m_updater; // stops and joins its threads
        m_updater = nullptr;
        // Whatever check, download or install was under way ended with it.
        front->endInstall();
    }

private:
    UpdateController* m_updater = nullptr;
};

} // namespace

MainWindowServices* defaultMainWindowServices()
{
    static BuildServices services;
    return &services;
}
