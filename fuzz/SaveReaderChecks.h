#pragma once

#include <string_view>

// What every stored or authored text must satisfy, however damaged: reading
// never crashes, a refusal says why, and whatever was read writes a text that
// reads back to itself without a warning. Each returns false on a violation.
namespace fuzzchecks {

bool CheckGameplayDataText(std::string_view text);
bool CheckGameDataText(std::string_view text);
bool CheckConfigText(std::string_view text);

}  // namespace fuzzchecks
