// Test support of the IED library tests: a row appended to a table of the device or
// library tables with its id and name, the rest zero; the text of a tree item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stores/record_text.h"
#include "win32.h"
#include "win32_commctrl.h"

// "" for no item.
inline std::string TreeItemText(HWND tree, HTREEITEM item) {
  char text[128] = {};
  TVITEMA t{};
  t.mask = TVIF_TEXT;
  t.hItem = item;
  t.pszText = text;
  t.cchTextMax = sizeof text;
  if (!item || !TreeView_GetItem(tree, &t)) return "";
  return text;
}

template <class Row>
Row& RowAppend(std::vector<Row>& rows, int32_t id, const char* name) {
  rows.push_back(Row{});
  rows.back().id = id;
  modulekit::RecordTextSet(rows.back().name, name);
  return rows.back();
}
