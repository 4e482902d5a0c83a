// Camera menu: the row table, the two switches and the screens behind the
// other rows (see CameraWidget.h).
#include "CameraWidget.h"

#include <mutex>

#include "CameraMjpgStreamer.h"
#include "Config.h"
#include "ImageItem.h"
#include "ListItem.h"
#include "SettingList.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// One menu row: its position on the screen, the ListItem kind it shows and its label, kept
// untranslated here; QT_TRANSLATE_NOOP only marks the text, and tr() in the constructor translates
// it under the "CameraWidget" context.
struct RowSpec {
    int x, y;
    int kind;
    const char* text;
};

// Indexed by the Row enum, so the order must follow ROW_CAMERA to ROW_DELAY_INTERVAL; the two
// switches and the delay interval sit in the left column at x 10, the rows to other screens in the
// right one at x 522.
const RowSpec kRows[CameraWidget::ROW_COUNT] = {
    {10, 81, ListItem::Switch, QT_TRANSLATE_NOOP("CameraWidget", "Camera")},
    {10, 162, ListItem::Switch, QT_TRANSLATE_NOOP("CameraWidget", "Delay Video")},
    {522, 81, ListItem::More, QT_TRANSLATE_NOOP("CameraWidget", "Picture")},
    {522, 162, ListItem::More, QT_TRANSLATE_NOOP("CameraWidget", "Video")},
    {522, 243, ListItem::More, QT_TRANSLATE_NOOP("CameraWidget", "Video Display")},
    {10, 243, ListItem::More, QT_TRANSLATE_NOOP("CameraWidget", "Delay interval")},
};

// Where the time-lapse videos are kept; the video list opens on it.
const char* const kVideoDir = "/data/camera/video";

Config* config() { return qmsdk::Singleton<Config>::instance(); }
CameraMjpgStreamer* camera() { return qmsdk::Singleton<CameraMjpgStreamer>::instance(); }

} // namespace

CameraWidget::CameraWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_CAMERA, tr("Camera"), parent)
{
    {
        // Both flags are read under the same lock, so they come from one state of the Config.
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        m_timeLapse = cfg->CamearVideo;
        m_camera = cfg->Camera;
    }
    for (int i = 0; i < ROW_COUNT; ++i) {
        auto* row = new SettingList(QStringLiteral(":/bg/listbg"), QStringLiteral(":/bg/listbg_press"), this);
        row->setPos(kRows[i].x, kRows[i].y);
        row->listItem->setType(kRows[i].kind);
        row->listItem->setText(tr(kRows[i].text));
        // All six rows share one slot, which tells them apart by comparing sender() with m_rows.
        connect(row, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        m_rows[i] = row;
    }
    m_rows[ROW_CAMERA]->listItem->setSwitchOn(m_camera);
    m_rows[ROW_DELAY_VIDEO]->listItem->setSwitchOn(m_timeLapse);
    // The live view row can only be reached while the camera is on; toggleCamera keeps this in
    // step with the switch.
    m_rows[ROW_LIVE_VIEW]->setVisible(m_camera);

    auto* divider = new ImageItem(QStringLiteral(":/icon/line"), QString(), QString(), this);
    divider->setPos(511, 100);
    // A plain divider between the two columns: with presses disabled, a tap on it does nothing.
    divider->setPressDisabled(true);

    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct CameraWidget");
}

CameraWidget::~CameraWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct CameraWidget");
}

void CameraWidget::slot_buttonClicked()
{
    QObject* from = sender();
    // The video row opens on the time-lapse folder; the other screens get an empty path.
    if (from == m_rows[ROW_CAMERA])
        toggleCamera();
    else if (from == m_rows[ROW_DELAY_VIDEO])
        toggleTimeLapse();
    else if (from == m_rows[ROW_PICTURES])
        changeWidget(WIDGET_CAMERA_PICTURE, QString());
    else if (from == m_rows[ROW_VIDEOS])
        changeWidget(WIDGET_PLAY_VIDEO, QString::fromLatin1(kVideoDir));
    else if (from == m_rows[ROW_LIVE_VIEW])
        changeWidget(WIDGET_VIDEO_DISPLAY, QString());
    else if (from == m_rows[ROW_DELAY_INTERVAL])
        changeWidget(WIDGET_DELAY_INTERVAL, QString());
}

void CameraWidget::toggleCamera()
{
    m_camera = !m_camera;
    m_rows[ROW_CAMERA]->listItem->setSwitchOn(m_camera);
    m_rows[ROW_LIVE_VIEW]->setVisible(m_camera);
    // The daemon follows the switch as it now shows, even when a cloud
    // command turned the camera on or off while this menu was open: turning
    // it off also ends time-lapse recording, turning it on leaves that as is.
    if (!m_camera) {
        m_timeLapse = false;
        m_rows[ROW_DELAY_VIDEO]->listItem->setSwitchOn(false);
        camera()->closeCamera();
    } else {
        camera()->startCamera();
    }
    // Config is written after the daemon call; turning off clears CamearVideo too, so the stored
    // pair matches the two switches, and saveCameraVideo stores both at every tap.
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    if (!m_camera)
        cfg->CamearVideo = false;
    cfg->Camera = m_camera;
    cfg->saveCameraVideo();
}

void CameraWidget::toggleTimeLapse()
{
    // With the camera off the time-lapse switch cannot be turned on; the tap is ignored and
    // nothing is stored.
    if (!m_camera)
        return;
    m_timeLapse = !m_timeLapse;
    m_rows[ROW_DELAY_VIDEO]->listItem->setSwitchOn(m_timeLapse);
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    cfg->CamearVideo = m_timeLapse;
    cfg->saveCameraVideo();
}
