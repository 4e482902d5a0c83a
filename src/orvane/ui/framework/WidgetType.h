// The number of every screen. Screens ask for one another by these numbers
// (BaseWidget::changeWidget); the main window's factory turns them into
// screens. The type travels in queued signals, so it is a plain enumeration
// registered as a meta type.
#pragma once
#include <QMetaType>

enum WidgetType {
    WIDGET_PRINT = 0,               // print in progress (data: the file)
    WIDGET_BUILD = 1,               // home: print sources
    WIDGET_PREHEAT = 2,
    WIDGET_SERIAL_NUMBER = 3,       // data: the scanner's input device
    WIDGET_TOOLBAR = 4,             // the tool bar itself; never created
    WIDGET_STATUSBAR = 5,           // the status bar itself; never created
    WIDGET_PRINT_LIST = 6,
    WIDGET_FILAMENT = 7,
    WIDGET_TOOL = 8,
    WIDGET_FILE_LIST = 9,           // data: the directory
    WIDGET_FILE_PREVIEW = 10,       // data: the file
    WIDGET_SETTING = 11,
    WIDGET_MANUAL = 12,
    WIDGET_UPDATE = 13,
    WIDGET_LANGUAGE = 14,
    WIDGET_PRINTER_INFO = 15,
    WIDGET_ABOUT = 16,
    WIDGET_CLOUD = 17,
    WIDGET_STATUS = 18,
    WIDGET_MAINTENANCE = 19,
    WIDGET_SAVE_LOG = 20,
    WIDGET_PLATFORM = 21,
    WIDGET_REPLACE_EXTRUDER = 22,   // data: the maintenance topic
    WIDGET_WIFI_AP = 23,
    WIDGET_NONE_24 = 24,
    WIDGET_WLAN = 25,
    WIDGET_NETWORK_IP = 26,
    WIDGET_FILAMENT_CHANGE = 27,    // data: 0 load, other unload
    WIDGET_CALIBRATION = 28,
    WIDGET_MANUAL_CALIBRATION = 29,
    WIDGET_AUTOLEVEL = 30,
    WIDGET_LEVEL_PATTERN = 31,
    WIDGET_HOME = 32,
    WIDGET_FILAMENT_CLEAN = 33,
    WIDGET_AIR_FILTER = 34,
    WIDGET_BOX_TEMPERATURE = 35,
    WIDGET_BRIGHTNESS = 36,
    WIDGET_BOX_LIGHT = 37,
    WIDGET_CAMERA = 38,
    WIDGET_NONE_39 = 39,
    WIDGET_CAMERA_PICTURE = 40,
    WIDGET_PICTURE_LIST = 41,       // data: the picture directory
    WIDGET_PLAY_VIDEO = 42,         // data: the video directory
    WIDGET_VIDEO_DISPLAY = 43,
    WIDGET_DELAY_INTERVAL = 44,
    WIDGET_NAMED_MACHINE = 45
};

Q_DECLARE_METATYPE(WidgetType)
