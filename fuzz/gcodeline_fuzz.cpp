// Fuzz target: the G-code line functions the print loop applies to every
// line of a print file (cleaning, skipping, words read and rewritten,
// numbering, filament and Z accounting).
#include <cstdint>
#include <cstring>
#include <string>
#include <QByteArray>
#include <QString>

#include "PrinterWords.h"

namespace {

struct Words : PrinterWords {};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char*>(data), int(size));
    const QByteArray line = PrinterWords::cleanLine(raw);
    PrinterWords::isSkippedLine(line);
    for (char key : {'X', 'Y', 'Z', 'E', 'F', 'S', 'T'}) {
        float value = 0;
        PrinterWords::readParamFloat(line, key, value);
        PrinterWords::readParamInt(line, key);
        QByteArray copy = line;
        PrinterWords::replaceParamValue(copy, key, 12.5f);
    }
    PrinterWords::getParamValue(QString::fromLatin1(raw), QStringLiteral("E"));
    PrinterWords::offsetXWord(line, 1.5f);
    PrinterWords::normaliseZWord(line, 1);
    PrinterWords::numberLine(line, 123456789);
    Words words;
    words.accountFilamentLine(line);
    words.readZWord(line);

    // The first input byte splits the rest into the text and two patterns.
    if (size > 3) {
        const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
        const size_t a = data[0] % rest.size();
        const size_t b = a + (rest.size() - a) / 2;
        const std::string text = rest.substr(0, a), start = rest.substr(a, b - a), end = rest.substr(b);
        char out[64];
        extractBetween(text.c_str(), start.c_str(), end.c_str(), out, sizeof out);
    }
    return 0;
}
