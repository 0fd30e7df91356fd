#pragma once

#include <string>
#include <string_view>

// The save an economy run starts from when it measures one zone rather than
// the whole game: "meadow" is a player who has just bought the meadow's gate
// and arrives there for the first time (its intro still to play), the
// keeper's upgrades bought on the way.
class EconomyStartSave {
 public:
  // The money a player is left with after paying for the meadow's gate.
  static constexpr int MeadowArrivalMoney = 300;
  // "coast": the meadow played through and the coast's gate bought.
  static constexpr int CoastArrivalMoney = 1000;

  static bool IsKnownStage(std::string_view stage);
  // Writes the save of `stage` into the installed stored preferences. Refuses,
  // with `error`, when a game is stored there already: it is never replaced.
  static bool TryWrite(std::string_view stage, std::string& error);
};
