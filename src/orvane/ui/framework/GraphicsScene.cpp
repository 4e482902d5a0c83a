// The scene, its rotated frameless view and the touch reports.
#include "GraphicsScene.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>

GraphicsScene::GraphicsScene(int width, int height, QObject* parent)
    : QGraphicsScene(parent), m_background(":/bg/bg"), m_view(nullptr)
{
    initView(width, height);
}

GraphicsScene::~GraphicsScene()
{
    // The view has no parent; it goes on the next event-loop turn, after the
    // scene it shows is gone (a view copes with its scene being deleted).
    if (m_view)
        m_view->deleteLater();
}

void GraphicsScene::initView(int width, int height)
{
    m_view = new QGraphicsView();
    m_view->setStyleSheet("background:transparent;border-style:none;border:0px");
    m_view->setWindowFlags(Qt::FramelessWindowHint);
    m_view->setAttribute(Qt::WA_ShowModal, true);
    m_view->setAutoFillBackground(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->resize(1024, 600);
    m_view->rotate(180);
    m_view->setGeometry(0, 0, width, height);
    m_view->setScene(this);
    setSceneRect(m_view->geometry());
}

void GraphicsScene::showView()
{
    m_view->show();
}

void GraphicsScene::hideView()
{
    m_view->hide();
}

void GraphicsScene::setBackground(const QString& path)
{
    m_background = QPixmap(path);
    update();
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The items see the press first; the report follows whether or not one
    // of them took it.
    QGraphicsScene::mousePressEvent(event);
    emit sig_mousePress(event->screenPos().x(), event->screenPos().y());
}

void GraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    emit sig_mouseRelease(event->screenPos().x(), event->screenPos().y());
}

void GraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    if (!m_background.isNull())
        painter->drawPixmap(0, 0, m_background);
    QGraphicsScene::drawBackground(painter, rect);
}
