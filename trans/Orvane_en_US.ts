<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>Printer is busy</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>Francais</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Espanol</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>Serial No Response, Recovering</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>File transferring</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>Transferring file</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>, please wait...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>File Error</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>Insufficient memory space, please delete some models, pictures and other files</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>Serial Abnormal. Recovering...</translation>
    </message>
    <message>
        <source>ch341-uart converter now disconnected,please contact after-sales team</source>
        <translation>CH341 UART converter disconnected, please contact the after-sales team</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>The serial link has been restored</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>Restore failed, please contact the after-sales service.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>Extruder</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Platform</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>heating time out! auto stop</source>
        <translation> heating timed out! Stopped automatically</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>Power failure during last build! Do you want to continue printing?</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>Automatic shutdown after 300s</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>Printing finished, time used</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>Continue printing or not?</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>Please confirm that the platform has been cleaned and select to print</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>Printer is printing, please stop!</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>Shut down</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>Sure to shut down?</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>Machine Name</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>Invalid IP address.</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>Preheat</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>Print List</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filament</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>Printer Info</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>Save Log</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Platform</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Hotspot</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>Manual Calibration</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>Auto Level</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>Level Pattern</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>Nozzle Clean</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>Air Filter</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>Box Temperature</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>Machine Name</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>Update Log:</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>Machine Name</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>Air Filter</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>Platform Heat Hold</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>Box Light</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>Filament Check</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>Power-Loss Resume</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>Auto Shut Down</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>Brightness Settings</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Factory Reset</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>Printer is busy</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>Shut down when the print is complete?</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>Restore factory settings?</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>Unloaded</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>Level and Calibration</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>status</source>
        <translation>status</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>upgrade</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Tool</translation>
    </message>
</context>
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>Francais</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Espanol</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>metric unit</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>english unit</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
</context>
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>Machine Type:</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>Machine Name:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Software Version:</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>Firmware Version:</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>Update Time:</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>Build Volume:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>Usage Counter:</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>Extruder Number:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>Serial Number:</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>Ethernet IP:</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>WiFi IP:</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>Registration Code:</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Polar Code:</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>Filament Used:</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>Ethernet MAC:</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>AirFilterWidget</name>
    <message>
        <source>Air Filter</source>
        <translation>Air Filter</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>Open the air filter button, and the filter will be turned on after printing</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>Manual Filtering</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>Filtering...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>remain Time:</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>Box Light</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>Platform Preservation</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>Platform insulation duration (min): duration of platform insulation after printing</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>Unable to check the update, please check the network</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>All packages are lastest versions!</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Download error</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>Downing</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>New version detected, do you want to upgrade?</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>Updating, do not power off!</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>Update completed, the device will be restarts</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>update failed!, please try again!</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>Update failed!</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>checking,please wait...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>Unable to check the update, please check the network</translation>
    </message>
</context>
</TS>
