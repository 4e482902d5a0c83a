// The update screen: opening it starts one software update check and it shows
// a single message, "checking" first and then the check's result. Whether to
// install a found update is asked by the main window, not here.
#pragma once
#include "BaseWidget.h"

class WrappedTextItem;

class UpdateWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit UpdateWidget(QGraphicsItem* parent = nullptr);
    ~UpdateWidget() override;

    // Back on top of the stack (the install question was answered "no"):
    // the screen leaves at once.
    void refresh() override;

    WrappedTextItem* message() const { return m_message; }

public slots:
    void slot_checkUpdateOver(QString text, int code);

private:
    WrappedTextItem* m_message;
};
