// The air filter screen: on the left the switch that has the filter run after
// every print (only stored here), on the right a manual five-minute run with
// its countdown and a Cancel. Leaving the screen always switches the filter
// off, so a manual run never outlives the screen.
#pragma once
#include "BaseWidget.h"

class ImageItem;
class QTimer;
class TextItem;
class WrappedTextItem;

class AirFilterWidget : public BaseWidget {
    Q_OBJECT
public:
    static constexpr int RUN_SECONDS = 300;

    explicit AirFilterWidget(QGraphicsItem* parent = nullptr);
    ~AirFilterWidget() override;

    // "05 min 00 s" for 300 seconds: minutes (modulo 60) and seconds, each
    // two digits.
    static QString countdownText(int seconds);

    bool isRunning() const;
    bool afterPrint() const { return m_afterPrint; }
    ImageItem* afterPrintSwitch() const { return m_switch; }
    TextItem* filterButton() const { return m_filter; }
    ImageItem* cancelButton() const { return m_cancel; }
    TextItem* remainingText() const { return m_remaining; }
    int remainingSeconds() const { return m_seconds; }
    QTimer* countdownTimer() const { return m_timer; }

public slots:
    void slot_buttonClicked();
    void slot_timeOut();

private:
    void showRunning(bool running);
    void startManualRun();

    bool m_afterPrint;
    int m_seconds;
    QTimer* m_timer;
    ImageItem* m_switch;
    WrappedTextItem* m_manualHelp;
    TextItem* m_filter;
    ImageItem* m_filterLine;
    TextItem* m_running;
    TextItem* m_remaining;
    ImageItem* m_cancel;
};
