/*
 * Converts eases and animation curves between JSON and their types for the field system. An ease
 * is read and written by name, while a curve is only read. Both readers assign `out` only on
 * success, so a failed read reports through the context and leaves the former value in place.
 */
#pragma once

#include <span>

#include "platform/data/Fields.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"

// How the panel and button animators write their easings and curves.
namespace platform {

// Eases by their names: "OutBack".
template <>
struct FieldCodec<Ease> {
  static bool Read(Ease& out, const Json& j, ReadContext& ctx) {
    if (!j.is_string()) return ctx.FailType("an ease name", j);
    const std::string& name = j.get_ref<const std::string&>();
    // Tries each number from 0 to Count - 1 as an ease, so the enumerators must stay contiguous
    // from 0. The match is exact, including case.
    for (int i = 0; i < Easing::Count; ++i) {
      if (name == Easing::Name(static_cast<Ease>(i))) {
        out = static_cast<Ease>(i);
        return true;
      }
    }
    return ctx.Fail("unknown ease '" + name + "'");
  }
  static Json Write(Ease v) { return std::string(Easing::Name(v)); }
};

// A curve as its keys: [[time, value], ...] or [{"time":, "value":, "inTangent":, "outTangent":}, ...].
template <>
struct FieldCodec<AnimationCurve> {
  static bool Read(AnimationCurve& out, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) return ctx.FailType("an array of keys", j);
    // Keys are gathered in a local curve, so a bad third key does not leave `out` with the first
    // two. An empty array gives a curve with no added keys.
    AnimationCurve curve;
    for (const Json& key : j) {
      AnimationCurve::Key k;
      if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number()) {
        k.time = key[0].get<float>();
        k.value = key[1].get<float>();
      } else if (key.is_object()) {
        // In the object form a missing member reads as 0; the pair form leaves the tangents at the
        // defaults of Key.
        k.time = key.value("time", 0.0f);
        k.value = key.value("value", 0.0f);
        k.inTangent = key.value("inTangent", 0.0f);
        k.outTangent = key.value("outTangent", 0.0f);
      } else {
        return ctx.FailType("a key [time, value]", key);
      }
      curve.AddKey(k);
    }
    out = std::move(curve);
    return true;
  }
};

}  // namespace platform
