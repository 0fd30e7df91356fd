/*
 * Checks sequences, which lay tweens, pauses and callbacks out on one timeline and drive them
 * together. Tests build a sequence, step the engine by frames or seconds, then compare positions
 * and recorded calls with the place the timeline should have reached. Moves are linear, so an
 * expected position is simply the elapsed share of the distance. Later tests cover loops, nesting,
 * and killing or completing a sequence, also from inside its own callbacks.
 */
#include "platform/tween/Sequence.h"

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/TweenFixture.h"

using platform::Ease;
using platform::LoopType;
using platform::Sequence;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vector3;
using testing_support::ExpectNear;
using testing_support::Frames;
using testing_support::TweenFixture;

namespace {

class SequenceTest : public TweenFixture {
 protected:
  Transform& Thing() { return Create("thing").transform(); }
  // A linear local move along x from where the object is.
  Tween MoveX(Transform& t, float x, float duration) {
    // y and z are read when the tween is built, not when its step begins. Queued behind a step
    // that changes them, this move would head back to the old values.
    return Tweens::LocalMove(t, Vector3(x, t.localPosition().y, t.localPosition().z), duration).SetEase(Ease::Linear);
  }
  // The offset counts from where the object is when the step begins, so appended moves add up.
  Tween MoveBy(Transform& t, const Vector3& offset, float duration) {
    return Tweens::LocalMove(t, offset, duration).SetRelative().SetEase(Ease::Linear);
  }
};

TEST_F(SequenceTest, AppendPlaysOneAfterAnotherFromWhereThePreviousEnded) {
  Transform& t = Thing();
  bool completed = false;
  Sequence sequence = Tweens::Sequence()
                          .Append(MoveBy(t, Vector3(10, 0, 0), 1.0f))
                          .Append(MoveBy(t, Vector3(0, 10, 0), 1.0f))
                          .OnComplete([&] { completed = true; });
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
  StepSeconds(0.5f);
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
  StepSeconds(1.0f);
  ExpectNear(t.localPosition(), Vector3(10, 5, 0));
  // Stops one frame before the 2 s are over, so that completion is pinned to the last frame.
  Step(Frames(0.5f) - 1);
  EXPECT_FALSE(completed);
  Step();
  EXPECT_TRUE(completed);
  ExpectNear(t.localPosition(), Vector3(10, 10, 0));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, JoinStartsWithTheLastStepAndInsertAtItsTime) {
  Transform& a = Thing();
  Transform& b = Thing();
  Transform& c = Thing();
  // The timeline has a from 0 to 1 s, b from 0 to 0.5 s and c from 1.5 to 2 s, with a gap before
  // c. Insert therefore extends the duration to 2 s.
  Sequence sequence =
      Tweens::Sequence().Append(MoveX(a, 10, 1.0f)).Join(MoveX(b, 10, 0.5f)).Insert(1.5f, MoveX(c, 10, 0.5f));
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
  StepSeconds(0.25f);
  EXPECT_NEAR(a.localPosition().x, 2.5f, 1e-3f);
  EXPECT_NEAR(b.localPosition().x, 5.0f, 1e-3f);
  // 1.75 s in all: b has long finished and c is halfway through its 0.5 s.
  StepSeconds(1.5f);
  EXPECT_NEAR(b.localPosition().x, 10.0f, 1e-3f);
  EXPECT_NEAR(c.localPosition().x, 5.0f, 1e-3f);
}

TEST_F(SequenceTest, IntervalsAndCallbacksHappenAtTheirTime) {
  Transform& t = Thing();
  std::vector<std::string> calls;
  int frame = 0;
  // Makes a callback that records its name with the frame on which it ran. The frame is captured
  // by reference, to be read at call time; the name is copied because the parameter is gone by
  // then.
  auto at = [&](const char* name) { return [&calls, &frame, name] { calls.push_back(name + std::to_string(frame)); }; };
  Tweens::Sequence()
      .AppendCallback(at("begin@"))
      .Append(MoveX(t, 10, 0.5f).OnComplete(at("moved@")))
      .AppendInterval(0.5f)
      .AppendCallback(at("waited@"))
      .InsertCallback(0.25f, at("quarter@"))
      .Append(MoveX(t, 0, 0.5f).OnStart(at("back@")))
      .OnComplete(at("done@"));
  // The loop variable is the captured counter itself, so recorded numbers count steps from 1.
  for (frame = 1; frame <= 100; ++frame) Step();
  // At 60 frames a second, 0.25 s is frame 15 and 0.5 s is frame 30. The inserted callback does
  // not push later steps back. On frame 60 the waiting callback comes before the start of the next
  // move, in the order they were appended.
  const std::vector<std::string> expected = {"begin@1", "quarter@15", "moved@30", "waited@60", "back@60", "done@90"};
  EXPECT_EQ(calls, expected);
  ExpectNear(t.localPosition(), Vector3(0));
}

TEST_F(SequenceTest, AJumpRunsEveryStepInTimeOrder) {
  std::vector<int> calls;
  Transform& t = Thing();
  Sequence sequence = Tweens::Sequence()
                          .Append(MoveX(t, 5, 1.0f))
                          .AppendCallback([&] { calls.push_back(2); })
                          .InsertCallback(0.5f, [&] { calls.push_back(1); })
                          .AppendCallback([&] { calls.push_back(3); });
  // The whole timeline passes in one call. The callback at 0.5 s comes first although it was added
  // later; the two at 1 s keep the order in which they were added.
  sequence.Complete();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
}

TEST_F(SequenceTest, DelayComesBeforeTheTimeline) {
  Transform& t = Thing();
  Tweens::Sequence().Append(MoveX(t, 10, 0.5f)).SetDelay(0.5f);
  StepSeconds(0.5f);
  ExpectNear(t.localPosition(), Vector3(0));
  // 0.75 s in all, of which 0.5 s went to the delay, so the move is halfway.
  StepSeconds(0.25f);
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
}

TEST_F(SequenceTest, NestedTweenDelaysCountOnTheTimeline) {
  Transform& t = Thing();
  Sequence sequence = Tweens::Sequence().Append(MoveX(t, 10, 0.5f).SetDelay(0.5f)).Append(MoveX(t, 0, 0.5f));
  // 0.5 s of delay, 0.5 s out and 0.5 s back. A nested delay takes up room on the timeline, so at
  // 0.75 s the first move is halfway.
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
  StepSeconds(0.75f);
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
}

TEST_F(SequenceTest, Loops) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    float xAt125;  // of a 1 s timeline moving x from 0 to 10
    float xAtEnd;
    int callbacks;  // of one callback at 0.75 s
  };
  // 1.25 s is a quarter into the second pass. Restart is then at 2.5 again, while yoyo runs
  // backwards from 10 and is at 7.5. An even number of yoyo passes ends at 0, an odd one at 10.
  // The callback counts once per pass, backward passes included.
  const Case cases[] = {
      {"restart", LoopType::Restart, 2, 2.5f, 10.0f, 2},
      {"yoyo", LoopType::Yoyo, 2, 7.5f, 0.0f, 2},
      {"yoyo, odd", LoopType::Yoyo, 3, 7.5f, 10.0f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Thing();
    int callbacks = 0;
    int steps = 0;
    int completes = 0;
    Tweens::Sequence()
        .Append(MoveX(t, 10, 1.0f))
        .InsertCallback(0.75f, [&] { ++callbacks; })
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    StepSeconds(1.25f);
    EXPECT_NEAR(t.localPosition().x, c.xAt125, 1e-3f);
    // Brings the total to one second per loop, exactly the end of the last pass.
    StepSeconds(static_cast<float>(c.loops) - 1.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_NEAR(t.localPosition().x, c.xAtEnd, 1e-3f);
  }
}

TEST_F(SequenceTest, RestartLoopsReplayNestedCallbacks) {
  Transform& t = Thing();
  int nestedCompletes = 0;
  Tweens::Sequence().Append(MoveX(t, 10, 0.5f).OnComplete([&] { ++nestedCompletes; })).SetLoops(3);
  StepSeconds(1.5f);
  // The nested tween's own OnComplete fires again in each of the three passes, not just the first.
  EXPECT_EQ(nestedCompletes, 3);
}

TEST_F(SequenceTest, SequencesNest) {
  Transform& t = Thing();
  // The inner sequence goes out and back in 1 s and takes up that whole second as a single step of
  // the outer one.
  Sequence inner = Tweens::Sequence().Append(MoveX(t, 10, 0.5f)).Append(MoveX(t, 0, 0.5f));
  bool done = false;
  Tweens::Sequence().Append(inner).Append(MoveBy(t, Vector3(0, 4, 0), 0.5f)).OnComplete([&] { done = true; });
  // At 0.75 s the inner sequence is halfway back, at x = 5. At 1.25 s the outer move is halfway
  // through its 4 units.
  StepSeconds(0.75f);
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
  StepSeconds(0.5f);
  ExpectNear(t.localPosition(), Vector3(0, 2, 0));
  StepSeconds(0.25f);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, KillingMidStepRunsNoLaterStep) {
  Transform& t = Thing();
  std::vector<std::string> calls;
  int kills = 0;
  Sequence sequence = Tweens::Sequence()
                          .Append(MoveX(t, 10, 0.5f).OnComplete([&] { calls.push_back("first"); }))
                          .AppendCallback([&] { calls.push_back("callback"); })
                          .Append(MoveX(t, 0, 0.5f).OnStart([&] { calls.push_back("second"); }))
                          .OnComplete([&] { calls.push_back("complete"); })
                          .OnKill([&] { ++kills; });
  StepSeconds(0.25f);
  sequence.Kill();
  StepSeconds(2.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(kills, 1);
  // Kill leaves the object where it was at 0.25 s and does not run OnComplete, only OnKill.
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
}

TEST_F(SequenceTest, AStepThatKillsItsSequenceStopsTheRest) {
  Transform& t = Thing();
  std::vector<std::string> calls;
  // Declared before it is built because the callback captures this variable by reference. The
  // assignment is done before the first step runs, so the callback sees the finished handle.
  Sequence sequence;
  sequence = Tweens::Sequence()
                 .Append(MoveX(t, 10, 0.5f).OnComplete([&] {
                   calls.push_back("first");
                   sequence.Kill();
                 }))
                 .AppendCallback([&] { calls.push_back("callback"); })
                 .Join(MoveX(t, 0, 0.5f).OnStart([&] { calls.push_back("second"); }));
  // The kill happens at 0.5 s, the same moment at which the callback and the joined move are due.
  // They must still not run.
  StepSeconds(2.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AStepThatCompletesItsSequenceRunsTheRestOnce) {
  Transform& t = Thing();
  std::vector<std::string> calls;
  Sequence sequence;
  sequence = Tweens::Sequence()
                 .AppendCallback([&] {
                   calls.push_back("skip");
                   // Called from inside a running step: the remaining steps are carried through
                   // within this same frame, and OnComplete must not fire a second time when the
                   // outer update resumes.
                   sequence.Complete();
                 })
                 .Append(MoveX(t, 10, 0.5f))
                 .AppendCallback([&] { calls.push_back("end"); })
                 .OnComplete([&] { calls.push_back("complete"); });
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"skip", "end", "complete"}));
  ExpectNear(t.localPosition(), Vector3(10, 0, 0));
  StepSeconds(1.0f);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SequenceTest, ACallbackOnlySequenceRunsOnTheNextFrame) {
  int calls = 0;
  Tweens::Sequence().AppendCallback([&] { ++calls; });
  // Building runs nothing, even for a callback at time 0; it waits for the next frame.
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  Step(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, NestedTweensAreDrivenBySequenceOnly) {
  Transform& t = Thing();
  Tween nested = MoveX(t, 10, 1.0f);
  Sequence sequence = Tweens::Sequence().Append(nested);
  nested.Pause();  // has no effect: the sequence drives it
  StepSeconds(0.5f);
  ExpectNear(t.localPosition(), Vector3(5, 0, 0));
  nested.Complete();  // refused while nested
  EXPECT_TRUE(nested.IsActive());
  // The nested tween shares the life of its sequence, so killing the sequence ends it as well.
  sequence.Kill();
  EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceTest, AStartedSequenceTakesNoMoreSteps) {
  Transform& t = Thing();
  Sequence sequence = Tweens::Sequence().Append(MoveX(t, 10, 1.0f));
  Step();
  Tween late = MoveBy(t, Vector3(0, 0, 6), 0.5f);
  // The sequence has already played a frame, so the append is refused: the duration stays 1 s and
  // the tween remains independent.
  sequence.Append(late);
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
  StepSeconds(0.5f);
  EXPECT_NEAR(t.localPosition().z, 6.0f, 1e-3f);  // it played on its own
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
  Transform& a = Thing();
  Transform& b = Thing();
  Sequence sequence = Tweens::Sequence().Append(MoveX(a, 10, 1.0f)).Join(MoveX(b, 10, 1.0f));
  StepSeconds(0.5f);
  // Returns the number of tweens killed. Only the nested tween moving a is hit; a stays at 5 while
  // the sequence carries b on to 10.
  EXPECT_EQ(Tweens::Kill(a), 1);
  EXPECT_TRUE(sequence.IsActive());
  StepSeconds(0.5f);
  EXPECT_NEAR(a.localPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(b.localPosition().x, 10.0f, 1e-3f);
}

TEST_F(SequenceTest, AStepWhoseTargetDiesIsSkipped) {
  auto& doomed = Create("doomed");
  Transform& t = Thing();
  bool done = false;
  Tweens::Sequence()
      .Append(Tweens::Move(doomed.transform(), Vector3(3, 0, 0), 0.5f))
      .Append(MoveX(t, 10, 0.5f))
      .OnComplete([&] { done = true; });
  StepSeconds(0.25f);
  platform::Destroy(doomed);
  // Together this is the original 1 s, so the step with the dead target neither stops the timeline
  // nor delays the next move.
  StepSeconds(0.75f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(t.localPosition().x, 10.0f, 1e-3f);
}

}  // namespace
