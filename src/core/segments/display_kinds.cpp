// The names of the display kinds, for messages and help.
#include "core/segments/display_kinds.h"

std::vector<std::string_view> DisplayKindNames() {
  std::vector<std::string_view> names;
  for (const DisplayKind& kind : kDisplayKinds) names.push_back(kind.name);
  return names;
}
