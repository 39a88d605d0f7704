// The dialogs of the wire types: the selection in which a drawing command picks a wire
// type and the layer of drawn wires ("SetAramWireBox"), the editor of the field's list
// ("AramWireListBox") with its sort dialogs, and the row painter their lists share.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// The list control of both dialogs and of the sort dialog.
constexpr int32_t kWireTypeListControl = 32100;
ListControlDesc& WireTypeListRecord();

// 1 OK, 0 cancelled (also when the usage table cannot be had), -1 the command ends
// (button 32109). On OK the chosen type is the drawn wires' current type and the chosen
// layer their wire layer.
int32_t WireTypeSelect(HWND owner, int32_t helpTopic, int32_t hideFinish, int32_t hideLayer);
// The editor over the field's list: OK writes a changed list (and redraws the wires of
// changed types when asked), Cancel reads it back from the field data.
void WireTypeListDlg(HWND owner);

// The list refilled in display order with the slot's row selected.
void WireTypeListFill(HWND list, ListControlDesc* record, int32_t currentSlot);
// The slot shown on a row of the list, -1 beyond the listed types.
int32_t WireTypeRowSlot(int32_t row);
void WireTypeRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record);
// The current type in the dialog's controls; with buttons also what may be pressed.
void WireTypeControlsUpdate(HWND dialog, int32_t withButtons);
// The text of a marking mode ("Szimbol...", "Rövidnév...", nothing for none).
const char* WireTypeMarkingText(int32_t mode);

INT_PTR CALLBACK SetAramWireBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AramWireListBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AramWireListSortBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DirectionSortABCBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
