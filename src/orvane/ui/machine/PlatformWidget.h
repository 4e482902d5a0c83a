// The platform sticker page: which materials each of the two platform
// stickers suits, and the instruction to change the sticker. No actions.
#pragma once
#include "BaseWidget.h"

class ImageItem;

class PlatformWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit PlatformWidget(QGraphicsItem* parent = nullptr);
    ~PlatformWidget() override;

public slots:
    void slot_buttonClicked();

private:
    ImageItem* m_nextButton;
};
