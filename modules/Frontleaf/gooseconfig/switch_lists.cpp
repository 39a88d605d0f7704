// The message list of the maintenance box and the input lists of the input box.
#include "gooseconfig/switch_lists.h"

#include <vector>

#include "frame/dialog_pos.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/goose_box_events.h"
#include "gooseconfig/input_dialogs.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/message_rows.h"
#include "gooseconfig/switch_menus.h"
#include "iec/device_tables.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kAssignInputsText = 5010, kDeleteInputsText = 5011;

void Enable(HWND box, int id, bool on) {
  if (HWND w = box ? GetDlgItem(box, id) : nullptr) EnableWindow(w, on ? TRUE : FALSE);
}
void TextSet(HWND box, int id, const char* text) {
  if (box) SetDlgItemTextA(box, id, text);
}

bool MessageSwitchable(const GooseMessageRow& row) { return !(row.flags & (kRowPlaced | kRowProblem)); }
bool InputSwitchable(const InputListRow& row) { return !(row.flags & (kRowPlaced | kRowProblem)); }

void AssignFollows(HWND box) {
  Enable(box, kAssignInputsCommand, GooseCurrentRow().flags & kRowOn);
}

// The input list row's switch written through to its input, then the GOOSE data.
void InputRowFlagsSet(HWND list, int32_t rowIndex, int32_t flags) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  InputListRow& row = s.inputRows[static_cast<size_t>(rowIndex)];
  row.flags = flags;
  if (RowValid(t.inputs, row.inputIndex)) t.inputs[static_cast<size_t>(row.inputIndex)].state = flags;
  GooseListRepaintData(list, rowIndex);
}

bool CurrentInputUnplaced() {
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  if (!RowValid(s.inputRows, s.inputRow)) return false;
  const int32_t input = s.inputRows[static_cast<size_t>(s.inputRow)].inputIndex;
  return RowValid(t.inputs, input) && t.inputs[static_cast<size_t>(input)].posField < 1;
}

}  // namespace

void MessageListSelect(HWND box, HWND list, int32_t itemData, int32_t listRow, HWND picker) {
  GooseSelection& s = GooseSelected();
  GooseGraphicsState& g = GooseGraphics();
  if (itemData < 0 || itemData >= g.rowCount) {
    MessageBeep(MB_OK);
    return;
  }
  s.currentRow = itemData;
  const GooseMessageRow& row = g.rows[itemData];
  TextSet(box, 32214, row.data.name);
  TextSet(box, 32314, row.data.description);
  if (s.pickMode) {
    Enable(picker, IDOK, true);
    return;
  }
  if (s.browseMode) return;
  if (GooseIconColumnClicked(list, listRow)) {
    if (!MessageSwitchable(row)) {
      MessageBeep(MB_OK);
    } else if (MessageRowToggle(list, itemData)) {
      GooseMessageRowsChanged(box);
    }
  }
  AssignFollows(box);
}

void MessageListSwitch(HWND box, HWND list, bool on) {
  if (MessageRowsSwitch(list, on)) GooseMessageRowsChanged(box);
  if (!GooseSelected().browseMode) AssignFollows(box);
}

void MessageListDoubleClick(HWND box, HWND list) {
  if (GooseSelected().browseMode) return;
  if (MessageRowToggle(list, GooseSelected().currentRow)) GooseMessageRowsChanged(box);
  AssignFollows(box);
}

void MessageListMenu(HWND box, HWND list) {
  if (GooseSelected().browseMode) return;
  const GooseGraphicsState& g = GooseGraphics();
  SwitchMenuItems items;
  items.extraCommand = kAssignInputsCommand;
  items.extraText = kAssignInputsText;
  for (int32_t r : GooseListSelectedData(list)) {
    if (r < 0 || r >= g.rowCount || !MessageSwitchable(g.rows[r])) continue;
    const bool on = g.rows[r].flags & kRowOn;
    items.canOn = items.canOn || !on;
    items.canOff = items.canOff || on;
    items.extraEnabled = items.extraEnabled || on;
  }
  SwitchMenuShow(box, items);
}

bool MessageListAssignInputs(HWND box, HWND list) {
  if (GooseSelected().browseMode) return false;
  if (box) DialogAnchorControl() = GetDlgItem(box, kAssignInputsCommand);
  if (SubscriberChoiceDialogRun(box) != IDOK) {
    GooseSelected().candidates.clear();
    return false;
  }
  if (!PendingInputsCollect(list)) return false;
  GooseMessageRowsChanged(box);
  return true;
}

void AttributeListSelect(HWND box, int32_t itemData) {
  GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  if (itemData >= 0 && static_cast<size_t>(itemData) >= t.attributes.size()) {
    MessageBeep(MB_OK);
    return;
  }
  s.attributeIndex = itemData;
  s.attributeId = itemData >= 0 ? t.attributes[static_cast<size_t>(itemData)].id : 0;
  if (itemData >= 0) FixedTextSet(GooseCurrentRow().attribute.name, t.attributes[static_cast<size_t>(itemData)].name);
  Enable(box, 32115, itemData >= 0);
  Enable(box, 32116, itemData >= 0);
}

void AttributeListDelete(HWND box) {
  if (box) SendMessageA(box, WM_COMMAND, 32116, 0);
}
void AttributeListInsert(HWND box) {
  if (box) SendMessageA(box, WM_COMMAND, 32114, 0);
}
void AttributeListDoubleClick(HWND box) {
  if (box) SendMessageA(box, WM_COMMAND, 32115, 0);
}
void AttributeListMenu(HWND box) { AttributeMenuShow(box); }

void DataSetListSelect(HWND box, int32_t itemData) {
  GooseSelection& s = GooseSelected();
  if (itemData < 0 || itemData >= GooseGraphics().rowCount) return;
  s.currentRow = itemData;
  TextSet(box, 32214, GooseCurrentRow().data.name);
  TextSet(box, 32314, GooseCurrentRow().data.description);
}

void InputListSelect(HWND box, HWND list, int32_t itemData, int32_t listRow, HWND picker) {
  GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  if (itemData < 0 || static_cast<size_t>(itemData) >= s.inputRows.size()) {
    MessageBeep(MB_OK);
    return;
  }
  s.inputRow = itemData;
  const InputListRow& row = s.inputRows[static_cast<size_t>(itemData)];
  const InputRow* input = RowValid(t.inputs, row.inputIndex) ? &t.inputs[static_cast<size_t>(row.inputIndex)] : nullptr;
  const DataRow* data = input && RowValid(t.data, input->publisherData)
                            ? &t.data[static_cast<size_t>(input->publisherData)]
                            : nullptr;
  const DataAttributeRow* attribute = input && data && RowValid(t.attributes, input->publisherAttribute)
                                          ? &t.attributes[static_cast<size_t>(input->publisherAttribute)]
                                          : nullptr;
  TextSet(box, 32201, data ? data->name : "???");
  TextSet(box, 32202, data ? data->description : "???");
  TextSet(box, 32203, attribute ? attribute->name : "???");
  Enable(box, kDeleteInputsCommand, CurrentInputUnplaced());
  if (s.pickMode && picker) {
    Enable(picker, IDOK, true);
    return;
  }
  if (s.browseMode || !GooseIconColumnClicked(list, listRow)) return;
  if (!InputSwitchable(row)) {
    MessageBeep(MB_OK);
    return;
  }
  InputRowFlagsSet(list, itemData, row.flags ^ kRowOn);
  GooseInputsChanged(box);
}

void InputListSwitch(HWND box, HWND list, bool on) {
  GooseSelection& s = GooseSelected();
  if (s.browseMode) return;
  std::vector<int32_t> rows = GooseListSelectedData(list);
  if (!list && RowValid(s.inputRows, s.inputRow)) rows.push_back(s.inputRow);
  bool changed = false;
  for (int32_t r : rows) {
    if (!RowValid(s.inputRows, r) || !InputSwitchable(s.inputRows[static_cast<size_t>(r)])) continue;
    const int32_t flags = s.inputRows[static_cast<size_t>(r)].flags;
    const int32_t wanted = on ? flags | kRowOn : flags & ~kRowOn;
    if (wanted == flags) continue;
    InputRowFlagsSet(list, r, wanted);
    changed = true;
  }
  if (changed) GooseInputsChanged(box);
}

void InputListDoubleClick(HWND box, HWND list) {
  GooseSelection& s = GooseSelected();
  if (s.browseMode || !RowValid(s.inputRows, s.inputRow)) return;
  const InputListRow& row = s.inputRows[static_cast<size_t>(s.inputRow)];
  if (row.flags & kRowPlaced) {
    MessageBeep(MB_OK);
    return;
  }
  InputRowFlagsSet(list, s.inputRow, row.flags ^ kRowOn);
  GooseInputsChanged(box);
}

void InputListMenu(HWND box, HWND list, bool inputList) {
  const GooseSelection& s = GooseSelected();
  SwitchMenuItems items;
  if (inputList) {
    items.onCommand = kInputSwitchOnCommand;
    items.offCommand = kInputSwitchOffCommand;
  }
  items.extraCommand = kDeleteInputsCommand;
  items.extraText = kDeleteInputsText;
  items.extraEnabled = CurrentInputUnplaced();
  const bool locked = inputList && (s.pickMode || s.browseMode);
  for (int32_t r : GooseListSelectedData(list)) {
    if (locked || !RowValid(s.inputRows, r) || !InputSwitchable(s.inputRows[static_cast<size_t>(r)])) continue;
    const bool on = s.inputRows[static_cast<size_t>(r)].flags & kRowOn;
    items.canOn = items.canOn || !on;
    items.canOff = items.canOff || on;
  }
  SwitchMenuShow(box, items);
}
