// Word functions of the printer hub for G-code and command lines: a word is a
// key followed directly by its value and ended by a blank or the line's end
// (X120.5 in "G1 X120.5 Y20"). `Printer` derives from PrinterWords, so these
// are reached as Printer::getParamValue and so on; the job state that two of
// them keep (last E, accumulated extrusion, Z) lives here with them.
#pragma once
#include <cstddef>
#include <QByteArray>
#include <QString>

// Copies into out (outSize bytes, always terminated) the bytes between the end
// of the first startPattern in text and the first endPattern after it. Null
// when an argument is null, a pattern is absent, or text is shorter than both
// patterns together.
char* extractBetween(const char* text, const char* startPattern, const char* endPattern, char* out,
                     size_t outSize);

class PrinterWords {
public:
    // Text after the first occurrence of key up to the next blank (at most 511
    // bytes); empty when text does not contain key (case-sensitive).
    static QString getParamValue(const QString& text, const QString& key);
    // Replaces the value after the first key byte with value in 'f' format
    // with 4 decimals; false when the key is absent.
    static bool replaceParamValue(QByteArray& line, char key, float value);
    static bool readParamFloat(const QByteArray& line, char key, float& out);
    static int readParamInt(const QByteArray& line, char key);
    static QByteArray offsetXWord(const QByteArray& line, float offset);
    static QByteArray normaliseZWord(const QByteArray& line, int flag);
    // The part before the first ';', trimmed and upper-cased.
    static QByteArray cleanLine(const QByteArray& line);
    // "N" + n + " " + line.
    static QByteArray numberLine(const QByteArray& line, qint64 n);
    // True for lines a print must not send: empty, not a G/M code line, or
    // G162, G161, M18, G91.
    static bool isSkippedLine(const QByteArray& line);

    // Filament accounting of one line: "G92 E0" adds the last E to the
    // accumulated amount, then the line's E word becomes the last E. Returns
    // the amount to report: the accumulated amount when above 0, else the
    // last E (the hub emits it as sig_printerPrintingFilamentUse(2, amount)).
    float accountFilamentLine(const QByteArray& line);
    // Reads the Z word into m_ZAxis and the compensated Z; false without one.
    bool readZWord(const QByteArray& line);

protected:
    float m_extrusionTotal = 0; // accumulated extrusion, mm of filament
    float m_lastE = 0;          // E of the last line that held one
    float m_ZAxis = 0;          // Z of the last G line holding a Z
    float m_compensatedZ = 0;   // m_ZAxis plus the levelling correction
};
