// The file preview: one print file's thumbnail and the values of its head
// (temperatures, time, material, speed, filament, layers, fill, slicer), and
// the two actions on it: add it to the print list, or print it after the
// build-volume and filament-sensor checks, which opens the print status
// screen on the file (copied into the model storage first when it lies
// elsewhere, as on a USB disk).
#pragma once
#include <QString>
#include <QVector>

#include "BaseWidget.h"
#include "GxFile.h"
#include "PopupTypes.h"
#include "StoreFiles.h"

class ImageItem;
class TextItem;
class ThumbItem;

class FilePreviewWidget : public BaseWidget {
    Q_OBJECT
public:
    FilePreviewWidget(const QString& filePath, QGraphicsItem* parent = nullptr);
    ~FilePreviewWidget() override;

    void refresh() override;

    // Reads the head of a print file: the .gx header's time and filament,
    // then up to 101 lines of G-code for the slicer's keys. Fills info and
    // stamp, and this screen's material, speed, layer height, fill density
    // and extents; returns the layer count, or -1 when the file cannot be
    // opened.
    int parseFileHeader(const QString& path, GxHeaderInfo* info, QString* stamp);
    void checkFilamentAndPrint(const QString& path);

    QString filePath() const { return m_filePath; }
    QString targetPath() const { return m_targetPath; }
    QString material() const { return m_material; }
    QString layerHeight() const { return m_layerHeight; }
    QString printSpeed() const { return m_printSpeed; }
    QString fillDensity() const { return m_fillDensity; }
    float extentX() const { return m_x; }
    float extentY() const { return m_y; }
    float extentZ() const { return m_z; }
    ImageItem* addButton() const { return m_add; }
    ImageItem* printButton() const { return m_print; }
    // The ten value texts, row by row, left before right.
    TextItem* valueText(int index) const { return m_values.value(index); }

public slots:
    void slot_buttonClicked();
    void slot_fileNameExistResult(PopupCloseType type, int num, QString text);
    void slot_addFileToList();
    void slot_checkFilament();
    void slot_startPrint();

private:
    void buildItems();
    QString queueTarget() const;

    QString m_filePath;
    QString m_targetPath;
    // The copy's name in the model store, held from the copy to its job's start.
    StoreNameHold m_copyHold;
    QString m_material;
    QString m_layerHeight;
    QString m_printSpeed;
    QString m_fillDensity;
    float m_x;
    float m_y;
    float m_z;
    ThumbItem* m_thumb;
    QVector<ImageItem*> m_icons;
    QVector<TextItem*> m_values;
    ImageItem* m_add;
    ImageItem* m_print;
    // The request of the "Please wait..." notice of a copy under way.
    quint64 m_waitNotice = 0;
};
