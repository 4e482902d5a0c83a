// The material-to-nozzle-temperature table (see FilamentMaterials.h).
#include "FilamentMaterials.h"

namespace {

struct MaterialTemperature {
    const char* name;
    int nozzle; // degrees Celsius
};

// First match wins; the table knows more materials than the screens offer
// as buttons (a material named elsewhere, as in a popup, still finds its
// temperature).
const MaterialTemperature kMaterials[] = {
    {"PLA", 220},    {"PLA-CF", 220}, {"ABS", 240},    {"PETG", 250},   {"PC", 260},
    {"PA12", 250},   {"PP", 240},     {"HIPS", 230},   {"ASA", 250},    {"PC-ABS", 260},
    {"PAHT", 280},   {"TPU", 240},    {"TPE", 240},    {"TPC", 240},    {"PA-CF", 270},
    {"PPS-CF", 300}, {"PA-GF", 290},  {"PPS", 300},    {"PETG-CF", 250},
};

const char* const kGrid[] = {"PLA", "ABS", "PETG",   "PC",   "PA-CF",  "PA12",
                             "PP",  "ASA", "PC-ABS", "PAHT", "PLA-CF", "PETG-CF"};

} // namespace

bool materialNozzleTemperature(const QString& material, int* celsius)
{
    for (const MaterialTemperature& m : kMaterials) {
        if (material == QLatin1String(m.name)) {
            if (celsius)
                *celsius = m.nozzle;
            return true;
        }
    }
    return false;
}

QStringList filamentGridMaterials()
{
    QStringList names;
    for (const char* name : kGrid)
        names << QString::fromLatin1(name);
    return names;
}
