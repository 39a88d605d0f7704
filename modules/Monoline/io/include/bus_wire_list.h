// The single-line module's bus wires: the field's bus-wire record with, in a utility
// data mode, the catalogue device type of each bus bar; the operations of the bus wire
// list (new, insert, modify, delete, device assignment) on plain data, the views by
// group, and the list, name and selection dialogs over them.
#pragma once

#include <cstdint>

#include "stores/field_records.h"
#include "win32.h"

constexpr int kBusWireViews = 34;       // 32 groups, without group, all
constexpr int kBusWireViewAll = 0;
constexpr int kBusWireViewUngrouped = 33;
constexpr int kBusWireNewSlots = 254;   // the last slot is never given to a new bus wire
constexpr int32_t kBusWireListFull = 61;
constexpr int32_t kBusWireWrongKindBelix = 2144;
constexpr int32_t kBusWireWrongKindPelo = 2302;

// The name dialog's fields, which the calling operation fills and reads back.
struct BusWireScratch {
  char name[11];
  char text[33];
  int16_t typeNumber;
  int16_t nominalNumber;
  int16_t utilityCode;
  char typeName[37];
  char nominalText[63];
};

struct BusWireListState {
  modulekit::BusWireUtilityArrays utility;          // behind the field's record in a utility mode
  int32_t moduleCurrent = 0;             // the slot new bus wire lines are drawn with
  int32_t current = 0;                   // the dialogs' current slot
  int32_t remembered[kBusWireViews];     // per view: groups at 0-31, without group 32, all 33
  BusWireScratch scratch;
  int32_t historyChanged = 0;            // which combo history the name dialog changed
  BusWireListState();
};
BusWireListState& BusWireList();

// 0 none; at the project level of a utility project 1 (BELIX) or 2 (PELO).
int32_t BusWireUtilityMode();
// The field's record on its unit in the form of the mode; the length read or the
// Segbase error, which leaves the record and the types as they were. The write answers
// the Segbase result.
int32_t BusWireUtilityRead();
int32_t BusWireUtilityWrite();

// The view's order table rebuilt (FieldRecords().busWireDisplay[1..listed]).
int32_t BusWireViewRebuild();
int32_t BusWireGroupsInUse();
// The remembered-slot entry of a view.
int32_t BusWireViewRememberedIndex(int32_t view);
// Sorting is refused while groups exist and all groups are shown.
bool BusWireSortAllowed();

// A new bus wire from the scratch fields: after the view's last (append) or after the
// current one (insert). The new slot, or -1 (message 61 over `owner`).
int32_t BusWireCreate(HWND owner, bool insert);
// The scratch fields into the slot (name and description; in a utility mode the type).
void BusWireModify(int32_t slot);
// The slot's bus wire deleted and its order closed up; the new current slot.
int32_t BusWireDelete(int32_t slot);
// The scratch fields from the slot.
void BusWireScratchLoad(int32_t slot);

// The view's bus wires numbered 1..n in the order of `slots` (the sort dialog's table).
void BusWireOrderSet(const int16_t* slots, int32_t count);

// 1 when the code identifies the element kind of a bus bar in the mode; otherwise 0,
// the designer told why (2144, 2302).
int32_t BusWireKindCheck(HWND owner, int32_t mode, int32_t code);

// What the catalogue choice of a bus bar's device type gives.
struct BusWireTypeChoice {
  int16_t typeNumber;
  int16_t nominalNumber;
  int16_t utilityCode;
  char typeName[37];
  char nominalText[63];
};
// The catalogue choices the module gives: the single-line type choice with its check
// of placed parts, and the nominal data of a type. 1 chosen.
struct BusWireCatalogue {
  int (*typeChoose)(HWND owner, BusWireTypeChoice* choice);
  int (*nominalChoose)(HWND owner, BusWireTypeChoice* choice);
  BusWireCatalogue();
};
BusWireCatalogue& BusWireCatalogueServices();
// The module installs its type choice at its start. The nominal data of the chosen type
// are the device catalogue's choice for the type in the current device record
// (`SelectDeviceNominalData`): 1 chosen, with the construct number and its text.
int BusWireNominalChoose(HWND owner, BusWireTypeChoice* choice);

// The type choice into the scratch fields: 1 taken, 0 cancelled or refused (2144/2302:
// the type's utility code is no bus bar of the mode's kind table).
int BusWireTypeAssign(HWND owner);
// The nominal data of the scratch type: 1 taken.
int BusWireNominalAssign(HWND owner);
// The scratch fields' assignment into the slot, and its removal.
void BusWireAssignmentStore(int32_t slot);
void BusWireAssignmentClear(int32_t slot);

// Dialogs.
INT_PTR CALLBACK BusGroupSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BusWireNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BusGroupSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The list from the main window (command 10034): non-zero after OK.
int BusWireListBox(HWND owner);
int BusWireListBoxFromSelect(HWND selectDialog);
int BusWireSelectBox(HWND owner);
// The view's bus wires put in a new order in the sort dialog: 1 when the order changed.
int SortBusWiresBox(HWND dialog);
// The group management of the list dialog (with its group order), on a copy of the
// whole record that Cancel puts back: 1 after OK.
int OpenBusWireGroupsBox(HWND dialog);
// The order of the groups, on a copy of the whole buffer that Cancel puts back.
int SortBusWireGroupsBox(HWND dialog, int control);
INT_PTR CALLBACK KorvezetekRendezDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
struct ListControlDesc;
void FillBusWireListView(HWND list, ListControlDesc* record, int32_t currentSlot);
void ShowBusWireDetails(HWND dialog, int mode);
