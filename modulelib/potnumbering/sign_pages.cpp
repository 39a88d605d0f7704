// The pages of the sign dialog.
#include "sign_pages.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/combo_history.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "potential_names.h"
#include "potnumbering/sign_dialog.h"
#include "potnumbering/sign_edit_flow.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

constexpr uint32_t kOptionNumberedBusWires = 0x10000;
constexpr int32_t kBusWireNumber = 105, kBusWireNumberLabel = 107, kBusWireName = 103, kUniqueCombo = 105;
constexpr char kPotentialIni[] = "Potential.Ini";
constexpr char kUniqueSection[] = "UnigueName";

void StructureError(HWND window) {
  VolmarkBoxQuestion(window, ModuleResourceInstance(), -1,
                     "VOLMARK System Error!\nCan not load Potencial structure! [LOG:002]", 16, 0);
}

template <typename Rows>
void ComboFill(HWND page, int32_t control, const Rows& rows, int32_t chosen, bool byDescription) {
  HWND combo = GetDlgItem(page, control);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  int32_t selected = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& text = byDescription ? rows[i].DESCRIPTION : rows[i].NAME;
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (rows[i].ID == chosen) selected = static_cast<int32_t>(i);
  }
  if (!rows.empty()) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void OptionControlsEnable(bool on) {
  HWND dialog = SignDialog().dialog;
  EnableWindow(GetDlgItem(dialog, kSignPotentialsUnused), on ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kSignOptionsFrame), on ? TRUE : FALSE);
}

bool NumberedBusWires() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kOptionNumberedBusWires);
}

// The ID of the chosen entry of a list combo box; -1 when the choice is none or beyond
// the list (the page beeps then).
template <typename Rows>
int32_t ChosenId(HWND page, int32_t control, const Rows& rows) {
  const LRESULT at = SendMessageA(GetDlgItem(page, control), CB_GETCURSEL, 0, 0);
  if (at < 0 || static_cast<size_t>(at) >= rows.size()) {
    MessageBeep(0);
    return -1;
  }
  return rows[static_cast<size_t>(at)].ID;
}

int32_t ChosenNumber(HWND page) {
  const LRESULT at = SendMessageA(GetDlgItem(page, kNumberCombo), CB_GETCURSEL, 0, 0);
  const LRESULT count = SendMessageA(GetDlgItem(page, kNumberCombo), CB_GETCOUNT, 0, 0);
  if (at < 0 || at >= count) {
    MessageBeep(0);
    return -1;
  }
  return static_cast<int32_t>(at);
}

void SubGroupLabelShow(HWND page, const logical::PotentialDisplayRecord& record) {
  SetDlgItemTextA(page, kSubGroupLabel, SubGroupLabelText(record.acGroupId));
}

// The comparison list of the name rule for the page's sub-group and letters.
void ComparisonLoad(HWND page, const logical::PotentialDisplayRecord& record) {
  if (record.mainGroup == kMainAc) SubGroupPotentialsLoad(page, record.acSubGroupId, record.acAlphabeticId);
  else SubGroupPotentialsLoad(page, record.dcSubGroupId, -1);
}

}  // namespace

SignPageLists& SignLists() {
  static SignPageLists lists;
  return lists;
}

void SignListsClear() { SignLists() = SignPageLists{}; }

namespace {

// Runs a load of the potential tables; a database that does not hold them is told to the
// user and the load is refused.
template <class Load>
bool PotentialTablesLoad(HWND window, Load load) {
  try {
    load();
    return true;
  } catch (const std::string&) {
    StructureError(window);
    return false;
  }
}

}  // namespace

bool SignGroupsLoad(HWND window, int32_t mainGroup) {
  return PotentialTablesLoad(window, [&] {
    Potencial_Group query;
    query.SetOrderBy("SEQ");
    SignLists().groups = QueryGroupsOfMainGroup(query, mainGroup);
  });
}

bool SignSubGroupsLoad(HWND window, int32_t group) {
  return PotentialTablesLoad(window, [&] {
    Potencial_SubGroup query;
    query.SetOrderBy("SEQ");
    SignLists().subGroups = QuerySubGroupsOfGroup(query, group);
  });
}

bool SignAlphabeticsLoad(HWND window, int32_t group) {
  return PotentialTablesLoad(window, [&] {
    Potencial_Alphabetic query;
    query.SetOrderBy("SEQ");
    SignLists().alphabetics = QueryAlphabeticsOfGroup(query, group);
  });
}

bool SignSubGroupLoad(HWND window, int32_t id) {
  return PotentialTablesLoad(window, [&] {
    LoadPotentialSubGroupWhere(PotentialNaming().subGroup, "ID=?", {SqlValue::Of(id)});
  });
}

bool SignAlphabeticLoad(HWND window, int32_t id) {
  return PotentialTablesLoad(window, [&] {
    LoadPotentialAlphabeticWhere(PotentialNaming().alphabetic, "ID=?", {SqlValue::Of(id)});
  });
}

int32_t NumberIndexAdjust(int32_t index, int32_t span) { return span > 0 ? std::min(index, span + 1) : 1; }

const char* SubGroupLabelText(int32_t acGroup) {
  static char planSign[38] = "";
  static char voltage[25] = "";
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    std::snprintf(planSign, sizeof planSign, "%-37s", "Plansign:");
    std::snprintf(voltage, sizeof voltage, "%-24s", "Voltage:");
    char text[38] = "";
    if (LoadStringA(ModuleResourceInstance(), 1001, text, sizeof planSign) > 0) BoundedStrCopy(planSign, text, sizeof planSign);
    if (LoadStringA(ModuleResourceInstance(), 1002, text, sizeof voltage) > 0) BoundedStrCopy(voltage, text, sizeof voltage);
  }
  return acGroup == 1 ? planSign : voltage;
}

void AcGroupComboFill(HWND page, const logical::PotentialDisplayRecord& record) {
  ComboFill(page, kGroupCombo, SignLists().groups, record.acGroupId, true);
}
void SubGroupComboFill(HWND page, const logical::PotentialDisplayRecord& record) {
  ComboFill(page, kSubGroupCombo, SignLists().subGroups, record.acSubGroupId, false);
  SubGroupLabelShow(page, record);
}
void AlphabeticComboFill(HWND page, const logical::PotentialDisplayRecord& record) {
  ComboFill(page, kAlphabeticCombo, SignLists().alphabetics, record.acAlphabeticId, false);
}
void DcGroupComboFill(HWND page, const logical::PotentialDisplayRecord& record) {
  ComboFill(page, kGroupCombo, SignLists().groups, record.dcGroupId, true);
}
void DcSubGroupComboFill(HWND page, const logical::PotentialDisplayRecord& record) {
  ComboFill(page, kSubGroupCombo, SignLists().subGroups, record.dcSubGroupId, false);
}

bool AcGroupChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t groupId) {
  if (groupId == record.acGroupId) return false;
  record.acGroupId = groupId;
  PotentialNaming().subGroup.Clear();
  if (!SignSubGroupsLoad(page, groupId)) return false;
  const SignPageLists& lists = SignLists();
  record.acSubGroupId = lists.subGroups.empty() ? 0 : lists.subGroups[0].ID;
  if (!SignAlphabeticsLoad(page, groupId)) return false;
  record.acAlphabeticId = lists.alphabetics.empty() ? 0 : lists.alphabetics[0].ID;
  if (!SignAlphabeticLoad(page, record.acAlphabeticId) || !SignSubGroupLoad(page, record.acSubGroupId)) return false;
  record.acNumberIndex = NumberIndexAdjust(record.acNumberIndex, PotentialNaming().subGroup.IDELTA);
  AlphabeticComboFill(page, record);
  SubGroupComboFill(page, record);
  ComparisonLoad(page, record);
  return true;
}

bool AcSubGroupChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t subGroupId) {
  if (subGroupId == record.acSubGroupId) return false;
  record.acSubGroupId = subGroupId;
  if (!SignSubGroupLoad(page, subGroupId)) return false;
  record.acNumberIndex = NumberIndexAdjust(record.acNumberIndex, PotentialNaming().subGroup.IDELTA);
  ComparisonLoad(page, record);
  return true;
}

bool AcAlphabeticChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t alphabeticId) {
  if (alphabeticId == record.acAlphabeticId) return false;
  record.acAlphabeticId = alphabeticId;
  if (!SignAlphabeticLoad(page, alphabeticId)) return false;
  ComparisonLoad(page, record);
  return true;
}

bool DcGroupChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t groupId) {
  if (groupId == record.dcGroupId) return false;
  record.dcGroupId = groupId;
  PotentialNaming().subGroup.Clear();
  if (!SignSubGroupsLoad(page, groupId)) return false;
  const SignPageLists& lists = SignLists();
  record.dcSubGroupId = lists.subGroups.empty() ? 0 : lists.subGroups[0].ID;
  if (!SignSubGroupLoad(page, record.dcSubGroupId)) return false;
  record.dcNumberIndex = NumberIndexAdjust(record.dcNumberIndex, PotentialNaming().subGroup.IDELTA);
  DcSubGroupComboFill(page, record);
  ComparisonLoad(page, record);
  return true;
}

bool DcSubGroupChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t subGroupId) {
  if (subGroupId == record.dcSubGroupId) return false;
  record.dcSubGroupId = subGroupId;
  if (!SignSubGroupLoad(page, subGroupId)) return false;
  record.dcNumberIndex = NumberIndexAdjust(record.dcNumberIndex, PotentialNaming().subGroup.IDELTA);
  ComparisonLoad(page, record);
  return true;
}

INT_PTR CALLBACK AcSignPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  switch (message) {
    case WM_INITDIALOG:
      OptionControlsEnable(true);
      if (record.mainGroup != kMainAc) {
        record.mainGroup = kMainAc;
        if (!SignGroupsLoad(page, kMainAc) || !SignSubGroupsLoad(page, record.acGroupId) ||
            !SignAlphabeticsLoad(page, record.acGroupId) || !SignSubGroupLoad(page, record.acSubGroupId) ||
            !SignAlphabeticLoad(page, record.acAlphabeticId))
          return TRUE;
      }
      AcGroupComboFill(page, record);
      AlphabeticComboFill(page, record);
      SubGroupComboFill(page, record);
      ComparisonLoad(page, record);
      SignDialogRefresh(true);
      return TRUE;
    case WM_DRAWITEM: NumberComboDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), record); return TRUE;
    case WM_COMMAND: {
      if (HIWORD(wParam) != CBN_SELCHANGE) return FALSE;
      const SignPageLists& lists = SignLists();
      bool changed = false;
      switch (LOWORD(wParam)) {
        case kGroupCombo:
          if (const int32_t id = ChosenId(page, kGroupCombo, lists.groups); id >= 0) changed = AcGroupChoose(page, record, id);
          break;
        case kAlphabeticCombo:
          if (const int32_t id = ChosenId(page, kAlphabeticCombo, lists.alphabetics); id >= 0)
            changed = AcAlphabeticChoose(page, record, id);
          break;
        case kSubGroupCombo:
          if (const int32_t id = ChosenId(page, kSubGroupCombo, lists.subGroups); id >= 0)
            changed = AcSubGroupChoose(page, record, id);
          break;
        case kNumberCombo:
          if (const int32_t n = ChosenNumber(page); n >= 0 && n != record.acNumberIndex) {
            record.acNumberIndex = n;
            changed = true;
          }
          break;
        default: return FALSE;
      }
      if (changed) SignDialogRefresh(true);
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK DcSignPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  switch (message) {
    case WM_INITDIALOG:
      OptionControlsEnable(true);
      if (record.mainGroup != kMainDc) {
        record.mainGroup = kMainDc;
        if (!SignGroupsLoad(page, kMainDc)) return TRUE;
        if (record.dcGroupId < 1) DcSelectionDefaults(page, record);
        if (!SignSubGroupsLoad(page, record.dcGroupId) || !SignSubGroupLoad(page, record.dcSubGroupId)) return TRUE;
      }
      DcGroupComboFill(page, record);
      DcSubGroupComboFill(page, record);
      ComparisonLoad(page, record);
      SignDialogRefresh(true);
      return TRUE;
    case WM_DRAWITEM: NumberComboDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), record); return TRUE;
    case WM_COMMAND: {
      if (HIWORD(wParam) != CBN_SELCHANGE) return FALSE;
      const SignPageLists& lists = SignLists();
      switch (LOWORD(wParam)) {
        case kGroupCombo:
          if (const int32_t id = ChosenId(page, kGroupCombo, lists.groups); id >= 0 && DcGroupChoose(page, record, id))
            SignDialogRefresh(true);
          return TRUE;
        case kSubGroupCombo:
          if (const int32_t id = ChosenId(page, kSubGroupCombo, lists.subGroups);
              id >= 0 && DcSubGroupChoose(page, record, id))
            SignDialogRefresh(true);
          return TRUE;
        case kNumberCombo: {
          const int32_t n = ChosenNumber(page);
          if (n < 0) return TRUE;
          // Without the automatic entry the first position is the first number.
          const int32_t index = static_cast<int32_t>(SendMessageA(GetDlgItem(page, kNumberCombo), CB_GETITEMDATA,
                                                                   static_cast<WPARAM>(n), 0));
          if (index != record.dcNumberIndex) {
            record.dcNumberIndex = index;
            SignDialogRefresh(false);
          }
          return TRUE;
        }
      }
      return FALSE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK BusWireSignPageDlgProc(HWND page, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  OptionControlsEnable(false);
  if (NumberedBusWires()) {
    const std::string shown = record.busNumber >= 1 ? std::to_string(record.busNumber)
                                                    : std::string(record.busName, strnlen(record.busName, sizeof record.busName));
    SetDlgItemTextA(page, kBusWireNumber, shown.c_str());
  } else {
    ShowWindow(GetDlgItem(page, kBusWireNumber), SW_HIDE);
    ShowWindow(GetDlgItem(page, kBusWireNumberLabel), SW_HIDE);
  }
  record.mainGroup = kMainBusWire;
  SetDlgItemTextA(page, kBusWireName, std::string(record.busName, strnlen(record.busName, sizeof record.busName)).c_str());
  SignDialogRefresh(false);
  return TRUE;
}

INT_PTR CALLBACK UniqueSignPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  switch (message) {
    case WM_INITDIALOG:
      OptionControlsEnable(false);
      SendDlgItemMessageA(page, kUniqueCombo, CB_LIMITTEXT, 31, 0);
      ComboHistoryLoad(page, kUniqueCombo, kUniqueSection, kPotentialIni);
      record.mainGroup = kMainUnique;
      SetDlgItemTextA(page, kUniqueCombo, std::string(record.uniqueName, strnlen(record.uniqueName, sizeof record.uniqueName)).c_str());
      SignDialogRefresh(false);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kUniqueCombo: {
          char text[32] = "";
          if (HIWORD(wParam) == CBN_EDITCHANGE) {
            GetDlgItemTextA(page, kUniqueCombo, text, sizeof text);
          } else if (HIWORD(wParam) == CBN_SELCHANGE) {
            HWND combo = GetDlgItem(page, kUniqueCombo);
            const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
            if (at < 0 || SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >= static_cast<LRESULT>(sizeof text))
              return TRUE;
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
          } else {
            return FALSE;
          }
          if (std::strncmp(text, record.uniqueName, sizeof record.uniqueName) == 0) return TRUE;
          std::memset(record.uniqueName, 0, sizeof record.uniqueName);
          BoundedStrCopy(record.uniqueName, text, sizeof record.uniqueName);
          SignDialogRefresh(false);
          return TRUE;
        }
        case kHistoryRemove: {
          int changed = 0;
          ComboHistoryRemoveText(page, kUniqueCombo, kUniqueSection, kPotentialIni, 32, &changed);
          return TRUE;
        }
        case kHistoryAdd: {
          int changed = 0;
          ComboHistoryWrite(page, kUniqueCombo, kUniqueSection, kPotentialIni, 32, &changed);
          return TRUE;
        }
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace potnumbering
