// File preview: the head reader, the info panel and the two actions (see
// FilePreviewWidget.h).
#include "FilePreviewWidget.h"

#include <cstring>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include "Config.h"
#include "FileSuffix.h"
#include "ImageItem.h"
#include "PathManager.h"
#include "PopupManager.h"
#include "PrintFileHead.h"
#include "PrintList.h"
#include "Printer.h"
#include "TextItem.h"
#include "ThumbItem.h"
#include "Utils.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// The head is read for at most 101 lines. On the last of them, parseFileHeader returns whatever
// layerCountValue makes of that line, even if it is not a layer line.
const int kMaxLines = 101;
// Extents from an M118 line above these bounds make the print button refuse with "Model out of
// range". A value exactly equal to a bound still prints.
const float kMaxX = 175;
const float kMaxY = 175;
const float kMaxZ = 600;

// Shorthands for the process-wide singletons used below.
PathManager* paths()
{
    return qmsdk::Singleton<PathManager>::instance();
}

PopupManager* popups()
{
    return qmsdk::Singleton<PopupManager>::instance();
}

// Extents rule: piece n of the line cut at blanks and the axis letter.
float extent(const QString& line, QChar axis, int piece)
{
    // Example: "M118 X120 Y80 Z50" cut at blanks and X gives M118, 120, Y80, Z50, so piece 1 is
    // 120. Cut at Y, piece 2 is 80; cut at Z, piece 3 is 50. A missing piece gives 0.
    const QRegularExpression cut(QStringLiteral("[ %1]").arg(axis));
    const QStringList pieces = line.split(cut, Qt::SkipEmptyParts);
    return pieces.size() > piece ? pieces.at(piece).trimmed().toFloat() : 0.0f;
}

// Words 5 and 6 of a slicer stamp line, with the blanks between them.
QString stampWords(const QString& line)
{
    // Words are runs of non-blanks, and the result runs from the start of word 5 to the end of
    // word 6. So "a b c d e  f g" gives "e  f" with its double blank. A five-word line gives word
    // 5 alone, and fewer words give an empty string.
    int word = 0, from = -1, to = -1;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        if (i >= n)
            break;
        const int start = i;
        while (i < n && line.at(i) != QLatin1Char(' '))
            ++i;
        ++word;
        if (word == 5)
            from = start;
        if (word == 5 || word == 6)
            to = i;
    }
    return from < 0 ? QString() : line.mid(from, to - from).trimmed();
}

// A file name takes at most 255 bytes. The renamed copy's name is the base
// and the tail ("_1.gx"), its base shortened by whole characters (never
// inside a UTF-8 sequence or a surrogate pair) until the name fits.
QString fittingName(QString base, const QString& tail)
{
    // Example: the tail "_1.gx" is 5 bytes, leaving 250. A base of 100 three-byte characters (300
    // bytes) loses 17 characters and keeps 83 (249 bytes). A base that cannot fit shrinks to
    // empty, and the name is the tail alone.
    const int room = 255 - tail.toUtf8().size();
    while (!base.isEmpty() && base.toUtf8().size() > room)
        base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
    return base + tail;
}

} // namespace

// Material, layer height, speed and fill start as defaults, shown when the head has no line for
// them. buildItems reads the head and may replace them before their text items are made.
FilePreviewWidget::FilePreviewWidget(const QString& filePath, QGraphicsItem* parent)
    : BaseWidget(WIDGET_FILE_PREVIEW, QString(), parent),
      m_filePath(filePath),
      m_targetPath(filePath),
      m_material(QStringLiteral("PLA")),
      m_layerHeight(QStringLiteral("0.18")),
      m_printSpeed(QStringLiteral("60")),
      m_fillDensity(QStringLiteral("15%")),
      m_x(0),
      m_y(0),
      m_z(0),
      m_thumb(nullptr),
      m_add(nullptr),
      m_print(nullptr)
{
    buildItems();
    connect(m_add, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_print, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    setTitle(QFileInfo(m_filePath).completeBaseName());
    // A .gx file shows its own thumbnail; other print files show a stock icon. Both are 220 by
    // 220.
    if (hasFileSuffix(m_filePath, ".gx"))
        m_thumb->setPixmap(loadGxThumbnail(m_filePath, 220, 220));
    else
        m_thumb->setPixmap(loadScaledPixmap(QStringLiteral(":/icon/fileBig_g"), 220, 220));
    qmsdk::Log::instance()->print(1, "Construct FilePreview");
}

FilePreviewWidget::~FilePreviewWidget()
{
    qmsdk::Log::instance()->print(1, "Destruct FilePreview");
    Printer* p = qmsdk::Singleton<Printer>::instance();
    if (p->isIdle())
        p->stopPrint();
}

void FilePreviewWidget::buildItems()
{
    m_thumb = new ThumbItem(this);
    m_thumb->setPos(100, 90);

    // Ten info icons in two columns: icon k sits in column k mod 2 (x 426 or 708) and row k/2,
    // with rows 70 apart, so icon 5 is at (708, 252). texts[k] is drawn beside icon k at x 495 or
    // 770, so both arrays must keep the same order.
    static const char* const icons[10] = {":/icon/fileExruder",  ":/icon/fliePlatform",    ":/icon/fileBuildTime",
                                          ":/icon/fileSpeed",    ":/icon/fileFilament",    ":/icon/fileFilamentUsed",
                                          ":/icon/fileLayer",    ":/icon/fileTotalLayer",  ":/icon/fileFill",
                                          ":/icon/fileTime"};
    for (int k = 0; k < 10; ++k) {
        auto* icon = new ImageItem(QString::fromLatin1(icons[k]), QString(), QString(), this);
        icon->setPos(k % 2 ? 708 : 426, 112 + 70 * (k / 2));
        icon->setPressDisabled(true);
        m_icons << icon;
    }

    GxHeaderInfo info;
    QString stamp;
    // The head is parsed before the texts are built because parseFileHeader fills info, stamp and
    // the four string members they show.
    const int layers = parseFileHeader(m_filePath, &info, &stamp);

    // The filament value is RightEUse divided by 1000, shown with two decimals and an "m".
    const QString texts[10] = {
        QStringLiteral("%1%2C").arg(info.t0Temperature).arg(degreeSign()),
        QStringLiteral("%1%2C").arg(info.platformTemperature).arg(degreeSign()),
        formatDuration(info.printTime),
        m_printSpeed,
        m_material,
        QString::number(info.RightEUse / 1000.0, 'f', 2) + QStringLiteral("m"),
        m_layerHeight,
        QString::number(layers),
        m_fillDensity,
        stamp,
    };
    for (int k = 0; k < 10; ++k) {
        auto* value = new TextItem(texts[k], this);
        value->setPos(k % 2 ? 770 : 495, 112 + 70 * (k / 2));
        value->setSize(300, 50);
        value->setFont(16, false);
        value->setAlignment(0x81);
        m_values << value;
    }

    m_add = new ImageItem(QStringLiteral(":/icon/preview_add"), QStringLiteral(":/icon/preview_add_press"), QString(), this);
    m_add->setPos(100, 360);
    m_print = new ImageItem(QStringLiteral(":/icon/preview_print"), QStringLiteral(":/icon/preview_print_press"),
                            QString(), this);
    m_print->setPos(250, 360);
    // For a file already inside the queue directory, the add button is hidden and the print button
    // is centred. contains() matches the queue path anywhere in the path.
    if (m_filePath.contains(paths()->queuePath)) {
        m_add->setVisible(false);
        m_print->setPos(160, 360);
    }
}

int FilePreviewWidget::parseFileHeader(const QString& path, GxHeaderInfo* info, QString* stamp)
{
    // The header is zeroed first, so any field no line sets reads 0. A missing file returns -1.
    memset(info, 0, sizeof *info);
    if (!QFileInfo::exists(qmsdk::hostPath(path)))
        return -1;
    // The temperatures come from the G-code lines, only the time and the
    // filament from a ".gx" header.
    GxHeaderInfo header;
    // From a readable .gx header, only the print time and RightEUse are taken.
    if (printhead::isGxPath(path) && readGxHeader(path, &header) == 0) {
        info->printTime = header.printTime;
        info->RightEUse = header.RightEUse;
    }
    // A head shows what its lines say whatever ends them: a file of bare
    // carriage returns read by line feeds is one line, whose every box
    // would take the text after its last colon.
    printhead::HeadLines lines;
    // If the lines cannot be opened, a .gx file still returns 0 and keeps its header values; any
    // other file returns -1.
    if (!lines.open(path, printhead::HeadLines::LineEnds::Any))
        return printhead::isGxPath(path) ? 0 : -1;
    QString line;
    // Each matching line overwrites the value before it, so the last match among the lines read
    // wins.
    for (int n = 1; n <= kMaxLines && lines.next(line); ++n) {
        if (line.contains(QLatin1String(";generated by qmslicer")))
            *stamp = stampWords(line);
        if (line.contains(QLatin1String(";right_extruder_material:")))
            m_material = printhead::colonValue(line);
        if (line.contains(QLatin1String(";base_print_speed:")))
            m_printSpeed = printhead::colonValue(line);
        if (line.contains(QLatin1String(";layer_height:")))
            m_layerHeight = printhead::colonValue(line);
        if (line.contains(QLatin1String(";fill_density:")))
            m_fillDensity = printhead::colonValue(line);
        uint16_t t = 0;
        bool left = false;
        // The parsed temperature goes to t1Temperature when the helper reports the left extruder,
        // otherwise to t0Temperature. Only t0 is shown.
        if (printhead::extruderTemperature(line, 320, t, left))
            (left ? info->t1Temperature : info->t0Temperature) = t;
        if (line.contains(QLatin1String("M140")))
            info->platformTemperature = printhead::temperatureValue(line, 0);
        // Only lines starting with M118 set the extents, using pieces 1, 2 and 3 as in extent's
        // example.
        if (line.startsWith(QLatin1String("M118"))) {
            m_x = extent(line, QLatin1Char('X'), 1);
            m_y = extent(line, QLatin1Char('Y'), 2);
            m_z = extent(line, QLatin1Char('Z'), 3);
        }
        if (printhead::isLayerCountLine(line) || n == kMaxLines)
            return printhead::layerCountValue(line);
    }
    return 0;
}

QString FilePreviewWidget::queueTarget() const
{
    // The queue copy keeps the source file name, so a second add of the same name finds it in
    // slot_buttonClicked.
    return appendPath(paths()->queuePath, QFileInfo(m_filePath).fileName());
}

void FilePreviewWidget::slot_buttonClicked()
{
    QObject* from = sender();
    // For Add, an existing name in the queue asks the operator: yes replaces and the right button
    // renames (see slot_fileNameExistResult). Otherwise a wait popup opens and the copy runs a
    // second later.
    if (from == m_add) {
        m_targetPath = queueTarget();
        if (fileExists(m_targetPath)) {
            connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
                    SLOT(slot_fileNameExistResult(PopupCloseType, int, QString)));
            popups()->popupToMainWindow(POPUP_QUESTION, tr("File exists"), tr("File name already exist in print list."));
            popups()->setPopupButtonTexts(tr("Replace"), tr("Rename"));
            return;
        }
        m_waitNotice = popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please wait..."));
        QTimer::singleShot(1000, this, SLOT(slot_addFileToList()));
    } else if (from == m_print) {
        // For Print, a file outside the model storage (found by a substring test) is first copied
        // there by slot_checkFilament, a second after its wait popup. A file inside prints from
        // where it is.
        if (m_z > kMaxZ || m_x > kMaxX || m_y > kMaxY) {
            popups()->popupToMainWindow(POPUP_MESSAGE, tr("Warning"), tr("Model out of range"));
            return;
        }
        if (!m_filePath.contains(paths()->modelPath)) {
            m_waitNotice = popups()->popupToMainWindow(POPUP_MESSAGE, tr("Copy"), tr("Please wait..."));
            QTimer::singleShot(1000, this, SLOT(slot_checkFilament()));
            return;
        }
        checkFilamentAndPrint(m_filePath);
    }
}

namespace {

// Copies a model into the printer's storage in place of target (the older
// file stays until the copy is whole): 0, or the errno value of the failure,
// so that a full storage is named as such.
int copyIntoStore(const QString& source, const QString& target)
{
    const int result = qmsdk::FileManager::copy(QFile::encodeName(source).toStdString(),
                                                QFile::encodeName(target).toStdString());
    if (result != 0)
        qmsdk::Log::instance()->print(3, "copy %s to %s failed: %s", source.toUtf8().constData(),
                                      target.toUtf8().constData(), strerror(-result));
    // FileManager::copy reports failures as negative values, which is why the log uses
    // strerror(-result). Negating here gives a positive errno and keeps 0 for success.
    return -result;
}

} // namespace

void FilePreviewWidget::slot_fileNameExistResult(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_fileNameExistResult(PopupCloseType, int, QString)));
    m_targetPath = queueTarget();
    if (type == POPUP_CLOSE_YES) {
        // The older file stays until the copy has replaced it whole.
        qmsdk::Log::instance()->print(1, "replace file name (%s)", m_targetPath.toUtf8().constData());
    } else if (type == POPUP_CLOSE_RIGHT) {
        const QFileInfo source(m_filePath);
        // Rename tries _1, _2 and upward until a name is free: "part.gx" becomes "part_1.gx", or
        // "part_2.gx" if that is taken. completeBaseName keeps inner dots, so "a.b.gx" gives
        // "a.b_1.gx".
        for (int n = 1;; ++n) {
            // One substitution of all three: a "%1" in the name is text.
            const QString candidate = appendPath(
                paths()->queuePath,
                fittingName(source.completeBaseName(), QStringLiteral("_%1.%2").arg(QString::number(n), source.suffix())));
            if (!fileExists(candidate)) {
                m_targetPath = candidate;
                break;
            }
        }
        qmsdk::Log::instance()->print(1, "rename file name, new name (%s)", m_targetPath.toUtf8().constData());
    } else {
        // A close by any other button returns without copying.
        return;
    }
    m_waitNotice = popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please wait..."));
    QTimer::singleShot(100, this, SLOT(slot_addFileToList()));
}

void FilePreviewWidget::slot_addFileToList()
{
    const int error = copyIntoStore(m_filePath, m_targetPath);
    const bool copied = error == 0;
    // The wait popup is removed once the copy returns, before the result is shown.
    popups()->deletePopupItem(m_waitNotice);
    if (copied) {
        PrintList* list = qmsdk::Singleton<PrintList>::instance();
        // The queue's entry for the same path is dropped before adding, so replacing a file leaves
        // a single entry.
        list->removeQueueFile(m_targetPath);
        list->addToQueue(m_targetPath);
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Success"), tr("Success to add model to print list."));
    } else if (qmsdk::FileManager::storageFull(error)) {
        // Trying again later would fail the same way: the operator is told why.
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Fail"), tr("Fail to add model to print list: storage full"));
    } else {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Fail"),
                                    tr("Fail to add model to print list, please try again later."));
    }
}

void FilePreviewWidget::slot_checkFilament()
{
    m_targetPath = appendPath(paths()->modelPath, QFileInfo(m_filePath).fileName());
    // A name another road (a LAN upload, a cloud's download) is writing is
    // not copied over (no error to name); this copy's is held until its job
    // has started.
    int error = 0;
    // take() claims the target name. When another writer holds it, named is false, no copy is
    // tried and error stays 0. A failed copy releases the claim at once; a successful one keeps it
    // until slot_startPrint has handed the path on.
    const bool named = m_copyHold.take(m_targetPath);
    const bool copied = named && (error = copyIntoStore(m_filePath, m_targetPath)) == 0;
    popups()->deletePopupItem(m_waitNotice);
    if (!copied)
        m_copyHold.release();
    if (copied) {
        QTimer::singleShot(10, this, SLOT(slot_startPrint()));
    } else if (!named && storeNameHeld(m_targetPath)) {
        // Trying again once that road is done will do: the operator is told.
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Error"),
                                    tr("print file error: a download or an upload is still writing a file of this name"));
    } else if (qmsdk::FileManager::storageFull(error)) {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Error"), tr("print file error: storage full"));
    } else {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Error"), tr("print file error"));
    }
}

void FilePreviewWidget::slot_startPrint()
{
    checkFilamentAndPrint(m_targetPath);
    // The hold is released only after the print screen has been asked for with the copied path.
    m_copyHold.release();
}

void FilePreviewWidget::checkFilamentAndPrint(const QString& path)
{
    // The filament status is cut at blanks and colons, and field 4 is read. "F" there, with
    // Config's FilamentR set, refuses the print. A status with fewer than five fields gives an
    // empty value, and the print goes ahead.
    static const QRegularExpression cut(QStringLiteral("[ :]"));
    const QStringList fields =
        qmsdk::Singleton<Printer>::instance()->filamentStatus().split(cut, Qt::SkipEmptyParts);
    const QString sensor = fields.size() > 4 ? fields.at(4).trimmed() : QString();
    if (sensor == QLatin1String("F") && qmsdk::Singleton<Config>::instance()->FilamentR) {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Warn"), tr("Right Filament usedup, please load"));
        return;
    }
    changeWidget(WIDGET_PRINT, path);
}

void FilePreviewWidget::refresh()
{
    // While Printer reports a print file name, the preview points at that file. An empty name
    // leaves the path as it was.
    const QString printing = qmsdk::Singleton<Printer>::instance()->printFileName();
    if (!printing.isEmpty())
        m_filePath = printing;
}
