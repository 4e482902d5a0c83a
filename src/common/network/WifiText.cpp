// Network names and secrets into files and command text (see WifiText.h).
#include "WifiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSaveFile>
#include <QStringList>

namespace wifitext {

namespace {

bool printableAscii(const std::string& text)
{
    // Reading each byte as unsigned makes UTF-8 bytes (0x80 and above) fail, so only the 95
    // characters from space to tilde pass.
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

bool hexDigits(const std::string& text)
{
    for (char c : text)
        if (!isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The file's lines, without the line ends; empty when it is missing.
QList<QByteArray> readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Drops the empty piece that split leaves after a final line end, so joinLines restores the
    // text exactly: "a\nb\n" splits to a, b and an empty piece, and joins back to "a\nb\n".
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::string joinLines(const QList<QByteArray>& lines)
{
    std::string out;
    for (const QByteArray& line : lines)
        out += line.toStdString() + "\n";
    return out;
}

} // namespace

std::string toHex(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toHex().toStdString();
}

std::string decodeWpaText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash that is the last character has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'e': out += '\033'; break;
        case 'x':
            // Here i is the index of the 'x', so two more characters must exist and both be hex
            // digits: "\x41" gives 65, 'A', and i moves to the second digit. Otherwise "\x" is
            // kept literally and the digits are copied as plain text.
            if (i + 2 < text.size() + 0 && isxdigit(static_cast<unsigned char>(text[i + 1]))
                && isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += "\\x";
            }
            break;
        // Any other escaped character stands for itself, so "\\" gives one backslash and "\""
        // gives a quote.
        default: out += next; break; // \\ and \"
        }
    }
    return out;
}

bool validPassphrase(const std::string& passphrase)
{
    return passphrase.size() >= 8 && passphrase.size() <= 63 && printableAscii(passphrase);
}

bool validWepKey(const std::string& key)
{
    // A WEP key has one of two sizes, given as printable text (5 or 13 characters) or as hex (10
    // or 26 digits); every other length fails.
    if (key.size() == 5 || key.size() == 13)
        return printableAscii(key);
    return (key.size() == 10 || key.size() == 26) && hexDigits(key);
}

bool validSsid(const std::string& ssid)
{
    // The limit counts bytes, so a 32-byte UTF-8 name may show fewer characters.
    return !ssid.empty() && ssid.size() <= 32;
}

std::string wpaConfig(const std::string& ssid, const std::string& password, const QString& kind)
{
    if (!validSsid(ssid))
        return std::string();
    // The SSID goes in as unquoted hex, so any byte in the name, including quotes or line breaks,
    // stays inside this one line.
    std::string text = "ctrl_interface=/var/run/wpa_supplicant\n"
                       "update_config=1\n"
                       "ctrl_interface_group=root\n"
                       "ap_scan=1\n"
                       "fast_reauth=1\n"
                       "network={\n"
                       "ssid=" + toHex(ssid) + "\n";
    // The kind is matched case-insensitively; any kind other than open or WEP is checked and
    // written as WPA.
    if (kind.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0) {
        text += "key_mgmt=NONE\n";
    } else if (kind.compare(QLatin1String("wep"), Qt::CaseInsensitive) == 0) {
        if (!validWepKey(password))
            return std::string();
        // Text keys are quoted (they hold no quote-ending line break), hex keys bare.
        const bool textKey = password.size() == 5 || password.size() == 13;
        text += "key_mgmt=NONE\nwep_key0=" + (textKey ? "\"" + password + "\"" : password) + "\nwep_tx_keyidx=0\n";
    } else {
        if (!validPassphrase(password))
            return std::string();
        // wpa_supplicant takes a quoted passphrase up to its last quote, so
        // quotes inside a checked passphrase stay part of it.
        text += "psk=\"" + password + "\"\n"
                "key_mgmt=WPA-PSK WPA-EAP NONE\n"
                "group=CCMP TKIP WEP104 WEP40\n"
                "pairwise=CCMP TKIP\n";
    }
    text += "}\n";
    return text;
}

bool writeFileAtomically(const QString& path, const std::string& content, bool secret)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so the parent
    // directory is created first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The owner-only mode is set before any content is written.
    if (secret)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write returns without commit; the uncommitted QSaveFile is discarded and the old
    // file stays.
    if (file.write(content.data(), qint64(content.size())) != qint64(content.size()))
        return false;
    return file.commit();
}

int writeHotspotConfig(const QString& path, const std::string& ssid, const std::string& passphrase)
{
    // An empty passphrase is allowed and makes an open hotspot.
    if (!validSsid(ssid) || (!passphrase.empty() && !validPassphrase(passphrase)))
        return -1;
    static const char* const keys[] = {"ssid=", "ssid2=", "wpa_passphrase=", "wpa=", "wpa_key_mgmt=",
                                       "wpa_pairwise=", "wep_key0=", "wep_default_key="};
    QList<QByteArray> lines;
    // Both "ssid=" and "ssid2=" are dropped, because "ssid=" does not match "ssid2="; afterwards
    // the new name is the only one. The WEP lines are removed too.
    for (const QByteArray& line : readLines(path)) {
        bool drop = false;
        for (const char* key : keys)
            drop = drop || line.startsWith(key);
        if (!drop)
            lines << line;
    }
    // hostapd reads "ssid=" to the end of the line; a name with a control
    // character (a line break) goes in as the hex form of "ssid2=".
    lines << (printableAscii(ssid) ? QByteArray("ssid=") + QByteArray::fromStdString(ssid)
                                   : QByteArray("ssid2=") + QByteArray::fromStdString(toHex(ssid)));
    // An open hotspot gets no WPA lines, and the old ones were already dropped above.
    if (!passphrase.empty()) {
        lines << QByteArray("wpa_passphrase=") + QByteArray::fromStdString(passphrase);
        lines << "wpa=2" << "wpa_key_mgmt=WPA-PSK" << "wpa_pairwise=CCMP";
    }
    return writeFileAtomically(path, joinLines(lines), true) ? 0 : -2;
}

void readHotspotConfig(const QString& path, std::string& ssid, std::string& passphrase)
{
    ssid.clear();
    passphrase.clear();
    for (const QByteArray& line : readLines(path)) {
        // Later lines overwrite earlier ones, so when the file holds several name lines, the last
        // one wins.
        if (line.startsWith("ssid="))
            ssid = line.mid(5).toStdString();
        else if (line.startsWith("ssid2=")) {
            const QByteArray value = line.mid(6);
            // A quoted "ssid2=" value is read as text; a bare one is read as hex, so ssid2=414243
            // gives "ABC".
            ssid = value.startsWith('"') && value.endsWith('"') && value.size() >= 2
                       ? value.mid(1, value.size() - 2).toStdString()
                       : QByteArray::fromHex(value).toStdString();
        } else if (line.startsWith("wpa_passphrase="))
            passphrase = line.mid(15).toStdString();
    }
}

int writeNameServer(const QString& path, const QString& address, const QString& interface)
{
    // An empty address skips the check and only removes the interface's old lines.
    if (!address.isEmpty()) {
        QHostAddress parsed;
        // Requiring three dots lets only the full four-part dotted form pass.
        if (!parsed.setAddress(address) || parsed.protocol() != QAbstractSocket::IPv4Protocol
            || address.count(QLatin1Char('.')) != 3)
            return -1;
    }
    const QByteArray mark = "# " + interface.toUtf8();
    QList<QByteArray> lines;
    for (const QByteArray& line : readLines(path))
        if (!(line.startsWith("nameserver ") && line.trimmed().endsWith(mark)))
            lines << line;
    if (!address.isEmpty())
        lines << "nameserver " + address.toUtf8() + " " + mark;
    // The resolver file holds no secret, so it keeps the default permissions.
    return writeFileAtomically(path, joinLines(lines), false) ? 0 : -2;
}

} // namespace wifitext
