<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
</context>
<context>
    <name>LanguageWidget</name>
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
        <source>Language</source>
        <translation>Langue</translation>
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
        <source>ch341-uart converter now disconnected,please contact after-sales team</source>
        <translation>Convertisseur CH341-UART déconnecté, veuillez contacter le service après-vente</translation>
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
        <source>heating time out! auto stop</source>
        <translation> : délai de chauffe dépassé ! Arrêt automatique</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>Coupure de courant pendant la dernière impression ! Voulez-vous la reprendre ?</translation>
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
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>Adresse IP non valide.</translation>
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
    <name>PopupItem</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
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
        <source>printer is busy</source>
        <translation>Imprimante occupée</translation>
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
        <translation>IP WiFi :</translation>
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
        <translation>Temps restant :</translation>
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
        <translation>Maintien de la plateforme</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>Durée de maintien (min) : temps pendant lequel la plateforme reste chaude après l&apos;impression</translation>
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
</TS>
