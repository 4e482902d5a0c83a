// The camera menu behind the tools screen's camera tile: the camera and
// time-lapse switches (stored in the CameraVideo group at every tap; the
// camera switch starts and stops the camera daemon) and the rows to the
// picture folders, the video list, the live view and the delay interval.
#pragma once
#include "BaseWidget.h"

class SettingList;

class CameraWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit CameraWidget(QGraphicsItem* parent = nullptr);
    ~CameraWidget() override;

    enum Row { ROW_CAMERA, ROW_DELAY_VIDEO, ROW_PICTURES, ROW_VIDEOS, ROW_LIVE_VIEW, ROW_DELAY_INTERVAL, ROW_COUNT };
    SettingList* row(int i) const { return (i >= 0 && i < ROW_COUNT) ? m_rows[i] : nullptr; }
    bool cameraOn() const { return m_camera; }
    bool timeLapseOn() const { return m_timeLapse; }

public slots:
    void slot_buttonClicked();

private:
    void toggleCamera();
    void toggleTimeLapse();

    bool m_timeLapse;
    bool m_camera;
    SettingList* m_rows[ROW_COUNT];
};
