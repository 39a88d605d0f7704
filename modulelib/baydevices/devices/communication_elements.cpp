// The station-bus module's answers to the graphic base about the communication elements
// of a communication plan page: the delete refusal of generated devices, the floating
// menu of the selection, the double-click and the selection commands.
#include "baydevices/communication_elements.h"

#include "base_state.h"
#include "command_sequencer.h"
#include "baydevices/communication_devices.h"
#include "designation.h"
#include "frame/ell.h"
#include "floating_menus.h"
#include "frame/element_hooks.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "identify.h"
#include "plans/device_edit.h"
#include "record_api.h"
#include "selection_lists.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "baydevices/communication_wires.h"
#include "baydevices/wire_commands.h"
#include "baydevices/wire_dialogs.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr int32_t kBaseDeleteEvents[2] = {367, 643};
constexpr int32_t kAttributesEntry = 14623, kDeleteEntry = 14624, kWireEntryFirst = 14621, kWireEntrySecond = 14622;
constexpr int32_t kBaseDelete = 1101, kBaseRemove = 8008;
constexpr int32_t kAttributesButton = 14617, kDeleteButton = 14618, kWireButton = 14629;
constexpr int32_t kGeneratedRefused = 2072;
constexpr int32_t kQuestionIcon = 32;
constexpr int32_t kOkOnly = 0, kOkCancel = 1, kYesNoCancel = 3, kYesNo = 4;
// The bit of the host's second option word set while the module answers a delete of
// the graphic base itself.
constexpr int32_t kModuleDeleteBit = 2;

ApplDllVezMu* Host() { return ModuleHost(); }

void OptionBit(bool on) {
  if (ApplDllVezMu* host = Host()) {
    if (on) host->MouseModeBits |= kModuleDeleteBit;
    else host->MouseModeBits &= ~kModuleDeleteBit;
  }
}

int32_t Question(int32_t id, int32_t buttons) {
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), id, "", kQuestionIcon, buttons);
}

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// A wire polyline's slot, or -1.
int32_t WireSlotAt(uint8_t recordType, int32_t address) {
  if (recordType != REC_POLYLINE || address <= 0) return -1;
  set_record_adress(address);
  const int32_t type = GetGrafikType();
  return IsCommunicationWireType(type) ? type - kCommunicationWireType : -1;
}

bool FirstSelected(uint8_t* kind, int32_t* address) {
  if (GetDesignationElemNumber() < 1) return false;
  return GetNextDesignationElem(kind, address) != 0;
}

// A module entry with the shell's picture and text when its menu tables have one.
void EntryAdd(HMENU menu, int32_t id) {
  if (AddFloatingMenu(menu, id, 1)) return;
  char text[96] = {};
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) <= 0) return;
  AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(id), text);
}

// The selection of a modified device's old box handed to its new one, the selection's
// reference point kept.
void SelectedBoxReplace(int32_t oldAddress, int32_t newAddress) {
  double reference[2] = {};
  int32_t index = -1;
  const bool referenced = GetDesignationReference(reference, &index) != 0;
  DesignationElemListaDelete(static_cast<int8_t>(REC_GROUP_START), oldAddress);
  if (newAddress > 0 && get_record_type(newAddress) == REC_GROUP_START) {
    set_record_adress(newAddress);
    record_data_read(REC_GROUP_START);
    DesignationElemListaAdd(static_cast<int8_t>(REC_GROUP_START), newAddress, 0);
    MadeDesignationElemPoints(REC_GROUP_START);
  }
  if (referenced) SetDesignationReference(reference[0], reference[1], index);
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
}

int32_t WireOpen(int32_t address, int32_t slot) {
  if (KeyHeld(VK_SHIFT)) {
    CommunicationWireCurrent() = slot;
    return -1;
  }
  CommunicationWireLayer() = get_record_layer();
  if (KeyHeld(VK_SPACE)) {
    CommunicationWireRewrite(address, CommunicationWireCurrent());
    return -1;
  }
  PressedToolBar(kWireButton);
  CommunicationWireCurrent() = slot;
  const INT_PTR answer = CommunicationWireSelect(ModuleMainWindow(), 0);
  EnabledToolBarAll();
  if (answer != IDOK) return -1;
  // The list dialog may have written the page's wires again.
  if (WireSlotAt(REC_POLYLINE, address) < 0) return 1;
  CommunicationWireRewrite(address, CommunicationWireCurrent());
  WindowRedraw();
  return -1;
}

}  // namespace

int32_t CommunicationElementDeleteHook(int32_t command, int32_t recordType) {
  if ((command != kBaseDeleteEvents[0] && command != kBaseDeleteEvents[1]) || recordType != REC_GROUP_START) return 0;
  const int32_t address = GetIndentJel();
  const CommunicationGroup kind = CommunicationGroupAt(address);
  if (kind == CommunicationGroup::kNone) return 0;
  PressedToolBar(kDeleteButton);
  if (kind == CommunicationGroup::kGenerated) {
    if (!DeviceQuestionSwitches().confirm) {
      MessageBeep(MB_OK);
      EnabledToolBarAll();
      return 1;
    }
    OptionBit(true);
    if (Question(kGeneratedRefused, kOkCancel) != IDOK) {
      OptionBit(false);
      ProcessClear();
      EnabledToolBarAll();
      return 2;
    }
    EnabledToolBarAll();
    return 1;
  }
  OptionBit(true);
  SetIndentJel(address);
  const int32_t result = DeleteCommunicationDevice(ModuleMainWindow(), 1, kYesNoCancel, 0);
  OptionBit(false);
  EnabledToolBarAll();
  if (result == 1) return 1;
  ProcessClear();
  return 2;
}

int32_t CommunicationContextMenuHook(HMENU menu) {
  if (!menu) return 1;
  uint8_t kind = 0;
  int32_t address = 0;
  if (FirstSelected(&kind, &address)) {
    bool added = false;
    if (kind == REC_GROUP_START && CommunicationGroupAt(address) == CommunicationGroup::kPlaced) {
      EntryAdd(menu, kAttributesEntry);
      EntryAdd(menu, kDeleteEntry);
      added = true;
    } else if (WireSlotAt(kind, address) >= 0) {
      EntryAdd(menu, kWireEntryFirst);
      EntryAdd(menu, kWireEntrySecond);
      added = true;
    }
    if (added) AppendMenuA(menu, MF_OWNERDRAW, 0, nullptr);
  }
  DesignationMenu(menu, 2);
  return 0;
}

int32_t CommunicationElementOpen(int32_t recordKind, int32_t recordAddress) {
  const int32_t slot = WireSlotAt(static_cast<uint8_t>(recordKind), recordAddress);
  if (slot >= 0) return WireOpen(recordAddress, slot);
  if (recordKind != REC_GROUP_START) return 0;
  switch (CommunicationGroupAt(recordAddress)) {
    case CommunicationGroup::kGenerated:
      PressedToolBar(kAttributesButton);
      PlanwiseAttributeBoxRun(ModuleMainWindow(), recordAddress);
      EnabledToolBarAll();
      return -1;
    case CommunicationGroup::kPlaced: {
      PressedToolBar(kAttributesButton);
      // A stored device has a new box: the base then lets its selection of the old go.
      const int32_t stored = ModifyCommunicationDevice(ModuleMainWindow(), recordAddress);
      EnabledToolBarAll();
      return stored != 0 ? -1 : 1;
    }
    case CommunicationGroup::kNone: break;
  }
  return 0;
}

int32_t CommunicationSelectionCommand(int32_t command, int32_t recordAddress) {
  const CommunicationGroup kind = CommunicationGroupAt(recordAddress);
  if (kind == CommunicationGroup::kNone) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (command == kAttributesEntry) {
    if (kind == CommunicationGroup::kGenerated) {
      PlanwiseAttributeBoxRun(ModuleMainWindow(), recordAddress);
    } else {
      int32_t placed = 0;
      if (ModifyCommunicationDevice(ModuleMainWindow(), recordAddress, &placed) != 0)
        SelectedBoxReplace(recordAddress, placed);
    }
    EnabledToolBarAll();
    return 1;
  }
  if (command != kDeleteEntry && command != kBaseDelete && command != kBaseRemove) {
    MessageBeep(MB_OK);
    return 0;
  }
  PressedToolBar(kDeleteButton);
  if (kind == CommunicationGroup::kGenerated) {
    if (DeviceQuestionSwitches().confirm) Question(kGeneratedRefused, kOkOnly);
    else MessageBeep(MB_OK);
  } else {
    SetIndentJel(recordAddress);
    if (DeleteCommunicationDevice(ModuleMainWindow(), 1, kYesNo, 0) == 0) {
      DesignationElemListaReset();
      WindowRedraw();
    }
  }
  EnabledToolBarAll();
  return 1;
}

int32_t SelectCommunicationDevice(int32_t command, int32_t mode) {
  if (mode != 1) return 0;
  if (command != kAttributesEntry && command != kDeleteEntry && command != kBaseDelete && command != kBaseRemove)
    return 0;
  uint8_t kind = 0;
  int32_t address = 0;
  if (!FirstSelected(&kind, &address) || kind != REC_GROUP_START) return 0;
  if (CommunicationGroupAt(address) == CommunicationGroup::kNone) return 0;
  return CommunicationSelectionCommand(command, address);
}

void CommunicationElementHooksInstall(HostApplicationHook applicationHook) {
  Ell* ell = ModuleEll();
  if (!applicationHook) {
    ModuleElementHooksRemove();
    if (ell && ell->SelectionMenuProc == CommunicationContextMenuHook) ell->SelectionMenuProc = nullptr;
    return;
  }
  ModuleElementHooks hooks;
  hooks.elementEvent = applicationHook;
  hooks.elementDelete = CommunicationElementDeleteHook;
  // The shell's floating menu stays: it asks the callback of `Ell` for the selection.
  if (const ApplDllVezMu* host = Host()) hooks.floatingMenu = host->FloatingMenuHook;
  ModuleElementHooksInstall(hooks);
  if (ell) ell->SelectionMenuProc = CommunicationContextMenuHook;
}

}  // namespace baydevices
