// The modify command of placed Boolean elements and the replacement of the element by
// its edited working copy.
#include "booleanmodify/boolean_modify_command.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "boolean/editor_state.h"
#include "boolean/element_delete.h"
#include "boolean/element_create.h"
#include "boolean/element_place.h"
#include "boolean/field_devices.h"
#include "boolean/wire_command.h"
#include "booleanmodify/board_link.h"
#include "booleanmodify/connect_point_dialog.h"
#include "booleanmodify/device_fields.h"
#include "booleanmodify/element_preview.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "functionwires/navigation.h"
#include "functionwires/page_connect_commands.h"
#include "iec/goose_link_positions.h"
#include "identify.h"
#include "message_box.h"
#include "moduleentry/module_boxes.h"
#include "paste_buffer.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kModifyPrompt = 4009, kOutputPartnerPrompt = 4012, kInputPartnerPrompt = 4013,
                  kNoOtherFieldMessage = 139;
constexpr int32_t kQuestionIcon = 32, kYesNo = 4;
constexpr int32_t kIdentifiedElement = 251;
constexpr char kCopiedKindName[] = "Boolean-Copyd";

template <size_t N>
void Keep(char (&to)[N], const char* from, size_t n) {
  std::string text(from, strnlen(from, n));
  BooleanTextSet(to, text.c_str());
}

// A pasted copy loses its identity: a new number, no device and no link target.
void CopyIdentityClear(BooleanElementRecord& r) {
  r.boolean.ElementId = 0;
  r.boolean.DeviceField = 0;
  r.boolean.DesignationField = 0;
  r.boolean.DeviceNumber = 0;
  r.physical.ConnectPoint = 0;
  r.physical.SymbolNumber = 0;
  std::memset(r.goose.head + 16, 0, 4);  // InputId
  r.connect.TargetElementId = 0;
  r.connect.TargetField = 0;
  r.connect.TargetPage = 0;
  r.connect.TargetX = 0;
  r.connect.TargetY = 0;
  r.connect.LinkState = (r.connect.LinkState & 0x7) ? 4 : 0;
}

// The connection point of a physical element against its device: the value as read is
// limited to the device's count, the working copy takes the terminal's texts.
void PhysicalPointRefresh(BooleanModifyWork& m) {
  PhysicalBlock& read = m.read.physical;
  const ApparatusStore& store = Apparatus();
  if (read.ConnectPoint <= 0) return;
  std::string name;
  const char* description = nullptr;
  size_t descriptionSize = 0;
  if (read.SymbolNumber < 1) {
    if (ApparatusTerminalsRead(OtherFieldDevices().unit, store.number) < 0) return;
    const int32_t count = std::min<int32_t>(store.record.terminalCount, kApparatusTerminals);
    if (count <= 0) return;
    if (read.ConnectPoint > count) read.ConnectPoint = count;
    name = ConnectPointBoxName(read.ConnectPoint - 1);
    const TerminalPointRecord& p = store.terminals.point[read.ConnectPoint - 1];
    description = p.label, descriptionSize = 31;
  } else {
    if (ApparatusSymbolRecordsRead(OtherFieldDevices().unit, store.number) < 0) return;
    const int32_t symbols = std::min<int32_t>(store.record.symbolCount, kApparatusSymbols);
    if (symbols <= 0) return;
    // Symbols not placed know their connection points from their frames only.
    const bool resolved = LogicSymbolsResolve();
    if (resolved) LogicSymbolsRelease();
    if (read.SymbolNumber > symbols) read.SymbolNumber = symbols;
    const ApparatusSymbolRecord& s = store.symbols.symbol[read.SymbolNumber - 1];
    const int32_t points = std::min<int32_t>(s.terminalTextCount, 16);
    if (points <= 0) return;
    if (read.ConnectPoint > points) read.ConnectPoint = points;
    name = ConnectPointSymbolName(read.SymbolNumber - 1, read.ConnectPoint - 1);
    description = s.freeText, descriptionSize = 31;
  }
  BooleanTextSet(m.work.physical.TerminalName, name.c_str());
  Keep(m.work.physical.TerminalDescription, description, descriptionSize);
  std::memcpy(m.device.TerminalName, m.work.physical.TerminalName, sizeof m.device.TerminalName);
  std::memcpy(m.device.TerminalDescription, m.work.physical.TerminalDescription, sizeof m.device.TerminalDescription);
}

void DeviceLoad(BooleanModifyWork& m) {
  BooleanDeviceDesignationFill(m.work.boolean);
  BooleanDeviceTexts& d = m.device;
  std::memcpy(d.Function, m.work.boolean.Function, sizeof d.Function);
  std::memcpy(d.Type, m.work.boolean.Type, sizeof d.Type);
  std::memcpy(d.PlanSign, m.work.boolean.PlanSign, sizeof d.PlanSign);
  std::memcpy(d.Place, m.work.boolean.Place, sizeof d.Place);
}

bool InOut(int32_t type) { return type == kBooleanInput || type == kBooleanOutput; }

void GooseRefresh(HWND owner, BooleanModifyWork& m) {
  BooleanElementRecord& w = m.work;
  auto* connect = reinterpret_cast<BooleanConnectRecord*>(&w.connect);
  int32_t inputId = 0;
  std::memcpy(&inputId, w.goose.head + 16, 4);
  const bool failed = w.boolean.ElementType == kBooleanOutput
                          ? GooseObjectPositionGet(owner, w.goose.controlBlock.id, w.goose.attribute.id, &w.goose, connect)
                          : GooseInputPositionGet(owner, inputId, &w.goose, connect);
  if (failed) return;
  m.project = w.goose;
  m.projectLoaded = true;
  const int32_t current = FieldUnit().currentField;
  if (DeviceFieldDatabaseSwitch(owner, w.goose.device.fieldId) != 0) return;
  if (w.goose.device.apparatusId > 0) {
    w.boolean.DeviceField = static_cast<int16_t>(w.goose.device.fieldId);
    w.boolean.DeviceNumber = w.goose.device.apparatusId;
  } else if (w.boolean.DeviceField > 0 && w.boolean.DeviceNumber > 0) {
    w.connect.TargetField = w.boolean.DeviceField;
    if (w.boolean.DeviceField == current) {
      w.connect.LinkState |= 8;
    } else {
      BooleanTextSet(w.connect.PlanNumber, FieldDesignation(w.boolean.DeviceField));
      w.connect.LinkState |= 4;
    }
  }
  DeviceLoad(m);
  if (w.connect.TargetElementId > 0 && w.connect.TargetField > 0) {
    if (w.connect.TargetField == current) {
      w.connect.LinkState = 1;
    } else {
      BooleanTextSet(w.connect.PlanNumber, FieldDesignation(w.connect.TargetField));
      w.connect.LinkState = 2;
    }
  }
}

void DeviceRefresh(HWND owner, BooleanModifyWork& m) {
  BooleanElementRecord& w = m.work;
  if (w.boolean.DeviceNumber <= 0 || w.boolean.DeviceField < 1 || w.boolean.DeviceField > 255) return;
  if (DeviceFieldDatabaseSwitch(owner, w.boolean.DeviceField) != 0) return;
  DeviceLoad(m);
  if (!InOut(w.boolean.ElementType)) return;
  if (w.boolean.Kind == 0) PhysicalPointRefresh(m);
  else if (w.boolean.Kind == 1) GooseRefresh(owner, m);
}

// The default set of the element's family into the working graphic block unless the
// element keeps its own attributes.
void DefaultsApply(BooleanElementRecord& w) {
  if (w.graphic.Flags & kFlagOwnAttrib) return;
  const uint32_t keep = w.graphic.Flags;
  (void)keep;
  w.graphic = BooleanAttribSetOf(w.boolean.ElementType, w.boolean.Kind);
  w.graphic.Flags &= ~kFlagOwnAttrib;
}

// `drawn` is the element as it stands in the drawing: a loaded template replaces the
// copies as read, not the pins the wires end on.
void Replace(const BooleanModifyWork& kept, const BooleanElementRecord& drawn) {
  BooleanModifyWork& m = BooleanModify();
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  all_grafik_layers_clear();
  BooleanElementDraw(1, m.work);
  double frame[4] = {};
  BooleanDrawnExtent(frame);
  DrawingDataAdress(1);
  ElementNumberAssign(m.work.boolean);
  CommandTypeChange();
  SetIndentJel(kept.address);
  DbEDelFromDraw(kIdentifiedElement);
  BooleanElementCreate(1, kept.placement.x, kept.placement.y, m.work);
  PasteBufferPlace(kept.placement.layer, kept.placement.x, kept.placement.y, kept.placement.angle, 1);
  // The wires on a gate's or a box's old pins go with the pins to where they stand now.
  const int32_t type = m.work.boolean.ElementType;
  if (type == kBooleanGate || type == kBooleanBox)
    GateWiresFollow(kept.placement.x, kept.placement.y, kept.placement.width, frame[2], drawn.boolean, m.work.boolean,
                    drawn.graphic, m.work.graphic);
  CurrentFieldState().changed = 1;
}

void PartnerPickStart(int32_t elementType) {
  BooleanPointCommandStart(kBooleanModifyCommand, elementType == kBooleanInput ? kInputPartnerPrompt : kOutputPartnerPrompt,
                           BoardLinkPartnerStep);
}

}  // namespace

// The counterpart's page chosen in the current field or in another: false stops.
bool LinkTargetChoose(HWND owner) {
  BooleanModifyWork& m = BooleanModify();
  PageConnectWork& w = PageConnectWorking();
  m.homeField = FieldUnit().currentField;
  m.homePage = CurrentFieldState().pageNumber;
  FieldPlanNumberRead(FieldUnit().unit, reinterpret_cast<char(&)[25]>(m.homePlanNumber));
  if (m.linkFlags & kLinkHere) {
    w.startPage = w.targetPage = m.homePage;
    w.startField = w.targetField = m.homeField;
    const int32_t page = PageConnectTargetPageDlg(owner);
    if (page <= 0) {
      if (CurrentFieldState().pageNumber != m.homePage) {
        GoToPage(m.homePage);
        WindowRedraw();
      }
      return false;
    }
    if (page != CurrentFieldState().pageNumber) GoToPage(page);
    m.partnerField = m.homeField;
    m.partnerPage = page;
    return true;
  }
  if (m.partnerField <= 0 || m.partnerField > kFieldSlots) return false;
  if (SwitchNavigationField(m.partnerField, 1) != 0) return false;
  // A page connect reaches only into a field in use whose database opened for writing.
  if (!HasFieldDatabase(m.partnerField) || FieldUnit().fieldWritable == 0) {
    const std::string text = std::string(FieldProject().projectName) + " - :" + FieldDesignation(m.partnerField);
    ModuleMessageBox(owner, kNoOtherFieldMessage, text.c_str(), kQuestionIcon, kYesNo);
    SwitchNavigationField(m.homeField, 0);
    return false;
  }
  w.startField = m.homeField;
  w.targetField = m.partnerField;
  w.startPage = m.homePage;
  w.targetPage = CurrentFieldState().pageNumber;
  const int32_t page = PageConnectTargetPageDlg(owner);
  if (page <= 0) {
    SwitchNavigationField(m.homeField, 0);
    GoToPage(m.homePage);
    return false;
  }
  if (page != CurrentFieldState().pageNumber) GoToPage(page);
  m.partnerPage = page;
  FieldPlanNumberRead(FieldUnit().unit, reinterpret_cast<char(&)[25]>(m.partnerPlanNumber));
  return true;
}

void BooleanModifyCommandStart() {
  BooleanPointCommandStart(kBooleanModifyCommand, kModifyPrompt, ModifyElementPickStep);
}

int32_t ModifyElementPickStep() {
  if (!BooleanPointTaken(kBooleanModifyCommand)) return 0;
  const int32_t type = IdSearchExistItem() == REC_GROUP_START ? GetGrafikType() : 0;
  if (type == kBooleanGraphicType || type == kBooleanCopiedGraphicType) {
    const int32_t result = ModifyPlacedBooleanElement(ModuleMainWindow());
    if (result == 0) {
      // A started partner pick runs on its own.
      if (BooleanModify().linkFlags & (kLinkHere | kLinkOtherField)) return 1;
      EnabledToolBarAll();
      return 0;
    }
  } else if (!BooleanNothingPickedGoOn()) {
    return 0;
  }
  BooleanModifyCommandStart();
  return 1;
}

DLGPROC BooleanModifyDialogOf(int32_t elementType) {
  if (InOut(elementType)) return BooleanInOutModifyDlgProc;
  return nullptr;
}

int32_t ModifyPlacedBooleanElement(HWND owner) {
  BooleanEditorState& editor = BooleanEditor();
  const HWND gateDialog = editor.open ? editor.dialog : nullptr;
  if (gateDialog) EnableWindow(gateDialog, FALSE);
  struct GateDialogBack {
    HWND dialog;
    ~GateDialogBack() {
      if (dialog) EnableWindow(dialog, TRUE);
    }
  } back{gateDialog};

  BooleanModifyWork& m = BooleanModify();
  m.linkFlags = 0;
  m.address = GetIndentJel();
  if (m.address <= 0 || DbElemReadAt(m.address) != 1) return 0;
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  m.copy = std::strcmp(name, kCopiedKindName) == 0;
  if (m.copy) DbElemNamesSet(kBooleanKindName, code1, code2);

  m.read = BooleanElementRecord{};
  m.read.graphic = editor.sets[kSetGate];
  if (!BooleanElementReadInto(owner, true, m.read)) return 0;
  m.placement = BooleanElementReadPlacement();
  if (m.copy) CopyIdentityClear(m.read);
  m.work = m.read;
  m.savedGraphic = m.read.graphic;
  if (m.copy) m.savedGraphic.Flags |= 0x80000000u;
  m.device = BooleanDeviceTexts{};
  m.project = GooseBlock{};
  m.projectLoaded = false;
  const BooleanElementRecord drawn = m.read;

  const int32_t currentField = FieldUnit().currentField;
  DeviceRefresh(owner, m);

  const int32_t type = m.work.boolean.ElementType;
  int32_t result = 0;
  if (InOut(type) || type == kBooleanGate || type == kBooleanBox) {
    DefaultsApply(m.work);
    ApplDllVezMu* host = ModuleHost();
    if (host) host->CommandRedrawHook = BooleanElementRubberImage;
    BooleanElementRubberImage(1);
    if (InOut(type)) {
      result = static_cast<int32_t>(
          DialogBoxParamA(ModuleResourceInstance(), "BooleanModifyBox", owner, BooleanInOutModifyDlgProc, 0));
    } else {
      result = static_cast<int32_t>(
          DialogBoxParamA(ModuleResourceInstance(), "BooleanModifyBox", owner, BooleanGateModifyDlgProc, 0));
    }
    if (host && host->CommandRedrawHook == BooleanElementRubberImage) host->CommandRedrawHook = nullptr;
  }
  DeviceFieldDatabaseRestore();
  if (FieldUnit().currentField != currentField) FieldUnit().currentField = currentField;

  const bool linkRequested = InOut(type) && (m.linkFlags & (kLinkHere | kLinkOtherField));
  if (result == 1) {
    const BooleanModifyWork kept = m;
    Replace(kept, drawn);
    WindowRedraw();
    if (!linkRequested) return result;
  } else {
    RajzFrissitVirtKeprol();
    // The in-board page's field choice ends the dialog with Cancel over unsaved edits:
    // the edits are dropped and the partner is still picked in the chosen field.
    if (result != IDCANCEL || !linkRequested) {
      m.linkFlags = 0;
      return 0;
    }
    m.work = m.read;
  }

  if (!LinkTargetChoose(owner)) {
    m.linkFlags = 0;
    return 0;
  }
  PartnerPickStart(type);
  return 0;
}
