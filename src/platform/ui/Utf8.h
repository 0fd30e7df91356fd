#pragma once

#include <cstdint>
#include <string_view>

namespace platform::ui {

// Decodes the code point at `text[at]` and moves `at` past it. Malformed bytes
// decode as U+FFFD one byte at a time.
inline uint32_t NextCodepoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t b0 = byte(at);
  int length = 1;
  uint32_t cp = b0;
  if (b0 >= 0xf0 && b0 < 0xf8) {
    length = 4;
    cp = b0 & 0x07u;
  } else if (b0 >= 0xe0) {
    length = b0 < 0xf0 ? 3 : 1;
    cp = b0 & 0x0fu;
  } else if (b0 >= 0xc0) {
    length = 2;
    cp = b0 & 0x1fu;
  } else if (b0 >= 0x80) {
    ++at;
    return 0xfffd;
  }
  if (length == 1) {
    ++at;
    return b0 < 0x80 ? cp : 0xfffd;
  }
  if (at + static_cast<size_t>(length) > text.size()) {
    ++at;
    return 0xfffd;
  }
  for (int i = 1; i < length; ++i) {
    const uint8_t b = byte(at + static_cast<size_t>(i));
    if ((b & 0xc0) != 0x80) {
      ++at;
      return 0xfffd;
    }
    cp = (cp << 6) | (b & 0x3fu);
  }
  at += static_cast<size_t>(length);
  return cp;
}

// Joiners and presentation selectors shape emoji sequences; drawn one code
// point at a time they are left out.
inline bool IsInvisibleJoiner(uint32_t cp) { return cp == 0x200d || cp == 0xfe0e || cp == 0xfe0f; }

}  // namespace platform::ui
