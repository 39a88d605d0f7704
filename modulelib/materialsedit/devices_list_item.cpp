// The kind of a list item by its kind mark.
#include "materialsedit/devices_list_item.h"

#include <cstring>

namespace materialsedit {

ListItemKind ListItemKindOf(const DevicesListItem& item, const char* terminalMark, const char* otherMark) {
  char mark[sizeof item.kindMark + 1] = {};
  std::memcpy(mark, item.kindMark, sizeof item.kindMark);
  if (std::strcmp(mark, otherMark) == 0) return ListItemKind::kOther;
  if (std::strcmp(mark, terminalMark) == 0) return ListItemKind::kTerminal;
  return ListItemKind::kDevice;
}

}  // namespace materialsedit
