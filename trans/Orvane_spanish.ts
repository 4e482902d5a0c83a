<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
        <translation>IP Wi-Fi:</translation>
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
        <translation>Tiempo restante: </translation>
    </message>
</context>
<context>
    <name>AutolevelWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>Nivelación automática</translation>
    </message>
    <message>
        <source>Auto leveling</source>
        <translation>Nivelación automática</translation>
    </message>
    <message>
        <source>If this function is enabled, the auxiliary leveling data will be recorded and applied during printing</source>
        <translation>Con esta función activada, los datos de nivelación auxiliar se registran y se aplican durante la impresión</translation>
    </message>
    <message>
        <source>Leveling Before Printing</source>
        <translation>Nivelar antes de imprimir</translation>
    </message>
    <message>
        <source>With this function enabled, the printer will perform auxiliary leveling before printing</source>
        <translation>Con esta función activada, la impresora realiza una nivelación auxiliar antes de imprimir</translation>
    </message>
    <message>
        <source>Grid Data</source>
        <translation>Datos de malla</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivelar</translation>
    </message>
</context>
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
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>La placa de control no responde: no puede empezar ningún trabajo. Revise su cable o reinicie la impresora.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>Persiste un fallo de calentador: ningún trabajo puede empezar hasta lecturas correctas.</translation>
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
        <translation>Plataforma caliente</translation>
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
    <name>BuildWidget</name>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Almacenamiento</translation>
    </message>
    <message>
        <source>U Disk</source>
        <translation>Memoria USB</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>The memory is less than 200M, please manually delete some pictures, videos and model files</source>
        <translation>Quedan menos de 200 MB de almacenamiento; elimine algunas imágenes, vídeos o archivos de modelo</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Sin memoria USB</translation>
    </message>
</context>
<context>
    <name>CalibrationWidget</name>
    <message>
        <source>Level and calibration</source>
        <translation>Nivelación y calibración</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Calibración Z</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>Nivelación automática</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>La impresora está imprimiendo; póngala primero en pausa</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>La impresora está imprimiendo, ¡deténgala primero!</translation>
    </message>
</context>
<context>
    <name>CameraGridWidget</name>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>¿Seguro que desea eliminarlo?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Fail!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>¡Hecho!</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>Ningún archivo</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>¡Vuelva a insertar la memoria USB!</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Espacio insuficiente en la memoria USB</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy Success!</source>
        <translation>¡Copiado correctamente!</translation>
    </message>
    <message>
        <source>Copy Failed!</source>
        <translation>¡Error al copiar!</translation>
    </message>
</context>
<context>
    <name>CameraPictureWidget</name>
    <message>
        <source>Picture</source>
        <translation>Imágenes</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Delay Video</source>
        <translation>Timelapse</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Video Display</source>
        <translation>Vista en directo</translation>
    </message>
    <message>
        <source>Delay interval</source>
        <translation>Intervalo del timelapse</translation>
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
    <message>
        <source>Downloading Kernel Package ...</source>
        <translation>Descargando el paquete del kernel ...</translation>
    </message>
    <message>
        <source>Downloading Control Package ...</source>
        <translation>Descargando el paquete de control ...</translation>
    </message>
    <message>
        <source>Downloading Library Package ...</source>
        <translation>Descargando el paquete de bibliotecas ...</translation>
    </message>
    <message>
        <source>Downloading Software Package ...</source>
        <translation>Descargando el paquete de software ...</translation>
    </message>
</context>
<context>
    <name>CloudWidget</name>
    <message>
        <source>Cloud</source>
        <translation>Nube</translation>
    </message>
    <message>
        <source>Quillmarch Cloud</source>
        <translation>Quillmarch Cloud</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Registration code: </source>
        <translation>Código de registro: </translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>Sitio web: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>please check the network</source>
        <translation>Compruebe la red</translation>
    </message>
    <message>
        <source>Polar Cloud</source>
        <translation>Polar Cloud</translation>
    </message>
    <message>
        <source>Account: </source>
        <translation>Cuenta: </translation>
    </message>
    <message>
        <source>PIN: </source>
        <translation>PIN: </translation>
    </message>
    <message>
        <source>Please delete the printer in the cloud first</source>
        <translation>Elimine primero la impresora en la nube</translation>
    </message>
    <message>
        <source>Please enter the Polar Cloud account and PIN first</source>
        <translation>Introduzca primero la cuenta y el PIN de Polar Cloud</translation>
    </message>
</context>
<context>
    <name>DelayIntervalWidget</name>
    <message>
        <source>Delay Interval</source>
        <translation>Intervalo del timelapse</translation>
    </message>
    <message>
        <source>The number of images is captured according to the model printing time. The larger the value is, the more photos are taken and the smaller the time interval for recording printing is</source>
        <translation>Las fotos se reparten a lo largo del tiempo de impresión del modelo. Cuanto mayor sea el valor, más fotos se toman y más corto es el intervalo entre ellas</translation>
    </message>
    <message>
        <source>Note: The larger the value is, the more memory will be occupied after saving the delayed video.Recording will stop when memory is full</source>
        <translation>Nota: cuanto mayor sea el valor, más memoria ocupará el vídeo timelapse guardado. La grabación se detiene cuando la memoria está llena</translation>
    </message>
</context>
<context>
    <name>FilamentChangeWidget</name>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Custom Filament</source>
        <translation>Filamento personalizado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>La impresora está imprimiendo; póngala primero en pausa</translation>
    </message>
    <message>
        <source>Please set the extruder temperature</source>
        <translation>Ajuste la temperatura del extrusor</translation>
    </message>
    <message>
        <source>Heating</source>
        <translation>Calentar</translation>
    </message>
    <message>
        <source>Filament Loading has been canceled</source>
        <translation>Se ha cancelado la carga del filamento</translation>
    </message>
    <message>
        <source>The nozzle is heated and the filament is being fed</source>
        <translation>La boquilla está caliente; se está cargando el filamento</translation>
    </message>
    <message>
        <source>After the nozzle is heated, press the nozzle platen, squeeze the filament downward, and then quickly pull it out from the nozzle</source>
        <translation>Cuando la boquilla esté caliente, presione la palanca de la boquilla, empuje el filamento hacia abajo y sáquelo rápidamente de la boquilla</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>When the print head is heating, please feed the filament into the print head&apos;s feed wheel as shown in the figure</source>
        <translation>Mientras se calienta el cabezal, introduzca el filamento en la rueda de alimentación del cabezal como se muestra</translation>
    </message>
</context>
<context>
    <name>FilamentClean</name>
    <message>
        <source>Clean</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>When switching different materials, please be sure to fully clean the residual silk material inside the nozzle;The material with higher temperature is used for cleaning. For example, the printed material was PC before, but PLA needs to be printed now, the material PC with higher temperature is selected for cleaning.</source>
        <translation>Al cambiar de material, limpie bien los restos de filamento de la boquilla. Se limpia con el material de mayor temperatura: si antes imprimía PC y ahora va a imprimir PLA, elija PC para la limpieza.</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filamento</translation>
    </message>
    <message>
        <source>Please confirm that the new silk material has been loaded, and manually insert the new silk material into the wire feeding wheel;</source>
        <translation>Compruebe que el filamento nuevo está colocado e introdúzcalo a mano en la rueda de alimentación.</translation>
    </message>
    <message>
        <source>Note: Raw materials have been removed before cleaning, and new silk material has been inserted.</source>
        <translation>Nota: antes de limpiar, retire el filamento anterior e inserte el nuevo.</translation>
    </message>
    <message>
        <source>Current Filament: </source>
        <translation>Filamento actual: </translation>
    </message>
    <message>
        <source>Heating nozzle...</source>
        <translation>Calentando la boquilla...</translation>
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
        <source>Spinning, remaining silk material cleaning...
 It is estimated that the cleaning will stop automatically after 5 minutes of cleaning</source>
        <translation>Extruyendo, limpiando los restos de filamento...
 La limpieza se detendrá sola tras unos 5 minutos</translation>
    </message>
    <message>
        <source>Clean finished</source>
        <translation>Limpieza terminada</translation>
    </message>
</context>
<context>
    <name>FilamentWidget</name>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>La impresora está imprimiendo; póngala primero en pausa</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>La impresora está imprimiendo, ¡deténgala primero!</translation>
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
        <translation>Almacenamiento</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>¡Vuelva a insertar la memoria USB!</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Ningún archivo</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>Ningún archivo</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>Espacio de almacenamiento insuficiente; elimine algunos modelos, imágenes u otros archivos</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Espacio insuficiente en la memoria USB</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>¡Hecho!</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>¿Seguro que desea eliminarlo?</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>Modelo eliminado.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>No se pudo eliminar el modelo; inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>¡No hay archivos!</translation>
    </message>
</context>
<context>
    <name>FilePreviewWidget</name>
    <message>
        <source>File exists</source>
        <translation>El archivo ya existe</translation>
    </message>
    <message>
        <source>File name already exist in print list.</source>
        <translation>Ese nombre de archivo ya existe en la lista de impresión.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Model out of range</source>
        <translation>Modelo fuera del área de impresión</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>Success to add model to print list.</source>
        <translation>Modelo añadido a la lista de impresión.</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Fail to add model to print list, please try again later.</source>
        <translation>No se pudo añadir el modelo a la lista de impresión; inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>print file error</source>
        <translation>Error del archivo de impresión</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Right Filament usedup, please load</source>
        <translation>Filamento derecho agotado, cargue filamento</translation>
    </message>
    <message>
        <source>Fail to add model to print list: storage full</source>
        <translation>No se pudo añadir el modelo a la lista de impresión: almacenamiento lleno</translation>
    </message>
    <message>
        <source>print file error: storage full</source>
        <translation>Error del archivo de impresión: almacenamiento lleno</translation>
    </message>
    <message>
        <source>print file error: a download or an upload is still writing a file of this name</source>
        <translation>Error del archivo de impresión: una descarga o una subida aún está escribiendo un archivo con este nombre</translation>
    </message>
</context>
<context>
    <name>HeaterFault</name>
    <message>
        <source>The motion board reports no usable temperature or an error.</source>
        <translation>La placa de control no da temperaturas válidas o informa de un error.</translation>
    </message>
    <message>
        <source>The extruder did not heat up.</source>
        <translation>El extrusor no se calentó.</translation>
    </message>
    <message>
        <source>The platform did not heat up.</source>
        <translation>La plataforma no se calentó.</translation>
    </message>
    <message>
        <source>The extruder lost its temperature.</source>
        <translation>El extrusor perdió su temperatura.</translation>
    </message>
    <message>
        <source>The platform lost its temperature.</source>
        <translation>La plataforma perdió su temperatura.</translation>
    </message>
    <message>
        <source>The heaters were switched off.</source>
        <translation>Los calentadores se han apagado.</translation>
    </message>
    <message>
        <source>The print was stopped and the heaters switched off.</source>
        <translation>Impresión detenida, calentadores apagados.</translation>
    </message>
    <message>
        <source>Work ended, heaters off.</source>
        <translation>Trabajo detenido, calentadores apagados.</translation>
    </message>
    <message>
        <source>The extruder got too hot.</source>
        <translation>El extrusor se calentó demasiado.</translation>
    </message>
    <message>
        <source>The platform got too hot.</source>
        <translation>La plataforma se calentó demasiado.</translation>
    </message>
</context>
<context>
    <name>HomeWidgets</name>
    <message>
        <source>Home</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>¡Volviendo al origen! Espere, por favor...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>¡Completado!</translation>
    </message>
</context>
<context>
    <name>JobFailure</name>
    <message>
        <source>The print file cannot be opened: %1</source>
        <translation>No se puede abrir el archivo de impresión: %1</translation>
    </message>
    <message>
        <source>The print file cannot be read: %1</source>
        <translation>No se puede leer el archivo de impresión: %1</translation>
    </message>
    <message>
        <source>The print file changed while it was printed</source>
        <translation>El archivo de impresión cambió durante la impresión</translation>
    </message>
    <message>
        <source>The print file holds bytes that are not text (line %1)</source>
        <translation>El archivo de impresión contiene bytes que no son texto (línea %1)</translation>
    </message>
    <message>
        <source>The print file ended at line %1 of %2</source>
        <translation>El archivo de impresión termina en la línea %1 de %2</translation>
    </message>
    <message>
        <source>The print file gives no extruder temperature</source>
        <translation>El archivo de impresión no indica la temperatura del extrusor</translation>
    </message>
    <message>
        <source>The heaters did not reach the print temperature in time. The print was stopped.</source>
        <translation>Los calentadores no alcanzaron a tiempo la temperatura de impresión. La impresión se detuvo.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No existe el archivo o la carpeta</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permiso denegado</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Error de E/S</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>No existe el dispositivo</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>No existe el dispositivo o la dirección</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>El acceso al archivo ya no es válido</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>No se puede asignar memoria</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>The job does not start: its number cannot be saved in the settings (%1)</source>
        <translation>El trabajo no empieza: su número no se guarda en los ajustes (%1)</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, inside the header or a preview image</source>
        <translation>Cabecera del archivo dañada: el G-code empezaría en el byte %1, dentro de la cabecera o de una vista previa</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, past the file&apos;s end (%2 bytes)</source>
        <translation>Cabecera del archivo dañada: el G-code empezaría en el byte %1, tras el final del archivo (%2 bytes)</translation>
    </message>
    <message>
        <source>The print file&apos;s lines end in carriage returns without line feeds: nothing of it can be printed</source>
        <translation>Las líneas del archivo de impresión terminan en retornos de carro sin saltos de línea: no se puede imprimir nada de él</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>No queda espacio en el dispositivo</translation>
    </message>
    <message>
        <source>The print file is not the one the resume record was made for: its content has changed. It is not resumed</source>
        <translation>El archivo de impresión ya no es el del registro de reanudación: su contenido ha cambiado. No se reanuda</translation>
    </message>
    <message>
        <source>The print ran to its end, but the motion board was lost while the head was parked: the head stands where the board stopped</source>
        <translation>La impresión terminó, pero la placa de control se perdió al aparcar el cabezal: este quedó donde se detuvo</translation>
    </message>
    <message>
        <source>The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped.</source>
        <translation>La impresión terminó; un fallo de los calentadores cortó el aparcado. Están apagados y el cabezal quedó donde paró.</translation>
    </message>
    <message>
        <source>Line %1 asks a heater for %2 degrees, beyond its limit of %3. The print was stopped.</source>
        <translation>La línea %1 pide %2 grados, por encima del límite de %3. Impresión detenida.</translation>
    </message>
    <message>
        <source>Not resumed: the record&apos;s line %1 is past the file&apos;s end (%2 lines). Put the file back, or print it anew.</source>
        <translation>No se reanuda: la línea %1 está tras el final del archivo (%2 líneas). Restaure el archivo o imprímalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>KeyboardItem</name>
    <message>
        <source>At most %1 characters: no more can be typed.</source>
        <translation>Como máximo %1 caracteres: no se puede escribir más.</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>LevelPatternWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>Nivelación automática</translation>
    </message>
    <message>
        <source>/  25</source>
        <translation>/  25</translation>
    </message>
    <message>
        <source>Face value: </source>
        <translation>Valor medido: </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Auto leveling Complete!</source>
        <translation>¡Nivelación automática completada!</translation>
    </message>
    <message>
        <source>The leveling data is abnormal. Check the sensor and try again</source>
        <translation>Los datos de nivelación son anómalos. Revise el sensor e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Clean the platform and ensure that there are no foreign bodies on the platform. Ensure that the sensor has no foreign bodies</source>
        <translation>Limpie la plataforma y asegúrese de que no haya cuerpos extraños en ella ni en el sensor</translation>
    </message>
    <message>
        <source>Point %1 is %2 mm off the platform centre&apos;s height, beyond the %3 mm leveling can correct. Earlier data is kept.</source>
        <translation>El punto %1 está a %2 mm del centro de la plataforma, fuera de los %3 mm corregibles. Se conservan los datos previos.</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>La placa de control no confirmó el origen de los ejes. Trabajo detenido y calentadores apagados.</translation>
    </message>
    <message>
        <source>At X %1 mm, Y %2 mm the platform is %3 mm off the centre&apos;s height; leveling corrects %4 mm. Earlier data is kept.</source>
        <translation>En X %1 mm, Y %2 mm la plataforma está a %3 mm del centro; máx. corregible %4 mm. Datos previos conservados.</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>preparing</source>
        <translation>Preparando</translation>
    </message>
    <message>
        <source>Resuming...</source>
        <translation>Reanudando...</translation>
    </message>
    <message>
        <source>heating</source>
        <translation>Calentando</translation>
    </message>
    <message>
        <source>Remain Time: </source>
        <translation>Tiempo restante: </translation>
    </message>
    <message>
        <source>Build Time: </source>
        <translation>Duración: </translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausando...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Adjust Temperature</source>
        <translation>Ajustar temperatura</translation>
    </message>
    <message>
        <source>Pausing... please wait...</source>
        <translation>Pausando... espere, por favor...</translation>
    </message>
    <message>
        <source>Filament usedup</source>
        <translation>Filamento agotado</translation>
    </message>
    <message>
        <source>Right Filament usedup</source>
        <translation>Filamento derecho agotado</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Are you sure to abort printing?</source>
        <translation>¿Seguro que desea cancelar la impresión?</translation>
    </message>
    <message>
        <source>Coordinate abnormal, please reboot!</source>
        <translation>Coordenadas anómalas, ¡reinicie!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>Conexión con la placa de control perdida</translation>
    </message>
    <message>
        <source>Board lost</source>
        <translation>Placa de control perdida</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>La placa de control no confirmó el origen de los ejes. Trabajo detenido y calentadores apagados.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>The filament ran out. Load filament, then continue printing?</source>
        <translation>El filamento se ha agotado. ¿Cargar filamento y continuar la impresión?</translation>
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
        <source>Warning</source>
        <translation>Advertencia</translation>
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
    <message>
        <source>The power-loss record cannot be written (is the storage full?). This job has no power-loss protection.</source>
        <translation>Registro de corte de corriente no escrito (¿memoria llena?). Este trabajo no está protegido.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: no print line was recorded.</source>
        <translation>¡Corte de corriente durante la última impresión! No se puede reanudar: no se registró ninguna línea de impresión.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file was not found.</source>
        <translation>¡Corte de corriente durante la última impresión! No se puede reanudar: no se encontró su archivo.</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>Conexión con la placa de control perdida</translation>
    </message>
    <message>
        <source>Board link lost. The print waits for it.</source>
        <translation>Conexión con la placa de control perdida. La impresión la espera.</translation>
    </message>
    <message>
        <source>The motion board restarted. The print was stopped.</source>
        <translation>La placa de control se reinició. La impresión se detuvo.</translation>
    </message>
    <message>
        <source>The board link was lost and it cannot be told which line the board ran last. The print was stopped.</source>
        <translation>Conexión con la placa de control perdida: no se sabe qué línea ejecutó por última vez. La impresión se detuvo.</translation>
    </message>
    <message>
        <source>The resume record cannot be written (is the storage full?). An interrupted job cannot be resumed.</source>
        <translation>Registro de reanudación no escrito (¿memoria llena?). Un trabajo interrumpido no podrá reanudarse.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record belongs to another job.</source>
        <translation>¡Corte de corriente durante la última impresión! No se puede reanudar: el registro pertenece a otro trabajo.</translation>
    </message>
    <message>
        <source>The last build was interrupted! It is not resumed: its resume record belongs to an earlier job.</source>
        <translation>¡La última impresión se interrumpió! No se reanuda: el registro de reanudación pertenece a un trabajo anterior.</translation>
    </message>
    <message>
        <source>The extruder&apos;s preheating time is over: its heater is off.</source>
        <translation>El tiempo de precalentamiento del extrusor ha terminado: su calentador está apagado.</translation>
    </message>
    <message>
        <source>The platform&apos;s preheating time is over: its heater is off.</source>
        <translation>El tiempo de precalentamiento de la plataforma ha terminado: su calentador está apagado.</translation>
    </message>
    <message>
        <source>The settings cannot be saved (%1). No print job can start.</source>
        <translation>No se pueden guardar los ajustes (%1). No puede empezar ninguna impresión.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The print was stopped.</source>
        <translation>La placa de control dejó de responder. La impresión se detuvo.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The work on the machine was ended and the heaters switched off.</source>
        <translation>La placa de control dejó de responder. El trabajo en la máquina se detuvo y los calentadores se apagaron.</translation>
    </message>
    <message>
        <source>The motion board restarted. The work on the machine was ended and the heaters switched off.</source>
        <translation>La placa de control se reinició. El trabajo en la máquina se detuvo y los calentadores se apagaron.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file now holds another model.</source>
        <translation>¡Corte de corriente durante la última impresión! No se puede reanudar: su archivo contiene ahora otro modelo.</translation>
    </message>
    <message>
        <source>The end of this print could not be recorded: the storage cannot be written. If the next start offers to continue it, answer No.</source>
        <translation>Final de impresión no registrado: no se puede escribir. Al próximo arranque, no la continúe.</translation>
    </message>
    <message>
        <source>The motion board reports no usable temperature or an error: the heaters stay off until it reports good readings again.</source>
        <translation>La placa de control da un error o ninguna temperatura válida: calentadores apagados hasta lecturas correctas.</translation>
    </message>
    <message>
        <source>The motion board reported a temperature that cannot be: nothing new heats until its readings are good again.</source>
        <translation>La placa de control informó de una temperatura imposible: no se calienta nada nuevo hasta lecturas correctas.</translation>
    </message>
    <message>
        <source>buildSize Z is error, please calibration z axis!</source>
        <translation>La altura de impresión Z es errónea; calibre el eje Z.</translation>
    </message>
    <message>
        <source>The platform was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>La plataforma no se calentó a %1 °C: su límite es %2 °C.</translation>
    </message>
    <message>
        <source>The extruder was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>El extrusor no se calentó a %1 °C: su límite es %2 °C.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record asks for a temperature beyond the heaters&apos; limits.</source>
        <translation>¡Corte de corriente durante la última impresión! No se puede reanudar: pide una temperatura excesiva.</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>La placa de control no responde: no puede empezar ningún trabajo. Revise su cable o reinicie la impresora.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>Persiste un fallo de calentador: ningún trabajo puede empezar hasta lecturas correctas.</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Copy Log</source>
        <translation>Copiar registro</translation>
    </message>
    <message>
        <source>How to replace the extruder?</source>
        <translation>¿Cómo se sustituye el extrusor?</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>¿Qué hacer si la boquilla está obstruida?</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>¿Cómo se retira la placa flexible de acero?</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>¿Qué hacer si la lámina de impresión de la placa flexible está dañada?</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>¿Cómo se coloca la placa flexible de acero?</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>¿Cómo se sustituye el filtro de aire HEPA?</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>¿Cómo se limpian los restos de filamento de la cámara?</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>¿Qué hacer si los ejes XY se atascan o hacen ruido?</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>¿Cada cuánto se mantienen el husillo y la guía?</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Mantenimiento</translation>
    </message>
</context>
<context>
    <name>ManualCalibrationWidget</name>
    <message>
        <source>Z Calibration</source>
        <translation>Calibración Z</translation>
    </message>
    <message>
        <source>The extruder initializes the movement...</source>
        <translation>Inicializando el movimiento del extrusor...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminar</translation>
    </message>
    <message>
        <source>Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling card to feel the friction, indicating that the spacing (mm) is appropriate, click ok</source>
        <translation>Coloque la tarjeta de nivelación entre la boquilla y la plataforma y use los botones Z hasta notar un ligero roce al deslizarla: entonces la distancia (mm) es correcta. Pulse Terminar</translation>
    </message>
    <message>
        <source>Waring</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>z axis Printing height:</source>
        <translation>Altura de impresión del eje Z: </translation>
    </message>
    <message>
        <source> Exceeding maximum limit, please try again</source>
        <translation> supera el límite máximo, inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Complete, z axis Printing height:</source>
        <translation>Completado, altura de impresión del eje Z: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>La placa de control no confirmó el origen de los ejes. Trabajo detenido y calentadores apagados.</translation>
    </message>
</context>
<context>
    <name>ManualWidget</name>
    <message>
        <source>No Fixed</source>
        <translation>Tope</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Current Position</source>
        <translation>Posición actual</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>¡Volviendo al origen! Espere, por favor...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>La placa de control no confirmó el origen de los ejes. Trabajo detenido y calentadores apagados.</translation>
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
    <name>NetworkIPWidget</name>
    <message>
        <source>IP configure</source>
        <translation>Configuración IP</translation>
    </message>
    <message>
        <source>Wired Network</source>
        <translation>Red cableada</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>Dirección IP:</translation>
    </message>
    <message>
        <source>Mask address:</source>
        <translation>Máscara de red:</translation>
    </message>
    <message>
        <source>Gateway address:</source>
        <translation>Puerta de enlace:</translation>
    </message>
    <message>
        <source>dns:</source>
        <translation>DNS:</translation>
    </message>
    <message>
        <source>NetWork Set</source>
        <translation>Configurar red</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>conectado</translation>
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
    <name>PictureListWidget</name>
    <message>
        <source>Delete Failed!</source>
        <translation>¡Error al eliminar!</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>¡Eliminado correctamente!</translation>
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
    <name>PlatformWidget</name>
    <message>
        <source>Platform</source>
        <translation>Plataforma</translation>
    </message>
    <message>
        <source>PEI Membrane: </source>
        <translation>Lámina PEI: </translation>
    </message>
    <message>
        <source>Bule Membrane: </source>
        <translation>Lámina azul: </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>PlayVideoWidget</name>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Play Fail!</source>
        <translation>¡Error de reproducción!</translation>
    </message>
    <message>
        <source>Delete Failed!</source>
        <translation>¡Error al eliminar!</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>¡Eliminado correctamente!</translation>
    </message>
</context>
<context>
    <name>PolarClient</name>
    <message>
        <source>Waiting for connection</source>
        <translation>Esperando conexión</translation>
    </message>
    <message>
        <source>Polar Cloud sent an invalid serial number.</source>
        <translation>Polar Cloud envió un número de serie no válido.</translation>
    </message>
    <message>
        <source>The supplied e-mail or PIN
does not match an existing
Polar Cloud account or PIN.</source>
        <translation>El correo o el PIN indicado
no coincide con ninguna cuenta
o PIN de Polar Cloud.</translation>
    </message>
    <message>
        <source>Printer already exists with
the MAC and it is not owned
by the supplied account.</source>
        <translation>Ya existe una impresora con
esta MAC y no pertenece
a la cuenta indicada.</translation>
    </message>
    <message>
        <source>The register command from the
printer is missing the required
mfg field.</source>
        <translation>Al comando de registro de la
impresora le falta el campo
obligatorio mfg.</translation>
    </message>
    <message>
        <source>The mfg field in the register
command specifies an unrecognized
manufacture.</source>
        <translation>El campo mfg del comando de
registro indica un fabricante
desconocido.</translation>
    </message>
    <message>
        <source>A server error of some sort
has occurred; try again in a bit.</source>
        <translation>Se ha producido un error del servidor;
inténtelo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>the printer was deleted
 in the cloud or has 
never registered</source>
        <translation>La impresora se eliminó
en la nube o nunca
se registró</translation>
    </message>
    <message>
        <source>MAC has been registered,
or local and polar 
cloud key mismatches</source>
        <translation>La MAC ya está registrada
o la clave local y la de
Polar Cloud no coinciden</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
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
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>PreheatItem</name>
    <message>
        <source>Heating</source>
        <translation>Calentar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>PreheatWidget</name>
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
        <source>Preheating was stopped: the motion board restarted or failed.</source>
        <translation>Se detuvo el precalentamiento: la placa de control se reinició o falló.</translation>
    </message>
</context>
<context>
    <name>PrintListWidget</name>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>There is no historical record</source>
        <translation>No hay historial</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>¡No hay archivos!</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>¿Seguro que desea eliminarlo?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>Modelo eliminado.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>No se pudo eliminar el modelo; inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>Ningún archivo</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>¡Vuelva a insertar la memoria USB!</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Espacio insuficiente en la memoria USB</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy to disk failed!, please try again later.</source>
        <translation>Error al copiar al disco, inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Copy Success</source>
        <translation>Copia correcta</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Ningún archivo</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>¡Hecho!</translation>
    </message>
</context>
<context>
    <name>PrinterInfoWidget</name>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
</context>
<context>
    <name>PrinterQMCloud</name>
    <message>
        <source>Fail to download model</source>
        <translation>Error al descargar el modelo</translation>
    </message>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>Descargando tarea de la nube...</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>Error al descargar el modelo: almacenamiento lleno</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>Descargando tarea de la nube...</translation>
    </message>
    <message>
        <source>Fail to download model</source>
        <translation>Error al descargar el modelo</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>Error al descargar el modelo: almacenamiento lleno</translation>
    </message>
    <message>
        <source>Fail to download model: size unknown</source>
        <translation>Error al descargar el modelo: tamaño desconocido</translation>
    </message>
</context>
<context>
    <name>ReplaceExtruderWidget</name>
    <message>
        <source>How to replace the nozzle?</source>
        <translation>¿Cómo se sustituye la boquilla?</translation>
    </message>
    <message>
        <source>Screw</source>
        <translation>Tornillo</translation>
    </message>
    <message>
        <source>1. Loosen the fixing screw according to the picture and remove the nozzle assembly downward</source>
        <translation>1. Afloje el tornillo de fijación como en la imagen y retire el conjunto de la boquilla hacia abajo</translation>
    </message>
    <message>
        <source>2. Install the new nozzle assembly</source>
        <translation>2. Instale el nuevo conjunto de la boquilla</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>¿Qué hacer si la boquilla está obstruida?</translation>
    </message>
    <message>
        <source>Method 1: Preheat the nozzle, heat the nozzle to the temperature of the material used, pull out the wire guide tube, press the handle, pull out the wire material, and insert the needle into the nozzle for dredging</source>
        <translation>Método 1: precaliente la boquilla a la temperatura del material usado, saque el tubo guía, presione la palanca, extraiga el filamento e introduzca la aguja en la boquilla para desatascarla</translation>
    </message>
    <message>
        <source>Method 2: Method 1 is invalid. Replace the nozzle assembly by referring to the disassembly method of the nozzle assembly</source>
        <translation>Método 2: si el método 1 no funciona, sustituya el conjunto de la boquilla siguiendo su método de desmontaje</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>¿Cómo se retira la placa flexible de acero?</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>Please rotate the lock by 180 degrees according to the picture to remove the platform steel plate</source>
        <translation>Gire el cierre 180 grados como en la imagen para retirar la placa de acero</translation>
    </message>
    <message>
        <source>Note: After printing, the printing platform is in a high temperature state due to the nozzle, so it is recommended to take the model after cooling. It is recommended to remove the model after removing the platform steel plate, and operate it outside the cabin as far as possible</source>
        <translation>Nota: tras imprimir, la plataforma sigue caliente; retire el modelo cuando se enfríe, sacando antes la placa de acero, y trabaje fuera de la cámara en lo posible</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>¿Qué hacer si la lámina de impresión de la placa flexible está dañada?</translation>
    </message>
    <message>
        <source>The platform plate needs to be replaced completely. Please replace the new flexible platform plate</source>
        <translation>Hay que sustituir la placa completa. Coloque una placa flexible nueva</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>¿Cómo se coloca la placa flexible de acero?</translation>
    </message>
    <message>
        <source>1. Install the flexible steel plate on the platform, and insert four spring buckles into the rear end</source>
        <translation>1. Coloque la placa flexible sobre la plataforma e inserte los cuatro clips de resorte en la parte trasera</translation>
    </message>
    <message>
        <source>2. Rotate the lock 90 degrees to press the flexible steel plate</source>
        <translation>2. Gire el cierre 90 grados para sujetar la placa</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>¿Cómo se sustituye el filtro de aire HEPA?</translation>
    </message>
    <message>
        <source>Please press the handle as shown to open the cover, remove the HEPA filter and put in the new filter</source>
        <translation>Presione el asa como se muestra para abrir la tapa, retire el filtro HEPA y coloque el nuevo</translation>
    </message>
    <message>
        <source>Note: If the device is frequently used, it is recommended to replace it every 15 days</source>
        <translation>Nota: con un uso frecuente se recomienda cambiarlo cada 15 días</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>¿Cómo se limpian los restos de filamento de la cámara?</translation>
    </message>
    <message>
        <source>It is necessary to clean the residual silk material in the cavity in time, because the amount of silk material will interfere with the Z axis, which may lead to poor accuracy or abnormal printing</source>
        <translation>Limpie a tiempo los restos de filamento de la cámara: interfieren con el eje Z y pueden causar falta de precisión o fallos de impresión</translation>
    </message>
    <message>
        <source>1. Move the platform to the top 
2. Clean the debris from the cavity with a cleaning brush</source>
        <translation>1. Suba la plataforma del todo 
2. Retire los restos de la cámara con un cepillo</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>¿Qué hacer si los ejes XY se atascan o hacen ruido?</translation>
    </message>
    <message>
        <source>1. Please first confirm whether the XY axis is abnormal, such as the XY axis is not vertical, there is deformation, foreign body stuck 
2. Use lubricating oil smear, move back and forth to check whether there is abnormal sound 
3. The above investigation can not be done, please shoot relevant video, continuous official after-sales service of local dealers or Orvane after-sales service: service@orvane.com</source>
        <translation>1. Compruebe primero si los ejes XY presentan alguna anomalía: no están perpendiculares, están deformados o hay un cuerpo extraño atascado 
2. Aplique aceite lubricante y muévalos adelante y atrás para comprobar si hay ruidos anómalos 
3. Si no se resuelve, grabe un vídeo y contacte con el servicio posventa oficial de su distribuidor o con el servicio posventa de Orvane: service@orvane.com</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>¿Cada cuánto se mantienen el husillo y la guía?</translation>
    </message>
    <message>
        <source>It is recommended to apply lubricating oil to the guide screw every 1 month.Please pay attention to whether the guide rail is contaminated with foreign matter before applying, and clean it up in advance</source>
        <translation>Lubrique el husillo una vez al mes. Antes, compruebe que la guía no tenga suciedad y límpiela si hace falta</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Mantenimiento</translation>
    </message>
</context>
<context>
    <name>SaveLogWidget</name>
    <message>
        <source>Save Log</source>
        <translation>Guardar registro</translation>
    </message>
    <message>
        <source>Please Press the Start button after inserting the U Stick</source>
        <translation>Pulse el botón tras insertar la memoria USB</translation>
    </message>
    <message>
        <source>Copy Log</source>
        <translation>Copiar registro</translation>
    </message>
    <message>
        <source>No u disk is detected, please insert u disk</source>
        <translation>No se detecta ninguna memoria USB; insértela</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Espacio insuficiente en la memoria USB</translation>
    </message>
    <message>
        <source>Saving log, please wait...</source>
        <translation>Guardando el registro, espere...</translation>
    </message>
    <message>
        <source>Log saved failed!</source>
        <translation>¡No se pudo guardar el registro!</translation>
    </message>
    <message>
        <source>Log saved successfully</source>
        <translation>Registro guardado</translation>
    </message>
</context>
<context>
    <name>SerialNumberWidget</name>
    <message>
        <source>Serial Number: </source>
        <translation>Número de serie: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Plataforma caliente</translation>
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
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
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
        <translation>Visualizando...</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>Photo Finish</source>
        <translation>Foto tomada</translation>
    </message>
</context>
<context>
    <name>WifiApWidget</name>
    <message>
        <source>WLan Hotspot</source>
        <translation>Punto de acceso Wi-Fi</translation>
    </message>
    <message>
        <source>WLan Hotspot closed</source>
        <translation>Punto de acceso Wi-Fi desactivado</translation>
    </message>
    <message>
        <source>SSID:     </source>
        <translation>Nombre de red:     </translation>
    </message>
    <message>
        <source>Password:     </source>
        <translation>Contraseña:     </translation>
    </message>
    <message>
        <source>IP Address:     </source>
        <translation>Dirección IP:     </translation>
    </message>
    <message>
        <source>Set Hotspot</source>
        <translation>Configurar punto de acceso</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>Nombre de red:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>Contraseña demasiado corta</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>La contraseña tiene menos de 8 caracteres</translation>
    </message>
    <message>
        <source>SSID is null!</source>
        <translation>¡El nombre de la red está vacío!</translation>
    </message>
    <message>
        <source>Invalid hotspot name or password</source>
        <translation>Nombre o contraseña del punto de acceso no válidos</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>¡Hecho!</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>¡Error!</translation>
    </message>
</context>
<context>
    <name>WlanWidget</name>
    <message>
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Available wifi</source>
        <translation>Wi-Fi disponibles</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otra</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>scanning...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>Available wifi closed</source>
        <translation>Wi-Fi desactivado</translation>
    </message>
    <message>
        <source>The SSID has been connected</source>
        <translation>Esta red ya está conectada</translation>
    </message>
    <message>
        <source>Wifi Connect</source>
        <translation>Conexión Wi-Fi</translation>
    </message>
    <message>
        <source>Connecting,please wait</source>
        <translation>Conectando, espere por favor</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>Contraseña demasiado corta</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>La contraseña tiene menos de 8 caracteres</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connect timeout!</source>
        <translation>¡Tiempo de conexión agotado!</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>Olvidar red</translation>
    </message>
    <message>
        <source>Forget SSID, Are you sure?</source>
        <translation>¿Seguro que desea olvidar esta red?</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>¡Error!</translation>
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
</TS>
