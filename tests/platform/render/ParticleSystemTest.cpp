/*
 * Plays particle effects with hand-fed Simulate steps, and in one test with the engine's frame
 * step, then checks live counts, playback state, motion and fading. Make hands out an effect on an
 * inactive object; a test finishes the settings and then activates the object, which wakes the
 * component and starts it when playOnAwake is set. A fixed one-second lifetime, zero gravity and a
 * fixed seed keep the expected numbers exact unless a test overrides them.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/HeadlessEngine.h"

using platform::ParticleSystem;

namespace {

class ParticleSystemTest : public testing_support::HeadlessEngine {
 protected:
  // Built inactive so the settings are in place before it wakes.
  ParticleSystem& Make(bool playOnAwake = false) {
    platform::GameObject& o = Create("Effect");
    o.SetActive(false);
    auto& p = o.AddComponent<ParticleSystem>();
    p.playOnAwake = playOnAwake;
    p.startLifetime = {1.0f, 1.0f};
    p.gravity = 0.0f;
    p.seed = 3;
    return p;
  }
};

}  // namespace

TEST_F(ParticleSystemTest, ABurstPlaysOnceAndFades) {
  ParticleSystem& p = Make(true);
  p.bursts = {{0.0f, 10}, {0.5f, 5}};
  p.duration = 1.0f;
  p.gameObject().SetActive(true);
  EXPECT_TRUE(p.isPlaying());
  p.Simulate(0.1f);
  EXPECT_EQ(p.particleCount(), 10);
  p.Simulate(0.5f);
  EXPECT_EQ(p.particleCount(), 15) << "the second burst at 0.5 s";
  // The clock reaches 1.1 s, past the 1.0 s duration. The ten particles from the first step are
  // now 1.0 s old and gone, while the five from the second step are only 0.5 s old.
  p.Simulate(0.5f);
  EXPECT_FALSE(p.isPlaying()) << "a one-shot ends after its duration";
  EXPECT_EQ(p.particleCount(), 5) << "the first burst has lived its second";
  p.Simulate(1.0f);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleSystemTest, ALoopEmitsAtItsRateUntilStopped) {
  ParticleSystem& p = Make();
  p.bursts.clear();
  p.looping = true;
  p.rateOverTime = 20.0f;
  p.startLifetime = {10.0f, 10.0f};
  p.gameObject().SetActive(true);
  EXPECT_FALSE(p.isPlaying()) << "not playing on awake";
  p.Play();
  // 3 s at 20 per second gives 60. The ten-second lifetime keeps early particles from expiring
  // before the count.
  for (int i = 0; i < 150; ++i) p.Simulate(0.02f);  // 3 s, across three cycles
  EXPECT_EQ(p.particleCount(), 60);

  p.Stop();
  p.Simulate(1.0f);
  EXPECT_EQ(p.particleCount(), 60) << "stopping ends emission, not the particles";
  p.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleSystemTest, RestartClearsAndPlaysFromTheStart) {
  ParticleSystem& p = Make(true);
  p.bursts = {{0.0f, 4}};
  p.gameObject().SetActive(true);
  p.Simulate(0.1f);
  p.Simulate(2.0f);
  ASSERT_FALSE(p.isPlaying());
  p.Restart();
  EXPECT_TRUE(p.isPlaying());
  EXPECT_EQ(p.particleCount(), 0);
  p.Simulate(0.1f);
  EXPECT_EQ(p.particleCount(), 4);
  p.Simulate(0.1f);
  // Four particles are still alive here, so a restart that kept them would show 8 after the next
  // step instead of 4.
  p.Restart();
  p.Simulate(0.1f);
  EXPECT_EQ(p.particleCount(), 4) << "a restart mid-play starts over";
}

TEST_F(ParticleSystemTest, CapsAndMotion) {
  ParticleSystem& p = Make(true);
  p.bursts = {{0.0f, 50}};
  p.maxParticles = 8;
  p.startSpeed = {2.0f, 2.0f};
  p.drag = 0.0f;
  // With no radius and no cone angle there is no spread: each particle starts at the object's
  // position and rises along y, from 2 to 2 + 2 * 0.5 = 3.
  p.shapeRadius = 0.0f;
  p.shape = ParticleSystem::Shape::Cone;
  p.coneAngle = 0.0f;
  p.gameObject().transform().SetPosition({1.0f, 2.0f, 3.0f});
  p.gameObject().SetActive(true);
  p.Simulate(0.5f);
  ASSERT_EQ(p.particleCount(), 8);
  p.Simulate(0.5f);
  // Emitted at the end of the first step, moved for the second: straight up at 2 units/s.
  for (const auto& particle : p.Particles()) {
    EXPECT_NEAR(particle.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(particle.position.y, 3.0f, 1e-4f);
    EXPECT_NEAR(particle.position.z, 3.0f, 1e-4f);
    EXPECT_LT(p.ColorOf(particle).a, 1.0f) << "fading with age";
  }
}

TEST_F(ParticleSystemTest, PlaysWithTheFrameClock) {
  ParticleSystem& p = Make(true);
  p.bursts = {{0.0f, 3}};
  p.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(p.particleCount(), 3);
  p.gameObject().SetActive(false);
  // 120 frames are 2 s, twice the particle lifetime, so the three survive only if their ageing
  // stopped too.
  Step(120);
  EXPECT_EQ(p.particleCount(), 3) << "an inactive effect is frozen";
}
