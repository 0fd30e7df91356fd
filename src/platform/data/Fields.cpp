/*
 * Reads, checks and writes records through a list of named slots, one per member. Reading and
 * checking follow the keys of the JSON and look up each slot, so members absent from it are not
 * touched. Writing follows the list instead, which fixes the output order.
 */
#include "platform/data/Fields.h"

namespace platform {

const FieldTable::Entry* FieldTable::Find(std::string_view name) const {
  for (const Entry& e : entries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

void FieldTable::Put(std::string name, std::unique_ptr<FieldSlot> slot) {
  for (Entry& e : entries) {
    if (e.name == name) {
      e.slot = std::move(slot);
      return;
    }
  }
  entries.push_back(Entry{std::move(name), std::move(slot)});
}

bool FieldTable::ReadInto(void* record, const Json& value, ReadContext& ctx, std::string_view skipKey) const {
  if (value.is_string() && ctx.allowIncludes) {
    return ctx.ReadInclude(value.get_ref<const std::string&>(),
                           [&](const Json& included) { return ReadInto(record, included, ctx, skipKey); });
  }
  if (!value.is_object()) return ctx.FailType("an object", value);
  for (const auto& [key, member] : value.items()) {
    if (!skipKey.empty() && key == skipKey) continue;
    const Entry* entry = Find(key);
    if (entry == nullptr) {
      if (!ctx.strict) continue;
      FieldGuard guard(ctx, key);
      return ctx.Fail("no such field");
    }
    // Tested after the lookup, so a computed member in the input passes even in strict mode.
    if (!entry->slot->Reads()) continue;
    FieldGuard guard(ctx, key);
    if (entry->slot->Read(record, member, ctx)) continue;
    // Without recovery, members read before the failing one keep their new values.
    if (!ctx.recover) return false;
    ctx.RecoverFromError();
  }
  return true;
}

bool FieldTable::Check(const Json& value, ReadContext& ctx) const {
  if (!value.is_object()) return ctx.FailType("an object", value);
  for (const auto& [key, member] : value.items()) {
    const Entry* entry = Find(key);
    // Opened before the null test so the error names an unknown key, which fails here whether or
    // not strict is set.
    FieldGuard guard(ctx, key);
    if (entry == nullptr) return ctx.Fail("no such field");
    if (!entry->slot->Check(member, ctx)) return false;
  }
  return true;
}

Json FieldTable::Write(const void* record) const {
  Json object = Json::object();
  for (const Entry& entry : entries) {
    // A slot that does not write leaves no key, not even a null.
    if (entry.slot->Writes()) object[entry.name] = entry.slot->Write(record);
  }
  return object;
}

}  // namespace platform
