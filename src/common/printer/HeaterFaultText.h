// What the operator is told of a heater fault: which heater did what (or
// that the readings could not be used), and what became of the work,
// translated under the context "HeaterFault".
#pragma once
#include <QString>

namespace HeaterFaultText {

// What ran when the fault was judged.
enum Work { Idle, Job, OperatorWork };

// finding: a Printer::HeaterFault; heater: 0 extruder, 2 platform (-1 none).
QString told(int finding, int heater, Work work);

} // namespace HeaterFaultText
