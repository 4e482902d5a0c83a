// The board's status texts (position, filament sensor, fans) are read by
// position: cut at blanks and colons, empty pieces dropped, pieces counted
// from 0. One reader for every screen and routine that takes a piece.
#pragma once
#include <QLatin1String>
#include <QString>
#include <QStringList>

// The pieces of a text between any of the separator characters, empty ones
// dropped. Cut by hand: the poll brings several answers a second, and a
// pattern match costs more than the rest of their reading.
inline QStringList splitAtAny(const QString& text, QLatin1String separators)
{
    QStringList pieces;
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* from = begin;
    for (const QChar* at = begin;; ++at) {
        const bool cut = at == end || separators.contains(*at);
        if (cut && at > from)
            pieces.append(QString(from, int(at - from)));
        if (at == end)
            break;
        if (cut)
            from = at + 1;
    }
    return pieces;
}

// Every piece of a status text.
inline QStringList replyFields(const QString& text)
{
    QStringList pieces = splitAtAny(text, QLatin1String(" :"));
    for (QString& piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

// Piece n of a status text; empty when the text has fewer pieces.
inline QString replyField(const QString& text, int n)
{
    const QStringList pieces = replyFields(text);
    return n >= 0 && n < pieces.size() ? pieces.at(n) : QString();
}

// Piece n read as a number; 0 when it is missing or not a number.
inline float replyFieldFloat(const QString& text, int n)
{
    return replyField(text, n).toFloat();
}
