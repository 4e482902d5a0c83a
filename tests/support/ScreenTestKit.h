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

// Where a finger must touch the panel to land on a scene point of a view.
inline QPoint screenOf(QGraphicsView* view, QPointF scenePoint)
{
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
}

// A real mouse event on the view's viewport at a point of the panel.
inline void sendTouch(QGraphicsView* view, QEvent::Type type, QPoint screen, Qt::MouseButtons buttons)
{
    const QPoint local = view->viewport()->mapFromGlobal(screen);
    QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(screen), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

// The whole screen of a scene as the user sees it (right way up).
inline QImage renderScene(QGraphicsScene& scene)
{
    QImage image(1024, 600, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
    painter.end();
    return image;
}

// Saves a render under <build>/renders/<name>.png and returns the image.
inline QImage saveSceneRender(QGraphicsScene& scene, const QString& name)
{
    QImage image = renderScene(scene);
    const QString dir = QString(ORVANE_BINARY_DIR) + "/renders";
    QDir().mkpath(dir);
    image.save(dir + "/" + name + ".png");
    return image;
}

// A tap on the middle of an item as the view draws it (the main window's
// view included).
inline void tapItem(QGraphicsView* view, const QGraphicsItem* item)
{
    const QPoint p = screenOf(view, item->mapToScene(item->boundingRect().center()));
    sendTouch(view, QEvent::MouseButtonPress, p, Qt::LeftButton);
    sendTouch(view, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

class ScreenRig {
public:
    ScreenRig() : scene(1024, 600)
    {
        root = new QGraphicsWidget();
        scene.addItem(root);
        scene.showView();
        QApplication::processEvents();
    }

    QGraphicsView* view() const { return scene.view(); }

    // Where a finger must touch the panel to land on a scene point.
    QPoint screenOf(QPointF scenePoint) const { return ::screenOf(view(), scenePoint); }

    void press(QPoint screen) { sendTouch(view(), QEvent::MouseButtonPress, screen, Qt::LeftButton); }
    void release(QPoint screen) { sendTouch(view(), QEvent::MouseButtonRelease, screen, Qt::NoButton); }
    void tapScene(QPointF scenePoint)
    {
        const QPoint p = screenOf(scenePoint);
        press(p);
        release(p);
    }
    // A tap on the middle of an item as it is drawn.
    void tap(const QGraphicsItem* item) { tapItem(view(), item); }

    // The whole screen as the user sees it.
    QImage render() { return renderScene(scene); }

    // Saves a render under <build>/renders/<name>.png and returns the image.
    QImage saveRender(const QString& name) { return saveSceneRender(scene, name); }

    GraphicsScene scene;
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
