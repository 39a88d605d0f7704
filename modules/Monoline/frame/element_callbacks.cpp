// The single-line module's answers to the graphic base about its elements.
#include "frame/element_callbacks.h"

#include <cstddef>
#include <cstring>

#include "base_state.h"
#include "bus_wire_list.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "designation.h"
#include "devices/device_delete.h"
#include "base/single_line_pick.h"
#include "singleline/single_line_symbols.h"
#include "devices/device_enter.h"
#include "devices/monoline_device_modify.h"
#include "devices/monoline_element_tools.h"
#include "floating_menus.h"
#include "frame/element_hooks.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "identify.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "pages/page_marker.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "devices/symbol_choice.h"
#include "toolbar_state.h"
#include "undo.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;

namespace {

constexpr int32_t kEventDoubleClick = 6, kEventMenuCommand = 7, kEventToolRedraw = 9, kEventTool = 10,
                  kEventToolTip = 11, kEventCommandStart = 32001;
constexpr int32_t kEnterEntry = 14601, kModifyEntry = 14602, kDeleteEntry = 14603, kRefreshEntry = 14604,
                  kBusWireEntry = 14605;
constexpr int32_t kBaseDelete = 1101, kBaseRemove = 8008;
constexpr int32_t kModifyButton = 13602, kDeleteButton = 13603, kBusWireButton = 10108;
constexpr int32_t kDeleteEvents[2] = {367, 643};
constexpr int32_t kDifferenceShownBit = 0x20;
constexpr int32_t kYesNoCancel = 3, kYesNo = 4;
// The bus bar line attributes of the settings record, which bus wire lines are drawn with.
constexpr size_t kBusBarLineAttributes = 3576;
static_assert(kBusBarLineAttributes + sizeof(LineAttrib) <= sizeof(ProjectSettingsRecord));

enum class Element { kNone, kBusWireLine, kDevice, kSymbol };

ApplDllVezMu* Host() { return ModuleHost(); }
BaseState& State() { return *ModuleBaseState(); }

LineAttrib BusBarLineAttributesGet() {
  LineAttrib line{};
  std::memcpy(&line, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kBusBarLineAttributes,
              sizeof line);
  return line;
}

void BusBarLineAttributesSet(const LineAttrib& line) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  std::memcpy(reinterpret_cast<uint8_t*>(&settings) + kBusBarLineAttributes, &line, sizeof line);
  settings.changed = 1;
}

// What the element at the address is; `slot` gets a bus wire line's slot.
Element ElementOf(uint8_t recordType, int32_t address, int32_t* slot = nullptr) {
  if (address <= 0) return Element::kNone;
  if (recordType == REC_POLYLINE) {
    set_record_adress(address);
    const int32_t type = GetGrafikType();
    if (type < kBusWireLineFirst || type > kBusWireLineLast) return Element::kNone;
    if (slot) *slot = type - kBusWireLineFirst;
    return Element::kBusWireLine;
  }
  if (recordType != REC_GROUP_START) return Element::kNone;
  switch (SingleLineGroupClassify(address)) {
    case 1: return Element::kDevice;
    case 2: return Element::kSymbol;
    default: return Element::kNone;
  }
}

bool OneSelected(uint8_t* kind, int32_t* address) {
  if (GetDesignationElemNumber() != 1) return false;
  return GetNextDesignationElem(kind, address) != 0;
}

bool HasReference() {
  double point[2] = {};
  int32_t index = -1;
  return GetDesignationReference(point, &index) != 0;
}

// The element is the selection again, with its grip points, where it now lies.
void Reselect(uint8_t kind, int32_t address) {
  double point[2] = {};
  int32_t index = -1;
  const bool reference = GetDesignationReference(point, &index) != 0;
  DesignationElemListaReset();
  if (address > 0 && get_record_type(address) == kind) {
    ReadRecordAdress(address);
    if (DesignationElemListaAdd(static_cast<int8_t>(kind), address, 0)) MadeDesignationElemPoints(kind);
    if (reference) SetDesignationReference(point[0], point[1], index);
  }
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
  EnabledToolBarAll();
}

// The device of an unbound single-line symbol entered with the enter dialog: the new
// bound group replaces the symbol's. The new group's address, or 0 when nothing changed.
int32_t PlacedSymbolEnter(int32_t address) {
  PressedToolBar(kModifyButton);
  const int32_t bound = SingleLineDeviceEnter(address, 1);
  EnabledToolBarAll();
  return bound;
}

// The modify dialog of the device of the group at the address: true when it changed it.
bool SelectedDeviceModify(int32_t address) {
  PressedToolBar(kModifyButton);
  const bool changed = SingleLineDeviceModify(address, 0) == 1;
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
  EnabledToolBarAll();
  return changed;
}

// The delete of the device of a selected group, asked with Yes/No: true when it went.
bool SelectedDeviceDelete(int32_t address) {
  PressedToolBar(kDeleteButton);
  const int32_t elementClass = SingleLineGroupClassify(address);
  // Answered No, the group is still live.
  const bool deleted = elementClass == 1 && SingleLineDeviceDelete(elementClass, kYesNo, 0) == 1 &&
                       get_record_sign(address) == 0;
  if (deleted) {
    DesignationElemListaReset();
    WindowRedraw();
  }
  EnabledToolBarAll();
  return deleted;
}

// The bus wire line at the address written again on its own layer as a line of the
// slot, with the line attributes given (or its own). The new line's address.
int32_t BusWireLineRewrite(int32_t address, int32_t slot, const LineAttrib* line) {
  CommandTypeChange();
  set_record_adress(address);
  const int32_t layer = get_record_layer();
  record_data_read(REC_POLYLINE);
  if (line) State().ElementLineAttrib = *line;
  SetIndentJel(address);
  DeleteNextRecord();
  const int32_t keptLayer = GetWriteLayer();
  const int32_t keptType = SetWriteGrafikType(kBusWireLineFirst + slot);
  SetWriteLayer_KeepGType(layer);
  const int32_t at = SingleLineDrawingEnd();
  record_write(REC_POLYLINE);
  SetWriteGrafikType(keptType);
  SetWriteLayer(keptLayer);
  WindowRedraw();
  return at;
}

// The bus wire chosen in the selection dialog for the line: -1 when the line took it,
// 1 cancelled.
int32_t BusWireLineAssign(int32_t address, int32_t slot, bool reselect) {
  BusWireList().moduleCurrent = slot;
  PressedToolBar(kBusWireButton);
  if (!BusWireSelectBox(ModuleMainWindow())) {
    EnabledToolBarAll();
    return 1;
  }
  const int32_t at = BusWireLineRewrite(address, BusWireList().moduleCurrent, nullptr);
  if (reselect) Reselect(REC_POLYLINE, at);
  EnabledToolBarAll();
  return -1;
}

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

int32_t BusWireLineDoubleClick(int32_t address, int32_t slot) {
  if (KeyHeld(VK_SHIFT)) {
    BusWireList().moduleCurrent = slot;
    set_record_adress(address);
    record_data_read(REC_POLYLINE);
    BusBarLineAttributesSet(State().ElementLineAttrib);
    return -1;
  }
  if (KeyHeld(VK_SPACE)) {
    const LineAttrib line = BusBarLineAttributesGet();
    BusWireLineRewrite(address, BusWireList().moduleCurrent, &line);
    return -1;
  }
  return BusWireLineAssign(address, slot, false);
}

// A menu entry of the module's, with the shell's picture and text when its menu tables
// have one, else with the module's own text.
void EntryAdd(HMENU popup, int32_t id) {
  if (AddFloatingMenu(popup, id, 1)) return;
  char text[96] = {};
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) <= 0) return;
  AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(id), text);
}

// The repeat entry of the last command, with its separator, when there is one.
void RepeatEntryAdd(HMENU popup) {
  if (CheckCommandRepeat(popup, 0) != 0) AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
}

// The page moves and the page choice keep the marker: it belongs to its page and shows
// again when the designer comes back to it; every other command takes it away.
void SingleLineCommandStarted(int32_t command) {
  static constexpr int32_t kKeepMarker[] = {622, 8801, 13003, 13004, 13005, 13038};
  for (int32_t keep : kKeepMarker)
    if (command == keep) return;
  SingleLineMarkerClear();
}

}  // namespace

int32_t SingleLineFloatingMenu(HMENU popup) {
  if (!popup) return 1;
  if (GetDesignationElemNumber() == 0) {
    VolmarkModulFloatMemu(popup);
    return 0;
  }
  const ApplDllVezMu* host = Host();
  if (IsDiffrent(4) && host && (host->ModuleOptionBits & kDifferenceShownBit)) {
    if (CheckCommandRepeat(popup, 0) != 0) AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AddVOLMARKMenu(popup, 32704, 1);
    return 2;
  }
  uint8_t kind = 0;
  int32_t address = 0;
  if (!OneSelected(&kind, &address)) return 1;
  const Element element = ElementOf(kind, address);
  if (element == Element::kNone) return 1;
  RepeatEntryAdd(popup);
  switch (element) {
    case Element::kDevice:
      for (int32_t id : {kModifyEntry, kDeleteEntry, kRefreshEntry}) EntryAdd(popup, id);
      break;
    case Element::kSymbol: EntryAdd(popup, kEnterEntry); break;
    case Element::kBusWireLine: EntryAdd(popup, kBusWireEntry); break;
    case Element::kNone: break;
  }
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  return 2;
}

int32_t SingleLineElementDoubleClick(uint8_t recordType, int32_t address) {
  int32_t slot = 0;
  switch (ElementOf(recordType, address, &slot)) {
    case Element::kBusWireLine:
      if (!HasReference()) return 0;
      return BusWireLineDoubleClick(address, slot);
    case Element::kDevice:
      return SelectedDeviceModify(address) ? -1 : 1;
    case Element::kSymbol:
      if (PlacedSymbolEnter(address) == 0) {
        RefreshScreenGrafiks();
        DesignationWindowRedraw();
        return 1;
      }
      return -1;
    case Element::kNone: break;
  }
  return 0;
}

int32_t SingleLineElementMenuCommand(int32_t command, int32_t selected) {
  uint8_t kind = 0;
  int32_t address = 0;
  if (selected != 1 || !OneSelected(&kind, &address) || !HasReference()) return 0;
  if (command == kBusWireEntry) {
    int32_t slot = 0;
    if (ElementOf(kind, address, &slot) != Element::kBusWireLine) return 0;
    BusWireLineAssign(address, slot, true);
    return 1;
  }
  const bool removal = command == kBaseDelete || command == kBaseRemove;
  if (!removal && (command < kEnterEntry || command > kRefreshEntry)) return 0;
  const Element element = ElementOf(kind, address);
  if (element != Element::kDevice && element != Element::kSymbol) return 0;
  if (element == Element::kDevice && command == kEnterEntry) return -1;
  if (element == Element::kSymbol) {
    if (removal) return 0;
    if (command != kEnterEntry) return 1;
    const int32_t at = PlacedSymbolEnter(address);
    if (at == 0) {
      RefreshScreenGrafiks();
      DesignationWindowRedraw();
      return 1;
    }
    Reselect(REC_GROUP_START, at);
    return 1;
  }
  if (removal || command == kDeleteEntry) {
    SelectedDeviceDelete(address);
    return -1;
  }
  if (command == kModifyEntry) {
    SelectedDeviceModify(address);
    return 1;
  }
  // The rebuild of a device's graphics from its symbol.
  const int32_t at = singleline::SingleLineDeviceSymbolReplace(address, SingleLineSymbolGroupBuild);
  if (at == 0) {
    EnabledToolBarAll();
    return 1;
  }
  Reselect(REC_GROUP_START, at);
  return 1;
}

int32_t SingleLineElementDeleteHook(int32_t event, int32_t recordType) {
  if ((event != kDeleteEvents[0] && event != kDeleteEvents[1]) || recordType != REC_GROUP_START) return 0;
  const int32_t address = GetIndentJel();
  if (SingleLineGroupClassify(address) != 1) return 0;
  PressedToolBar(kDeleteButton);
  if (SingleLineDeviceDelete(1, kYesNoCancel, 1) == 1) {
    EnabledToolBarAll();
    return 1;
  }
  ProcessClear();
  EnabledToolBarAll();
  return 2;
}

int32_t SingleLineElementEvent(int32_t event, intptr_t first, intptr_t second, intptr_t value) {
  switch (event) {
    case kEventDoubleClick: {
      if (!first || !second) return 0;
      return SingleLineElementDoubleClick(*reinterpret_cast<const uint8_t*>(first),
                                          *reinterpret_cast<const int32_t*>(second));
    }
    case kEventMenuCommand:
      if (!second) return 0;
      return SingleLineElementMenuCommand(*reinterpret_cast<const int32_t*>(second), static_cast<int32_t>(value));
    case kEventToolTip:
      return LogViewerErrorToolTip(0, CurrentFieldState().pageNumber) ? 1 : 0;
    case kEventToolRedraw:
      return OpenSingleLineElementTool(static_cast<uint8_t>(first), GetIndentJel(), 1);
    case kEventTool:
      return OpenSingleLineElementTool(static_cast<uint8_t>(first), static_cast<int32_t>(second), 0);
    case kEventCommandStart:
      if (second) SingleLineCommandStarted(*reinterpret_cast<const int32_t*>(second));
      return 0;
    default: return 0;
  }
}

void SingleLineElementHooksInstall() {
  ModuleElementHooks hooks;
  hooks.elementEvent = SingleLineElementEvent;
  hooks.floatingMenu = SingleLineFloatingMenu;
  hooks.elementDelete = SingleLineElementDeleteHook;
  ModuleElementHooksInstall(hooks);
}
