// Whether the screens' texts show whole: widths measured with the font the
// screens paint with (the application font the language setting chose) on
// an image like the renders, and the lines into which a word-wrapped box
// breaks a text.
#pragma once
#include <algorithm>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "Config.h"

#include "SystemManager.h"
#include "TextItem.h"
#include "qmsdk/Singleton.h"

namespace textfit {

// The language codes of the language screen, in its order.
inline const char* const kLanguages[] = {"zh_CN", "en_US", "japanese", "german", "french", "spanish", "korean"};

// Installs a language's translation and font as the language screen does.
inline bool useLanguage(const char* code)
{
    return qmsdk::Singleton<SystemManager>::instance()->setLanguage(QString::fromLatin1(code)) == 0;
}

// Runs the body once in each language: configured, and its translation and
// font installed as the language screen installs them.
inline void inEveryLanguage(Config* cfg, const std::function<void(const char* code)>& body)
{
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        cfg->Language = QString::fromLatin1(code);
        if (!useLanguage(code)) {
            ADD_FAILURE() << "no translation for " << code;
            continue;
        }
        body(code);
    }
}

inline QImage& canvas()
{
    static QImage image(8, 8, QImage::Format_ARGB32);
    return image;
}

inline QFont font(int pointSize, bool bold)
{
    QFont f = QGuiApplication::font();
    f.setPointSize(pointSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

// The width of one line of text as drawn, in pixels.
inline int width(const QString& text, int pointSize, bool bold = false)
{
    return QFontMetrics(font(pointSize, bold), &canvas()).horizontalAdvance(text);
}

// A label without margins shows its text whole on one line.
inline bool fitsOneLine(TextItem* label)
{
    return width(label->text(), label->fontSize(), label->isBold()) <= label->width();
}

// The widest of the text's lines (or, for a wrapped caption, words) as drawn.
inline int widestWord(const QString& text, int pointSize, bool bold = false);

// A centred text keeps clear of its box's edges: the given margin stays free on
// either side of its widest word.
inline bool clearOfEdges(const QString& text, int pointSize, bool bold, int boxWidth, int margin)
{
    return widestWord(text, pointSize, bold) + 2 * margin <= boxWidth;
}

// The lines into which a box of the given width breaks a text, as the
// painter's word wrap does (at word boundaries, inside a word only when the
// word alone is wider than the box).
inline QStringList wrappedLines(const QString& text, int pointSize, bool bold, int boxWidth)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font(pointSize, bold), &canvas());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(boxWidth);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

// The text's words: its runs without blanks or line breaks.
inline QStringList words(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

inline int widestWord(const QString& text, int pointSize, bool bold)
{
    int widest = 0;
    for (const QString& w : words(text))
        widest = std::max(widest, width(w, pointSize, bold));
    return widest;
}

// True when every line holds whole words: no word is cut across two lines.
// A text without blanks (Chinese, Japanese) counts as one word unless the
// translation breaks it itself.
inline bool keepsWordsWhole(const QStringList& lines, const QString& text)
{
    QStringList fromLines;
    for (const QString& line : lines)
        fromLines << words(line);
    return fromLines == words(text);
}

// The height of the lines into which a box of the given width breaks a text.
inline int wrappedHeight(const QString& text, int pointSize, bool bold, int boxWidth)
{
    return wrappedLines(text, pointSize, bold, boxWidth).size()
           * QFontMetrics(font(pointSize, bold), &canvas()).height();
}

// A word-wrapped box of that size shows the text whole: whole words in as
// many lines as its height holds.
inline bool fitsWrapped(const QString& text, int pointSize, bool bold, int boxWidth, int boxHeight)
{
    const QStringList lines = wrappedLines(text, pointSize, bold, boxWidth);
    const int lineHeight = QFontMetrics(font(pointSize, bold), &canvas()).height();
    return keepsWordsWhole(lines, text) && lines.size() * lineHeight <= boxHeight;
}

// A label shows its text whole: on one line, or, when it wraps rather than
// shortens, in whole-word lines that its box holds.
inline bool showsWhole(TextItem* label)
{
    return fitsOneLine(label)
           || (!label->isElided()
               && fitsWrapped(label->text(), label->fontSize(), label->isBold(), label->width(), label->height()));
}

// A text keeps clear of its box's edges as drawn: broken into lines as the
// box breaks it (at word boundaries when it wraps, else on its one line),
// every line leaves the margin free on each side its alignment does not hold
// it to (both sides of a centred text, the far side of a left-aligned one),
// in whole words and within the box's height. `why` tells what reaches out.
inline bool keepsClearOfEdges(const QString& text, int pointSize, bool bold, int boxWidth, int boxHeight,
                              bool centred, bool wraps, int margin, std::string* why = nullptr)
{
    const QStringList lines = wraps ? wrappedLines(text, pointSize, bold, boxWidth) : QStringList{text};
    const int lineHeight = QFontMetrics(font(pointSize, bold), &canvas()).height();
    const int room = boxWidth - (centred ? 2 : 1) * margin;
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, width(line, pointSize, bold));
    const bool clear = keepsWordsWhole(lines, text) && lines.size() * lineHeight <= boxHeight && widest <= room;
    if (why)
        *why = text.toStdString() + " at " + std::to_string(pointSize) + " pt: " + lines.join(" | ").toStdString()
               + ", widest line " + std::to_string(widest) + " px, room " + std::to_string(room) + " px, "
               + std::to_string(lines.size() * lineHeight) + " px high in " + std::to_string(boxHeight);
    return clear;
}

// The same for a label: a label that shortens its text shows it on one line,
// any other wraps it in its box.
inline bool keepsClearOfEdges(TextItem* label, int margin, std::string* why = nullptr)
{
    return keepsClearOfEdges(label->text(), label->fontSize(), label->isBold(), label->width(), label->height(),
                             (label->alignment() & Qt::AlignHCenter) != 0, !label->isElided(), margin, why);
}

// What a failure shows: the text and its width against the box's.
inline std::string describe(TextItem* label)
{
    return label->text().toStdString() + ": " + std::to_string(width(label->text(), label->fontSize(), label->isBold()))
           + " px in " + std::to_string(label->width()) + " x " + std::to_string(label->height());
}

} // namespace textfit
