/*
 * Runs single tweens through the public Tweens functions and checks the values they write, their
 * timing and the order of their callbacks. A test starts a tween on a fresh transform, or on
 * locals through a getter and setter, steps the engine at 60 frames a second and compares the
 * result with a value worked out by hand. Unless From is used, start values are read when a tween
 * starts, not when it is created, so a change made in between alters its path. Locals captured by
 * reference must outlive the stepping that uses them.
 */
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tweens.h"
#include "support/TweenFixture.h"

using platform::Color;
using platform::Ease;
using platform::GameObject;
using platform::LoopType;
using platform::Quaternion;
using platform::RotateMode;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vector2;
using platform::Vector3;
using testing_support::ExpectNear;
using testing_support::Frames;
using testing_support::TweenFixture;
namespace math = platform::math;

namespace {

class TweenTest : public TweenFixture {
 protected:
  // Each call makes a new object at the origin with unit scale and no rotation. The expected
  // values below rely on that pose, and tweens on two of these objects do not share a target.
  Transform& Thing() { return Create("thing").transform(); }
};

// ---------------------------------------------------------------- transforms

TEST_F(TweenTest, MoveStartsWhereTheObjectIsAndEndsOnTheTarget) {
  Transform& t = Thing();
  t.SetPosition(Vector3(2, 0, 0));
  Tween tween = Tweens::Move(t, Vector3(12, 4, 0), 1.0f).SetEase(Ease::Linear);
  ExpectNear(t.position(), Vector3(2, 0, 0));  // nothing moves before the first frame
  Step();
  // One frame is 1/60 of the way: 10/60 added to the x of 2, and 4/60 of y.
  ExpectNear(t.position(), Vector3(2 + 10.0f / 60, 4.0f / 60, 0));
  Step(29);
  ExpectNear(t.position(), Vector3(7, 2, 0));
  EXPECT_TRUE(tween.IsActive());
  Step(29);
  EXPECT_TRUE(tween.IsActive());  // one frame short of the end
  Step();
  ExpectNear(t.position(), Vector3(12, 4, 0), 1e-5f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, MoveFollowsItsEase) {
  Transform& t = Thing();
  Tweens::Move(t, Vector3(10, 0, 0), 1.0f);  // the default ease
  StepSeconds(0.5f);
  // 7.5 at half time fits an ease of 1 - (1 - t)^2, which gives 0.75 at t = 0.5; a linear ease
  // would give 5.
  EXPECT_NEAR(t.position().x, 7.5f, 1e-3f);
  // The first tween still has half a second to run and would fight the second for the position.
  Tweens::Kill(t);
  t.SetPosition(Vector3(0));
  Tweens::Move(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::InCubic);
  StepSeconds(0.5f);
  EXPECT_NEAR(t.position().x, 1.25f, 1e-3f);
}

TEST_F(TweenTest, MoveIsInWorldSpaceAndLocalMoveInTheParentsSpace) {
  Transform& parent = Thing();
  parent.SetPosition(Vector3(100, 0, 0));
  parent.SetLocalScale(Vector3(2));
  Transform& a = Create("a", &parent).transform();
  Transform& b = Create("b", &parent).transform();
  // The parent sits at x 100 with scale 2. World 110 is therefore local (110 - 100) / 2 = 5, while
  // local 10 is world 100 + 2 * 10 = 120.
  Tweens::Move(a, Vector3(110, 0, 0), 0.5f);
  Tweens::LocalMove(b, Vector3(10, 0, 0), 0.5f);
  StepSeconds(0.5f);
  ExpectNear(a.localPosition(), Vector3(5, 0, 0));
  ExpectNear(b.position(), Vector3(120, 0, 0));
}

TEST_F(TweenTest, RotateTakesTheShortestWay) {
  Transform& t = Thing();
  t.SetRotation(math::Euler(Vector3(0, 350, 0)));
  // From 350 to 10 degrees is 20 degrees the short way, so a quarter of the time turns 5 degrees
  // to 355 and half the time reaches 0.
  Tweens::Rotate(t, math::Euler(Vector3(0, 10, 0)), 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.25f);
  EXPECT_LT(math::Angle(t.rotation(), math::Euler(Vector3(0, 355, 0))), 0.05f);
  StepSeconds(0.25f);
  EXPECT_LT(math::Angle(t.rotation(), math::Identity()), 0.05f);  // through 0, not the long way through 180
  StepSeconds(0.5f);
  EXPECT_LT(math::Angle(t.rotation(), math::Euler(Vector3(0, 10, 0))), 0.05f);
}

TEST_F(TweenTest, RotateModes) {
  // Euler angles beyond a full turn spin all the way round.
  Transform& spinner = Thing();
  // FastBeyond360 keeps the turn as angles; as a plain rotation 360 degrees equals none, and half
  // time would show no turn instead of 180.
  Tweens::LocalRotate(spinner, Vector3(0, 360, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  StepSeconds(0.5f);
  EXPECT_LT(math::Angle(spinner.localRotation(), math::Euler(Vector3(0, 180, 0))), 0.05f);
  StepSeconds(0.5f);
  EXPECT_LT(math::Angle(spinner.localRotation(), math::Identity()), 0.05f);

  // Added angles turn about the object's own axes from where it stands.
  Transform& tilted = Thing();
  tilted.SetLocalRotation(math::Euler(Vector3(0, 0, 90)));
  Tweens::LocalRotate(tilted, Vector3(0, 90, 0), 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  StepSeconds(1.0f);
  // The added turn is multiplied on the right of the starting rotation, which applies it about the
  // object's own axes; swapping the factors would turn about the parent's axes.
  EXPECT_LT(math::Angle(tilted.localRotation(), math::Euler(Vector3(0, 0, 90)) * math::Euler(Vector3(0, 90, 0))),
            0.05f);

  // The same end as a quaternion is reached the short way (here: not at all).
  Transform& still = Thing();
  Tweens::LocalRotate(still, Vector3(0, 360, 0), 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5f);
  EXPECT_LT(math::Angle(still.localRotation(), math::Identity()), 0.05f);
}

TEST_F(TweenTest, LookAtTurnsTheForwardAxisToThePoint) {
  Transform& t = Thing();
  t.SetPosition(Vector3(1, 0, 1));
  Tweens::LookAt(t, Vector3(11, 0, 1), 0.5f);
  StepSeconds(0.5f);
  ExpectNear(t.forward(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, ScaleUniformAndPerAxis) {
  Transform& a = Thing();
  Transform& b = Thing();
  Tweens::Scale(a, 3.0f, 0.5f).SetEase(Ease::Linear);
  Tweens::Scale(b, Vector3(1, 2, 0), 0.5f).SetEase(Ease::Linear);
  StepSeconds(0.25f);
  ExpectNear(a.localScale(), Vector3(2));
  ExpectNear(b.localScale(), Vector3(1, 1.5f, 0.5f));
  StepSeconds(0.25f);
  ExpectNear(a.localScale(), Vector3(3));
  ExpectNear(b.localScale(), Vector3(1, 2, 0));
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysBack) {
  Transform& t = Thing();
  // From swaps the ends: the given 0 becomes the start and the current scale of 1 becomes the end.
  Tweens::Scale(t, 0.0f, 0.5f).From();
  ExpectNear(t.localScale(), Vector3(0));  // at once, before any frame
  StepSeconds(0.5f);
  ExpectNear(t.localScale(), Vector3(1));

  Transform& u = Thing();
  u.SetLocalPosition(Vector3(1, 1, 1));
  // With true the given value is an offset: (1, 1, 1) plus (0, -2, 0) puts the start at (1, -1,
  // 1), and the tween returns to where the object stood.
  Tweens::LocalMove(u, Vector3(0, -2, 0), 0.5f).From(true);
  ExpectNear(u.localPosition(), Vector3(1, -1, 1));
  StepSeconds(0.5f);
  ExpectNear(u.localPosition(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
  Transform& t = Thing();
  t.SetLocalPosition(Vector3(1, 1, 1));
  Tweens::LocalMove(t, Vector3(0, 2, 0), 0.5f).SetRelative();
  StepSeconds(0.5f);
  ExpectNear(t.localPosition(), Vector3(1, 3, 1));

  float value = 5.0f;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f).SetRelative();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(value, 15.0f);
}

// ---------------------------------------------------------------- values

TEST_F(TweenTest, ValueTweensThroughGetterAndSetter) {
  float number = 0.0f;
  Vector2 point(0.0f);
  Vector3 position(0.0f);
  Color tint{0, 0, 0, 0};
  Tweens::To([&] { return number; }, [&](float v) { number = v; }, 8.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return point; }, [&](Vector2 v) { point = v; }, Vector2(2, 4), 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(0, 0, 6), 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0.5f, 0, 1}, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5f);
  EXPECT_NEAR(number, 4.0f, 1e-4f);
  EXPECT_NEAR(point.y, 2.0f, 1e-4f);
  EXPECT_NEAR(position.z, 3.0f, 1e-4f);
  EXPECT_NEAR(tint.g, 0.25f, 1e-4f);
  EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(number, 8.0f);
  EXPECT_EQ(tint, (Color{1, 0.5f, 0, 1}));
}

TEST_F(TweenTest, IntegerTweensRoundAndLandExactly) {
  int shown = 0;
  std::vector<int> written;
  // Each write is recorded so the sort check can show that rounding never makes the number step
  // backwards on its way up.
  Tweens::To([&] { return shown; }, [&](int v) { shown = v, written.push_back(v); }, 1'000'000, 1.0f)
      .SetEase(Ease::Linear);
  StepSeconds(0.25f);
  EXPECT_EQ(shown, 250'000);
  StepSeconds(0.75f);
  EXPECT_EQ(shown, 1'000'000);
  EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
  Color color{1, 0, 0, 1};
  Tweens::Fade([&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5f);
  EXPECT_NEAR(color.a, 0.5f, 1e-4f);
  // Fade reads the colour through the getter as it plays and replaces only alpha, so the green set
  // here survives to the end.
  color.g = 1.0f;  // someone else changes the colour meanwhile
  StepSeconds(0.5f);
  EXPECT_EQ(color, (Color{1, 1, 0, 0}));
}

TEST_F(TweenTest, FillIsAFloatTween) {
  float amount = 1.0f;
  Tweens::Fill([&] { return amount; }, [&](float v) { amount = v; }, 0.0f, 0.5f).SetEase(Ease::Linear);
  StepSeconds(0.25f);
  EXPECT_NEAR(amount, 0.5f, 1e-4f);
}

TEST_F(TweenTest, ACurveCanEaseATween) {
  // Halfway there at a quarter of the time, then holding.
  const platform::AnimationCurve curve{{0.0f, 0.0f, 0.0f, 0.0f, platform::AnimationCurve::Interpolation::Linear},
                                       {0.25f, 0.5f, 0.0f, 0.0f, platform::AnimationCurve::Interpolation::Linear},
                                       {0.75f, 0.5f, 0.0f, 0.0f, platform::AnimationCurve::Interpolation::Linear},
                                       {1.0f, 1.0f, 0.0f, 0.0f, platform::AnimationCurve::Interpolation::Linear}};
  float value = 0.0f;
  // The curve is read at time divided by duration: 0.5 s of 2 s is 0.25 and gives 0.5 of 10, while
  // 1 s is 0.5, on the flat part, and still gives 5.
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 2.0f).SetEase(curve);
  StepSeconds(0.5f);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  StepSeconds(0.5f);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  StepSeconds(1.0f);
  EXPECT_NEAR(value, 10.0f, 1e-3f);
}

// ---------------------------------------------------------------- timing

TEST_F(TweenTest, DelayHoldsTheStartAndOnStart) {
  Transform& t = Thing();
  bool started = false;
  Tweens::LocalMove(t, Vector3(10, 0, 0), 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
  // The delay is 30 frames, so this stops one short. Frame 30 ends the delay and runs OnStart with
  // no time played yet, so the object has not moved.
  Step(Frames(0.5f) - 1);
  EXPECT_FALSE(started);
  ExpectNear(t.localPosition(), Vector3(0));
  Step();
  EXPECT_TRUE(started);  // starts right as the delay runs out
  ExpectNear(t.localPosition(), Vector3(0));
  StepSeconds(0.25f);
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  Transform& t = Thing();
  Tweens::LocalMove(t, Vector3(10, 0, 0), 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  StepSeconds(0.25f);
  t.SetLocalPosition(Vector3(6, 0, 0));
  StepSeconds(0.5f);
  // After 0.75 s the tween is halfway from 6 to 10, which is 8. A start read at creation would
  // give 5.
  ExpectNear(t.localPosition(), Vector3(8, 0, 0));
}

TEST_F(TweenTest, Loops) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    float xAt075;  // 0.5 s loops from 0 to 10, linear
    float xAtEnd;
  };
  const Case cases[] = {
      {"restart", LoopType::Restart, 3, 5.0f, 10.0f},
      {"yoyo, even", LoopType::Yoyo, 2, 5.0f, 0.0f},
      {"yoyo, odd", LoopType::Yoyo, 3, 5.0f, 10.0f},
      {"incremental", LoopType::Incremental, 3, 15.0f, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Thing();
    int steps = 0;
    int completes = 0;
    Tweens::LocalMove(t, Vector3(10, 0, 0), 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // 0.6 s is 0.1 s into the second loop, so one step has completed. At 0.75 s the second loop is
    // halfway: Restart and Yoyo both read 5, while Incremental adds the first loop's 10 and reads
    // 15.
    StepSeconds(0.6f);
    EXPECT_EQ(steps, 1);
    StepSeconds(0.15f);
    EXPECT_NEAR(t.localPosition().x, c.xAt075, 1e-3f);
    // Stops one frame before the end, for three loops after 1.5 - 0.75 - 1/60 s, to pin OnComplete
    // to the exact last frame.
    StepSeconds(0.5f * c.loops - 0.75f - 1.0f / 60);
    EXPECT_EQ(completes, 0);
    Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(steps, c.loops);
    EXPECT_NEAR(t.localPosition().x, c.xAtEnd, 1e-3f);
    StepSeconds(0.5f);
    EXPECT_NEAR(t.localPosition().x, c.xAtEnd, 1e-3f);
  }
}

TEST_F(TweenTest, YoyoEasesMirroredOnTheWayBack) {
  float value = 0.0f;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
      .SetEase(Ease::InQuad)
      .SetLoops(2, LoopType::Yoyo);
  StepSeconds(1.25f);
  // A quarter into the way back is where the way out was at three quarters.
  EXPECT_NEAR(value, 0.5625f, 1e-3f);
}

TEST_F(TweenTest, IncrementalRotationKeepsTurning) {
  Transform& t = Thing();
  Tweens::LocalRotate(t, math::Euler(Vector3(0, 90, 0)), 0.25f)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Incremental);
  StepSeconds(0.75f);
  EXPECT_LT(math::Angle(t.localRotation(), math::Euler(Vector3(0, 270, 0))), 0.05f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Transform& t = Thing();
  bool completed = false;
  Tween tween =
      Tweens::LocalMove(t, Vector3(1, 0, 0), 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
  StepSeconds(10.0f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(completed);
  // 10 s of 0.5 s loops is 20. Duration(false) is one loop, while the total of an endless tween is
  // infinite.
  EXPECT_EQ(tween.CompletedLoops(), 20);
  EXPECT_EQ(tween.Duration(false), 0.5f);
  EXPECT_TRUE(std::isinf(tween.Duration()));
}

TEST_F(TweenTest, SpeedBasedTweensTakeDistanceOverSpeed) {
  Transform& t = Thing();
  bool completed = false;
  // Speed-based reads 5.0 as units per second, so the distance of 10 takes 2 s. The distance needs
  // the start value, hence the duration of 0 before the first step.
  Tween move = Tweens::LocalMove(t, Vector3(0, 0, 10), 5.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
    completed = true;
  });
  EXPECT_EQ(move.Duration(), 0.0f);  // known once it starts
  Step();
  EXPECT_FLOAT_EQ(move.Duration(), 2.0f);
  // The Step above already played one frame, so it is taken off here to land exactly at half time.
  StepSeconds(1.0f - 1.0f / 60);
  ExpectNear(t.localPosition(), Vector3(0, 0, 5));
  StepSeconds(1.0f - 1.0f / 60);
  EXPECT_FALSE(completed);
  Step();
  EXPECT_TRUE(completed);

  // Rotations measure in degrees per second.
  Transform& r = Thing();
  // From forward along z to the x axis is 90 degrees, and at 360 degrees a second that takes 0.25
  // s.
  Tween turn = Tweens::LookAt(r, Vector3(5, 0, 0), 360.0f).SetSpeedBased();
  Step();
  EXPECT_NEAR(turn.Duration(), 0.25f, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  Transform& scaled = Thing();
  Transform& unscaled = Thing();
  Tweens::LocalMove(scaled, Vector3(10, 0, 0), 0.5f);
  // SetUpdate(true) puts this tween on unscaled time, so 30 frames at time scale 0 finish it while
  // the other stays put.
  Tweens::LocalMove(unscaled, Vector3(10, 0, 0), 0.5f).SetUpdate(true);
  platform::Time::SetTimeScale(0.0f);
  Step(30);
  ExpectNear(scaled.localPosition(), Vector3(0));
  ExpectNear(unscaled.localPosition(), Vector3(10, 0, 0));

  platform::Time::SetTimeScale(2.0f);
  Step(15);
  ExpectNear(scaled.localPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Transform& t = Thing();
  Tween tween = Tweens::LocalMove(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.25f);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  StepSeconds(1.0f);
  ExpectNear(t.localPosition(), Vector3(2.5f, 0, 0));
  tween.Play();
  EXPECT_TRUE(tween.IsPlaying());
  StepSeconds(0.25f);
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
  EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
}

// ---------------------------------------------------------------- callbacks and endings

TEST_F(TweenTest, CallbacksRunInOrder) {
  Transform& t = Thing();
  std::vector<std::string> calls;
  Tweens::LocalMove(t, Vector3(1, 0, 0), 0.05f)
      .OnStart([&] { calls.push_back("start"); })
      .OnUpdate([&] { calls.push_back("update"); })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  // 0.05 s is 3 frames, hence three updates. The two extra frames would show up a call made after
  // the kill.
  Step(5);
  const std::vector<std::string> expected = {"start", "update", "update", "update", "step", "complete", "kill"};
  EXPECT_EQ(calls, expected);
}

TEST_F(TweenTest, KillStopsWithoutCompleting) {
  Transform& t = Thing();
  bool completed = false;
  int kills = 0;
  Tween tween = Tweens::LocalMove(t, Vector3(10, 0, 0), 1.0f)
                    .SetEase(Ease::Linear)
                    .OnComplete([&] { completed = true; })
                    .OnKill([&] { ++kills; });
  StepSeconds(0.5f);
  tween.Kill();
  tween.Kill();
  StepSeconds(1.0f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsActive());
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
}

TEST_F(TweenTest, CompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float x;
  };
  const Case cases[] = {{"single", 1, LoopType::Restart, 10.0f},
                        {"yoyo", 2, LoopType::Yoyo, 0.0f},
                        {"endless, ends its loop", -1, LoopType::Incremental, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Thing();
    int completes = 0;
    Tween tween =
        Tweens::LocalMove(t, Vector3(10, 0, 0), 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    StepSeconds(1.5f);
    // The single tween ended at 1 s, so Complete does nothing and the count stays 1. The yoyo ends
    // back at 0, and the endless one finishes its second loop at 2 * 10 = 20.
    tween.Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    ExpectNear(t.localPosition(), Vector3(c.x, 0, 0));
  }

  // Also before it has started.
  Transform& t = Thing();
  Tween waiting = Tweens::LocalMove(t, Vector3(3, 0, 0), 1.0f).SetDelay(5.0f);
  // Passing true completes the tween although its delay has barely begun, so the object goes
  // straight to the end.
  waiting.Kill(true);
  ExpectNear(t.localPosition(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, KillByTarget) {
  Transform& a = Thing();
  Transform& b = Thing();
  float value = 0.0f;
  Tweens::LocalMove(a, Vector3(10, 0, 0), 1.0f);
  Tweens::Scale(a, 2.0f, 1.0f);
  Tweens::LocalMove(b, Vector3(10, 0, 0), 1.0f);
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(a);
  StepSeconds(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // Counts the move, the scale and the value tween, which belongs to this transform only because
  // SetTarget says so.
  EXPECT_EQ(Tweens::Kill(a), 3);
  EXPECT_FALSE(Tweens::IsTweening(a));
  const Vector3 held = a.localPosition();
  StepSeconds(1.0f);
  ExpectNear(a.localPosition(), held);
  ExpectNear(b.localPosition(), Vector3(10, 0, 0));

  Tweens::LocalMove(a, Vector3(-4, 0, 0), 1.0f);
  EXPECT_EQ(Tweens::Kill(a, true), 1);
  ExpectNear(a.localPosition(), Vector3(-4, 0, 0));
}

TEST_F(TweenTest, KillByOwner) {
  auto& owner = Create("owner").AddComponent<testing_support::TweenOwner>();
  auto& other = Create("other").AddComponent<testing_support::TweenOwner>();
  Transform& t = Thing();
  int completes = 0;
  Tween mine = Tweens::LocalMove(t, Vector3(10, 0, 0), 1.0f).SetLink(owner).OnComplete([&] { ++completes; });
  Tween theirs = Tweens::Scale(t, 2.0f, 1.0f).SetLink(other);
  Step();
  // Both tweens act on the same transform, so only the link tells them apart; passing true
  // completes the killed one, which puts x at 10.
  EXPECT_EQ(Tweens::KillOwnedBy(owner, true), 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(mine.IsActive());
  EXPECT_TRUE(theirs.IsActive());
  ExpectNear(t.localPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTween) {
  GameObject& object = Create("doomed");
  bool completed = false;
  int kills = 0;
  Tween tween =
      Tweens::Move(object.transform(), Vector3(10, 0, 0), 1.0f).OnComplete([&] { completed = true; }).OnKill([&] {
        ++kills;
      });
  StepSeconds(0.5f);
  // No link is set: losing the target alone has to end the tween, with OnKill but without
  // OnComplete.
  platform::Destroy(object);
  StepSeconds(1.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, ASetterMayKillItsOwnTween) {
  float value = 0.0f;
  Tween tween;
  int updates = 0;
  tween = Tweens::To([&] { return value; },
                     [&](float v) {
                       value = v;
                       // The handle is captured by reference because it is assigned only after the
                       // setter has been built. Kill comes in the middle of the tween's own step,
                       // so that step must notice it before going on to OnUpdate.
                       if (v > 0.5f) tween.Kill();
                     },
                     1.0f, 1.0f)
              .SetEase(Ease::Linear)
              .OnUpdate([&] { ++updates; });
  StepSeconds(1.0f);
  EXPECT_FALSE(tween.IsActive());
  // Frame 30 writes 0.5, which is not above the limit, so frame 31 does the killing and 30 updates
  // remain.
  EXPECT_EQ(updates, 30);  // the killing frame runs no OnUpdate
}

TEST_F(TweenTest, ACallbackMayReplaceItself) {
  Transform& t = Thing();
  std::vector<int> calls;
  Tween tween;
  tween = Tweens::LocalMove(t, Vector3(1, 0, 0), 1.0f).OnUpdate([&] {
    calls.push_back(1);
    // Replaces the callback that is running right now. The old one must stay valid until it
    // returns, and the new one first runs in the next frame, giving 1, 2, 2.
    tween.OnUpdate([&] { calls.push_back(2); });
  });
  Step(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(TweenTest, AddOnCompleteKeepsTheOneAlreadySet) {
  Transform& t = Thing();
  std::vector<int> calls;
  Tweens::LocalMove(t, Vector3(1, 0, 0), 0.1f).OnComplete([&] { calls.push_back(1); }).AddOnComplete([&] {
    calls.push_back(2);
  });
  StepSeconds(0.1f);
  // AddOnComplete appends instead of replacing, and the earlier callback runs first.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

}  // namespace
