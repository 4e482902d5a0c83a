// The translation files: in step with the sources (lupdate over the tree
// finds no text they lack), every entry of every language finished and
// keeping its placeholders, and the compiled .qm files giving those texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace ORVANE_TEST_UNIT {

const char* const kLanguages[] = {"zh_CN", "en_US", "japanese", "german", "french", "spanish", "korean"};

struct Entry {
    QString context;
    QString source;
    QString translation;
    bool unfinished;
};

std::vector<Entry> readTs(const QString& path)
{
    std::vector<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = Entry{context, QString(), QString(), false};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.unfinished = !xml.attributes().value("type").isEmpty();
            entry.translation = xml.readElementText();
            entries.push_back(entry);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString();
    return entries;
}

QString tsPath(const char* code)
{
    return QStringLiteral(ORVANE_SOURCE_DIR "/trans/Orvane_") + code + ".ts";
}

QStringList placeholders(const QString& text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%L?\\d")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

TEST(Translations, EveryEntryFinishedWithItsPlaceholders)
{
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        const std::vector<Entry> entries = readTs(tsPath(code));
        EXPECT_GT(entries.size(), 100u);
        for (const Entry& e : entries) {
            const std::string where = (e.context + " / " + e.source).toStdString();
            EXPECT_FALSE(e.unfinished) << where;
            EXPECT_FALSE(e.translation.isEmpty()) << where;
            EXPECT_EQ(placeholders(e.translation), placeholders(e.source)) << where;
        }
    }
}

TEST(Translations, InStepWithTheSources)
{
    const QString lupdate = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/lupdate";
    if (!QFile::exists(lupdate))
        GTEST_SKIP() << "no lupdate";
    QTemporaryDir dir;
    const QString fresh = dir.filePath("fresh.ts");
    QProcess run;
    run.setWorkingDirectory(QStringLiteral(ORVANE_SOURCE_DIR));
    run.start(lupdate, {"-silent", "-locations", "none", "src", "qmsdk", "cloud", "qmupserver", "-ts", fresh});
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    QSet<QString> present;
    for (const Entry& e : readTs(tsPath("german")))
        present.insert(e.context + "\n" + e.source);
    const std::vector<Entry> wanted = readTs(fresh);
    ASSERT_FALSE(wanted.empty());
    for (const Entry& e : wanted)
        EXPECT_TRUE(present.contains(e.context + "\n" + e.source))
            << (e.context + " / " + e.source).toStdString()
            << ": run scripts/update-translations (cmake --build build --target orvane_lupdate)";
}

TEST(Translations, CompiledFilesGiveTheTexts)
{
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        QTranslator qm;
        ASSERT_TRUE(qm.load(QStringLiteral(ORVANE_BINARY_DIR "/trans/Orvane_") + code + ".qm"));
        for (const Entry& e : readTs(tsPath(code))) {
            const QString got = qm.translate(e.context.toUtf8().constData(), e.source.toUtf8().constData());
            // lrelease drops entries equal to their source; those show as they stand.
            EXPECT_EQ(got.isEmpty() ? e.source : got, e.translation) << e.source.toStdString();
        }
    }
}

TEST(Translations, EnglishMendsSpellingSlips)
{
    QTranslator qm;
    ASSERT_TRUE(qm.load(QStringLiteral(ORVANE_BINARY_DIR "/trans/Orvane_en_US.qm")));
    auto shown = [&](const char* context, const char* source) {
        const QString t = qm.translate(context, source);
        return t.isEmpty() ? QString::fromLatin1(source) : t;
    };
    EXPECT_EQ(shown("MainWindow", "Sure to shou down?"), "Sure to shut down?");
    EXPECT_EQ(shown("PlatformWidget", "Bule Membrane: "), "Blue Membrane: ");
    EXPECT_EQ(shown("ManualCalibrationWidget", "Waring"), "Warning");
    EXPECT_EQ(shown("WlanWidget", "Connecting,please wait"), "Connecting, please wait");
    EXPECT_EQ(shown("CheckUpdate", "Update completed, the device will be restarts"),
              "Update completed, the device will restart");
    EXPECT_EQ(shown("MainWindow", "Extruder") + shown("MainWindow", "heating time out! auto stop"),
              "Extruder heating timed out! Stopped automatically");
    EXPECT_EQ(shown("CheckUpdate", "Downing"), "Downloading...");
    EXPECT_EQ(shown("AirFilterWidget", "remain Time:") + shown("Utils", "%1 min %2 s").arg("04").arg("58"),
              "Remaining Time: 04 min 58 s");
    EXPECT_EQ(shown("FilePreviewWidget", "Right Filament usedup, please load"),
              "Right filament used up, please load filament");
    EXPECT_EQ(shown("SettingWidget", "tip"), "Tip");
    EXPECT_EQ(shown("SettingWidget", "Whether to restore factory Settings"), "Restore the factory settings?");
    EXPECT_EQ(shown("WifiApWidget", "WLan Hotspot"), "Wi-Fi Hotspot");
    EXPECT_EQ(shown("WifiApWidget", "WLan Hotspot closed"), "Wi-Fi Hotspot off");
    EXPECT_EQ(shown("SettingWidget", "Sure print compelete shot down?"), "Shut down when the print is complete?");
    EXPECT_EQ(shown("NetworkIPWidget", "NetWork Set"), "Network Settings");
}

// The printer's own storage is not its memory: the French and Spanish words
// are those of a storage device.
TEST(Translations, StorageIsNotMemory)
{
    const std::pair<const char*, const char*> words[] = {{"french", "Stockage"}, {"spanish", "Almacenamiento"}};
    for (const auto& w : words) {
        QTranslator qm;
        ASSERT_TRUE(qm.load(QStringLiteral(ORVANE_BINARY_DIR "/trans/Orvane_") + w.first + ".qm"));
        for (const char* context : {"BuildWidget", "FileListWidget"})
            EXPECT_EQ(qm.translate(context, "Storage"), QString::fromUtf8(w.second)) << w.first << " " << context;
    }
}

// The English display is the source text itself, but for the spelling slips
// listed here: no entry rewords, renames or restyles its source.
TEST(Translations, EnglishShowsTheSourceTexts)
{
    const QHash<QString, QString> mends = {
        {", Please waiting...", ", please wait..."},
        {"Bule Membrane: ", "Blue Membrane: "},
        {"Clean finished", "Cleaning finished"},
        {"Filament usedup", "Filament used up"},
        {"Please reinsert the usb disk!", "Please reinsert the USB disk!"},
        {"Remain Time: ", "Remaining Time: "},
        {"Right Filament usedup", "Right filament used up"},
        {"Sure to shou down?", "Sure to shut down?"},
        {"UnLoad", "Unload"},
        {"Waring", "Warning"},
        {"Connecting,please wait", "Connecting, please wait"},
        {"Update completed, the device will be restarts", "Update completed, the device will restart"},
        {"heating time out! auto stop", " heating timed out! Stopped automatically"},
        {"Downing", "Downloading..."},
        {"remain Time:", "Remaining Time: "},
        {"Right Filament usedup, please load", "Right filament used up, please load filament"},
        {"tip", "Tip"},
        {"Whether to restore factory Settings", "Restore the factory settings?"},
        {"WLan Hotspot", "Wi-Fi Hotspot"},
        {"WLan Hotspot closed", "Wi-Fi Hotspot off"},
        {"checking,please wait...", "checking, please wait..."},
        {"ch341-uart converter now disconnected,please contact after-sales team",
         "ch341-uart converter now disconnected, please contact after-sales team"},
        {"All packages are lastest versions!", "All packages are the latest versions!"},
        {"Copy to disk failed!, please try again later.", "Copy to disk failed, please try again later."},
        {"update failed!, please try again!", "update failed, please try again!"},
        {"File name already exist in print list.", "File name already exists in print list."},
        {"Sure print compelete shot down?", "Shut down when the print is complete?"},
        {"There is no File!", "There is no file."},
        {"brightness Settings", "Brightness Settings"},
        {"Pl-Heat Preservation", "Keep Platform Warm"},
        {"NetWork Set", "Network Settings"},
        {"status", "Status"},
        {"upgrade", "Upgrade"},
    };
    // Sentences run together after a full stop or semicolon get their space.
    const std::pair<const char*, const char*> spaced[] = {{"every 1 month.Please", "every 1 month. Please"},
                                                          {"delayed video.Recording", "delayed video. Recording"},
                                                          {"nozzle;The material", "nozzle; the material"}};
    for (const Entry& e : readTs(tsPath("en_US"))) {
        QString expected = mends.value(e.source, e.source);
        for (const auto& s : spaced)
            expected.replace(QString::fromLatin1(s.first), QString::fromLatin1(s.second));
        EXPECT_EQ(e.translation, expected) << (e.context + " / " + e.source).toStdString();
    }
}

} // namespace
