// Test support for the attribute lists: a report list of 15 columns in a window of its
// own with its list record, the rows read back as the list control holds them (texts,
// item data, selected state), the shell's texts as the rows show them, and the mounting
// places of a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "attributes/wirograph_attribute_lists.h"
#include "list_control.h"
#include "stores/places.h"
#include "win32.h"

struct ListRow {
  std::vector<std::string> texts;
  uint32_t data = 0;
  bool selected = false;
  const std::string& label() const { return texts[0]; }
  const std::string& value() const { return texts[1]; }
};

// The rows of a report list as the list control holds them: the texts of its first
// `columns` columns, the item data and the selected state.
inline std::vector<ListRow> ListRows(HWND list, int columns) {
  std::vector<ListRow> rows;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < count; ++r) {
    ListRow row;
    for (int c = 0; c < columns; ++c) {
      char text[300] = "";
      LVITEMA item{};
      item.iSubItem = c;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(list, LVM_GETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
      row.texts.push_back(text);
    }
    LVITEMA item{};
    item.mask = LVIF_PARAM | LVIF_STATE;
    item.iItem = r;
    item.stateMask = LVIS_SELECTED;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    row.data = static_cast<uint32_t>(item.lParam);
    row.selected = (item.state & LVIS_SELECTED) != 0;
    rows.push_back(row);
  }
  return rows;
}

class AttributeList {
 public:
  AttributeList() {
    window_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 400, nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 780, 380, window_,
                            reinterpret_cast<HMENU>(14001), nullptr, nullptr);
    for (int i = 0; i < kColumns; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 50;
      SendMessageA(list_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    record_.currentRow = -1;
    record_.columnCount = kColumns;
  }
  ~AttributeList() { DestroyWindow(window_); }
  AttributeList(const AttributeList&) = delete;
  AttributeList& operator=(const AttributeList&) = delete;

  HWND list() const { return list_; }
  ListControlDesc* record() { return &record_; }

  std::vector<ListRow> Rows() const { return ListRows(list_, kColumns); }

  static constexpr int kColumns = 15;

 private:
  HWND window_ = nullptr, list_ = nullptr;
  ListControlDesc record_{};
};

// The rows' labels and values, one line each, for a whole list compared at once.
inline std::string RowsText(const std::vector<ListRow>& rows) {
  std::string out;
  char data[16];
  for (const ListRow& row : rows) {
    std::snprintf(data, sizeof data, "%#x", row.data);
    out += row.label() + " | " + row.value() + " | " + data + "\n";
  }
  return out;
}

inline std::string E(int32_t id) { return ElectricalText(id); }

// The mounting places of a test: place 1 named (of field 1) with the given rails, put
// back as they were when the test ends.
class PlacesKept {
 public:
  PlacesKept(const char* name, std::initializer_list<std::pair<int, const char*>> rails)
      : records_(modulekit::Places().records), count_(modulekit::Places().count) {
    modulekit::Places().records.assign(2, modulekit::PlaceRecord{});
    modulekit::Places().count = 1;
    modulekit::PlaceRecord& place = modulekit::Places().records[0];
    std::snprintf(place.name, sizeof place.name, "%s", name);
    for (const auto& [rail, railName] : rails) std::snprintf(place.railName[rail], 17, "%s", railName);
    place.field = 1;
  }
  ~PlacesKept() {
    modulekit::Places().records = records_;
    modulekit::Places().count = count_;
  }
  PlacesKept(const PlacesKept&) = delete;
  PlacesKept& operator=(const PlacesKept&) = delete;

 private:
  std::vector<modulekit::PlaceRecord> records_;
  int32_t count_;
};
