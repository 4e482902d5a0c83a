// The one mapping of the printer's fixed paths. On the printer ORVANE_ROOT is
// unset and every path stands as it is; on the simulated machine (and in
// tests) ORVANE_ROOT names a directory that plays the printer's "/": fixed
// paths live under it and child processes find its bin/ (the stubs) first.
#pragma once
#include <string>
#include <QString>

namespace qmsdk {

// The simulated machine's root ("" on the printer). Read once per process;
// the first call also puts "<root>/bin" at the front of PATH for every child.
const std::string& hostRoot();
bool isSimulatedHost();

// "/data/log" -> "<root>/data/log". Relative paths and paths already inside
// the root are returned unchanged, so mapping twice is harmless.
std::string hostPath(const std::string& fixedPath);
QString hostPath(const QString& fixedPath);
inline std::string hostPath(const char* fixedPath) { return hostPath(std::string(fixedPath)); }

// The inverse, for paths that are shown to the user or stored in records that
// must read as on the printer ("<root>/data/model/a.gx" -> "/data/model/a.gx").
std::string printerPath(const std::string& hostSidePath);
QString printerPath(const QString& hostSidePath);

// Where the printer's LAN services (the command server, the discovery
// responder) listen: every interface ("0.0.0.0") on the printer; on the
// simulated machine loopback ("127.0.0.1") unless the operator opens them
// with ORVANE_LAN_LISTEN (an IPv4 address; 0.0.0.0 for every interface).
std::string lanListenAddress();
// Whether they are reachable from other machines.
bool lanServicesOpen();

} // namespace qmsdk
