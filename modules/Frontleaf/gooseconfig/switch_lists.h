// The reactions of the boxes' switch lists: the GOOSE message list of the maintenance
// box (item data = message row) with the subscriber assignment of its switched-on rows,
// and the two input lists of the input box (item data = input list row). Each takes the
// box and its list; the box hands them to ListControlNotify and its command handler.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int32_t kAssignInputsCommand = 32113;  // not IDM_VOLMARK_MATERIALS: the boxes' button
constexpr int32_t kDeleteInputsCommand = 32103;  // not IDM_VOLMARK_PLAN_ANALYSIS: the boxes' button

// A row of the message list became selected (`listRow` the list's row): it becomes the
// current row and its texts show; an icon column click switches it. `picker` is the
// dialog that waits for a pick in pick mode (or null). 32113 follows the row's switch.
void MessageListSelect(HWND box, HWND list, int32_t itemData, int32_t listRow, HWND picker);
// Delete / Insert and the switch menu's commands.
void MessageListSwitch(HWND box, HWND list, bool on);
void MessageListDoubleClick(HWND box, HWND list);
// The switch menu with the subscriber assignment (none in browse mode).
void MessageListMenu(HWND box, HWND list);
// Command 32113: the subscriber choice of the switched-on selected rows; the chosen
// subscribers become pending inputs. True when any row took part.
bool MessageListAssignInputs(HWND box, HWND list);

// The attribute list of the current data ("lNODEDataList", item data = attribute
// index): the selected attribute becomes current; Delete, Insert and the double click
// send 32116, 32114 and 32115 to the box; the right click opens the attribute menu.
void AttributeListSelect(HWND box, int32_t itemData);
void AttributeListDelete(HWND box);
void AttributeListInsert(HWND box);
void AttributeListDoubleClick(HWND box);
void AttributeListMenu(HWND box);
// The member list of the current data set ("DataSetList", item data = message row).
void DataSetListSelect(HWND box, int32_t itemData);

// The input lists: `inputList` is the list of one publisher's inputs ("GooseInputList",
// switch commands 32212 / 32312), otherwise the logical device's list (32213 / 32313).
void InputListSelect(HWND box, HWND list, int32_t itemData, int32_t listRow, HWND picker);
void InputListSwitch(HWND box, HWND list, bool on);
void InputListDoubleClick(HWND box, HWND list);
void InputListMenu(HWND box, HWND list, bool inputList);
