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
#include <memory>
#include <vector>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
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

// Where the lines of one paragraph in a box of the given width begin, as
// the painter wraps it (offsets into the paragraph; the first line's 0 left
// out).
inline std::vector<int> wrapStarts(const QString& paragraph, int pointSize, bool bold, int boxWidth)
{
    std::vector<int> starts;
    QTextLayout layout(paragraph, font(pointSize, bold), &canvas());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(boxWidth);
        if (line.textStart() > 0)
            starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
}

// Chinese and Japanese write words without blanks, and the painter may
// break their lines between any two characters ("ヒー|ター"). A break it
// makes is read right only where a word ends in Chinese (ICU's dictionary)
// or a phrase ends in Japanese (ICU's phrase breaking: "保てませんでした"
// stays whole). One paragraph, wrapped in a box of the given width.
// allowed: breaks a reader takes as between words where ICU does not, each
// written as the text on either side of it, "left|right".
inline bool breakAllowed(const QString& text, int at, const QStringList& allowed)
{
    return std::any_of(allowed.begin(), allowed.end(), [&](const QString& exception) {
        const QStringList sides = exception.split(QLatin1Char('|'));
        return sides.size() == 2 && text.left(at).trimmed().endsWith(sides[0])
               && text.mid(at).trimmed().startsWith(sides[1]);
    });
}

// ICU's places where a word (Chinese) or a phrase (Japanese) ends; null,
// with why, where ICU has none to give.
inline std::unique_ptr<icu::BreakIterator> wordEnds(bool japanese, std::string* why)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> ends(
        japanese ? icu::BreakIterator::createLineInstance(icu::Locale("ja@lw=phrase"), status)
                 : icu::BreakIterator::createWordInstance(icu::Locale("zh"), status));
    if (U_FAILURE(status) || !ends) {
        if (why)
            *why = std::string("no ICU break iterator: ") + u_errorName(status);
        return nullptr;
    }
    return ends;
}

inline bool breaksBetweenWords(const QString& paragraph, int pointSize, bool bold, int boxWidth, bool japanese,
                               std::string* why = nullptr, const QStringList& allowed = {})
{
    const std::vector<int> starts = wrapStarts(paragraph, pointSize, bold, boxWidth);
    if (starts.empty())
        return true;
    const std::unique_ptr<icu::BreakIterator> ends = wordEnds(japanese, why);
    if (!ends)
        return false;
    const icu::UnicodeString text(reinterpret_cast<const UChar*>(paragraph.utf16()), paragraph.size());
    ends->setText(text);
    for (const int start : starts) {
        // Blanks the painter left at the end of the line above go with it.
        int at = start;
        while (at > 0 && paragraph[at - 1].isSpace())
            --at;
        if (ends->isBoundary(at) || ends->isBoundary(start) || breakAllowed(paragraph, start, allowed))
            continue;
        if (why)
            *why = (paragraph.left(start) + QStringLiteral(" | ") + paragraph.mid(start)).toStdString();
        return false;
    }
    return true;
}

// The same for the line breaks a translation sets itself ("\n"): each
// stands where a word or phrase of the text around it ends.
inline bool setBreaksBetweenWords(const QString& text, bool japanese, std::string* why = nullptr,
                                  const QStringList& allowed = {})
{
    if (!text.contains(QLatin1Char('\n')))
        return true;
    QString joined;
    std::vector<int> breaks;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (!joined.isEmpty())
            breaks.push_back(joined.size());
        joined += paragraph;
    }
    const std::unique_ptr<icu::BreakIterator> ends = wordEnds(japanese, why);
    if (!ends)
        return false;
    const icu::UnicodeString icuText(reinterpret_cast<const UChar*>(joined.utf16()), joined.size());
    ends->setText(icuText);
    for (const int at : breaks) {
        // A break beside a blank is a break between words.
        int before = at;
        while (before > 0 && joined[before - 1].isSpace())
            --before;
        if (ends->isBoundary(at) || ends->isBoundary(before) || (at < joined.size() && joined[at].isSpace())
            || breakAllowed(joined, at, allowed))
            continue;
        if (why)
            *why = (joined.left(at) + QStringLiteral(" | ") + joined.mid(at)).toStdString();
        return false;
    }
    return true;
}

// A number keeps its unit on its line ("400 | °C" reads as two things), in
// every language. lines: the wrapped lines of one paragraph.
inline bool keepsNumbersWithUnits(const QStringList& lines, std::string* why = nullptr)
{
    static const QRegularExpression unit(QString::fromUtf8(
        "^(°|%|mm\\b|min\\b|s\\b|h\\b|行|个|個|分|秒|度|時間|小时|번째|줄|분|초|시간)"));
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].isEmpty() || !lines[i].back().isDigit() || !unit.match(lines[i + 1]).hasMatch())
            continue;
        if (why)
            *why = (lines[i] + QStringLiteral(" | ") + lines[i + 1]).toStdString();
        return false;
    }
    return true;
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
