// The field pairing of page connectors.
#include "elementopen/field_connect_pairing.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/ell.h"
#include "logical/logical_page_draw.h"
#include "output_targets.h"
#include "record_render.h"
#include "segbase.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "raster/connections/link_jump.h"
#include "elementopen/page_connect_pairing.h"
#include "raster/connections/page_connector.h"
#include "raster/connections/page_wire.h"
#include "raster/connections/field_switch.h"
#include "frame/frame_utils.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "volmarkmain.h"
#include "logical/logical_page.h"
#include "plandata/plan_data.h"
#include "plans/plan_pages.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "win32_user.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_point_labels.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSameField = 130;
constexpr int kFieldNotUsable = 139;
constexpr int kFieldPageHelp = 143;
// The check boxes of the page selection in the partner field: the three designation
// options (the second text only while the designations are shown) and the page
// connections of the list.
constexpr int kAlwaysFieldBox = 10610, kShowDesignationsBox = 10611, kSecondTextBox = 10616;
constexpr int kShowPagesBox = 10613;
// Where the project settings keep the designation options of connection ends, in the
// order of the three check boxes.
constexpr size_t kDesignationOptionAt[3] = {3822, 3826, 3901};
// The system record's text that names a field which cannot be written.
constexpr size_t kSystemFieldText = 848;
constexpr size_t kSystemFieldTextSize = 33;
constexpr int kNoSelection = 133;
constexpr int kInvalidSelection = 135;
constexpr int kNotAConnector = 409;
constexpr int kPartnerTitle = 160;
constexpr int kPickPrompt = 408;
constexpr int kFieldList = 2025;
constexpr int kOpenField = 22023;
constexpr int kFieldNumberText = 22024, kFieldNameText = 22025;
constexpr int kFieldListHelp = 145, kHelpButton = 2082, kDefaultWidths = 1006;
constexpr LPARAM kNoFieldRow = 32000;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kFieldListWidths[6] = {26, 60, 218, 218, 65, 46};

ListControlDesc& FieldListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SetFieldIndentList", 6, 20271, kFieldList, kFieldListWidths);
  return record;
}

struct FieldPairState {
  int ownField = 0;
  int partnerField = 0;
  int proposedField = 0;
  int ownPage = 0;
  char ownFieldText[26] = "";
  char partnerFieldText[26] = "";
  char ownDesignation[72] = "";
  char ownPlace[64] = "";
  int ownPlaceField = 0;
  double view[7] = {};
  // The designation options while the pairing runs, taken from the project settings
  // when the partner field is entered and given back to them when the pairing is done.
  int32_t options[3] = {};
};
FieldPairState& FieldPair() {
  static FieldPairState state;
  return state;
}

}  // namespace

void DesignationOptionBoxesShow(HWND dialog) {
  const int32_t* options = FieldPair().options;
  const int boxes[3] = {kAlwaysFieldBox, kShowDesignationsBox, kSecondTextBox};
  for (int i = 0; i < 3; ++i) {
    ShowWindow(GetDlgItem(dialog, boxes[i]), SW_SHOW);
    CheckDlgButton(dialog, boxes[i], options[i] ? BST_CHECKED : BST_UNCHECKED);
  }
  // The second text is shown only with the designations: without them its box is
  // clear and cannot be ticked.
  EnableWindow(GetDlgItem(dialog, kSecondTextBox), options[1] ? TRUE : FALSE);
  if (!options[1]) CheckDlgButton(dialog, kSecondTextBox, BST_UNCHECKED);
}

bool DesignationOptionCommand(HWND dialog, int id) {
  int32_t* options = FieldPair().options;
  switch (id) {
    case kAlwaysFieldBox: options[0] = !options[0]; break;
    case kShowDesignationsBox: options[1] = !options[1]; break;
    case kSecondTextBox: options[2] = !options[2]; break;
    default: return false;
  }
  DesignationOptionBoxesShow(dialog);
  return true;
}

const int32_t* DesignationOptions() { return FieldPair().options; }

void DesignationOptionsClear() {
  for (int32_t& option : FieldPair().options) option = 0;
}

void FieldConnectOptionsTake() {
  const uint8_t* settings = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  for (int i = 0; i < 3; ++i) std::memcpy(&FieldPair().options[i], settings + kDesignationOptionAt[i], 4);
}

namespace {

// The options back into the project settings; the record counts as changed only when
// one of them did.
void OptionsGiveBack() {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  uint8_t* settings = reinterpret_cast<uint8_t*>(&record);
  for (int i = 0; i < 3; ++i) {
    int32_t stored = 0;
    std::memcpy(&stored, settings + kDesignationOptionAt[i], 4);
    if (stored == FieldPair().options[i]) continue;
    std::memcpy(settings + kDesignationOptionAt[i], &FieldPair().options[i], 4);
    record.changed = 1;
  }
}

}  // namespace

void FieldConnectOptionsGiveBack() { OptionsGiveBack(); }

namespace {

struct LentOptions {
  int32_t stored[3] = {};
  decltype(ProjectSettingsRecord::changed) changed{};
  bool lent = false;
};
LentOptions& Lent() {
  static LentOptions lent;
  return lent;
}

}  // namespace

void PageConnectOptionsLend() {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  const uint8_t* settings = reinterpret_cast<const uint8_t*>(&record);
  LentOptions& lent = Lent();
  for (int i = 0; i < 3; ++i) std::memcpy(&lent.stored[i], settings + kDesignationOptionAt[i], 4);
  lent.changed = record.changed;
  lent.lent = true;
  OptionsGiveBack();
}

void PageConnectOptionsReturn() {
  LentOptions& lent = Lent();
  if (!lent.lent) return;
  ProjectSettingsRecord& record = CurrentProjectSettings();
  uint8_t* settings = reinterpret_cast<uint8_t*>(&record);
  for (int i = 0; i < 3; ++i) std::memcpy(settings + kDesignationOptionAt[i], &lent.stored[i], 4);
  record.changed = lent.changed;
  lent.lent = false;
}

namespace {

// A field whose data cannot be written is no partner: the system record's text, " - :"
// and the field's designation.
void FieldNotUsableShow(HWND owner, int field) {
  const Ell* ell = ModuleEll();
  char name[kSystemFieldTextSize + 1] = "";
  if (ell && ell->SystemPaths) BoundedStrCopy(name, reinterpret_cast<const char*>(ell->SystemPaths) + kSystemFieldText, sizeof name);
  char text[128];
  std::snprintf(text, sizeof text, "%s - :%s", name, FieldDesignation(field));
  ModuleMessageBox(owner, kFieldNotUsable, text, MB_ICONSTOP, 0);
}

// The two labels of a connector found and remembered, so that the next label write
// takes them off the screen and out of the drawing before it writes the new ones.
void LabelsRemember(int column, int row) { raster::RasterPointLabels(column, row, nullptr, nullptr, 0, 0, 0, 0, 3); }

void FieldTextTake(char* out) { BoundedStrCopy(out, PlanData().record.drawingNumber, 26); }

void PageMakeCurrent(int page) {
  if (page >= 1 && page != CurrentFieldState().pageNumber) GoToPage(page);
}

void ViewShow() {
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

// Into the partner field; false (back in the own field) when it cannot be entered.
bool PartnerFieldEnter(HWND owner, int partner) {
  FieldPairState& state = FieldPair();
  const int own = FieldUnit().currentField;
  if (own == 0) {
    MessageBeep(0);
    return false;
  }
  if (partner == own) {
    char text[64];
    std::snprintf(text, sizeof text, "(%i.) %s", partner, FieldDesignation(partner));
    ModuleMessageBox(owner, kSameField, text, MB_ICONSTOP, 0);
    return false;
  }
  state.ownField = own;
  state.partnerField = partner;
  state.ownPage = CurrentFieldState().pageNumber;
  FieldConnectOptionsTake();
  state.ownFieldText[0] = state.partnerFieldText[0] = '\0';
  FieldTextTake(state.ownFieldText);
  const ConnectionEndRef& first = PairingFirstEnd();
  state.ownDesignation[0] = state.ownPlace[0] = '\0';
  state.ownPlaceField = 0;
  // The first end's designation and place, read without writing.
  raster::PageWireRecordUpdate(owner, own, 1, 0, state.ownDesignation, state.ownPlace, &state.ownPlaceField, first.page,
                       first.column, first.row, partner, -1, 255, 255, 0, "", 0);
  ViewStateSave();
  if (raster::SwitchCurrentField(partner, 0) != 0) {
    ViewStateRestore();
    FieldConnectReturn(owner, 1);
    return false;
  }
  // Both ends are written: a field opened only for reading is no partner.
  if (!FieldUnit().fieldWritable) {
    FieldNotUsableShow(owner, partner);
    FieldUnitState& unit = FieldUnit();
    if (unit.fieldOpen) DataBaseUnitClose(unit.unit);
    unit.fieldOpen = 0;
    ViewStateRestore();
    FieldConnectReturn(owner, 1);
    return false;
  }
  LoadPlanDataList();
  // A title block of another size was loaded with the field: the visible window stays.
  ViewStateRestore();
  return true;
}

// The pairing of the first end A of the own field with B of the partner field, the
// partner field being current.
void CrossFieldPair(HWND owner, const ConnectionEndRef& b) {
  FieldPairState& state = FieldPair();
  const ConnectionEndRef a = PairingFirstEnd();
  // Both work files must take their end's record before any cell changes.
  if (!raster::PageWireWriteCheck(owner, state.partnerField) || !raster::PageWireWriteCheck(owner, state.ownField)) {
    FieldConnectReturn(owner, 0);
    return;
  }
  PageMakeCurrent(b.page);
  LabelsRemember(b.column, b.row);
  raster::SetPageConnectTarget(b.column, b.row, state.ownField, a.page, a.column, a.row);
  char bDesignation[72] = "", bPlace[64] = "";
  int bPlaceField = 0;
  const int report = raster::PageWireRecordUpdate(owner, state.partnerField, 1, 1, bDesignation, bPlace, &bPlaceField, b.page,
                                          b.column, b.row, state.ownField, a.page, a.column, a.row, b.number, b.name,
                                          a.number);
  char label[128];
  BoundedStrCopy(label, state.ownDesignation, sizeof label);
  raster::ConnectionEndLabelCompose(b.column, b.row, label, state.ownPlace, state.ownPlaceField);
  raster::RasterPointLabels(b.column, b.row, state.ownFieldText, label, 1, 0, 1, 0, 3);
  PageNumberRegister(b.page);
  FieldTextTake(state.partnerFieldText);
  FieldConnectReturn(owner, 0);
  PageMakeCurrent(a.page);
  LabelsRemember(a.column, a.row);
  // The connector's target text goes off the page and comes back with the new target.
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, a.column, a.row);
  raster::SetPageConnectTarget(a.column, a.row, state.partnerField, b.page, b.column, b.row);
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, a.column, a.row);
  BoundedStrCopy(label, bDesignation, sizeof label);
  raster::ConnectionEndLabelCompose(a.column, a.row, label, bPlace, bPlaceField);
  raster::RasterPointLabels(a.column, a.row, state.partnerFieldText, label, 1, 0, 1, 0, 3);
  char device[72] = "", place[64] = "";
  int placeField = 0;
  raster::PageWireRecordUpdate(owner, state.ownField, report, 1, device, place, &placeField, a.page, a.column, a.row,
                       state.partnerField, b.page, b.column, b.row, a.number, a.name, b.number);
  WindowRedraw();
}

}  // namespace

void ViewStateSave() {
  const BaseState* base = ModuleBaseState();
  if (!base) return;
  double* view = FieldPair().view;
  std::memcpy(view, base->ViewRect, sizeof base->ViewRect);
  view[4] = base->XScale;
  view[5] = base->YScale;
  view[6] = base->WindowProportion;
}

void ViewStateRestore() {
  BaseState* base = ModuleBaseState();
  if (!base) return;
  const double* view = FieldPair().view;
  std::memcpy(base->ViewRect, view, sizeof base->ViewRect);
  base->XScale = view[4];
  base->YScale = view[5];
  base->WindowProportion = view[6];
}

void FieldConnectReturn(HWND, int failed) {
  FieldPairState& state = FieldPair();
  const bool entered = failed == 0 && FieldUnit().currentField == state.partnerField;
  // The field change stores the partner's current page as the page it keeps.
  ViewStateSave();
  if (FieldUnit().currentField != state.ownField) raster::SwitchCurrentField(state.ownField, state.ownPage);
  LoadPlanDataList();
  ViewStateRestore();
  PageMakeCurrent(state.ownPage);
  PageTitlesLoad();
  // The partner's pages were shown in a display of their own, outside the list mode.
  if (entered && ConnectListMode() != 2) CloseNewVirtualDisplay(0);
  ViewShow();
}

namespace {

// The proposed field's number and name under the list.
void ProposedFieldShow(HWND dialog) {
  const int field = FieldPair().proposedField;
  char number[16] = "?";
  if (field >= 1 && field <= 255) std::snprintf(number, sizeof number, "%i.", field);
  SetDlgItemTextA(dialog, kFieldNumberText, number);
  SetDlgItemTextA(dialog, kFieldNameText, field >= 1 && field <= 255 ? FieldDesignation(field) : "");
}

void FieldListRefill(HWND dialog) {
  FieldListFill(GetDlgItem(dialog, kFieldList), &FieldListRecord(), 1, FieldPair().proposedField);
}

// Another field group: a proposal outside it is given up, and its fields listed.
void FieldGroupChanged(int, int) {
  HWND dialog = GetParent(FieldGroupWindow());
  if (!dialog) return;
  int& proposed = FieldPair().proposedField;
  if (proposed && !FieldInSelectedGroup(proposed)) proposed = 0;
  FieldListRefill(dialog);
  ProposedFieldShow(dialog);
}

void FieldListOpen(HWND dialog) {
  SetDlgSysMenu(dialog);
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FieldListRecord(), kUserList);
  FieldListRefill(dialog);
  FieldGroupDlgShow(dialog, FieldGroupChanged);
  FieldGroupDlgPlace(dialog, kFieldList, FieldGroupWindow());
  ProposedFieldShow(dialog);
}

void FieldListClose(HWND dialog) {
  FieldGroupDlgClose();
  HWND list = GetDlgItem(dialog, kFieldList);
  ListCtrlColumnWidthsSave(&list, &FieldListRecord(), kUserList);
}

}  // namespace

void FieldListRowSelect(HWND dialog, int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendDlgItemMessageA(dialog, kFieldList, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  if (row < 0 || row > 254 || item.lParam == kNoFieldRow || item.lParam < 0 || item.lParam > 254) {
    MessageBeep(0);
    return;
  }
  FieldPair().proposedField = static_cast<int>(item.lParam) + 1;
  ProposedFieldShow(dialog);
}

void FieldListRowOpen(HWND dialog) {
  if (FieldConnectAssignSelected(dialog) != 0) EndDialog(dialog, 1);
}

INT_PTR CALLBACK FieldListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      FieldListOpen(dialog);
      return TRUE;
    case WM_DRAWITEM:
      FieldListItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &FieldListRecord(), 0, 0, nullptr);
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kFieldList) || (n->code != NM_CLICK && n->code != NM_DBLCLK)) return FALSE;
      const int row = reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem;
      if (row < 0) return TRUE;
      FieldListRowSelect(dialog, row);
      if (n->code == NM_DBLCLK) FieldListRowOpen(dialog);
      return TRUE;
    }
    case WM_HELP:
      LogicalHelpShow(dialog, kFieldListHelp);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kDefaultWidths) return FALSE;
      ListCtrlColumnWidthsSet(GetDlgItem(dialog, kFieldList), kFieldListWidths, 6);
      if (FieldGroupWindow()) SendMessageA(FieldGroupWindow(), WM_SYSCOMMAND, wParam, lParam);
      return TRUE;
    case WM_DESTROY:
      FieldListClose(dialog);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kOpenField:
          FieldListRowOpen(dialog);
          return TRUE;
        case kHelpButton:
          LogicalHelpShow(dialog, kFieldListHelp);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR FieldConnectChooseField(HWND dialog) {
  if (PairingCommand() != 27105) {
    MessageBeep(0);
    return 0;
  }
  if (!SelectedConnectionValid()) {
    raster::CurrentSelectedConnection() = raster::SelectedConnection{};
    ModuleMessageBox(dialog, kInvalidSelection, "", MB_ICONSTOP, 0);
    return 0;
  }
  PairingFirstEnd() = SelectedConnectionEnd();
  const int partner = raster::CurrentSelectedConnection().partnerField;
  FieldPair().proposedField = partner >= 1 && partner <= 255 ? partner : FieldUnit().currentField;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "LapMezoListaRendelBox", dialog, FieldListDlgProc, 0);
  if (result == 0) {
    // The calling list shows the connections as they are now.
    const raster::ConnectListOptions& options = raster::CurrentConnectListOptions();
    raster::AnalysePageConnections(dialog, 2);
    CheckDlgButton(dialog, 10613, options.showPageConnections ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, 10614, options.showFieldConnections ? BST_CHECKED : BST_UNCHECKED);
  }
  return result;
}

int FieldConnectAssignSelected(HWND dialog) {
  if (PairingCommand() != 27105) {
    MessageBeep(0);
    return 0;
  }
  const ConnectionEndRef first = PairingFirstEnd();
  PageMakeCurrent(first.page);
  ConnectListMode() = 2;
  if (!PartnerFieldEnter(dialog, FieldPair().proposedField)) return 0;
  const INT_PTR chosen =
      DialogBoxParamA(ModuleResourceInstance(), "LapKapcsolatMegadBox", dialog, ConnectPartnerDlgProc, 0);
  int result = 0;
  if (chosen == 1 && SelectedConnectionValid()) {
    OptionsGiveBack();
    CrossFieldPair(dialog, SelectedConnectionEnd());
    result = 1;
  } else {
    FieldConnectReturn(dialog, 0);
    if (chosen == 1) ModuleMessageBox(dialog, kInvalidSelection, "", MB_ICONSTOP, 0);
  }
  PairingFirstEnd() = first;
  return result;
}

namespace {

void OptionBoxesShow(HWND dialog) {
  DesignationOptionBoxesShow(dialog);
  CheckDlgButton(dialog, kShowPagesBox, raster::CurrentConnectListOptions().showPageConnections ? BST_CHECKED : BST_UNCHECKED);
}

// A check box of the partner field's page selection; false for other controls.
bool FieldPageOptionCommand(HWND dialog, int id) {
  if (DesignationOptionCommand(dialog, id)) return true;
  if (id != kShowPagesBox) return false;
  int& shown = raster::CurrentConnectListOptions().showPageConnections;
  shown = !shown;
  if (ConnectListMode() != 0) raster::AnalysePageConnections(dialog, ConnectListMode());
  OptionBoxesShow(dialog);
  return true;
}

}  // namespace

INT_PTR CALLBACK FieldPageSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && FieldPageOptionCommand(dialog, LOWORD(wParam)))
    return TRUE;
  if (message == WM_HELP || (message == WM_COMMAND && LOWORD(wParam) == kHelpButton)) {
    LogicalHelpShow(dialog, kFieldPageHelp);
    return TRUE;
  }
  const INT_PTR handled = PageConnectSelectDlgProc(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG) {
    PartnerFieldTitleSet(dialog, kPartnerTitle, "Csatlakozó mezőkapcsolat kijelölése: Mező: "_cp);
    // Inside the partner field the list shows its field connections; the box adds the
    // page connections.
    SetDlgItemTextA(dialog, kShowPagesBox, "Lapkapcsolatok is megjelennek"_cp);
    OptionBoxesShow(dialog);
  }
  return handled;
}

INT_PTR FieldPageSelectBox(HWND owner) {
  PageTitlesLoad();
  return DialogBoxParamA(ModuleResourceInstance(), "MezoLapKijelolBox", owner, FieldPageSelectDlgProc, 0);
}

int FieldConnectOpenField(HWND dialog, int field) {
  const raster::PickedConnector& picked = raster::CurrentPickedConnector();
  PairingFirstEnd() = ConnectorEndAt(picked.column, picked.row);
  raster::CurrentConnectListOptions().showFieldConnections = 1;
  ConnectOptionsFromSystem(true, false, true);
  if (!PartnerFieldEnter(dialog, field)) return 0;
  if (ConnectListMode() != 2) {
    // The partner's page is drawn in a display of its own; the return closes it.
    CreateNewVirtualDisplay();
    ViewShow();
  }
  ShowWindow(dialog, SW_HIDE);
  const INT_PTR result = FieldPageSelectBox(dialog);
  OptionsGiveBack();
  ConnectOptionsToSystem(true, false, true);
  if (result != 1) {
    ShowWindow(dialog, SW_SHOW);
    FieldConnectReturn(dialog, 0);
    return 0;
  }
  if (ConnectListMode() == 2) {
    FieldConnectAssignFromList(dialog);
    return 2;
  }
  int page = PageConnectChosenPage();
  if (page > kPlanPageLast) page = PageList().currentCount;
  PageMakeCurrent(page);
  ViewShow();
  return 1;
}

void FieldConnectPickStart() {
  raster::RasterPickStart(27103, FieldConnectPick, nullptr, kPickPrompt, 11, 0);
}

int32_t FieldConnectPick() {
  int column = 0, row = 0;
  const uint8_t status = raster::RasterPickRead(&column, &row);
  HWND owner = ModuleMainWindow();
  if (status != 1) {
    FieldConnectReturn(owner, 0);
    EnabledToolBarAll();
    return 0;
  }
  if (raster::IsPageConnectorCell(column, row)) {
    CrossFieldPair(owner, ConnectorEndAt(column, row));
    PairingCommandRestart();
    return 0;
  }
  const int answer = ModuleMessageBox(owner, kNotAConnector, "", MB_ICONQUESTION, MB_YESNOCANCEL);
  if (answer == IDYES) {
    if (FieldPageSelectBox(owner) == 1) {
      if (ConnectListMode() == 2) {
        FieldConnectAssignFromList(owner);
        return 0;
      }
      PageMakeCurrent(PageConnectChosenPage());
      ViewShow();
      FieldConnectPickStart();
    } else {
      FieldConnectReturn(owner, 0);
      EnabledToolBarAll();
    }
  } else if (answer == IDNO) {
    FieldConnectPickStart();
  } else {
    FieldConnectReturn(owner, 0);
    EnabledToolBarAll();
  }
  return 0;
}

void FieldConnectAssignFromList(HWND owner) {
  if (!SelectedConnectionValid()) {
    ModuleMessageBox(owner, kNoSelection, "", MB_ICONSTOP, 0);
    FieldConnectReturn(owner, 0);
    return;
  }
  CrossFieldPair(owner, SelectedConnectionEnd());
}

void FieldChoiceListFill(HWND dialog, int control, int proposed) {
  HWND list = GetDlgItem(dialog, control);
  if (!list) return;
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int field = 1; field <= 254; ++field) {
    const char* name = FieldDesignation(field);
    if (!name || !name[0]) continue;
    char row[96];
    std::snprintf(row, sizeof row, "(%3i.) %s", field, name);
    const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), field);
    if (field == proposed) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
}

int FieldChoiceListSelected(HWND dialog, int control) {
  HWND list = GetDlgItem(dialog, control);
  const LRESULT at = list ? SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
  if (at == LB_ERR) {
    MessageBeep(0);
    return 0;
  }
  return static_cast<int>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}
