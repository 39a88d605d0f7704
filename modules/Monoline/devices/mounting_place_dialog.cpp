// The single-line mounting place dialog and the delete of the places no device uses.
#include "devices/mounting_place_dialog.h"

#include <algorithm>
#include <string>

#include "moduleentry/dialog_tips.h"
#include "frame/module_shell.h"
#include "base/page_bookkeeping.h"
#include "plans/mounting_places.h"
#include "plans/place_dialogs.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "base/variants.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDeleteUnusedButton = 1615;
constexpr int kDeleteUnusedTip = 4664;
constexpr int kUnusedList = 10301;
constexpr int kNothingUnused = 4665;
constexpr int kInformationIcon = 64;

ToolTipList g_tips;
// The record indexes the delete dialog offers.
std::vector<int> g_offered;

bool ProjectLevel() {
  const int field = CurrentProjectSettings().currentField;
  return field == 0 || field == kProjectLevelField;
}

int PlacesInUse() {
  int count = 0;
  for (int i = 0; i < Places().count && i < static_cast<int>(Places().records.size()); ++i)
    count += Places().records[i].order >= 1;
  return count;
}

void DefinitionStart(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, kDeleteUnusedButton), ProjectLevel() && PlacesInUse() > 0);
  SetToolTipWindow(&g_tips, dialog, kDeleteUnusedButton, kDeleteUnusedTip, 0);
}

void DeleteUnused(HWND dialog) {
  if (!ProjectLevel()) {
    MessageBeep(MB_OK);
    return;
  }
  if (!SingleLineUnusedPlacesDeleteBox(dialog)) return;
  // The deletion is written: the dialog can only be left with OK now.
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  PlaceDefinitionListRefill(dialog);
  EnableWindow(GetDlgItem(dialog, kDeleteUnusedButton), PlacesInUse() > 0);
}

std::string PlaceText(const PlaceRecord& r) {
  std::string text(r.name, strnlen(r.name, sizeof r.name));
  const std::string description(r.description, strnlen(r.description, sizeof r.description));
  if (!description.empty()) text += " - " + description;
  return text;
}

INT_PTR CALLBACK UnusedPlacesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND list = GetDlgItem(dialog, kUnusedList);
      for (int index : g_offered) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PlaceText(Places().records[index]).c_str()));
      }
      // All of them are offered for the delete; the user takes out the ones to keep.
      SendMessageA(list, LB_SETSEL, TRUE, -1);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        HWND list = GetDlgItem(dialog, kUnusedList);
        std::vector<int> chosen;
        for (size_t row = 0; row < g_offered.size(); ++row)
          if (SendMessageA(list, LB_GETSEL, row, 0) > 0) chosen.push_back(g_offered[row]);
        g_offered = chosen;
        EndDialog(dialog, chosen.empty() ? IDCANCEL : IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

std::vector<int> SingleLineUnusedPlaces(int unit) {
  const PlaceStore& store = Places();
  std::vector<bool> used(static_cast<size_t>(std::max(store.count, 0)), false);
  // The loaded letter lists are the device dialogs'; the walk leaves them as they were.
  const LetterListStore kept = LetterLists();
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) >= 0) {
    const int codes = lists.codeCount;
    for (int c = 0; c < codes; ++c) {
      if (SignNumbersRead(unit, lists.codes[c].group) < 0) continue;
      for (int n = 0; n < lists.numberCount; ++n) {
        const int place = lists.numbers[n].place;
        if (place >= 1 && place <= static_cast<int>(used.size())) used[static_cast<size_t>(place - 1)] = true;
      }
    }
  }
  lists = kept;
  std::vector<int> unused;
  for (int i = 0; i < store.count && i < static_cast<int>(store.records.size()); ++i)
    if (store.records[i].order >= 1 && !used[static_cast<size_t>(i)]) unused.push_back(i);
  return unused;
}

void SingleLinePlacesRemove(const std::vector<int>& records) {
  PlaceStore& store = Places();
  for (int index : records)
    if (index >= 0 && index < static_cast<int>(store.records.size())) store.records[index].order = 0;
  PlaceOrderIndexBuild();
  PlaceOrderRenumber();
  const std::vector<int> order = PlaceOrderList();
  PlaceEditState& e = PlaceEditor();
  if (std::find(order.begin(), order.end(), e.currentPlace - 1) == order.end()) {
    e.currentPlace = order.empty() ? 1 : order.front() + 1;
    e.currentSubPlace = 0;
  }
  store.currentPlace = e.currentPlace;
  PlaceOrderIndexBuild();
}

int SingleLineUnusedPlacesDeleteBox(HWND owner) {
  g_offered = SingleLineUnusedPlaces(FieldUnit().unit);
  if (g_offered.empty()) {
    ModuleMessageBox(owner, kNothingUnused, "", kInformationIcon, 0);
    return 0;
  }
  if (DialogBoxParamA(ModuleResourceInstance(), "SzerhelyDeleteBox", owner, UnusedPlacesDlgProc, 0) != IDOK)
    return 0;
  SingleLinePlacesRemove(g_offered);
  g_offered.clear();
  return SingleLinePlacesWrite(0) == 0 ? 1 : 0;
}

INT_PTR CALLBACK SingleLineSzerhelyMegadDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  if (message == WM_COMMAND && LOWORD(wParam) == kDeleteUnusedButton) {
    DeleteUnused(dialog);
    return TRUE;
  }
  const INT_PTR handled = SzerhelyMegadDlg(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG) DefinitionStart(dialog);
  return handled;
}

void SingleLineMountingPlaceCommand() {
  ChooseCurrentMountingPlace(ProjectLevel() ? "SzerhelyMegadRootBox" : "SzerhelyMegadBox",
                             SingleLineSzerhelyMegadDlg);
}
