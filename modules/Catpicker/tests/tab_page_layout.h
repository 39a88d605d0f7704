// Test support: what is wrong with the placing of a dialog's tab page, as a user would
// see it: a page that is not its template's size or reaches outside the tab's display
// area, or a tab control that covers another shown control of the dialog.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace catpicker_test {

inline std::vector<std::string> TabPageLayoutFaults(HWND dialog, int tabId, HWND page, int pageCx, int pageCy,
                                                    const std::vector<int>& coversAllowed = {}) {
  std::vector<std::string> faults;
  HWND tabs = GetDlgItem(dialog, tabId);
  if (!tabs || !page) return {"no tab control or no page"};
  RECT area{}, placed{}, size{0, 0, pageCx, pageCy}, tabRect{};
  GetClientRect(tabs, &area);
  TabCtrl_AdjustRect(tabs, FALSE, &area);
  MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&area), 2);
  GetWindowRect(page, &placed);
  MapDialogRect(page, &size);
  if (placed.right - placed.left != size.right || placed.bottom - placed.top != size.bottom)
    faults.push_back("the page is not its template's size");
  if (placed.left < area.left || placed.top < area.top || placed.right > area.right || placed.bottom > area.bottom)
    faults.push_back("the page reaches outside the tab's display area");
  GetWindowRect(tabs, &tabRect);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == tabs || !IsWindowVisible(child)) continue;
    bool allowed = false;
    for (int id : coversAllowed) allowed |= GetDlgCtrlID(child) == id;
    RECT r{};
    GetWindowRect(child, &r);
    if (!allowed && r.left < tabRect.right && tabRect.left < r.right && r.top < tabRect.bottom &&
        tabRect.top < r.bottom)
      faults.push_back("the tab covers control " + std::to_string(GetDlgCtrlID(child)));
  }
  return faults;
}

}  // namespace catpicker_test
