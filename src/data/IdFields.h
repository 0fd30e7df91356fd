/*
 * Converts the two identifier types and the bit set between JSON and their C++ values, one codec
 * per type. Whole numbers nested in them go through the int32_t codec, whose failure is passed
 * straight up. Each Read assigns its output only as the last step, so a failed read leaves the
 * caller's value as it was.
 */
#pragma once

// How identifiers and bit sets are read and written as fields of records.

#include "platform/data/Fields.h"
#include "util/BitSet32.h"
#include "util/SmallGuid.h"
#include "util/UniqueGuidRef.h"

// Stored form {"value": int}.
template <>
struct platform::FieldCodec<SmallGuid> {
  static bool Read(SmallGuid& out, const Json& j, ReadContext& ctx) {
    // The "value" member is required and has no default, while other members of the object are
    // ignored even in a strict read.
    if (!j.is_object() || !j.contains("value")) return ctx.FailType("an identifier {\"value\": int}", j);
    int32_t value = 0;
    FieldGuard guard(ctx, "value");
    if (!FieldCodec<int32_t>::Read(value, j.at("value"), ctx)) return false;
    out = SmallGuid(value);
    return true;
  }
  static Json Write(const SmallGuid& v) { return Json{{"value", v.Value()}}; }
};

// Authored as the identifier's integer value, or {"Value": int, "FriendlyName": text}.
template <>
struct platform::FieldCodec<UniqueGuidRef> {
  static bool Read(UniqueGuidRef& out, const Json& j, ReadContext& ctx) {
    // The short form carries no name: 7 reads as identifier 7 with an empty FriendlyName, and
    // Write then gives the long object form.
    if (j.is_number_integer()) {
      int32_t value = 0;
      if (!FieldCodec<int32_t>::Read(value, j, ctx)) return false;
      out = UniqueGuidRef{SmallGuid(value), {}};
      return true;
    }
    if (!j.is_object()) return ctx.FailType("an identifier (an integer or {\"Value\", \"FriendlyName\"})", j);
    // Members are gathered in a local, so a bad second member cannot leave a half-filled
    // identifier behind. A member that is absent keeps its default.
    UniqueGuidRef read;
    for (const auto& [key, member] : j.items()) {
      FieldGuard guard(ctx, key);
      if (key == "Value") {
        int32_t value = 0;
        // The identifier may also be nested in its stored form: {"Value": {"value": 7}} reads the
        // same as {"Value": 7}.
        if (member.is_object()) {
          SmallGuid guid;
          if (!FieldCodec<SmallGuid>::Read(guid, member, ctx)) return false;
          value = guid.Value();
        } else if (!FieldCodec<int32_t>::Read(value, member, ctx)) {
          return false;
        }
        read.Value = SmallGuid(value);
      } else if (key == "FriendlyName") {
        if (!FieldCodec<std::string>::Read(read.FriendlyName, member, ctx)) return false;
      } else if (ctx.strict) {
        // An unknown member is an error only in a strict read; otherwise it is skipped.
        return ctx.Fail("no such field");
      }
    }
    out = std::move(read);
    return true;
  }
  static Json Write(const UniqueGuidRef& v) {
    return Json{{"Value", v.Value.Value()}, {"FriendlyName", v.FriendlyName}};
  }
};

// Stored form {"set": int}.
template <>
struct platform::FieldCodec<BitSet32> {
  static bool Read(BitSet32& out, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) return ctx.FailType("a bit set {\"set\": int}", j);
    // An object without "set" is accepted and reads as 0, unlike an identifier without "value".
    int32_t set = 0;
    if (const auto it = j.find("set"); it != j.end()) {
      FieldGuard guard(ctx, "set");
      if (!FieldCodec<int32_t>::Read(set, *it, ctx)) return false;
    }
    out = BitSet32(set);
    return true;
  }
  static Json Write(const BitSet32& v) { return Json{{"set", v.Value()}}; }
};
