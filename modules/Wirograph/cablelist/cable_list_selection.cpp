// The popup menu of the cable list and the edits of every selected cable.
#include "cables/core_order.h"
#include "cablelist/cable_list_selection.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cablelist/cable_changes.h"
#include "cablelist/cable_list_dialog.h"
#include "cablelist/cable_list_optical.h"
#include "cablelist/cable_list_rows.h"
#include "cables/cable_data.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "optical_data.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace circuit {

namespace {

CableListDialogState& S() { return CableListDialog(); }

CableEditEntry& Entry(int32_t index) { return CableEdits().entries[static_cast<size_t>(index)]; }

// The selected cables, or none when the dialog edits one cable itself.
bool Taken(std::vector<int32_t>* selected) {
  if (!S().multi) return false;
  *selected = CableSelectedCables();
  return true;
}

std::string CoreWord() { return CableSharedText(232, "ér......."_cp.c_str()); }

struct MenuTexts {
  std::string endA, endB, numbering, type, state, undoOne, undoAll, on, off, positions, optical;
};
const MenuTexts& Texts() {
  static MenuTexts t;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    t.endA = ModuleString(259, "A kábel 'Honnan' végének készülékhez rendelés..............."_cp.c_str());
    t.endB = ModuleString(270, "A kábel 'Hová' végének készülékhez rendelés.................."_cp.c_str());
    t.numbering = ModuleString(271, "A kábel azonosító automatikus sorszám kiegészítés............"_cp.c_str());
    t.type = ModuleString(257, "Típus és szerkezet módosítás............."_cp.c_str());
    t.state = ModuleString(258, "költségkód beállítás:............."_cp.c_str());
    t.undoOne = ModuleString(272, "A módosítások törlése a kijelölt kábelen..........."_cp.c_str());
    t.undoAll = ModuleString(273, "A módosítások törlése az összes kábelen!!!........."_cp.c_str());
    t.on = ModuleString(274, "BE kapcsolás........"_cp.c_str());
    t.off = ModuleString(275, "KI kapcsolás........"_cp.c_str());
    t.positions = ModuleString(281, "Kábel erek rendezése 'Pozíció szerint'................"_cp.c_str());
    t.optical = ModuleString(395, "Optikai kábel adatai..............."_cp.c_str());
  }
  return t;
}

constexpr char kTab[] = "\t ";
constexpr char kArrow[] = "---> ";

}  // namespace

void CableListPopupMenu(HWND dialog) {
  const std::vector<int32_t> selected = CableSelectedCables();
  bool anyChanged = false, orderDiffers = false;
  bool allState[kCableStates] = {true, true, true, true, true};
  for (int32_t index : selected) {
    const CableEditEntry& e = Entry(index);
    anyChanged = anyChanged || (e.changeFlags & ~kComparisonOpenBit) != 0;
    for (int32_t state = 0; state < kCableStates; ++state) allState[state] = allState[state] && e.current.zero78 == state;
    orderDiffers = orderDiffers || CableCoreOrderDiffers(e);
  }
  if (selected.empty())
    for (bool& all : allState) all = false;
  const bool tableChanged = CableChangesDetect(nullptr);
  const CableEditEntry* current = CableCurrentEntry();
  const int32_t currentState = current ? current->current.zero78 : -1;
  const MenuTexts& t = Texts();
  auto toggle = [&](int32_t id) {
    return std::string(kTab) + kArrow + (IsDlgButtonChecked(dialog, id) == BST_CHECKED ? t.off : t.on);
  };
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuA(menu, MF_STRING, kEndAButton, (t.endA + toggle(kEndAButton)).c_str());
  AppendMenuA(menu, MF_STRING, kEndBButton, (t.endB + toggle(kEndBButton)).c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, kNumberMarkBox, (t.numbering + toggle(kNumberMarkBox)).c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, kTypeButton, (t.type + kTab + "(>>>)").c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, kOpticalButton, (t.optical + kTab + " /Insert").c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  const int32_t stateCommands[kCableStates] = {32211, 32212, 32213, 32214, 32218};
  for (int32_t state = 0; state < kCableStates; ++state) {
    const std::string text = (state == 0 ? t.state : std::string(" ")) + kTab + kArrow + CableStateListText(state);
    UINT flags = MF_STRING;
    if (state == currentState) flags |= MF_CHECKED;
    if (allState[state]) flags |= MF_GRAYED;
    AppendMenuA(menu, flags, stateCommands[state], text.c_str());
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, orderDiffers ? MF_STRING : MF_STRING | MF_GRAYED, kPositionOrderButton, t.positions.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, anyChanged ? MF_STRING : MF_STRING | MF_GRAYED, kUndoSelectedButton,
              (t.undoOne + kTab + " /Delete").c_str());
  AppendMenuA(menu, tableChanged ? MF_STRING : MF_STRING | MF_GRAYED, kUndoAllButton, t.undoAll.c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

int32_t CableListNumberMarkSet(HWND dialog) {
  std::vector<int32_t> selected;
  if (!Taken(&selected)) return 0;
  const char mark = IsDlgButtonChecked(dialog, kNumberMarkBox) == BST_CHECKED ? ' ' : '*';
  for (int32_t index : selected) {
    CableEditEntry& e = Entry(index);
    if (e.current.markChar == mark) continue;
    e.current.markChar = mark;
    CableEditChanged(dialog, index);
  }
  const CableEditEntry* current = CableCurrentEntry();
  const char shown = current ? current->current.markChar : mark;
  const char caption[2] = {shown ? shown : ' ', 0};
  SetDlgItemTextA(dialog, kNumberMarkBox, caption);
  CheckDlgButton(dialog, kNumberMarkBox, shown == '*' ? BST_CHECKED : BST_UNCHECKED);
  return 1;
}

int32_t CableListSortCoresByPosition(HWND dialog) {
  std::vector<int32_t> selected;
  if (!Taken(&selected)) return 0;
  for (int32_t index : selected) {
    CableEditEntry& e = Entry(index);
    if (CoreOrderByPosition(e.current, e.coreOrder, true)) CableEditChanged(dialog, index);
  }
  if (CableCurrentEntry()) {
    EnableWindow(GetDlgItem(dialog, kPositionOrderButton), FALSE);
    CableEditCoreListRefill(dialog);
  }
  return 1;
}

int32_t CableListStateSet(HWND dialog, int32_t state) {
  std::vector<int32_t> selected;
  if (!Taken(&selected)) return 0;
  for (int32_t index : selected) {
    CableEditEntry& e = Entry(index);
    if (e.current.zero78 == state) continue;
    e.current.zero78 = static_cast<uint8_t>(state);
    CableEditChanged(dialog, index);
  }
  return 1;
}

int32_t CableListEndAssignSet(HWND dialog, int32_t firstEnd) {
  std::vector<int32_t> selected;
  if (!Taken(&selected)) return 0;
  const int32_t box = firstEnd ? kEndAButton : kEndBButton;
  const uint8_t value = IsDlgButtonChecked(dialog, box) == BST_CHECKED ? 0 : 1;
  for (int32_t index : selected) {
    CableEditEntry& e = Entry(index);
    // The first end is end A, exchanged by the stored order and once more when the list
    // shows the end at P first.
    const bool endB = (firstEnd != 0) == CableShownSwapped(e, S().filter);
    uint8_t& flag = endB ? e.current.end2Defined : e.current.end1Defined;
    if (flag == value) continue;
    flag = value;
    CableEndADeviceFromCores(index);
    CableEndBDeviceFromCores(index);
    CableEditChanged(dialog, index);
  }
  CheckDlgButton(dialog, box, value ? BST_CHECKED : BST_UNCHECKED);
  return 1;
}

int32_t CableListLengthSet(HWND dialog, const char* text, double length) {
  std::vector<int32_t> selected;
  if (!Taken(&selected)) return 0;
  if (text && text[0] == '*') return 1;
  for (int32_t index : selected) {
    CableEditEntry& e = Entry(index);
    if (e.current.length == length) continue;
    e.current.length = length;
    e.current.lengthSource = 0;
    CableEditChanged(dialog, index);
  }
  return 1;
}

int32_t CableListSpareCoresSet(HWND dialog, const char* text, int32_t value, int32_t mode) {
  std::vector<int32_t> selected;
  if (!Taken(&selected)) return 0;
  // The mixed mark is no value to give; the steps go from each cable's own count.
  if (mode == 0 && text && text[0] == '*') return 1;
  bool currentChanged = false;
  for (int32_t index : selected) {
    CableEditEntry& e = Entry(index);
    int32_t spares = mode == 0 ? value : e.current.spareCores + mode;
    if (spares > e.current.coreCount - 1) spares = e.current.coreCount - 1;
    if (spares < 0) spares = 0;
    if (spares == e.current.spareCores) continue;
    e.current.spareCores = static_cast<uint8_t>(spares);
    currentChanged = currentChanged || index == S().current;
    CableEditChanged(dialog, index);
  }
  if (currentChanged) {
    SetDlgItemTextA(dialog, kSpareEdit, (std::to_string(Entry(S().current).current.spareCores) + "." + CoreWord()).c_str());
    CableEditCoreListRefill(dialog);
  }
  return 1;
}

int32_t CableListTypeApply(HWND dialog) {
  std::vector<int32_t> selected;
  if (!Taken(&selected)) return 0;
  const CableRecord& from = Cables().record;
  const bool optical = CableTypeIsOptical(from.optical);
  bool spareMixed = false;
  int32_t firstSpare = -1;
  for (int32_t index : selected) {
    CableRecord& r = Entry(index).current;
    if (std::memcmp(r.groupName, from.groupName, 25) == 0 && std::memcmp(r.typeName, from.typeName, 28) == 0 &&
        r.typeLevel1 == from.typeLevel1 && r.typeLevel2 == from.typeLevel2 && r.coreCount == from.coreCount)
      continue;
    std::memset(r.groupName, 0, sizeof r.groupName);
    std::memcpy(r.groupName, from.groupName, 25);
    std::memset(r.typeName, 0, sizeof r.typeName);
    std::memcpy(r.typeName, from.typeName, 28);
    r.typeLevel1 = from.typeLevel1;
    r.typeLevel2 = from.typeLevel2;
    r.coreCount = from.coreCount;
    if (optical) {
      r.flags |= 1;
      std::memcpy(r.optical, from.optical, sizeof r.optical);
      r.opticalValue = from.opticalValue;
      r.opticalValue2 = from.opticalValue2;
    } else {
      r.flags &= static_cast<uint8_t>(~1);
    }
    CableSparesAfterType(r);
    if (firstSpare < 0) firstSpare = r.spareCores;
    else if (firstSpare != r.spareCores) spareMixed = true;
    CableEditChanged(dialog, index);
  }
  const CableEditEntry* current = CableCurrentEntry();
  const std::string spare = spareMixed || !current ? std::string("*") : std::to_string(current->current.spareCores);
  SetDlgItemTextA(dialog, kSpareEdit, (spare + "." + CoreWord()).c_str());
  if (current) {
    SetDlgItemTextA(dialog, kTypeText, std::string(current->current.groupName, strnlen(current->current.groupName, 25)).c_str());
    SetDlgItemTextA(dialog, kConstructionText,
                    std::string(current->current.typeName, strnlen(current->current.typeName, 28)).c_str());
  }
  CableEditCoreListRefill(dialog);
  return 1;
}

}  // namespace circuit
