// The build menu, the first screen: three tiles that lead to the print list,
// the internal model storage and the USB disk, each with a value line (the
// size of the print list, the used and total space). It also records the
// free bytes of the internal storage and of the USB disk in Printer, where
// the file screens check their copies against them.
#pragma once
#include <QString>
#include <QStringList>

#include "BaseWidget.h"

class BuildListItem;

class BuildWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit BuildWidget(QGraphicsItem* parent = nullptr);
    ~BuildWidget() override;

    void refresh() override;

    BuildListItem* listTile() const { return m_listTile; }
    BuildListItem* storageTile() const { return m_storageTile; }
    BuildListItem* usbTile() const { return m_usbTile; }

    // The print list's size text: queue and history in thousands of KiB,
    // "M" below 1024, else "G".
    static QString listSizeText(double thousandsOfKib);

public slots:
    void slot_buttonClicked();
    void slot_usbDiskChanged(QStringList disk);
    void slot_printerUsbUp(QString dev, QString mountDir);
    void slot_printerUsbDown(QString dev);
    void slot_languageChanged(QString lang);

private:
    void initItems();
    void connectItems();
    void updateListValue();
    void updateStorageValue();
    void showUsbDisk(const QString& mountDir);
    void showNoUsbDisk();
    void retitle(const QString& language);
    QString usbTitle() const;

    BuildListItem* m_listTile;
    BuildListItem* m_storageTile;
    BuildListItem* m_usbTile;
    bool m_diskShown = false; // the USB tile shows a disk
};
