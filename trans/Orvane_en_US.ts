<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
        <translation>Wi-Fi IP:</translation>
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
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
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
        <translation>Remaining Time: </translation>
    </message>
</context>
<context>
    <name>AutolevelWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>Auto Level</translation>
    </message>
    <message>
        <source>Auto leveling</source>
        <translation>Auto leveling</translation>
    </message>
    <message>
        <source>If this function is enabled, the auxiliary leveling data will be recorded and applied during printing</source>
        <translation>If this function is enabled, the auxiliary leveling data will be recorded and applied during printing</translation>
    </message>
    <message>
        <source>Leveling Before Printing</source>
        <translation>Leveling Before Printing</translation>
    </message>
    <message>
        <source>With this function enabled, the printer will perform auxiliary leveling before printing</source>
        <translation>With this function enabled, the printer will perform auxiliary leveling before printing</translation>
    </message>
    <message>
        <source>Grid Data</source>
        <translation>Grid Data</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>printer is busy</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>The motion board does not answer: no work can start. Check its cable, or restart the printer.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>A heater fault stands: no work can start until the readings are good again.</translation>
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
        <translation>Keep Platform Warm</translation>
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
    <name>BuildWidget</name>
    <message>
        <source>List</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Storage</translation>
    </message>
    <message>
        <source>U Disk</source>
        <translation>U Disk</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The memory is less than 200M, please manually delete some pictures, videos and model files</source>
        <translation>Less than 200 MB of storage is free, please delete some pictures, videos and model files</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>CalibrationWidget</name>
    <message>
        <source>Level and calibration</source>
        <translation>Level and calibration</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z Calibration</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>Auto Level</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>printer is printing, please pause</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>Printer is printing, please stop!</translation>
    </message>
</context>
<context>
    <name>CameraGridWidget</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>Sure to remove it?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Fail!</source>
        <translation>Fail!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Success!</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>no File</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>Please reinsert the USB disk!</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Insufficient space on the USB drive</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copy Success!</source>
        <translation>Copy Success!</translation>
    </message>
    <message>
        <source>Copy Failed!</source>
        <translation>Copy Failed!</translation>
    </message>
</context>
<context>
    <name>CameraPictureWidget</name>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Delay Video</source>
        <translation>Delay Video</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video Display</source>
        <translation>Video Display</translation>
    </message>
    <message>
        <source>Delay interval</source>
        <translation>Delay interval</translation>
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
        <translation>All packages are the latest versions!</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Download error</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>Downloading...</translation>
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
        <translation>Update completed, the device will restart</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>update failed, please try again!</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>Update failed!</translation>
    </message>
    <message>
        <source>Downloading Kernel Package ...</source>
        <translation>Downloading Kernel Package ...</translation>
    </message>
    <message>
        <source>Downloading Control Package ...</source>
        <translation>Downloading Control Package ...</translation>
    </message>
    <message>
        <source>Downloading Library Package ...</source>
        <translation>Downloading Library Package ...</translation>
    </message>
    <message>
        <source>Downloading Software Package ...</source>
        <translation>Downloading Software Package ...</translation>
    </message>
</context>
<context>
    <name>CloudWidget</name>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Quillmarch Cloud</source>
        <translation>Quillmarch Cloud</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Registration code: </source>
        <translation>Registration code: </translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>Web site: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>please check the network</source>
        <translation>please check the network</translation>
    </message>
    <message>
        <source>Polar Cloud</source>
        <translation>Polar Cloud</translation>
    </message>
    <message>
        <source>Account: </source>
        <translation>Account: </translation>
    </message>
    <message>
        <source>PIN: </source>
        <translation>PIN: </translation>
    </message>
    <message>
        <source>Please delete the printer in the cloud first</source>
        <translation>Please delete the printer in the cloud first</translation>
    </message>
    <message>
        <source>Please enter the Polar Cloud account and PIN first</source>
        <translation>Please enter the Polar Cloud account and PIN first</translation>
    </message>
</context>
<context>
    <name>DelayIntervalWidget</name>
    <message>
        <source>Delay Interval</source>
        <translation>Delay Interval</translation>
    </message>
    <message>
        <source>The number of images is captured according to the model printing time. The larger the value is, the more photos are taken and the smaller the time interval for recording printing is</source>
        <translation>The number of images is captured according to the model printing time. The larger the value is, the more photos are taken and the smaller the time interval for recording printing is</translation>
    </message>
    <message>
        <source>Note: The larger the value is, the more memory will be occupied after saving the delayed video.Recording will stop when memory is full</source>
        <translation>Note: The larger the value is, the more memory will be occupied after saving the delayed video. Recording will stop when memory is full</translation>
    </message>
</context>
<context>
    <name>FilamentChangeWidget</name>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>Unload</translation>
    </message>
    <message>
        <source>Custom Filament</source>
        <translation>Custom Filament</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>printer is printing, please pause</translation>
    </message>
    <message>
        <source>Please set the extruder temperature</source>
        <translation>Please set the extruder temperature</translation>
    </message>
    <message>
        <source>Heating</source>
        <translation>Heating</translation>
    </message>
    <message>
        <source>Filament Loading has been canceled</source>
        <translation>Filament Loading has been canceled</translation>
    </message>
    <message>
        <source>The nozzle is heated and the filament is being fed</source>
        <translation>The nozzle is heated and the filament is being fed</translation>
    </message>
    <message>
        <source>After the nozzle is heated, press the nozzle platen, squeeze the filament downward, and then quickly pull it out from the nozzle</source>
        <translation>After the nozzle is heated, press the nozzle platen, squeeze the filament downward, and then quickly pull it out from the nozzle</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Complete</translation>
    </message>
    <message>
        <source>When the print head is heating, please feed the filament into the print head&apos;s feed wheel as shown in the figure</source>
        <translation>When the print head is heating, please feed the filament into the print head&apos;s feed wheel as shown in the figure</translation>
    </message>
</context>
<context>
    <name>FilamentClean</name>
    <message>
        <source>Clean</source>
        <translation>Clean</translation>
    </message>
    <message>
        <source>When switching different materials, please be sure to fully clean the residual silk material inside the nozzle;The material with higher temperature is used for cleaning. For example, the printed material was PC before, but PLA needs to be printed now, the material PC with higher temperature is selected for cleaning.</source>
        <translation>When switching different materials, please be sure to fully clean the residual silk material inside the nozzle; the material with higher temperature is used for cleaning. For example, the printed material was PC before, but PLA needs to be printed now, the material PC with higher temperature is selected for cleaning.</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filament</translation>
    </message>
    <message>
        <source>Please confirm that the new silk material has been loaded, and manually insert the new silk material into the wire feeding wheel;</source>
        <translation>Please confirm that the new silk material has been loaded, and manually insert the new silk material into the wire feeding wheel;</translation>
    </message>
    <message>
        <source>Note: Raw materials have been removed before cleaning, and new silk material has been inserted.</source>
        <translation>Note: Raw materials have been removed before cleaning, and new silk material has been inserted.</translation>
    </message>
    <message>
        <source>Current Filament: </source>
        <translation>Current Filament: </translation>
    </message>
    <message>
        <source>Heating nozzle...</source>
        <translation>Heating nozzle...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>printer is busy</translation>
    </message>
    <message>
        <source>Spinning, remaining silk material cleaning...
 It is estimated that the cleaning will stop automatically after 5 minutes of cleaning</source>
        <translation>Spinning, remaining silk material cleaning...
 It is estimated that the cleaning will stop automatically after 5 minutes of cleaning</translation>
    </message>
    <message>
        <source>Clean finished</source>
        <translation>Cleaning finished</translation>
    </message>
</context>
<context>
    <name>FilamentWidget</name>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Unload</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>Clean</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>printer is printing, please pause</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>Printer is printing, please stop!</translation>
    </message>
</context>
<context>
    <name>FileListWidget</name>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Storage</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>Please reinsert the USB disk!</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>No File</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>no File</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>Insufficient storage space, please delete some models, pictures and other files</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Insufficient space on the USB drive</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Failed!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Success!</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>Sure to remove it?</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>Success to delete model.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>Fail to delete model, please try again later.</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>There is no file.</translation>
    </message>
</context>
<context>
    <name>FilePreviewWidget</name>
    <message>
        <source>File exists</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>File name already exist in print list.</source>
        <translation>File name already exists in print list.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Model out of range</source>
        <translation>Model out of range</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Success to add model to print list.</source>
        <translation>Success to add model to print list.</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Fail to add model to print list, please try again later.</source>
        <translation>Fail to add model to print list, please try again later.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>print file error</source>
        <translation>print file error</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warn</translation>
    </message>
    <message>
        <source>Right Filament usedup, please load</source>
        <translation>Right filament used up, please load filament</translation>
    </message>
    <message>
        <source>Fail to add model to print list: storage full</source>
        <translation>Fail to add model to print list: storage full</translation>
    </message>
    <message>
        <source>print file error: storage full</source>
        <translation>print file error: storage full</translation>
    </message>
    <message>
        <source>print file error: a download or an upload is still writing a file of this name</source>
        <translation>print file error: a download or an upload is still writing a file of this name</translation>
    </message>
</context>
<context>
    <name>HeaterFault</name>
    <message>
        <source>The motion board reports no usable temperature or an error.</source>
        <translation>The motion board reports no usable temperature or an error.</translation>
    </message>
    <message>
        <source>The extruder did not heat up.</source>
        <translation>The extruder did not heat up.</translation>
    </message>
    <message>
        <source>The platform did not heat up.</source>
        <translation>The platform did not heat up.</translation>
    </message>
    <message>
        <source>The extruder lost its temperature.</source>
        <translation>The extruder lost its temperature.</translation>
    </message>
    <message>
        <source>The platform lost its temperature.</source>
        <translation>The platform lost its temperature.</translation>
    </message>
    <message>
        <source>The heaters were switched off.</source>
        <translation>The heaters were switched off.</translation>
    </message>
    <message>
        <source>The print was stopped and the heaters switched off.</source>
        <translation>The print was stopped and the heaters switched off.</translation>
    </message>
    <message>
        <source>Work ended, heaters off.</source>
        <translation>Work ended, heaters off.</translation>
    </message>
    <message>
        <source>The extruder got too hot.</source>
        <translation>The extruder got too hot.</translation>
    </message>
    <message>
        <source>The platform got too hot.</source>
        <translation>The platform got too hot.</translation>
    </message>
</context>
<context>
    <name>HomeWidgets</name>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>I&apos;m homing! Please wait...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>Completed!</translation>
    </message>
</context>
<context>
    <name>JobFailure</name>
    <message>
        <source>The print file cannot be opened: %1</source>
        <translation>The print file cannot be opened: %1</translation>
    </message>
    <message>
        <source>The print file cannot be read: %1</source>
        <translation>The print file cannot be read: %1</translation>
    </message>
    <message>
        <source>The print file changed while it was printed</source>
        <translation>The print file changed while it was printed</translation>
    </message>
    <message>
        <source>The print file holds bytes that are not text (line %1)</source>
        <translation>The print file holds bytes that are not text (line %1)</translation>
    </message>
    <message>
        <source>The print file ended at line %1 of %2</source>
        <translation>The print file ended at line %1 of %2</translation>
    </message>
    <message>
        <source>The print file gives no extruder temperature</source>
        <translation>The print file gives no extruder temperature</translation>
    </message>
    <message>
        <source>The heaters did not reach the print temperature in time. The print was stopped.</source>
        <translation>The heaters did not reach the print temperature in time. The print was stopped.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>No such device</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>No such device or address</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Stale file handle</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>The job does not start: its number cannot be saved in the settings (%1)</source>
        <translation>The job does not start: its number cannot be saved in the settings (%1)</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, inside the header or a preview image</source>
        <translation>The print file&apos;s header is damaged: its G-code would start at byte %1, inside the header or a preview image</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, past the file&apos;s end (%2 bytes)</source>
        <translation>The print file&apos;s header is damaged: its G-code would start at byte %1, past the file&apos;s end (%2 bytes)</translation>
    </message>
    <message>
        <source>The print file&apos;s lines end in carriage returns without line feeds: nothing of it can be printed</source>
        <translation>The print file&apos;s lines end in carriage returns without line feeds: nothing of it can be printed</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>The print file is not the one the resume record was made for: its content has changed. It is not resumed</source>
        <translation>The print file is not the one the resume record was made for: its content has changed. It is not resumed</translation>
    </message>
    <message>
        <source>The print ran to its end, but the motion board was lost while the head was parked: the head stands where the board stopped</source>
        <translation>The print ran to its end, but the motion board was lost while the head was parked: the head stands where the board stopped</translation>
    </message>
    <message>
        <source>The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped.</source>
        <translation>The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped.</translation>
    </message>
    <message>
        <source>Line %1 asks a heater for %2 degrees, beyond its limit of %3. The print was stopped.</source>
        <translation>Line %1 asks a heater for %2 degrees, beyond its limit of %3. The print was stopped.</translation>
    </message>
    <message>
        <source>Not resumed: the record&apos;s line %1 is past the file&apos;s end (%2 lines). Put the file back, or print it anew.</source>
        <translation>Not resumed: the record&apos;s line %1 is past the file&apos;s end (%2 lines). Put the file back, or print it anew.</translation>
    </message>
</context>
<context>
    <name>KeyboardItem</name>
    <message>
        <source>At most %1 characters: no more can be typed.</source>
        <translation>At most %1 characters: no more can be typed.</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>LevelPatternWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>Auto Level</translation>
    </message>
    <message>
        <source>/  25</source>
        <translation>/  25</translation>
    </message>
    <message>
        <source>Face value: </source>
        <translation>Face value: </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Auto leveling Complete!</source>
        <translation>Auto leveling Complete!</translation>
    </message>
    <message>
        <source>The leveling data is abnormal. Check the sensor and try again</source>
        <translation>The leveling data is abnormal. Check the sensor and try again</translation>
    </message>
    <message>
        <source>Clean the platform and ensure that there are no foreign bodies on the platform. Ensure that the sensor has no foreign bodies</source>
        <translation>Clean the platform and ensure that there are no foreign bodies on the platform. Ensure that the sensor has no foreign bodies</translation>
    </message>
    <message>
        <source>Point %1 is %2 mm off the platform centre&apos;s height, beyond the %3 mm leveling can correct. Earlier data is kept.</source>
        <translation>Point %1 is %2 mm off the platform centre&apos;s height, beyond the %3 mm leveling can correct. Earlier data is kept.</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</translation>
    </message>
    <message>
        <source>At X %1 mm, Y %2 mm the platform is %3 mm off the centre&apos;s height; leveling corrects %4 mm. Earlier data is kept.</source>
        <translation>At X %1 mm, Y %2 mm the platform is %3 mm off the centre&apos;s height; leveling corrects %4 mm. Earlier data is kept.</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>preparing</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>Resuming...</source>
        <translation>Resuming...</translation>
    </message>
    <message>
        <source>heating</source>
        <translation>Heating</translation>
    </message>
    <message>
        <source>Remain Time: </source>
        <translation>Remaining Time: </translation>
    </message>
    <message>
        <source>Build Time: </source>
        <translation>Print Time: </translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausing...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Adjust Temperature</source>
        <translation>Adjust Temperature</translation>
    </message>
    <message>
        <source>Pausing... please wait...</source>
        <translation>Pausing... please wait...</translation>
    </message>
    <message>
        <source>Filament usedup</source>
        <translation>Filament used up</translation>
    </message>
    <message>
        <source>Right Filament usedup</source>
        <translation>Right filament used up</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Are you sure to abort printing?</source>
        <translation>Are you sure to abort printing?</translation>
    </message>
    <message>
        <source>Coordinate abnormal, please reboot!</source>
        <translation>Coordinate abnormal, please reboot!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>Board link lost</translation>
    </message>
    <message>
        <source>Board lost</source>
        <translation>Board lost</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>The filament ran out. Load filament, then continue printing?</source>
        <translation>The filament ran out. Load filament, then continue printing?</translation>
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
        <translation>Insufficient storage space, please delete some models, pictures and other files</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>Serial Abnormal. Recovering...</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>The serial has been restored</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>Restore failure, Please contact the after-sales service.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>Power failure during the last print! Do you want to continue printing?</translation>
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
        <translation>shut down</translation>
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
    <message>
        <source>The power-loss record cannot be written (is the storage full?). This job has no power-loss protection.</source>
        <translation>The power-loss record cannot be written (is the storage full?). This job has no power-loss protection.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: no print line was recorded.</source>
        <translation>Power failure during the last print! It cannot be resumed: no print line was recorded.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file was not found.</source>
        <translation>Power failure during the last print! It cannot be resumed: its file was not found.</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>Board link lost</translation>
    </message>
    <message>
        <source>Board link lost. The print waits for it.</source>
        <translation>Board link lost. The print waits for it.</translation>
    </message>
    <message>
        <source>The motion board restarted. The print was stopped.</source>
        <translation>The motion board restarted. The print was stopped.</translation>
    </message>
    <message>
        <source>The board link was lost and it cannot be told which line the board ran last. The print was stopped.</source>
        <translation>The board link was lost and it cannot be told which line the board ran last. The print was stopped.</translation>
    </message>
    <message>
        <source>The resume record cannot be written (is the storage full?). An interrupted job cannot be resumed.</source>
        <translation>The resume record cannot be written (is the storage full?). An interrupted job cannot be resumed.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record belongs to another job.</source>
        <translation>Power failure during the last print! It cannot be resumed: its record belongs to another job.</translation>
    </message>
    <message>
        <source>The last build was interrupted! It is not resumed: its resume record belongs to an earlier job.</source>
        <translation>The last print was interrupted! It is not resumed: its resume record belongs to an earlier job.</translation>
    </message>
    <message>
        <source>The extruder&apos;s preheating time is over: its heater is off.</source>
        <translation>The extruder&apos;s preheating time is over: its heater is off.</translation>
    </message>
    <message>
        <source>The platform&apos;s preheating time is over: its heater is off.</source>
        <translation>The platform&apos;s preheating time is over: its heater is off.</translation>
    </message>
    <message>
        <source>The settings cannot be saved (%1). No print job can start.</source>
        <translation>The settings cannot be saved (%1). No print job can start.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The print was stopped.</source>
        <translation>The motion board stopped answering. The print was stopped.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The work on the machine was ended and the heaters switched off.</source>
        <translation>The motion board stopped answering. The work on the machine was ended and the heaters switched off.</translation>
    </message>
    <message>
        <source>The motion board restarted. The work on the machine was ended and the heaters switched off.</source>
        <translation>The motion board restarted. The work on the machine was ended and the heaters switched off.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file now holds another model.</source>
        <translation>Power failure during the last print! It cannot be resumed: its file now holds another model.</translation>
    </message>
    <message>
        <source>The end of this print could not be recorded: the storage cannot be written. If the next start offers to continue it, answer No.</source>
        <translation>The end of this print could not be recorded: the storage cannot be written. If the next start offers to continue it, answer No.</translation>
    </message>
    <message>
        <source>The motion board reports no usable temperature or an error: the heaters stay off until it reports good readings again.</source>
        <translation>The motion board reports no usable temperature or an error: the heaters stay off until it reports good readings again.</translation>
    </message>
    <message>
        <source>The motion board reported a temperature that cannot be: nothing new heats until its readings are good again.</source>
        <translation>The motion board reported a temperature that cannot be: nothing new heats until its readings are good again.</translation>
    </message>
    <message>
        <source>buildSize Z is error, please calibration z axis!</source>
        <translation>buildSize Z is error, please calibration z axis!</translation>
    </message>
    <message>
        <source>The platform was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>The platform was not heated to %1 °C: its limit is %2 °C.</translation>
    </message>
    <message>
        <source>The extruder was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>The extruder was not heated to %1 °C: its limit is %2 °C.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record asks for a temperature beyond the heaters&apos; limits.</source>
        <translation>Power failure during the last print! It cannot be resumed: its record asks for a temperature beyond the heaters&apos; limits.</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>The motion board does not answer: no work can start. Check its cable, or restart the printer.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>A heater fault stands: no work can start until the readings are good again.</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Copy Log</source>
        <translation>Copy Log</translation>
    </message>
    <message>
        <source>How to replace the extruder?</source>
        <translation>How to replace the extruder?</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>What about the nozzle plug?</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>How to remove flexible platform steel plate?</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>What if the print film on the steel plate of flexible platform is damaged?</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>How to place flexible platform steel plate?</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>How to replace the HEPA air filter?</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>How to clean the wire debris in the chamber of the equipment?</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>What about the sound of XY axis movement stuck?</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>How long should lead screw and guide rail be maintained?</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
</context>
<context>
    <name>ManualCalibrationWidget</name>
    <message>
        <source>Z Calibration</source>
        <translation>Z Calibration</translation>
    </message>
    <message>
        <source>The extruder initializes the movement...</source>
        <translation>The extruder initializes the movement...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling card to feel the friction, indicating that the spacing (mm) is appropriate, click ok</source>
        <translation>Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling card to feel the friction, indicating that the spacing (mm) is appropriate, click Finish</translation>
    </message>
    <message>
        <source>Waring</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>z axis Printing height:</source>
        <translation>z axis Printing height:</translation>
    </message>
    <message>
        <source> Exceeding maximum limit, please try again</source>
        <translation> Exceeding maximum limit, please try again</translation>
    </message>
    <message>
        <source>Complete, z axis Printing height:</source>
        <translation>Complete, z axis Printing height:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</translation>
    </message>
</context>
<context>
    <name>ManualWidget</name>
    <message>
        <source>No Fixed</source>
        <translation>No Fixed</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Current Position</source>
        <translation>Current Position</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>I&apos;m homing! Please wait...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</translation>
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
    <name>NetworkIPWidget</name>
    <message>
        <source>IP configure</source>
        <translation>IP configure</translation>
    </message>
    <message>
        <source>Wired Network</source>
        <translation>Wired Network</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>Mask address:</source>
        <translation>Mask address:</translation>
    </message>
    <message>
        <source>Gateway address:</source>
        <translation>Gateway address:</translation>
    </message>
    <message>
        <source>dns:</source>
        <translation>dns:</translation>
    </message>
    <message>
        <source>NetWork Set</source>
        <translation>Network Settings</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connected</translation>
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
    <name>PictureListWidget</name>
    <message>
        <source>Delete Failed!</source>
        <translation>Delete Failed!</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>Delete Success!</translation>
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
        <translation>Print</translation>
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
    <name>PlatformWidget</name>
    <message>
        <source>Platform</source>
        <translation>Platform</translation>
    </message>
    <message>
        <source>PEI Membrane: </source>
        <translation>PEI Membrane: </translation>
    </message>
    <message>
        <source>Bule Membrane: </source>
        <translation>Blue Membrane: </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>PlayVideoWidget</name>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Play Fail!</source>
        <translation>Play Fail!</translation>
    </message>
    <message>
        <source>Delete Failed!</source>
        <translation>Delete Failed!</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>Delete Success!</translation>
    </message>
</context>
<context>
    <name>PolarClient</name>
    <message>
        <source>Waiting for connection</source>
        <translation>Waiting for connection</translation>
    </message>
    <message>
        <source>Polar Cloud sent an invalid serial number.</source>
        <translation>Polar Cloud sent an invalid serial number.</translation>
    </message>
    <message>
        <source>The supplied e-mail or PIN
does not match an existing
Polar Cloud account or PIN.</source>
        <translation>The supplied e-mail or PIN
does not match an existing
Polar Cloud account or PIN.</translation>
    </message>
    <message>
        <source>Printer already exists with
the MAC and it is not owned
by the supplied account.</source>
        <translation>Printer already exists with
the MAC and it is not owned
by the supplied account.</translation>
    </message>
    <message>
        <source>The register command from the
printer is missing the required
mfg field.</source>
        <translation>The register command from the
printer is missing the required
mfg field.</translation>
    </message>
    <message>
        <source>The mfg field in the register
command specifies an unrecognized
manufacture.</source>
        <translation>The mfg field in the register
command specifies an unrecognized
manufacture.</translation>
    </message>
    <message>
        <source>A server error of some sort
has occurred; try again in a bit.</source>
        <translation>A server error of some sort
has occurred; try again in a bit.</translation>
    </message>
    <message>
        <source>the printer was deleted
 in the cloud or has 
never registered</source>
        <translation>the printer was deleted
 in the cloud or has 
never registered</translation>
    </message>
    <message>
        <source>MAC has been registered,
or local and polar 
cloud key mismatches</source>
        <translation>MAC has been registered,
or local and polar 
cloud key mismatches</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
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
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PreheatItem</name>
    <message>
        <source>Heating</source>
        <translation>Heating</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PreheatWidget</name>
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
        <source>Preheating was stopped: the motion board restarted or failed.</source>
        <translation>Preheating was stopped: the motion board restarted or failed.</translation>
    </message>
</context>
<context>
    <name>PrintListWidget</name>
    <message>
        <source>List</source>
        <translation>List</translation>
    </message>
    <message>
        <source>There is no historical record</source>
        <translation>There is no historical record</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>There is no file.</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>Sure to remove it?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>Success to delete model.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>Fail to delete model, please try again later.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>no File</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>Please reinsert the USB disk!</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Insufficient space on the USB drive</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copy to disk failed!, please try again later.</source>
        <translation>Copy to disk failed, please try again later.</translation>
    </message>
    <message>
        <source>Copy Success</source>
        <translation>Copy Success</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>No File</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Failed!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Success!</translation>
    </message>
</context>
<context>
    <name>PrinterInfoWidget</name>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
</context>
<context>
    <name>PrinterQMCloud</name>
    <message>
        <source>Fail to download model</source>
        <translation>Fail to download model</translation>
    </message>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>Cloud tasks downloading...</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>Fail to download model: storage full</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>Cloud tasks downloading...</translation>
    </message>
    <message>
        <source>Fail to download model</source>
        <translation>Fail to download model</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>Fail to download model: storage full</translation>
    </message>
    <message>
        <source>Fail to download model: size unknown</source>
        <translation>Fail to download model: size unknown</translation>
    </message>
</context>
<context>
    <name>ReplaceExtruderWidget</name>
    <message>
        <source>How to replace the nozzle?</source>
        <translation>How to replace the nozzle?</translation>
    </message>
    <message>
        <source>Screw</source>
        <translation>Screw</translation>
    </message>
    <message>
        <source>1. Loosen the fixing screw according to the picture and remove the nozzle assembly downward</source>
        <translation>1. Loosen the fixing screw according to the picture and remove the nozzle assembly downward</translation>
    </message>
    <message>
        <source>2. Install the new nozzle assembly</source>
        <translation>2. Install the new nozzle assembly</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>What about the nozzle plug?</translation>
    </message>
    <message>
        <source>Method 1: Preheat the nozzle, heat the nozzle to the temperature of the material used, pull out the wire guide tube, press the handle, pull out the wire material, and insert the needle into the nozzle for dredging</source>
        <translation>Method 1: Preheat the nozzle, heat the nozzle to the temperature of the material used, pull out the wire guide tube, press the handle, pull out the wire material, and insert the needle into the nozzle for dredging</translation>
    </message>
    <message>
        <source>Method 2: Method 1 is invalid. Replace the nozzle assembly by referring to the disassembly method of the nozzle assembly</source>
        <translation>Method 2: Method 1 is invalid. Replace the nozzle assembly by referring to the disassembly method of the nozzle assembly</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>How to remove flexible platform steel plate?</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>unlock</source>
        <translation>unlock</translation>
    </message>
    <message>
        <source>Please rotate the lock by 180 degrees according to the picture to remove the platform steel plate</source>
        <translation>Please rotate the lock by 180 degrees according to the picture to remove the platform steel plate</translation>
    </message>
    <message>
        <source>Note: After printing, the printing platform is in a high temperature state due to the nozzle, so it is recommended to take the model after cooling. It is recommended to remove the model after removing the platform steel plate, and operate it outside the cabin as far as possible</source>
        <translation>Note: After printing, the printing platform is in a high temperature state due to the nozzle, so it is recommended to take the model after cooling. It is recommended to remove the model after removing the platform steel plate, and operate it outside the cabin as far as possible</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>What if the print film on the steel plate of flexible platform is damaged?</translation>
    </message>
    <message>
        <source>The platform plate needs to be replaced completely. Please replace the new flexible platform plate</source>
        <translation>The platform plate needs to be replaced completely. Please replace the new flexible platform plate</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>How to place flexible platform steel plate?</translation>
    </message>
    <message>
        <source>1. Install the flexible steel plate on the platform, and insert four spring buckles into the rear end</source>
        <translation>1. Install the flexible steel plate on the platform, and insert four spring buckles into the rear end</translation>
    </message>
    <message>
        <source>2. Rotate the lock 90 degrees to press the flexible steel plate</source>
        <translation>2. Rotate the lock 90 degrees to press the flexible steel plate</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>How to replace the HEPA air filter?</translation>
    </message>
    <message>
        <source>Please press the handle as shown to open the cover, remove the HEPA filter and put in the new filter</source>
        <translation>Please press the handle as shown to open the cover, remove the HEPA filter and put in the new filter</translation>
    </message>
    <message>
        <source>Note: If the device is frequently used, it is recommended to replace it every 15 days</source>
        <translation>Note: If the device is frequently used, it is recommended to replace it every 15 days</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>How to clean the wire debris in the chamber of the equipment?</translation>
    </message>
    <message>
        <source>It is necessary to clean the residual silk material in the cavity in time, because the amount of silk material will interfere with the Z axis, which may lead to poor accuracy or abnormal printing</source>
        <translation>It is necessary to clean the residual silk material in the cavity in time, because the amount of silk material will interfere with the Z axis, which may lead to poor accuracy or abnormal printing</translation>
    </message>
    <message>
        <source>1. Move the platform to the top 
2. Clean the debris from the cavity with a cleaning brush</source>
        <translation>1. Move the platform to the top 
2. Clean the debris from the cavity with a cleaning brush</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>What about the sound of XY axis movement stuck?</translation>
    </message>
    <message>
        <source>1. Please first confirm whether the XY axis is abnormal, such as the XY axis is not vertical, there is deformation, foreign body stuck 
2. Use lubricating oil smear, move back and forth to check whether there is abnormal sound 
3. The above investigation can not be done, please shoot relevant video, continuous official after-sales service of local dealers or Orvane after-sales service: service@orvane.com</source>
        <translation>1. Please first confirm whether the XY axis is abnormal, such as the XY axis is not vertical, there is deformation, foreign body stuck 
2. Use lubricating oil smear, move back and forth to check whether there is abnormal sound 
3. The above investigation can not be done, please shoot relevant video, continuous official after-sales service of local dealers or Orvane after-sales service: service@orvane.com</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>How long should lead screw and guide rail be maintained?</translation>
    </message>
    <message>
        <source>It is recommended to apply lubricating oil to the guide screw every 1 month.Please pay attention to whether the guide rail is contaminated with foreign matter before applying, and clean it up in advance</source>
        <translation>It is recommended to apply lubricating oil to the guide screw every 1 month. Please pay attention to whether the guide rail is contaminated with foreign matter before applying, and clean it up in advance</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
</context>
<context>
    <name>SaveLogWidget</name>
    <message>
        <source>Save Log</source>
        <translation>Save Log</translation>
    </message>
    <message>
        <source>Please Press the Start button after inserting the U Stick</source>
        <translation>Please Press the Start button after inserting the U Stick</translation>
    </message>
    <message>
        <source>Copy Log</source>
        <translation>Copy Log</translation>
    </message>
    <message>
        <source>No u disk is detected, please insert u disk</source>
        <translation>No u disk is detected, please insert u disk</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Insufficient space on the USB drive</translation>
    </message>
    <message>
        <source>Saving log, please wait...</source>
        <translation>Saving log, please wait...</translation>
    </message>
    <message>
        <source>Log saved failed!</source>
        <translation>Log saved failed!</translation>
    </message>
    <message>
        <source>Log saved successfully</source>
        <translation>Log saved successfully</translation>
    </message>
</context>
<context>
    <name>SerialNumberWidget</name>
    <message>
        <source>Serial Number: </source>
        <translation>Serial Number: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Keep Platform Warm</translation>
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
        <translation>Power Off Continue</translation>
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
        <source>tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>Shut down when the print is complete?</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>Restore the factory settings?</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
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
        <translation>Unload</translation>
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
        <translation>Off </translation>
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
        <translation>Status</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Tool</translation>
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
        <translation>checking, please wait...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>Unable to check the update, please check the network</translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
</context>
<context>
    <name>VideoDisplayWidget</name>
    <message>
        <source>Browsing...</source>
        <translation>Browsing...</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Photo Finish</source>
        <translation>Photo Finish</translation>
    </message>
</context>
<context>
    <name>WifiApWidget</name>
    <message>
        <source>WLan Hotspot</source>
        <translation>Wi-Fi Hotspot</translation>
    </message>
    <message>
        <source>WLan Hotspot closed</source>
        <translation>Wi-Fi Hotspot off</translation>
    </message>
    <message>
        <source>SSID:     </source>
        <translation>SSID:     </translation>
    </message>
    <message>
        <source>Password:     </source>
        <translation>Password:     </translation>
    </message>
    <message>
        <source>IP Address:     </source>
        <translation>IP Address:     </translation>
    </message>
    <message>
        <source>Set Hotspot</source>
        <translation>Set Hotspot</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>Password too short</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>Password is less than 8 characters</translation>
    </message>
    <message>
        <source>SSID is null!</source>
        <translation>SSID is null!</translation>
    </message>
    <message>
        <source>Invalid hotspot name or password</source>
        <translation>Invalid hotspot name or password</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Success!</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Failed!</translation>
    </message>
</context>
<context>
    <name>WlanWidget</name>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Available wifi</source>
        <translation>Available Wi-Fi</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>scanning...</source>
        <translation>scanning...</translation>
    </message>
    <message>
        <source>Available wifi closed</source>
        <translation>Wi-Fi off</translation>
    </message>
    <message>
        <source>The SSID has been connected</source>
        <translation>The SSID has been connected</translation>
    </message>
    <message>
        <source>Wifi Connect</source>
        <translation>Wi-Fi Connection</translation>
    </message>
    <message>
        <source>Connecting,please wait</source>
        <translation>Connecting, please wait</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>Password too short</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>Password is less than 8 characters</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Connect timeout!</source>
        <translation>Connect timeout!</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>Forget SSID</translation>
    </message>
    <message>
        <source>Forget SSID, Are you sure?</source>
        <translation>Forget SSID, Are you sure?</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Failed!</translation>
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
        <translation>Français</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Español</translation>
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
</TS>
