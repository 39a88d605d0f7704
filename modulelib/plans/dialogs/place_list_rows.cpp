// The rows of the place dialogs' lists, from the place store in list order.
#include "place_list_rows.h"

#include "../model/row_templates.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "plans/mounting_places.h"
#include "plans/place_dialogs.h"
#include "plans/report_lists.h"
#include "win32_commctrl.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace modulelib {

HINSTANCE PlaceDialogResources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

PlaceRecord* CurrentPlaceRecord() {
  const int index = PlaceEditor().currentPlace - 1;
  PlaceStore& s = Places();
  return index >= 0 && index < s.count && index < static_cast<int>(s.records.size()) ? &s.records[index] : nullptr;
}

std::vector<std::string> PlaceRowTexts(int index, bool templateMark) {
  const PlaceRecord& r = Places().records[index];
  std::vector<std::string> texts;
  for (int c = 0; c < 6; ++c) texts.push_back(PlaceRowText(r, c));
  if (templateMark) texts.push_back(PlaceTemplateMarkText(RowTemplates().marks[index]));
  return texts;
}

void PlaceRowsFill(HWND list, bool templateMark) {
  if (!list) return;
  ListView_DeleteAllItems(list);
  const std::vector<int> order = PlaceOrderList();
  int selected = -1;
  for (size_t row = 0; row < order.size(); ++row) {
    ReportRowSet(list, static_cast<int>(row), static_cast<int>(row), PlaceRowTexts(order[row], templateMark), true);
    if (order[row] == PlaceEditor().currentPlace - 1) selected = static_cast<int>(row);
  }
  if (selected >= 0) ReportRowSelect(list, selected);
}

void SubPlaceRowsSet(HWND list, const PlaceRecord* place) {
  ListView_DeleteAllItems(list);
  for (int sub = 0; sub < kPlaceRails; ++sub) {
    std::vector<std::string> texts(4);
    if (place)
      for (int c = 0; c < 4; ++c) texts[c] = SubPlaceRowText(*place, sub, c);
    ReportRowSet(list, sub, sub, texts, true);
  }
}

}  // namespace modulelib
