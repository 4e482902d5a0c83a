// The live camera view: the daemon's frames as they arrive, stretched to
// 480 x 320, and a button that keeps the current frame as a manual picture.
// The frame puller runs from the screen's construction until it is left by
// its back button or dropped from the screen stack.
#pragma once
#include <QByteArray>

#include "BaseWidget.h"

class ImageItem;
class TextItem;

class VideoDisplayWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit VideoDisplayWidget(QGraphicsItem* parent = nullptr);
    ~VideoDisplayWidget() override;

    // Stops the stream before the screen switch, so no frame reaches a
    // screen on its way out.
    void goBack() override;

    // For the tests.
    ImageItem* frameDisplay() const { return m_frame; }
    ImageItem* snapshotButton() const { return m_snapshot; }
    TextItem* statusText() const { return m_status; }
    int framesShown() const { return m_framesShown; }

public slots:
    void slot_tcpData(QByteArray data);
    void slot_buttonClicked();
    void slot_updateSt();

private:
    void stopFrames();

    ImageItem* m_frame;
    ImageItem* m_snapshot;
    TextItem* m_status;
    TextItem* m_caption;
    int m_framesShown = 0;
};
