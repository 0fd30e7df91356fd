#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/EnumNames.h"
#include "platform/render/Material.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// The side of a rectangle, seen from above with +z away from the camera.
enum class FenceSide : int32_t { North, South, East, West };
inline constexpr platform::EnumEntry<FenceSide> FenceSideNames[] = {
    {FenceSide::North, "North"}, {FenceSide::South, "South"}, {FenceSide::East, "East"}, {FenceSide::West, "West"}};
constexpr std::span<const platform::EnumEntry<FenceSide>> EnumEntries(FenceSide) { return FenceSideNames; }

enum class FenceStyle : int32_t { Wood, Log, Hedge, Rope, Picket };
inline constexpr platform::EnumEntry<FenceStyle> FenceStyleNames[] = {{FenceStyle::Wood, "Wood"},
                                                                      {FenceStyle::Log, "Log"},
                                                                      {FenceStyle::Hedge, "Hedge"},
                                                                      {FenceStyle::Rope, "Rope"},
                                                                      {FenceStyle::Picket, "Picket"}};
constexpr std::span<const platform::EnumEntry<FenceStyle>> EnumEntries(FenceStyle) { return FenceStyleNames; }

// An opening in one side, centred `offset` from the side's middle.
struct FenceGap {
  FenceSide side = FenceSide::South;
  float offset = 0.0f;
  float width = 1.6f;
  static void Describe(platform::Fields<FenceGap>& f);
};

// A rectangular fence round its object's position, built when it wakes; the
// navigation mesh treats each stretch as an obstacle when `blocksWalking`.
class Fence : public VLBehaviour {
 public:
  platform::Vector2 size{6.0f, 5.0f};  // x, z
  FenceStyle style = FenceStyle::Wood;
  float height = 0.75f;
  float postSpacing = 0.8f;
  platform::Color color = platform::Hex(0x8e5d36);      // posts
  platform::Color railColor = platform::Hex(0xb9824e);  // rails, hedge tops
  std::vector<FenceGap> gaps;
  bool blocksWalking = true;

  static void Describe(platform::Fields<Fence>& f);

  // The stretches of `side` left between its gaps, as (from, to) along the side.
  std::vector<platform::Vector2> Stretches(FenceSide side) const;

 protected:
  void Awake() override;

 private:
  void BuildStretch(FenceSide side, float from, float to);
};
