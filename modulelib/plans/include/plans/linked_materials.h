// The materials linked to a device (accessories, labels, fixing parts, each with its
// quantity): the table kept in the device record, its list in the hosting dialog, the
// operations new, insert, modify, delete and move, and the entry box with its catalogue
// choice.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace modulekit {
struct ApparatusRecord;
}  // namespace modulekit

namespace modulelib {

constexpr int kMaterialRows = 12;

#pragma pack(push, 1)
struct [[gnu::packed]] ApparatusMaterialTable {
  double quantity[kMaterialRows];       // a row is in use while above 0
  char code[kMaterialRows][15];
  char name[kMaterialRows][41];
  int32_t element[kMaterialRows];       // in the material catalogue; 0 or less: not linked
  uint8_t manufacturer[kMaterialRows][33];
};
#pragma pack(pop)
static_assert(sizeof(ApparatusMaterialTable) == 1212);
static_assert(offsetof(ApparatusMaterialTable, code) == 96);
static_assert(offsetof(ApparatusMaterialTable, name) == 276);
static_assert(offsetof(ApparatusMaterialTable, element) == 768);
static_assert(offsetof(ApparatusMaterialTable, manufacturer) == 816);

// Where the table lies in the device record.
constexpr size_t kApparatusMaterialOffset = 12070;
void MaterialTableGet(const modulekit::ApparatusRecord& record, ApparatusMaterialTable* table);
void MaterialTableSet(modulekit::ApparatusRecord& record, const ApparatusMaterialTable& table);
// The leading rows with a quantity above 0.
int MaterialRowCount(const ApparatusMaterialTable& table);

// The table being edited and the entry box's buffer.
struct MaterialEditor {
  ApparatusMaterialTable table{};
  int count = 0;
  int current = 0;
  double quantity = 1.0;
  int32_t element = 0;
  char code[15] = "";
  char name[41] = "";
  uint8_t manufacturer[33] = {};
};
MaterialEditor& MaterialEdit();

constexpr int kMaterialListId = 1906;
// The list's columns (section "ApparetMaterialTab" of "UserList.ini").
void MaterialListColumnsCreate(HWND dialog);
void MaterialListColumnsSave(HWND dialog);

void MaterialListFill(HWND dialog, int row);
// row -1 new, -2 inserted at the current row, 0..11 that row: 0 when the table changed.
int MaterialRowEdit(HWND dialog, int row);
// The steps around the entry box, for the box's callers and the tests: the buffer made
// ready (0 go on, 1 nothing to edit) and the buffer taken into the table (0 changed).
int MaterialEntryPrepare(int row);
int MaterialEntryCommit(int row);
void MaterialRowDelete();
void MaterialRowMove(HWND dialog, int target);
// The entry box's plus (1) and minus (2) steps of a quantity; beeps where it stops.
double MaterialQuantityStep(double quantity, int direction);

INT_PTR CALLBACK LinkedMaterialDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void LinkedMaterialFromCatalogue(HWND box);

// The list's notifications.
void MaterialListRowSelected(HWND dialog, intptr_t row);
void MaterialListDeleteKey(HWND dialog);
void MaterialListInsertKey(HWND dialog);
void MaterialListDoubleClick(HWND dialog);
void MaterialListContextMenu(HWND dialog);
// WM_NOTIFY of the hosting dialog for the list: what ListControlNotify returned.
int32_t MaterialListNotify(HWND dialog, const NMHDR* notification, int32_t dragAllowed);

}  // namespace modulelib
