/*
 * Stores a BitSet32 as a JSON object holding one integer, through templates shared by the plain
 * and ordered json types.
 */
#include "util/BitSet32.h"

#include <nlohmann/json.hpp>

namespace {

template <class Json>
void Write(Json& json, const BitSet32& bits) {
  json = Json::object();
  // Signed: bit 31 alone is written as -2147483648.
  json["set"] = bits.Value();
}

template <class Json>
void Read(const Json& json, BitSet32& bits) {
  // A missing key throws before the assignment, so bits keeps its old value.
  bits = BitSet32(json.at("set").template get<int32_t>());
}

}  // namespace

void to_json(nlohmann::json& json, const BitSet32& bits) { Write(json, bits); }
void to_json(nlohmann::ordered_json& json, const BitSet32& bits) { Write(json, bits); }
void from_json(const nlohmann::json& json, BitSet32& bits) { Read(json, bits); }
void from_json(const nlohmann::ordered_json& json, BitSet32& bits) { Read(json, bits); }
