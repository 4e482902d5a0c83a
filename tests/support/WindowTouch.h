// A finger on the main window's panel for the screen tests: taps, long
// presses and swipes sent as real mouse events to the window's rotated view
// at the screen position where an item is drawn, and renders of the scene
// saved under <build>/renders/.
#pragma once
#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "QtWait.h"
#include "RenderPng.h"

class WindowTouch {
public:
    explicit WindowTouch(GraphicsScene* scene) : m_scene(scene) {}

    QGraphicsView* view() const { return m_scene->view(); }
    QPoint screenOf(QPointF scenePoint) const
    {
        return view()->viewport()->mapToGlobal(view()->mapFromScene(scenePoint));
    }
    static QPointF centreOf(const QGraphicsItem* item)
    {
        return item->mapToScene(item->boundingRect().center());
    }

    void press(QPointF scenePoint) { send(QEvent::MouseButtonPress, screenOf(scenePoint), Qt::LeftButton); }
    void release(QPointF scenePoint) { send(QEvent::MouseButtonRelease, screenOf(scenePoint), Qt::NoButton); }
    void tapScene(QPointF scenePoint)
    {
        press(scenePoint);
        release(scenePoint);
    }
    void tap(const QGraphicsItem* item) { tapScene(centreOf(item)); }

    // Holds the finger on the item until its long-press timer has fired,
    // then lifts it.
    bool longPress(BaseItem* item)
    {
        QTimer* timer = item->findChild<QTimer*>();
        if (!timer)
            return false;
        int fired = 0;
        const QMetaObject::Connection c = QObject::connect(timer, &QTimer::timeout, [&fired] { ++fired; });
        press(centreOf(item));
        const bool held = waitForQt([&] { return fired > 0; }, 120000);
        QObject::disconnect(c);
        release(centreOf(item));
        return held;
    }

    // A drag between two points of the panel itself (its own coordinates,
    // as a VNC client's pointer gives them), from press to release.
    void dragOnPanel(QPoint from, QPoint to)
    {
        send(QEvent::MouseButtonPress, view()->viewport()->mapToGlobal(from), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, view()->viewport()->mapToGlobal(to), Qt::NoButton);
    }

    // A horizontal drag from one scene point to another.
    void swipe(QPointF from, QPointF to)
    {
        press(from);
        release(to);
    }

    QImage saveRender(const QString& name)
    {
        QImage image(1024, 600, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        m_scene->render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
        painter.end();
        saveRenderFile(image, name);
        return image;
    }

private:
    void send(QEvent::Type type, QPoint screen, Qt::MouseButtons buttons)
    {
        const QPoint local = view()->viewport()->mapFromGlobal(screen);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(screen), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &event);
    }

    GraphicsScene* m_scene;
};
