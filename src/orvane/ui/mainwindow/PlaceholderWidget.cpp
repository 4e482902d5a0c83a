// A screen type the program has no screen for: a titled empty screen of that
// type, so a request for it still leads somewhere the back button leaves.
#include "PlaceholderWidget.h"

#include <QCoreApplication>
#include <QFileInfo>

// The title is set twice. The base gets the plain title for the type. For a print, file preview or
// file list screen opened on a non-empty path, the title is then replaced by that title, ": " and
// the last path component. For example, a file preview screen opened on "/mnt/usb/cube.gcode" is
// titled "Preview: cube.gcode". Every other type, or an empty path, keeps the plain title.
PlaceholderWidget::PlaceholderWidget(WidgetType type, const QString& data, QGraphicsItem* parent)
    : BaseWidget(type, titleFor(type), parent), m_data(data)
{
    // A file or directory the screen was opened on shows after the title.
    if (!data.isEmpty() && (type == WIDGET_PRINT || type == WIDGET_FILE_PREVIEW || type == WIDGET_FILE_LIST))
        setTitle(titleFor(type) + QStringLiteral(": ") + QFileInfo(data).fileName());
}

// The title comes from a fixed table of English keys. The key is translated when called, so the
// current language applies at the time the screen is built.
QString PlaceholderWidget::titleFor(WidgetType type)
{
    // Entries are indexed by the integer value of WidgetType, so their order must follow that
    // enum. A new type needs its key at its own position, or every later type shows the wrong
    // title. QT_TRANSLATE_NOOP only marks each key for extraction and leaves the literal in the
    // table.
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Printing"),        // 0
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Build"),           // 1
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Preheat"),         // 2
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Serial Number"),   // 3
        "",                                                        // 4 tool bar
        "",                                                        // 5 status bar
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Print List"),      // 6
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Filament"),        // 7
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Tool"),            // 8
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Files"),           // 9
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Preview"),         // 10
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Setting"),         // 11
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Manual"),          // 12
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Update"),          // 13
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Language"),        // 14
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Printer Info"),    // 15
        QT_TRANSLATE_NOOP("PlaceholderWidget", "About"),           // 16
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Cloud"),           // 17
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Status"),          // 18
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Maintenance"),     // 19
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Save Log"),        // 20
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Platform"),        // 21
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Maintenance"),     // 22
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Hotspot"),         // 23
        "",                                                        // 24
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Wi-Fi"),           // 25
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Ethernet"),        // 26
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Filament"),        // 27
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Calibration"),     // 28
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Manual Calibration"), // 29
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Auto Level"),      // 30
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Level Pattern"),   // 31
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Home"),            // 32
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Nozzle Clean"),    // 33
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Air Filter"),      // 34
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Box Temperature"), // 35
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Brightness"),      // 36
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Light"),           // 37
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Camera"),          // 38
        "",                                                        // 39
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Pictures"),        // 40
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Pictures"),        // 41
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Videos"),          // 42
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Camera"),          // 43
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Interval"),        // 44
        QT_TRANSLATE_NOOP("PlaceholderWidget", "Machine Name"),    // 45
    };
    // The table length is taken from the array itself, so the range check follows any entry added
    // or removed. With the 46 entries here, n is 46.
    const int n = int(sizeof titles / sizeof titles[0]);
    // A negative type, or one past the table (46 or more here), gets a null QString instead of
    // reading outside the array.
    if (int(type) < 0 || int(type) >= n)
        return QString();
    // The context must match the one given to QT_TRANSLATE_NOOP. Without a match, or without a
    // loaded translation, the English key itself is returned.
    return QCoreApplication::translate("PlaceholderWidget", titles[type]);
}
