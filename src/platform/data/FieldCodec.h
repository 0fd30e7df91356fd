/*
 * Turns JSON values into C++ values and back, with a FieldCodec specialisation picked at compile
 * time for the type of the field. Codecs of containers, records and pointers pass their parts to
 * the codec of the part's type, so nested values are read by recursion, with one ReadContext
 * carrying the path, the error and the recover flag. Read returns false once the error is noted in
 * the context. With recover set, vectors and maps replace or drop a bad entry and go on. Elements
 * are read where they will live, because a Ref is filled through a callback that keeps its
 * address.
 */
#pragma once

// The field codecs: how each kind of authored or stored value is read and
// written. Included by Fields.h.

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/DateTime.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Fields.h"

namespace platform {

// The registered name of a component type, for messages ("component" when unknown).
std::string ComponentTypeName(std::type_index type);

template <>
struct FieldCodec<bool> {
  static bool Read(bool& out, const Json& j, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.FailType("true or false", j);
    out = j.get<bool>();
    return true;
  }
  static Json Write(bool v) { return v; }
};

// Serves the integer types; bool is left to its own codec, so 0 and 1 are not taken for false and
// true.
template <class I>
requires std::is_integral_v<I> &&(!std::is_same_v<I, bool>)struct FieldCodec<I> {
  static bool Read(I& out, const Json& j, ReadContext& ctx) {
    // Must come before the signed test, since is_number_integer is also true for unsigned values,
    // and one above the int64_t maximum would not survive get<int64_t>.
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      // For uint8_t the limit is 255, so 300 is refused instead of being cut to 44.
      if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return ctx.Fail("integer out of range");
      out = static_cast<I>(v);
      return true;
    }
    if (j.is_number_integer()) {
      const auto v = j.get<int64_t>();
      if constexpr (std::is_unsigned_v<I>) {
        if (v < 0) return ctx.Fail("integer out of range");
      } else {
        // The lower bound matters here: -129 is refused for int8_t, whose minimum is -128.
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<I>::max())) {
          return ctx.Fail("integer out of range");
        }
      }
      out = static_cast<I>(v);
      return true;
    }
    // A saved whole number written with a fraction (42.0) still means 42.
    if (ctx.recover && j.is_number_float()) {
      // With int8_t, 127.0 lies below 2^7 and is accepted, 128.0 is refused, and 42.5 differs from
      // its truncation. NaN is unequal to itself and fails as well.
      const double v = j.get<double>();
      // Upper bound exclusive: the largest value of a 64-bit type rounds up as a double.
      if (v == std::trunc(v) && v >= static_cast<double>(std::numeric_limits<I>::min()) &&
          v < std::ldexp(1.0, std::numeric_limits<I>::digits)) {
        out = static_cast<I>(v);
        return true;
      }
    }
    return ctx.FailType("an integer", j);
  }
  static Json Write(I v) { return v; }
};

template <>
struct FieldCodec<float> {
  static bool Read(float& out, const Json& j, ReadContext& ctx) {
    // Whole numbers pass this test too, so 3 is as good as 3.0.
    if (!j.is_number()) return ctx.FailType("a number", j);
    out = static_cast<float>(j.get<double>());
    return true;
  }
  static Json Write(float v) { return JsonFormat::Float(v); }
};

template <>
struct FieldCodec<double> {
  static bool Read(double& out, const Json& j, ReadContext& ctx) {
    if (!j.is_number()) return ctx.FailType("a number", j);
    out = j.get<double>();
    return true;
  }
  static Json Write(double v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(std::string& out, const Json& j, ReadContext& ctx) {
    // Numbers and booleans are not turned into text; they fail.
    if (!j.is_string()) return ctx.FailType("a string", j);
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v) { return v; }
};

// Enumerations by name.
template <NamedEnum E>
struct FieldCodec<E> {
  static bool Read(E& out, const Json& j, ReadContext& ctx) {
    if (!j.is_string()) return ctx.FailType("a name", j);
    // TryParseEnum sets out only on a match, so an unknown name leaves the old value in place.
    if (platform::TryParseEnum(j.get_ref<const std::string&>(), out)) return true;
    std::string known;
    // Lists the whole table for the message. E{} only selects the overload of EnumEntries; its
    // value does not matter.
    for (const auto& entry : std::span<const EnumEntry<E>>(EnumEntries(E{}))) {
      known += (known.empty() ? "" : ", ") + std::string(entry.name);
    }
    return ctx.Fail("unknown name '" + j.get<std::string>() + "'; known: " + known);
  }
  // A value without an entry in the table is written as an empty string, so each value that gets
  // stored needs a name.
  static Json Write(E v) { return std::string(platform::EnumName(v)); }
};

namespace fieldcodec {

// Shared by the vector codecs. Vec must offer value_type and an index operator for 0 to N - 1.
template <class Vec, int N>
bool ReadNumbers(Vec& out, const Json& j, ReadContext& ctx, std::string_view expected) {
  // The length must match exactly: neither missing nor extra components are accepted.
  if (!j.is_array() || j.size() != N) return ctx.FailType(expected, j);
  for (int i = 0; i < N; ++i) {
    const Json& item = j[static_cast<size_t>(i)];
    // Integer vectors refuse any number written with a fraction, even 2.0, instead of cutting it;
    // the others take whole numbers as well.
    if constexpr (std::is_integral_v<typename Vec::value_type>) {
      if (!item.is_number_integer()) return ctx.FailType(expected, j);
      out[i] = item.get<typename Vec::value_type>();
    } else {
      if (!item.is_number()) return ctx.FailType(expected, j);
      out[i] = static_cast<typename Vec::value_type>(item.get<double>());
    }
  }
  return true;
}

template <class Vec, int N>
Json WriteNumbers(const Vec& v) {
  Json array = Json::array();
  for (int i = 0; i < N; ++i) {
    // Integers go out as they are, other components through the same float formatting as the
    // single float codec.
    if constexpr (std::is_integral_v<typename Vec::value_type>) {
      array.push_back(v[i]);
    } else {
      array.push_back(JsonFormat::Float(v[i]));
    }
  }
  return array;
}

bool ReadColor(Color& out, const Json& j, ReadContext& ctx);
Json WriteColor(const Color& c);

}  // namespace fieldcodec

template <>
struct FieldCodec<Vector2> {
  static bool Read(Vector2& out, const Json& j, ReadContext& ctx) {
    return fieldcodec::ReadNumbers<Vector2, 2>(out, j, ctx, "an array of 2 numbers");
  }
  static Json Write(const Vector2& v) { return fieldcodec::WriteNumbers<Vector2, 2>(v); }
};
template <>
struct FieldCodec<Vector3> {
  static bool Read(Vector3& out, const Json& j, ReadContext& ctx) {
    return fieldcodec::ReadNumbers<Vector3, 3>(out, j, ctx, "an array of 3 numbers");
  }
  static Json Write(const Vector3& v) { return fieldcodec::WriteNumbers<Vector3, 3>(v); }
};
template <>
struct FieldCodec<Vector4> {
  static bool Read(Vector4& out, const Json& j, ReadContext& ctx) {
    return fieldcodec::ReadNumbers<Vector4, 4>(out, j, ctx, "an array of 4 numbers");
  }
  static Json Write(const Vector4& v) { return fieldcodec::WriteNumbers<Vector4, 4>(v); }
};
template <>
struct FieldCodec<Vector2Int> {
  static bool Read(Vector2Int& out, const Json& j, ReadContext& ctx) {
    return fieldcodec::ReadNumbers<Vector2Int, 2>(out, j, ctx, "an array of 2 integers");
  }
  static Json Write(const Vector2Int& v) { return fieldcodec::WriteNumbers<Vector2Int, 2>(v); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static bool Read(Quaternion& out, const Json& j, ReadContext& ctx) {
    // Read into a local first, so that a bad array leaves the old rotation as it was.
    Vector3 degrees{0.0f};
    if (!fieldcodec::ReadNumbers<Vector3, 3>(degrees, j, ctx, "an array of 3 angles in degrees")) return false;
    out = math::Euler(degrees);
    return true;
  }
  // Several sets of angles can describe one rotation, so the angles written may differ from those
  // once read while the rotation is the same.
  static Json Write(const Quaternion& q) { return FieldCodec<Vector3>::Write(math::ToEuler(q)); }
};

// "#rrggbb", "#rrggbbaa" or an array of 3 or 4 numbers in [0, 1].
template <>
struct FieldCodec<Color> {
  static bool Read(Color& out, const Json& j, ReadContext& ctx) { return fieldcodec::ReadColor(out, j, ctx); }
  static Json Write(const Color& c) { return fieldcodec::WriteColor(c); }
};

template <>
struct FieldCodec<DateTime> {
  static bool Read(DateTime& out, const Json& j, ReadContext& ctx) {
    if (!j.is_string()) return ctx.FailType("an ISO 8601 date-time", j);
    // Text without an offset is taken in the local time zone of the machine that reads it. A
    // failed parse leaves out unchanged.
    if (!DateTime::TryParseIso8601(j.get_ref<const std::string&>(), out)) {
      return ctx.Fail(fmt::format("'{}' is not an ISO 8601 date-time", j.get_ref<const std::string&>()));
    }
    return true;
  }
  static Json Write(const DateTime& v) { return v.ToIso8601(); }
};

template <ReadableField V>
struct FieldCodec<std::vector<V>> {
  static bool Read(std::vector<V>& out, const Json& j, ReadContext& ctx) {
    // When recovering, null stands for an empty list; otherwise it fails the array test below.
    if (j.is_null() && ctx.recover) {
      out.clear();
      return true;
    }
    if (!j.is_array()) return ctx.FailType("an array", j);
    // Clearing before the resize makes each element start from its default, so nothing of the old
    // contents shows through a partly filled entry.
    out.clear();
    out.resize(j.size());  // filled in place: pending references point into it
    for (size_t i = 0; i < j.size(); ++i) {
      FieldGuard guard(ctx, i);
      bool ok = false;
      // vector<bool> packs its bits and out[i] is a proxy, which cannot bind to the bool& that
      // Read takes, so the value goes through a local.
      if constexpr (std::is_same_v<V, bool>) {
        bool item = false;
        ok = FieldCodec<bool>::Read(item, j[i], ctx);
        out[i] = item;
      } else {
        ok = FieldCodec<V>::Read(out[i], j[i], ctx);
      }
      if (ok) continue;
      // Strict reading stops at the first bad entry. When recovering, [1, "x", 3] read as integers
      // becomes 1, 0, 3, so later entries keep their index.
      if (!ctx.recover) return false;
      // An unreadable entry takes the default of its kind; the others stay.
      ctx.RecoverFromError();
      // Overwrites whatever the failed read had already put into the entry.
      out[i] = V{};
    }
    return true;
  }
  static Json Write(const std::vector<V>& v) requires WritableField<V> {
    Json array = Json::array();
    for (const auto& item : v) array.push_back(FieldCodec<V>::Write(item));
    return array;
  }
};

template <ReadableField V, size_t N>
struct FieldCodec<std::array<V, N>> {
  static bool Read(std::array<V, N>& out, const Json& j, ReadContext& ctx) {
    // The length is part of the type, so a shorter or longer array is an error even when
    // recovering.
    if (!j.is_array() || j.size() != N) return ctx.FailType("an array of " + std::to_string(N), j);
    for (size_t i = 0; i < N; ++i) {
      FieldGuard guard(ctx, i);
      // Unlike a vector, a fixed array has no recovery of its own: a bad element fails the whole
      // array, and the caller decides what to do.
      if (!FieldCodec<V>::Read(out[i], j[i], ctx)) return false;
    }
    return true;
  }
  static Json Write(const std::array<V, N>& v) requires WritableField<V> {
    Json array = Json::array();
    for (const auto& item : v) array.push_back(FieldCodec<V>::Write(item));
    return array;
  }
};

namespace fieldcodec {

// Dictionary keys are text: names as they are, integers in decimal, enumerations by name.
template <class K>
bool ReadKey(const std::string& text, K& key, ReadContext& ctx) {
  // A string key takes any text, so this branch cannot fail.
  if constexpr (std::is_same_v<K, std::string>) {
    key = text;
    return true;
  } else if constexpr (std::is_integral_v<K>) {
    // from_chars accepts neither leading spaces nor a plus sign, and it reports a value too large
    // for K, such as "300" for uint8_t.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), key);
    // The end pointer must reach the end of the text; otherwise "12a" would pass as 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
      return ctx.Fail("key '" + text + "' is not an integer in range");
    }
    return true;
  } else {
    if (!platform::TryParseEnum(text, key)) return ctx.Fail("key '" + text + "' is not a known name");
    return true;
  }
}

// The inverse of ReadKey, branch for branch; a change to one needs the same change in the other.
template <class K>
std::string WriteKey(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_integral_v<K>) {
    return std::to_string(key);
  } else {
    // Values missing from the table would all share the empty key, so enumerations used as keys
    // need a name for each value in use.
    return std::string(platform::EnumName(key));
  }
}

// Admits just the kinds of key that ReadKey and WriteKey have branches for; their last branch
// relies on the rest being named enumerations.
template <class K>
concept DictionaryKey =
    std::is_same_v<K, std::string> ||(std::is_integral_v<K> && !std::is_same_v<K, bool>) || NamedEnum<K>;

}  // namespace fieldcodec

template <fieldcodec::DictionaryKey K, ReadableField V>
struct FieldCodec<std::map<K, V>> {
  static bool Read(std::map<K, V>& out, const Json& j, ReadContext& ctx) {
    if (j.is_null() && ctx.recover) {
      out.clear();
      return true;
    }
    if (!j.is_object()) return ctx.FailType("an object", j);
    // The map is replaced, not merged: keys absent from the JSON are gone afterwards.
    out.clear();
    for (const auto& [text, item] : j.items()) {
      // Pushed by hand, so each way out of this round has to pass the PopField below.
      ctx.PushKey(text);
      K key{};
      bool ok = fieldcodec::ReadKey(text, key, ctx);
      if (ok) {
        // Indexing creates the entry before it is read. Two texts such as "7" and "07" give the
        // same integer key and so read into the same entry.
        ok = FieldCodec<V>::Read(out[key], item, ctx);  // in place: pending references point into it
        // Takes out the entry that the indexing had just made, so that no half-read value stays
        // behind.
        if (!ok && ctx.recover) out.erase(key);
      }
      if (!ok && ctx.recover) {
        // An unreadable entry is left out; the others stay.
        ctx.RecoverFromError();
        ok = true;
      }
      // Comes before the return, which keeps the path balanced on failure as well.
      ctx.PopField();
      if (!ok) return false;
    }
    return true;
  }
  static Json Write(const std::map<K, V>& v) requires WritableField<V> {
    Json object = Json::object();
    for (const auto& [key, item] : v) object[fieldcodec::WriteKey(key)] = FieldCodec<V>::Write(item);
    return object;
  }
};

// Nested records.
template <DescribedRecord T>
requires(!std::is_base_of_v<Object, T>) struct FieldCodec<T> {
  // Objects are excluded by the constraint above; a field refers to one through Ref and does not
  // hold it by value.
  static bool Read(T& out, const Json& j, ReadContext& ctx) { return ReadRecord(out, j, ctx); }
  static Json Write(const T& v) { return WriteRecord(v); }
};

// A record held by pointer: null is none; an existing record is read into,
// a missing one created; a polymorphic one is made by its discriminator.
template <class T>
requires DescribedRecord<T> || PolymorphicRecord<T>
struct FieldCodec<std::shared_ptr<T>> {
  static bool Read(std::shared_ptr<T>& out, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    // The concrete type is not known here, so creating and filling the record is left to the
    // subtype table of T.
    if constexpr (PolymorphicRecord<T>) {
      return T::Subtypes().Read(out, j, ctx);
    } else {
      // Reading into the existing record keeps its address, so other holders of the pointer see
      // the new values.
      if (out) return ReadRecord(*out, j, ctx);
      auto created = std::make_shared<T>();
      // On failure out stays empty, so a half-read record is never handed over.
      if (!ReadRecord(*created, j, ctx)) return false;
      // Only the pointer moves; the record stays at its address, and references noted while
      // reading it still point to the right place.
      out = std::move(created);
      return true;
    }
  }
  static Json Write(const std::shared_ptr<T>& v) {
    // Null is written as JSON null, which Read turns back into an empty pointer.
    if (!v) return nullptr;
    if constexpr (PolymorphicRecord<T>) {
      return T::Subtypes().Write(*v);
    } else {
      return WriteRecord(*v);
    }
  }
};

// References to objects of the same file, written as paths from its root
// ("" or "." is the root of a prefab). Components are found on the target.
template <class T>
requires std::is_base_of_v<Object, T>
struct FieldCodec<Ref<T>> {
  static bool Read(Ref<T>& out, const Json& j, ReadContext& ctx) {
    // Null clears the reference at once; no path has to be looked up.
    if (j.is_null()) {
      out.Reset();
      return true;
    }
    // The callback holds out by reference, so the Ref must stay at its address until the callback
    // has run. That is why the vector and map codecs read their entries in place.
    return ctx.ReadReference(j, "a path to an object", [&out](GameObject& target, std::string& error) {
      // The object itself and its transform are taken directly from the target; any other type is
      // looked up among its components.
      if constexpr (std::is_same_v<T, GameObject>) {
        out = &target;
      } else if constexpr (std::is_same_v<T, Transform>) {
        out = &target.transform();
      } else {
        T* component = target.GetComponent<T>();
        if (component == nullptr) {
          // The message names both the object and the wanted type, for example "object 'Gate' has
          // no component ZooSite" when that type is registered.
          error = "object '" + target.Name() + "' has no " + ComponentTypeName(std::type_index(typeid(T)));
          return false;
        }
        out = component;
      }
      return true;
    });
  }
};

}  // namespace platform
