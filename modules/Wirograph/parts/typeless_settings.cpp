// The settings of a device without type. The working copies of the symbol parts and
// terminals are the device dialogs' (the build-up dialogs edit them too); this dialog
// fills them when it opens and drops them when it is cancelled.
#include "parts/typeless_settings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/device_parts.h"
#include "frame/dialog_pos.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "parts/box_buildup.h"
#include "parts/device_attributes.h"
#include "parts/symbol_buildup.h"
#include "parts/working_copies.h"
#include "devices/symbol_list_panel.h"
#include "plans/device_data_dialog.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "plans/report_lists.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTypeName = 1633, kHelpButton = 2082;
constexpr int kNames[3] = {1628, 1629, 1630};
constexpr int kValues[3] = {1665, 1666, 1667};
constexpr int kTypeAdd = 2071, kTypeRemove = 2072, kNameAdd = 32301, kNameRemove = 32201;
constexpr int kSymbolBuildUp = 1662, kBoxBuildUp = 1663;
constexpr int kHelpTopic = 273;
constexpr const char kTypeSection[] = "DeviceTypeNames";
constexpr const char* kNameSections[3] = {"DeviceAttributes-1", "DeviceAttributes-2", "DeviceAttributes-3"};

bool Defined(const char* name) { return name[0] && std::strcmp(name, "?") != 0; }
bool Empty(const char* value) { return !value[0] || value[0] == '?'; }
// A name field shows "?" for a name that is not given: the two count as the same.
bool NameSame(const char* edited, const char (&stored)[21]) {
  char name[21] = {};
  std::memcpy(name, stored, sizeof name - 1);
  if (!Defined(edited) && !Defined(name)) return true;
  return std::strcmp(edited, name) == 0;
}

int32_t Clamp(int32_t value, int32_t most) { return std::clamp(value, 0, most); }

uint8_t Mark(int32_t page, int32_t currentPage) { return page == currentPage ? circuit::kPartChangedOnPage : circuit::kPartChanged; }

// A changed symbol part: the symbol with its connection count and name, the label, the
// terminal names of its connection points.
bool SymbolTake(ApparatusSymbolRecord& part, const ApparatusSymbolRecord& copy) {
  bool changed = false;
  if (part.symbolNumber != copy.symbolNumber) {
    part.symbolNumber = copy.symbolNumber;
    part.terminalTextCount = copy.terminalTextCount;
    std::memcpy(part.terminalList, copy.terminalList, sizeof part.terminalList);
    changed = true;
  }
  if (std::memcmp(part.freeText, copy.freeText, sizeof part.freeText) != 0) {
    std::memcpy(part.freeText, copy.freeText, sizeof part.freeText);
    changed = true;
  }
  const int32_t connections = Clamp(copy.terminalTextCount, 16);
  for (int32_t k = 0; k < connections; ++k) {
    char (&name)[9] = part.terminalText[k].text;
    if (std::memcmp(name, copy.terminalText[k].text, sizeof name) == 0) continue;
    std::memcpy(name, copy.terminalText[k].text, sizeof name);
    changed = true;
  }
  return changed;
}

bool TerminalTake(TerminalPointRecord& terminal, const TerminalPointRecord& copy) {
  bool changed = false;
  if (std::memcmp(terminal.number, copy.number, sizeof terminal.number) != 0) {
    std::memcpy(terminal.number, copy.number, sizeof terminal.number);
    changed = true;
  }
  // The description is the first 73 bytes of the label field.
  if (std::memcmp(terminal.label, copy.label, 73) != 0) {
    std::memcpy(terminal.label, copy.label, 73);
    changed = true;
  }
  return changed;
}

int32_t DefinedNames(const TypelessEdits& e) {
  int32_t n = 0;
  while (n < 3 && Defined(e.names[n])) ++n;
  return n;
}

// Empty names show as "?", and a missing name blanks the names and values after it.
void AttributeFieldsUpdate(HWND dialog, TypelessEdits& e) {
  for (auto& name : e.names)
    if (!name[0]) std::strcpy(name, "?");
  const int32_t n = DefinedNames(e);
  for (int32_t i = n + 1; i < 3; ++i) std::strcpy(e.names[i], "?");
  for (int32_t i = n; i < 3; ++i) e.values[i][0] = 0;
  for (int32_t i = 0; i < 3; ++i) {
    char shown[32] = "";
    GetDlgItemTextA(dialog, kNames[i], shown, sizeof shown);
    if (std::strcmp(shown, e.names[i]) != 0) SetDlgItemTextA(dialog, kNames[i], e.names[i]);
    GetDlgItemTextA(dialog, kValues[i], shown, sizeof shown);
    if (std::strcmp(shown, e.values[i]) != 0) SetDlgItemTextA(dialog, kValues[i], e.values[i]);
    if (i > 0) EnableWindow(GetDlgItem(dialog, kNames[i]), n >= i);
    EnableWindow(GetDlgItem(dialog, kValues[i]), n > i);
  }
}

void DeviceTypeNamesOkEnable(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), TypelessSettingsChanged(TypelessEditBuffers()) ? TRUE : FALSE);
}

std::string ComboText(HWND dialog, int control, int code, int limit) { return DialogComboText(dialog, control, code, limit); }

struct TypelessDialog {
  ToolTipList tips{};
};
TypelessDialog& Dialog() {
  static TypelessDialog dialog;
  return dialog;
}

void HelpOpen() { LogicalHelpShow(GetDesktopWindow(), kHelpTopic); }

void Init(HWND dialog) {
  TypelessEdits& e = TypelessEditBuffers();
  DialogPlaceRightOfAnchor(dialog);
  SendDlgItemMessageA(dialog, kTypeName, CB_LIMITTEXT, 36, 0);
  DeviceAttributesLoad(dialog, kTypeName, kTypeSection, 36);
  SetDlgItemTextA(dialog, kTypeName, e.typeName);
  for (int i = 0; i < 3; ++i) {
    SendDlgItemMessageA(dialog, kNames[i], CB_LIMITTEXT, 20, 0);
    SendDlgItemMessageA(dialog, kValues[i], EM_LIMITTEXT, 20, 0);
    DeviceAttributesLoad(dialog, kNames[i], kNameSections[i], 20);
    SetDlgItemTextA(dialog, kNames[i], e.names[i]);
    SetDlgItemTextA(dialog, kValues[i], e.values[i]);
  }
  AttributeFieldsUpdate(dialog, e);
  ToolTipList* tips = &Dialog().tips;
  for (int control : {kTypeRemove, kNameRemove, kNameRemove + 1, kNameRemove + 2})
    SetToolTipWindow(tips, dialog, control, 15002, 0);
  for (int control : {kTypeAdd, kNameAdd, kNameAdd + 1, kNameAdd + 2}) SetToolTipWindow(tips, dialog, control, 15001, 0);
  DeviceTypeNamesOkEnable(dialog);
}

bool Command(HWND dialog, int id, int code) {
  TypelessEdits& e = TypelessEditBuffers();
  if (id == kTypeName && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
    const std::string text = ComboText(dialog, id, code, 36);
    if (text != e.typeName) RecordTextSet(e.typeName, text.c_str());
    DeviceTypeNamesOkEnable(dialog);
    return true;
  }
  for (int i = 0; i < 3; ++i) {
    if (id == kNames[i] && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
      const std::string text = ComboText(dialog, id, code, 20);
      if (text != e.names[i]) {
        RecordTextSet(e.names[i], text.c_str());
        if (code == CBN_SELCHANGE || !text.empty()) AttributeFieldsUpdate(dialog, e);
      }
      DeviceTypeNamesOkEnable(dialog);
      return true;
    }
    if (id == kValues[i] && code == EN_CHANGE) {
      char text[21] = "";
      GetDlgItemTextA(dialog, id, text, sizeof text);
      if (std::strcmp(text, e.values[i]) != 0) RecordTextSet(e.values[i], text);
      DeviceTypeNamesOkEnable(dialog);
      return true;
    }
    if (id == kNameAdd + i) return DeviceAttributesAdd(dialog, kNames[i], kNameSections[i], 21), true;
    if (id == kNameRemove + i) return DeviceAttributesRemove(dialog, kNames[i], kNameSections[i], 21), true;
  }
  switch (id) {
    case IDOK: EndDialog(dialog, IDOK); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kTypeAdd: DeviceAttributesAdd(dialog, kTypeName, kTypeSection, 37); return true;
    case kTypeRemove: DeviceAttributesRemove(dialog, kTypeName, kTypeSection, 37); return true;
    case kHelpButton: HelpOpen(); return true;
    // The build-ups edit the working copies; OK follows what they left there.
    case kSymbolBuildUp:
      if (SymbolBuildUpDlg(dialog) != 0) DeviceTypeNamesOkEnable(dialog);
      return true;
    case kBoxBuildUp:
      if (BoxBuildUpDlg(dialog) != 0) DeviceTypeNamesOkEnable(dialog);
      return true;
  }
  return false;
}

INT_PTR CALLBACK DeviceTypeNamesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&Dialog().tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: HelpOpen(); return TRUE;
  }
  return FALSE;
}

}  // namespace

TypelessEdits& TypelessEditBuffers() {
  static TypelessEdits edits;
  return edits;
}

void TypelessPartsTake(int32_t currentPage) {
  circuit::DeviceEditState& d = circuit::DeviceEdit();
  ApparatusStore& device = d.device;
  const DeviceWorkingCopies& w = DeviceWorking();
  for (int32_t i = 0; i < Clamp(device.record.symbolCount, kApparatusSymbols); ++i) {
    ApparatusSymbolRecord& part = device.symbols.symbol[i];
    if (!SymbolTake(part, w.symbols[i]) || part.placed < 1) continue;
    d.symbolMarks[i] = Mark(part.page, currentPage);
    d.symbolRecordsChanged = true;
  }
  for (int32_t i = 0; i < Clamp(device.record.terminalCount, kApparatusTerminals); ++i) {
    TerminalPointRecord& terminal = device.terminals.point[i];
    if (!TerminalTake(terminal, w.terminals[i])) continue;
    const int32_t box = terminal.placement - 1;
    if (box < 0 || box >= kApparatusSymbols || device.terminals.placement[box].state <= 0) continue;
    d.boxMarks[box] = Mark(device.terminals.placement[box].page, currentPage);
    d.boxRecordsChanged = true;
  }
  if (d.symbolRecordsChanged) d.symbolsChanged = true;
  if (d.boxRecordsChanged) d.terminalsChanged = true;
}

void TypelessFieldsTake(const TypelessEdits& edits) {
  circuit::DeviceEditState& d = circuit::DeviceEdit();
  ApparatusRecord& r = d.device.record;
  // A new type name or new values change what every placed part shows: the device's
  // parts are drawn again when it is stored.
  modulelib::DeviceEditState& library = modulelib::DeviceEdit();
  if (std::strncmp(edits.typeName, r.typeText, sizeof r.typeText) != 0) {
    RecordTextSet(r.typeText, edits.typeName);
    RecordTextSet(d.typeText, edits.typeName);
    d.recordChanged = true;
    library.marksToRefresh = 1;
  }
  for (int i = 0; i < 3; ++i)
    if (!NameSame(edits.names[i], r.nominalFieldName[i])) {
      RecordTextSet(r.nominalFieldName[i], edits.names[i]);
      d.recordChanged = true;
    }
  char values[3][21] = {};
  bool differs = false;
  for (int i = 0; i < 3; ++i) {
    if (!Empty(edits.values[i])) RecordTextSet(values[i], edits.values[i]);
    char opened[21] = "";
    if (!Empty(edits.openedValues[i])) RecordTextSet(opened, edits.openedValues[i]);
    differs |= std::strcmp(values[i], opened) != 0;
  }
  if (!differs) return;
  int32_t n = 0;
  if (Defined(edits.names[0])) n = Defined(edits.names[1]) ? (Defined(edits.names[2]) ? 3 : 2) : 1;
  for (int i = n; i < 3; ++i) values[i][0] = 0;
  std::memset(r.nominal, 0, sizeof r.nominal);
  if (n > 0) TextPartsJoin(r.nominal, values[0], values[1], values[2], n);
  std::memcpy(d.nominal, r.nominal, sizeof d.nominal);
  d.recordChanged = true;
  library.marksToRefresh = 1;
}

int32_t TypelessSettingsChanged(const TypelessEdits& e) {
  const circuit::DeviceEditState& d = circuit::DeviceEdit();
  const ApparatusRecord& r = d.device.record;
  if (std::strncmp(e.typeName, r.typeText, sizeof r.typeText) != 0) return 1;
  for (int i = 0; i < 3; ++i) {
    if (!NameSame(e.names[i], r.nominalFieldName[i])) return 1;
    if (std::strcmp(e.values[i], e.openedValues[i]) != 0) return 1;
  }
  return WorkingTerminalsDiffer() || WorkingSymbolsDiffer() ? 1 : 0;
}

void DeviceWithoutTypeSettings(HWND owner) {
  circuit::DeviceEditState& d = circuit::DeviceEdit();
  const ApparatusRecord& r = d.device.record;
  DeviceWorkingCopies& w = DeviceWorking();
  std::memcpy(w.symbols, d.device.symbols.symbol, sizeof w.symbols);
  std::memcpy(w.terminals, d.device.terminals.point, sizeof w.terminals);
  TypelessEdits& e = TypelessEditBuffers();
  e = TypelessEdits{};
  RecordTextCopy(e.typeName, r.typeText, sizeof r.typeText);
  for (int i = 0; i < 3; ++i) RecordTextCopy(e.names[i], r.nominalFieldName[i], sizeof r.nominalFieldName[i]);
  char nominal[64] = {};
  std::memcpy(nominal, r.nominal, sizeof r.nominal);
  TabTextSplit3(nominal, e.values[0], e.values[1], e.values[2]);
  std::memcpy(e.openedValues, e.values, sizeof e.values);
  DialogAnchorControl() = owner;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "WithoutTypeDeviceSetBox", owner, DeviceTypeNamesDlgProc, 0);
  if (result != IDOK) return;
  const bool symbolsBefore = d.symbolRecordsChanged, boxesBefore = d.boxRecordsChanged;
  d.symbolRecordsChanged = d.boxRecordsChanged = false;
  TypelessPartsTake(CurrentFieldState().pageNumber);
  TypelessFieldsTake(e);
  const bool symbolsChanged = d.symbolRecordsChanged, boxesChanged = d.boxRecordsChanged;
  d.symbolRecordsChanged |= symbolsBefore;
  d.boxRecordsChanged |= boxesBefore;
  // The list windows beside the device dialog show the parts as they are now.
  DeviceDialogWindows& windows = DeviceWindows();
  const bool symbols = symbolsChanged && windows.symbolList, boxes = boxesChanged && windows.boxList;
  if (!symbols && !boxes) return;
  if (symbols) {
    SymbolListPanelReload();
    RefreshSymbolGridCells(windows.symbolList);
    SetDeviceListScrollPos();
  }
  if (boxes) BoxTerminalListWindowRefill();
}
