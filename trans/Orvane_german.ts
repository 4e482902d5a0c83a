<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>Maschinentyp:</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>Maschinenname:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Software-Version:</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>Firmware-Version:</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>Aktualisiert am:</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>Druckbereich:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>Betriebsstunden:</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>Anzahl Extruder:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>Ethernet-IP:</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>WLAN-IP:</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>Registrierungscode:</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Polar-Code:</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>Verbrauchtes Filament:</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>Ethernet-MAC:</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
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
        <translation>Luftfilter</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>Ist der Schalter an, läuft der Filter nach dem Druck</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>Manuell filtern</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>Mit der Schaltfläche „Filtern“ startet der Filter von Hand und hält nach Abschluss von selbst an</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>Filtert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>Restzeit: </translation>
    </message>
</context>
<context>
    <name>AutolevelWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>Auto-Nivellierung</translation>
    </message>
    <message>
        <source>Auto leveling</source>
        <translation>Auto-Nivellierung</translation>
    </message>
    <message>
        <source>If this function is enabled, the auxiliary leveling data will be recorded and applied during printing</source>
        <translation>Ist diese Funktion aktiv, werden die Hilfsnivellierdaten aufgezeichnet und beim Drucken angewendet</translation>
    </message>
    <message>
        <source>Leveling Before Printing</source>
        <translation>Vor dem Druck nivellieren</translation>
    </message>
    <message>
        <source>With this function enabled, the printer will perform auxiliary leveling before printing</source>
        <translation>Ist diese Funktion aktiv, führt der Drucker vor dem Druck eine Hilfsnivellierung durch</translation>
    </message>
    <message>
        <source>Grid Data</source>
        <translation>Gitterdaten</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivellieren</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>Drucker ist beschäftigt</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>Die Steuerplatine antwortet nicht: Keine Arbeit kann starten. Kabel prüfen oder den Drucker neu starten.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>Ein Heizungsfehler besteht: Keine Arbeit kann starten, bis die Werte wieder stimmen.</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>Innenbeleuchtung</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>Druckbett warmhalten</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>Warmhaltezeit des Druckbetts (min): wie lange das Druckbett nach dem Druck warm bleibt</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
</context>
<context>
    <name>BuildWidget</name>
    <message>
        <source>List</source>
        <translation>Druckliste</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>U Disk</source>
        <translation>USB-Stick</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The memory is less than 200M, please manually delete some pictures, videos and model files</source>
        <translation>Weniger als 200 MB Speicherplatz frei, bitte einige Bilder, Videos und Modelldateien löschen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Kein USB-Stick</translation>
    </message>
</context>
<context>
    <name>CalibrationWidget</name>
    <message>
        <source>Level and calibration</source>
        <translation>Nivellieren und Kalibrieren</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z-Kalibrierung</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>Auto-Nivellierung</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>Der Drucker druckt gerade, bitte zuerst pausieren</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>Der Drucker druckt gerade, bitte den Druck zuerst abbrechen!</translation>
    </message>
</context>
<context>
    <name>CameraGridWidget</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>Wirklich löschen?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Fail!</source>
        <translation>Fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Erfolgreich!</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>Bitte den USB-Stick erneut einstecken!</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USB-Stick: nicht genug Platz</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy Success!</source>
        <translation>Erfolgreich kopiert!</translation>
    </message>
    <message>
        <source>Copy Failed!</source>
        <translation>Kopieren fehlgeschlagen!</translation>
    </message>
</context>
<context>
    <name>CameraPictureWidget</name>
    <message>
        <source>Picture</source>
        <translation>Bilder</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Delay Video</source>
        <translation>Zeitraffer</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video Display</source>
        <translation>Live-Ansicht</translation>
    </message>
    <message>
        <source>Delay interval</source>
        <translation>Zeitraffer-Intervall</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>Keine Update-Prüfung möglich, bitte Netzwerk prüfen</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>Alle Pakete sind auf dem neuesten Stand!</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Download-Fehler</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>Wird heruntergeladen</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>Neue Version gefunden. Jetzt aktualisieren?</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>Update läuft, nicht ausschalten!</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>Update abgeschlossen, das Gerät startet neu</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>Update fehlgeschlagen, bitte erneut versuchen!</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>Update fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Downloading Kernel Package ...</source>
        <translation>Kernel-Paket wird heruntergeladen ...</translation>
    </message>
    <message>
        <source>Downloading Control Package ...</source>
        <translation>Steuerungspaket wird heruntergeladen ...</translation>
    </message>
    <message>
        <source>Downloading Library Package ...</source>
        <translation>Bibliothekspaket wird heruntergeladen ...</translation>
    </message>
    <message>
        <source>Downloading Software Package ...</source>
        <translation>Softwarepaket wird heruntergeladen ...</translation>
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
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>Registration code: </source>
        <translation>Registrierungscode: </translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>Website: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>please check the network</source>
        <translation>Bitte Netzwerk prüfen</translation>
    </message>
    <message>
        <source>Polar Cloud</source>
        <translation>Polar Cloud</translation>
    </message>
    <message>
        <source>Account: </source>
        <translation>Konto: </translation>
    </message>
    <message>
        <source>PIN: </source>
        <translation>PIN: </translation>
    </message>
    <message>
        <source>Please delete the printer in the cloud first</source>
        <translation>Bitte zuerst den Drucker in der Cloud löschen</translation>
    </message>
    <message>
        <source>Please enter the Polar Cloud account and PIN first</source>
        <translation>Bitte zuerst Polar-Cloud-Konto und PIN eingeben</translation>
    </message>
</context>
<context>
    <name>DelayIntervalWidget</name>
    <message>
        <source>Delay Interval</source>
        <translation>Zeitraffer-Intervall</translation>
    </message>
    <message>
        <source>The number of images is captured according to the model printing time. The larger the value is, the more photos are taken and the smaller the time interval for recording printing is</source>
        <translation>Die Bilder werden über die Druckzeit des Modells verteilt aufgenommen. Je größer der Wert, desto mehr Fotos entstehen und desto kürzer ist der Abstand zwischen den Aufnahmen</translation>
    </message>
    <message>
        <source>Note: The larger the value is, the more memory will be occupied after saving the delayed video.Recording will stop when memory is full</source>
        <translation>Hinweis: Je größer der Wert, desto mehr Speicher belegt das gespeicherte Zeitraffer-Video. Ist der Speicher voll, endet die Aufnahme</translation>
    </message>
</context>
<context>
    <name>FilamentChangeWidget</name>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>Entladen</translation>
    </message>
    <message>
        <source>Custom Filament</source>
        <translation>Eigenes Filament</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>Der Drucker druckt gerade, bitte zuerst pausieren</translation>
    </message>
    <message>
        <source>Please set the extruder temperature</source>
        <translation>Bitte die Extrudertemperatur einstellen</translation>
    </message>
    <message>
        <source>Heating</source>
        <translation>Heizen</translation>
    </message>
    <message>
        <source>Filament Loading has been canceled</source>
        <translation>Das Einlegen des Filaments wurde abgebrochen</translation>
    </message>
    <message>
        <source>The nozzle is heated and the filament is being fed</source>
        <translation>Die Düse ist heiß, das Filament wird eingezogen</translation>
    </message>
    <message>
        <source>After the nozzle is heated, press the nozzle platen, squeeze the filament downward, and then quickly pull it out from the nozzle</source>
        <translation>Wenn die Düse aufgeheizt ist, den Düsenhebel drücken, das Filament etwas nach unten schieben und es dann zügig aus der Düse herausziehen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>When the print head is heating, please feed the filament into the print head&apos;s feed wheel as shown in the figure</source>
        <translation>Während der Druckkopf aufheizt, das Filament wie abgebildet in das Förderrad des Druckkopfs einführen</translation>
    </message>
</context>
<context>
    <name>FilamentClean</name>
    <message>
        <source>Clean</source>
        <translation>Reinigen</translation>
    </message>
    <message>
        <source>When switching different materials, please be sure to fully clean the residual silk material inside the nozzle;The material with higher temperature is used for cleaning. For example, the printed material was PC before, but PLA needs to be printed now, the material PC with higher temperature is selected for cleaning.</source>
        <translation>Beim Materialwechsel unbedingt die Reste in der Düse vollständig entfernen. Gereinigt wird mit dem Material der höheren Temperatur: Wurde zuvor PC gedruckt und soll jetzt PLA gedruckt werden, zum Reinigen PC wählen.</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filament</translation>
    </message>
    <message>
        <source>Please confirm that the new silk material has been loaded, and manually insert the new silk material into the wire feeding wheel;</source>
        <translation>Bitte sicherstellen, dass das neue Filament eingelegt ist, und es von Hand in das Förderrad einführen.</translation>
    </message>
    <message>
        <source>Note: Raw materials have been removed before cleaning, and new silk material has been inserted.</source>
        <translation>Hinweis: Vor dem Reinigen das alte Filament entnehmen und das neue Filament einlegen.</translation>
    </message>
    <message>
        <source>Current Filament: </source>
        <translation>Aktuelles Filament: </translation>
    </message>
    <message>
        <source>Heating nozzle...</source>
        <translation>Düse wird aufgeheizt...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>Drucker ist beschäftigt</translation>
    </message>
    <message>
        <source>Spinning, remaining silk material cleaning...
 It is estimated that the cleaning will stop automatically after 5 minutes of cleaning</source>
        <translation>Filament wird durchgeschoben, Reste werden entfernt...
 Die Reinigung endet nach etwa 5 Minuten von selbst</translation>
    </message>
    <message>
        <source>Clean finished</source>
        <translation>Reinigung abgeschlossen</translation>
    </message>
</context>
<context>
    <name>FilamentWidget</name>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Entladen</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>Reinigen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>Der Drucker druckt gerade, bitte zuerst pausieren</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>Der Drucker druckt gerade, bitte den Druck zuerst abbrechen!</translation>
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
        <translation>Speicher</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>Bitte den USB-Stick erneut einstecken!</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>Nicht genügend Speicherplatz, bitte löschen Sie einige Modelle, Bilder und andere Dateien</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USB-Stick: nicht genug Platz</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Erfolgreich!</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>Wirklich löschen?</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>Modell gelöscht.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>Das Modell konnte nicht gelöscht werden, bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>Keine Datei vorhanden!</translation>
    </message>
</context>
<context>
    <name>FilePreviewWidget</name>
    <message>
        <source>File exists</source>
        <translation>Datei vorhanden</translation>
    </message>
    <message>
        <source>File name already exist in print list.</source>
        <translation>Dieser Dateiname ist in der Druckliste bereits vorhanden.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Model out of range</source>
        <translation>Modell außerhalb des Druckbereichs</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Success to add model to print list.</source>
        <translation>Modell zur Druckliste hinzugefügt.</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Fail to add model to print list, please try again later.</source>
        <translation>Das Modell konnte nicht zur Druckliste hinzugefügt werden, bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>print file error</source>
        <translation>Fehler in der Druckdatei</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Right Filament usedup, please load</source>
        <translation>Rechtes Filament aufgebraucht, bitte neues einlegen</translation>
    </message>
    <message>
        <source>Fail to add model to print list: storage full</source>
        <translation>Das Modell konnte nicht zur Druckliste hinzugefügt werden: Speicher voll</translation>
    </message>
    <message>
        <source>print file error: storage full</source>
        <translation>Fehler in der Druckdatei: Speicher voll</translation>
    </message>
    <message>
        <source>print file error: a download or an upload is still writing a file of this name</source>
        <translation>Fehler in der Druckdatei: Ein Download oder Upload schreibt noch eine Datei dieses Namens</translation>
    </message>
</context>
<context>
    <name>HeaterFault</name>
    <message>
        <source>The motion board reports no usable temperature or an error.</source>
        <translation>Die Steuerplatine meldet keine gültige Temperatur oder einen Fehler.</translation>
    </message>
    <message>
        <source>The extruder did not heat up.</source>
        <translation>Der Extruder hat sich nicht aufgeheizt.</translation>
    </message>
    <message>
        <source>The platform did not heat up.</source>
        <translation>Das Druckbett hat sich nicht aufgeheizt.</translation>
    </message>
    <message>
        <source>The extruder lost its temperature.</source>
        <translation>Der Extruder hat seine Temperatur verloren.</translation>
    </message>
    <message>
        <source>The platform lost its temperature.</source>
        <translation>Das Druckbett hat seine Temperatur verloren.</translation>
    </message>
    <message>
        <source>The heaters were switched off.</source>
        <translation>Die Heizungen wurden ausgeschaltet.</translation>
    </message>
    <message>
        <source>The print was stopped and the heaters switched off.</source>
        <translation>Druck abgebrochen, Heizungen aus.</translation>
    </message>
    <message>
        <source>Work ended, heaters off.</source>
        <translation>Arbeit beendet, Heizungen aus.</translation>
    </message>
    <message>
        <source>The extruder got too hot.</source>
        <translation>Der Extruder wurde zu heiß.</translation>
    </message>
    <message>
        <source>The platform got too hot.</source>
        <translation>Das Druckbett wurde zu heiß.</translation>
    </message>
</context>
<context>
    <name>HomeWidgets</name>
    <message>
        <source>Home</source>
        <translation>Referenzfahrt</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>Referenzfahrt läuft! Bitte warten...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>Abgeschlossen!</translation>
    </message>
</context>
<context>
    <name>JobFailure</name>
    <message>
        <source>The print file cannot be opened: %1</source>
        <translation>Die Druckdatei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The print file cannot be read: %1</source>
        <translation>Die Druckdatei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The print file changed while it was printed</source>
        <translation>Die Druckdatei wurde während des Drucks geändert</translation>
    </message>
    <message>
        <source>The print file holds bytes that are not text (line %1)</source>
        <translation>Die Druckdatei enthält Bytes, die kein Text sind (Zeile %1)</translation>
    </message>
    <message>
        <source>The print file ended at line %1 of %2</source>
        <translation>Die Druckdatei endet bei Zeile %1 von %2</translation>
    </message>
    <message>
        <source>The print file gives no extruder temperature</source>
        <translation>Die Druckdatei nennt keine Extrudertemperatur</translation>
    </message>
    <message>
        <source>The heaters did not reach the print temperature in time. The print was stopped.</source>
        <translation>Die Heizungen haben die Drucktemperatur nicht rechtzeitig erreicht. Der Druck wurde abgebrochen.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>E/A-Fehler</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Gerät nicht vorhanden</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Gerät oder Adresse nicht vorhanden</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Dateizugriff nicht mehr gültig</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Kein Speicher verfügbar</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>The job does not start: its number cannot be saved in the settings (%1)</source>
        <translation>Auftrag startet nicht: Nummer nicht speicherbar (%1)</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, inside the header or a preview image</source>
        <translation>Kopf der Druckdatei beschädigt: Ihr G-Code begänne bei Byte %1, im Kopf oder in einem Vorschaubild</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, past the file&apos;s end (%2 bytes)</source>
        <translation>Kopf der Druckdatei beschädigt: Ihr G-Code begänne bei Byte %1, hinter dem Dateiende (%2 Bytes)</translation>
    </message>
    <message>
        <source>The print file&apos;s lines end in carriage returns without line feeds: nothing of it can be printed</source>
        <translation>Die Zeilen der Druckdatei enden mit Wagenrückläufen ohne Zeilenvorschub: Nichts davon kann gedruckt werden</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Schreibgeschütztes Dateisystem</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Kein Platz mehr auf dem Gerät</translation>
    </message>
    <message>
        <source>The print file is not the one the resume record was made for: its content has changed. It is not resumed</source>
        <translation>Die Druckdatei passt nicht zum Fortsetzungsdatensatz: Ihr Inhalt hat sich geändert. Kein Fortsetzen</translation>
    </message>
    <message>
        <source>The print ran to its end, but the motion board was lost while the head was parked: the head stands where the board stopped</source>
        <translation>Der Druck lief bis zum Ende, doch beim Parken ging die Steuerplatine verloren: Der Kopf steht, wo sie anhielt</translation>
    </message>
    <message>
        <source>The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped.</source>
        <translation>Der Druck ist fertig; ein Heizungsfehler brach das Parken ab. Heizungen aus, der Kopf steht, wo er anhielt.</translation>
    </message>
    <message>
        <source>Line %1 asks a heater for %2 degrees, beyond its limit of %3. The print was stopped.</source>
        <translation>Zeile %1 verlangt %2 Grad, über der Grenze von %3. Druck abgebrochen.</translation>
    </message>
    <message>
        <source>Not resumed: the record&apos;s line %1 is past the file&apos;s end (%2 lines). Put the file back, or print it anew.</source>
        <translation>Nicht fortgesetzt: Zeile %1 liegt hinter dem Dateiende (%2 Zeilen). Datei zurücklegen oder neu drucken.</translation>
    </message>
</context>
<context>
    <name>KeyboardItem</name>
    <message>
        <source>At most %1 characters: no more can be typed.</source>
        <translation>Höchstens %1 Zeichen: Mehr kann nicht eingegeben werden.</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
</context>
<context>
    <name>LevelPatternWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>Auto-Nivellierung</translation>
    </message>
    <message>
        <source>/  25</source>
        <translation>/  25</translation>
    </message>
    <message>
        <source>Face value: </source>
        <translation>Messwert: </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Auto leveling Complete!</source>
        <translation>Auto-Nivellierung abgeschlossen!</translation>
    </message>
    <message>
        <source>The leveling data is abnormal. Check the sensor and try again</source>
        <translation>Die Nivellierdaten sind fehlerhaft. Bitte den Sensor prüfen und erneut versuchen</translation>
    </message>
    <message>
        <source>Clean the platform and ensure that there are no foreign bodies on the platform. Ensure that the sensor has no foreign bodies</source>
        <translation>Das Druckbett reinigen und sicherstellen, dass weder auf dem Druckbett noch am Sensor Fremdkörper sind</translation>
    </message>
    <message>
        <source>Point %1 is %2 mm off the platform centre&apos;s height, beyond the %3 mm leveling can correct. Earlier data is kept.</source>
        <translation>Punkt %1 weicht %2 mm von der Druckbettmitte ab, mehr als die ausgleichbaren %3 mm. Die bisherigen Daten bleiben.</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>Die Steuerplatine hat die Referenzfahrt der Achsen nicht bestätigt. Arbeit beendet, Heizungen aus.</translation>
    </message>
    <message>
        <source>At X %1 mm, Y %2 mm the platform is %3 mm off the centre&apos;s height; leveling corrects %4 mm. Earlier data is kept.</source>
        <translation>Druckbett bei X %1 mm, Y %2 mm: %3 mm Abweichung zur Mitte, ausgleichbar sind %4 mm. Alte Daten bleiben.</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>preparing</source>
        <translation>Vorbereitung</translation>
    </message>
    <message>
        <source>Resuming...</source>
        <translation>Wird fortgesetzt...</translation>
    </message>
    <message>
        <source>heating</source>
        <translation>Heizt auf</translation>
    </message>
    <message>
        <source>Remain Time: </source>
        <translation>Restzeit: </translation>
    </message>
    <message>
        <source>Build Time: </source>
        <translation>Druckzeit: </translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Druck läuft</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Wird pausiert...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Adjust Temperature</source>
        <translation>Temperatur anpassen</translation>
    </message>
    <message>
        <source>Pausing... please wait...</source>
        <translation>Wird pausiert... bitte warten...</translation>
    </message>
    <message>
        <source>Filament usedup</source>
        <translation>Filament aufgebraucht</translation>
    </message>
    <message>
        <source>Right Filament usedup</source>
        <translation>Rechtes Filament aufgebraucht</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Are you sure to abort printing?</source>
        <translation>Druck wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Coordinate abnormal, please reboot!</source>
        <translation>Koordinaten fehlerhaft, bitte neu starten!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>Verbindung zur Steuerplatine getrennt</translation>
    </message>
    <message>
        <source>Board lost</source>
        <translation>Steuerplatine ausgefallen</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>Die Steuerplatine hat die Referenzfahrt der Achsen nicht bestätigt. Arbeit beendet, Heizungen aus.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>The filament ran out. Load filament, then continue printing?</source>
        <translation>Das Filament ist aufgebraucht. Filament einlegen und weiterdrucken?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>Serielle Verbindung antwortet nicht, wird wiederhergestellt</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>Dateiübertragung</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>Datei wird übertragen</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>, bitte warten...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>Nicht genügend Speicherplatz, bitte löschen Sie einige Modelle, Bilder und andere Dateien</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>Serielle Verbindung gestört. Wird wiederhergestellt...</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>Serielle Verbindung wiederhergestellt</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>Wiederherstellung fehlgeschlagen. Bitte wenden Sie sich an den Kundendienst.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>Stromausfall während des letzten Drucks! Möchten Sie den Druck fortsetzen?</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>Nivellierdaten fehlerhaft: Sensor prüfen und neu kalibrieren oder automatische Nivellierung ausschalten</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>Automatische Abschaltung in 300 s</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>Druck beendet, Dauer</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>Weiter drucken?</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>Bitte vergewissern Sie sich, dass das Druckbett gereinigt ist, und starten Sie dann den Druck</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>Der Drucker druckt gerade, bitte den Druck zuerst abbrechen!</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>Wirklich ausschalten?</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>Linearführungen, Gewindespindeln und Linearwellen aller Achsen (X, Y, Z) schmieren und ölen; dabei genau der Wartungsanleitung des Händlers folgen. Sonst entstehen durch Verschleiß bleibende Schäden. Wartung durchgeführt?</translation>
    </message>
    <message>
        <source>The power-loss record cannot be written (is the storage full?). This job has no power-loss protection.</source>
        <translation>Der Stromausfall-Datensatz kann nicht geschrieben werden (Speicher voll?). Dieser Auftrag hat keinen Stromausfallschutz.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: no print line was recorded.</source>
        <translation>Stromausfall beim letzten Druck! Er kann nicht fortgesetzt werden: keine Druckzeile aufgezeichnet.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file was not found.</source>
        <translation>Stromausfall beim letzten Druck! Er kann nicht fortgesetzt werden: Datei nicht gefunden.</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>Verbindung zur Steuerplatine getrennt</translation>
    </message>
    <message>
        <source>Board link lost. The print waits for it.</source>
        <translation>Verbindung zur Steuerplatine getrennt. Der Druck wartet darauf.</translation>
    </message>
    <message>
        <source>The motion board restarted. The print was stopped.</source>
        <translation>Die Steuerplatine hat neu gestartet. Der Druck wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The board link was lost and it cannot be told which line the board ran last. The print was stopped.</source>
        <translation>Die Verbindung zur Steuerplatine war getrennt; ihre zuletzt ausgeführte Zeile ist unbekannt. Der Druck wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The resume record cannot be written (is the storage full?). An interrupted job cannot be resumed.</source>
        <translation>Fortsetzungsdaten nicht schreibbar (Speicher voll?). Ein unterbrochener Auftrag ist nicht fortsetzbar.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record belongs to another job.</source>
        <translation>Stromausfall beim letzten Druck! Er kann nicht fortgesetzt werden: Der Datensatz gehört zu einem anderen Auftrag.</translation>
    </message>
    <message>
        <source>The last build was interrupted! It is not resumed: its resume record belongs to an earlier job.</source>
        <translation>Letzter Druck unterbrochen! Keine Fortsetzung: Der Datensatz gehört zu einem früheren Auftrag.</translation>
    </message>
    <message>
        <source>The extruder&apos;s preheating time is over: its heater is off.</source>
        <translation>Die Vorheizzeit des Extruders ist abgelaufen: Seine Heizung ist aus.</translation>
    </message>
    <message>
        <source>The platform&apos;s preheating time is over: its heater is off.</source>
        <translation>Die Vorheizzeit des Druckbetts ist abgelaufen: Seine Heizung ist aus.</translation>
    </message>
    <message>
        <source>The settings cannot be saved (%1). No print job can start.</source>
        <translation>Die Einstellungen können nicht gespeichert werden (%1). Kein Druckauftrag kann starten.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The print was stopped.</source>
        <translation>Die Steuerplatine antwortet nicht mehr. Der Druck wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The work on the machine was ended and the heaters switched off.</source>
        <translation>Die Steuerplatine antwortet nicht mehr. Die Arbeit an der Maschine wurde beendet, die Heizungen sind aus.</translation>
    </message>
    <message>
        <source>The motion board restarted. The work on the machine was ended and the heaters switched off.</source>
        <translation>Die Steuerplatine hat neu gestartet. Die Arbeit an der Maschine wurde beendet, die Heizungen sind aus.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file now holds another model.</source>
        <translation>Stromausfall beim letzten Druck! Er kann nicht fortgesetzt werden: Die Datei enthält jetzt ein anderes Modell.</translation>
    </message>
    <message>
        <source>The end of this print could not be recorded: the storage cannot be written. If the next start offers to continue it, answer No.</source>
        <translation>Druckende nicht gespeichert: Speicher nicht beschreibbar. Beim nächsten Start das Fortsetzen ablehnen.</translation>
    </message>
    <message>
        <source>The motion board reports no usable temperature or an error: the heaters stay off until it reports good readings again.</source>
        <translation>Die Steuerplatine meldet keine gültige Temperatur oder einen Fehler: Heizungen bleiben aus, bis die Werte stimmen.</translation>
    </message>
    <message>
        <source>The motion board reported a temperature that cannot be: nothing new heats until its readings are good again.</source>
        <translation>Die Steuerplatine meldete eine unmögliche Temperatur: Bis die Werte stimmen, wird nichts neu aufgeheizt.</translation>
    </message>
    <message>
        <source>buildSize Z is error, please calibration z axis!</source>
        <translation>Die Druckhöhe Z ist fehlerhaft, bitte die Z-Achse kalibrieren!</translation>
    </message>
    <message>
        <source>The platform was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>Das Druckbett wurde nicht auf %1 °C geheizt: Seine Grenze ist %2 °C.</translation>
    </message>
    <message>
        <source>The extruder was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>Der Extruder wurde nicht auf %1 °C geheizt: Seine Grenze ist %2 °C.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record asks for a temperature beyond the heaters&apos; limits.</source>
        <translation>Stromausfall beim letzten Druck! Nicht fortsetzbar: Der Datensatz verlangt zu hohe Temperaturen.</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>Die Steuerplatine antwortet nicht: Keine Arbeit kann starten. Kabel prüfen oder den Drucker neu starten.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>Ein Heizungsfehler besteht: Keine Arbeit kann starten, bis die Werte wieder stimmen.</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Copy Log</source>
        <translation>Protokoll kopieren</translation>
    </message>
    <message>
        <source>How to replace the extruder?</source>
        <translation>Wie wird der Extruder ausgetauscht?</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>Was tun bei verstopfter Düse?</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>Wie wird die flexible Stahlplatte abgenommen?</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>Was tun, wenn die Druckfolie der flexiblen Stahlplatte beschädigt ist?</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>Wie wird die flexible Stahlplatte aufgelegt?</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>Wie wird der HEPA-Luftfilter ausgetauscht?</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>Wie werden Filamentreste im Bauraum entfernt?</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>Was tun bei Geräuschen oder Hakeln der XY-Achsen?</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>Wie oft sind Gewindespindel und Führungsschiene zu warten?</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Wartung</translation>
    </message>
</context>
<context>
    <name>ManualCalibrationWidget</name>
    <message>
        <source>Z Calibration</source>
        <translation>Z-Kalibrierung</translation>
    </message>
    <message>
        <source>The extruder initializes the movement...</source>
        <translation>Extruder fährt in die Ausgangsstellung...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling card to feel the friction, indicating that the spacing (mm) is appropriate, click ok</source>
        <translation>Die Nivellierkarte zwischen Düse und Druckbett legen und die Z-Tasten drücken, bis beim Verschieben der Karte leichte Reibung spürbar ist: Dann stimmt der Abstand (mm). Danach „Fertig“ drücken</translation>
    </message>
    <message>
        <source>Waring</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>z axis Printing height:</source>
        <translation>Druckhöhe der Z-Achse: </translation>
    </message>
    <message>
        <source> Exceeding maximum limit, please try again</source>
        <translation> überschreitet die Höchstgrenze, bitte erneut versuchen</translation>
    </message>
    <message>
        <source>Complete, z axis Printing height:</source>
        <translation>Fertig, Druckhöhe der Z-Achse: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>Die Steuerplatine hat die Referenzfahrt der Achsen nicht bestätigt. Arbeit beendet, Heizungen aus.</translation>
    </message>
</context>
<context>
    <name>ManualWidget</name>
    <message>
        <source>No Fixed</source>
        <translation>Anschlag</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Current Position</source>
        <translation>Aktuelle Position</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>Referenzfahrt läuft! Bitte warten...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>Die Steuerplatine hat die Referenzfahrt der Achsen nicht bestätigt. Arbeit beendet, Heizungen aus.</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>NetworkIPWidget</name>
    <message>
        <source>IP configure</source>
        <translation>IP-Einstellungen</translation>
    </message>
    <message>
        <source>Wired Network</source>
        <translation>Kabelnetzwerk</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Mask address:</source>
        <translation>Subnetzmaske:</translation>
    </message>
    <message>
        <source>Gateway address:</source>
        <translation>Gateway-Adresse:</translation>
    </message>
    <message>
        <source>dns:</source>
        <translation>DNS:</translation>
    </message>
    <message>
        <source>NetWork Set</source>
        <translation>Netzwerk einstellen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbunden</translation>
    </message>
</context>
<context>
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>Ungültige IP-Adresse.</translation>
    </message>
</context>
<context>
    <name>PictureListWidget</name>
    <message>
        <source>Delete Failed!</source>
        <translation>Löschen fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>Erfolgreich gelöscht!</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>Druck läuft</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>Vorheizen</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>Druckliste</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filament</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>Druckerinfo</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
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
        <translation>Wartung</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Druckbett</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Hotspot</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>Manuelle Kalibrierung</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>Auto-Nivellierung</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>Nivelliermuster</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Referenzfahrt</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>Düsenreinigung</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>Luftfilter</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>Innentemperatur</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>Gerätename</translation>
    </message>
</context>
<context>
    <name>PlatformWidget</name>
    <message>
        <source>Platform</source>
        <translation>Druckbett</translation>
    </message>
    <message>
        <source>PEI Membrane: </source>
        <translation>PEI-Folie: </translation>
    </message>
    <message>
        <source>Bule Membrane: </source>
        <translation>Blaue Folie: </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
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
        <translation>Wiedergabe fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Delete Failed!</source>
        <translation>Löschen fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>Erfolgreich gelöscht!</translation>
    </message>
</context>
<context>
    <name>PolarClient</name>
    <message>
        <source>Waiting for connection</source>
        <translation>Warte auf Verbindung</translation>
    </message>
    <message>
        <source>Polar Cloud sent an invalid serial number.</source>
        <translation>Polar Cloud hat eine ungültige Seriennummer gesendet.</translation>
    </message>
    <message>
        <source>The supplied e-mail or PIN
does not match an existing
Polar Cloud account or PIN.</source>
        <translation>Die angegebene E-Mail oder PIN
passt zu keinem bestehenden
Polar-Cloud-Konto oder PIN.</translation>
    </message>
    <message>
        <source>Printer already exists with
the MAC and it is not owned
by the supplied account.</source>
        <translation>Ein Drucker mit dieser MAC
existiert bereits und gehört
nicht zum angegebenen Konto.</translation>
    </message>
    <message>
        <source>The register command from the
printer is missing the required
mfg field.</source>
        <translation>Dem Registrierungsbefehl des
Druckers fehlt das erforderliche
Feld mfg.</translation>
    </message>
    <message>
        <source>The mfg field in the register
command specifies an unrecognized
manufacture.</source>
        <translation>Das Feld mfg im Registrierungs-
befehl nennt einen unbekannten
Hersteller.</translation>
    </message>
    <message>
        <source>A server error of some sort
has occurred; try again in a bit.</source>
        <translation>Ein Serverfehler ist aufgetreten;
bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>the printer was deleted
 in the cloud or has 
never registered</source>
        <translation>Der Drucker wurde
in der Cloud gelöscht oder
nie registriert</translation>
    </message>
    <message>
        <source>MAC has been registered,
or local and polar 
cloud key mismatches</source>
        <translation>MAC ist bereits registriert
oder lokaler und Polar-
Cloud-Schlüssel passen nicht</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>Änderungen:</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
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
        <translation>Heizen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Druckbett</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Preheating was stopped: the motion board restarted or failed.</source>
        <translation>Das Vorheizen wurde beendet: Die Steuerplatine hat neu gestartet oder ist ausgefallen.</translation>
    </message>
</context>
<context>
    <name>PrintListWidget</name>
    <message>
        <source>List</source>
        <translation>Druckliste</translation>
    </message>
    <message>
        <source>There is no historical record</source>
        <translation>Keine Druckhistorie</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>Keine Datei vorhanden!</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>Wirklich löschen?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>Modell gelöscht.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>Das Modell konnte nicht gelöscht werden, bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>Bitte den USB-Stick erneut einstecken!</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USB-Stick: nicht genug Platz</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy to disk failed!, please try again later.</source>
        <translation>Kopieren auf den USB-Stick fehlgeschlagen, bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>Copy Success</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Erfolgreich!</translation>
    </message>
</context>
<context>
    <name>PrinterInfoWidget</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
</context>
<context>
    <name>PrinterQMCloud</name>
    <message>
        <source>Fail to download model</source>
        <translation>Modell konnte nicht heruntergeladen werden</translation>
    </message>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>Cloud-Auftrag wird heruntergeladen...</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>Modell konnte nicht heruntergeladen werden: Speicher voll</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>Cloud-Auftrag wird heruntergeladen...</translation>
    </message>
    <message>
        <source>Fail to download model</source>
        <translation>Modell konnte nicht heruntergeladen werden</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>Modell konnte nicht heruntergeladen werden: Speicher voll</translation>
    </message>
    <message>
        <source>Fail to download model: size unknown</source>
        <translation>Modell konnte nicht heruntergeladen werden: Größe unbekannt</translation>
    </message>
</context>
<context>
    <name>ReplaceExtruderWidget</name>
    <message>
        <source>How to replace the nozzle?</source>
        <translation>Wie wird die Düse ausgetauscht?</translation>
    </message>
    <message>
        <source>Screw</source>
        <translation>Schraube</translation>
    </message>
    <message>
        <source>1. Loosen the fixing screw according to the picture and remove the nozzle assembly downward</source>
        <translation>1. Die Befestigungsschraube wie im Bild lösen und die Düseneinheit nach unten abziehen</translation>
    </message>
    <message>
        <source>2. Install the new nozzle assembly</source>
        <translation>2. Die neue Düseneinheit einsetzen</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>Was tun bei verstopfter Düse?</translation>
    </message>
    <message>
        <source>Method 1: Preheat the nozzle, heat the nozzle to the temperature of the material used, pull out the wire guide tube, press the handle, pull out the wire material, and insert the needle into the nozzle for dredging</source>
        <translation>Methode 1: Die Düse auf die Temperatur des verwendeten Materials vorheizen, den Führungsschlauch abziehen, den Hebel drücken, das Filament herausziehen und die Nadel zum Reinigen in die Düse stecken</translation>
    </message>
    <message>
        <source>Method 2: Method 1 is invalid. Replace the nozzle assembly by referring to the disassembly method of the nozzle assembly</source>
        <translation>Methode 2: Hilft Methode 1 nicht, die Düseneinheit wie beim Ausbau der Düseneinheit beschrieben austauschen</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>Wie wird die flexible Stahlplatte abgenommen?</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verriegeln</translation>
    </message>
    <message>
        <source>unlock</source>
        <translation>Entriegeln</translation>
    </message>
    <message>
        <source>Please rotate the lock by 180 degrees according to the picture to remove the platform steel plate</source>
        <translation>Den Verschluss wie im Bild um 180 Grad drehen und die Stahlplatte abnehmen</translation>
    </message>
    <message>
        <source>Note: After printing, the printing platform is in a high temperature state due to the nozzle, so it is recommended to take the model after cooling. It is recommended to remove the model after removing the platform steel plate, and operate it outside the cabin as far as possible</source>
        <translation>Hinweis: Nach dem Druck ist das Druckbett noch heiß; das Modell erst nach dem Abkühlen entnehmen, dazu die Stahlplatte abnehmen und möglichst außerhalb des Bauraums arbeiten</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>Was tun, wenn die Druckfolie der flexiblen Stahlplatte beschädigt ist?</translation>
    </message>
    <message>
        <source>The platform plate needs to be replaced completely. Please replace the new flexible platform plate</source>
        <translation>Die Stahlplatte muss komplett ersetzt werden. Bitte eine neue flexible Platte einsetzen</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>Wie wird die flexible Stahlplatte aufgelegt?</translation>
    </message>
    <message>
        <source>1. Install the flexible steel plate on the platform, and insert four spring buckles into the rear end</source>
        <translation>1. Die flexible Stahlplatte auf das Druckbett legen und die vier Federklammern hinten einsetzen</translation>
    </message>
    <message>
        <source>2. Rotate the lock 90 degrees to press the flexible steel plate</source>
        <translation>2. Den Verschluss um 90 Grad drehen, um die Platte festzuklemmen</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>Wie wird der HEPA-Luftfilter ausgetauscht?</translation>
    </message>
    <message>
        <source>Please press the handle as shown to open the cover, remove the HEPA filter and put in the new filter</source>
        <translation>Den Griff wie gezeigt drücken, den Deckel öffnen, den HEPA-Filter herausnehmen und den neuen einsetzen</translation>
    </message>
    <message>
        <source>Note: If the device is frequently used, it is recommended to replace it every 15 days</source>
        <translation>Hinweis: Bei häufiger Nutzung empfiehlt sich ein Wechsel alle 15 Tage</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>Wie werden Filamentreste im Bauraum entfernt?</translation>
    </message>
    <message>
        <source>It is necessary to clean the residual silk material in the cavity in time, because the amount of silk material will interfere with the Z axis, which may lead to poor accuracy or abnormal printing</source>
        <translation>Filamentreste im Bauraum rechtzeitig entfernen: Sie können die Z-Achse behindern und zu Ungenauigkeit oder Druckfehlern führen</translation>
    </message>
    <message>
        <source>1. Move the platform to the top 
2. Clean the debris from the cavity with a cleaning brush</source>
        <translation>1. Das Druckbett ganz nach oben fahren 
2. Die Reste mit einer Reinigungsbürste aus dem Bauraum entfernen</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>Was tun bei Geräuschen oder Hakeln der XY-Achsen?</translation>
    </message>
    <message>
        <source>1. Please first confirm whether the XY axis is abnormal, such as the XY axis is not vertical, there is deformation, foreign body stuck 
2. Use lubricating oil smear, move back and forth to check whether there is abnormal sound 
3. The above investigation can not be done, please shoot relevant video, continuous official after-sales service of local dealers or Orvane after-sales service: service@orvane.com</source>
        <translation>1. Zuerst prüfen, ob die XY-Achsen in Ordnung sind: nicht rechtwinklig, verformt oder durch Fremdkörper blockiert 
2. Mit Schmieröl einfetten und hin und her bewegen, um zu prüfen, ob noch Geräusche auftreten 
3. Hilft das nicht, bitte ein Video aufnehmen und den offiziellen Kundendienst des Händlers oder den Orvane-Kundendienst kontaktieren: service@orvane.com</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>Wie oft sind Gewindespindel und Führungsschiene zu warten?</translation>
    </message>
    <message>
        <source>It is recommended to apply lubricating oil to the guide screw every 1 month.Please pay attention to whether the guide rail is contaminated with foreign matter before applying, and clean it up in advance</source>
        <translation>Die Gewindespindel monatlich schmieren. Vorher prüfen, ob die Führungsschiene verschmutzt ist, und sie gegebenenfalls reinigen</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Wartung</translation>
    </message>
</context>
<context>
    <name>SaveLogWidget</name>
    <message>
        <source>Save Log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Please Press the Start button after inserting the U Stick</source>
        <translation>Bitte nach dem Einstecken des USB-Sticks die Starttaste drücken</translation>
    </message>
    <message>
        <source>Copy Log</source>
        <translation>Protokoll kopieren</translation>
    </message>
    <message>
        <source>No u disk is detected, please insert u disk</source>
        <translation>Kein USB-Stick erkannt, bitte USB-Stick einstecken</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USB-Stick: nicht genug Platz</translation>
    </message>
    <message>
        <source>Saving log, please wait...</source>
        <translation>Protokoll wird gespeichert, bitte warten...</translation>
    </message>
    <message>
        <source>Log saved failed!</source>
        <translation>Protokoll konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>Log saved successfully</source>
        <translation>Protokoll gespeichert</translation>
    </message>
</context>
<context>
    <name>SerialNumberWidget</name>
    <message>
        <source>Serial Number: </source>
        <translation>Seriennummer: </translation>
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
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>Luftfilter</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>Druckbett warmhalten</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>Innenbeleuchtung</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>Filamentsensor</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>Fortsetzen nach Stromausfall</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>Auto-Abschaltung</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>Nach Druckende automatisch ausschalten?</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>Auf Werkseinstellungen zurücksetzen?</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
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
        <translation>Nicht eingelegt</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Eingelegt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>Nivellieren und Kalibrieren</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Referenzfahrt</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Wartung</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Werkzeuge</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>Wird geprüft, bitte warten...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>Keine Update-Prüfung möglich, bitte Netzwerk prüfen</translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 Min.</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 Min. %2 s</translation>
    </message>
</context>
<context>
    <name>VideoDisplayWidget</name>
    <message>
        <source>Browsing...</source>
        <translation>Live-Ansicht...</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Photo Finish</source>
        <translation>Foto aufgenommen</translation>
    </message>
</context>
<context>
    <name>WifiApWidget</name>
    <message>
        <source>WLan Hotspot</source>
        <translation>WLAN-Hotspot</translation>
    </message>
    <message>
        <source>WLan Hotspot closed</source>
        <translation>WLAN-Hotspot ist ausgeschaltet</translation>
    </message>
    <message>
        <source>SSID:     </source>
        <translation>Netzwerkname:     </translation>
    </message>
    <message>
        <source>Password:     </source>
        <translation>Passwort:     </translation>
    </message>
    <message>
        <source>IP Address:     </source>
        <translation>IP-Adresse:     </translation>
    </message>
    <message>
        <source>Set Hotspot</source>
        <translation>Hotspot einrichten</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>Netzwerkname:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>Passwort zu kurz</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>Das Passwort hat weniger als 8 Zeichen</translation>
    </message>
    <message>
        <source>SSID is null!</source>
        <translation>Der Netzwerkname ist leer!</translation>
    </message>
    <message>
        <source>Invalid hotspot name or password</source>
        <translation>Ungültiger Hotspot-Name oder ungültiges Passwort</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Erfolgreich!</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Fehlgeschlagen!</translation>
    </message>
</context>
<context>
    <name>WlanWidget</name>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Available wifi</source>
        <translation>Verfügbare WLANs</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>scanning...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>Available wifi closed</source>
        <translation>WLAN ist ausgeschaltet</translation>
    </message>
    <message>
        <source>The SSID has been connected</source>
        <translation>Mit diesem Netzwerk bereits verbunden</translation>
    </message>
    <message>
        <source>Wifi Connect</source>
        <translation>WLAN-Verbindung</translation>
    </message>
    <message>
        <source>Connecting,please wait</source>
        <translation>Verbindung wird hergestellt, bitte warten</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>Passwort zu kurz</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>Das Passwort hat weniger als 8 Zeichen</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connect timeout!</source>
        <translation>Zeitüberschreitung beim Verbinden!</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>Netzwerk vergessen</translation>
    </message>
    <message>
        <source>Forget SSID, Are you sure?</source>
        <translation>Dieses Netzwerk wirklich vergessen?</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Fehlgeschlagen!</translation>
    </message>
</context>
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>metrische Einheit</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>imperiale Einheit</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
</TS>
