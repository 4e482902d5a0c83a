// The hub's part in the settings screens: a new machine name, stopping the
// hotspot, and the notices of the cloud switches. The discovery responder,
// the status bar and the main window subscribe to the signals emitted here.
#include "Printer.h"

#include <string>
#include <vector>

#include "Tool.h"

// Config's WifiApFlag is left as it is: the caller decides whether the
// hotspot comes back at the next start.
void Printer::wifiApStop()
{
    static const char* const steps[] = {"killall hostapd", "killall udhcpd", "ifconfig wlan0 down"};
    for (const char* step : steps) {
        std::vector<std::string> output;
        myexec(step, output);
    }
}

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
