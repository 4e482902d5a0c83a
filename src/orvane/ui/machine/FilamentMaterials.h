// The filament materials the machine knows and the nozzle temperature each
// is loaded, unloaded and purged at. The load/unload screen and the nozzle
// cleaning screen read the same table; each has its own fallback for a name
// the table does not hold.
#pragma once
#include <QString>
#include <QStringList>

// The nozzle target of a material (exact, case-sensitive name); false when
// the table does not hold the name.
bool materialNozzleTemperature(const QString& material, int* celsius);

// The materials offered as buttons on the load/unload screen, in their order.
QStringList filamentGridMaterials();
