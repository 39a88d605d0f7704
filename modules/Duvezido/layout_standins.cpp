// The module's stand-ins: each tells that its feature is not in this build.
#include "layout_standins.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "duvezido_frame.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "layout_table.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 909;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0);
}

// One row: its cells' texts side by side over the columns' widths.
void RowDraw(const DRAWITEMSTRUCT* item, HWND list, const std::string* cells, int count) {
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HBRUSH back = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(dc, &item->rcItem, back);
  DeleteObject(back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT cell = item->rcItem;
  for (int column = 0; column < count; ++column) {
    const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    cell.right = cell.left + (width > 0 ? width : 60);
    RECT text = cell;
    text.left += 2;
    DrawTextA(dc, cells[column].c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    cell.left = cell.right;
  }
}

std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

void LayoutCommandStandIn(int32_t) { Tell(ModuleMainWindow()); }

void LayoutListCommandStandIn(HWND window) { Tell(window); }

int PlaceDeviceSymbolStandIn(HWND window) {
  Tell(window);
  return 0;
}

int DeviceOrderDlgStandIn(HWND window, int*) {
  Tell(window);
  return 0;
}

bool RemovePlacedLayoutItemStandIn(HWND window, int, int32_t, int32_t) {
  Tell(window);
  return false;
}

bool RemovePlacedCabinetViewsStandIn(HWND window) {
  Tell(window);
  return false;
}

BOOL LayoutListRowDrawStandIn(const DRAWITEMSTRUCT* item, HWND list) {
  const int row = static_cast<int>(item->itemData);
  if (row < 0 || row >= LayoutDeviceCount()) return TRUE;
  const PlaceAparatEntry& e = LayoutDeviceEntry(row);
  const LayoutModuleState& m = LayoutModule();
  char page[16] = "";
  if (e.page > 0) std::snprintf(page, sizeof page, "%i.", e.page);
  const std::string cells[] = {
      std::to_string(row + 1), Fixed(e.designation, sizeof e.designation), Fixed(e.typeText, sizeof e.typeText),
      Fixed(e.nominalText, sizeof e.nominalText), e.page > 0 ? m.placedText : m.notPlacedText, page,
      Fixed(e.text267, sizeof e.text267), e.state < kDeviceStatusCount ? m.statusShort[e.state] : "",
  };
  RowDraw(item, list, cells, static_cast<int>(sizeof cells / sizeof cells[0]));
  return TRUE;
}

BOOL CabinetViewRowDrawStandIn(const DRAWITEMSTRUCT* item, HWND list) {
  const int row = static_cast<int>(item->itemData);
  const PlaceAparatHead& head = LayoutTableHead();
  if (row < 0 || row > head.sideViewCount) return TRUE;
  char page[16] = "";
  const int32_t placedPage = row == 0 ? CabinetEntry().page : head.views[row].page;
  if (placedPage > 0) std::snprintf(page, sizeof page, "%i.", placedPage);
  const std::string name = row == 0 ? Fixed(CabinetEntry().text267, sizeof CabinetEntry().text267)
                                    : Fixed(head.views[row].name, sizeof head.views[row].name);
  const std::string cells[] = {std::to_string(row + 1), name, page};
  RowDraw(item, list, cells, 3);
  return TRUE;
}

void CabinetMaterialSyncStandIn(HWND, int, int) { ModuleSystemLog("Layout step not available", "CabinetMaterialSync"); }

void CabinetChangeFollowStandIn(HWND, int) { ModuleSystemLog("Layout step not available", "CabinetChangeFollow"); }

void StampPlanReferencesReadStandIn() { ModuleSystemLog("Layout step not available", "StampPlanReferencesRead"); }
