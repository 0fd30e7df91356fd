/*
 * Samples the running game from a render hook and keeps the results in memory. Each Record call
 * compares the wallet, zone and level with the values from the previous call, adds to the running
 * totals and milestones, and lets Take turn that state into a sample. Finish closes the run, after
 * which Record does nothing.
 */
#include "app/EconomyRecorder.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/AutoplayBot.h"
#include "core/GameplayManager.h"
#include "platform/core/Time.h"
#include "util/MoneyUtils.h"

EconomyRecorder::EconomyRecorder(platform::Engine& engine, const AutoplayBot& bot, double totalSeconds)
    : engine(engine), bot(bot), totalSeconds(totalSeconds), terminal(isatty(fileno(stderr)) != 0) {
  // The hook captures this object, so the destructor has to remove it, and the engine must still
  // exist then.
  hook = engine.AddHook(platform::Engine::Phase::Render, [this] { Record(); });
}

EconomyRecorder::~EconomyRecorder() { engine.RemoveHook(hook); }

EconomySample EconomyRecorder::Take(double seconds) const {
  EconomySample sample;
  sample.minute = seconds / 60.0;
  sample.money = lastMoney;
  sample.earned = earned;
  sample.level = lastLevel;
  sample.zone = lastZone;
  sample.idleShare = bot.PlayedSeconds() > 0.0 ? bot.IdleSeconds() / bot.PlayedSeconds() : 0.0;
  return sample;
}

void EconomyRecorder::Record() {
  if (finished) return;
  GameplayManager* hub = GameplayManager::Instance();
  if (!started) {
    started = true;
    // Time counts from the first Record call, not from construction.
    startTime = platform::Time::timeAsDouble();
  }
  const double seconds = platform::Time::timeAsDouble() - startTime;
  if (hub != nullptr && hub->config) {
    const Tamberlin::Data::GameplayData& data = hub->Data();
    const int money = data.Money();
    // Until a zone has been recorded, the wallet is only a baseline, so money held at the start
    // does not count as earned.
    if (lastZone < 0) lastMoney = money;
    // Works on the net change between calls: a wallet going 50, 80, 60, 90 adds 30 and 30, giving
    // 60.
    if (money > lastMoney) earned += money - lastMoney;
    lastMoney = money;
    const int zone = hub->ZoneID();
    const int level = data.UnlockProgressLevel;
    bool changed = false;
    if (zone != lastZone) {
      // Grows on demand, as zone numbers may arrive in any order. A negative zone gets no
      // milestone.
      if (zone >= 0 && static_cast<size_t>(zone) >= zonesSeen.size()) zonesSeen.resize(zone + 1, false);
      if (zone >= 0 && !zonesSeen[zone]) {
        zonesSeen[zone] = true;
        milestones.push_back({EconomyMilestone::Kind::Zone, zone, seconds / 60.0, earned});
      }
      lastZone = zone;
      changed = true;
    }
    if (level != lastLevel) {
      // Levels passed in one step each count as reached now.
      for (int l = highestLevel < 0 ? level : highestLevel + 1; l <= level; ++l)
        milestones.push_back({EconomyMilestone::Kind::Level, l, seconds / 60.0, earned});
      // Only a new highest level counts, so falling back and climbing again adds no second
      // milestone. The first level seen is recorded alone, without those below it.
      if (level > highestLevel) highestLevel = level;
      lastLevel = level;
      changed = true;
    }
    // Runs after the last values are updated, because Take reads them. A long frame gives one
    // sample, not several: at 34 seconds with 10 due, the next is set to 40.
    if (changed || seconds >= nextSample) {
      samples.push_back(Take(seconds));
      while (nextSample <= seconds) nextSample += SampleSeconds;
    }
  }
  if (totalSeconds > 0.0 && lastZone >= 0) {
    // On a terminal the line is redrawn a few times a second; into a file, a line per five game minutes.
    const auto now = std::chrono::steady_clock::now();
    const bool due = terminal ? now - lastPrint >= std::chrono::milliseconds(250) : seconds >= nextProgress;
    if (due) {
      lastPrint = now;
      while (nextProgress <= seconds) nextProgress += 300.0;
      PrintProgress(Take(seconds), false);
    }
  }
}

void EconomyRecorder::Finish() {
  if (finished) return;
  // Uses the wallet, level and zone from the last Record call; with no zone seen there is nothing
  // to sample.
  if (started && lastZone >= 0) samples.push_back(Take(platform::Time::timeAsDouble() - startTime));
  if (totalSeconds > 0.0 && !samples.empty()) PrintProgress(samples.back(), true);
  finished = true;
}

void EconomyRecorder::PrintProgress(const EconomySample& sample, bool last) const {
  const std::string money = MoneyUtils::FormatMoney(sample.money, 2);
  std::fprintf(stderr, "%seconomy: %6.1f / %.1f min  zone %d  level %2d  money %-7s  idle %3.0f%%%s",
               terminal ? "\r" : "", sample.minute, totalSeconds / 60.0, sample.zone, sample.level, money.c_str(),
               sample.idleShare * 100.0, last || !terminal ? "\n" : "");
  std::fflush(stderr);
}
