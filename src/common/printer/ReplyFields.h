// The board's status texts (position, filament sensor, fans) are read by
// position: cut at blanks and colons, empty pieces dropped, pieces counted
// from 0. One reader for every screen and routine that takes a piece.
#pragma once
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Every piece of a status text (the pattern is made once: the poll brings
// several such texts a second).
inline QStringList replyFields(const QString& text)
{
    static const QRegularExpression cut(QStringLiteral("[ :]"));
    QStringList pieces = text.split(cut, Qt::SkipEmptyParts);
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
