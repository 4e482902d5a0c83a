// Base64 codec; decoding stops at the first character outside the alphabet.
#include "base64.h"
#include <cctype>

namespace {
// Each character's index in this string is the 6-bit value it encodes, which lets decoding turn a
// character back into its value with find.
const std::string kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

bool isBase64Char(unsigned char c)
{
    return (c < 128 && std::isalnum(c)) || c == '+' || c == '/';
}

int base64_encode(const unsigned char* data, unsigned int length, std::string& output)
{
    output.clear();
    // Every 3 input bytes become 4 characters, and a short final group is rounded up to a whole
    // quad, so 4 bytes reserve 8.
    output.reserve((length + 2) / 3 * 4);
    unsigned int i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned char b1 = data[i], b2 = data[i + 1], b3 = data[i + 2];
        output += kAlphabet[b1 >> 2];
        output += kAlphabet[((b1 & 0x03) << 4) | (b2 >> 4)];
        output += kAlphabet[((b2 & 0x0f) << 2) | (b3 >> 6)];
        output += kAlphabet[b3 & 0x3f];
    }
    // Here n is 1 or 2. One leftover byte yields 2 characters plus "==", and two yield 3
    // characters plus "=".
    const unsigned int n = length - i;
    if (n > 0) {
        const unsigned char b1 = data[i], b2 = n > 1 ? data[i + 1] : 0;
        const char chars[3] = {kAlphabet[b1 >> 2], kAlphabet[((b1 & 0x03) << 4) | (b2 >> 4)],
                               kAlphabet[(b2 & 0x0f) << 2]};
        output.append(chars, n + 1);
        output.append(3 - n, '=');
    }
    return 0;
}

int base64_decode(const std::string& input, std::string& output)
{
    output.clear();
    unsigned char quad[4];
    int k = 0;
    for (unsigned char c : input) {
        // Decoding stops at padding or at any foreign character, such as whitespace. The quads
        // already complete are kept.
        if (c == '=' || !isBase64Char(c))
            break;
        quad[k++] = static_cast<unsigned char>(kAlphabet.find(static_cast<char>(c)));
        if (k == 4) {
            output += static_cast<char>((quad[0] << 2) | (quad[1] >> 4));
            output += static_cast<char>(((quad[1] & 0x0f) << 4) | (quad[2] >> 2));
            output += static_cast<char>(((quad[2] & 0x03) << 6) | quad[3]);
            k = 0;
        }
    }
    // A tail of k characters holds k-1 whole bytes, so 3 characters give 2 bytes. A lone character
    // carries fewer than 8 bits and is dropped.
    if (k >= 2) {
        for (int j = k; j < 4; ++j)
            quad[j] = 0;
        const char bytes[3] = {static_cast<char>((quad[0] << 2) | (quad[1] >> 4)),
                               static_cast<char>(((quad[1] & 0x0f) << 4) | (quad[2] >> 2)),
                               static_cast<char>(((quad[2] & 0x03) << 6) | quad[3])};
        output.append(bytes, k - 1);
    }
    return 0;
}
