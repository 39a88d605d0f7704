// The cable list editor: the list of the rows, the detail controls of the current row,
// each change written into the row at once, the list file written on OK.
#include "cablelists/cable_list_editor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "moduleentry/list_editors.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

using namespace cable_editor;

namespace {

constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kHistoryFile[] = "TerminalsName.Ini";
constexpr char kHistorySection[] = "KabelNames";
constexpr int32_t kHelpTopic = 100, kRestoreDefaults = 1006, kButtonSetState = 243;
constexpr int32_t kSignEntries = 63;

struct EditorWindow {
  ToolTipList tips{};
  bool showing = false;  // the details are being filled: their change notifications commit nothing
};
EditorWindow& W() {
  static EditorWindow w;
  return w;
}

bool CurrentProject() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectDataVersion == 39;
}

bool RowValid() {
  const int32_t row = CableList().currentRow;
  return CableListCount() > 0 && row >= 0 && row < CableListCount();
}

bool MarkerRow(const CableListRecord& r) { return IsCommonCableRow(r) || IsErrorRow(r); }

void Text(HWND dialog, int32_t id, char* buffer, int32_t size) {
  buffer[0] = 0;
  GetDlgItemTextA(dialog, id, buffer, size);
}

template <typename Ids>
void Enable(HWND dialog, const Ids& ids, bool on) {
  for (int32_t id : ids) EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// A text field of the row from the control: `taken` characters, the field cleared to its
// width first; true when it changed.
bool TakeText(HWND dialog, int32_t id, char* field, size_t width, int32_t taken) {
  char text[64] = {};
  Text(dialog, id, text, taken + 1);
  if (std::strncmp(field, text, width) == 0 && std::strlen(text) <= width) return false;
  std::memset(field, 0, width);
  std::memcpy(field, text, std::min(std::strlen(text), width - 1));
  return true;
}

void Changed() { CableList().changed = 1; }

void AmountShow(HWND dialog, int32_t id, double value, const char* unit) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f%s", value, std::string(unit, strnlen(unit, 11)).c_str());
  SetDlgItemTextA(dialog, id, text);
}

void SerialShow(HWND dialog, int32_t serial) {
  char text[16];
  std::snprintf(text, sizeof text, "%i.", serial);
  SetDlgItemTextA(dialog, kSerial, text);
}

double LeadingNumber(HWND dialog, int32_t id, int32_t taken) {
  char text[32] = {};
  Text(dialog, id, text, taken + 1);
  return std::strtod(text, nullptr);
}

bool EndDesignationTake(HWND dialog, int32_t id, CableEnd& end) {
  if (!TakeText(dialog, id, end.endText, sizeof end.endText, 33)) return false;
  std::memset(end.placeText, 0, sizeof end.placeText);
  std::memcpy(end.placeText, end.endText, std::min<size_t>(strnlen(end.endText, 35), 17));
  return true;
}

// The amount as its control shows it ("%.2f"): a text left as shown is no new amount, so
// a length of more decimals, and a path length's flags, stay when the row is only left.
double AmountShown(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", value);
  return std::strtod(text, nullptr);
}

bool AmountTyped(double typed, double value) { return typed != value && typed != AmountShown(value); }

bool LengthTake(HWND dialog, CableListRecord& r) {
  const double length = LeadingNumber(dialog, kLength, 11);
  if (!AmountTyped(length, r.length)) return false;
  r.length = length;
  r.lengthFlags = 0;
  return true;
}

// Step 6 of the commit: the end fields follow the field of an own cable; a common cable
// whose two ends lie in one field becomes that field's cable.
bool FieldRulesApply(CableListRecord& r, int32_t merge) {
  bool changed = false;
  if (IsErrorRow(r)) return false;
  if (!IsCommonCableRow(r)) {
    for (CableEnd* e : {&r.endA, &r.endB}) {
      if (std::strncmp(e->fieldText, r.fieldText, 18) == 0) continue;
      std::memcpy(e->fieldText, r.fieldText, 18);
      changed = true;
    }
  } else if (merge == 1 && std::strncmp(r.endA.fieldText, r.endB.fieldText, 18) == 0) {
    std::memcpy(r.fieldText, r.endA.fieldText, 18);
    changed = true;
  }
  return changed;
}

ManufacturerReference Reference(const CableListRecord& r) { return r.catalogue; }

void CataloguesShow(HWND dialog, const CableListRecord* cable, const CableListRecord* material) {
  char name[64] = "-";
  if (cable) GetManufacturerNameText(Reference(*cable), cable->catalogueEntry, name, sizeof name);
  SetDlgItemTextA(dialog, kTypeCatalogue, cable ? name : "-");
  EnableWindow(GetDlgItem(dialog, kTypeSheet),
               cable && cable->catalogueEntry > 0 && cable->catalogue.Name[0] && CurrentProject());
  std::strcpy(name, "-");
  if (material) GetManufacturerNameText(Reference(*material), material->catalogueEntry, name, sizeof name);
  SetDlgItemTextA(dialog, kMaterialCatalogue, material ? name : "-");
  EnableWindow(GetDlgItem(dialog, kMaterialSheet),
               material && material->catalogueEntry > 0 && material->catalogue.Name[0] && CurrentProject());
}

void CostComboFill(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kCostCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (const char* t : CableListEditorTextsGet().costLong)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
}

void SignComboFill(HWND combo) {
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int32_t e = 0; e < kSignEntries; ++e) {
    char code[8] = {};
    CableSignText(e + 1, code, sizeof code);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code));
  }
}

void Step(HWND dialog, int32_t id) {
  if (!RowValid()) return;
  CableListRecord& r = CableListRow(CableList().currentRow);
  CableListEditorState& s = CableListEditorKept();
  if (id == kSerialUp || id == kSerialDown) {
    if (IsOtherMaterialRow(r)) return;
    const int32_t serial = static_cast<int32_t>(LeadingNumber(dialog, kSerial, 4));
    if (id == kSerialUp) SerialShow(dialog, serial + 1);
    else if (serial >= 2) SerialShow(dialog, serial - 1);
    return;
  }
  const bool quantity = id == kQuantityUp || id == kQuantityDown;
  if (quantity != IsOtherMaterialRow(r)) return;
  const int32_t control = quantity ? kQuantity : kLength;
  double value = LeadingNumber(dialog, control, quantity ? 19 : 11);
  if (id == kLengthUp || id == kQuantityUp) {
    if (value + 1 > 100000) return;
    value += 1;
  } else {
    if (value <= 1) return;
    value -= 1;
  }
  AmountShow(dialog, control, value, s.unit);
}

void Tooltips(HWND dialog) {
  SetModulRc(ModuleResourceInstance());
  W().tips = {};
  const struct {
    int32_t control, text, source;
  } tips[] = {{kHistoryAdd, 15002, 1}, {kHistoryWrite, 15001, 1}, {kTypeChange, 15008, 1}, {kMaterialChange, 15010, 1},
              {kTypeSheet, 1673, 1},   {kMaterialSheet, 1673, 1},  {kOpenOther, 4901, 0}};
  for (const auto& t : tips) SetToolTipWindow(&W().tips, dialog, t.control, t.text, t.source);
}

void Init(HWND dialog) {
  CableListEditorState& s = CableListEditorKept();
  ListControlDesc& columns = CableListColumns();
  if (!s.defaultsTaken) {
    std::memcpy(s.defaultWidths, columns.currentWidths, sizeof s.defaultWidths);
    s.defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  LoadKabFile(CableListState().listName);
  const struct {
    int32_t id, limit;
  } limits[] = {{kFieldText, 16},      {kSerial, 4},           {kDesignation, 16}, {kEndA, 34},
                {kEndB, 34},           {kEndADescription, 32}, {kEndBDescription, 32}, {kEndAField, 17},
                {kEndBField, 17},      {kLength, 15},          {kQuantity, 20}};
  for (const auto& l : limits) SendDlgItemMessageA(dialog, l.id, EM_LIMITTEXT, static_cast<WPARAM>(l.limit), 0);
  SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, 30, 0);
  SetDlgItemTextA(dialog, kListName, CableListState().listName);
  SignComboFill(GetDlgItem(dialog, kSignCombo));
  CostComboFill(dialog);
  ComboHistoryLoad(dialog, kNameCombo, kHistorySection, kHistoryFile);
  CableList().currentRow = 0;
  CableListEditor().emptyText = CableListEditorTextsGet().emptyList;
  CableListButtonsEnable(dialog);
  CableListDetailsShow(dialog);
  s.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &columns, kUserListIni);
  ListCtrlRowsReset(s.list, &columns, CableListCount(), 0);
  CableListColumnTitles(s.list, &columns,
                        RowValid() && IsOtherMaterialRow(CableListRow(CableList().currentRow)) ? 1 : 0, 1);
  CheckDlgButton(dialog, kPlaceInfo, CableListEditor().placeInfoOption ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kOpenDocument), CableListDocumentExists() ? TRUE : FALSE);
  Tooltips(dialog);
}

void Destroy(HWND dialog) {
  CableListEditorState& s = CableListEditorKept();
  DestroyToolTipWindow(&W().tips, dialog);
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  ListCtrlColumnWidthsSave(&s.list, &CableListColumns(), kUserListIni);
  s.list = nullptr;
  CableListMemoryFree();
}

// A command that opens another dialog: its button pressed meanwhile, a second click ignored.
template <typename F>
void Busy(HWND dialog, int32_t id, F run) {
  CableListEditorState& s = CableListEditorKept();
  if (s.busy) return;
  s.busy = 1;
  HWND button = GetDlgItem(dialog, id);
  if (button) SendMessageA(button, kButtonSetState, 1, 0);
  run();
  if (button) SendMessageA(button, kButtonSetState, 0, 0);
  s.busy = 0;
}

void SheetShow(HWND dialog, int32_t id) {
  if (!RowValid()) return;
  const CableListRecord& r = CableListRow(CableList().currentRow);
  const bool material = id == kMaterialSheet;
  if (material != IsOtherMaterialRow(r)) return;
  GetQualifiedDataBase_Property(dialog, r.catalogue, material ? 8 : 6, id);
}

void ComboChange(HWND dialog, int32_t id, int32_t code) {
  if (!RowValid()) return;
  CableListRecord& r = CableListRow(CableList().currentRow);
  CableListEditorState& s = CableListEditorKept();
  const int32_t row = CableList().currentRow;
  HWND combo = GetDlgItem(dialog, id);
  if (id == kNameCombo) {
    if (code == CBN_SELCHANGE) {
      const LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
      if (sel < 0) return;
      char text[64] = {};
      SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
      text[30] = 0;
      if (std::strncmp(r.name, text, sizeof r.name) == 0) return;
      std::memset(r.name, 0, sizeof r.name);
      std::memcpy(r.name, text, std::strlen(text));
      Changed();
      CableListRowRedraw(dialog, row);
    } else if (code == CBN_EDITCHANGE && TakeText(dialog, kNameCombo, r.name, sizeof r.name, 30)) {
      Changed();
      CableListRowRedraw(dialog, row);
    }
    return;
  }
  if (code != CBN_SELCHANGE) return;
  const LRESULT e = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (id == kSignCombo) {
    if (e < 0 || e >= kSignEntries) return (void)MessageBeep(MB_OK);
    s.signCode = static_cast<int32_t>(e) + 1;
    if (r.signCode == s.signCode) return;
    r.signCode = static_cast<uint8_t>(s.signCode);
  } else {
    if (e < 0 || e > 4) return (void)MessageBeep(MB_OK);
    s.costCode = static_cast<int32_t>(e);
    if (r.costCode == s.costCode) return;
    r.costCode = static_cast<uint8_t>(s.costCode);
  }
  Changed();
  CableListRowRedraw(dialog, row);
}

void Command(HWND dialog, int32_t id, int32_t code) {
  CableListEditorState& s = CableListEditorKept();
  if (code == EN_CHANGE) {
    if (!W().showing && CableFieldCommit(dialog, id) == 0) CableListRowRedraw(dialog, CableList().currentRow);
    return;
  }
  if (id == kSignCombo || id == kCostCombo || id == kNameCombo) return ComboChange(dialog, id, code);
  switch (id) {
    case IDOK:
      CableListEditsCommit(dialog, 1);
      SaveKabFile(CableListState().listName);
      EndDialog(dialog, 1);
      return;
    case IDCANCEL:
    case kClose: EndDialog(dialog, 0); return;
    case kHelp: SystemHelpShow(dialog, "CablePlan", kHelpTopic); return;
    case kAbout:
      if (CableListEntryBind().about) CableListEntryBind().about(dialog);
      return;
    case kDelete: CableRowsDelete(dialog, 1); return;
    case kGenerate:
      Busy(dialog, id, [&] { CableListGenerateDialog(dialog); });
      CableList().currentRow = 0;
      CableListEditorRefresh(dialog);
      return;
    case kProcess:
      CableListEditsCommit(dialog, 1);
      Busy(dialog, id, [&] { CableListProcessDialog(dialog); });
      return;
    case kOpenDocument: CableListDocumentOpen(dialog); return;
    case kPlaceInfo:
      CableListEditor().placeInfoOption = CableListEditor().placeInfoOption ? 0 : 1;
      CheckDlgButton(dialog, kPlaceInfo, CableListEditor().placeInfoOption ? BST_CHECKED : BST_UNCHECKED);
      ListCtrlRedrawVisible(s.list);
      return;
    case kCopyToEnd: CableRowsCopy(dialog, 1); return;
    case kCopyInFront: CableRowsCopy(dialog, 0); return;
    case kCommonSwitch: CableCommonSwitch(dialog); return;
    case kOpenOther: Busy(dialog, id, [&] { CableListOpenOther(dialog); }); return;
    case kReorder: Busy(dialog, id, [&] { CableListReorderDialog(dialog); }); return;
    case kTypeChange: Busy(dialog, id, [&] { CableTypeChange(dialog); }); return;
    case kMaterialChange: Busy(dialog, id, [&] { MaterialChange(dialog); }); return;
    case kNewCable: Busy(dialog, id, [&] { CableRowNew(dialog); }); return;
    case kNewMaterial: Busy(dialog, id, [&] { MaterialRowNew(dialog); }); return;
    case kTypeSheet:
    case kMaterialSheet: SheetShow(dialog, id); return;
    case kLengthUp:
    case kLengthDown:
    case kQuantityUp:
    case kQuantityDown:
    case kSerialUp:
    case kSerialDown: Step(dialog, id); return;
    case kHistoryWrite: {
      int changed = 0;
      ComboHistoryWrite(dialog, kNameCombo, kHistorySection, kHistoryFile, 31, &changed);
      return;
    }
    case kHistoryAdd: {
      int changed = 0;
      ComboHistoryAddText(dialog, kNameCombo, kHistorySection, kHistoryFile, 31, &changed);
      return;
    }
    default:
      if (id >= kCostFirst && id <= kCostLast) CostCodeSetSelected(dialog, id);
      return;
  }
}

void RemoveKey(HWND dialog) {
  if (RowValid()) CableRowsDelete(dialog, 0);
  else MessageBeep(MB_OK);
}
void InsertKey(HWND dialog) {
  if (RowValid()) CableRowsCopy(dialog, 0);
  else MessageBeep(MB_OK);
}
void DoubleClick(HWND dialog) {
  CableCellEditStart(dialog);
  CableListRowRedraw(dialog, CableList().currentRow);
}
void RightClick(HWND dialog) { CableListPopup(dialog); }

void Notify(HWND dialog, const NMHDR* n) {
  if (!n || static_cast<int32_t>(n->idFrom) != kList) return;
  ListControlNotify(dialog, kList, n, &CableListColumns(), CableRowSelect, RemoveKey, InsertKey, DoubleClick,
                    RightClick, CurrentProject() ? 1 : 0);
}

}  // namespace

CableListEditorState& CableListEditorKept() {
  static CableListEditorState state;
  return state;
}

ListControlDesc& CableListColumns() {
  static const int32_t widths[13] = {20, 52, 28, 82, 100, 100, 18, 110, 110, 110, 123, 54, 56};
  static ListControlDesc record = ListCtrlRecordMake("SetKabelList", 13, 20051, kList, widths);
  return record;
}

void CableListRowRedraw(HWND dialog, int32_t row) {
  HWND list = GetDlgItem(dialog, kList);
  if (list && row >= 0) SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

void CableListEditorRefresh(HWND dialog) {
  CableListEditorState& s = CableListEditorKept();
  CableListButtonsEnable(dialog);
  CableListDetailsShow(dialog);
  HWND list = GetDlgItem(dialog, kList);
  ListCtrlRowsReset(list, &CableListColumns(), CableListCount(), CableList().currentRow);
  CableListColumnTitles(list, &CableListColumns(),
                        RowValid() && IsOtherMaterialRow(CableListRow(CableList().currentRow)) ? 1 : 0, 0);
  (void)s;
}

void CableListDetailsShow(HWND dialog) {
  W().showing = true;
  CableListEditorState& s = CableListEditorKept();
  const bool project = CurrentProject();
  const bool valid = RowValid();
  const CableListRecord* row = valid ? &CableListRow(CableList().currentRow) : nullptr;
  const CableListRecord* cable = row && !IsOtherMaterialRow(*row) ? row : nullptr;
  const CableListRecord* material = row && IsOtherMaterialRow(*row) ? row : nullptr;
  const auto cableIds = {kCommonSwitch, kSerial,   kSignCombo,       kDesignation,     kEndA,     kEndB,
                         kTypeChange,   kLength,   kCostCombo,       kCopyToEnd,       kEndADescription,
                         kEndBDescription, kLengthUp, kLengthDown, kSerialUp, kSerialDown, kNameCombo,
                         kHistoryWrite, kHistoryAdd, kTypeSheet};
  const auto materialIds = {kMaterialChange, kQuantity, kQuantityUp, kQuantityDown, kMaterialSheet};
  Enable(dialog, cableIds, project && cable);
  Enable(dialog, materialIds, project && material);
  Enable(dialog, std::initializer_list<int32_t>{kFieldText}, project && cable && !MarkerRow(*cable));
  Enable(dialog, std::initializer_list<int32_t>{kEndAField, kEndBField}, project && cable && MarkerRow(*cable));
  Enable(dialog, std::initializer_list<int32_t>{IDOK, kNewCable, kNewMaterial}, project);
  const auto put = [&](int32_t id, const char* text, size_t size) {
    SetDlgItemTextA(dialog, id, cable ? std::string(text, strnlen(text, size)).c_str() : "-");
  };
  const CableListRecord empty{};
  const CableListRecord& c = cable ? *cable : empty;
  put(kFieldText, c.fieldText, 16);
  if (cable) SerialShow(dialog, c.serial);
  else SetDlgItemTextA(dialog, kSerial, "-");
  put(kDesignation, c.designation, 16);
  put(kEndA, c.endA.endText, 34);
  put(kEndB, c.endB.endText, 34);
  put(kEndADescription, c.endA.description, 32);
  put(kEndBDescription, c.endB.description, 32);
  put(kEndAField, c.endA.fieldText, 17);
  put(kEndBField, c.endB.fieldText, 17);
  if (cable) AmountShow(dialog, kLength, c.length, c.unit);
  else SetDlgItemTextA(dialog, kLength, "-");
  put(kType, c.type, 25);
  put(kConstruction, c.construction, 28);
  put(kNameCombo, c.name, 30);
  SendDlgItemMessageA(dialog, kSignCombo, CB_SETCURSEL, cable && c.signCode >= 1 ? c.signCode - 1 : 0, 0);
  SendDlgItemMessageA(dialog, kCostCombo, CB_SETCURSEL, cable ? c.costCode : 0, 0);
  if (material) {
    SetDlgItemTextA(dialog, kMaterialType, std::string(material->type, strnlen(material->type, 42)).c_str());
    SetDlgItemTextA(dialog, kMaterialName,
                    std::string(material->construction, strnlen(material->construction, 59)).c_str());
    AmountShow(dialog, kQuantity, material->length, material->unit);
  } else {
    for (int32_t id : {kMaterialType, kMaterialName, kQuantity}) SetDlgItemTextA(dialog, id, "-");
  }
  CataloguesShow(dialog, cable, material);
  if (row) {
    s.signCode = row->signCode;
    s.costCode = row->costCode;
    std::memcpy(s.unit, row->unit, sizeof s.unit);
  }
  s.materialPending = 0;
  s.materialNumber = 0;
  W().showing = false;
}

int32_t CableFieldCommit(HWND dialog, int32_t control) {
  if (!RowValid()) return 1;
  CableListRecord& r = CableListRow(CableList().currentRow);
  bool changed = false;
  if (IsOtherMaterialRow(r)) {
    if (control != kQuantity) return 1;
    const double quantity = LeadingNumber(dialog, kQuantity, 19);
    changed = AmountTyped(quantity, r.length);
    if (changed) r.length = quantity;
  } else {
    switch (control) {
      case kFieldText:
        if (!MarkerRow(r)) changed = TakeText(dialog, kFieldText, r.fieldText, sizeof r.fieldText, 16);
        break;
      case kSerial: {
        char text[8] = {};
        Text(dialog, kSerial, text, 5);
        const int16_t serial = static_cast<int16_t>(std::atoi(text));
        changed = serial != r.serial;
        if (changed) r.serial = serial;
        break;
      }
      case kDesignation: changed = TakeText(dialog, kDesignation, r.designation, sizeof r.designation, 16); break;
      case kEndA: changed = EndDesignationTake(dialog, kEndA, r.endA); break;
      case kEndB: changed = EndDesignationTake(dialog, kEndB, r.endB); break;
      case kEndADescription:
        changed = TakeText(dialog, kEndADescription, r.endA.description, sizeof r.endA.description, 31);
        break;
      case kEndBDescription:
        changed = TakeText(dialog, kEndBDescription, r.endB.description, sizeof r.endB.description, 31);
        break;
      case kEndAField:
        if (MarkerRow(r)) changed = TakeText(dialog, kEndAField, r.endA.fieldText, sizeof r.endA.fieldText, 16);
        break;
      case kEndBField:
        if (MarkerRow(r)) changed = TakeText(dialog, kEndBField, r.endB.fieldText, sizeof r.endB.fieldText, 16);
        break;
      case kLength: changed = LengthTake(dialog, r); break;
      default: return 1;
    }
  }
  if (!changed) return 1;
  Changed();
  return 0;
}

void CableLengthPropagate(const char* endA, const char* endB, const char* field, double length) {
  HWND dialog = nullptr;
  if (CableListEditorKept().list) dialog = GetParent(CableListEditorKept().list);
  for (int32_t i = 0; i < CableListCount(); ++i) {
    CableListRecord& r = CableListRow(i);
    if (std::strncmp(r.fieldText, field, 18) != 0 || (r.lengthFlags & 1)) continue;
    const bool same = std::strncmp(r.endA.endText, endA, 35) == 0 && std::strncmp(r.endB.endText, endB, 35) == 0;
    const bool crossed = std::strncmp(r.endA.endText, endB, 35) == 0 && std::strncmp(r.endB.endText, endA, 35) == 0;
    if ((!same && !crossed) || r.length == length) continue;
    r.length = length;
    Changed();
    if (dialog) CableListRowRedraw(dialog, i);
  }
}

void CableListEditsCommit(HWND dialog, int32_t merge) {
  if (!RowValid()) return;
  CableListRecord& r = CableListRow(CableList().currentRow);
  if (IsOtherMaterialRow(r)) {
    CableFieldCommit(dialog, kQuantity);
    return;
  }
  for (int32_t id : {kFieldText, kSerial, kDesignation, kEndA, kEndADescription, kEndB, kEndBDescription, kEndAField,
                     kEndBField, kLength})
    CableFieldCommit(dialog, id);
  CableLengthPropagate(r.endA.endText, r.endB.endText, r.fieldText, r.length);
  CableListEditorState& s = CableListEditorKept();
  if (r.signCode != s.signCode && s.signCode >= 1 && s.signCode <= kSignEntries) {
    r.signCode = static_cast<uint8_t>(s.signCode);
    Changed();
  }
  if (r.costCode != s.costCode && s.costCode >= 0 && s.costCode <= 4) {
    r.costCode = static_cast<uint8_t>(s.costCode);
    Changed();
  }
  if (TakeText(dialog, kNameCombo, r.name, sizeof r.name, 30)) Changed();
  if (FieldRulesApply(r, merge)) Changed();
}

void CableRowSelect(HWND dialog, intptr_t item) {
  const int32_t row = static_cast<int32_t>(item);
  if (row < 0 || row >= CableListCount()) return (void)MessageBeep(MB_OK);
  CableListEditorState& s = CableListEditorKept();
  if (row != CableList().currentRow) {
    CableListEditsCommit(dialog, 1);
    CableList().currentRow = row;
    CableListColumns().currentRow = row;
    const bool other = IsOtherMaterialRow(CableListRow(row));
    CableListColumnTitles(GetDlgItem(dialog, kList), &CableListColumns(), other ? 1 : 0, 0);
    CableListButtonsEnable(dialog);
    CableListDetailsShow(dialog);
  }
  if (!s.continueColumn) return;
  const CableListRecord& r = CableListRow(row);
  const bool other = IsOtherMaterialRow(r);
  const int32_t column = s.continueColumn;
  const bool has = other ? column == 12 || column == 13 : !(column == 2 && MarkerRow(r));
  if (!has) {
    s.continueColumn = 0;
    return;
  }
  CableCellEditStart(dialog);
}

// The in-place editors. The column is the continue mark's when one is set, else the one
// under the cursor in the current row.
void CableCellEditStart(HWND dialog) {
  CableListEditorState& s = CableListEditorKept();
  if (!RowValid() || !CurrentProject()) {
    s.continueColumn = 0;
    return;
  }
  HWND list = GetDlgItem(dialog, kList);
  ListControlDesc& d = CableListColumns();
  const int32_t row = CableList().currentRow;
  int32_t column = s.continueColumn;
  s.continueColumn = 0;
  if (!column) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(list, &p);
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    if (p.y <= rect.top || p.y >= rect.bottom) return;
    int32_t left = rect.left;
    for (int32_t k = 1; k <= 13; ++k) {
      const int32_t right = left + d.currentWidths[k - 1];
      if (p.x > left && p.x < right) {
        column = k;
        break;
      }
      left = right;
    }
  }
  if (!column) return;
  CableListRecord& r = CableListRow(row);
  const bool other = IsOtherMaterialRow(r);
  int32_t move = 0;
  auto text = [&](int32_t control, int32_t size) {
    char value[64] = {};
    Text(dialog, control, value, size + 1);
    ListCtrlTextEditorRun(dialog, list, &d, column - 1, value, size + 1, control, 0, nullptr, &move);
  };
  if (other) {
    if (column >= 4 && column <= 11) return (void)PostMessageA(dialog, WM_COMMAND, kMaterialChange, 0);
    if (column == 13) text(kQuantity, 19);
  } else {
    switch (column) {
      case 2:
        if (!MarkerRow(r)) text(kFieldText, 16);
        break;
      case 3: text(kSerial, 4); break;
      case 4: text(kDesignation, 16); break;
      case 5: text(kEndA, 33); break;
      case 6: text(kEndB, 33); break;
      case 7: {
        const uint8_t e = SignCodeComboEdit(dialog, list, &d, 6, s.signCode - 1, &move);
        if (!(e & 0x80) && e < kSignEntries) {
          SendDlgItemMessageA(dialog, kSignCombo, CB_SETCURSEL, e, 0);
          s.signCode = e + 1;
          if (r.signCode != e + 1) r.signCode = static_cast<uint8_t>(e + 1), Changed();
        }
        break;
      }
      case 8:
      case 9:
      case 10: PostMessageA(dialog, WM_COMMAND, kTypeChange, 0); return;
      case 11:
        // Text put into a combo tells no change: the name is taken when the editor ends.
        text(kNameCombo, 30);
        if (TakeText(dialog, kNameCombo, r.name, sizeof r.name, 30)) Changed();
        break;
      case 13: text(kLength, 11); break;
      default: break;
    }
  }
  if (column == 12) {
    const auto& t = CableListEditorTextsGet().costLong;
    const auto combo = CableListEntryBind().cellCombo ? CableListEntryBind().cellCombo : ListCtrlComboEditorRun;
    const uint8_t e = combo(dialog, list, &d, 11, static_cast<uint8_t>(s.costCode), t[0], t[1], t[2], t[3], t[4], &move);
    if (e <= 4) {
      SendDlgItemMessageA(dialog, kCostCombo, CB_SETCURSEL, e, 0);
      s.costCode = e;
      if (r.costCode != e) r.costCode = e, Changed();
    }
  }
  CableListRowRedraw(dialog, row);
  // The editor gave the list the key that ended it: the list makes the next row current
  // itself, and the row change starts this column's editor there.
  if (move == VK_DOWN || move == VK_UP) s.continueColumn = column;
}

namespace {

struct SignPopup {
  HWND popup = nullptr;
  uint8_t chosen = 255;
  int32_t key = 0;
  bool registered = false;
};
SignPopup& P() {
  static SignPopup p;
  return p;
}

LRESULT CALLBACK SignPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SignPopup& p = P();
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        const LRESULT sel = SendMessageA(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0);
        p.chosen = sel >= 0 && sel < kSignEntries ? static_cast<uint8_t>(sel) : 255;
        DestroyWindow(window);
      } else if (HIWORD(wParam) == CBN_CLOSEUP || HIWORD(wParam) == CBN_KILLFOCUS) {
        PostMessageA(window, WM_USER, 0, 0);
      }
      return 0;
    case WM_USER: DestroyWindow(window); return 0;
    case WM_DESTROY:
      if (p.popup == window) p.popup = nullptr;
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

uint8_t SignCodeComboEdit(HWND dialog, HWND list, ListControlDesc* record, int32_t column, int32_t current,
                          int32_t* move) {
  SignPopup& p = P();
  if (move) *move = 0;
  constexpr char kClass[] = "KabelListControlComboWnd";
  if (!p.registered) {
    WNDCLASSA c{};
    c.style = 2059;
    c.lpfnWndProc = SignPopupProc;
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    c.lpszClassName = kClass;
    if (!RegisterClassA(&c)) {
      UnregisterClassA(kClass, nullptr);
      if (!RegisterClassA(&c)) {
        BaseMessageBox(dialog, "Window create ERROR!!!", "Create KabelListControlComboWnd", MB_ICONSTOP);
        return 255;
      }
    }
    p.registered = true;
  }
  const int32_t row = CableList().currentRow;
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  int32_t left = rect.left;
  for (int32_t k = 0; k < column; ++k) left += record->currentWidths[k];
  const int32_t width = std::max(record->currentWidths[column], 40), height = rect.bottom - rect.top;
  POINT at{left - GetSystemMetrics(SM_CXDLGFRAME), rect.top};
  ClientToScreen(list, &at);
  p.chosen = 255;
  p.popup = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE | WS_BORDER, at.x, at.y, width, height + 4, dialog,
                            nullptr, nullptr, nullptr);
  if (!p.popup) return 255;
  HWND combo = CreateWindowExA(0, "combobox", "", CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, width,
                               height + 200, p.popup, reinterpret_cast<HMENU>(999), nullptr, nullptr);
  if (HFONT font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)))
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  SignComboFill(combo);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
  SetFocus(combo);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  MSG m;
  const int32_t count = CableListCount();
  while (p.popup && GetMessageA(&m, nullptr, 0, 0) > 0) {
    if (m.message == WM_KEYDOWN) {
      const WPARAM k = m.wParam;
      if (k == VK_RETURN || k == VK_ESCAPE || k == VK_UP || k == VK_DOWN) {
        DestroyWindow(p.popup);
        // As the other in-place editors: the list takes the key and moves by one row.
        if (k == VK_ESCAPE) continue;
        const WPARAM step = k == VK_UP ? VK_UP : VK_DOWN;
        PostMessageA(list, WM_KEYDOWN, step, 0);
        if (move && step == VK_DOWN && row + 1 < count) *move = VK_DOWN;
        if (move && step == VK_UP && row > 0) *move = VK_UP;
        continue;
      }
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return p.chosen;
}

INT_PTR CALLBACK SetKabelListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CableListEditorState& s = CableListEditorKept();
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return LOWORD(wParam) == IDOK;
    case WM_NOTIFY: Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return TRUE;
      if (item->CtlType == ODT_LISTVIEW) {
        CableListRowDraw(item, &CableListColumns());
        return TRUE;
      }
      const UINT id = item->CtlID;
      if (id == kLengthUp || id == kLengthDown || id == kQuantityUp || id == kQuantityDown || id == kSerialUp ||
          id == kSerialDown)
        CheckIncrementButton(item, (id == kLengthUp || id == kQuantityUp || id == kSerialUp) ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return FALSE;
      if (drop < 0) CableRowsDelete(dialog, 0);
      else CableRowsMove(dialog, drop);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      else if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&W().tips, dialog);
      return FALSE;
    case WM_SETCURSOR: CallToolTipWindow(&W().tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&W().tips, dialog); return FALSE;
    case WM_HELP: SystemHelpShow(dialog, "CablePlan", kHelpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == kRestoreDefaults) {
        ListCtrlColumnWidthsSet(s.list, s.defaultWidths, CableListColumns().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
    default: return FALSE;
  }
}

}  // namespace cablelists
