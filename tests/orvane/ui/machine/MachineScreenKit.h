// Shared by the machine-operation screen tests: a started main window on a
// simulated machine with its board, a finger that touches the panel through
// the rotated view where an item is drawn (press, hold, release), what a
// screen shows at a place, the board's position and the renders.
#pragma once
#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <sstream>

#include "GraphicsScene.h"
#include "MainWindowKit.h"
#include "Printer.h"
#include "RenderPng.h"
#include "TextItem.h"

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline Printer* hub() { return qmsdk::Singleton<Printer>::instance(); }

class MachineRig : public StartedWindow {
public:
    // The board runs timeScale simulated seconds per real second.
    explicit MachineRig(const std::string& timeScale = "20")
    {
        board.control("time-scale " + timeScale);
    }

    // Opens a screen as the tool menu would, and returns it once on top.
    BaseWidget* open(WidgetType type, const QString& data = QString())
    {
        window->slot_widgetChanged(type, data);
        drain();
        BaseWidget* top = window->currentWidget();
        return top && top->widgetType() == type ? top : nullptr;
    }
    BaseWidget* top() const { return window->currentWidget(); }

    // Touches: local is a point of the screen's own layout.
    void press(BaseWidget* screen, QPointF local) { send(QEvent::MouseButtonPress, screen, local, Qt::LeftButton); }
    void release(BaseWidget* screen, QPointF local) { send(QEvent::MouseButtonRelease, screen, local, Qt::NoButton); }
    void tap(BaseWidget* screen, QPointF local)
    {
        press(screen, local);
        release(screen, local);
        QCoreApplication::processEvents();
    }

    // The text of the visible text item drawn at a point of the screen.
    QString textAt(BaseWidget* screen, QPointF local) const
    {
        for (QGraphicsItem* item : window->scene()->items(screen->mapToScene(local))) {
            auto* text = dynamic_cast<TextItem*>(item);
            if (text && text->isVisible())
                return text->text();
        }
        return QString();
    }
    // True when some visible item of the screen is drawn at the point.
    bool shownAt(BaseWidget* screen, QPointF local) const
    {
        for (QGraphicsItem* item : window->scene()->items(screen->mapToScene(local)))
            if (item->isVisible() && item != screen && screen->isAncestorOf(item))
                return true;
        return false;
    }

    // One word of the board's state ("X", "Z", "moving" ...).
    std::string boardState(const std::string& key) const
    {
        std::istringstream in(board.control("state"));
        std::string w;
        while (in >> w)
            if (w.compare(0, key.size() + 1, key + ":") == 0)
                return w.substr(key.size() + 1);
        return std::string();
    }
    double boardAxis(const std::string& axis) const
    {
        const std::string v = boardState(axis);
        return v.empty() ? 0.0 : std::stod(v);
    }
    // Waits until the board stands still with nothing held and the hub knows.
    bool waitBoardStill()
    {
        return settle([&] { return boardState("moving") == "0" && boardState("queued") == "0" && !hub()->isMoving(); },
                      20000);
    }
    // The board commands (not the poller's queries) from the given index on.
    std::vector<std::string> commandsSince(size_t from) const
    {
        std::vector<std::string> all = boardCommands(board);
        return from < all.size() ? std::vector<std::string>(all.begin() + long(from), all.end())
                                 : std::vector<std::string>();
    }
    size_t commandCount() const { return boardCommands(board).size(); }
    // Waits until the board has received at least n commands since from.
    std::vector<std::string> waitCommands(size_t from, size_t n)
    {
        settle([&] { return commandsSince(from).size() >= n; });
        return commandsSince(from);
    }

    QString configValue(const QString& key) const
    {
        QSettings ini(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
        return ini.value(key).toString();
    }

    void saveRender(const QString& name) const
    {
        QImage image(1024, 600, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        window->scene()->render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
        painter.end();
        saveRenderFile(image, name);
    }

private:
    void send(QEvent::Type type, BaseWidget* screen, QPointF local, Qt::MouseButtons buttons)
    {
        QGraphicsView* view = window->scene()->view();
        const QPoint at = view->mapFromScene(screen->mapToScene(local));
        const QPoint global = view->viewport()->mapToGlobal(at);
        QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
};

// True when the lines hold the expected ones in this order (others between).
inline bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    size_t k = 0;
    for (const std::string& l : lines)
        if (k < expected.size() && l == expected[k])
            ++k;
    return k == expected.size();
}
