// The bus wires and bus-wire groups of a field as the bus-wire dialogs edit them: the
// module-wide view state (selection, current and remembered bus wires), the numbering
// rules and every editing operation with its limits and messages. The record is the
// module's FieldRecords().busWires; the selection, group order table and view list
// are the field store's, which BusWireGroupOrderRebuild fills.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "stores/field_records.h"
#include "win32.h"

namespace modulelib {

// Slots 0..253 are the ones the editing fills: slot 254 is never made here.
constexpr int kBusWireEditSlots = 254;
constexpr int kBusWireDesignationChars = 10;
constexpr int kBusWireNameChars = 32;
constexpr int kBusWireGroupNameChars = 32;
// The selections besides a group (1..32): all groups and the bus wires without group.
constexpr int kBusWireSelectAll = 0;
constexpr int kBusWireSelectUngrouped = 33;
// The remembered bus wire of all groups.
constexpr int kBusWireRememberAll = 34;

struct BusWireViewState {
  int32_t currentBusWire = 0;         // slot 0..254, the dialogs' working value
  int32_t moduleBusWire = 0;          // the module's own, which the drawing commands use
  int32_t remembered[35] = {};        // 1..32 groups, 33 without group, 34 all groups
  int32_t moved = 0;                  // a view move is waiting to be renumbered
  // The two default bus-wire lines of the settings and the switch between them.
  LineAttrib defaultLines[2] = {{0, 1, 2}, {0, 5, 2}};
  bool firstDefaultLine = true;
};
BusWireViewState& BusWireView();

// The number of groups in use.
int BusWireGroupCount();
// The number of entries of the view list and its entry r (0-based), -1 past its end.
int BusWireViewLength();
int BusWireViewEntry(int row);
bool BusWireExists(int slot);
// The highest sequence number over slots 0..253 in the scope of group `group` (1..32;
// 0 the bus wires without group); without any group over the whole field.
int BusWireScopeMaximum(int group);
// The first slot 0..253 that is free, -1 when none is.
int BusWireFreeSlot();

void IndexBusWireGroups();
void SelectBusWireBySequence(int sequence);
// A row of the group list: 0 all groups, a group sequence number 1..32, 33 no group.
void BusWireGroupRowSelect(int rowValue);
// Row r of the bus-wire view; a beep past its end.
void BusWireRowSelect(int row);

// The bus-wire name dialog "KorvezetekNevBox": the fields preset with the texts given,
// `changing` when its designation check ignores the current bus wire; true on OK with
// the texts taken.
bool BusWireNameAsk(HWND owner, char (&designation)[11], char (&name)[33], bool changing);

// The operations change the record and the view; the dialog that calls them refreshes
// its lists and fields after them.
bool BusWireDesignationCheck(HWND dialog, const char* designation, bool changing);
bool BusWireGroupNameCheck(HWND dialog, const char* name, bool changing);
// The slot made, or -1 when refused or cancelled.
int BusWireAdd(HWND dialog);
int BusWireInsert(HWND dialog);
bool BusWireModify(HWND dialog);
bool BusWireDelete(HWND dialog, bool ask);
void BusWireViewMove(int position);
// The view order becomes the bus wires' sequence numbers.
void BusWireViewRenumber();
// Moves the bus wires of the given view rows (in row order) as one block to `dropRow`.
void BusWireBlockMove(const int* rows, int count, int dropRow);
// The designation and name edit fields (10033, 1617) into the current bus wire.
void BusWireEditFieldsCommit(HWND dialog);

// A group's work copy in the group dialog.
struct BusWireGroupDraft {
  char name[33] = {};
  uint8_t options = 0;
  LineAttrib line{};
};
// The new group's slot, -1 when nothing was made.
int BusWireGroupCreate(HWND dialog, const BusWireGroupDraft& draft);
// The current group (a selection 1..32) takes the draft's name, options and line;
// false with a beep when no group is selected.
bool BusWireGroupChange(const BusWireGroupDraft& draft);
// Creates a group from the draft and moves it before the group that was current; -1
// with a beep when no group is selected.
int BusWireGroupInsert(HWND dialog, const BusWireGroupDraft& draft);
bool BusWireGroupMove(int target);
void BusWireGroupDelete(HWND dialog);
void BusWireGroupDeleteAsk(HWND dialog, bool ask);
// The given bus wires (rows of the assignment list, the bus wires without group, in
// row order) join the current group: at its end, or before its current bus wire.
bool BusWireAssignSelected(const int* slots, int count, bool insert);
// The bus wires of the given rows of the group's bus-wire list leave the current group.
void BusWireRemoveFromGroup(const int* slots, int count);
LineAttrib BusWireGroupLineGet(int group);
// The group options after switching the own line or the text option in a dialog.
uint8_t BusWireGroupOwnLineToggle(uint8_t options, bool on);
uint8_t BusWireGroupTextToggle(uint8_t options);

// The list views of the bus-wire dialogs: the bus wires of the view (item data = view
// row, the given bus wire selected) and the group rows (item data 0 all groups, a group
// sequence number, 33 without group; the current selection selected).
void FillBusWireListView(HWND list, int busWire);
// A selection notice of a dialog's group list or bus-wire list that only chooses: the
// group row's selection, then `refresh`; or the bus wire, then its fields.
void BusWireViewsChoose(HWND dialog, LPARAM notice, void (*refresh)(HWND));
// The columns of the dialog's bus-wire list (10034) and group list (1651), where it has them.
void BusWireListColumnsMake(HWND dialog);
void FillBusWireGroupListView(HWND list, int selection);
// The current bus wire in 10033 and 1617; mode 1 also enables the list dialog's buttons.
void BusWireFieldsShow(HWND dialog, int mode);
// The current selection in the group fields 32110..32113.
void ShowBusWireGroupInfo(HWND dialog);
// The line sample of a group in a control: the given line for a group (1..32) with its
// own line, else the field's default bus-wire line; greyed unless `enabled`.
void BusWireGroupLineSample(HWND dialog, int control, int enabled, LineAttrib line, int group, uint8_t options);

// The module's bus-wire list command ("KorvezetekListaBox"): 1 on OK, when a changed
// record was written to the field; 0 on Cancel, which puts everything back.
int BusWireListCommand();
// The choice of the bus wire a drawing command draws ("KorvezetekValasztBox"): 1 with
// the module's bus wire set.
int BusWireSelectDlg(HWND owner);
// Button 1616 of the selection dialog: the list dialog, its changed record written at
// its OK, everything put back at its Cancel.
int BusWireListFromSelectDlg(HWND selectDialog);
// The order dialog of the current bus wire ("KorvezetekRendezBox").
int BusWireSortDlg(HWND listDialog);
// The order list of the view: the chosen row takes the current bus wire. With a title
// (lParam) it is a group's order list, whose OK waits for a move.
INT_PTR CALLBACK BusWireOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The group of a creation (mode 0) or change (mode -1) through "NewBusWireGroupBox"; 1
// when a group was made or changed.
int BusWireGroupEdit(HWND dialog, int control, int mode);
// The group dialog "BusWireGroupsBox" of the list dialog, on a copy kept for Cancel.
int BusWireGroupsDlg(HWND listDialog);
// Bus wires without group joined to the current group in "AssignBusWireToGroupDlg":
// appended (mode -2) or inserted before its current bus wire.
int BusWireAssignToGroupDlg(HWND dialog, int mode);
void BusWireGroupsInfoShow(HWND dialog);
// The order of the groups ("SortBusWireGroupDlg") on a copy its Cancel puts back.
int BusWireGroupSortDlg(HWND dialog, int control);
// The order of the current group's bus wires ("AssignBusWireToGroupDlg" as an order list).
int BusWireGroupWiresSortDlg(HWND dialog);
// OK of the group dialog is enabled exactly when the record differs from its copy.
void BusWireGroupsOkEnable(HWND dialog);

}  // namespace modulelib
