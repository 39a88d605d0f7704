// The edit panel of the cable list editor, the multi-selection display, the edits of one
// cable and the in-place cell edits of the cable list.
#include "cables/core_order.h"
#include "cablelist/cable_list_edits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cablelist/cable_changes.h"
#include "cablelist/cable_list_dialog.h"
#include "cablelist/cable_list_optical.h"
#include "cablelist/cable_list_rows.h"
#include "cablelist/cable_list_selection.h"
#include "cables/cable_data.h"
#include "cables/cable_type_select.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "moduleentry/list_editors.h"
#include "frame/module_shell.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "stores/cable_end_text.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kLengthMessage = 198;
constexpr size_t kOpticalCodes = 54;

const int32_t kPanelControls[] = {kNameCombo, kNameAdd, kNameRemove, kStateCombo, kDesignationEdit, kTypeButton,
                                   kLengthEdit, kNumberMarkBox, kSpareUp, kSpareDown, kEndAButton, kEndBButton,
                                   kLengthUp, kLengthDown, kSpareEdit, kCoreOrderButton};

std::string CoreWord() { return CableSharedText(232, "ér......."_cp.c_str()); }

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void Store(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  BoundedStrCopy(field, text, size);
}

// Panel texts are set without counting as edits.
class Filling {
 public:
  Filling() : kept_(CableListDialog().filling) { CableListDialog().filling = true; }
  ~Filling() { CableListDialog().filling = kept_; }

 private:
  bool kept_;
};

void Check(HWND dialog, int32_t id, int32_t state) {
  CheckDlgButton(dialog, id, state == 2 ? BST_INDETERMINATE : state ? BST_CHECKED : BST_UNCHECKED);
}

void SpareShow(HWND dialog, int32_t spares) {
  const Filling filling;
  SetDlgItemTextA(dialog, kSpareEdit, (std::to_string(spares) + "." + CoreWord()).c_str());
}

void LengthShow(HWND dialog, double length) {
  const Filling filling;
  char text[32];
  std::snprintf(text, sizeof text, "%8.2f [m]", length);
  SetDlgItemTextA(dialog, kLengthEdit, text);
}

void NumberMarkShow(HWND dialog, char mark) {
  const char text[2] = {mark ? mark : ' ', 0};
  SetDlgItemTextA(dialog, kNumberMarkBox, text);
  Check(dialog, kNumberMarkBox, mark == '*' ? 1 : 0);
}

void TypeShow(HWND dialog, const CableRecord& r) {
  SetDlgItemTextA(dialog, kTypeText, Text(r.groupName, sizeof r.groupName).c_str());
  SetDlgItemTextA(dialog, kConstructionText, Text(r.typeName, sizeof r.typeName).c_str());
  char maker[64] = "";
  const ManufacturerReference reference = CableManufacturer(r);
  GetManufacturerNameText(reference, r.typeLevel1, maker, sizeof maker);
  SetDlgItemTextA(dialog, kManufacturerText, maker);
  EnableWindow(GetDlgItem(dialog, kDataSheetButton), r.typeLevel1 >= 1 && reference.Name[0] ? TRUE : FALSE);
}

void EmptyPanel(HWND dialog) {
  for (int32_t id : {kEndAText, kEndBText, kNumberText, kSignText, kTypeText, kConstructionText, kDesignationEdit,
                     kLengthEdit, kSpareEdit, kManufacturerText})
    SetDlgItemTextA(dialog, id, "-");
  SetDlgItemTextA(dialog, kNameCombo, "");
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetDlgItemTextA(dialog, kNumberMarkBox, " ");
  for (int32_t id : {kEndAButton, kEndBButton, kNumberMarkBox, kListMarkBox, kSignFixedBox}) Check(dialog, id, 0);
  EnableWindow(GetDlgItem(dialog, kDataSheetButton), FALSE);
}

int32_t ShownFirstPlace(const CableEditEntry& e, bool inverted) { return inverted ? e.secondPlace : e.firstPlace; }

void EndsShow(HWND dialog, const CableEditEntry& e) {
  const CableListFilter& f = CableListDialog().filter;
  const bool shown = CableShownSwapped(e, f);
  const bool inverted = shown != (e.endsSwapped != 0);
  const int32_t field = FieldUnit().currentField;
  const int32_t p1 = inverted ? e.secondPlace : e.firstPlace, r1 = inverted ? e.secondPosition : e.firstPosition;
  const int32_t p2 = inverted ? e.firstPlace : e.secondPlace, r2 = inverted ? e.firstPosition : e.secondPosition;
  SetDlgItemTextA(dialog, kEndAText, CableEndSignText(e.current, field, p1, r1, shown).c_str());
  SetDlgItemTextA(dialog, kEndBText, CableEndSignTextReversed(e.current, field, p2, r2, shown).c_str());
  Check(dialog, kEndAButton, shown ? e.current.end2Defined : e.current.end1Defined);
  Check(dialog, kEndBButton, shown ? e.current.end1Defined : e.current.end2Defined);
  (void)ShownFirstPlace;
}

CableListDialogState& S() { return CableListDialog(); }

void Edited(HWND dialog) { CableEditChanged(dialog, S().current); }

CableEditEntry* Single() { return S().multi ? nullptr : CableCurrentEntry(); }

}  // namespace

bool CableCoreOrderDiffers(const CableEditEntry& entry) {
  int32_t map[kCableCoresMaximum];
  std::memcpy(map, entry.coreOrder, sizeof map);
  return CoreOrderByPosition(entry.current, map, false);
}

void CableEditPanelFill(HWND dialog) {
  const Filling filling;
  const CableEditEntry* e = CableCurrentEntry();
  for (int32_t id : kPanelControls) EnableWindow(GetDlgItem(dialog, id), e ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kPositionOrderButton), FALSE);
  if (!e) {
    EmptyPanel(dialog);
    return;
  }
  const CableRecord& r = e->current;
  EndsShow(dialog, *e);
  SetDlgItemTextA(dialog, kNumberText, std::to_string(CableEntryNumber(*e)).c_str());
  SetDlgItemTextA(dialog, kSignText, CableSignLetter(e->sign, e->signFixed ? 1 : 0).c_str());
  Check(dialog, kListMarkBox, e->listMark ? 1 : 0);
  Check(dialog, kSignFixedBox, e->signFixed ? 1 : 0);
  TypeShow(dialog, r);
  SetDlgItemTextA(dialog, kDesignationEdit, Text(r.fieldText, sizeof r.fieldText).c_str());
  SetDlgItemTextA(dialog, kNameCombo, Text(r.name, sizeof r.name).c_str());
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, r.zero78 < kCableStates ? r.zero78 : static_cast<WPARAM>(-1), 0);
  SpareShow(dialog, r.spareCores);
  NumberMarkShow(dialog, r.markChar);
  LengthShow(dialog, r.length);
  EnableWindow(GetDlgItem(dialog, kPositionOrderButton), CableCoreOrderDiffers(*e) ? TRUE : FALSE);
  CableMultiSelectionShow(dialog, 0);
}

int32_t CableMultiSelectionShow(HWND dialog, int32_t refresh) {
  CableListDialogState& s = S();
  const CableEditTable& table = CableEdits();
  if (!table.loaded || table.entries.empty()) return -1;
  const std::vector<int32_t> selected = CableSelectedCables();
  if (selected.empty()) return 0;
  if (selected.size() == 1) {
    const bool was = s.multi;
    s.multi = false;
    if (refresh && (selected[0] != s.current || was)) {
      s.current = selected[0];
      CableEditCoreListFill(dialog);
    }
    return selected[0];
  }
  s.multi = true;
  const CableEditEntry* own = CableCurrentEntry();
  const CableEditEntry& base = own ? *own : table.entries[static_cast<size_t>(selected[0])];
  const Filling filling;
  for (int32_t id : {kEndAText, kEndBText, kNumberText, kSignText, kDesignationEdit, kNameCombo})
    SetDlgItemTextA(dialog, id, "*");
  EnableWindow(GetDlgItem(dialog, kDesignationEdit), FALSE);
  EnableWindow(GetDlgItem(dialog, kNameCombo), FALSE);
  Check(dialog, kSignFixedBox, 0);
  Check(dialog, kListMarkBox, 0);
  int32_t firstSet = 0, secondSet = 0, marks = 0;
  bool sameType = true, sameConstruction = true, sameState = true, sameSpare = true, sameLength = true;
  bool orderDiffers = false;
  for (int32_t index : selected) {
    const CableEditEntry& e = table.entries[static_cast<size_t>(index)];
    const CableRecord& r = e.current;
    const bool shown = CableShownSwapped(e, s.filter);
    firstSet += (shown ? r.end2Defined : r.end1Defined) ? 1 : 0;
    secondSet += (shown ? r.end1Defined : r.end2Defined) ? 1 : 0;
    marks += r.markChar == '*' ? 1 : 0;
    sameType = sameType && r.typeLevel1 == base.current.typeLevel1;
    sameConstruction =
        sameConstruction && r.coreCount == base.current.coreCount && r.typeLevel2 == base.current.typeLevel2;
    sameState = sameState && r.zero78 == base.current.zero78;
    sameSpare = sameSpare && r.spareCores == base.current.spareCores;
    sameLength = sameLength && r.length == base.current.length;
    orderDiffers = orderDiffers || CableCoreOrderDiffers(e);
  }
  const int32_t n = static_cast<int32_t>(selected.size());
  auto tri = [n](int32_t count) { return count == n ? 1 : count == 0 ? 0 : 2; };
  Check(dialog, kEndAButton, tri(firstSet));
  Check(dialog, kEndBButton, tri(secondSet));
  const CableRecord& b = base.current;
  SetDlgItemTextA(dialog, kTypeText, sameType ? Text(b.groupName, sizeof b.groupName).c_str() : "*");
  SetDlgItemTextA(dialog, kConstructionText, sameConstruction ? Text(b.typeName, sizeof b.typeName).c_str() : "*");
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, sameState ? b.zero78 : static_cast<WPARAM>(-1), 0);
  SetDlgItemTextA(dialog, kSpareEdit, ((sameSpare ? std::to_string(b.spareCores) : std::string("*")) + "." + CoreWord()).c_str());
  const int32_t markState = tri(marks);
  SetDlgItemTextA(dialog, kNumberMarkBox, markState == 1 ? "*" : markState == 0 ? " " : "?");
  Check(dialog, kNumberMarkBox, markState);
  if (sameLength) {
    char text[32];
    std::snprintf(text, sizeof text, "%8.2f [m]", b.length);
    SetDlgItemTextA(dialog, kLengthEdit, text);
  } else {
    SetDlgItemTextA(dialog, kLengthEdit, "*");
  }
  EnableWindow(GetDlgItem(dialog, kCoreOrderButton), FALSE);
  EnableWindow(GetDlgItem(dialog, kPositionOrderButton), orderDiffers ? TRUE : FALSE);
  return base.entryState == kEntryCable && own ? s.current : selected[0];
}

std::vector<int32_t> CableEditCoreDrop(CableEditEntry& entry, int32_t* work, const std::vector<int32_t>& selected,
                                       int32_t drop, int32_t current) {
  if (drop < 0) return {};
  const int32_t count = std::min<int32_t>(entry.current.coreCount, kCableCoresMaximum);
  const std::vector<int32_t> received = CoreMapDrop(work, count, selected, drop, current);
  if (received.empty()) return received;
  std::copy(work, work + count, entry.coreOrder);
  return received;
}

int32_t CableSpareCoresTyped(const char* text, int32_t coreCount) {
  const int32_t value = static_cast<int32_t>(std::strtol(text, nullptr, 10));
  if (value < 1) return 0;
  return std::min(value, coreCount > 0 ? coreCount - 1 : 0);
}

namespace {

void DesignationTyped(HWND dialog) {
  CableEditEntry* e = Single();
  if (!e) return;
  char text[18] = "";
  GetDlgItemTextA(dialog, kDesignationEdit, text, 17);
  if (std::strncmp(text, e->current.fieldText, 17) == 0) return;
  Store(e->current.fieldText, sizeof e->current.fieldText, text);
  if (text[5] == '*') {
    e->current.markChar = '*';
    NumberMarkShow(dialog, '*');
  }
  Edited(dialog);
}

void NameChosen(HWND dialog, int32_t code) {
  CableEditEntry* e = Single();
  if (!e) return;
  char text[64] = "";
  if (code == CBN_SELCHANGE) {
    const LRESULT at = SendDlgItemMessageA(dialog, kNameCombo, CB_GETCURSEL, 0, 0);
    if (at < 0) return;
    char chosen[256] = "";
    SendDlgItemMessageA(dialog, kNameCombo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(chosen));
    BoundedStrCopy(text, chosen, 31);
  } else {
    GetDlgItemTextA(dialog, kNameCombo, text, 31);
  }
  if (std::strcmp(text, " ") == 0 || std::strncmp(text, e->current.name, 31) == 0) return;
  Store(e->current.name, sizeof e->current.name, text);
  Edited(dialog);
}

void StateChosen(HWND dialog) {
  const LRESULT at = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
  if (at < 0 || at >= kCableStates) {
    MessageBeep(0);
    return;
  }
  if (CableListStateSet(dialog, static_cast<int32_t>(at))) return;
  CableEditEntry* e = CableCurrentEntry();
  if (!e || e->current.zero78 == at) return;
  e->current.zero78 = static_cast<uint8_t>(at);
  Edited(dialog);
}

void NumberMarkToggle(HWND dialog) {
  if (CableListNumberMarkSet(dialog)) return;
  CableEditEntry* e = CableCurrentEntry();
  if (!e) return;
  e->current.markChar = e->current.markChar == '*' ? ' ' : '*';
  NumberMarkShow(dialog, e->current.markChar);
  Edited(dialog);
}

void EndAssign(HWND dialog, bool firstEnd) {
  if (CableListEndAssignSet(dialog, firstEnd ? 1 : 0)) return;
  CableEditEntry* e = CableCurrentEntry();
  if (!e) return;
  const bool shown = CableShownSwapped(*e, S().filter);
  const bool endB = firstEnd == shown;
  uint8_t& flag = endB ? e->current.end2Defined : e->current.end1Defined;
  flag = flag ? 0 : 1;
  CableEndADeviceFromCores(S().current);
  CableEndBDeviceFromCores(S().current);
  CableEditPanelFill(dialog);
  Edited(dialog);
}

void SpareTyped(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kSpareEdit, text, sizeof text);
  CableEditEntry* e = CableCurrentEntry();
  const int32_t value = CableSpareCoresTyped(text, e ? e->current.coreCount : 0);
  if (CableListSpareCoresSet(dialog, text, value, 0)) return;
  if (!e || e->current.spareCores == value) return;
  e->current.spareCores = static_cast<uint8_t>(value);
  CableEditCoreListRefill(dialog);
  Edited(dialog);
}

void SpareStep(HWND dialog, int32_t delta) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kSpareEdit, text, sizeof text);
  if (CableListSpareCoresSet(dialog, text, 0, delta)) return;
  CableEditEntry* e = CableCurrentEntry();
  if (!e) return;
  const uint8_t before = e->current.spareCores;
  CableSpareStep(e->current, delta);
  SpareShow(dialog, e->current.spareCores);
  if (e->current.spareCores == before) return;
  CableEditCoreListRefill(dialog);
  Edited(dialog);
}

void LengthTyped(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kLengthEdit, text, 10);
  double length = 0;
  if (!CableLengthParse(text, &length)) return;
  if (CableListLengthSet(dialog, text, length)) return;
  CableEditEntry* e = CableCurrentEntry();
  if (!e || (e->current.length == length && (e->current.lengthSource & 1) == 0)) return;
  e->current.length = length;
  e->current.lengthSource = 0;
  Edited(dialog);
  CableSameLengthApply(dialog, length);
}

void LengthLeft(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kLengthEdit, text, 10);
  double length = 0;
  if (text[0] == '*' || CableLengthParse(text, &length)) return;
  VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kLengthMessage, "", MB_ICONSTOP, 0);
}

void LengthStep(HWND dialog, double delta) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kLengthEdit, text, 10);
  double length = 0;
  if (!CableLengthParse(text, &length)) length = 0;
  length += delta;
  if (length <= 0 || length > kCableLengthMaximum) {
    MessageBeep(0);
    return;
  }
  LengthShow(dialog, length);
  LengthTyped(dialog);
}

// The picked type into a cable: texts, numbers, core count, manufacturer, the optical
// codes and the core names; the spare count kept within the cores.
void TypeTake(CableRecord& to, const CableRecord& from) {
  std::memset(to.groupName, 0, 25);
  std::memcpy(to.groupName, from.groupName, 25);
  std::memset(to.typeName, 0, 25);
  std::memcpy(to.typeName, from.typeName, 25);
  to.typeLevel1 = from.typeLevel1;
  to.typeLevel2 = from.typeLevel2;
  to.coreCount = from.coreCount;
  CableManufacturerSet(to, CableManufacturer(from));
  std::memcpy(to.optical, from.optical, sizeof to.optical);
  to.opticalValue = from.opticalValue;
  to.opticalValue2 = from.opticalValue2;
  if (CableTypeIsOptical(from.optical)) to.flags |= 1;
  else to.flags &= static_cast<uint8_t>(~1);
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) std::memcpy(to.core[i].designation, from.core[i].designation, 16);
  CableSparesAfterType(to);
}

void TypePick(HWND dialog) {
  CableListDialogState& s = S();
  if (s.busy) return;
  CableEditEntry* e = CableCurrentEntry();
  if (!e && !s.multi) return;
  s.busy = true;
  SendDlgItemMessageA(dialog, kTypeButton, BM_SETSTATE, TRUE, 0);
  if (e) Cables().record = e->current;
  const int32_t chosen = CableTypeSelect(dialog);
  SendDlgItemMessageA(dialog, kTypeButton, BM_SETSTATE, FALSE, 0);
  s.busy = false;
  if (!chosen || CableListTypeApply(dialog) || !e) return;
  TypeTake(e->current, Cables().record);
  CableEditPanelFill(dialog);
  CableEditCoreListRefill(dialog);
  Edited(dialog);
}

void OpticalEdit(HWND dialog) {
  CableEditEntry* e = CableCurrentEntry();
  if (S().multi) {
    MessageBeep(0);
    return;
  }
  if (!e) return;
  const int16_t type = e->current.typeLevel1, construction = e->current.typeLevel2;
  if (CableListOpticalDialog(dialog, *e) == 0) return;
  // A type picked in the optical dialog keeps the spares within its cores, as a type pick does.
  if (e->current.typeLevel1 != type || e->current.typeLevel2 != construction) CableSparesAfterType(e->current);
  CableEditPanelFill(dialog);
  CableEditCoreListRefill(dialog);
  Edited(dialog);
}

void CoreArrange(HWND dialog) {
  CableListDialogState& s = S();
  CableEditEntry* e = CableCurrentEntry();
  if (s.multi) {
    MessageBeep(0);
    return;
  }
  if (!e || s.busy) return;
  s.busy = true;
  const int32_t result = CoreArrangeDialog(dialog, e->current, s.work, e->current.coreCount);
  s.busy = false;
  if (!result) return;
  for (int32_t i = 0; i < e->current.coreCount; ++i) e->coreOrder[i] = s.work[i];
  InvalidateRect(s.lists[1], nullptr, FALSE);
  Edited(dialog);
  EnableWindow(GetDlgItem(dialog, kPositionOrderButton), CableCoreOrderDiffers(*e) ? TRUE : FALSE);
}

void PositionOrder(HWND dialog) {
  if (CableListSortCoresByPosition(dialog)) return;
  CableEditEntry* e = CableCurrentEntry();
  if (!e) return;
  if (CoreOrderByPosition(e->current, e->coreOrder, true)) Edited(dialog);
  EnableWindow(GetDlgItem(dialog, kPositionOrderButton), FALSE);
  CableEditCoreListRefill(dialog);
}

}  // namespace

void CableEditCommand(HWND dialog, int32_t id, int32_t code) {
  if (S().filling) return;
  switch (id) {
    case kDesignationEdit:
      if (code == EN_CHANGE) DesignationTyped(dialog);
      return;
    case kNameCombo:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) NameChosen(dialog, code);
      return;
    case kStateCombo:
      if (code == CBN_SELCHANGE) StateChosen(dialog);
      return;
    case kNumberMarkBox: NumberMarkToggle(dialog); return;
    case kEndAButton: EndAssign(dialog, true); return;
    case kEndBButton: EndAssign(dialog, false); return;
    case kSpareEdit:
      if (code == EN_CHANGE) SpareTyped(dialog);
      return;
    case kSpareUp: SpareStep(dialog, 1); return;
    case kSpareDown: SpareStep(dialog, -1); return;
    case kLengthEdit:
      if (code == EN_CHANGE) LengthTyped(dialog);
      else if (code == EN_KILLFOCUS) LengthLeft(dialog);
      return;
    case kLengthUp: LengthStep(dialog, 1.0); return;
    case kLengthDown: LengthStep(dialog, -1.0); return;
    case kTypeButton: TypePick(dialog); return;
    case kOpticalButton: OpticalEdit(dialog); return;
    case kCoreOrderButton: CoreArrange(dialog); return;
    case kPositionOrderButton: PositionOrder(dialog); return;
  }
}

int32_t CableCellEditRun(HWND dialog, HWND list, ListControlDesc* record, int32_t column) {
  CableEditEntry* e = Single();
  if (!e) return 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  int32_t move = 0;
  char text[40] = "";
  switch (column) {
    case 2:
      BoundedStrCopy(text, e->current.fieldText, 17);
      ListCtrlTextEditorRun(dialog, list, record, column, text, 17, kDesignationEdit, 1, font, &move);
      return move;
    case 9:
      BoundedStrCopy(text, e->current.name, 31);
      ListCtrlTextEditorRun(dialog, list, record, column, text, 31, kNameCombo, 1, font, &move);
      if (std::strcmp(text, " ") != 0 && std::strncmp(text, e->current.name, 31) != 0) {
        Store(e->current.name, sizeof e->current.name, text);
        SetDlgItemTextA(dialog, kNameCombo, text);
        Edited(dialog);
      }
      return move;
    case 10: {
      std::string states[kCableStates];
      for (int32_t state = 0; state < kCableStates; ++state) states[state] = CableStateListText(state);
      const uint8_t chosen =
          ListCtrlComboEditorRun(dialog, list, record, column, e->current.zero78, states[0].c_str(), states[1].c_str(),
                                 states[2].c_str(), states[3].c_str(), states[4].c_str(), &move);
      if (chosen < kCableStates && chosen != e->current.zero78) {
        e->current.zero78 = chosen;
        SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, chosen, 0);
        Edited(dialog);
      }
      return move;
    }
    case 11:
      std::snprintf(text, sizeof text, "%.2f", e->current.length);
      ListCtrlTextEditorRun(dialog, list, record, column, text, 10, kLengthEdit, 1, font, &move);
      return move;
    case 12:
      std::snprintf(text, sizeof text, "%3i.", e->current.spareCores);
      ListCtrlTextEditorRun(dialog, list, record, column, text, 4, kSpareEdit, 1, font, &move);
      return move;
  }
  return 0;
}

namespace {

struct ChildPlace {
  HWND window;
  int32_t id;
  RECT rect;
};
struct LayoutTemplate {
  HWND dialog = nullptr;
  SIZE client{};
  std::vector<ChildPlace> children;
};
LayoutTemplate g_layout;

void TemplateTake(HWND dialog) {
  g_layout = LayoutTemplate{};
  g_layout.dialog = dialog;
  RECT client{};
  GetClientRect(dialog, &client);
  g_layout.client = {client.right, client.bottom};
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    g_layout.children.push_back({child, GetDlgCtrlID(child), r});
  }
}

const ChildPlace* Child(int32_t id) {
  for (const ChildPlace& c : g_layout.children)
    if (c.id == id) return &c;
  return nullptr;
}

void Place(const ChildPlace& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  SetWindowPos(c.window, nullptr, x, y, std::max(w, 0), std::max(h, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void CableListControlsLayout(HWND dialog) {
  if (g_layout.dialog != dialog) TemplateTake(dialog);
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t dx = std::max<int32_t>(0, client.right - g_layout.client.cx);
  const int32_t dy = std::max<int32_t>(0, client.bottom - g_layout.client.cy);
  const ChildPlace* list = Child(kCableList);
  const ChildPlace* frameP = Child(kPlacePFrame);
  const ChildPlace* frameQ = Child(kPlaceQFrame);
  if (!list || !frameP || !frameQ) return;
  const int32_t panelLeft = list->rect.right + 2;
  // The place lists share the top row beside the filters; they grow in height only when
  // the dialog is well above its template height.
  const int32_t freeWidth = list->rect.right + dx - frameP->rect.left;
  const int32_t pWidth = std::max<int32_t>(frameP->rect.right - frameP->rect.left, freeWidth / 2 - 2);
  const int32_t qWidth = std::max<int32_t>(frameQ->rect.right - frameQ->rect.left, freeWidth - pWidth - 4);
  const int32_t templateHeight = frameP->rect.bottom - frameP->rect.top;
  const double ratio = g_layout.client.cy > 0 ? static_cast<double>(client.bottom) / g_layout.client.cy : 1.0;
  const int32_t rowHeight = ratio > 1.25 ? static_cast<int32_t>((ratio - 0.25) * templateHeight) : templateHeight;
  const int32_t grow = rowHeight - templateHeight;
  const int32_t qLeft = frameP->rect.left + pWidth + 4;
  for (const ChildPlace& c : g_layout.children) {
    const RECT& r = c.rect;
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    if (c.id == kPlacePFrame) Place(c, r.left, r.top, pWidth, rowHeight);
    else if (c.id == kPlacePList) Place(c, r.left, r.top, pWidth - (w < pWidth ? 10 : 10), h + grow);
    else if (c.id == kPlaceQFrame) Place(c, qLeft, r.top, qWidth, rowHeight);
    else if (c.id == kPlaceQList) Place(c, qLeft + 5, r.top, qWidth - 10, h + grow);
    else if (c.id == kCableList) Place(c, r.left, r.top + grow, w + dx, h + dy - grow);
    else if (c.id == kCoreList) Place(c, r.left + dx, r.top, w, h + dy);
    else if (r.top >= list->rect.bottom) Place(c, r.left >= panelLeft ? r.left + dx : r.left, r.top + dy, w, h);
    else if (r.left >= panelLeft) Place(c, r.left + dx, r.top, w, h);
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace circuit
