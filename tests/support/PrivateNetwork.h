// Moves the calling test process into a network namespace of its own with
// only a loopback interface (up), so fixed ports such as the local command
// service's can be bound without meeting another test or the host. Needs
// root; returns false (and changes nothing) when that is not possible.
#pragma once

bool enterPrivateNetwork();

#include <string>
// Inside the private network only: an interface of that name (one end of a
// veth pair whose other end is "<name>p"), up, with
// multicast on, the IPv4 address (CIDR, "" for none) and the MAC address
// ("" for the kernel's). Made with the machine's own ip program (not the
// simulated machine's stub). False when it could not be made.
bool addPrivateInterface(const std::string& name, const std::string& cidr, const std::string& mac = std::string());
