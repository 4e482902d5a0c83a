// Shared by the screen-framework tests: the program's own scene and rotated
// view with a root item (as the main window builds them), taps sent to the
// view's viewport as real mouse events at the screen position where an item
// is drawn, and renders of the whole screen saved as PNG in the build tree.
#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <functional>
#include <string>
#include <unistd.h>

#include "GraphicsScene.h"
#include "QtWait.h"
#include "RenderPng.h"

// A finger on the panel of a scene's rotated view: where it must touch for
// a scene point, presses and releases sent to the viewport as real mouse
// events, and renders of the whole screen.
class SceneFinger {
public:
    explicit SceneFinger(GraphicsScene* scene) : m_scene(scene) {}

    QGraphicsView* view() const { return m_scene->view(); }

    // Where a finger must touch the panel to land on a scene point.
    QPoint screenOf(QPointF scenePoint) const
    {
        return view()->viewport()->mapToGlobal(view()->mapFromScene(scenePoint));
    }

    void press(QPoint screen) { send(QEvent::MouseButtonPress, screen, Qt::LeftButton); }
    void release(QPoint screen) { send(QEvent::MouseButtonRelease, screen, Qt::NoButton); }
    void tapScene(QPointF scenePoint)
    {
        const QPoint p = screenOf(scenePoint);
        press(p);
        release(p);
    }
    // The middle of an item as it is drawn.
    static QPointF centreOf(const QGraphicsItem* item) { return item->mapToScene(item->boundingRect().center()); }
    // A tap on the middle of an item as it is drawn.
    void tap(const QGraphicsItem* item) { tapScene(centreOf(item)); }

    // The whole screen as the user sees it.
    QImage render()
    {
        QImage image(1024, 600, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        m_scene->render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
        painter.end();
        return image;
    }

    // Saves a render under <build>/renders/<name>.png and returns the image.
    QImage saveRender(const QString& name)
    {
        QImage image = render();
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

class ScreenRig {
public:
    ScreenRig() : scene(1024, 600), finger(&scene)
    {
        root = new QGraphicsWidget();
        scene.addItem(root);
        scene.showView();
        QApplication::processEvents();
    }

    QGraphicsView* view() const { return scene.view(); }
    QPoint screenOf(QPointF scenePoint) const { return finger.screenOf(scenePoint); }
    void press(QPoint screen) { finger.press(screen); }
    void release(QPoint screen) { finger.release(screen); }
    void tapScene(QPointF scenePoint) { finger.tapScene(scenePoint); }
    void tap(const QGraphicsItem* item) { finger.tap(item); }
    QImage render() { return finger.render(); }
    QImage saveRender(const QString& name) { return finger.saveRender(name); }

    GraphicsScene scene;
    SceneFinger finger;
    QGraphicsWidget* root;
};

// A plain touch target for the tests: counts presses and releases.
class TouchTarget : public QGraphicsRectItem {
public:
    TouchTarget(QRectF rect, QGraphicsItem* parent = nullptr) : QGraphicsRectItem(rect, parent)
    {
        setBrush(Qt::darkGreen);
    }
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent*) override { ++releases; }
};
