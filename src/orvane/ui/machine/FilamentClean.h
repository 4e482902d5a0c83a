// The nozzle cleaning screen: after a change of material the operator names
// the hotter of the old and the new material, confirms the new filament is
// in, and the screen heats the nozzle to that material's temperature and
// purges 1000 mm of filament under a five-minute countdown.
#pragma once
#include <QString>

#include "BaseWidget.h"
#include "PopupTypes.h"
#include "PrinterTypes.h"
#include "WorkGate.h"

class ImageItem;
class QTimer;
class TextItem;
class WrappedTextItem;

class FilamentClean : public BaseWidget {
    Q_OBJECT
public:
    explicit FilamentClean(QGraphicsItem* parent = nullptr);
    ~FilamentClean() override;

    // The nozzle temperature a material is purged at (220 for a name the
    // table does not hold).
    static int cleaningTemperature(const QString& material);
    // The countdown's tick in milliseconds (a second; tests shorten it).
    void setTickInterval(int ms);

    WrappedTextItem* intro() const { return m_intro; }
    WrappedTextItem* label() const { return m_label; }
    ImageItem* materialButton() const { return m_material; }
    ImageItem* confirmButton() const { return m_confirm; }
    ImageItem* cleanButton() const { return m_clean; }
    TextItem* statusLine() const { return m_status; }
    TextItem* countdownLine() const { return m_countdown; }
    int remainingSeconds() const { return m_remaining; }

public slots:
    void slot_buttonClicked();
    void slot_filament(PopupCloseType type, int num, QString filament);
    void slot_printerTemperatureChanged(TemperatureModule type, int temp, int target);
    void slot_checkEMoving();
    void slot_motionState(quint64 ticket, bool still);

private:
    // The operator works on the machine while this screen lives: no job starts.
    WorkGate::OperatorWork m_operatorWork;
    void initItems();
    void connectItems();
    void confirm();
    void startCleaning();
    void heatForMaterial();
    void startPurge();
    // Ends the watching of a purge (countdown and motion reports).
    void stopWatching();

    static constexpr int kPurgeSeconds = 300;
    int m_remaining = kPurgeSeconds;
    // The nozzle target asked for; only a report carrying it counts.
    int m_heatTarget = -1;
    // A purge counts as ended only at a standstill the board reports to a
    // question asked after the purge lines went (Printer::askBoardStill): a
    // report from before them says nothing. That asking's ticket (0: none).
    quint64 m_purgeTicket = 0;

    WrappedTextItem* m_intro = nullptr;
    WrappedTextItem* m_label = nullptr;
    ImageItem* m_material = nullptr;
    ImageItem* m_confirm = nullptr;
    TextItem* m_status = nullptr;
    TextItem* m_countdown = nullptr;
    ImageItem* m_clean = nullptr;
    QTimer* m_tick = nullptr;
};
