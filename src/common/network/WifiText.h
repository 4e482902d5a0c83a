// The one place where network names and secrets become file and command
// text. SSIDs and passphrases are outside text: here they are checked and
// put into each target's own quoting (hex for wpa_supplicant's SSIDs, the
// quoted form only for passphrases that cannot leave it, shellQuote for
// command arguments), so no quote, line break or "$(...)" in them can add a
// line to a file or a word to a command.
#pragma once
#include <string>
#include <QString>

namespace wifitext {

// The bytes as lower-case hex, wpa_supplicant's unquoted SSID form.
std::string toHex(const std::string& bytes);

// Undoes wpa_cli's printed escapes (\xNN, \\, \", \n, \r, \t, \e).
std::string decodeWpaText(const std::string& text);

// A WPA passphrase as the standard allows it: 8 to 63 printable ASCII
// characters (which also keeps it inside one quoted line).
bool validPassphrase(const std::string& passphrase);
// A WEP key: 5 or 13 printable ASCII characters, or 10 or 26 hex digits.
bool validWepKey(const std::string& key);
// A network name: 1 to 32 bytes.
bool validSsid(const std::string& ssid);

// The station file for one network ("open", "wep", anything else WPA).
// Empty when the SSID or the key does not fit its kind.
std::string wpaConfig(const std::string& ssid, const std::string& password, const QString& kind);

// Writes a file directly (temporary file, then rename), readable by its
// owner only when it holds a secret. False when it could not be written.
bool writeFileAtomically(const QString& path, const std::string& content, bool secret);

// The hotspot file: the name and passphrase lines are replaced, every other
// line stays. An empty passphrase makes an open hotspot. Returns 0, or -1
// for a name or passphrase that does not fit (nothing written), -2 when the
// file could not be written.
int writeHotspotConfig(const QString& path, const std::string& ssid, const std::string& passphrase);
// Reads the name and passphrase back (both empty when the file is missing).
void readHotspotConfig(const QString& path, std::string& ssid, std::string& passphrase);

// Replaces the name-server lines marked for the interface in the resolver
// file by one line for the address (none when it is empty); other lines
// stay. The address must be a dotted IPv4 address. 0, -1 bad address, -2
// write error.
int writeNameServer(const QString& path, const QString& address, const QString& interface);

} // namespace wifitext
