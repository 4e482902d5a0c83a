// Every picture that the item classes name is in the resource file, and the
// pictures whose size the items' layouts depend on are large enough for the
// children laid over them.
#include "ItemTestKit.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

const char* const kItemSources[] = {
    "BaseItem.cpp", "TextItem.cpp", "ImageItem.cpp", "ListItem.cpp", "SettingList.cpp",
    "PrintListItem.cpp", "BuildListItem.cpp", "WrappedTextItem.cpp", "PrintProgressBar.cpp",
    "HeatingProgressItem.cpp", "ThumbItem.cpp", "GridDataItem.cpp", "EditItem.cpp", "FileItem.cpp",
    "PlainViewItem.cpp", "ContainerItem.cpp", "HeatingItem.cpp", "FilamentPercentItem.cpp",
};

// Named by the items but deliberately not part of the picture set: the
// tick of ListItem::setChosen and the two gauges' own pictures.
const QSet<QString> kAbsent = {
    ":/icon/choose_c", ":/icon/filament_percent_bg", ":/icon/filament_percent",
    ":/icon/percent_bg", ":/icon/percent",
};

TEST(ItemPictures, EveryNamedPictureResolves)
{
    const QRegularExpression literal(QStringLiteral("\":/(bg|icon)/([A-Za-z0-9_]+)\""));
    const QRegularExpression byName(QStringLiteral("iconResourcePath\\(QStringLiteral\\(\"([A-Za-z0-9_]+)\"\\)\\)"));
    QSet<QString> named;
    for (const char* name : kItemSources) {
        QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/src/orvane/ui/items/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString source = QString::fromUtf8(file.readAll());
        for (auto it = literal.globalMatch(source); it.hasNext();) {
            const auto m = it.next();
            named << QStringLiteral(":/%1/%2").arg(m.captured(1), m.captured(2));
        }
        for (auto it = byName.globalMatch(source); it.hasNext();)
            named << QStringLiteral(":/icon/") + it.next().captured(1);
    }
    // The scan found the items' pictures at all.
    EXPECT_GE(named.size(), 15);
    for (const QString& path : named) {
        if (kAbsent.contains(path))
            EXPECT_TRUE(QPixmap(path).isNull()) << path.toStdString();
        else
            EXPECT_FALSE(QPixmap(path).isNull()) << path.toStdString();
    }
}

TEST(ItemPictures, SizesFitTheLayoutsLaidOverThem)
{
    struct Need { const char* path; int minWidth; int minHeight; };
    const Need needs[] = {
        {":/icon/data_25", 4 * 158 + 160, 4 * 84 + 25 + 27},
        {":/icon/data_12", 3 * 158 + 160, 2 * 84 + 25 + 27},
        {":/bg/list_filebg", 190, 145 + 40},
        {":/bg/list_filebg_press", 190, 145 + 40},
        {":/bg/edit_filebg", 190, 145 + 40},
        {":/bg/edit_filebg_press", 190, 145 + 40},
        {":/bg/buildBg", 280, 270 + 48},
        {":/bg/buildBg_press", 280, 270 + 48},
    };
    for (const Need& n : needs) {
        const QPixmap picture(QString::fromLatin1(n.path));
        EXPECT_GE(picture.width(), n.minWidth) << n.path;
        EXPECT_GE(picture.height(), n.minHeight) << n.path;
    }
    // The heating ring is drawn at radius 52 around the face's centre.
    EXPECT_EQ(QPixmap(QStringLiteral(":/icon/progressbarTemp")).size(), QSize(104, 104));
    // The progress bar cuts the full bar from the track's width.
    EXPECT_EQ(QPixmap(QStringLiteral(":/icon/progressbar")).size(),
              QPixmap(QStringLiteral(":/icon/progressbar_h")).size());
}



} // namespace
