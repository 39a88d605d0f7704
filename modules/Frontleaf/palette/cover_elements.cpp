// The cover page's element hooks: which of the page's elements are the palette's, their
// floating menu, their modification from the selection, the selection commands of the
// menu and the delete tools over them.
#include "palette/cover_elements.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "menu/frontleaf_command_ids.h"
#include "singleline/single_line_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "boolean/element_delete.h"
#include "booleanmodify/boolean_modify_command.h"
#include "command_sequencer.h"
#include "singleline/cover_bus_wires.h"
#include "db_elem_group.h"
#include "designation.h"
#include "singleline/element_list_dialog.h"
#include "floating_menus.h"
#include "frame/element_hooks.h"
#include "frame/module_shell.h"
#include "functions/planwise_system.h"
#include "functionwires/function_wires.h"
#include "functionwires/navigation.h"
#include "functionwires/page_connect_commands.h"
#include "goose/goose_groups.h"
#include "goosemodify/delete_command.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/goose_modify_command.h"
#include "grafik_record.h"
#include "identify.h"
#include "iec/cross_links.h"
#include "moduleentry/module_boxes.h"
#include "palette/cover_tool_window.h"
#include "planwise/frontleaf_element_commands.h"
#include "plans/bus_wire_editing.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "singleline/device_symbol_modify.h"
#include "singleline/single_line_commands.h"
#include "singleline/single_line_symbols.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kBusWireFirst = 14001, kBusWireLast = 14255;
constexpr int32_t kFunctionWireFirst = 16000, kFunctionWireLast = 16127;
constexpr int32_t kPlainSymbolType = 200000, kDeviceSymbolType = 640000;
constexpr int32_t kCompoundType = 641000, kDeviceFunctionType = 641010;
constexpr int32_t kPageConnectionType = 641020, kCopiedPageConnectionType = 641030;
constexpr int32_t kGooseType = 643000;
constexpr int32_t kLogicGateType = 900000, kFixedLogicGateType = 899990;
constexpr char kPageConnectionName[] = "PageConnect";
constexpr char kCopiedSuffix[] = "-Copyd";

// Entries of the floating menu, which are also the selection commands.
constexpr int32_t kPlainEntry = 14601, kDeviceModifyEntry = 14602, kDeviceDeleteEntry = 14603,
                  kDeviceReplaceEntry = 14604, kBusWireEntry = 14605, kWireModifyEntry = 14635,
                  kWireDeleteEntry = 14636, kPlanwiseModifyEntry = 14637, kPlanwiseDeleteEntry = 14638,
                  kConnectionEntry = 14643, kConnectionFollowEntry = 14644, kGooseModifyEntry = 14649,
                  kGooseDeleteEntry = 14650, kGateModifyEntry = 14655, kGateDeleteEntry = 14656;
constexpr int32_t kBaseDelete = 1101, kBaseRemove = 8008;
constexpr int32_t kDifferenceMenuEntry = 32704;
// Buttons shown pressed while the hook's work runs.
constexpr int32_t kBusWireButton = IDM_SINGLELINE_BUS_WIRE_CHANGE, kSymbolModifyButton = IDM_SINGLELINE_ELEMENT_MODIFY,
                  kSymbolDeleteButton = IDM_SINGLELINE_ELEMENT_DELETE,
                  kWireModifyButton = IDM_FRONTLEAF_FUNCTION_WIRE_REASSIGN,
                  kPlanwiseModifyButton = IDM_FRONTLEAF_PLANWISE_MODIFY,
                  kPlanwiseDeleteButton = IDM_FRONTLEAF_PLANWISE_DELETE, kConnectionButton = IDM_FRONTLEAF_PAGE_CONNECT,
                  kGooseModifyButton = IDM_FRONTLEAF_GOOSE_MODIFY, kGooseDeleteButton = IDM_FRONTLEAF_GOOSE_DELETE,
                  kGateModifyButton = IDM_FRONTLEAF_BOOLEAN_MODIFY, kGateDeleteButton = IDM_FRONTLEAF_BOOLEAN_DELETE;
constexpr int32_t kElementDeleteTool = 367, kGroupDeleteTool = 643;
constexpr int32_t kYesNoCancel = 3, kYesNo = 4;
constexpr int32_t kDeleteQuestion = 587, kQuestionIcon = 32;
constexpr int32_t kDialogBusyBit = 2;           // of the host's mouse mode word
constexpr int32_t kDifferenceShownBit = 0x20;   // of the host's module option word

ApplDllVezMu* Host() { return ModuleHost(); }

bool EditingOn() {
  const ApplDllVezMu* host = Host();
  return host && host->EditAllowed != 0;
}

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

void BusySet(bool on) {
  ApplDllVezMu* host = Host();
  if (!host) return;
  if (on)
    host->MouseModeBits |= kDialogBusyBit;
  else
    host->MouseModeBits &= ~kDialogBusyBit;
}

// The IEC 61850 option, which the IEC objects need: without it a beep.
bool IecOptionOrBeep() {
  if (PlanwiseOn()) return true;
  MessageBeep(0);
  return false;
}

bool IsPlanwiseName(const CoverElement& e) { return std::strcmp(e.name, singleline::kCompoundPlacementName) == 0; }

// The names a page connection must carry for its own modify: the plain name on an
// original, the name with the copy mark on a copy.
bool PageConnectionNamed(const CoverElement& e) {
  if (e.type == kPageConnectionType) return std::strcmp(e.name, kPageConnectionName) == 0;
  const size_t n = std::strlen(kPageConnectionName);
  return std::strncmp(e.name, kPageConnectionName, n) == 0 && std::strcmp(e.name + n, kCopiedSuffix) == 0;
}

bool IsGooseElementName(const char* name) {
  return std::strcmp(name, "Goose-Publisher") == 0 || std::strcmp(name, "Goose-Input") == 0 ||
         std::strcmp(name, "Goose-BusWire") == 0;
}

CoverObject GroupObject(const CoverElement& e) {
  switch (e.type) {
    case kPlainSymbolType:
      return singleline::SingleLineGroupKind(e.address) == singleline::kPlainSymbolElement ? CoverObject::kPlainSymbol : CoverObject::kNone;
    case kDeviceSymbolType: return CoverObject::kDeviceSymbol;
    case kCompoundType: return IsPlanwiseName(e) ? CoverObject::kCompound : CoverObject::kNone;
    case kDeviceFunctionType: return IsPlanwiseName(e) ? CoverObject::kDeviceFunction : CoverObject::kNone;
    case kPageConnectionType:
    case kCopiedPageConnectionType: return CoverObject::kPageConnection;
    case kGooseType: return CoverObject::kGoose;
    case kLogicGateType:
    case kFixedLogicGateType: return CoverObject::kLogicGate;
    default: return CoverObject::kNone;
  }
}

bool OneSelected(CoverElement* e) {
  if (GetDesignationElemNumber() != 1) return false;
  uint8_t kind = 0;
  int32_t address = 0;
  if (GetNextDesignationElem(&kind, &address) == 0) return false;
  *e = CoverElementOf(kind, address);
  return true;
}

bool SelectionReference(double* point) {
  int32_t index = -1;
  return GetDesignationReference(point, &index) != 0;
}

// A module entry of the floating menu: the shell's picture and text where its tables
// have the id, else the module's text of the same id.
void EntryAdd(HMENU menu, int32_t id, bool enabled) {
  if (AddFloatingMenu(menu, id, enabled ? 1 : 0)) return;
  char text[96] = {};
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) <= 0) return;
  AppendMenuA(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(id), text);
}

// The element the selection held, as the dialog left it: the record written last takes
// the old one's place in the selection, with the reference point and angle it had.
void KeepSelected(const CoverElement& old, int32_t at, const double* reference, double angle) {
  double point[2] = {};
  int32_t index = -1;
  const bool hadReference = GetDesignationReference(point, &index) != 0;
  DesignationElemListaReset();
  if (at > 0 && get_record_type(at) == old.kind) {
    if (old.kind == REC_GROUP_START && DbElemReadAt(at) == 1) {
      double frame[4] = {}, kept[3] = {};
      DbElemFrameGet(frame, kept);
      const double restored[3] = {reference[0], reference[1], angle};
      DbElemFrameSet(frame, restored);
    }
    ReadRecordAdress(at);
    if (DesignationElemListaAdd(static_cast<int8_t>(old.kind), at, 0)) MadeDesignationElemPoints(old.kind);
    if (hadReference) SetDesignationReference(point[0], point[1], index);
  }
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
}

// The drawing's end, where the next record goes.
int32_t DrawingEnd() {
  DrawingDataAdress(1);
  return get_record_adress(1001);
}

// The last group start written at or after `from` with the graphic type.
int32_t LastGroupFrom(int32_t from, int32_t type) {
  int32_t last = 0;
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t t) {
    if (address >= from && t == type) last = address;
  });
  return last;
}

struct GroupPlace {
  double reference[3] = {};
};
GroupPlace GroupPlaceOf(int32_t address) {
  GroupPlace p;
  double frame[4] = {};
  if (DbElemReadAt(address) == 1) DbElemFrameGet(frame, p.reference);
  return p;
}

// The bus-wire line written again as a line of the current bus wire with the project's
// bus-wire line attribute. The new line's address.
int32_t BusWireLineReplace(int32_t address) {
  const LineAttrib line = CurrentProjectSettings().busWireLine;
  return singleline::BusWireLineRewrite(address, BusWireView().moduleBusWire, &line);
}

// The line's own attribute, as drawn.
LineAttrib LineAttribOf(int32_t address) {
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  return ModuleBaseState()->ElementLineAttrib;
}

// Button 10108 and the bus-wire choice over the line: the new line's address, 0 when
// nothing was chosen.
int32_t BusWireLineChoose(const CoverElement& e) {
  BusWireView().moduleBusWire = e.type - kBusWireFirst;
  PressedToolBar(kBusWireButton);
  if (!BusWireSelectDlg(ModuleMainWindow())) return 0;
  return BusWireLineReplace(e.address);
}

int32_t BusWireLineModify(const CoverElement& e) {
  if (KeyHeld(VK_SHIFT)) {
    BusWireView().moduleBusWire = e.type - kBusWireFirst;
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    settings.busWireLine = LineAttribOf(e.address);
    settings.changed = 1;
    return -1;
  }
  if (KeyHeld(VK_SPACE)) {
    BusWireLineReplace(e.address);
    return -1;
  }
  const int32_t at = BusWireLineChoose(e);
  EnabledToolBarAll();
  return at ? -1 : 1;
}

// The GOOSE element of the group read into the GOOSE work state: its kind for the modify
// (2 publisher, 3 input, 4 bus wire), 0 when it is none.
int32_t GooseElementRead(const CoverElement& e) {
  SetIndentJel(e.address);
  if (e.kind == REC_GROUP_START) {
    if (DbElemReadAt(e.address) != 1) return 0;
  } else {
    set_record_adress(e.address);
    record_data_read(e.kind);
  }
  return GooseElementCallback(e.kind);
}

// The GOOSE modification at the selection's reference point: non-zero after OK.
int32_t GooseModify(int32_t kind, const double* reference) {
  PressedToolBar(kGooseModifyButton);
  GooseModifyPoint() = {reference[0], reference[1]};
  BusySet(true);
  const int32_t done = ModifyGooseMessage(ModuleMainWindow(), kind);
  BusySet(false);
  return done;
}

int32_t PlainSymbolModify(const CoverElement& e) {
  PressedToolBar(kSymbolModifyButton);
  singleline::IdentifiedSingleLineGroup() = e.address;
  return singleline::ModifyPlainSingleLineSymbol(0);
}

int32_t DeviceSymbolModify(const CoverElement& e) {
  PressedToolBar(kSymbolModifyButton);
  singleline::IdentifiedSingleLineGroup() = e.address;
  return singleline::ModifyDeviceSymbol(0);
}

// The Planwise element's own dialog from the selection: non-zero after OK.
int32_t PlanwiseModify(const CoverElement& e) {
  const int kind = PlanwiseElementIdentify(e.address);
  if (kind == 0) return 0;
  PressedToolBar(kPlanwiseModifyButton);
  BusySet(true);
  const int32_t done = kind == 1 ? DeviceElementModifyBox(ModuleMainWindow()) : FreeElementModifyBox(ModuleMainWindow());
  BusySet(false);
  return done;
}

// The Planwise element deleted from the selection (Yes/No) or by the delete tool
// (Yes/No/Cancel, highlighted): 1 goes on.
int32_t PlanwiseDelete(const CoverElement& e, int32_t boxType, int32_t highlight) {
  const int kind = PlanwiseElementIdentify(e.address);
  if (kind == 0) return 1;
  PressedToolBar(kPlanwiseDeleteButton);
  return PlanwiseElementDelete(ModuleMainWindow(), kind, boxType, highlight);
}

// The Boolean element's property dialog from the selection: non-zero after OK.
int32_t BooleanElementModify(const CoverElement& e) {
  PressedToolBar(kGateModifyButton);
  SetIndentJel(e.address);
  BusySet(true);
  const int32_t done = ModifyPlacedBooleanElement(ModuleMainWindow());
  BusySet(false);
  EnabledToolBarAll();
  return done;
}

int32_t GroupModify(const CoverElement& e, const double* reference) {
  switch (e.object) {
    case CoverObject::kPlainSymbol:
      if (PlainSymbolModify(e)) return -1;
      RefreshScreenGrafiks();
      DesignationWindowRedraw();
      return 1;
    case CoverObject::kDeviceSymbol: return DeviceSymbolModify(e) ? -1 : 1;
    case CoverObject::kCompound:
    case CoverObject::kDeviceFunction:
      if (!PlanwiseOn()) break;
      return PlanwiseModify(e) ? -1 : 1;
    case CoverObject::kPageConnection:
      if (!PlanwiseOn() || !PageConnectionNamed(e)) break;
      PressedToolBar(kConnectionButton);
      return PageConnectEditDlg(0, e.address, e.type) ? -1 : 1;
    case CoverObject::kGoose: {
      if (!PlanwiseOn()) break;
      const int32_t kind = GooseElementRead(e);
      if (kind == 0) return 0;
      return GooseModify(kind, reference) ? -1 : 1;
    }
    case CoverObject::kLogicGate: return BooleanElementModify(e) ? -1 : 1;
    default: return 0;
  }
  MessageBeep(0);
  return 0;
}

// Selection commands over the one selected element, each ending with the tool bars
// enabled.
int32_t SelectedCommand(int32_t command, const CoverElement& e, const double* reference) {
  const GroupPlace before = e.kind == REC_GROUP_START ? GroupPlaceOf(e.address) : GroupPlace{};
  const int32_t end = DrawingEnd();
  switch (command) {
    case kPlainEntry: {
      if (e.object != CoverObject::kPlainSymbol) return -1;
      if (PlainSymbolModify(e))
        KeepSelected(e, LastGroupFrom(end, kDeviceSymbolType), before.reference, before.reference[2]);
      else
        WindowRedraw();
      return 1;
    }
    case kDeviceModifyEntry:
      if (e.object != CoverObject::kDeviceSymbol) return 1;
      if (DeviceSymbolModify(e))
        KeepSelected(e, LastGroupFrom(end, kDeviceSymbolType), before.reference, before.reference[2]);
      return 1;
    case kDeviceDeleteEntry:
      if (e.object != CoverObject::kDeviceSymbol) return 1;
      PressedToolBar(kSymbolDeleteButton);
      singleline::IdentifiedSingleLineGroup() = e.address;
      singleline::DeleteSingleLineSymbolGroup(singleline::kDeviceSymbolElement, kYesNo, 0);
      if (get_record_sign(e.address) == 0) {
        DesignationElemListaReset();
        WindowRedraw();
      }
      return 1;
    case kDeviceReplaceEntry: {
      if (e.object != CoverObject::kDeviceSymbol) return 1;
      const int32_t at = singleline::SingleLineDeviceSymbolReplace(e.address, nullptr);
      if (at) KeepSelected(e, at, before.reference, before.reference[2]);
      return 1;
    }
    case kBusWireEntry: {
      if (e.object != CoverObject::kBusWireLine) return 1;
      const int32_t at = BusWireLineChoose(e);
      if (at) KeepSelected(e, at, reference, 0);
      return 1;
    }
    case kGooseModifyEntry: {
      if (e.object != CoverObject::kGoose) return 1;
      if (!IecOptionOrBeep()) return 1;
      const int32_t kind = GooseElementRead(e);
      if (kind == 0) return 1;
      if (GooseModify(kind, reference))
        KeepSelected(e, LastGroupFrom(end, kGooseType), before.reference, before.reference[2]);
      return 1;
    }
    case kGooseDeleteEntry: {
      if (e.object != CoverObject::kGoose) return 1;
      if (!IecOptionOrBeep()) return 1;
      const int32_t kind = GooseElementRead(e);
      if (kind == 0) return 1;
      PressedToolBar(kGooseDeleteButton);
      GooseDeletePointSet(reference[0], reference[1]);
      GooseElementDelete(ModuleMainWindow(), kind, kYesNo, 0);
      DesignationElemListaReset();
      WindowRedraw();
      return 1;
    }
    case kWireModifyEntry:
    case kWireDeleteEntry:
      if (e.object != CoverObject::kFunctionWireLine) return 1;
      if (!IecOptionOrBeep()) return 1;
      if (command == kWireModifyEntry) {
        PressedToolBar(kWireModifyButton);
        FunctionWireKindChange(e.address, e.type - kFunctionWireFirst);
        return 1;
      }
      PressedToolBar(kFunctionWireDeleteCommand);
      if (SystemPathsWord(kPathsConfirmQuestions) &&
          ModuleMessageBox(ModuleMainWindow(), kDeleteQuestion, "", kQuestionIcon, kYesNo) != IDYES)
        return 1;
      FunctionWireDeleteAt(e.address);
      return 1;
    case kPlanwiseModifyEntry:
    case kPlanwiseDeleteEntry:
      if (e.object != CoverObject::kCompound && !(command == kPlanwiseModifyEntry && e.object == CoverObject::kDeviceFunction))
        return 1;
      if (!IecOptionOrBeep()) return 1;
      if (command == kPlanwiseModifyEntry) {
        if (PlanwiseModify(e)) WindowRedraw();
        return 1;
      }
      PlanwiseDelete(e, kYesNo, 0);
      DesignationElemListaReset();
      WindowRedraw();
      return 1;
    case kConnectionEntry:
    case kConnectionFollowEntry:
      if (e.object != CoverObject::kPageConnection) return 1;
      if (!IecOptionOrBeep()) return 1;
      if (command == kConnectionEntry) {
        PressedToolBar(kConnectionButton);
        PageConnectEditDlg(0, e.address, e.type);
        return 1;
      }
      PressedToolBar(kConnectionButton);
      Navigation().pick = e.address;
      Navigation().pickType = kPageConnectionType;
      NavigateToConnection(0);
      return 1;
    case kGateModifyEntry:
    case kGateDeleteEntry:
      if (e.object != CoverObject::kLogicGate || (command == kGateDeleteEntry && e.type != kLogicGateType)) return 1;
      if (command == kGateModifyEntry) {
        if (BooleanElementModify(e)) WindowRedraw();
        return 1;
      }
      PressedToolBar(kGateDeleteButton);
      SetIndentJel(e.address);
      BooleanElementDelete(ModuleMainWindow(), kYesNo, 0);
      DesignationElemListaReset();
      WindowRedraw();
      return 1;
    default: return 0;
  }
}

// The base's delete commands over an element the menu deletes itself.
int32_t DeleteCommandOf(const CoverElement& e) {
  switch (e.object) {
    case CoverObject::kDeviceSymbol: return kDeviceDeleteEntry;
    case CoverObject::kCompound: return kPlanwiseDeleteEntry;
    case CoverObject::kGoose: return kGooseDeleteEntry;
    case CoverObject::kLogicGate: return e.type == kLogicGateType ? kGateDeleteEntry : 0;
    default: return 0;
  }
}


}  // namespace

CoverElement CoverElementOf(uint8_t kind, int32_t address) {
  CoverElement e;
  e.kind = kind;
  e.address = address;
  if (address <= 0) return e;
  if (kind == REC_POLYLINE) {
    set_record_adress(address);
    e.type = GetGrafikType();
    if (e.type >= kBusWireFirst && e.type <= kBusWireLast)
      e.object = CoverObject::kBusWireLine;
    else if (e.type >= kFunctionWireFirst && e.type <= kFunctionWireLast)
      e.object = CoverObject::kFunctionWireLine;
    else if (e.type == kGooseType)
      e.object = CoverObject::kGoose;
    return e;
  }
  if (kind != REC_GROUP_START || DbElemReadAt(address) != 1) return e;
  e.type = GetGrafikType();
  char code1[9] = {}, code2[9] = {};
  DbElemNamesGet(e.name, code1, code2);
  std::memcpy(e.code, code2, sizeof e.code);
  e.object = GroupObject(e);
  // The group header is read again for whoever reads it next.
  DbElemReadAt(address);
  return e;
}

int32_t BuildCoverFloatingMenu(HMENU menu) {
  if (!menu) return 1;
  if (GetDesignationElemNumber() == 0) {
    VolmarkModulFloatMemu(menu);
    return 0;
  }
  const ApplDllVezMu* host = Host();
  if (IsDiffrent(4) && host && (host->ModuleOptionBits & kDifferenceShownBit)) {
    CheckCommandRepeat(menu, 0);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AddVOLMARKMenu(menu, kDifferenceMenuEntry, 1);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    return 2;
  }
  CoverElement e;
  if (!OneSelected(&e) || e.object == CoverObject::kNone) return 1;
  const bool goose = e.object == CoverObject::kGoose;
  const bool gooseNamed = goose && e.kind == REC_GROUP_START && IsGooseElementName(e.name);
  if (goose && !gooseNamed && e.kind != REC_POLYLINE) return 1;
  if (CheckCommandRepeat(menu, 0) != 0) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  const bool on = EditingOn();
  switch (e.object) {
    case CoverObject::kBusWireLine: EntryAdd(menu, kBusWireEntry, on); break;
    case CoverObject::kFunctionWireLine:
      EntryAdd(menu, kWireModifyEntry, on);
      EntryAdd(menu, kWireDeleteEntry, on);
      break;
    case CoverObject::kDeviceSymbol:
      for (int32_t id : {kDeviceModifyEntry, kDeviceDeleteEntry, kDeviceReplaceEntry}) EntryAdd(menu, id, on);
      break;
    case CoverObject::kPlainSymbol: EntryAdd(menu, kPlainEntry, on); break;
    case CoverObject::kCompound:
    case CoverObject::kDeviceFunction:
      EntryAdd(menu, kPlanwiseModifyEntry, on);
      EntryAdd(menu, kPlanwiseDeleteEntry, on);
      break;
    case CoverObject::kPageConnection:
      EntryAdd(menu, kConnectionEntry, on);
      EntryAdd(menu, kConnectionFollowEntry, on && e.code[1] > 0);
      break;
    case CoverObject::kGoose:
      if (gooseNamed) EntryAdd(menu, kGooseModifyEntry, on);
      EntryAdd(menu, kGooseDeleteEntry, on);
      break;
    case CoverObject::kLogicGate:
      EntryAdd(menu, kGateModifyEntry, on);
      if (e.type == kLogicGateType) EntryAdd(menu, kGateDeleteEntry, on);
      break;
    case CoverObject::kNone: break;
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  return 2;
}

int32_t ModifySelectedCoverElement(uint8_t kind, int32_t address) {
  const CoverElement e = CoverElementOf(kind, address);
  double reference[2] = {};
  switch (e.object) {
    case CoverObject::kNone: return 0;
    case CoverObject::kBusWireLine:
      if (!SelectionReference(reference)) return 0;
      return BusWireLineModify(e);
    case CoverObject::kFunctionWireLine:
      if (!IecOptionOrBeep()) return 0;
      PressedToolBar(kWireModifyButton);
      return FunctionWireKindChange(e.address, e.type - kFunctionWireFirst) == 1 ? -1 : 1;
    default:
      if (!SelectionReference(reference)) return 0;
      return GroupModify(e, reference);
  }
}

int32_t CoverSelectionCommand(int32_t command, int32_t count) {
  CoverElement e;
  if (count != 1 || !OneSelected(&e)) return 0;
  double reference[2] = {};
  if (!SelectionReference(reference)) return 0;
  if (command == kBaseDelete || command == kBaseRemove) {
    command = DeleteCommandOf(e);
    if (command == 0) return 0;
  }
  const int32_t result = SelectedCommand(command, e, reference);
  if (result != 0) EnabledToolBarAll();
  return result;
}

int32_t CoverDeleteToolHook(int32_t tool, int32_t kind) {
  if ((tool != kElementDeleteTool && tool != kGroupDeleteTool) || kind != REC_GROUP_START) return 0;
  const CoverElement e = CoverElementOf(static_cast<uint8_t>(kind), GetIndentJel());
  switch (e.object) {
    case CoverObject::kDeviceSymbol: {
      PressedToolBar(kSymbolDeleteButton);
      singleline::IdentifiedSingleLineGroup() = e.address;
      const int32_t goOn = singleline::DeleteSingleLineSymbolGroup(singleline::kDeviceSymbolElement, kYesNoCancel, 1);
      EnabledToolBarAll();
      if (goOn) return 1;
      ProcessClear();
      return 2;
    }
    case CoverObject::kCompound: {
      const int32_t goOn = PlanwiseDelete(e, kYesNoCancel, 1);
      EnabledToolBarAll();
      if (goOn) return 1;
      ProcessClear();
      return 2;
    }
    case CoverObject::kGoose: {
      const int32_t gooseKind = GooseElementRead(e);
      if (gooseKind == 0) return 0;
      PressedToolBar(kGooseDeleteButton);
      double point[8] = {};
      GetPoint(point);
      GooseDeletePointSet(point[0], point[1]);
      const int32_t goOn = GooseElementDelete(ModuleMainWindow(), gooseKind, kYesNoCancel, 1);
      EnabledToolBarAll();
      if (goOn) return 1;
      ProcessClear();
      return 2;
    }
    case CoverObject::kLogicGate: {
      if (e.type != kLogicGateType) return 0;
      PressedToolBar(kGateDeleteButton);
      SetIndentJel(e.address);
      const int32_t goOn = BooleanElementDelete(ModuleMainWindow(), kYesNoCancel, 1);
      EnabledToolBarAll();
      if (goOn) return 1;
      ProcessClear();
      return 2;
    }
    default: return 0;
  }
}

int32_t ElemToolCursorHook() { return LinkToolTipShow(CurrentFieldState().pageNumber); }

int32_t CoverApplicationHook(int32_t operation, intptr_t kind, intptr_t value, intptr_t count) {
  switch (operation) {
    case kModifyOperation:
      if (!kind || !value) return 0;
      return ModifySelectedCoverElement(*reinterpret_cast<const uint8_t*>(kind),
                                        *reinterpret_cast<const int32_t*>(value));
    case kSelectionCommandOperation:
      if (!value) return 0;
      return CoverSelectionCommand(*reinterpret_cast<const int32_t*>(value), static_cast<int32_t>(count));
    case kHoverToolOperation:
    case kSelectionToolOperation:
      return ShowElementToolWindow(static_cast<uint8_t>(kind), operation == kHoverToolOperation ? 1 : 0);
    case kFloatingRequestOperation:
      return NavigateAtPixel(static_cast<int32_t>(kind), static_cast<int32_t>(value));
    case kCursorMovedOperation:
      NavigationHoverUpdate();
      return 0;
    case kToolTipOperation:
      // A logged error at the cursor comes first; otherwise the links under it.
      return LogViewerErrorToolTip(0, CurrentFieldState().pageNumber) || ElemToolCursorHook() ? 1 : 0;
    case kCommandStartOperation: {
      // The list's "show on page" and the commands that only look at the page keep the
      // found element's frame; any other command may change what lies under it.
      static const int32_t kKeepFrame[] = {622, 8801, 13003, 13004, 13005, 13038};
      const int32_t command = value ? *reinterpret_cast<const int32_t*>(value) : 0;
      if (std::find(std::begin(kKeepFrame), std::end(kKeepFrame), command) == std::end(kKeepFrame))
        singleline::ElementHighlightClear();
      return 0;
    }
    default: return 0;
  }
}

void CoverElementHooksInstall() {
  ModuleElementHooks hooks;
  hooks.elementEvent = CoverApplicationHook;
  hooks.floatingMenu = BuildCoverFloatingMenu;
  hooks.elementDelete = CoverDeleteToolHook;
  ModuleElementHooksInstall(hooks);
}
