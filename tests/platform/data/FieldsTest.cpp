/*
 * Checks the mapping between JSON and C++ records that list their members in a static Describe.
 * The same description drives reading, writing and checking, while a ReadContext carries the file
 * name, the strictness and the error text. The records declared here cover plain values,
 * containers, nested and polymorphic records, references and members with a check. Tests read JSON
 * text into a fresh record, then look at its members, at the error, or at the text written back.
 */
#include "platform/data/Fields.h"

#include <gtest/gtest.h>

#include "platform/data/Json.h"

using platform::Fields;
using platform::Json;
using platform::ReadContext;

namespace {

// Plum is negative and out of sequence, so a reader that used positions or assumed values from 0
// would be caught.
enum class Fruit { Apple = 0, Pear = 1, Plum = -3 };
// The order of this table is also the order in which an unknown name's error lists the known ones.
constexpr platform::EnumEntry<Fruit> FruitNames[] = {
    {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"}};
// Found by argument-dependent lookup on the enum type. The argument only selects the overload and
// its value is not used.
constexpr std::span<const platform::EnumEntry<Fruit>> EnumEntries(Fruit) { return FruitNames; }

// The defaults are neither zero nor empty, so a test can tell a member that was left alone from
// one that was reset.
struct Inner {
  int count = 1;
  std::string label = "none";
  static void Describe(Fields<Inner>& f) { f.Add("count", &Inner::count).Add("label", &Inner::label); }
};

// Holds a member for each kind of value the tests read. A new member must also be added to
// Describe, or strict reading refuses its name and writing leaves it out.
struct Everything {
  bool flag = false;
  int number = 7;
  uint8_t small = 0;
  float ratio = 0.5f;
  std::string text;
  Fruit fruit = Fruit::Apple;
  platform::Vector2 range{0.0f};
  platform::Vector2Int steps{0, 0};
  platform::Vector3 position{0.0f};
  platform::Quaternion rotation = platform::math::Identity();
  platform::Color tint;
  platform::DateTime when;
  std::vector<int> list;
  // The elements of vector<bool> are proxies rather than real bool objects, so this type can't be
  // filled through a bool reference like other vectors.
  std::vector<bool> switches;
  std::array<float, 2> pair{};
  std::map<int, std::string> byId;
  std::map<Fruit, int> byFruit;
  std::map<std::string, float> byName;
  Inner inner;
  std::shared_ptr<Inner> maybe;
  std::vector<Inner> inners;

  // The order of the Add calls is the order in which members are written, and a test below
  // compares the start of that text.
  static void Describe(Fields<Everything>& f) {
    f.Add("flag", &Everything::flag)
        .Add("number", &Everything::number)
        .Add("small", &Everything::small)
        .Add("ratio", &Everything::ratio)
        .Add("text", &Everything::text)
        .Add("fruit", &Everything::fruit)
        .Add("range", &Everything::range)
        .Add("steps", &Everything::steps)
        .Add("position", &Everything::position)
        .Add("rotation", &Everything::rotation)
        .Add("tint", &Everything::tint)
        .Add("when", &Everything::when)
        .Add("list", &Everything::list)
        .Add("switches", &Everything::switches)
        .Add("pair", &Everything::pair)
        .Add("byId", &Everything::byId)
        .Add("byFruit", &Everything::byFruit)
        .Add("byName", &Everything::byName)
        .Add("inner", &Everything::inner)
        .Add("maybe", &Everything::maybe)
        .Add("inners", &Everything::inners);
  }
};

// A base with two kinds, read back by a discriminator.
struct Shape {
  // Makes the type polymorphic, which the dynamic_cast and typeid checks on shapes rely on.
  virtual ~Shape() = default;
  int id = 0;
  // Null marks the plain base record; each subtype returns the name it has in the table.
  virtual const char* Kind() const { return nullptr; }
  static void Describe(Fields<Shape>& f) {
    // The kind is worked out from the object when writing, since no member stores it. A plain
    // Shape writes null, which reads back as a plain Shape again.
    f.Add("id", &Shape::id).AddComputed("kind", [](const Shape& s) -> Json {
      return s.Kind() ? Json(s.Kind()) : Json(nullptr);
    });
  }
  // Only declared here, because the table needs Circle and Square to be complete types.
  static const platform::SubtypeTable<Shape>& Subtypes();
};
// Base<Shape>() comes first in Describe, so id and kind are written ahead of the subtype's own
// radius.
struct Circle : Shape {
  float radius = 1.0f;
  const char* Kind() const override { return "Circle"; }
  static void Describe(Fields<Circle>& f) { f.Base<Shape>().Add("radius", &Circle::radius); }
};
struct Square : Shape {
  int side = 2;
  const char* Kind() const override { return "Square"; }
  static void Describe(Fields<Square>& f) { f.Base<Shape>().Add("side", &Square::side); }
};
// The table is a function-level static, built once on the first call. With ReadOthersAsBase, a
// kind that is absent, null or not listed gives a plain Shape instead of an error.
const platform::SubtypeTable<Shape>& Shape::Subtypes() {
  static const auto table =
      platform::SubtypeTable<Shape>("kind").Add<Circle>("Circle").Add<Square>("Square").ReadOthersAsBase();
  return table;
}

struct Drawing {
  std::map<int, std::shared_ptr<Shape>> shapes;
  static void Describe(Fields<Drawing>& f) { f.Add("shapes", &Drawing::shapes); }
};

// Parses the text and reads it into out under the file name test.json, which starts the expected
// messages. The error is copied out on success as well, replacing what the caller's string held.
// Malformed JSON throws from the parser, so cases must be valid JSON even when they are wrong for
// the record.
template <class T>
bool Read(T& out, const char* text, std::string* error = nullptr, bool strict = true) {
  ReadContext ctx("test.json");
  ctx.strict = strict;
  const bool ok = platform::ReadRecord(out, Json::parse(text), ctx);
  if (error != nullptr) *error = ctx.Error();
  return ok;
}

}  // namespace

TEST(Fields, ReadsEveryKindOfField) {
  Everything e;
  // Several values sit on an edge: 255 is the largest uint8_t, ratio takes an integer for a float,
  // and the lowest 32-bit integer appears as a map key, which JSON can only hold as text.
  ASSERT_TRUE(Read(e, R"({
    "flag": true, "number": -12, "small": 255, "ratio": 2, "text": "hi", "fruit": "Plum",
    "range": [1.5, 2], "steps": [3, 4], "position": [1, 2, 3], "rotation": [0, 90, 0], "tint": "#ff8000",
    "when": "2024-05-01T10:20:30.1234567+07:00",
    "list": [1, 2, 3], "switches": [true, false], "pair": [0.25, 4],
    "byId": {"-2147483648": "lowest", "5": "five"}, "byFruit": {"Pear": 2}, "byName": {"a": 1.5},
    "inner": {"label": "x"}, "maybe": {"count": 9}, "inners": [{}, {"count": 3}]
  })"));
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.number, -12);
  EXPECT_EQ(e.small, 255);
  EXPECT_EQ(e.ratio, 2.0f);
  EXPECT_EQ(e.text, "hi");
  EXPECT_EQ(e.fruit, Fruit::Plum);
  EXPECT_EQ(e.range, platform::Vector2(1.5f, 2.0f));
  EXPECT_EQ(e.steps, platform::Vector2Int(3, 4));
  EXPECT_EQ(e.position, platform::Vector3(1, 2, 3));
  // The file gives Euler angles in degrees while the member is a quaternion, so the angle is
  // converted back and compared with a tolerance.
  EXPECT_NEAR(platform::math::ToEuler(e.rotation).y, 90.0f, 1e-3f);
  // The middle pair of #ff8000 is hex 80, which is 128 of 255.
  EXPECT_NEAR(e.tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(e.when.ToIso8601(), "2024-05-01T10:20:30.1234567+07:00");
  EXPECT_EQ(e.list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(e.switches, (std::vector<bool>{true, false}));
  EXPECT_EQ(e.pair[1], 4.0f);
  EXPECT_EQ(e.byId.at(INT32_MIN), "lowest");
  EXPECT_EQ(e.byFruit.at(Fruit::Pear), 2);
  EXPECT_EQ(e.byName.at("a"), 1.5f);
  EXPECT_EQ(e.inner.count, 1) << "absent members keep their defaults";
  EXPECT_EQ(e.inner.label, "x");
  ASSERT_NE(e.maybe, nullptr);
  EXPECT_EQ(e.maybe->count, 9);
  EXPECT_EQ(e.maybe->label, "none");
  ASSERT_EQ(e.inners.size(), 2u);
  EXPECT_EQ(e.inners[1].count, 3);
}

TEST(Fields, WritesMembersInDescribedOrderAndReadsThemBack) {
  Everything e;
  e.number = 3;
  e.ratio = 0.7f;
  e.fruit = Fruit::Pear;
  e.byId = {{-5, "neg"}, {12, "pos"}};
  e.byFruit = {{Fruit::Plum, 1}};
  e.maybe = std::make_shared<Inner>();
  const Json written = platform::WriteRecord(e);
  const std::string text = platform::JsonFormat::Dump(written);
  EXPECT_EQ(text.substr(0, 60), R"({"flag":false,"number":3,"small":0,"ratio":0.7,"text":"","fr)");
  // Integer keys are written as text but follow the map's numeric order, -5 before 12.
  EXPECT_NE(text.find(R"("byId":{"-5":"neg","12":"pos"})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("byFruit":{"Plum":1})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("range":[0.0,0.0])"), std::string::npos) << text;
  Everything back;
  ASSERT_TRUE(Read(back, text.c_str()));
  // Comparing the two texts covers all described members at once, so the records need no equality
  // operator.
  EXPECT_EQ(platform::JsonFormat::Dump(platform::WriteRecord(back)), text);
}

TEST(Fields, ErrorsNameTheFieldPathAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The paths show how a place is named: a dot before a nested member, [1] for an index counted
  // from 0, and a quoted key in brackets for a map entry. An error about the whole document, as in
  // the last row, has no field part.
  const Case cases[] = {
      {R"({"number": "7"})", "test.json: field 'number': expected an integer, got a string"},
      {R"({"number": 7.5})", "test.json: field 'number': expected an integer, got a number with a fraction"},
      {R"({"number": 3000000000})", "test.json: field 'number': integer out of range"},
      {R"({"small": 256})", "test.json: field 'small': integer out of range"},
      {R"({"flag": 1})", "test.json: field 'flag': expected true or false, got an integer"},
      {R"({"fruit": "Banana"})", "test.json: field 'fruit': unknown name 'Banana'; known: Apple, Pear, Plum"},
      {R"({"position": [1, 2]})", "test.json: field 'position': expected an array of 3 numbers, got an array"},
      {R"({"inners": [{}, {"count": true}]})",
       "test.json: field 'inners[1].count': expected an integer, got a boolean"},
      {R"({"byId": {"x": "a"}})", "test.json: field 'byId[\"x\"]': key 'x' is not an integer in range"},
      {R"({"byFruit": {"Kiwi": 1}})", "test.json: field 'byFruit[\"Kiwi\"]': key 'Kiwi' is not a known name"},
      {R"({"nmber": 1})", "test.json: field 'nmber': no such field"},
      {R"({"inner": {"colour": 1}})", "test.json: field 'inner.colour': no such field"},
      {R"({"tint": "#12345"})", "test.json: field 'tint': expected a colour"},
      {R"({"when": "soon"})", "test.json: field 'when': 'soon' is not an ISO 8601 date-time"},
      {R"([])", "test.json: expected an object, got an array"},
  };
  for (const Case& c : cases) {
    Everything e;
    std::string error;
    EXPECT_FALSE(Read(e, c.text, &error)) << c.text;
    // Only the start is compared, so a message may go on with more detail. An error shorter than
    // expected still fails.
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << c.text;
  }
}

TEST(Fields, LenientReadingSkipsUnknownMembers) {
  Everything e;
  std::string error;
  // The last argument turns strictness off. The unknown member is skipped with everything inside
  // it, and the known member after it is still read.
  EXPECT_TRUE(Read(e, R"({"future": {"x": 1}, "number": 4})", &error, false)) << error;
  EXPECT_EQ(e.number, 4);
}

TEST(Fields, NullPointerMembersAreNone) {
  Everything e;
  // Starts with an object, so the test shows that null clears the pointer. An absent member would
  // have left it in place.
  e.maybe = std::make_shared<Inner>();
  ASSERT_TRUE(Read(e, R"({"maybe": null})"));
  EXPECT_EQ(e.maybe, nullptr);
  EXPECT_EQ(platform::WriteRecord(e)["maybe"], nullptr);
}

TEST(Fields, PolymorphicRecordsAreMadeByTheirDiscriminator) {
  Drawing d;
  // Record 2 gives its kind last, so the kind has to be looked up before the object is made and
  // its members are read. Record 3 differs from a known name only in case and does not match it.
  ASSERT_TRUE(Read(d, R"({"shapes": {
    "1": {"kind": "Circle", "id": 1, "radius": 2.5},
    "2": {"id": 2, "side": 4, "kind": "Square"},
    "3": {"kind": "circle", "id": 3},
    "4": {"id": 4},
    "5": {"kind": null, "id": 5}
  }})"));
  ASSERT_EQ(d.shapes.size(), 5u);
  auto* circle = dynamic_cast<Circle*>(d.shapes[1].get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->radius, 2.5f);
  auto* square = dynamic_cast<Square*>(d.shapes[2].get());
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->side, 4);
  // Compared as written; anything else is the base record.
  for (int id : {3, 4, 5}) {
    const Shape& shape = *d.shapes[id];
    // typeid on a reference to a polymorphic type gives the type of the actual object, so a Circle
    // or Square here would fail.
    EXPECT_EQ(typeid(shape), typeid(Shape)) << id;
    EXPECT_EQ(d.shapes[id]->id, id);
  }
  // Kind follows id whatever order the input had, and the unmatched "circle" of record 3 is not
  // kept: it is written as null.
  EXPECT_EQ(platform::JsonFormat::Dump(platform::WriteRecord(d)),
            R"({"shapes":{"1":{"id":1,"kind":"Circle","radius":2.5},"2":{"id":2,"kind":"Square","side":4},)"
            R"("3":{"id":3,"kind":null},"4":{"id":4,"kind":null},"5":{"id":5,"kind":null}}})");
}

TEST(Fields, ReferencesNeedAFileWithObjects) {
  struct Holder {
    platform::Ref<platform::GameObject> target;
    static void Describe(Fields<Holder>& f) { f.Add("target", &Holder::target); }
  };
  Holder h;
  std::string error;
  // A path needs a set of objects to be looked up in, and a context made from a file name alone
  // has none. Null names no object, so it is accepted below.
  EXPECT_FALSE(Read(h, R"({"target": "A/B"})", &error));
  EXPECT_NE(error.find("only allowed in scene and prefab files"), std::string::npos) << error;
  EXPECT_TRUE(Read(h, R"({"target": null})", &error));
}

namespace {

struct Timed {
  float seconds = 1.0f;
  int count = 0;
  // Zero is refused, and so is NaN, because a comparison with NaN is false.
  static bool Positive(const float& value) { return value > 0.0f; }
  static void Describe(Fields<Timed>& f) {
    // The text completes the sentence "must be ..." in the error, so it is worded as a noun
    // phrase.
    f.Add("seconds", &Timed::seconds, Positive, "a number of seconds above 0").Add("count", &Timed::count);
  }
};

}  // namespace

TEST(Fields, ACheckedMemberRefusesValuesThatFailItsCheckWhenReadAndWhenChecked) {
  for (const char* bad : {R"({"seconds": 0})", R"({"seconds": -0.5, "count": 3})"}) {
    Timed t;
    ReadContext ctx("timed.json");
    EXPECT_FALSE(platform::ReadRecord(t, Json::parse(bad), ctx)) << bad;
    EXPECT_NE(ctx.Error().find("timed.json: field 'seconds': must be a number of seconds above 0"), std::string::npos)
        << ctx.Error();
    EXPECT_FLOAT_EQ(t.seconds, 1.0f) << "a refused value is never stored";
    // Check mode applies the same rules from the type alone, without a record to fill, so bad data
    // is refused there too.
    ReadContext check("timed.json", ReadContext::Mode::Check);
    EXPECT_FALSE(platform::CheckRecord<Timed>(Json::parse(bad), check)) << bad;
  }
  Timed t;
  ReadContext ctx("timed.json");
  ASSERT_TRUE(platform::ReadRecord(t, Json::parse(R"({"seconds": 0.25, "count": 2})"), ctx)) << ctx.Error();
  EXPECT_FLOAT_EQ(t.seconds, 0.25f);
  EXPECT_EQ(platform::WriteRecord(t).dump(), R"({"seconds":0.25,"count":2})") << "written like any member";
}
