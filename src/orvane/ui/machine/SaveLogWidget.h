// The log export: packs the program's log directory into one zip archive and
// copies it to the first USB disk, for the operator to hand to service.
#pragma once
#include <QDateTime>
#include <QString>

#include "BaseWidget.h"

class ImageItem;
class WrappedTextItem;

class SaveLogWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit SaveLogWidget(QGraphicsItem* parent = nullptr);
    ~SaveLogWidget() override;

    void startSaveLog();
    // "log-Orvane-<serial>.zip", the serial number reduced to characters that
    // can neither leave the directory nor mean anything to a shell.
    static QString archiveName(const QString& serialNumber);

    ImageItem* copyButton() const { return m_copyButton; }
    QString message() const;
    // The wait before the copy on the disk is checked (the disk's write-back
    // needs some seconds on the printer); tests shorten it.
    void setCheckDelay(int ms) { m_checkDelayMs = ms; }

public slots:
    void slot_buttonClicked();
    void slot_saveLogToUDisk();
    void slot_timeWait();

private:
    void fail();

    QString m_mountDir;
    QString m_archive;
    qint64 m_builtSize;
    QDateTime m_started;
    int m_checkDelayMs;
    WrappedTextItem* m_message;
    ImageItem* m_copyButton;
};
