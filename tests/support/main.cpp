// Test entry: a QApplication on the offscreen platform (items, scenes and
// timers need one), then every GoogleTest case of the executable. Fonts come
// from the checkout's fontconfig file unless the caller chose another.
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", ORVANE_SOURCE_DIR "/etc/fonts.conf");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
