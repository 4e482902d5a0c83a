// Serial number screen: the scanner's key codes become characters on the
// reader thread; only the finished code crosses to the GUI thread, through a
// queued signal. The reader waits on the device and on a stop descriptor, so
// stopping never has to cancel a thread in the middle of Qt code.
#include "SerialNumberWidget.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Config.h"
#include "ImageItem.h"
#include "TextItem.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

const int kKeyEnter = 28;

// The digit row and the three letter rows of a US keyboard: the first key
// code of a run and its characters in key order.
struct KeyRun {
    int firstCode;
    const char* characters;
};
const KeyRun kKeyRuns[] = {
    {2, "1234567890"},
    {16, "QWERTYUIOP"},
    {30, "ASDFGHJKL"},
    {44, "ZXCVBNM"},
};

} // namespace

SerialNumberWidget::SerialNumberWidget(QString inputDevicePath, QGraphicsItem* parent)
    : BaseWidget(WIDGET_SERIAL_NUMBER, QString(), parent),
      m_devicePath(inputDevicePath),
      m_fd(-1),
      m_stopFd(-1),
      m_thread(0)
{
    // Only the back button of the title bar stays.
    m_title->setVisible(false);
    m_splitBar->setVisible(false);

    m_label = new TextItem(tr("Serial Number: "), this);
    m_label->setPos(50, 120);
    m_label->setSize(460, 48); // as wide as the code box below it
    m_label->setFont(18, false);
    m_label->setAlignment(0x81);

    // No pressed picture: the box takes no taps, it only shows the code.
    m_inputBox = new ImageItem(iconResourcePath(QStringLiteral("input_box")), QString(), QString(), this);
    m_inputBox->setPos(50, 200);
    m_inputBox->setFont(18, false);
    m_inputBox->setLetterSpacing(120);
    m_inputBox->setMargins(10, 0, 52, 0);
    m_inputBox->setAlignment(0x81);
    m_inputBox->setElided(false);
    m_inputBox->setPressDisabled(true);

    m_okButton = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"),
                               QStringLiteral(":/icon/btn3_disable"), this);
    m_okButton->setPos(220, 300);
    m_okButton->setFont(18, false);
    m_okButton->setText(tr("OK"));
    connect(m_okButton, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));

    memset(&m_event, 0, sizeof(m_event));
    buildKeyMap();
    startInputMonitor();
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct SerialNumberWidget ---> dev =%s",
                                  m_devicePath.toUtf8().constData());
}

SerialNumberWidget::~SerialNumberWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct SerialNumberWidget");
    stopInputMonitor();
}

void SerialNumberWidget::buildKeyMap()
{
    for (const KeyRun& run : kKeyRuns) {
        for (int i = 0; run.characters[i]; ++i)
            m_keyMap[static_cast<signed char>(run.firstCode + i)] = run.characters[i];
    }
}

char SerialNumberWidget::keyCharacter(int code) const
{
    const auto found = m_keyMap.find(static_cast<signed char>(code));
    return found == m_keyMap.end() ? 0 : found->second;
}

void SerialNumberWidget::closeDevice()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_stopFd >= 0)
        ::close(m_stopFd);
    m_stopFd = -1;
}

int SerialNumberWidget::startInputMonitor()
{
    if (m_thread != 0)
        return 1;
    const std::string path = qmsdk::hostPath(m_devicePath.toStdString());
    if (::access(path.c_str(), R_OK) != 0)
        return -errno;
    // Opened once: a monitor that failed after opening keeps its descriptor.
    if (m_fd < 0) {
        m_fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (m_fd < 0)
            return -errno;
    }
    const long types = inputDeviceEventTypes(m_fd, m_devicePath);
    if (types < 0 || !(types & (1L << EV_KEY))) {
        closeDevice();
        return -EINVAL;
    }
    // The scanner's keyboard LEDs off, as a plain keyboard would be.
    for (int led = 0; led <= 14; ++led) {
        InputEventRecord record;
        memset(&record, 0, sizeof(record));
        record.input_event_sec = time(nullptr);
        record.type = EV_LED;
        record.code = led;
        record.value = 0;
        if (::write(m_fd, &record, sizeof(record)) != ssize_t(sizeof(record))) {
            const int error = errno ? errno : EIO;
            closeDevice();
            return -error;
        }
    }
    if (m_stopFd < 0)
        m_stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (m_stopFd < 0)
        return -errno;
    connect(this, SIGNAL(sig_showScanStr(QString)), this, SLOT(slot_showScanStr(QString)), Qt::UniqueConnection);
    if (pthread_create(&m_thread, nullptr, inputEventMonitor, this) != 0) {
        m_thread = 0;
        return 0;
    }
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "start input event monitor thread successfully\n");
    return 1;
}

int SerialNumberWidget::stopInputMonitor()
{
    if (m_thread != 0) {
        const uint64_t one = 1;
        if (::write(m_stopFd, &one, sizeof(one)) < 0)
            pthread_cancel(m_thread); // cannot happen with an eventfd; still never hang here
        pthread_join(m_thread, nullptr);
        m_thread = 0;
    }
    closeDevice();
    return 0;
}

void* inputEventMonitor(void* widget)
{
    SerialNumberWidget* screen = static_cast<SerialNumberWidget*>(widget);
    QString code;
    pollfd fds[2] = {{screen->m_fd, POLLIN, 0}, {screen->m_stopFd, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents)
            break;
        // An unplugged scanner reports an error or the end of its file.
        const ssize_t got = ::read(screen->m_fd, &screen->m_event, sizeof(screen->m_event));
        if (got < 1)
            break;
        if (got != ssize_t(sizeof(screen->m_event)))
            continue;
        const InputEventRecord& e = screen->m_event;
        // Presses (1) and auto-repeats (2) count, releases (0) do not.
        if (e.type != EV_KEY || e.code > 256 || e.value == 0)
            continue;
        if (e.code == kKeyEnter) {
            screen->emitScanString(code);
            code.clear();
            continue;
        }
        if (const char c = screen->keyCharacter(e.code))
            code += QLatin1Char(c);
    }
    return nullptr;
}

void SerialNumberWidget::emitScanString(const QString& code)
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "emitInputEvent --------> %s", code.toUtf8().constData());
    emit sig_showScanStr(code);
}

void SerialNumberWidget::slot_showScanStr(QString code)
{
    m_inputBox->setText(code);
}

void SerialNumberWidget::slot_buttonClicked()
{
    if (sender() == m_okButton)
        saveSerialNumber();
}

void SerialNumberWidget::saveSerialNumber()
{
    const QString code = m_inputBox->text();
    if (code.isEmpty())
        return;
    Config* cfg = qmsdk::Singleton<Config>::instance();
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->SerialNum = code;
        cfg->saveGeneral();
    }
    stopInputMonitor();
    changeWidget(WIDGET_BUILD, QString());
}
