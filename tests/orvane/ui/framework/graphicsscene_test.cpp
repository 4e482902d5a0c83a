// The scene shown through its view turned by 180 degrees: taps land on the
// item drawn at the touched point, touches are reported in screen
// coordinates after the items saw them, and the background picture is drawn
// behind everything (or left to the scene's brush when it is missing).
#include "ScreenTestKit.h"

#include <QBrush>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <vector>

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

struct Reports {
    explicit Reports(GraphicsScene& scene)
    {
        QObject::connect(&scene, &GraphicsScene::sig_mousePress, [this](int x, int y) {
            presses.push_back(QPoint(x, y));
        });
        QObject::connect(&scene, &GraphicsScene::sig_mouseRelease, [this](int x, int y) {
            releases.push_back(QPoint(x, y));
        });
    }
    std::vector<QPoint> presses;
    std::vector<QPoint> releases;
};

TEST(GraphicsScene, ViewIsTurnedAndFramelessAndCoversTheScreen)
{
    ScreenRig rig;
    QGraphicsView* view = rig.view();
    EXPECT_EQ(view->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1024, 600));
    EXPECT_EQ(rig.scene.sceneRect(), QRectF(0, 0, 1024, 600));
    EXPECT_EQ(view->transform().m11(), -1.0);
    EXPECT_EQ(view->transform().m22(), -1.0);
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(GraphicsScene, TapLandsOnTheItemDrawnAtThatScenePoint)
{
    ScreenRig rig;
    // Two targets in opposite corners: with a view that were not turned, a
    // tap meant for one would land on the other.
    auto* topLeft = new TouchTarget(QRectF(0, 0, 200, 100), rig.root);
    topLeft->setPos(20, 20);
    auto* bottomRight = new TouchTarget(QRectF(0, 0, 200, 100), rig.root);
    bottomRight->setPos(804, 480);

    rig.tapScene(QPointF(120, 70));
    EXPECT_EQ(topLeft->presses, 1);
    EXPECT_EQ(topLeft->releases, 1);
    EXPECT_EQ(bottomRight->presses, 0);

    rig.tapScene(QPointF(900, 530));
    EXPECT_EQ(bottomRight->presses, 1);
    EXPECT_EQ(topLeft->presses, 1);
}

TEST(GraphicsScene, ReportsTouchesInScreenCoordinatesAfterTheItemSawThem)
{
    ScreenRig rig;
    Reports reports(rig.scene);
    auto* target = new TouchTarget(QRectF(0, 0, 100, 100), rig.root);
    int pressesSeenAtReport = -1;
    QObject::connect(&rig.scene, &GraphicsScene::sig_mousePress,
                     [&](int, int) { pressesSeenAtReport = target->presses; });

    const QPoint corner = rig.screenOf(QPointF(0, 0));
    rig.press(corner);
    rig.release(corner);

    ASSERT_EQ(reports.presses.size(), 1u);
    ASSERT_EQ(reports.releases.size(), 1u);
    // The item took the press and the report still came, after it.
    EXPECT_EQ(pressesSeenAtReport, 1);
    // Scene (0, 0) is the far corner of the panel.
    EXPECT_NEAR(reports.presses[0].x(), 1023, 1);
    EXPECT_NEAR(reports.presses[0].y(), 599, 1);
    EXPECT_EQ(reports.releases[0], reports.presses[0]);

    // Moving right in the scene moves left on the panel.
    rig.tapScene(QPointF(300, 200));
    ASSERT_EQ(reports.presses.size(), 2u);
    EXPECT_NEAR(reports.presses[1].x(), 1023 - 300, 1);
    EXPECT_NEAR(reports.presses[1].y(), 599 - 200, 1);
}

TEST(GraphicsScene, PressOnEmptySceneIsReportedToo)
{
    ScreenRig rig;
    Reports reports(rig.scene);
    rig.tapScene(QPointF(512, 300));
    EXPECT_EQ(reports.presses.size(), 1u);
    EXPECT_EQ(reports.releases.size(), 1u);
}

TEST(GraphicsScene, BackgroundPictureIsDrawnBehindTheItems)
{
    ScreenRig rig;
    QTemporaryDir dir;
    QImage picture(1024, 600, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    const QString path = dir.filePath("bg.png");
    ASSERT_TRUE(picture.save(path));

    rig.scene.setBackground(path);
    auto* item = new TouchTarget(QRectF(0, 0, 50, 50), rig.root);
    item->setPos(100, 100);
    QImage image = rig.render();
    EXPECT_EQ(QColor(image.pixel(500, 300)), QColor(10, 200, 30));
    EXPECT_EQ(QColor(image.pixel(125, 125)), QColor(Qt::darkGreen));

    // A missing picture leaves the background to the scene's own brush.
    rig.scene.setBackgroundBrush(QColor(200, 0, 0));
    rig.scene.setBackground(dir.filePath("missing.png"));
    image = rig.render();
    EXPECT_EQ(QColor(image.pixel(500, 300)), QColor(200, 0, 0));
}



} // namespace
