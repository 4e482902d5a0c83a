<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>Impresora ocupada</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
    <message>
        <source>Chinese</source>
        <translation>Chino</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonés</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Coreano</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>La conexión serie no responde, recuperando</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>Transferencia de archivo</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>Transfiriendo archivo</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>, espere, por favor...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Error de archivo</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>Espacio de almacenamiento insuficiente; elimine algunos modelos, imágenes u otros archivos</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>Conexión serie anómala. Recuperando...</translation>
    </message>
    <message>
        <source>ch341-uart converter now disconnected,please contact after-sales team</source>
        <translation>Convertidor CH341-UART desconectado; contacte con el servicio posventa</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>La conexión serie se ha restablecido</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>Error al restablecer. Póngase en contacto con el servicio posventa.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>Extrusor</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plataforma</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>heating time out! auto stop</source>
        <translation>: ¡tiempo de calentamiento agotado! Parada automática</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>¡Corte de luz durante la última impresión! ¿Desea continuar imprimiendo?</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>Los datos de nivelación son anómalos: revise y vuelva a calibrar el sensor o desactive la nivelación automática</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>Apagado automático en 300 s</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>Impresión terminada, tiempo</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>¿Continuar imprimiendo?</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>Confirme que la plataforma está limpia y seleccione imprimir</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>La impresora está imprimiendo, ¡deténgala primero!</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>¿Seguro que desea apagar?</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>Lubrique y engrase las guías lineales, los husillos y los ejes lineales de los ejes X, Y y Z, y siga estrictamente el tutorial de mantenimiento del distribuidor. De lo contrario, el desgaste causará daños irreversibles. ¿Mantenimiento realizado?</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>Nombre de la máquina</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>Dirección IP no válida.</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>Precalentar</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>Lista de impresión</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filamento</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualización</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>Información de la impresora</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nube</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>Guardar registro</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plataforma</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Punto de acceso</translation>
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
        <translation>Calibración</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>Calibración manual</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>Nivelación automática</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>Patrón de nivelación</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>Limpieza de boquilla</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>Filtro de aire</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>Temperatura interior</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Luz</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vídeos</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>Nombre de la máquina</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>Novedades:</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>Nombre de la máquina</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>Filtro de aire</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>Mantener calor de la cama</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>Luz interior</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>Detección de filamento</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>Reanudar tras corte de luz</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>Apagado automático</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Restablecer fábrica</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>Impresora ocupada</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>¿Apagar al terminar la impresión?</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>¿Restablecer la configuración de fábrica?</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>Sin filamento</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargado</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Encendido</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Encendido</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>Nivelación y calibración</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nube</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Herramientas</translation>
    </message>
</context>
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>Chino</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonés</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Coreano</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>unidad métrica</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>unidad imperial</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
</context>
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>Tipo de máquina:</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>Nombre de la máquina:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Versión de software:</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>Versión de firmware:</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>Fecha de actualización:</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>Volumen de impresión:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>Contador de uso:</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>Número de extrusores:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>Número de serie:</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>IP Ethernet:</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>IP WiFi:</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>Código de registro:</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Código Polar:</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>Filamento usado:</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>MAC Ethernet:</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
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
        <translation>Filtro de aire</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>Con el interruptor activado, el filtro funciona tras imprimir</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>Filtrado manual</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>Pulse Filtrar para iniciar el filtro manualmente; se detendrá solo al terminar</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrar</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>Filtrando...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>Tiempo restante:</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>Luz interior</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>Mantener plataforma</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>Duración (min): tiempo que la plataforma se mantiene caliente tras imprimir</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>No se pueden buscar actualizaciones, compruebe la red</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>¡Todos los paquetes están actualizados!</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Error de descarga</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>Nueva versión detectada, ¿desea actualizar?</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>Actualizando, ¡no apague el equipo!</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>Actualización completada, el dispositivo se reiniciará</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>Error de actualización, ¡inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>¡Error de actualización!</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>Actualización</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>Comprobando, espere por favor...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>No se pueden buscar actualizaciones, compruebe la red</translation>
    </message>
</context>
</TS>
