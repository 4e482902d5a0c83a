// Build menu tiles, their values and the free-space figures (see BuildWidget.h).
#include "BuildWidget.h"

#include <QStringList>
#include <QTimer>

#include "BuildListItem.h"
#include "Config.h"
#include "PathManager.h"
#include "PopupManager.h"
#include "Printer.h"
#include "SystemManager.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// What a disk's statfs says, in the units the tiles show.
struct DiskUsage {
    bool valid = false;
    float totalGib = 0;
    float usedGib = 0;
    quint64 availableBytes = 0;
};

// Whether the operator has been told of this low-storage episode: once when
// the free space of /data falls under the limit, and again only after it was
// above it in between. The menu is made afresh each time it is shown, so the
// episode outlives it; only the GUI thread reads or writes it.
bool g_lowStorageTold = false;

DiskUsage readDiskUsage(const QString& path)
{
    DiskUsage usage;
    const QString text = diskUsageText(qmsdk::hostPath(path)).trimmed();
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 3)
        return usage;
    usage.valid = true;
    usage.totalGib = fields.at(0).toFloat();
    usage.usedGib = fields.at(1).toFloat();
    usage.availableBytes = fields.at(2).toULongLong();
    return usage;
}

QString usageText(const DiskUsage& usage)
{
    return QString::number(usage.usedGib, 'f', 2) + QStringLiteral("GB/") + QString::number(usage.totalGib, 'f', 2)
           + QStringLiteral("GB");
}

// German titles are the longest: a point smaller.
int titleFontSize(const QString& language)
{
    return language == QLatin1String("german") ? 18 : 20;
}

} // namespace

BuildWidget::BuildWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_BUILD, QString(), parent), m_listTile(nullptr), m_storageTile(nullptr), m_usbTile(nullptr)
{
    initItems();
    connectItems();
    slot_usbDiskChanged(qmsdk::Singleton<SystemManager>::instance()->usbPaths());
    qmsdk::Log::instance()->print(1, "Construct BuildWidget");
}

BuildWidget::~BuildWidget()
{
    qmsdk::Log::instance()->print(1, "disconstruct BuildWidget");
}

void BuildWidget::initItems()
{
    // A tile menu has no title bar.
    removeTitleBar();
    const QString face = QStringLiteral(":/bg/buildBg");
    const QString pressed = QStringLiteral(":/bg/buildBg_press");
    m_listTile = new BuildListItem(face, pressed, QStringLiteral(":/icon/build_list"), QString(), this);
    m_listTile->setPos(82, 60);
    m_storageTile = new BuildListItem(face, pressed, QStringLiteral(":/icon/build_memory"), QString(), this);
    m_storageTile->setPos(372, 60);
    m_usbTile = new BuildListItem(face, pressed, QStringLiteral(":/icon/build_nodisk"), QString(), this);
    m_usbTile->setPos(662, 60);
    retitle(qmsdk::Singleton<Config>::instance()->value(&Config::Language));
    updateListValue();
    updateStorageValue();
}

void BuildWidget::connectItems()
{
    connect(m_listTile, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_storageTile, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_usbTile, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    // The USB disk's comings and goings reach the screens through the
    // system's list of mounted disks, which the main window keeps.
    SystemManager* sys = qmsdk::Singleton<SystemManager>::instance();
    connect(sys, SIGNAL(sig_usbDiskChanged(QStringList)), this, SLOT(slot_usbDiskChanged(QStringList)));
    connect(sys, SIGNAL(sig_languageChanged(QString)), this, SLOT(slot_languageChanged(QString)));
}

void BuildWidget::refresh()
{
    updateListValue();
    updateStorageValue();
}

QString BuildWidget::listSizeText(double thousandsOfKib)
{
    const float f = float(thousandsOfKib);
    if (f >= 1024)
        return QString::number(f / 1024, 'f', 2) + QStringLiteral("G");
    return QString::number(f, 'f', 2) + QStringLiteral("M");
}

void BuildWidget::updateListValue()
{
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    const float f = dirSizeText(paths->queuePath).toFloat() / 1000 + dirSizeText(paths->historyPath).toFloat() / 1000;
    m_listTile->setValueText(listSizeText(f));
}

void BuildWidget::updateStorageValue()
{
    const DiskUsage usage = readDiskUsage(QStringLiteral("/data"));
    if (!usage.valid)
        return;
    if (double(usage.totalGib - usage.usedGib) >= 0.2) {
        g_lowStorageTold = false;
    } else if (!g_lowStorageTold) {
        // Asked for from the event loop: the first screen is built before the
        // main window takes popups.
        QTimer::singleShot(0, this, [this] {
            if (g_lowStorageTold)
                return;
            g_lowStorageTold = true;
            qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(
                POPUP_MESSAGE, tr("Warning"),
                tr("The memory is less than 200M, please manually delete some pictures, videos and model files"));
        });
    }
    m_storageTile->setValueText(usageText(usage));
    qmsdk::Singleton<Printer>::instance()->setDataFreeBytes(qint64(usage.availableBytes));
}

void BuildWidget::showUsbDisk(const QString& mountDir)
{
    const DiskUsage usage = readDiskUsage(mountDir);
    if (usage.valid) {
        m_usbTile->setValueText(usageText(usage));
        qmsdk::Singleton<Printer>::instance()->setStorageFreeBytes(qint64(usage.availableBytes));
    } else {
        m_usbTile->setValueText(QStringLiteral("0GB/0GB"));
    }
    m_usbTile->setIcon(QStringLiteral(":/icon/build_udisk"));
    m_diskShown = true;
    m_usbTile->setTitleText(usbTitle());
    m_usbTile->setVisible(true);
    update();
}

void BuildWidget::showNoUsbDisk()
{
    m_usbTile->setIcon(QStringLiteral(":/icon/build_nodisk"));
    m_diskShown = false;
    m_usbTile->setTitleText(usbTitle());
    m_usbTile->setValueText(QString());
    m_usbTile->setVisible(true);
    update();
}

void BuildWidget::slot_usbDiskChanged(QStringList disk)
{
    qmsdk::Log::instance()->print(1, "slot_usbDiskChanged->%d", int(disk.size()));
    // The figure is the first disk's, and the file browser copies to that
    // same disk.
    if (disk.isEmpty())
        showNoUsbDisk();
    else
        showUsbDisk(disk.first());
}

void BuildWidget::slot_printerUsbUp(QString, QString mountDir)
{
    showUsbDisk(mountDir);
}

void BuildWidget::slot_printerUsbDown(QString)
{
    showNoUsbDisk();
}

void BuildWidget::slot_buttonClicked()
{
    QObject* from = sender();
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    if (from == m_listTile) {
        changeWidget(WIDGET_PRINT_LIST, paths->queuePath);
    } else if (from == m_storageTile) {
        changeWidget(WIDGET_FILE_LIST, paths->modelPath);
    } else if (from == m_usbTile) {
        const QStringList usb = qmsdk::Singleton<SystemManager>::instance()->usbPaths();
        if (!usb.isEmpty())
            changeWidget(WIDGET_FILE_LIST, usb.first());
    }
}

// Every title comes from the translation installed for the language, so a
// switch leaves none of the three in the language before.
void BuildWidget::retitle(const QString& language)
{
    m_listTile->setTitleText(tr("List"));
    m_storageTile->setTitleText(tr("Storage"));
    m_usbTile->setTitleText(usbTitle());
    for (BuildListItem* tile : {m_listTile, m_storageTile, m_usbTile})
        tile->setTitleFontSize(titleFontSize(language));
}

QString BuildWidget::usbTitle() const
{
    return m_diskShown ? tr("U Disk") : tr("None");
}

void BuildWidget::slot_languageChanged(QString lang)
{
    qmsdk::Log::instance()->print(1, "slot_languageChanged-------> lang = %s", lang.toUtf8().constData());
    retitle(lang);
}
