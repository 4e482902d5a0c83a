// Frame puller of the live view (see CameraHttpStream.h).
#include "CameraHttpStream.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrl>

// The daemon's HTTP output listens on port 8080 of the printer itself; its
// single-frame action answers with the newest JPEG frame.
static const char* const kFrameUrl = "http://127.0.0.1:8080/?action=snapshot";

CameraHttpStream::CameraHttpStream() : m_manager(new QNetworkAccessManager(this)), m_request(QUrl(kFrameUrl))
{
    // The daemon is on this machine: a proxy named by the environment must
    // not carry the frames.
    m_manager->setProxy(QNetworkProxy::NoProxy);
}

CameraHttpStream::~CameraHttpStream()
{
    m_manager->deleteLater();
}

void CameraHttpStream::startStream()
{
    m_running = true;
    connect(m_manager, SIGNAL(finished(QNetworkReply*)), this, SLOT(slot_mjpegSteamerReply(QNetworkReply*)),
            Qt::UniqueConnection);
    // A request of an earlier run that is still out carries the chain on.
    if (!m_inFlight || !m_inFlight->isRunning())
        requestFrame();
}

void CameraHttpStream::stopStream()
{
    m_running = false;
    disconnect(m_manager, SIGNAL(finished(QNetworkReply*)), this, SLOT(slot_mjpegSteamerReply(QNetworkReply*)));
}

void CameraHttpStream::slot_mjpegSteamerReply(QNetworkReply* reply)
{
    // The error is not looked at: a failed request gives an empty body,
    // which the screen shows as an empty picture, and the next one goes out.
    const QByteArray frame = reply->readAll();
    emit sig_tcpData(frame);
    if (m_running)
        requestFrame();
}

void CameraHttpStream::requestFrame()
{
    QNetworkReply* reply = m_manager->get(m_request);
    // Every reply is released once it has finished, delivered or not.
    connect(reply, SIGNAL(finished()), reply, SLOT(deleteLater()));
    m_inFlight = reply;
}
