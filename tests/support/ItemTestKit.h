// Shared by the item tests: a 1024 x 600 scene shown through a view turned by
// 180 degrees, as on the printer, with touches sent to the view's viewport as
// real mouse events at screen positions; solid-colour pictures written to a
// temporary directory; and rendering of items into images.
#pragma once
#include "Config.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QEventLoop>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <vector>
#include <qmsdk/Singleton.h>

class TouchScreen {
public:
    TouchScreen()
    {
        scene.setSceneRect(0, 0, 1024, 600);
        view.setWindowFlags(Qt::FramelessWindowHint);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(1024, 600);
        view.rotate(180);
        view.setGeometry(0, 0, 1024, 600);
        view.setScene(&scene);
        view.show();
        QApplication::processEvents();
    }

    // Where a finger must touch the screen to land on a scene point.
    QPoint screenOf(QPointF scenePoint) const
    {
        return view.viewport()->mapToGlobal(view.mapFromScene(scenePoint));
    }
    QPoint screenOf(const QGraphicsItem* item, QPointF local) const
    {
        return screenOf(item->mapToScene(local));
    }

    void press(QPoint screen) { send(QEvent::MouseButtonPress, screen, Qt::LeftButton); }
    void release(QPoint screen) { send(QEvent::MouseButtonRelease, screen, Qt::NoButton); }

    QGraphicsScene scene;
    QGraphicsView view;

private:
    void send(QEvent::Type type, QPoint screen, Qt::MouseButtons buttons)
    {
        const QPoint local = view.viewport()->mapFromGlobal(screen);
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(screen), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
};

// Runs the event loop for ms milliseconds (timers fire meanwhile).
inline void spinEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Solid pictures on disk, for items that load pictures by path.
class PictureDir {
public:
    QString solid(const QString& name, int w, int h, QColor color)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = dir.filePath(name + ".png");
        image.save(path);
        return path;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// The scene around an item drawn on an opaque background: the image covers
// w x h pixels from the item's scene position. An item in no scene is drawn
// alone in a scene of its own and taken out again, so the caller keeps it:
// the scene takes a child from its parent, so it goes back to its parent, in
// its place among its siblings (the parent deletes it, as before).
inline QImage renderItem(QGraphicsItem* item, int w, int h, QColor background = Qt::black)
{
    QGraphicsScene local;
    QGraphicsScene* scene = item->scene();
    QGraphicsItem* const parent = item->parentItem();
    QGraphicsItem* next = nullptr;
    if (!scene && parent) {
        const QList<QGraphicsItem*> siblings = parent->childItems();
        const int at = siblings.indexOf(item);
        if (at >= 0 && at + 1 < siblings.size())
            next = siblings.at(at + 1);
    }
    if (!scene) {
        local.addItem(item);
        scene = &local;
    }
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    scene->render(&painter, QRectF(0, 0, w, h), QRectF(item->scenePos(), QSizeF(w, h)));
    painter.end();
    if (scene == &local) {
        local.removeItem(item);
        if (parent) {
            item->setParentItem(parent);
            if (next)
                item->stackBefore(next);
        }
    }
    return image;
}

inline bool sameRgb(QRgb a, QColor b)
{
    return qRed(a) == b.red() && qGreen(a) == b.green() && qBlue(a) == b.blue();
}

// Pixels in rect (clipped to the image) whose colour is not background.
inline int countNot(const QImage& image, QRect rect, QColor background)
{
    rect &= image.rect();
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (!sameRgb(image.pixel(x, y), background))
                ++n;
    return n;
}

// Bounding box of the pixels that are not background.
inline QRect inkBox(const QImage& image, QColor background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!sameRgb(image.pixel(x, y), background))
                box |= QRect(x, y, 1, 1);
    return box;
}

inline QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A .gx print file as a slicer writes it: the 60-byte header (small image,
// large image and G-code offsets little-endian at 16, 20 and 24), the small
// preview, the large one (none when null) and the G-code.
inline QString writePrintFile(const QString& path, const QImage& small, const QImage& large)
{
    const QByteArray smallBytes = pngBytes(small);
    const QByteArray largeBytes = large.isNull() ? QByteArray() : pngBytes(large);
    QByteArray header(60, '\0');
    header.replace(0, 10, "xgcode 1.0");
    const quint32 offsets[3] = {60, 60 + quint32(smallBytes.size()),
                                60 + quint32(smallBytes.size() + largeBytes.size())};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i)
            header[16 + 4 * k + i] = static_cast<char>((offsets[k] >> (8 * i)) & 0xff);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(header + smallBytes + largeBytes + QByteArray("G28\nG1 X10 Y10\n"));
    return path;
}

// The store's cached ZPos1..ZPos25 (index 0 is ZPos1).
inline std::vector<QString*> levelHeights25()
{
    Config* c = qmsdk::Singleton<Config>::instance();
    return {&c->ZPos1, &c->ZPos2, &c->ZPos3, &c->ZPos4, &c->ZPos5, &c->ZPos6, &c->ZPos7, &c->ZPos8,
            &c->ZPos9, &c->ZPos10, &c->ZPos11, &c->ZPos12, &c->ZPos13, &c->ZPos14, &c->ZPos15, &c->ZPos16,
            &c->ZPos17, &c->ZPos18, &c->ZPos19, &c->ZPos20, &c->ZPos21, &c->ZPos22, &c->ZPos23, &c->ZPos24,
            &c->ZPos25};
}
