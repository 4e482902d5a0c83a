// The texts of a heater fault (see HeaterFaultText.h): a sentence on what
// was found, then one on what became of the work, each translated whole.
#include "HeaterFaultText.h"

#include <QCoreApplication>

#include "Printer.h"

namespace HeaterFaultText {

namespace {

// By finding (Printer::HeaterFault), then the extruder's and the platform's.
const char* const kFound[][2] = {
    {QT_TRANSLATE_NOOP("HeaterFault", "The motion board reports no usable temperature or an error."),
     QT_TRANSLATE_NOOP("HeaterFault", "The motion board reports no usable temperature or an error.")},
    {QT_TRANSLATE_NOOP("HeaterFault", "The extruder did not heat up."),
     QT_TRANSLATE_NOOP("HeaterFault", "The platform did not heat up.")},
    {QT_TRANSLATE_NOOP("HeaterFault", "The extruder lost its temperature."),
     QT_TRANSLATE_NOOP("HeaterFault", "The platform lost its temperature.")},
    {QT_TRANSLATE_NOOP("HeaterFault", "The extruder got too hot."),
     QT_TRANSLATE_NOOP("HeaterFault", "The platform got too hot.")},
};

// By Work.
const char* const kDone[] = {
    QT_TRANSLATE_NOOP("HeaterFault", "The heaters were switched off."),
    QT_TRANSLATE_NOOP("HeaterFault", "The print was stopped and the heaters switched off."),
    QT_TRANSLATE_NOOP("HeaterFault", "Work ended, heaters off."),
};

} // namespace

QString told(int finding, int heater, Work work)
{
    if (finding < 0 || finding > Printer::HeaterTooHot)
        finding = Printer::HeaterReadingsUnfit;
    const QString found = QCoreApplication::translate("HeaterFault", kFound[finding][heater == 2 ? 1 : 0]);
    // Chinese and Japanese put no blank between sentences, and one would let
    // the second wrap with a lone character left over: it starts a line.
    const QChar between = found.endsWith(QChar(0x3002)) ? QLatin1Char('\n') : QLatin1Char(' ');
    return found + between + QCoreApplication::translate("HeaterFault", kDone[work]);
}

} // namespace HeaterFaultText
