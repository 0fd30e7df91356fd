/*
 * Creates, prints, parses and hashes 128-bit identifiers. Printing and parsing go through the same
 * byte-order table, so a text that TryParse accepts leads back to the bytes it was printed from.
 * Hashing works on the raw image and needs no text.
 */
#include "util/Guid.h"

#include <random>

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// Gives -1 for a character that is no hex digit, which TryParse turns into a failed parse.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Byte order of the 32 hex digits in text: the 32-bit and 16-bit fields are
// printed most significant byte first, the last eight bytes as they are.
constexpr int TextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

void AppendHexByte(std::string& out, uint8_t value) {
  out.push_back(HexDigits[value >> 4]);
  out.push_back(HexDigits[value & 0x0f]);
}

}  // namespace

Guid Guid::NewGuid() {
  std::random_device device;
  Bytes bytes{};
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t word = device();
    for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
  }
  // Version 4 in the high nibble of the third field, RFC 4122 variant.
  bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0f) | 0x40);
  // Keeps the low six bits and forces the top two to 10, so the byte ends up in 0x80..0xbf.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
  return Guid(bytes);
}

std::string Guid::ToString(char format) const {
  std::string out;
  if (format == 'X' || format == 'x') {
    // 11 + 7 + 7 characters for the three fields, 2 for ",{", 39 for the eight bytes and 2 for the
    // closing braces make 68.
    out.reserve(68);
    out += "{0x";
    for (int i = 0; i < 4; ++i) AppendHexByte(out, bytes[TextOrder[i]]);
    out += ",0x";
    for (int i = 4; i < 6; ++i) AppendHexByte(out, bytes[TextOrder[i]]);
    out += ",0x";
    for (int i = 6; i < 8; ++i) AppendHexByte(out, bytes[TextOrder[i]]);
    out += ",{";
    for (int i = 8; i < 16; ++i) {
      if (i > 8) out.push_back(',');
      out += "0x";
      AppendHexByte(out, bytes[i]);
    }
    out += "}}";
    return out;
  }
  // Every letter but N gets hyphens, which is how an unknown letter ends up as 'D'.
  const bool hyphens = format != 'N' && format != 'n';
  const char open = (format == 'B' || format == 'b') ? '{' : (format == 'P' || format == 'p') ? '(' : '\0';
  const char close = open == '{' ? '}' : open == '(' ? ')' : '\0';
  out.reserve(38);
  if (open != '\0') out.push_back(open);
  for (int i = 0; i < 16; ++i) {
    if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) out.push_back('-');
    AppendHexByte(out, bytes[TextOrder[i]]);
  }
  if (close != '\0') out.push_back(close);
  return out;
}

bool Guid::TryParse(std::string_view text, Guid& result) {
  if (text.size() == 38 &&
      ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
    // Brackets must match, and the 36 characters left must carry hyphens, so 32 bare digits in
    // brackets are refused.
    text = text.substr(1, 36);
  }
  const bool hyphens = text.size() == 36;
  // With the length fixed at 32 or 36, sixteen digit pairs and any four hyphens use up the text
  // exactly, so text[pos + 1] stays in range.
  if (!hyphens && text.size() != 32) return false;
  Bytes bytes{};
  size_t pos = 0;
  for (int i = 0; i < 16; ++i) {
    if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
      if (text[pos] != '-') return false;
      ++pos;
    }
    const int high = HexValue(text[pos]);
    const int low = HexValue(text[pos + 1]);
    if (high < 0 || low < 0) return false;
    // For a text starting "00112233", i = 0 puts 0x00 in bytes[3] and i = 3 puts 0x33 in bytes[0].
    bytes[TextOrder[i]] = static_cast<uint8_t>(high << 4 | low);
    pos += 2;
  }
  // Assigned only after every digit passed, so a failed parse leaves result untouched.
  result = Guid(bytes);
  return true;
}

size_t std::hash<Guid>::operator()(const Guid& guid) const noexcept {
  // FNV-1a over the image: cheap and spreads every byte.
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : guid.ToByteArray()) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h);
}
