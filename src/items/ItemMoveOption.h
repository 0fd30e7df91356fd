#pragma once

// How one item flight goes. Copied into each flight, so changing an option
// afterwards does not touch a flight in progress. A value-initialised option
// is the default flight: ItemMoveOption{.Duration = 0.3f} changes only the time.
struct ItemMoveOption {
  static constexpr float DefaultDuration = 0.5f;
  static constexpr float DefaultJumpHeight = 1.25f;

  float Duration = DefaultDuration;  // 0 or less: land at once
  float Delay = 0.0f;                // 0 or less: none
  bool Jump = true;
  float JumpHeight = DefaultJumpHeight;  // 0 or less with Jump: DefaultJumpHeight
  bool DontReparent = false;             // MoveToFixed only: keep the parent
  bool DestroyAfterMove = false;         // destroy (no vanish) right after landing

  static const ItemMoveOption Default;
  // A zero-time move: the item snaps onto its target in the same frame.
  static const ItemMoveOption Snap;
};

inline constexpr ItemMoveOption ItemMoveOption::Default{};
inline constexpr ItemMoveOption ItemMoveOption::Snap{.Duration = 0.0f, .Jump = false};
