#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Physical keys, named after their place on a US layout: WASD stays under the
// left hand on any keyboard layout.
// clang-format off
enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Up, Down, Left, Right,
  Escape, Back, Space, Return, Backspace, Tab,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

// The key of an SDL scancode, Key::None for keys the game does not use.
Key KeyFromScancode(int scancode);
int ScancodeFromKey(Key key);
std::string_view KeyName(Key key);

}  // namespace platform
