// The accessory assignments of the field's terminal types and of the makers' rails, as
// the strip settings dialog holds them: a saved copy read once from the makers'
// terminal data state files, a working copy with display texts that the dialog edits,
// the list of terminal types, the handlers that show, clear and choose an assignment,
// the colours of its fields, the change test that enables OK and the write-back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "list_control.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminalcatalogue/terminal_data_state.h"
#include "win32.h"

namespace terminalcatalogue {

constexpr int32_t kAssignmentTypes = 30;
constexpr int32_t kAssignmentMakers = 8;
constexpr int32_t kRailKinds = 2;  // 0 TS 32, 1 TS 35 (NS 35)

#pragma pack(push, 1)
struct [[gnu::packed]] AssignmentSavedBlock {
  TerminalAccessoryRecord types[kAssignmentTypes];
  RailAccessoryRecord rails[kAssignmentMakers][kRailKinds];
};
static_assert(sizeof(AssignmentSavedBlock) == 15288);
static_assert(offsetof(AssignmentSavedBlock, rails) == 14040);

struct [[gnu::packed]] AssignmentSetTexts {
  char name[21];
  char nominal[24];
};
struct [[gnu::packed]] AssignmentSingleTexts {
  char typeName[21];
  char itemName[21];
  NominalDataRecord nominal;
};
static_assert(sizeof(AssignmentSingleTexts) == 457);
struct [[gnu::packed]] AssignmentTypeTexts {
  AssignmentSetTexts sets[3];
  AssignmentSingleTexts singles[3];
};
static_assert(sizeof(AssignmentTypeTexts) == 1506);
struct [[gnu::packed]] AssignmentWorkBlock {
  TerminalAccessoryRecord types[kAssignmentTypes];
  AssignmentTypeTexts texts[kAssignmentTypes];
  AssignmentSingleTexts railTexts[kAssignmentMakers][kRailKinds][2];  // 0 rail, 1 end bracket
  RailAccessoryRecord rails[kAssignmentMakers][kRailKinds];
};
static_assert(sizeof(AssignmentWorkBlock) == 75092);
static_assert(offsetof(AssignmentWorkBlock, texts) == 14040);
static_assert(offsetof(AssignmentWorkBlock, railTexts) == 59220);
static_assert(offsetof(AssignmentWorkBlock, rails) == 73844);
#pragma pack(pop)

// A terminal type of the field as the assignments see it: whether it takes part, its
// terminal kind byte, its catalogue type and item elements and item text (the field's
// terminal types record), and its maker number, catalogue reference and units (the
// layout module's terminal type table).
struct AssignmentType {
  int32_t used = 0;
  uint8_t kind = 0;
  int32_t typeElement = 0, itemElement = 0;
  char itemText[21] = {};
  int32_t maker = 0;
  ManufacturerReference database{};
  int32_t catalogueUnit = -1, stateUnit = -1;
};

// What the strip settings dialog shares with the assignments.
struct AssignmentDialogState {
  AssignmentType types[kAssignmentTypes];
  int32_t order[kAssignmentTypes] = {};  // list row -> terminal type
  int32_t orderCount = 0;
  int32_t currentType = 0;
  int32_t currentMaker = 0;  // 1-7 a maker is current; 0 none
  int32_t railKind = 0;
  uint8_t chosenRailKind[kAssignmentMakers] = {};
  uint8_t options[374] = {};       // the dialog's copy of the strip option block
  const uint8_t* storedOptions = nullptr;  // the place's common part (374 bytes)
  ListControlDesc list{};
  HWND listWindow = nullptr;
  // Opens a maker's terminal data state file when it is not open: its unit or -1.
  int32_t (*makerStateOpen)(int32_t maker) = nullptr;
  // The dialog's own steps of a chosen list row, installed by the dialog: the switch to
  // the type's maker (force 0), the catalogue data fields of a type and item filled with
  // the maker's catalogue unit current.
  void (*makerSwitch)(HWND dialog, int32_t type, int32_t force) = nullptr;
  void (*infoFill)(HWND dialog, int32_t type, int32_t item) = nullptr;
};
AssignmentDialogState& AssignmentDialog();
AssignmentSavedBlock& AssignmentSaved();
// The working copy, null while the dialog is closed.
AssignmentWorkBlock* AssignmentWork();
bool AssignmentWorkAllocate();
void AssignmentWorkFree();
// The next `AssignmentsSavedLoad` reads the files again (a new module load).
void AssignmentsSavedForget();

// The types from the field's terminal types record (used by its position byte, kind,
// catalogue type and item, item text) and the terminal type table (maker, reference,
// units); the list order: row n - 1 the type at position n.
void AssignmentTypesLoad();
// The types loaded; once while the module stays loaded the saved copy read.
void AssignmentsSavedLoad();
void AssignmentWorkLoad();
void AssignmentListFill(HWND list, ListControlDesc* desc);
void AssignmentListItemDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* desc, int32_t flag);
void AssignmentListSelect(HWND dialog, int32_t row);
void AssignmentListDoubleClick(HWND dialog);

void AccessoryGroupTextsBuild(int32_t type, int32_t set);
void AccessorySingleTextsBuild(int32_t type, int32_t part);
void RailAccessoryTextsBuild(int32_t maker, int32_t kind, int32_t reference);
void AccessoryGroupShow(HWND dialog, int32_t type, int32_t set, int32_t base);
void AccessorySingleShow(HWND dialog, int32_t type, int32_t part, int32_t base);
void RailAccessoryShow(HWND dialog, int32_t kind, int32_t reference, int32_t base);
void AccessoryGroupClear(HWND dialog, int32_t type, int32_t set, int32_t base);
void AccessorySingleClear(HWND dialog, int32_t type, int32_t part, int32_t base);
void RailAccessoryClear(HWND dialog, int32_t kind, int32_t reference, int32_t base);
void AccessoryGroupChoose(HWND dialog, int32_t type, int32_t set, int32_t base, int32_t slot);
void AccessorySingleChoose(HWND dialog, int32_t type, int32_t part, int32_t base, int32_t slot);
void RailAccessoryChoose(HWND dialog, int32_t kind, int32_t reference, int32_t base, int32_t slot);
HBRUSH AccessoryGroupColour(HDC dc, int32_t type, int32_t set, COLORREF text);
HBRUSH AccessorySingleColour(HDC dc, int32_t type, int32_t part, COLORREF text);
HBRUSH RailAccessoryColour(HDC dc, int32_t kind, int32_t reference, COLORREF text);
// 1 when anything differs from the saved state; enables OK of `dialog` (none: only the
// answer).
int32_t AssignmentsChangedTest(HWND dialog);
void AssignmentsWriteBack();

}  // namespace terminalcatalogue
