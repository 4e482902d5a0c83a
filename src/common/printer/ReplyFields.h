// The board's status texts (position, filament sensor, fans) are read by
// position: cut at blanks and colons, empty pieces dropped, pieces counted
// from 0. One reader for every screen and routine that takes a piece.
#pragma once
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Piece n of a status text; empty when the text has fewer pieces.
inline QString replyField(const QString& text, int n)
{
    static const QRegularExpression cut(QStringLiteral("[ :]"));
    const QStringList pieces = text.split(cut, Qt::SkipEmptyParts);
    return n >= 0 && n < pieces.size() ? pieces.at(n).trimmed() : QString();
}

// Piece n read as a number; 0 when it is missing or not a number.
inline float replyFieldFloat(const QString& text, int n)
{
    return replyField(text, n).toFloat();
}
