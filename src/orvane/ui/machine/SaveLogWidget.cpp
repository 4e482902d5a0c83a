// Log export: remove old archives, zip the log directory, copy the archive to
// the USB disk (in place of an earlier one only once whole), and some seconds
// later check that the copy on the disk is the archive just built (its size,
// and written during this export, so a copy left by an earlier export never
// counts).
#include "SaveLogWidget.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <unistd.h>
#include <vector>

#include "Config.h"
#include "ImageItem.h"
#include "PathManager.h"
#include "PopupManager.h"
#include "Printer.h"
#include "SystemManager.h"
#include "TextItem.h"
#include "Tool.h"
#include "Utils.h"
#include "WrappedTextItem.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

const char* const kProductName = "Orvane";
// The least free space on the disk, as the build menu measured it.
const qint64 kMinimumFreeBytes = 10240;

bool run(const std::string& command)
{
    std::vector<std::string> lines;
    return myexec(command.c_str(), lines) != -1;
}

} // namespace

SaveLogWidget::SaveLogWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_SAVE_LOG, tr("Save Log"), parent), m_builtSize(0), m_checkDelayMs(15000)
{
    m_title->setFont(16, false);

    m_message = new WrappedTextItem(this);
    m_message->setPos(100, 140);
    m_message->setSize(824, 90);
    m_message->setFontSize(16, false);
    m_message->setAlignment(0x84);
    m_message->setText(tr("Please Press the Start button after inserting the U Stick"));

    m_copyButton = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"),
                                 QStringLiteral(":/icon/btn3_disable"), this);
    m_copyButton->setPos(430, 260);
    m_copyButton->setFont(16, false);
    m_copyButton->setText(tr("Copy Log"));
    connect(m_copyButton, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct SaveLogWidget");
}

SaveLogWidget::~SaveLogWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct SaveLogWidget");
}

QString SaveLogWidget::message() const
{
    return m_message->textShown();
}

QString SaveLogWidget::archiveName(const QString& serialNumber)
{
    QString safe;
    for (const QChar c : serialNumber) {
        const bool plain = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('-')
                           || c == QLatin1Char('_');
        safe += plain ? c : QLatin1Char('_');
    }
    return QStringLiteral("log-") + QLatin1String(kProductName) + QLatin1Char('-') + safe + QStringLiteral(".zip");
}

void SaveLogWidget::slot_buttonClicked()
{
    if (sender() == m_copyButton)
        startSaveLog();
}

void SaveLogWidget::startSaveLog()
{
    const QStringList disks = qmsdk::Singleton<SystemManager>::instance()->usbPaths();
    if (disks.isEmpty()) {
        m_message->setText(tr("No u disk is detected, please insert u disk"));
        return;
    }
    if (quint64(qmsdk::Singleton<Printer>::instance()->storageFreeBytes()) < quint64(kMinimumFreeBytes)) {
        qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(
            POPUP_MESSAGE, QString(), tr("Insufficient space on the USB drive"));
        return;
    }
    // The disk's path as the printer names it; on the simulated machine it
    // lies under the root.
    m_mountDir = qmsdk::hostPath(disks.first());
    m_copyButton->setVisible(false);
    m_message->setText(tr("Saving log, please wait..."));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "m_mountDir = %s\n", m_mountDir.toLocal8Bit().constData());
    QTimer::singleShot(10, this, SLOT(slot_saveLogToUDisk()));
}

void SaveLogWidget::fail()
{
    m_message->setText(tr("Log saved failed!"));
}

void SaveLogWidget::slot_saveLogToUDisk()
{
    const QString logDir = qmsdk::Singleton<PathManager>::instance()->logPath;
    QString serial;
    {
        Config* cfg = qmsdk::Singleton<Config>::instance();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        serial = cfg->SerialNum;
    }
    m_archive = archiveName(serial);
    // Seconds only, and FAT keeps even seconds: a copy written now is never
    // older than this.
    m_started = QDateTime::currentDateTime().addSecs(-2);
    const std::string built = (logDir + QLatin1Char('/') + m_archive).toLocal8Bit().toStdString();
    const std::string dir = logDir.toLocal8Bit().toStdString();

    if (m_mountDir.isEmpty() || !run("rm -f " + shellQuote(dir) + "/*.zip")) {
        fail();
        return;
    }
    if (!run("zip -q -r " + shellQuote(built) + " " + shellQuote(dir) + "/*")) {
        fail();
        return;
    }
    // zip reports nothing on its output: the archive itself tells whether
    // it was built.
    const QFileInfo archive(QString::fromLocal8Bit(built.c_str()));
    m_builtSize = archive.isFile() ? archive.size() : 0;
    if (m_builtSize <= 0) {
        fail();
        return;
    }
    // A copy from an earlier export is replaced only by a whole new one; the
    // final check still tells the old copy from the new.
    if (!copyFileReplace(archive.absoluteFilePath(), m_mountDir + QLatin1Char('/') + m_archive)) {
        fail();
        return;
    }
    QTimer::singleShot(m_checkDelayMs, this, SLOT(slot_timeWait()));
}

void SaveLogWidget::slot_timeWait()
{
    const QString file = m_mountDir + QLatin1Char('/') + m_archive;
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "SaveLogWidget--->file = %s", file.toLocal8Bit().constData());
    const QFileInfo copy(file);
    if (copy.isFile() && copy.size() == m_builtSize && copy.lastModified() >= m_started)
        m_message->setText(tr("Log saved successfully"));
    else
        fail();
}
