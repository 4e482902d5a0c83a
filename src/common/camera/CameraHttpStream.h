// The live view's frame puller: asks the camera daemon on the local host for
// one JPEG frame after the other (its single-frame action on port 8080) and
// hands each answer out as sig_tcpData. A reply triggers the next request at
// once, so one request is outstanding at any time and the refresh rate is the
// rate at which frames can be fetched; nothing is queued or buffered.
//
// A process-wide object on the GUI thread (qmsdk::Singleton); the live view
// starts it when it opens and stops it when it is left.
#pragma once
#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

class CameraHttpStream : public QObject {
    Q_OBJECT
public:
    CameraHttpStream();
    ~CameraHttpStream() override;

    void startStream();
    void stopStream();
    bool isRunning() const { return m_running; }
    QUrl url() const { return m_request.url(); }

signals:
    // One complete answer body, normally one JPEG picture; empty or not a
    // picture when the daemon could not be reached.
    void sig_tcpData(QByteArray frame);

public slots:
    void slot_mjpegSteamerReply(QNetworkReply* reply);

private:
    void requestFrame();

    bool m_running = false;
    QNetworkAccessManager* m_manager;
    QNetworkRequest m_request;
    // The request on its way, so a restart while it is still out does not
    // start a second chain of requests.
    QPointer<QNetworkReply> m_inFlight;
};
