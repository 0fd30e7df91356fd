/*
 * Stores a BitSet64 as a JSON object holding one integer, through templates shared by the plain
 * and ordered json types.
 */
#include "util/BitSet64.h"

#include <nlohmann/json.hpp>

namespace {

template <class Json>
void Write(Json& json, const BitSet64& bits) {
  json = Json::object();
  // Signed: all 64 flags set are written as -1.
  json["set"] = bits.Value();
}

template <class Json>
void Read(const Json& json, BitSet64& bits) {
  // A missing key throws before the assignment, so bits keeps its old value.
  bits = BitSet64(json.at("set").template get<int64_t>());
}

}  // namespace

void to_json(nlohmann::json& json, const BitSet64& bits) { Write(json, bits); }
void to_json(nlohmann::ordered_json& json, const BitSet64& bits) { Write(json, bits); }
void from_json(const nlohmann::json& json, BitSet64& bits) { Read(json, bits); }
void from_json(const nlohmann::ordered_json& json, BitSet64& bits) { Read(json, bits); }
