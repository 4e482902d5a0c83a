// The filament load and unload screen: the operator picks a material (or a
// custom nozzle temperature), the nozzle heats to it, and once the board
// reports it reached the screen feeds filament (300 mm to load, 100 mm to
// unload) while it tells what to do by hand. It also serves the filament
// change of a paused job, whose nozzle target and tool it restores on leaving.
#pragma once
#include <QPoint>
#include <QString>
#include <QVector>

#include "BaseWidget.h"
#include "PrinterTypes.h"
#include "WorkGate.h"

class ImageItem;
class QTimer;
class TextItem;
class WrappedTextItem;

class FilamentChangeWidget : public BaseWidget {
    Q_OBJECT
public:
    // mode 0 loads, any other value unloads.
    FilamentChangeWidget(int mode, QGraphicsItem* parent = nullptr);
    ~FilamentChangeWidget() override;

    // The nozzle target for a material: the table's, else the custom one.
    int materialTemperature(const QString& material) const;

    // The screen's parts, as the operator sees them.
    ImageItem* materialButton(int index) const { return m_materialButtons.value(index); }
    TextItem* customLink() const { return m_customLink; }
    TextItem* statusLine() const { return m_status; }
    WrappedTextItem* instruction() const { return m_instruction; }
    TextItem* temperatureLine() const { return m_temperatureLine; }
    ImageItem* minusButton() const { return m_minus; }
    TextItem* valueText() const { return m_value; }
    ImageItem* plusButton() const { return m_plus; }
    ImageItem* picture() const { return m_picture; }
    ImageItem* okButton() const { return m_ok; }
    ImageItem* cancelButton() const { return m_cancel; }
    int customTemperature() const { return m_customTemp; }

public slots:
    void slot_buttonClicked();
    void slot_printerTemperatureChanged(TemperatureModule type, int temp, int target);
    void slot_checkEMoving(quint64 ticket, bool still);
    void slot_buttonPress(QPoint pos);
    void slot_buttonReleased(QPoint pos);
    void slot_timeOut();

private:
    // The operator works on the machine while this screen lives: no job starts.
    WorkGate::OperatorWork m_operatorWork;
    void initItems();
    void connectItems();
    void setChoosing(bool hide);
    // Heats the nozzle for the chosen material and shows the wait; false,
    // and nothing changed on the screen, when the target was refused (the
    // window says why).
    bool startHeating();
    void startExtrude();
    void finishByButton();
    // A job that is printing (not paused) owns the machine: the screen
    // neither heats for nor feeds filament then, and says why.
    bool refusedWhileJobRuns();
    void stepCustom(bool up);
    void reportReady();

    bool m_finished = false;
    bool m_up = true;
    int m_mode;
    int m_savedTarget = 220;
    int m_customTemp;
    // The nozzle target this screen asked for; only a report carrying it
    // shows the heating done (an older report may still be on its way).
    int m_heatTarget = -1;
    // The feed counts as done only at a standstill the board reports to a
    // question asked after the feed lines went (Printer::askBoardStill): a
    // report from before them says nothing. That asking's ticket.
    quint64 m_feedTicket = 0;
    QString m_material;

    QVector<ImageItem*> m_materialButtons;
    TextItem* m_customLink = nullptr;
    TextItem* m_status = nullptr;
    WrappedTextItem* m_instruction = nullptr;
    TextItem* m_temperatureLine = nullptr;
    ImageItem* m_minus = nullptr;
    TextItem* m_value = nullptr;
    ImageItem* m_plus = nullptr;
    ImageItem* m_picture = nullptr;
    ImageItem* m_ok = nullptr;
    ImageItem* m_cancel = nullptr;
    QTimer* m_repeatTimer = nullptr;
};
