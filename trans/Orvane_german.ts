<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
</context>
<context>
    <name>LanguageWidget</name>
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
        <source>Language</source>
        <translation>Sprache</translation>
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
        <source>ch341-uart converter now disconnected,please contact after-sales team</source>
        <translation>CH341-UART-Wandler getrennt, bitte wenden Sie sich an den Kundendienst</translation>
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
        <source>heating time out! auto stop</source>
        <translation>: Heizzeit überschritten! Automatisch gestoppt</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>Stromausfall während des letzten Drucks! Möchten Sie den Druck fortsetzen?</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>Die Nivellierdaten sind fehlerhaft. Prüfen und kalibrieren Sie den Sensor erneut oder schalten Sie die automatische Nivellierung aus</translation>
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
        <translation>Der Drucker druckt gerade, bitte zuerst anhalten!</translation>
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
        <translation>Bitte schmieren und ölen Sie die Linearführungen, Gewindespindeln und Linearwellen der X-, Y- und Z-Achse und halten Sie sich bei der Wartung genau an die Anleitung Ihres Händlers. Andernfalls entstehen durch Verschleiß bleibende Schäden. Wartung durchgeführt?</translation>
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
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>Ungültige IP-Adresse.</translation>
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
    <name>PopupItem</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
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
        <source>printer is busy</source>
        <translation>Drucker ist beschäftigt</translation>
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
        <translation>Bauvolumen:</translation>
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
        <translation>Restzeit:</translation>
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
        <translation>Plattform warmhalten</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>Warmhaltezeit der Plattform (min): wie lange die Plattform nach dem Druck warm bleibt</translation>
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
</TS>
