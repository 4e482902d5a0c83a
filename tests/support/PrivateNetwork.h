// Moves the calling test process into a network namespace of its own with
// only a loopback interface (up), so fixed ports such as the local command
// service's can be bound without meeting another test or the host. Needs
// root; returns false (and changes nothing) when that is not possible.
#pragma once

bool enterPrivateNetwork();
