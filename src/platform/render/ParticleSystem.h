#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

template <class T>
class Fields;

// Bursts and loops of coloured quads that face the camera: dust puffs,
// sparkles, confetti. Simulated in world space, so a moving emitter leaves a
// trail. Its randomness is its own, so effects never shift gameplay dice.
class ParticleSystem : public Component {
 public:
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
    static void Describe(Fields<Range>& f);
  };
  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
    static void Describe(Fields<Burst>& f);
  };
  enum class Shape { Sphere, Hemisphere, Cone, Circle };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };
  enum class QuadShape { Square, Disc };

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float age;
    float lifetime;
    float size;
    float rotation;
    float spin;
  };

  ParticleSystem() = default;

  // Authored fields of scene and prefab files: the settings below by their names.
  static void Describe(Fields<ParticleSystem>& f);

  // Emission
  float duration = 1.0f;  // length of one cycle
  bool looping = false;
  bool playOnAwake = true;
  float rateOverTime = 0.0f;  // particles per second during a cycle
  std::vector<Burst> bursts{{0.0f, 12}};
  int maxParticles = 256;
  // Shape of the emitter, in the object's space (up is +y)
  Shape shape = Shape::Hemisphere;
  float shapeRadius = 0.1f;
  float coneAngle = 25.0f;  // degrees from up
  // Particles
  Range startLifetime{0.6f, 1.0f};
  Range startSpeed{2.0f, 4.0f};
  Range startSize{0.12f, 0.22f};
  Range startSpin{-180.0f, 180.0f};  // degrees per second
  Color startColorA{1.0f, 0.85f, 0.3f, 1.0f};
  Color startColorB{1.0f, 0.55f, 0.2f, 1.0f};
  float endAlpha = 0.0f;  // alpha multiplier at death
  float endSize = 0.3f;   // size multiplier at death
  float gravity = 9.0f;   // world units per second squared, downwards
  float drag = 1.0f;      // fraction of speed lost per second
  QuadShape quad = QuadShape::Square;
  uint32_t seed = 0;  // 0: seeded from the object

  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  // Clears and plays from the start of the cycle.
  void Restart();
  void Clear() { particles.clear(); }
  // Emits `count` particles at once, outside the cycle.
  void Emit(int count);

  bool isPlaying() const { return playing; }
  bool IsAlive() const { return playing || !particles.empty(); }
  int particleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  // Colour and size a particle shows at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // Advances by `deltaTime`; Update calls it with the frame time.
  void Simulate(float deltaTime);

  int registryIndex = -1;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne();
  float Pick(const Range& range);

  std::vector<Particle> particles;
  std::minstd_rand random;
  bool playing = false;
  float cycleTime = 0.0f;
  float emitCarry = 0.0f;
  size_t nextBurst = 0;
};

}  // namespace platform
