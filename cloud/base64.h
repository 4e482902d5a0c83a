// Base64 (RFC 4648 standard alphabet, "=" fill, no line breaks) over std::string;
// the maker-cloud client encodes camera snapshots with it.
#pragma once
#include <string>

int base64_encode(const unsigned char* data, unsigned int length, std::string& output);
int base64_decode(const std::string& input, std::string& output);
bool isBase64Char(unsigned char c);
