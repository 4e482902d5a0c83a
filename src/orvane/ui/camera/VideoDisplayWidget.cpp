// Live camera view: frames from the shared puller, the manual picture button
// and its status line (see VideoDisplayWidget.h).
#include "VideoDisplayWidget.h"

#include <QPixmap>
#include <QTimer>

#include "CameraHttpStream.h"
#include "CameraMjpgStreamer.h"
#include "ImageItem.h"
#include "TextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// The one shared stream object. The constructor, the destructor and stopFrames all go through it,
// so they start and stop the same puller that other users of the singleton see.
CameraHttpStream* stream() { return qmsdk::Singleton<CameraHttpStream>::instance(); }

// Builds a 480 x 48 line of 18-point, non-bold text at (x, y). The constructor stacks two of
// these, the caption at y 110 and the status at y 150.
TextItem* statusLine(int x, int y, const QString& text, QGraphicsItem* parent)
{
    auto* item = new TextItem(parent);
    item->setPos(x, y);
    item->setSize(480, 48);
    item->setFont(18, false);
    item->setAlignment(0x81);
    item->setText(text);
    return item;
}

} // namespace

VideoDisplayWidget::VideoDisplayWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_VIDEO_DISPLAY, QString(), parent)
{
    m_frame = new ImageItem(QString(), QString(), QString(), this);
    m_frame->setPos(30, 110);
    m_frame->setPressDisabled(true);

    m_snapshot = new ImageItem(QStringLiteral(":/icon/camera_snap"), QStringLiteral(":/icon/camera_snap_c"), QString(),
                               this);
    m_snapshot->setPos(570, 354);

    m_status = statusLine(570, 150, tr("Browsing..."), this);
    m_caption = statusLine(570, 110, tr("Status:"), this);

    connect(m_snapshot, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    // The connection is made before the start, so frames sent right after startStream reach this
    // screen. The puller is shared, so it is started only when it is not already running.
    connect(stream(), SIGNAL(sig_tcpData(QByteArray)), this, SLOT(slot_tcpData(QByteArray)));
    if (!stream()->isRunning())
        stream()->startStream();
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct VideoDisplayWidget");
}

VideoDisplayWidget::~VideoDisplayWidget()
{
    // A stream that no longer runs is left alone, so stopStream is not repeated when nothing runs.
    if (stream()->isRunning())
        stopFrames();
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct VideoDisplayWidget");
}

void VideoDisplayWidget::stopFrames()
{
    // The disconnect comes before the stop, so this screen takes no frame sent while the stream
    // shuts down.
    disconnect(stream(), SIGNAL(sig_tcpData(QByteArray)), this, SLOT(slot_tcpData(QByteArray)));
    stream()->stopStream();
}

void VideoDisplayWidget::slot_tcpData(QByteArray data)
{
    QPixmap frame;
    frame.loadFromData(data);
    // Whatever its size, a frame fills the display; an answer that is no
    // picture leaves the display empty until the next one.
    if (!frame.isNull()) {
        frame = frame.scaled(480, 320, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Only frames that decode are counted. Data that is not a picture leaves the count
        // unchanged.
        ++m_framesShown;
    }
    // On a failed decode the pixmap is still null, and passing it blanks the display.
    m_frame->setPixmaps(frame, QPixmap(), QPixmap());
}

void VideoDisplayWidget::slot_buttonClicked()
{
    // Any other sender, or a direct call, takes no picture.
    if (sender() != m_snapshot)
        return;
    // An empty job: a manual picture into the shot folder, copied by the
    // command service.
    qmsdk::Singleton<CameraMjpgStreamer>::instance()->takeSnapshot(std::string(), 0);
    m_status->setText(tr("Photo Finish"));
    // Each press starts its own 3 s timer. A second press 2 s after the first is reset to
    // "Browsing..." by the first timer, 1 s after that press.
    QTimer::singleShot(3000, this, SLOT(slot_updateSt()));
}

void VideoDisplayWidget::slot_updateSt()
{
    m_status->setText(tr("Browsing..."));
}

void VideoDisplayWidget::goBack()
{
    // After removeTitleBar the back button is null, so it is checked first.
    if (m_backButton)
        m_backButton->setVisible(false);
    for (BaseItem* item : {static_cast<BaseItem*>(m_snapshot), static_cast<BaseItem*>(m_frame),
                           static_cast<BaseItem*>(m_status), static_cast<BaseItem*>(m_caption)})
        item->setVisible(false);
    stopFrames();
    BaseWidget::goBack();
}
