// The station-bus module's answers to the graphic base about the communication elements
// of a communication plan page: the delete refusal of generated devices, the floating
// menu of the selection, the double-click and the selection commands.
#include "communication_elements.h"

#include "base_state.h"
#include "command_sequencer.h"
#include "communication_devices.h"
#include "ell.h"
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
#include "communication_wires.h"
#include "wire_commands.h"
#include "wire_dialogs.h"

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
    case CommunicationGroup::kPlaced:
      PressedToolBar(kAttributesButton);
      ModifyCommunicationDevice(ModuleMainWindow(), recordAddress);
      EnabledToolBarAll();
      return 1;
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
    if (kind == CommunicationGroup::kGenerated) PlanwiseAttributeBoxRun(ModuleMainWindow(), recordAddress);
    else ModifyCommunicationDevice(ModuleMainWindow(), recordAddress);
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

namespace {

// What the slot held before the module's start: the events the module does not answer
// go on to it.
HostApplicationHook& PreviousApplicationHook() {
  static HostApplicationHook previous = nullptr;
  return previous;
}

int32_t PreviousAnswer(int32_t event, intptr_t first, intptr_t second, intptr_t value) {
  HostApplicationHook previous = PreviousApplicationHook();
  return previous ? previous(event, first, second, value) : 0;
}

}  // namespace

int32_t BaylogicApplicationHook(int32_t event, intptr_t first, intptr_t second, intptr_t value) {
  constexpr int32_t kEventDoubleClick = 6, kEventMenuCommand = 7;
  if (event == kEventDoubleClick && first && second) {
    const int32_t answer = CommunicationElementOpen(*reinterpret_cast<const uint8_t*>(first),
                                                    *reinterpret_cast<const int32_t*>(second));
    if (answer != 0) return answer;
  } else if (event == kEventMenuCommand && second && value == 1) {
    const int32_t command = *reinterpret_cast<const int32_t*>(second);
    uint8_t kind = 0;
    int32_t address = 0;
    if ((command == kAttributesEntry || command == kDeleteEntry || command == kBaseDelete || command == kBaseRemove) &&
        FirstSelected(&kind, &address) && kind == REC_GROUP_START &&
        CommunicationGroupAt(address) != CommunicationGroup::kNone)
      return CommunicationSelectionCommand(command, address);
  }
  return PreviousAnswer(event, first, second, value);
}

void CommunicationElementHooksInstall(bool install) {
  Ell* ell = ModuleEll();
  if (!install) {
    ModuleElementHooksRemove();
    PreviousApplicationHook() = nullptr;
    if (ell && ell->SelectionMenuProc == CommunicationContextMenuHook) ell->SelectionMenuProc = nullptr;
    return;
  }
  ModuleElementHooks hooks;
  hooks.elementEvent = BaylogicApplicationHook;
  hooks.elementDelete = CommunicationElementDeleteHook;
  // The shell's floating menu stays: it asks the callback of `Ell` for the selection.
  if (const ApplDllVezMu* host = Host()) {
    hooks.floatingMenu = host->FloatingMenuHook;
    if (host->ApplicationHook != BaylogicApplicationHook) PreviousApplicationHook() = host->ApplicationHook;
  }
  ModuleElementHooksInstall(hooks);
  if (ell) ell->SelectionMenuProc = CommunicationContextMenuHook;
}
