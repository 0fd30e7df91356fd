/*
 * Translates between Key values, SDL scancodes and printable names through one constant table. A
 * lookup by Key computes the table index directly, which works only while the rows follow the
 * order of the enum, so that order is checked at compile time. A lookup by scancode searches the
 * rows instead. Unmatched input yields Key::None, SDL_SCANCODE_UNKNOWN or "None" rather than an
 * error.
 */
#include "platform/input/Key.h"

#include <SDL_scancode.h>

#include <array>

namespace platform {

namespace {

struct KeyEntry {
  Key key;
  SDL_Scancode scancode;
  std::string_view name;
};

// Sized one short of Key::Count because Key::None has no row. A new key needs its row at the same
// place here as in the enum.
constexpr std::array<KeyEntry, static_cast<size_t>(Key::Count) - 1> Entries{{
    {Key::A, SDL_SCANCODE_A, "A"},
    {Key::B, SDL_SCANCODE_B, "B"},
    {Key::C, SDL_SCANCODE_C, "C"},
    {Key::D, SDL_SCANCODE_D, "D"},
    {Key::E, SDL_SCANCODE_E, "E"},
    {Key::F, SDL_SCANCODE_F, "F"},
    {Key::G, SDL_SCANCODE_G, "G"},
    {Key::H, SDL_SCANCODE_H, "H"},
    {Key::I, SDL_SCANCODE_I, "I"},
    {Key::J, SDL_SCANCODE_J, "J"},
    {Key::K, SDL_SCANCODE_K, "K"},
    {Key::L, SDL_SCANCODE_L, "L"},
    {Key::M, SDL_SCANCODE_M, "M"},
    {Key::N, SDL_SCANCODE_N, "N"},
    {Key::O, SDL_SCANCODE_O, "O"},
    {Key::P, SDL_SCANCODE_P, "P"},
    {Key::Q, SDL_SCANCODE_Q, "Q"},
    {Key::R, SDL_SCANCODE_R, "R"},
    {Key::S, SDL_SCANCODE_S, "S"},
    {Key::T, SDL_SCANCODE_T, "T"},
    {Key::U, SDL_SCANCODE_U, "U"},
    {Key::V, SDL_SCANCODE_V, "V"},
    {Key::W, SDL_SCANCODE_W, "W"},
    {Key::X, SDL_SCANCODE_X, "X"},
    {Key::Y, SDL_SCANCODE_Y, "Y"},
    {Key::Z, SDL_SCANCODE_Z, "Z"},
    {Key::Num0, SDL_SCANCODE_0, "0"},
    {Key::Num1, SDL_SCANCODE_1, "1"},
    {Key::Num2, SDL_SCANCODE_2, "2"},
    {Key::Num3, SDL_SCANCODE_3, "3"},
    {Key::Num4, SDL_SCANCODE_4, "4"},
    {Key::Num5, SDL_SCANCODE_5, "5"},
    {Key::Num6, SDL_SCANCODE_6, "6"},
    {Key::Num7, SDL_SCANCODE_7, "7"},
    {Key::Num8, SDL_SCANCODE_8, "8"},
    {Key::Num9, SDL_SCANCODE_9, "9"},
    {Key::Up, SDL_SCANCODE_UP, "Up"},
    {Key::Down, SDL_SCANCODE_DOWN, "Down"},
    {Key::Left, SDL_SCANCODE_LEFT, "Left"},
    {Key::Right, SDL_SCANCODE_RIGHT, "Right"},
    {Key::Escape, SDL_SCANCODE_ESCAPE, "Escape"},
    {Key::Back, SDL_SCANCODE_AC_BACK, "Back"},
    {Key::Space, SDL_SCANCODE_SPACE, "Space"},
    {Key::Return, SDL_SCANCODE_RETURN, "Return"},
    {Key::Backspace, SDL_SCANCODE_BACKSPACE, "Backspace"},
    {Key::Tab, SDL_SCANCODE_TAB, "Tab"},
    {Key::LeftShift, SDL_SCANCODE_LSHIFT, "LeftShift"},
    {Key::RightShift, SDL_SCANCODE_RSHIFT, "RightShift"},
    {Key::LeftCtrl, SDL_SCANCODE_LCTRL, "LeftCtrl"},
    {Key::RightCtrl, SDL_SCANCODE_RCTRL, "RightCtrl"},
    {Key::LeftAlt, SDL_SCANCODE_LALT, "LeftAlt"},
    {Key::RightAlt, SDL_SCANCODE_RALT, "RightAlt"},
    {Key::F1, SDL_SCANCODE_F1, "F1"},
    {Key::F2, SDL_SCANCODE_F2, "F2"},
    {Key::F3, SDL_SCANCODE_F3, "F3"},
    {Key::F4, SDL_SCANCODE_F4, "F4"},
    {Key::F5, SDL_SCANCODE_F5, "F5"},
    {Key::F6, SDL_SCANCODE_F6, "F6"},
    {Key::F7, SDL_SCANCODE_F7, "F7"},
    {Key::F8, SDL_SCANCODE_F8, "F8"},
    {Key::F9, SDL_SCANCODE_F9, "F9"},
    {Key::F10, SDL_SCANCODE_F10, "F10"},
    {Key::F11, SDL_SCANCODE_F11, "F11"},
    {Key::F12, SDL_SCANCODE_F12, "F12"},
}};

// Entries are listed in Key order, so a key's entry sits at index key - 1.
constexpr bool EntriesInKeyOrder() {
  // Key::A is 1 and belongs at index 0; Key::Num0 is 27 and belongs at index 26. A forgotten row
  // leaves a zeroed entry at the end, whose key is Key::None, so that fails here too.
  for (size_t i = 0; i < Entries.size(); ++i) {
    if (static_cast<size_t>(Entries[i].key) != i + 1) return false;
  }
  return true;
}
static_assert(EntriesInKeyOrder());

}  // namespace

Key KeyFromScancode(int scancode) {
  // Searches because SDL numbers its keys in another order: it puts 0 after 9, while Key puts Num0
  // before Num1.
  for (const KeyEntry& e : Entries) {
    if (e.scancode == scancode) return e.key;
  }
  return Key::None;
}

int ScancodeFromKey(Key key) {
  // Both ends need the guard: Key::None would wrap to a huge index when 1 is subtracted, and
  // Key::Count would land one past the last row.
  if (key == Key::None || key >= Key::Count) return SDL_SCANCODE_UNKNOWN;
  return Entries[static_cast<size_t>(key) - 1].scancode;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view KeyName(Key key) {
  if (key == Key::None || key >= Key::Count) return "None";
  return Entries[static_cast<size_t>(key) - 1].name;
}

}  // namespace platform
