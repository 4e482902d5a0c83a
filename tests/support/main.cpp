// Test entry: a QApplication on the offscreen platform (items, scenes and
// timers need one), then every GoogleTest case of the executable. Fonts come
// from the checkout's fontconfig file unless the caller chose another.
// A string-based connection that names a signal or slot which does not exist
// only warns at run time; the message handler turns that warning into a
// failure of the test that made the connection.
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdio>

#include "ScreenPlatform.h"

namespace {

QtMessageHandler g_previousHandler = nullptr;

void failOnBrokenConnection(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QObject::connect:"))
        && (message.contains(QLatin1String("No such signal")) || message.contains(QLatin1String("No such slot"))))
        ADD_FAILURE() << "broken connection: " << message.toStdString();
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", ORVANE_SOURCE_DIR "/etc/fonts.conf");
    g_previousHandler = qInstallMessageHandler(failOnBrokenConnection);
    ScreenPlatform::prepare(); // the program's own font scale
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
