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
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
