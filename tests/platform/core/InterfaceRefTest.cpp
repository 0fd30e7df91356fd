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
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(copy == nullptr);
}

TEST_F(InterfaceRefTest, AnImplementationThatIsNoSceneObjectCannotBeFollowed) {
  LooseGreeter loose;
  const platform::InterfaceRef<IGreeter> ref(static_cast<IGreeter&>(loose));
  EXPECT_FALSE(ref) << "nothing would tell when it dies";
  EXPECT_FALSE(platform::InterfaceRef<IGreeter>(nullptr));
}

}  // namespace
