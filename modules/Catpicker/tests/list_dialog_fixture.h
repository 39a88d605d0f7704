// The fixture of the list dialogs over all sources: the picker bound to its resources,
// the filter switches of Qualified.Ini neutral, the list dialog answered by the test's
// handler, and the texts of the list's rows read as the user sees them.
#pragma once

#include "catpicker_fixture.h"

#include <string>
#include <vector>

#include "dialogs/catpicker_binding.h"
#include "win32_automation.h"

namespace catpicker_test {

class ListDialogTest : public CatpickerTest {
 protected:
  void ListSetUp(const char* dialog, AutomationDialogHandler handler) {
    CatpickerTest::SetUp();
    ResourcesInstall();
    records_.ell->KeepRunning = 1;
    Shell().opticalLoad = [](HWND) { return int32_t{1}; };
    Shell().kindStateRead = [](HWND, int32_t) { return int32_t{0}; };
    Shell().flagRead = [](HWND, int32_t, const char*) { return int32_t{0}; };
    Shell().flagSave = [](HWND, int32_t, const char*, int32_t*, int32_t) {};
    dialog_ = dialog;
    AutomationAnswerDialog(dialog_, handler, nullptr);
  }
  void TearDown() override {
    AutomationAnswerDialog(dialog_, nullptr, nullptr);
    modulekit::DataBaseUnitCloseQuiet(kOwnUnit);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }
  const char* dialog_ = "";
};

// The dialog's messages handled until its worker has loaded the rows (at most 5 s).
inline void ListLoadWait(bool (*loading)()) {
  MSG message;
  for (int i = 0; i < 5000; ++i) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    if (i > 0 && !loading()) break;
    Sleep(1);
  }
}

// The page shown in the tab control 1651 of a dialog with pages (null: none).
inline HWND ListPageOf(HWND dialog) {
  HWND tabs = GetDlgItem(dialog, 1651);
  char name[32] = {};
  if (!tabs || !GetClassNameA(tabs, name, sizeof name) || std::string(name) != "SysTabControl32") return nullptr;
  return GetWindow(tabs, GW_CHILD);
}

// The list of a list dialog: 1651 of the dialog, or 1402 of the page shown.
inline HWND ListControlOf(HWND dialog) {
  if (HWND page = ListPageOf(dialog)) return GetDlgItem(page, 1402);
  return GetDlgItem(dialog, 1651);
}

// Each row of the dialog's list: its first `columns` cells joined by "|".
inline std::vector<std::string> ListRowsRead(HWND dialog, int columns) {
  std::vector<std::string> rows;
  HWND list = ListControlOf(dialog);
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string row;
    for (int c = 0; c < columns; ++c) {
      char text[64] = {};
      ListView_GetItemText(list, i, c, text, sizeof text);
      row.append(c ? "|" : "").append(cp1250::ToUtf8(text));
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace catpicker_test
