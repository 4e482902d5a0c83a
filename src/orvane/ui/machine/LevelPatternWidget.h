// The auto-levelling run screen: on "Start" it homes, then runs the 25-point
// probe routine (PrintWork::slot_autoLevel) in a worker thread of its own,
// marks each probe point on a picture of the platform as the head reaches it,
// shows the last measured value, and ends with the result. The probing and
// the storing of the grid belong to the printer hub; this screen only homes,
// follows and stops.
#pragma once
#include <QObject>
#include <QGraphicsItem>
#include <QPixmap>
#include <QThread>
#include <QVector>

#include "BaseWidget.h"
#include "WorkGate.h"

class ImageItem;
class PrintWork;
class TextItem;
class WrappedTextItem;

// The platform picture with one marker per probe point, in probing order.
class AutoLevelItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    AutoLevelItem(int kind, QGraphicsItem* parent = nullptr);

    void setPixmap(const QString& path);
    // "x,y" of marker index inside the picture; empty outside 0..24.
    static QString pointPosition(int index);
    void showPoint(int index);
    bool pointShown(int index) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

private:
    int m_kind;
    QPixmap m_picture;
    QVector<ImageItem*> m_markers;
};

class LevelPatternWidget : public BaseWidget {
    Q_OBJECT
public:
    LevelPatternWidget(const QString& data, QGraphicsItem* parent = nullptr);
    ~LevelPatternWidget() override;

    void goBack() override;
    void setRunningView(bool running);
    void startLevelWork();
    // What a levelling run that met a point (0-based) beyond the
    // compensation's reach tells the operator: the point, its height and the
    // limit (the run screen's end, and the window's for a job's levelling),
    // in the numbers of the operator's language. Beside the grid picture the
    // point is named by its number, as the picture marks it; without the
    // picture by its place on the bed (X and Y in mm), which the operator
    // finds with no picture.
    static QString beyondReachText(int point, float value, bool gridShown);
    void homingNotDone();

public slots:
    void slot_buttonClicked();
    void slot_returnHome();
    void slot_homingDone(quint64 ticket, bool done);
    void slot_printAutoLevelComplete(int point, float zPos);
    void slot_printWorkDelete(int value, QString text);
    void slot_backClicked();

private:
    // Ends the job: its object goes, its thread is stopped and waited for a
    // bounded time.
    void endJob();

    bool m_stop = false;
    quint64 m_homing = 0; // this screen's homing
    bool m_resultShown = false; // the job reports its end twice; the first report counts
    QString m_data;
    WrappedTextItem* m_instruction;
    TextItem* m_total;
    TextItem* m_counter;
    TextItem* m_valueLabel;
    TextItem* m_value;
    ImageItem* m_startButton;
    AutoLevelItem* m_grid;
    PrintWork* m_job = nullptr;
    QThread* m_thread = nullptr; // goes by itself once ended
    // The operator's own work: no job starts while this screen lives, also
    // before Start and after the run has ended.
    WorkGate::OperatorWork m_operatorWork;
};
