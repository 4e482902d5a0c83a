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
#include <vector>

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
    // A preheat that ends as set is told as its normal end, not as a fault.
    EXPECT_EQ(shown("MainWindow", "The extruder's preheating time is over: its heater is off."),
              "The extruder's preheating time is over: its heater is off.");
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

// The warnings of a nearly full storage speak of storage, not of memory.
TEST(Translations, LowStorageSaysStorage)
{
    const std::pair<const char*, const char*> words[] = {
        {"en_US", "storage"}, {"french", "stockage"}, {"spanish", "almacenamiento"}, {"german", "Speicherplatz"}};
    const std::pair<const char*, const char*> warnings[] = {
        {"BuildWidget",
         "The memory is less than 200M, please manually delete some pictures, videos and model files"},
        {"FileListWidget", "Insufficient memory space, please delete some models, pictures and other files"},
    };
    for (const auto& w : words) {
        QTranslator qm;
        ASSERT_TRUE(qm.load(QStringLiteral(ORVANE_BINARY_DIR "/trans/Orvane_") + w.first + ".qm"));
        for (const auto& warning : warnings) {
            const QString shown = qm.translate(warning.first, warning.second);
            EXPECT_TRUE(shown.contains(QString::fromUtf8(w.second), Qt::CaseInsensitive))
                << w.first << ": " << shown.toStdString();
        }
    }
}

// One word per thing in each language: the build platform, the print list
// and Wi-Fi are each called one way on every screen. A translation holding
// another word for the same thing fails.
TEST(Translations, OneWordPerThing)
{
    struct Banned {
        const char* code;
        const char* word;
        const char* instead;
    };
    const Banned banned[] = {
        {"german", "Plattform", "Druckbett"},  {"spanish", "cama", "plataforma"},
        {"french", "plateforme", "plateau"},   {"japanese", "ベッド", "プラットフォーム"},
        {"korean", "베드", "플랫폼"},          {"korean", "대기열", "출력 목록"},
        {"korean", "인쇄", "출력"},            {"zh_CN", "队列", "打印列表"},
        {"japanese", "キュー", "印刷リスト"},  {"german", "Warteschlange", "Druckliste"},
        {"french", "File d'attente", "Liste d'impression"}, {"spanish", "Cola de", "Lista de impresión"},
        {"japanese", "アクセスポイント", "ホットスポット"},
        {"zh_CN", "WLAN", "Wi-Fi"},            {"japanese", "WLAN", "Wi-Fi"},
        {"korean", "WLAN", "Wi-Fi"},           {"french", "WLAN", "Wi-Fi"},
        {"spanish", "WLAN", "Wi-Fi"},          {"en_US", "WLAN", "Wi-Fi"},
    };
    for (const Banned& b : banned) {
        const QRegularExpression word(QStringLiteral("\\b") + QRegularExpression::escape(QString::fromUtf8(b.word)),
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::UseUnicodePropertiesOption);
        for (const Entry& e : readTs(tsPath(b.code)))
            EXPECT_FALSE(word.match(e.translation).hasMatch())
                << b.code << ": " << e.source.toStdString() << " -> " << e.translation.toStdString() << " (say "
                << b.instead << ")";
    }
    // The same within words (scripts without spaces): the platform is never
    // a "baseboard", a job is a print (印刷), never a build (造形), in
    // Japanese, the filament is never a wire, and a print that was stopped
    // is ended in German ("abgebrochen"), not held ("angehalten").
    const Banned inside[] = {
        {"zh_CN", "底板", "平台"},           {"korean", "바닥판", "플랫폼"},
        {"german", "Bauplatte", "Druckbett"}, {"spanish", "placa base", "plataforma"},
        {"en_US", "baseboard", "platform"},  {"japanese", "造形", "印刷"},
        {"en_US", "feed the wire", "feed the filament"},
        {"german", "angehalten", "abgebrochen"}, {"german", "anhalten", "abbrechen"},
        {"german", "gestoppt", "abgebrochen"},
        {"korean", "저장소", "저장 공간"},   {"korean", "압출기", "익스트루더"},
    };
    for (const Banned& b : inside)
        for (const Entry& e : readTs(tsPath(b.code)))
            EXPECT_FALSE(e.translation.contains(QString::fromUtf8(b.word), Qt::CaseInsensitive))
                << b.code << ": " << e.source.toStdString() << " -> " << e.translation.toStdString() << " (say "
                << b.instead << ")";
    // The button reads "OK" in every language, English too.
    for (const char* code : kLanguages)
        for (const Entry& e : readTs(tsPath(code)))
            EXPECT_NE(e.translation, QStringLiteral("Ok")) << code << ": " << e.source.toStdString();
    // Wi-Fi has its hyphen in every language.
    for (const char* code : kLanguages)
        for (const Entry& e : readTs(tsPath(code)))
            EXPECT_FALSE(e.translation.contains(QStringLiteral("WiFi"), Qt::CaseInsensitive))
                << code << ": " << e.translation.toStdString();
}

// The extruder has one name in each language: every text that names it (the
// preheat screen's heater, its time-out, the maintenance topics, the job's
// refusal) says it with that word, never with the nozzle's or another.
TEST(Translations, TheExtruderHasOneName)
{
    const struct {
        const char* code;
        const char* word;
    } names[] = {{"zh_CN", "挤出头"}, {"japanese", "エクストルーダー"}, {"korean", "익스트루더"},
                 {"german", "Extruder"}, {"french", "extrudeur"}, {"spanish", "extrusor"}};
    for (const auto& n : names) {
        int named = 0;
        for (const Entry& e : readTs(tsPath(n.code))) {
            if (!e.source.contains(QStringLiteral("extruder"), Qt::CaseInsensitive))
                continue;
            ++named;
            EXPECT_TRUE(e.translation.contains(QString::fromUtf8(n.word), Qt::CaseInsensitive))
                << n.code << ": " << e.source.toStdString() << " -> " << e.translation.toStdString() << " (say "
                << n.word << ")";
        }
        EXPECT_GT(named, 0) << n.code;
    }
}

// The motion board has one name in each language, in every text that names
// it (the verdicts on the board, the print screen's state, the preheat's
// end): the name stands in each of them, and no other word for the board
// (another compound, a bare "board") stands beside or instead of it.
TEST(Translations, TheMotionBoardHasOneName)
{
    struct BoardName {
        const char* code;
        const char* name;
        std::vector<const char*> others; // looked for once the name is taken out
    };
    const BoardName names[] = {
        {"zh_CN", "运动控制板", {"控制板", "主板", "电路板"}},
        {"japanese", "モーション基板", {"基板", "ボード"}},
        {"korean", "모션 보드", {"보드"}},
        {"german", "Steuerplatine", {"platine", "Board"}},
        {"french", "carte de commande", {"carte"}},
        {"spanish", "placa de control", {"placa"}},
    };
    const QRegularExpression namesTheBoard(QStringLiteral("\\bboard\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const BoardName& n : names) {
        SCOPED_TRACE(n.code);
        const QString name = QString::fromUtf8(n.name);
        int texts = 0;
        for (const Entry& e : readTs(tsPath(n.code))) {
            if (!namesTheBoard.match(e.source).hasMatch())
                continue;
            ++texts;
            const std::string where = e.source.toStdString() + " -> " + e.translation.toStdString();
            EXPECT_TRUE(e.translation.contains(name, Qt::CaseInsensitive)) << where << " (say " << n.name << ")";
            QString rest = e.translation;
            rest.remove(name, Qt::CaseInsensitive);
            for (const char* other : n.others)
                EXPECT_FALSE(rest.contains(QString::fromUtf8(other), Qt::CaseInsensitive))
                    << where << ": " << other << " beside " << n.name;
        }
        EXPECT_GE(texts, 12);
    }
}

// In English a job is a print: "build" names the machine's build volume only.
TEST(Translations, EnglishCallsAJobAPrint)
{
    const QRegularExpression build(QStringLiteral("\\bbuild\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const Entry& e : readTs(tsPath("en_US")))
        if (e.source != QLatin1String("Build Volume:"))
            EXPECT_FALSE(build.match(e.translation).hasMatch())
                << (e.context + " / " + e.source + " -> " + e.translation).toStdString();
}

// A text that tells the operator to tap a button names the button as the
// screen labels it, in every language.
TEST(Translations, InstructionsNameTheButtonsShown)
{
    struct Instruction {
        const char* context;
        const char* button;
        const char* text;
    };
    const Instruction instructions[] = {
        {"ManualCalibrationWidget", "Finish",
         "Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling card "
         "to feel the friction, indicating that the spacing (mm) is appropriate, click ok"},
    };
    for (const char* code : kLanguages) {
        QTranslator qm;
        ASSERT_TRUE(qm.load(QStringLiteral(ORVANE_BINARY_DIR "/trans/Orvane_") + code + ".qm"));
        auto shown = [&](const char* context, const char* source) {
            const QString t = qm.translate(context, source);
            return t.isEmpty() ? QString::fromUtf8(source) : t;
        };
        for (const Instruction& i : instructions) {
            const QString button = shown(i.context, i.button), text = shown(i.context, i.text);
            EXPECT_TRUE(text.contains(button)) << code << ": \"" << text.toStdString() << "\" does not name \""
                                               << button.toStdString() << "\"";
        }
    }
}

// Why a job failed is the operator's only word on it: every language has its
// own text for each reason and for the system's usual file errors.
TEST(Translations, JobFailuresAreTranslated)
{
    for (const char* code : kLanguages) {
        if (std::string(code) == "en_US")
            continue;
        int reasons = 0;
        for (const Entry& e : readTs(tsPath(code))) {
            if (e.context != QLatin1String("JobFailure"))
                continue;
            ++reasons;
            EXPECT_NE(e.translation, e.source) << code << ": " << e.source.toStdString();
        }
        EXPECT_GE(reasons, 8) << code;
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
        {"Available wifi", "Available Wi-Fi"},
        {"Available wifi closed", "Wi-Fi off"},
        {"WiFi IP:", "Wi-Fi IP:"},
        {"Wifi Connect", "Wi-Fi Connection"},
        {"heating", "Heating"},
        {"preparing", "Preparing"},
        {"Platform Preservation", "Keep Platform Warm"},
        {"Francais", "Français"},
        {"Espanol", "Español"},
        {"The memory is less than 200M, please manually delete some pictures, videos and model files",
         "Less than 200 MB of storage is free, please delete some pictures, videos and model files"},
        {"Insufficient memory space, please delete some models, pictures and other files",
         "Insufficient storage space, please delete some models, pictures and other files"},
        // A job is a print; the Z calibration's button reads "Finish".
        {"Build Time: ", "Print Time: "},
        {"Build", "Print"},
        {"Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling "
         "card to feel the friction, indicating that the spacing (mm) is appropriate, click ok",
         "Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling "
         "card to feel the friction, indicating that the spacing (mm) is appropriate, click Finish"},
    };
    // Sentences run together after a full stop or semicolon get their space;
    // the last job is the last print.
    const std::pair<const char*, const char*> spaced[] = {{"every 1 month.Please", "every 1 month. Please"},
                                                          {"delayed video.Recording", "delayed video. Recording"},
                                                          {"nozzle;The material", "nozzle; the material"},
                                                          {"during last build!", "during the last print!"},
                                                          {"The last build was", "The last print was"}};
    for (const Entry& e : readTs(tsPath("en_US"))) {
        QString expected = mends.value(e.source, e.source);
        for (const auto& s : spaced)
            expected.replace(QString::fromLatin1(s.first), QString::fromLatin1(s.second));
        // A no-break space keeps a number with its unit: it shows as the
        // source's space.
        QString shown = e.translation;
        shown.replace(QChar(0x00a0), QLatin1Char(' '));
        EXPECT_EQ(shown, expected) << (e.context + " / " + e.source).toStdString();
    }
}

} // namespace
