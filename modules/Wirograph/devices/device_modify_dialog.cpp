// The device modify dialog. It edits the module's device editing state; the module
// library's display and list routines read the current apparatus, which is kept equal to
// the edited device while the dialog is open.
#include "devices/device_modify_dialog.h"

#include <cstring>
#include <string>

#include "boxes/name_check.h"
#include "cp1250.h"
#include "devices/append_types_dialog.h"
#include "devices/device_data.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/wirograph_device_modify.h"
#include "devices/device_store.h"
#include "devices/device_type_select.h"
#include "devices/part_renumber.h"
#include "devices/symbol_list_panel.h"
#include "devices/type_change_check.h"
#include "dialog_place.h"
#include "moduleentry/dialog_tips.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "parts/wirograph_device_functions.h"
#include "parts/part_move.h"
#include "parts/part_move_dialogs.h"
#include "parts/part_move_run.h"
#include "parts/rail_position.h"
#include "parts/wirograph_symbol_picture.h"
#include "boxes/box_display.h"
#include "plans/device_designation_dialogs.h"
#include "parts/symbol_functions.h"
#include "parts/typeless_settings.h"
#include "paths.h"
#include "plans/device_appended_types.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "plans/inscription_table_dialog.h"
#include "qualified_db.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "typechange/device_type_change.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kOptionCheck = 1501, kRailButton = 1503, kTypeChoice = 1106, kTerminalType = 1108;
constexpr int kPartMove = 1627, kTypeModifyAll = 1640, kBoxPicture = 1663;
constexpr int kHelpButton = 2082, kSheet = 4103, kLogo = 4104;
constexpr int kNominalButton = 10214, kWithoutType = 10304, kAppendedTypes = 10305;
constexpr int kDesignationEdit = 10404, kShowDesignation = 10405, kCabled = 10406, kNameCombo = 10409;
constexpr int kStateCombo = 10410, kDetach = 10411, kBoxList = 10412, kNoPageReference = 10413;
constexpr int kPlaceSigns = 10504, kInscription = 10505, kSymbolPicture = 31000, kSymbolList = 31102;
constexpr int kSymbolFunctions = 32101, kBoxFunctions = 32102;
constexpr int kNominalLabels[3] = {1628, 1629, 1630};
constexpr int kHelpTopic = 180;
// The display options of a part's label that the two checks switch.
constexpr int kShowDesignationOption = 8, kNoPageReferenceOption = 13;
constexpr int32_t kOutcomePartMove = 1, kOutcomeDetach = 2, kOutcomeAccept = 3;
constexpr int32_t kDetachQuestion = 205;
// The content word of a raster cell: part code, element and the box bit, and the two
// bits a rewrite of the element keeps.
constexpr uint32_t kPartBits = 0xFFu << raster::kCellPartShift, kElementBits = 0xFFFu << raster::kCellElementShift;
constexpr uint32_t kBoxBit = 0x400000, kKeptBits = 0x400000 | 0x800000;

struct DialogState {
  ToolTipList tips{};
  uint8_t savedLayoutByte = 0;
  int32_t placeRail[2] = {};
};
DialogState g_dialog;

circuit::DeviceEditState& E() { return circuit::DeviceEdit(); }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void DisallowPartMove(HWND dialog) {
  E().partMoveAllowed = false;
  EnablePartMoveButton(dialog);
}

// The label options of the picked part as the display option bytes of the device dialogs.
void LabelOptions(uint8_t options[34]) {
  const circuit::DeviceEditState& e = E();
  const uint8_t flags[5] = {e.visibility, e.labelLayout[2], e.labelLayout[1], 0, 0};
  TextDisplayFlagsUnpack(flags, options);
}
void LabelOptionsStore(const uint8_t options[34]) {
  circuit::DeviceEditState& e = E();
  uint8_t flags[5] = {e.visibility, e.labelLayout[2], e.labelLayout[1], 0, 0};
  TextDisplayFlagsPack(options, flags);
  e.visibility = flags[0];
  e.labelLayout[2] = flags[1];
  e.labelLayout[1] = flags[2];
}

void LabelChecksShow(HWND dialog) {
  uint8_t options[34] = {};
  LabelOptions(options);
  Check(dialog, kShowDesignation, options[kShowDesignationOption] != 0);
  Check(dialog, kNoPageReference, options[kNoPageReferenceOption] != 0);
}

void RailButtonsShow(HWND dialog) { EnableOptionPair(dialog, E().optionB != 0, E().option); }

// The buttons that depend on the device's catalogue type and on its parts.
void TypeButtonsShow(HWND dialog) {
  const ApparatusRecord& r = E().device.record;
  const bool typed = r.typeNumber > 0;
  for (int id : {kAppendedTypes, kNominalButton, kTypeModifyAll}) Enable(dialog, id, typed);
  SetDlgItemTextA(dialog, kWithoutType, typed ? "Típus nélkül"_cp.c_str() : "Típus nélkül >>>"_cp.c_str());
  const bool symbols = r.symbolCount > 0, terminals = r.terminalCount > 0;
  Enable(dialog, kSymbolList, symbols);
  Enable(dialog, kSymbolFunctions, symbols);
  Enable(dialog, kBoxList, terminals);
  Enable(dialog, kBoxFunctions, terminals);
  Enable(dialog, kPartMove, E().partMoveAllowed);
}

// The type, its maker and its nominal data as the device now has them.
void TypeShow(HWND dialog) {
  const ApparatusRecord& r = E().device.record;
  // The type list (the main type and its appended types) as a type change left it.
  ShowTypeAndManufacturer(dialog);
  circuit::ShowDeviceTypePanel(dialog);
  SetNominalDataLabels(dialog, r.nominalFieldName, kNominalLabels);
  ShowNominalDataValues(dialog, r.typeNumber, E().nominal);
  TypeButtonsShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kLogo), nullptr, TRUE);
}

void NameRead(HWND dialog) {
  char text[31] = {};
  GetDlgItemTextA(dialog, kNameCombo, text, sizeof text);
  std::memset(E().naming, 0, sizeof E().naming);
  std::memcpy(E().naming, text, strnlen(text, sizeof E().naming - 1));
}

void Init(HWND dialog) {
  circuit::DeviceEditState& e = E();
  SetNewHwnd(dialog);
  DeviceWindows().dialog = dialog;
  POINT cursor{};
  GetCursorPos(&cursor);
  const int32_t gap[2] = {64, 64};
  DialogBoxPontMelleIgazit(dialog, &cursor, gap, nullptr);
  DeviceStateAndNameCombosFill(dialog);
  // The header: designation, field and place, name.
  ShowDeviceHeader(dialog);
  ShowDeviceFieldsAndManufacturer(dialog);
  const ApparatusRecord& r = e.device.record;
  SetDlgItemTextA(dialog, kPlaceSigns, (DeviceFieldSign(r.place) + DevicePlaceSign(r.place, r.rail)).c_str());
  SetDlgItemTextA(dialog, kNameCombo, e.naming);
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, e.state, 0);
  Check(dialog, kCabled, e.optionA != 0);
  Check(dialog, kTerminalType, e.optionB != 0);
  LabelChecksShow(dialog);
  TypeShow(dialog);
  RailButtonsShow(dialog);
  ShowWindow(GetDlgItem(dialog, e.partKind > 0 ? kSymbolPicture : kBoxPicture), SW_HIDE);
  const DeviceDialogWindows& windows = DeviceWindows();
  if (windows.reopenSymbolList && e.device.record.symbolCount > 0) ToggleSymbolListWindow(dialog);
  if (windows.reopenBoxList && e.device.record.terminalCount > 0) ToggleBoxTerminalListWindow(dialog);
  const int32_t tips[][2] = {{2072, 15002}, {2071, 15001}, {kNominalButton, 15012}, {kBoxList, 4620},
                             {kSymbolList, 4621}, {kBoxPicture, 4622}, {kSheet, 1673}, {kTypeModifyAll, 4666},
                             {kSymbolPicture, 4668}, {kRailButton, 4669}, {kOptionCheck, 4672}};
  for (const auto& tip : tips) SetToolTipWindow(&g_dialog.tips, dialog, tip[0], tip[1], 0);
  if (HBITMAP submenu = LoadBitmapA(ModuleResourceInstance(), "ButtonSubmenu"))
    SendDlgItemMessageA(dialog, kRailButton, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(submenu));
}

// Whenever the dialog ends, the list windows that were open come back with the next one.
void End(HWND dialog, INT_PTR result) {
  DeviceDialogWindows& windows = DeviceWindows();
  if (windows.symbolList) windows.reopenSymbolList = 1;
  else if (windows.symbolListOpenedHere) windows.reopenSymbolList = 0;
  if (windows.boxList) windows.reopenBoxList = 1;
  else if (E().device.record.terminalCount > 0) windows.reopenBoxList = 0;
  CloseSymbolListWindow();
  circuit::CloseBoxTerminalListWindow();
  windows.dialog = nullptr;
  EndDialog(dialog, result);
}

// A new catalogue type; a check the user cancelled offers the choice again.
void TypeChoose(HWND dialog) {
  NameRead(dialog);
  int32_t result = 0;
  do result = SelectDeviceTypeForDevice(dialog);
  while (result == 2);
  if (result != 0) return;
  TypeShow(dialog);
  DisallowPartMove(dialog);
}

void NominalDataChoose(HWND dialog) {
  if (SelectDeviceNominalData(dialog) != 1) return;
  const ApparatusRecord& r = E().device.record;
  E().construct = r.secondNumber;
  std::memcpy(E().nominal, r.nominal, sizeof E().nominal);
  TypeShow(dialog);
  DisallowPartMove(dialog);
}

// A device without type: its own type name, nominal data and the build-up of its
// symbols and terminals.
void TypelessSettings(HWND dialog) {
  NameRead(dialog);
  circuit::DeviceEditState& e = E();
  const bool before = e.recordChanged || e.symbolsChanged || e.terminalsChanged;
  e.recordChanged = e.symbolsChanged = e.terminalsChanged = false;
  DeviceWithoutTypeSettings(dialog);
  const bool changed = e.recordChanged || e.symbolsChanged || e.terminalsChanged;
  if (before) e.recordChanged = true;
  if (!changed) return;
  std::memcpy(e.nominal, e.device.record.nominal, sizeof e.nominal);
  TypeShow(dialog);
  DisallowPartMove(dialog);
}


// The inscription table dialog edits the device's inscription and materials, which it
// keeps only at its OK.
void InscriptionTableRun(HWND dialog) {
  NameRead(dialog);
  circuit::DeviceEditState& e = E();
  ApparatTableBox(dialog);
  const ApparatusRecord& r = e.device.record;
  if (std::memcmp(e.inscription, r.inscription, sizeof r.inscription) != 0 ||
      std::memcmp(e.materials, &r.extraValue, sizeof e.materials) != 0)
    DisallowPartMove(dialog);
}

// The function texts of the symbol parts' or the box terminals' connections; the
// current part is drawn again with the device.
void SymbolFunctionsRun(HWND dialog) {
  NameRead(dialog);
  SymbolDeviceFunctionsDlg(dialog, 1);
  circuit::DeviceEditState& e = E();
  if (e.partKind <= 0 && e.part >= 0 && e.part < kApparatusSymbols) e.symbolMarks[e.part] = circuit::kPartChangedOnPage;
  DisallowPartMove(dialog);
}

// Only an OK (1) of the functions dialog changed anything: after Cancel the terminals
// are as they were and the part may still be moved.
void BoxFunctionsRun(HWND dialog) {
  NameRead(dialog);
  const int32_t result = DeviceFunctionsDlg(dialog, 0, 1);
  LabelChecksShow(dialog);
  if (result != 1) return;
  circuit::DeviceEditState& e = E();
  if (e.partKind > 0 && e.part >= 0 && e.part < kApparatusSymbols) e.boxMarks[e.part] = circuit::kPartChangedOnPage;
  DisallowPartMove(dialog);
}

// A new designation of the device: the designation dialog keeps it in the module
// library's state, which the accept stores into the record and the designation lists.
void DesignationEdit(HWND dialog) {
  NameRead(dialog);
  const int32_t changed = EditDeviceDesignationRun(dialog);
  if (changed != 1) return;
  ShowDeviceHeader(dialog);
  DisallowPartMove(dialog);
}

// The rail of a terminal-type device on the mounting place of the picked cell.
void RailPositionRun(HWND dialog) {
  circuit::DeviceEditState& e = E();
  const int32_t place = g_dialog.placeRail[0];
  if (RailPositionDlg(dialog, GetDlgItem(dialog, kRailButton), place, PlaceFixedRail(place, g_dialog.placeRail[1]),
                      e.railPosition, e.railNumber) != 1)
    return;
  DisallowPartMove(dialog);
}

// The layout of the picked box part: the box layout dialog draws it from the module
// library's current device.
void BoxPictureRun(HWND dialog) {
  circuit::DeviceEditState& e = E();
  if (e.partKind <= 0 || e.part < 0 || e.part >= kApparatusSymbols) return void(MessageBeep(MB_OK));
  NameRead(dialog);
  BoxPartPictureSettingsDialog(dialog, e.part);
  LabelChecksShow(dialog);
  DisallowPartMove(dialog);
}

// The label and connection display of the picked symbol part; what the dialog set stays
// in the editing state, which the accept writes.
void SymbolPictureRun(HWND dialog) {
  NameRead(dialog);
  if (SymbolPictureDlg(dialog) == 0) return;
  DisallowPartMove(dialog);
}

void LabelOptionToggle(HWND dialog, int option) {
  uint8_t options[34] = {};
  LabelOptions(options);
  options[option] = options[option] ? 0 : 1;
  LabelOptionsStore(options);
  LabelChecksShow(dialog);
  DisallowPartMove(dialog);
}

bool Command(HWND dialog, int id, int code) {
  circuit::DeviceEditState& e = E();
  switch (id) {
    case IDOK:
      switch (NameLengthCheckOf(dialog, e.device)) {
        case 2: return true;
        case 7: End(dialog, 0); return true;
        default: break;
      }
      NameRead(dialog);
      e.modifyOutcome = kOutcomeAccept;
      End(dialog, IDOK);
      return true;
    case IDCANCEL: End(dialog, 0); return true;
    case kTypeChoice: TypeChoose(dialog); return true;
    case kTerminalType:
      e.optionB = e.optionB ? 0 : 1;
      // A device that becomes terminal-type without a rail position stands on the
      // default rail and position of its mounting place.
      if (e.optionB && e.railPosition < 0) {
        DeviceRailFields rail{-1, e.railNumber, e.option};
        ApplyDefaultRail(rail, true, g_dialog.placeRail[0]);
        e.railPosition = rail.position;
        e.railNumber = rail.number;
      }
      Check(dialog, kTerminalType, e.optionB != 0);
      DisallowPartMove(dialog);
      RailButtonsShow(dialog);
      return true;
    case kOptionCheck:
      e.option ^= 1;
      RailButtonsShow(dialog);
      DisallowPartMove(dialog);
      return true;
    case kCabled:
      e.optionA = e.optionA ? 0 : 1;
      Check(dialog, kCabled, e.optionA != 0);
      DisallowPartMove(dialog);
      return true;
    case kShowDesignation: LabelOptionToggle(dialog, kShowDesignationOption); return true;
    case kNoPageReference: LabelOptionToggle(dialog, kNoPageReferenceOption); return true;
    case kStateCombo: {
      if (code != CBN_SELCHANGE) return true;
      const LRESULT state = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
      if (state < 0 || state > 4) return void(MessageBeep(MB_OK)), true;
      e.state = static_cast<uint8_t>(state);
      DisallowPartMove(dialog);
      return true;
    }
    case kAppendedTypes: AppendTypesDlg(dialog); return true;
    case kTypeModifyAll:
      // The change of every device of this type runs after the dialog closed with the
      // device's own edits accepted.
      NameRead(dialog);
      if (circuit::DeviceTypeChangeSetupDlg(dialog, 1, e.number, -1) != IDOK) return true;
      e.modifyOutcome = kOutcomeAccept;
      End(dialog, IDOK);
      return true;
    case kNominalButton: NominalDataChoose(dialog); return true;
    case kInscription: InscriptionTableRun(dialog); return true;
    case kDetach:
      if (ConfirmRejected(dialog, kDetachQuestion)) return true;
      e.modifyOutcome = kOutcomeDetach;
      End(dialog, IDOK);
      return true;
    case kWithoutType: circuit::RemoveDeviceType(dialog); return true;
    case kPartMove:
      if (!e.partMoveAllowed || DevicePartMoveDlg(dialog) == 0) return true;
      e.modifyOutcome = kOutcomePartMove;
      End(dialog, IDOK);
      return true;
    case kSheet: return DeviceDialogCommonCommand(dialog, id, code);
    case kSymbolList:
      DeviceWindows().symbolListOpenedHere = 1;
      ToggleSymbolListWindow(dialog);
      return true;
    case kBoxList: ToggleBoxTerminalListWindow(dialog); return true;
    case kDesignationEdit: DesignationEdit(dialog); return true;
    case kRailButton: RailPositionRun(dialog); return true;
    case kBoxPicture: BoxPictureRun(dialog); return true;
    case kSymbolPicture: SymbolPictureRun(dialog); return true;
    case kSymbolFunctions: SymbolFunctionsRun(dialog); return true;
    case kBoxFunctions: BoxFunctionsRun(dialog); return true;
    case kHelpButton: {
      char help[MAX_PATH];
      SetSystemHelpName("Logical", help, sizeof help);
      HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
      return true;
    }
    default: return DeviceNamingHistoryCommand(dialog, id);
  }
}

// The cells of the part (element, part code, box bit) on the loaded page carry the new
// element and part code; the kept bits stay.
void PartCellsRetag(int32_t element, int32_t part, bool box, int32_t newElement, int32_t newPart) {
  const uint32_t identity = (static_cast<uint32_t>(part & 0xFF) << raster::kCellPartShift) |
                            (static_cast<uint32_t>(element & 0xFFF) << raster::kCellElementShift) | (box ? kBoxBit : 0u);
  const uint32_t retagged = (static_cast<uint32_t>(newPart & 0xFF) << raster::kCellPartShift) |
                            (static_cast<uint32_t>(newElement & 0xFFF) << raster::kCellElementShift);
  bool changed = false;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      int32_t* word = logical::LogicalWordRef(3, column, row);
      if (!word) return;
      const uint32_t content = static_cast<uint32_t>(*word);
      if ((content & (kPartBits | kElementBits | kBoxBit)) != identity) continue;
      *word = static_cast<int32_t>((content & ~(kPartBits | kElementBits | kKeptBits)) | (content & kKeptBits) | retagged);
      changed = true;
    }
  if (changed) logical::LogicalPageMarkChanged();
}

// The picked part leaves its device; its cells become those of a free symbol (element =
// its symbol number, part code 0; a box part element 0).
void PartDetach(int32_t column, int32_t row, int32_t device, int32_t part, int32_t kind) {
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, column, row);
  if (device > 0 && part > 0) RemoveDeviceSymbol(device, part, kind != 0 ? 1 : 0);
  PartCellsRetag(device, part, kind != 0, kind != 0 ? 0 : E().partSymbol, 0);
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, column, row);
}

bool DeviceRecordStored(int32_t unit, int32_t device) {
  int32_t count = 0, length = 0;
  return device > 0 && DataBaseGetSegmens(unit, 3, device, &count, &length, 1) == 0 && count > 0 && length > 0;
}

void CellRedraw(int32_t column, int32_t row, bool highlighted) {
  if (highlighted) SetHighLight();
  logical::LogicalCellRedraw(3, column, row);
  if (highlighted) SetDrawLight();
}

}  // namespace

int32_t circuit::RemoveDeviceType(HWND owner) {
  if (E().device.record.typeNumber <= 0) {
    TypelessSettings(owner);
    return 1;
  }
  if (modulelib::RemoveDeviceType(owner) != 0) return 1;
  circuit::DeviceEditState& e = E();
  e.typeNumber = -1;
  e.construct = -1;
  std::memcpy(e.nominal, e.device.record.nominal, sizeof e.nominal);
  e.partsRearranged = e.typesChanged = e.symbolRecordsChanged = e.boxRecordsChanged = true;
  TypeShow(owner);
  DisallowPartMove(owner);
  return 0;
}

void AppendTypesDlg(HWND owner) {
  SetAppendDialogMode(2);
  if (AppendTypesBox(owner, AppendMaterialDlgProc) == 1) {
    // The dialog's state mode and material list are edit fields of the modify dialog,
    // which its accept writes into the record.
    E().appendedOption = E().device.record.optionByte;
    E().typesChanged = E().symbolRecordsChanged = E().boxRecordsChanged = true;
    DisallowPartMove(owner);
    // The type change of all devices of an appended type runs after this dialog too.
    if (AppendDialogMode().endedByTypeChange && circuit::DeviceTypeChangeConfirmed()) {
      NameRead(owner);
      E().modifyOutcome = kOutcomeAccept;
      End(owner, IDOK);
      return;
    }
  }
  TypeShow(owner);
}

void ToggleSymbolListWindow(HWND owner) {
  if (DeviceWindows().symbolList) return CloseSymbolListWindow();
  SymbolListWindowProcSet(SymbolListPanelDlgProc);
  OpenSymbolListWindow(owner);
}

void ToggleBoxTerminalListWindow(HWND owner) {
  if (DeviceWindows().boxList) circuit::CloseBoxTerminalListWindow();
  else OpenBoxTerminalListWindow(owner);
}

int32_t DeviceModifyDlg(int32_t column, int32_t row, int32_t device, int32_t part, int32_t kind, int32_t highlight) {
  circuit::DeviceEditState& e = E();
  // A device that cannot be read (the store has said so) or whose element holds no record
  // is not offered for editing: an accept would write a cleared record over it.
  if (!DeviceRecordStored(FieldUnit().unit, device)) return 0;
  if (circuit::DeviceEditLoad(FieldUnit().unit, device) != 0) return 0;
  // The header's field and place signs need the field's places.
  if (Places().count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  e.part = part - 1;
  e.partKind = kind != 0 ? 1 : 0;
  e.force[0] = e.force[1] = e.force[2] = 0;
  ApparatusStore& d = e.device;
  PlacedPartsMark(d);
  if (e.partKind == 0 && e.part >= 0 && e.part < kApparatusSymbols) e.partSymbol = d.symbols.symbol[e.part].symbolNumber;
  // The module library's state names the same device, for its designation and lists.
  DeviceEditState& library = DeviceEdit();
  library.device = device;
  library.symbolRow = e.partKind == 0 ? e.part : -1;
  // Only what this dialog does is stored or drawn again at its accept.
  library.positionNotRemembered = 1;
  library.marksToRefresh = 0;
  std::memset(library.symbolMarks, 0, sizeof library.symbolMarks);
  std::memset(library.terminalMarks, 0, sizeof library.terminalMarks);
  circuit::LoadEditFields(nullptr);
  if (highlight) CellRedraw(column, row, true);
  if (InitDeviceSymbolExample() != 0) {
    if (highlight) CellRedraw(column, row, false);
    return 0;
  }
  const double none = 0.0;
  SetTranszform(0, &none, &none, &none);
  e.modifyOutcome = -1;
  g_dialog.savedLayoutByte = d.record.kept14268;
  e.partMoveAllowed = true;
  PartMove().pickedColumn = column;
  PartMove().pickedRow = row;
  int32_t frameBit = 0;
  g_dialog.placeRail[0] = logical::LogicalCellPlaceNumber(column, row, &frameBit, &g_dialog.placeRail[1]);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KeszulekModositBox", ModuleMainWindow(), DeviceModifyDlgProc, 0);
  SetNewHwnd(ModuleMainWindow());
  DrawingDataAdress(1);
  if (highlight) CellRedraw(column, row, false);
  if (result != 0 && e.modifyOutcome == kOutcomeDetach) {
    PartDetach(column, row, device, part, kind);
    return static_cast<int32_t>(result);
  }
  if (result != 0 && e.modifyOutcome == kOutcomePartMove) return DevicePartMoveExecute(column, row, device, part);
  if (result == 0 || e.modifyOutcome != kOutcomeAccept) return 0;
  circuit::DeviceModifyAccept(FieldUnit().unit, g_dialog.savedLayoutByte);
  CellRedraw(column, row, false);
  if (circuit::DeviceTypeChangeConfirmed()) circuit::DeviceTypeChangeRun();
  return static_cast<int32_t>(result);
}

INT_PTR CALLBACK DeviceModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_dialog.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kLogo)) return FALSE;
      ManufacturerReference reference{};
      std::memcpy(&reference, E().device.record.manufacturer, sizeof reference);
      DrawManufacturerLogoButton(dialog, kLogo, reference, 5, E().device.record.typeNumber);
      return TRUE;
    }
    case WM_MOVE: GetWindowRect(dialog, &DeviceWindows().dialogRect); return FALSE;
    case WM_HELP: return Command(dialog, kHelpButton, 0) ? TRUE : FALSE;
    default: return FALSE;
  }
}
