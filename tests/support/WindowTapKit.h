// Taps on the started main window as a finger gives them: real mouse events
// sent to the viewport of the window's rotated view, at the screen point where
// an item is drawn; and renders of the whole screen into <build>/renders/.
#pragma once
#include <QApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "GraphicsScene.h"
#include "MainWindow.h"
#include "RenderPng.h"

class WindowTaps {
public:
    explicit WindowTaps(MainWindow& window) : m_window(window) {}

    QGraphicsView* view() const { return m_window.scene()->view(); }

    void tapScene(QPointF scenePoint)
    {
        const QPoint local = view()->mapFromScene(scenePoint);
        send(QEvent::MouseButtonPress, local, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, local, Qt::NoButton);
        QApplication::processEvents();
    }
    // A tap on the middle of an item as it is drawn.
    void tap(const QGraphicsItem* item) { tapScene(item->mapToScene(item->boundingRect().center())); }

    QImage saveRender(const QString& name)
    {
        QImage image(1024, 600, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        m_window.scene()->render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
        painter.end();
        saveRenderFile(image, name);
        return image;
    }

private:
    void send(QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
    {
        const QPoint global = view()->viewport()->mapToGlobal(local);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(global), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &event);
    }

    MainWindow& m_window;
};
