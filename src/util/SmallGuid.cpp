/*
 * Folds a 128-bit GUID into the 32-bit identifier and converts the identifier to and from JSON.
 * One pair of templates serves both the sorted and the ordered JSON type, so the stored form
 * cannot differ between them.
 */
#include "util/SmallGuid.h"

#include <nlohmann/json.hpp>

namespace {

template <class Json>
void Write(Json& json, const SmallGuid& guid) {
  json = Json::object();
  json["value"] = guid.Value();
}

template <class Json>
void Read(const Json& json, SmallGuid& guid) {
  // at() throws when "value" is absent, so a malformed record is not read as the empty identifier.
  guid = SmallGuid(json.at("value").template get<int32_t>());
}

}  // namespace

SmallGuid::SmallGuid(const Guid& guid) {
  const Guid::Bytes& bytes = guid.ToByteArray();
  uint32_t folded = 0;
  for (size_t word = 0; word < 4; ++word) {
    uint32_t w = 0;
    // Shifting byte by byte gives the same word on machines of either byte order: 01 02 00 00
    // becomes 0x0201.
    for (size_t i = 0; i < 4; ++i) w |= static_cast<uint32_t>(bytes[word * 4 + i]) << (8 * i);
    folded ^= w;
  }
  value = static_cast<int32_t>(folded);
}

void to_json(nlohmann::json& json, const SmallGuid& guid) { Write(json, guid); }
void to_json(nlohmann::ordered_json& json, const SmallGuid& guid) { Write(json, guid); }
void from_json(const nlohmann::json& json, SmallGuid& guid) { Read(json, guid); }
void from_json(const nlohmann::ordered_json& json, SmallGuid& guid) { Read(json, guid); }
