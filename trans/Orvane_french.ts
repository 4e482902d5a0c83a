<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>Type de machine :</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>Nom de la machine :</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Version du logiciel :</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>Version du firmware :</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>Date de mise à jour :</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>Volume d&apos;impression :</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>Compteur d&apos;utilisation :</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>Nombre d&apos;extrudeurs :</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>Numéro de série :</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>IP Ethernet :</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>IP Wi-Fi :</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>Code d&apos;enregistrement :</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Code Polar :</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>Filament utilisé :</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>MAC Ethernet :</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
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
        <translation>Filtre à air</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>Interrupteur activé : le filtre démarre après l&apos;impression</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>Filtrage manuel</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>Appuyez sur Filtrer pour lancer le filtre manuellement ; il s&apos;arrête seul à la fin</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>Filtrage...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>Temps restant : </translation>
    </message>
</context>
<context>
    <name>AutolevelWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>Nivellement auto</translation>
    </message>
    <message>
        <source>Auto leveling</source>
        <translation>Nivellement auto</translation>
    </message>
    <message>
        <source>If this function is enabled, the auxiliary leveling data will be recorded and applied during printing</source>
        <translation>Si cette fonction est activée, les données de nivellement auxiliaire sont enregistrées et appliquées pendant l&apos;impression</translation>
    </message>
    <message>
        <source>Leveling Before Printing</source>
        <translation>Nivellement avant impression</translation>
    </message>
    <message>
        <source>With this function enabled, the printer will perform auxiliary leveling before printing</source>
        <translation>Si cette fonction est activée, l&apos;imprimante effectue un nivellement auxiliaire avant l&apos;impression</translation>
    </message>
    <message>
        <source>Grid Data</source>
        <translation>Données du maillage</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveler</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>Imprimante occupée</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>La carte de commande ne répond pas : aucun travail ne peut démarrer. Vérifiez son câble ou redémarrez l&apos;imprimante.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>Un défaut de chauffe persiste : aucun travail ne peut démarrer avant de bons relevés.</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>Éclairage intérieur</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>Maintien chauffe plateau</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>Durée de maintien (min) : temps pendant lequel le plateau reste chaud après l&apos;impression</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
</context>
<context>
    <name>BuildWidget</name>
    <message>
        <source>List</source>
        <translation>Liste d&apos;impression</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Stockage</translation>
    </message>
    <message>
        <source>U Disk</source>
        <translation>Clé USB</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>The memory is less than 200M, please manually delete some pictures, videos and model files</source>
        <translation>Moins de 200 Mo de stockage libre, veuillez supprimer des images, des vidéos ou des fichiers de modèle</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Pas de clé USB</translation>
    </message>
</context>
<context>
    <name>CalibrationWidget</name>
    <message>
        <source>Level and calibration</source>
        <translation>Nivellement et calibrage</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Calibrage Z</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>Nivellement auto</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>L&apos;imprimante est en train d&apos;imprimer, mettez-la d&apos;abord en pause</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>L&apos;imprimante est en train d&apos;imprimer, arrêtez d&apos;abord l&apos;impression !</translation>
    </message>
</context>
<context>
    <name>CameraGridWidget</name>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>Voulez-vous vraiment le supprimer ?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Fail!</source>
        <translation>Échec !</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Réussi !</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>Aucun fichier</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>Veuillez réinsérer la clé USB !</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Espace insuffisant sur la clé USB</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy Success!</source>
        <translation>Copie réussie !</translation>
    </message>
    <message>
        <source>Copy Failed!</source>
        <translation>Échec de la copie !</translation>
    </message>
</context>
<context>
    <name>CameraPictureWidget</name>
    <message>
        <source>Picture</source>
        <translation>Images</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Delay Video</source>
        <translation>Timelapse</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Video Display</source>
        <translation>Vue en direct</translation>
    </message>
    <message>
        <source>Delay interval</source>
        <translation>Intervalle du timelapse</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>Impossible de vérifier les mises à jour, vérifiez le réseau</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>Tous les paquets sont à jour !</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Erreur de téléchargement</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>Nouvelle version détectée, mettre à jour ?</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>Mise à jour en cours, ne pas éteindre !</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>Mise à jour terminée, l&apos;appareil va redémarrer</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>Échec de la mise à jour, veuillez réessayer !</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>Échec de la mise à jour !</translation>
    </message>
    <message>
        <source>Downloading Kernel Package ...</source>
        <translation>Téléchargement du paquet noyau ...</translation>
    </message>
    <message>
        <source>Downloading Control Package ...</source>
        <translation>Téléchargement du paquet de contrôle ...</translation>
    </message>
    <message>
        <source>Downloading Library Package ...</source>
        <translation>Téléchargement du paquet de bibliothèques ...</translation>
    </message>
    <message>
        <source>Downloading Software Package ...</source>
        <translation>Téléchargement du paquet logiciel ...</translation>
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
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Régler</translation>
    </message>
    <message>
        <source>Registration code: </source>
        <translation>Code d&apos;enregistrement : </translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>Site web : </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>please check the network</source>
        <translation>Veuillez vérifier le réseau</translation>
    </message>
    <message>
        <source>Polar Cloud</source>
        <translation>Polar Cloud</translation>
    </message>
    <message>
        <source>Account: </source>
        <translation>Compte : </translation>
    </message>
    <message>
        <source>PIN: </source>
        <translation>PIN : </translation>
    </message>
    <message>
        <source>Please delete the printer in the cloud first</source>
        <translation>Veuillez d&apos;abord supprimer l&apos;imprimante dans le cloud</translation>
    </message>
    <message>
        <source>Please enter the Polar Cloud account and PIN first</source>
        <translation>Saisissez d&apos;abord le compte et le code PIN Polar Cloud</translation>
    </message>
</context>
<context>
    <name>DelayIntervalWidget</name>
    <message>
        <source>Delay Interval</source>
        <translation>Intervalle du timelapse</translation>
    </message>
    <message>
        <source>The number of images is captured according to the model printing time. The larger the value is, the more photos are taken and the smaller the time interval for recording printing is</source>
        <translation>Les photos sont réparties sur la durée d&apos;impression du modèle. Plus la valeur est grande, plus il y a de photos et plus l&apos;intervalle entre elles est court</translation>
    </message>
    <message>
        <source>Note: The larger the value is, the more memory will be occupied after saving the delayed video.Recording will stop when memory is full</source>
        <translation>Remarque : plus la valeur est grande, plus la vidéo timelapse enregistrée occupe de mémoire. L&apos;enregistrement s&apos;arrête lorsque la mémoire est pleine</translation>
    </message>
</context>
<context>
    <name>FilamentChangeWidget</name>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>Décharger</translation>
    </message>
    <message>
        <source>Custom Filament</source>
        <translation>Filament personnalisé</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>L&apos;imprimante est en train d&apos;imprimer, mettez-la d&apos;abord en pause</translation>
    </message>
    <message>
        <source>Please set the extruder temperature</source>
        <translation>Réglez la température de l&apos;extrudeur</translation>
    </message>
    <message>
        <source>Heating</source>
        <translation>Chauffer</translation>
    </message>
    <message>
        <source>Filament Loading has been canceled</source>
        <translation>Le chargement du filament a été annulé</translation>
    </message>
    <message>
        <source>The nozzle is heated and the filament is being fed</source>
        <translation>La buse est chaude, le filament est en cours de chargement</translation>
    </message>
    <message>
        <source>After the nozzle is heated, press the nozzle platen, squeeze the filament downward, and then quickly pull it out from the nozzle</source>
        <translation>Une fois la buse chaude, appuyez sur le levier de la buse, poussez le filament vers le bas, puis retirez-le rapidement de la buse</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>When the print head is heating, please feed the filament into the print head&apos;s feed wheel as shown in the figure</source>
        <translation>Pendant la chauffe de la tête, insérez le filament dans la roue d&apos;entraînement de la tête comme sur l&apos;image</translation>
    </message>
</context>
<context>
    <name>FilamentClean</name>
    <message>
        <source>Clean</source>
        <translation>Nettoyer</translation>
    </message>
    <message>
        <source>When switching different materials, please be sure to fully clean the residual silk material inside the nozzle;The material with higher temperature is used for cleaning. For example, the printed material was PC before, but PLA needs to be printed now, the material PC with higher temperature is selected for cleaning.</source>
        <translation>Lors d&apos;un changement de matériau, nettoyez bien les restes de filament dans la buse. Le nettoyage se fait avec le matériau le plus chaud : si vous imprimiez en PC et passez au PLA, choisissez le PC pour le nettoyage.</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filament</translation>
    </message>
    <message>
        <source>Please confirm that the new silk material has been loaded, and manually insert the new silk material into the wire feeding wheel;</source>
        <translation>Vérifiez que le nouveau filament est en place et insérez-le à la main dans la roue d&apos;entraînement.</translation>
    </message>
    <message>
        <source>Note: Raw materials have been removed before cleaning, and new silk material has been inserted.</source>
        <translation>Remarque : avant le nettoyage, retirez l&apos;ancien filament et insérez le nouveau.</translation>
    </message>
    <message>
        <source>Current Filament: </source>
        <translation>Filament actuel : </translation>
    </message>
    <message>
        <source>Heating nozzle...</source>
        <translation>Chauffe de la buse...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>Imprimante occupée</translation>
    </message>
    <message>
        <source>Spinning, remaining silk material cleaning...
 It is estimated that the cleaning will stop automatically after 5 minutes of cleaning</source>
        <translation>Extrusion en cours, nettoyage des restes de filament...
 Le nettoyage s&apos;arrêtera seul après environ 5 minutes</translation>
    </message>
    <message>
        <source>Clean finished</source>
        <translation>Nettoyage terminé</translation>
    </message>
</context>
<context>
    <name>FilamentWidget</name>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Décharger</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>Nettoyer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>L&apos;imprimante est en train d&apos;imprimer, mettez-la d&apos;abord en pause</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>L&apos;imprimante est en train d&apos;imprimer, arrêtez d&apos;abord l&apos;impression !</translation>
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
        <translation>Stockage</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>Veuillez réinsérer la clé USB !</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Aucun fichier</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>Aucun fichier</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>Espace de stockage insuffisant, veuillez supprimer des modèles, des images ou d&apos;autres fichiers</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Espace insuffisant sur la clé USB</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Échec !</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Réussi !</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>Voulez-vous vraiment le supprimer ?</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>Modèle supprimé.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>Impossible de supprimer le modèle, veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>Aucun fichier !</translation>
    </message>
</context>
<context>
    <name>FilePreviewWidget</name>
    <message>
        <source>File exists</source>
        <translation>Le fichier existe</translation>
    </message>
    <message>
        <source>File name already exist in print list.</source>
        <translation>Ce nom de fichier existe déjà dans la liste d&apos;impression.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Model out of range</source>
        <translation>Modèle hors de la zone d&apos;impression</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Success to add model to print list.</source>
        <translation>Modèle ajouté à la liste d&apos;impression.</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Fail to add model to print list, please try again later.</source>
        <translation>Impossible d&apos;ajouter le modèle à la liste d&apos;impression, veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>print file error</source>
        <translation>Erreur du fichier d&apos;impression</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Right Filament usedup, please load</source>
        <translation>Filament droit épuisé, veuillez en charger</translation>
    </message>
    <message>
        <source>Fail to add model to print list: storage full</source>
        <translation>Impossible d&apos;ajouter le modèle à la liste d&apos;impression : stockage plein</translation>
    </message>
    <message>
        <source>print file error: storage full</source>
        <translation>Erreur du fichier d&apos;impression : stockage plein</translation>
    </message>
    <message>
        <source>print file error: a download or an upload is still writing a file of this name</source>
        <translation>Erreur du fichier d&apos;impression : un téléchargement ou un envoi écrit encore un fichier de ce nom</translation>
    </message>
</context>
<context>
    <name>HeaterFault</name>
    <message>
        <source>The motion board reports no usable temperature or an error.</source>
        <translation>La carte de commande signale une erreur ou aucune température valable.</translation>
    </message>
    <message>
        <source>The extruder did not heat up.</source>
        <translation>L&apos;extrudeur n&apos;a pas chauffé.</translation>
    </message>
    <message>
        <source>The platform did not heat up.</source>
        <translation>Le plateau n&apos;a pas chauffé.</translation>
    </message>
    <message>
        <source>The extruder lost its temperature.</source>
        <translation>L&apos;extrudeur a perdu sa température.</translation>
    </message>
    <message>
        <source>The platform lost its temperature.</source>
        <translation>Le plateau a perdu sa température.</translation>
    </message>
    <message>
        <source>The heaters were switched off.</source>
        <translation>Les chauffages ont été coupés.</translation>
    </message>
    <message>
        <source>The print was stopped and the heaters switched off.</source>
        <translation>Impression arrêtée, chauffage coupé.</translation>
    </message>
    <message>
        <source>Work ended, heaters off.</source>
        <translation>Travail arrêté, chauffage coupé.</translation>
    </message>
    <message>
        <source>The extruder got too hot.</source>
        <translation>L&apos;extrudeur a trop chauffé.</translation>
    </message>
    <message>
        <source>The platform got too hot.</source>
        <translation>Le plateau a trop chauffé.</translation>
    </message>
</context>
<context>
    <name>HomeWidgets</name>
    <message>
        <source>Home</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>Retour à l&apos;origine en cours ! Veuillez patienter...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>Terminé !</translation>
    </message>
</context>
<context>
    <name>JobFailure</name>
    <message>
        <source>The print file cannot be opened: %1</source>
        <translation>Impossible d&apos;ouvrir le fichier d&apos;impression : %1</translation>
    </message>
    <message>
        <source>The print file cannot be read: %1</source>
        <translation>Impossible de lire le fichier d&apos;impression : %1</translation>
    </message>
    <message>
        <source>The print file changed while it was printed</source>
        <translation>Le fichier d&apos;impression a été modifié pendant l&apos;impression</translation>
    </message>
    <message>
        <source>The print file holds bytes that are not text (line %1)</source>
        <translation>Le fichier d&apos;impression contient des octets qui ne sont pas du texte (ligne %1)</translation>
    </message>
    <message>
        <source>The print file ended at line %1 of %2</source>
        <translation>Le fichier d&apos;impression s&apos;arrête à la ligne %1 sur %2</translation>
    </message>
    <message>
        <source>The print file gives no extruder temperature</source>
        <translation>Le fichier d&apos;impression n&apos;indique aucune température d&apos;extrudeur</translation>
    </message>
    <message>
        <source>The heaters did not reach the print temperature in time. The print was stopped.</source>
        <translation>Les éléments chauffants n&apos;ont pas atteint la température d&apos;impression à temps. L&apos;impression a été arrêtée.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Fichier ou dossier introuvable</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Accès refusé</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Erreur d&apos;E/S</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Périphérique introuvable</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Périphérique ou adresse introuvable</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Accès au fichier périmé</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Impossible d&apos;allouer de la mémoire</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>The job does not start: its number cannot be saved in the settings (%1)</source>
        <translation>La tâche ne démarre pas : numéro non enregistrable dans les réglages (%1)</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, inside the header or a preview image</source>
        <translation>En-tête du fichier endommagé : le G-code commencerait à l&apos;octet %1, dans l&apos;en-tête ou un aperçu</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, past the file&apos;s end (%2 bytes)</source>
        <translation>En-tête du fichier endommagé : le G-code commencerait à l&apos;octet %1, après la fin (%2 octets)</translation>
    </message>
    <message>
        <source>The print file&apos;s lines end in carriage returns without line feeds: nothing of it can be printed</source>
        <translation>Les lignes du fichier d&apos;impression se terminent par des retours chariot sans saut de ligne : rien ne peut en être imprimé</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Système de fichiers en lecture seule</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Plus d&apos;espace sur le périphérique</translation>
    </message>
    <message>
        <source>The print file is not the one the resume record was made for: its content has changed. It is not resumed</source>
        <translation>Le fichier d&apos;impression n&apos;est plus celui de l&apos;enregistrement de reprise : son contenu a changé. Pas de reprise</translation>
    </message>
    <message>
        <source>The print ran to its end, but the motion board was lost while the head was parked: the head stands where the board stopped</source>
        <translation>Impression terminée, mais carte de commande perdue au parcage : la tête est restée où elle s&apos;est arrêtée</translation>
    </message>
    <message>
        <source>The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped.</source>
        <translation>L&apos;impression est finie ; un défaut des chauffages a coupé le parcage. Chauffages coupés, la tête reste sur place.</translation>
    </message>
    <message>
        <source>Line %1 asks a heater for %2 degrees, beyond its limit of %3. The print was stopped.</source>
        <translation>La ligne %1 demande %2 degrés, au-delà de la limite de %3. Impression arrêtée.</translation>
    </message>
    <message>
        <source>Not resumed: the record&apos;s line %1 is past the file&apos;s end (%2 lines). Put the file back, or print it anew.</source>
        <translation>Pas de reprise : la ligne %1 est après la fin du fichier (%2 lignes). Remettez le fichier ou réimprimez-le.</translation>
    </message>
</context>
<context>
    <name>KeyboardItem</name>
    <message>
        <source>At most %1 characters: no more can be typed.</source>
        <translation>%1 caractères au plus : impossible d&apos;en saisir davantage.</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
</context>
<context>
    <name>LevelPatternWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>Nivellement auto</translation>
    </message>
    <message>
        <source>/  25</source>
        <translation>/  25</translation>
    </message>
    <message>
        <source>Face value: </source>
        <translation>Valeur mesurée : </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Auto leveling Complete!</source>
        <translation>Nivellement automatique terminé !</translation>
    </message>
    <message>
        <source>The leveling data is abnormal. Check the sensor and try again</source>
        <translation>Les données de nivellement sont anormales. Vérifiez le capteur et réessayez</translation>
    </message>
    <message>
        <source>Clean the platform and ensure that there are no foreign bodies on the platform. Ensure that the sensor has no foreign bodies</source>
        <translation>Nettoyez le plateau et assurez-vous qu&apos;aucun corps étranger ne se trouve sur le plateau ni sur le capteur</translation>
    </message>
    <message>
        <source>Point %1 is %2 mm off the platform centre&apos;s height, beyond the %3 mm leveling can correct. Earlier data is kept.</source>
        <translation>Le point %1 est à %2 mm du centre du plateau, au-delà des %3 mm corrigeables. Données précédentes gardées.</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>La carte de commande n&apos;a pas confirmé le retour à l&apos;origine des axes. Travail arrêté, chauffage coupé.</translation>
    </message>
    <message>
        <source>At X %1 mm, Y %2 mm the platform is %3 mm off the centre&apos;s height; leveling corrects %4 mm. Earlier data is kept.</source>
        <translation>En X %1 mm, Y %2 mm, le plateau est à %3 mm du centre ; correction max. %4 mm. Données précédentes gardées.</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>preparing</source>
        <translation>Préparation</translation>
    </message>
    <message>
        <source>Resuming...</source>
        <translation>Reprise...</translation>
    </message>
    <message>
        <source>heating</source>
        <translation>Chauffe</translation>
    </message>
    <message>
        <source>Remain Time: </source>
        <translation>Temps restant : </translation>
    </message>
    <message>
        <source>Build Time: </source>
        <translation>Temps écoulé : </translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactif</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Mise en pause...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Adjust Temperature</source>
        <translation>Régler la température</translation>
    </message>
    <message>
        <source>Pausing... please wait...</source>
        <translation>Mise en pause... veuillez patienter...</translation>
    </message>
    <message>
        <source>Filament usedup</source>
        <translation>Filament épuisé</translation>
    </message>
    <message>
        <source>Right Filament usedup</source>
        <translation>Filament droit épuisé</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Are you sure to abort printing?</source>
        <translation>Voulez-vous vraiment arrêter l&apos;impression ?</translation>
    </message>
    <message>
        <source>Coordinate abnormal, please reboot!</source>
        <translation>Coordonnées anormales, veuillez redémarrer !</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>Liaison avec la carte de commande perdue</translation>
    </message>
    <message>
        <source>Board lost</source>
        <translation>Carte de commande perdue</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>La carte de commande n&apos;a pas confirmé le retour à l&apos;origine des axes. Travail arrêté, chauffage coupé.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>The filament ran out. Load filament, then continue printing?</source>
        <translation>Le filament est épuisé. Charger du filament et continuer l&apos;impression ?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>Liaison série sans réponse, rétablissement</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>Transfert de fichier</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>Transfert du fichier</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>, veuillez patienter...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Erreur de fichier</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>Espace de stockage insuffisant, veuillez supprimer des modèles, des images ou d&apos;autres fichiers</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>Liaison série anormale. Rétablissement...</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>La liaison série a été rétablie</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>Échec de la restauration, veuillez contacter le service après-vente.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>Coupure de courant pendant la dernière impression ! Reprendre l&apos;impression ?</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>Les données de nivellement sont anormales : vérifiez et recalibrez le capteur, ou désactivez le nivellement automatique</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>Arrêt automatique dans 300 s</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>Impression terminée, durée</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>Continuer l&apos;impression ?</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>Vérifiez que le plateau a été nettoyé, puis lancez l&apos;impression</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>L&apos;imprimante est en train d&apos;imprimer, arrêtez d&apos;abord l&apos;impression !</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>Voulez-vous vraiment éteindre ?</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>Lubrifiez et huilez les rails de guidage, les vis et les axes linéaires des axes X, Y et Z, en suivant strictement le guide d&apos;entretien fourni par le distributeur. Sinon, l&apos;usure causera des dommages irréversibles. Entretien effectué ?</translation>
    </message>
    <message>
        <source>The power-loss record cannot be written (is the storage full?). This job has no power-loss protection.</source>
        <translation>Données de coupure de courant non écrites (stockage plein ?). Cette impression n&apos;est pas protégée.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: no print line was recorded.</source>
        <translation>Coupure de courant pendant la dernière impression ! Reprise impossible : aucune ligne enregistrée.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file was not found.</source>
        <translation>Coupure de courant pendant la dernière impression ! Elle ne peut pas être reprise : fichier introuvable.</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>Liaison avec la carte de commande perdue</translation>
    </message>
    <message>
        <source>Board link lost. The print waits for it.</source>
        <translation>Liaison avec la carte de commande perdue. L&apos;impression l&apos;attend.</translation>
    </message>
    <message>
        <source>The motion board restarted. The print was stopped.</source>
        <translation>La carte de commande a redémarré. L&apos;impression a été arrêtée.</translation>
    </message>
    <message>
        <source>The board link was lost and it cannot be told which line the board ran last. The print was stopped.</source>
        <translation>Liaison avec la carte de commande perdue : sa dernière ligne exécutée est inconnue. L&apos;impression a été arrêtée.</translation>
    </message>
    <message>
        <source>The resume record cannot be written (is the storage full?). An interrupted job cannot be resumed.</source>
        <translation>Données de reprise non écrites (stockage plein ?). Une impression interrompue ne sera pas reprise.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record belongs to another job.</source>
        <translation>Coupure de courant pendant la dernière impression ! Reprise impossible : l&apos;enregistrement est d&apos;un autre travail.</translation>
    </message>
    <message>
        <source>The last build was interrupted! It is not resumed: its resume record belongs to an earlier job.</source>
        <translation>Dernière impression interrompue ! Non reprise : l&apos;enregistrement est d&apos;une impression antérieure.</translation>
    </message>
    <message>
        <source>The extruder&apos;s preheating time is over: its heater is off.</source>
        <translation>Le temps de préchauffage de l&apos;extrudeur est écoulé : sa chauffe est coupée.</translation>
    </message>
    <message>
        <source>The platform&apos;s preheating time is over: its heater is off.</source>
        <translation>Le temps de préchauffage du plateau est écoulé : sa chauffe est coupée.</translation>
    </message>
    <message>
        <source>The settings cannot be saved (%1). No print job can start.</source>
        <translation>Les réglages ne peuvent pas être enregistrés (%1). Aucune impression ne peut démarrer.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The print was stopped.</source>
        <translation>La carte de commande ne répond plus. L&apos;impression a été arrêtée.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The work on the machine was ended and the heaters switched off.</source>
        <translation>La carte de commande ne répond plus. Le travail sur la machine a été arrêté et le chauffage coupé.</translation>
    </message>
    <message>
        <source>The motion board restarted. The work on the machine was ended and the heaters switched off.</source>
        <translation>La carte de commande a redémarré. Le travail sur la machine a été arrêté et le chauffage coupé.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file now holds another model.</source>
        <translation>Coupure de courant pendant la dernière impression ! Reprise impossible : le fichier a changé de modèle.</translation>
    </message>
    <message>
        <source>The end of this print could not be recorded: the storage cannot be written. If the next start offers to continue it, answer No.</source>
        <translation>Fin d&apos;impression non enregistrée : stockage non inscriptible. Au prochain démarrage, refusez la reprise.</translation>
    </message>
    <message>
        <source>The motion board reports no usable temperature or an error: the heaters stay off until it reports good readings again.</source>
        <translation>La carte de commande signale une erreur ou aucune température valable. Chauffe coupée jusqu&apos;à de bons relevés.</translation>
    </message>
    <message>
        <source>The motion board reported a temperature that cannot be: nothing new heats until its readings are good again.</source>
        <translation>La carte de commande a signalé une température impossible : aucune nouvelle chauffe avant des valeurs correctes.</translation>
    </message>
    <message>
        <source>buildSize Z is error, please calibration z axis!</source>
        <translation>La hauteur d&apos;impression Z est erronée, veuillez calibrer l&apos;axe Z !</translation>
    </message>
    <message>
        <source>The platform was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>Le plateau n&apos;a pas été chauffé à %1 °C : sa limite est %2 °C.</translation>
    </message>
    <message>
        <source>The extruder was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>L&apos;extrudeur n&apos;a pas été chauffé à %1 °C : sa limite est %2 °C.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record asks for a temperature beyond the heaters&apos; limits.</source>
        <translation>Coupure de courant pendant la dernière impression ! Reprise impossible : température demandée trop élevée.</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>La carte de commande ne répond pas : aucun travail ne peut démarrer. Vérifiez son câble ou redémarrez l&apos;imprimante.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>Un défaut de chauffe persiste : aucun travail ne peut démarrer avant de bons relevés.</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Copy Log</source>
        <translation>Copier le journal</translation>
    </message>
    <message>
        <source>How to replace the extruder?</source>
        <translation>Comment remplacer l&apos;extrudeur ?</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>Que faire si la buse est bouchée ?</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>Comment retirer la plaque flexible en acier ?</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>Que faire si le film d&apos;impression de la plaque flexible est abîmé ?</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>Comment poser la plaque flexible en acier ?</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>Comment remplacer le filtre à air HEPA ?</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>Comment nettoyer les débris de filament dans la chambre ?</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>Que faire si les axes XY accrochent ou font du bruit ?</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>À quelle fréquence entretenir la vis-mère et le rail de guidage ?</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Entretien</translation>
    </message>
</context>
<context>
    <name>ManualCalibrationWidget</name>
    <message>
        <source>Z Calibration</source>
        <translation>Calibrage Z</translation>
    </message>
    <message>
        <source>The extruder initializes the movement...</source>
        <translation>Initialisation du déplacement de l&apos;extrudeur...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling card to feel the friction, indicating that the spacing (mm) is appropriate, click ok</source>
        <translation>Glissez la carte de nivellement entre la buse et le plateau, utilisez les boutons Z jusqu&apos;à sentir un léger frottement en déplaçant la carte : l&apos;écart (mm) est alors correct. Appuyez ensuite sur Terminer</translation>
    </message>
    <message>
        <source>Waring</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>z axis Printing height:</source>
        <translation>Hauteur d&apos;impression de l&apos;axe Z : </translation>
    </message>
    <message>
        <source> Exceeding maximum limit, please try again</source>
        <translation> dépasse la limite maximale, veuillez réessayer</translation>
    </message>
    <message>
        <source>Complete, z axis Printing height:</source>
        <translation>Terminé, hauteur d&apos;impression de l&apos;axe Z : </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>La carte de commande n&apos;a pas confirmé le retour à l&apos;origine des axes. Travail arrêté, chauffage coupé.</translation>
    </message>
</context>
<context>
    <name>ManualWidget</name>
    <message>
        <source>No Fixed</source>
        <translation>Butée</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Current Position</source>
        <translation>Position actuelle</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>Retour à l&apos;origine en cours ! Veuillez patienter...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>La carte de commande n&apos;a pas confirmé le retour à l&apos;origine des axes. Travail arrêté, chauffage coupé.</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>Nom de la machine</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>NetworkIPWidget</name>
    <message>
        <source>IP configure</source>
        <translation>Configuration IP</translation>
    </message>
    <message>
        <source>Wired Network</source>
        <translation>Réseau filaire</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>Adresse IP :</translation>
    </message>
    <message>
        <source>Mask address:</source>
        <translation>Masque :</translation>
    </message>
    <message>
        <source>Gateway address:</source>
        <translation>Passerelle :</translation>
    </message>
    <message>
        <source>dns:</source>
        <translation>DNS :</translation>
    </message>
    <message>
        <source>NetWork Set</source>
        <translation>Configurer le réseau</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connecté</translation>
    </message>
</context>
<context>
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>Adresse IP non valide.</translation>
    </message>
</context>
<context>
    <name>PictureListWidget</name>
    <message>
        <source>Delete Failed!</source>
        <translation>Échec de la suppression !</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>Suppression réussie !</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>Préchauffage</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>Liste d&apos;impression</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filament</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>Infos imprimante</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Entretien</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>Enregistrer le journal</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Point d&apos;accès</translation>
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
        <translation>Calibrage</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>Calibrage manuel</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>Nivellement auto</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>Motif de nivellement</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>Nettoyage de la buse</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>Filtre à air</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>Température intérieure</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Éclairage</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vidéos</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>Nom de la machine</translation>
    </message>
</context>
<context>
    <name>PlatformWidget</name>
    <message>
        <source>Platform</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>PEI Membrane: </source>
        <translation>Film PEI : </translation>
    </message>
    <message>
        <source>Bule Membrane: </source>
        <translation>Film bleu : </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
</context>
<context>
    <name>PlayVideoWidget</name>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Play Fail!</source>
        <translation>Échec de la lecture !</translation>
    </message>
    <message>
        <source>Delete Failed!</source>
        <translation>Échec de la suppression !</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>Suppression réussie !</translation>
    </message>
</context>
<context>
    <name>PolarClient</name>
    <message>
        <source>Waiting for connection</source>
        <translation>En attente de connexion</translation>
    </message>
    <message>
        <source>Polar Cloud sent an invalid serial number.</source>
        <translation>Polar Cloud a envoyé un numéro de série invalide.</translation>
    </message>
    <message>
        <source>The supplied e-mail or PIN
does not match an existing
Polar Cloud account or PIN.</source>
        <translation>L&apos;e-mail ou le PIN fourni
ne correspond à aucun compte
ou PIN Polar Cloud existant.</translation>
    </message>
    <message>
        <source>Printer already exists with
the MAC and it is not owned
by the supplied account.</source>
        <translation>Une imprimante avec cette MAC
existe déjà et n&apos;appartient pas
au compte fourni.</translation>
    </message>
    <message>
        <source>The register command from the
printer is missing the required
mfg field.</source>
        <translation>La commande d&apos;enregistrement de
l&apos;imprimante ne contient pas
le champ mfg requis.</translation>
    </message>
    <message>
        <source>The mfg field in the register
command specifies an unrecognized
manufacture.</source>
        <translation>Le champ mfg de la commande
d&apos;enregistrement indique un
fabricant inconnu.</translation>
    </message>
    <message>
        <source>A server error of some sort
has occurred; try again in a bit.</source>
        <translation>Une erreur du serveur s&apos;est produite ;
réessayez dans un instant.</translation>
    </message>
    <message>
        <source>the printer was deleted
 in the cloud or has 
never registered</source>
        <translation>L&apos;imprimante a été supprimée
dans le cloud ou n&apos;a
jamais été enregistrée</translation>
    </message>
    <message>
        <source>MAC has been registered,
or local and polar 
cloud key mismatches</source>
        <translation>MAC déjà enregistrée,
ou clés locale et Polar
Cloud différentes</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>Nouveautés :</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actuel</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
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
        <translation>Chauffer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>PreheatWidget</name>
    <message>
        <source>Extruder</source>
        <translation>Extrudeur</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Preheating was stopped: the motion board restarted or failed.</source>
        <translation>Le préchauffage a été arrêté : la carte de commande a redémarré ou est en défaut.</translation>
    </message>
</context>
<context>
    <name>PrintListWidget</name>
    <message>
        <source>List</source>
        <translation>Liste d&apos;impression</translation>
    </message>
    <message>
        <source>There is no historical record</source>
        <translation>Aucun historique</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>Aucun fichier !</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>Voulez-vous vraiment le supprimer ?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>Modèle supprimé.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>Impossible de supprimer le modèle, veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>Aucun fichier</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>Veuillez réinsérer la clé USB !</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Espace insuffisant sur la clé USB</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy to disk failed!, please try again later.</source>
        <translation>Échec de la copie sur la clé, veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>Copy Success</source>
        <translation>Copie réussie</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Aucun fichier</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Échec !</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Réussi !</translation>
    </message>
</context>
<context>
    <name>PrinterInfoWidget</name>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
</context>
<context>
    <name>PrinterQMCloud</name>
    <message>
        <source>Fail to download model</source>
        <translation>Échec du téléchargement du modèle</translation>
    </message>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>Téléchargement de la tâche cloud...</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>Échec du téléchargement du modèle : stockage plein</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>Téléchargement de la tâche cloud...</translation>
    </message>
    <message>
        <source>Fail to download model</source>
        <translation>Échec du téléchargement du modèle</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>Échec du téléchargement du modèle : stockage plein</translation>
    </message>
    <message>
        <source>Fail to download model: size unknown</source>
        <translation>Échec du téléchargement du modèle : taille inconnue</translation>
    </message>
</context>
<context>
    <name>ReplaceExtruderWidget</name>
    <message>
        <source>How to replace the nozzle?</source>
        <translation>Comment remplacer la buse ?</translation>
    </message>
    <message>
        <source>Screw</source>
        <translation>Vis</translation>
    </message>
    <message>
        <source>1. Loosen the fixing screw according to the picture and remove the nozzle assembly downward</source>
        <translation>1. Desserrez la vis de fixation comme sur l&apos;image et retirez l&apos;ensemble buse vers le bas</translation>
    </message>
    <message>
        <source>2. Install the new nozzle assembly</source>
        <translation>2. Installez le nouvel ensemble buse</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>Que faire si la buse est bouchée ?</translation>
    </message>
    <message>
        <source>Method 1: Preheat the nozzle, heat the nozzle to the temperature of the material used, pull out the wire guide tube, press the handle, pull out the wire material, and insert the needle into the nozzle for dredging</source>
        <translation>Méthode 1 : préchauffez la buse à la température du matériau utilisé, retirez le tube guide, appuyez sur le levier, retirez le filament et introduisez l&apos;aiguille dans la buse pour la déboucher</translation>
    </message>
    <message>
        <source>Method 2: Method 1 is invalid. Replace the nozzle assembly by referring to the disassembly method of the nozzle assembly</source>
        <translation>Méthode 2 : si la méthode 1 échoue, remplacez l&apos;ensemble buse en suivant sa méthode de démontage</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>Comment retirer la plaque flexible en acier ?</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>unlock</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>Please rotate the lock by 180 degrees according to the picture to remove the platform steel plate</source>
        <translation>Tournez le verrou de 180 degrés comme sur l&apos;image pour retirer la plaque en acier</translation>
    </message>
    <message>
        <source>Note: After printing, the printing platform is in a high temperature state due to the nozzle, so it is recommended to take the model after cooling. It is recommended to remove the model after removing the platform steel plate, and operate it outside the cabin as far as possible</source>
        <translation>Remarque : après l&apos;impression, le plateau est encore chaud ; retirez le modèle après refroidissement, en sortant d&apos;abord la plaque en acier, et travaillez si possible hors de la chambre</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>Que faire si le film d&apos;impression de la plaque flexible est abîmé ?</translation>
    </message>
    <message>
        <source>The platform plate needs to be replaced completely. Please replace the new flexible platform plate</source>
        <translation>La plaque doit être entièrement remplacée. Installez une nouvelle plaque flexible</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>Comment poser la plaque flexible en acier ?</translation>
    </message>
    <message>
        <source>1. Install the flexible steel plate on the platform, and insert four spring buckles into the rear end</source>
        <translation>1. Posez la plaque flexible sur le plateau et insérez les quatre clips à ressort à l&apos;arrière</translation>
    </message>
    <message>
        <source>2. Rotate the lock 90 degrees to press the flexible steel plate</source>
        <translation>2. Tournez le verrou de 90 degrés pour bloquer la plaque</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>Comment remplacer le filtre à air HEPA ?</translation>
    </message>
    <message>
        <source>Please press the handle as shown to open the cover, remove the HEPA filter and put in the new filter</source>
        <translation>Appuyez sur la poignée comme indiqué pour ouvrir le capot, retirez le filtre HEPA et mettez le nouveau</translation>
    </message>
    <message>
        <source>Note: If the device is frequently used, it is recommended to replace it every 15 days</source>
        <translation>Remarque : en usage intensif, remplacez-le tous les 15 jours</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>Comment nettoyer les débris de filament dans la chambre ?</translation>
    </message>
    <message>
        <source>It is necessary to clean the residual silk material in the cavity in time, because the amount of silk material will interfere with the Z axis, which may lead to poor accuracy or abnormal printing</source>
        <translation>Nettoyez à temps les restes de filament dans la chambre : ils gênent l&apos;axe Z et peuvent nuire à la précision ou à l&apos;impression</translation>
    </message>
    <message>
        <source>1. Move the platform to the top 
2. Clean the debris from the cavity with a cleaning brush</source>
        <translation>1. Amenez le plateau tout en haut 
2. Retirez les débris de la chambre avec une brosse</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>Que faire si les axes XY accrochent ou font du bruit ?</translation>
    </message>
    <message>
        <source>1. Please first confirm whether the XY axis is abnormal, such as the XY axis is not vertical, there is deformation, foreign body stuck 
2. Use lubricating oil smear, move back and forth to check whether there is abnormal sound 
3. The above investigation can not be done, please shoot relevant video, continuous official after-sales service of local dealers or Orvane after-sales service: service@orvane.com</source>
        <translation>1. Vérifiez d&apos;abord si les axes XY présentent une anomalie : axes non perpendiculaires, déformation, corps étranger coincé 
2. Appliquez de l&apos;huile de graissage et faites des allers-retours pour vérifier s&apos;il reste un bruit anormal 
3. Si cela ne suffit pas, filmez le problème et contactez le service après-vente officiel de votre revendeur ou le SAV Orvane : service@orvane.com</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>À quelle fréquence entretenir la vis-mère et le rail de guidage ?</translation>
    </message>
    <message>
        <source>It is recommended to apply lubricating oil to the guide screw every 1 month.Please pay attention to whether the guide rail is contaminated with foreign matter before applying, and clean it up in advance</source>
        <translation>Lubrifiez la vis-mère une fois par mois. Vérifiez d&apos;abord que le rail de guidage est propre et nettoyez-le si besoin</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Entretien</translation>
    </message>
</context>
<context>
    <name>SaveLogWidget</name>
    <message>
        <source>Save Log</source>
        <translation>Enregistrer le journal</translation>
    </message>
    <message>
        <source>Please Press the Start button after inserting the U Stick</source>
        <translation>Appuyez sur le bouton après avoir inséré la clé USB</translation>
    </message>
    <message>
        <source>Copy Log</source>
        <translation>Copier le journal</translation>
    </message>
    <message>
        <source>No u disk is detected, please insert u disk</source>
        <translation>Aucune clé USB détectée, insérez une clé USB</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>Espace insuffisant sur la clé USB</translation>
    </message>
    <message>
        <source>Saving log, please wait...</source>
        <translation>Enregistrement du journal, veuillez patienter...</translation>
    </message>
    <message>
        <source>Log saved failed!</source>
        <translation>Échec de l&apos;enregistrement du journal !</translation>
    </message>
    <message>
        <source>Log saved successfully</source>
        <translation>Journal enregistré</translation>
    </message>
</context>
<context>
    <name>SerialNumberWidget</name>
    <message>
        <source>Serial Number: </source>
        <translation>Numéro de série : </translation>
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
        <translation>Nom de la machine</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>Filtre à air</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>Maintien chauffe plateau</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>Éclairage intérieur</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>Détection filament</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>Reprise après coupure</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>Arrêt automatique</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Réinitialisation usine</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>Éteindre à la fin de l&apos;impression ?</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>Rétablir les paramètres d&apos;usine ?</translation>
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
        <translation>État</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>Non chargé</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Chargé</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>En marche</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Marche</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>Nivellement et calibrage</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Entretien</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Outils</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>Vérification, veuillez patienter...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>Impossible de vérifier les mises à jour, vérifiez le réseau</translation>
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
        <translation>Visualisation...</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>État :</translation>
    </message>
    <message>
        <source>Photo Finish</source>
        <translation>Photo prise</translation>
    </message>
</context>
<context>
    <name>WifiApWidget</name>
    <message>
        <source>WLan Hotspot</source>
        <translation>Point d&apos;accès Wi-Fi</translation>
    </message>
    <message>
        <source>WLan Hotspot closed</source>
        <translation>Point d&apos;accès Wi-Fi désactivé</translation>
    </message>
    <message>
        <source>SSID:     </source>
        <translation>Nom du réseau :     </translation>
    </message>
    <message>
        <source>Password:     </source>
        <translation>Mot de passe :     </translation>
    </message>
    <message>
        <source>IP Address:     </source>
        <translation>Adresse IP :     </translation>
    </message>
    <message>
        <source>Set Hotspot</source>
        <translation>Configurer le point d&apos;accès</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>Nom du réseau :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>Mot de passe trop court</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>Le mot de passe fait moins de 8 caractères</translation>
    </message>
    <message>
        <source>SSID is null!</source>
        <translation>Le nom du réseau est vide !</translation>
    </message>
    <message>
        <source>Invalid hotspot name or password</source>
        <translation>Nom ou mot de passe du point d&apos;accès non valide</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Réussi !</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Échec !</translation>
    </message>
</context>
<context>
    <name>WlanWidget</name>
    <message>
        <source>Network</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <source>Available wifi</source>
        <translation>Wi-Fi disponibles</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>scanning...</source>
        <translation>Recherche...</translation>
    </message>
    <message>
        <source>Available wifi closed</source>
        <translation>Wi-Fi désactivé</translation>
    </message>
    <message>
        <source>The SSID has been connected</source>
        <translation>Ce réseau est déjà connecté</translation>
    </message>
    <message>
        <source>Wifi Connect</source>
        <translation>Connexion Wi-Fi</translation>
    </message>
    <message>
        <source>Connecting,please wait</source>
        <translation>Connexion en cours, veuillez patienter</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>Mot de passe trop court</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>Le mot de passe fait moins de 8 caractères</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Connect timeout!</source>
        <translation>Délai de connexion dépassé !</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>Oublier le réseau</translation>
    </message>
    <message>
        <source>Forget SSID, Are you sure?</source>
        <translation>Oublier ce réseau, êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Échec !</translation>
    </message>
</context>
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>Chinois</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Coréen</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>unité métrique</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>unité impériale</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
</context>
</TS>
