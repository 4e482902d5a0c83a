// The hub's part in the settings screens: a new machine name and the
// notices of the cloud switches. The discovery responder,
// the status bar and the main window subscribe to the signals emitted here.
#include "Printer.h"

#include <string>
#include <vector>

#include "Tool.h"

void Printer::notifyDeletePolarPrinter()
{
    emit sig_deletePolarPrinter();
}

void Printer::notifyPolarCloudChange(bool on)
{
    emit sig_printerPolarCloudChange(on);
}

void Printer::setCableInserted(const QString& interfaceName, bool inserted)
{
    if (interfaceName != QLatin1String("eth0"))
        return;
    m_cableInserted.store(inserted);
    emit sig_insertCable(inserted);
}
