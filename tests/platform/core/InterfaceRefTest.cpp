/*
 * Checks a reference that is held through an interface but follows the life of the scene object
 * implementing it. The tests destroy the object, step the engine so the deferred destruction
 * happens, and expect the reference and its copies to read as null, even after new objects have
 * been made. An implementation outside the scene gives a null reference from the start.
 */
#include "platform/core/InterfaceRef.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/HeadlessEngine.h"

namespace {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual int Greet() const = 0;
};

class Greeter : public platform::Component, public IGreeter {
 public:
  int Greet() const override { return 7; }
};

// Implements the interface without being a scene object.
class LooseGreeter : public IGreeter {
 public:
  int Greet() const override { return 3; }
};

class InterfaceRefTest : public testing_support::HeadlessEngine {};

TEST_F(InterfaceRefTest, FollowsTheObjectBehindTheInterfaceAndGoesNullWhenItIsDestroyed) {
  platform::GameObject& object = Create("Greeter");
  Greeter& greeter = object.AddComponent<Greeter>();
  const platform::InterfaceRef<IGreeter> ref(static_cast<IGreeter&>(greeter));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref.Get(), static_cast<IGreeter*>(&greeter));
  EXPECT_EQ(ref->Greet(), 7);
  const platform::InterfaceRef<IGreeter> copy = ref;
  EXPECT_TRUE(copy == ref);

  platform::Destroy(object);
  // Destroy only marks the object; the references are expected to turn null once this frame has
  // ended.
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(copy == nullptr);
}

TEST_F(InterfaceRefTest, ADeadObjectsReferenceNeverLeadsToTheOneThatTakesItsPlace) {
  platform::GameObject& first = Create("First");
  const platform::InterfaceRef<IGreeter> ref(static_cast<IGreeter&>(first.AddComponent<Greeter>()));
  platform::Destroy(first);
  Step();
  // The freed slots go to the next objects made.
  for (int i = 0; i < 4; ++i) Create("Next").AddComponent<Greeter>();
  // The new objects also carry a Greeter, so a reference that checked only the place and the type
  // would wrongly find one of them.
  EXPECT_EQ(ref.Get(), nullptr);

  platform::GameObject& kept = Create("Kept");
  platform::InterfaceRef<IGreeter> reset(static_cast<IGreeter&>(kept.AddComponent<Greeter>()));
  ASSERT_TRUE(reset);
  reset.Reset();
  EXPECT_EQ(reset.Get(), nullptr);
  EXPECT_NE(kept.GetComponent<Greeter>(), nullptr) << "only the reference let go";
}

TEST_F(InterfaceRefTest, AnImplementationThatIsNoSceneObjectCannotBeFollowed) {
  LooseGreeter loose;
  // The object is alive here, yet the reference is null, because it has no scene object whose end
  // could be noticed.
  const platform::InterfaceRef<IGreeter> ref(static_cast<IGreeter&>(loose));
  EXPECT_FALSE(ref) << "nothing would tell when it dies";
  EXPECT_FALSE(platform::InterfaceRef<IGreeter>(nullptr));
}

}  // namespace
