// The test main's own rule: a string-based connection naming a signal or a
// slot that does not exist fails the test that made it (Qt only warns), while
// sound connections and other warnings fail nothing.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

namespace ORVANE_TEST_UNIT {

void connectToAMissingSignal()
{
    QObject sender;
    QObject receiver;
    QObject::connect(&sender, SIGNAL(noSuchSignal()), &receiver, SLOT(deleteLater()));
}

void connectToAMissingSlot()
{
    QTimer sender;
    QObject receiver;
    QObject::connect(&sender, SIGNAL(timeout()), &receiver, SLOT(noSuchSlot()));
}

TEST(TestMain, ConnectionToAMissingSignalFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(connectToAMissingSignal(),
                            "broken connection: QObject::connect: No such signal QObject::noSuchSignal()");
}

TEST(TestMain, ConnectionToAMissingSlotFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(connectToAMissingSlot(),
                            "broken connection: QObject::connect: No such slot QObject::noSuchSlot()");
}

TEST(TestMain, SoundConnectionsAndOtherWarningsPass)
{
    QTimer sender;
    QObject receiver;
    EXPECT_TRUE(QObject::connect(&sender, SIGNAL(timeout()), &receiver, SLOT(deleteLater())));
    qWarning("QObject::connect: a warning about something else");
}

} // namespace
