/*
 * Parses marker text into group ids; malformed markers all share Guid::Empty.
 */
#include "ui/attention/AttentionHelper.h"

Guid AttentionHelper::Parse(std::string_view text) {
  Guid id;
  if (!Guid::TryParse(text, id)) return Guid::Empty;
  return id;
}
