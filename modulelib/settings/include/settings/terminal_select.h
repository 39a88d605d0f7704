// What a terminal placement of the circuit diagrams puts down (nothing, a junction point,
// a screw connection point or one of the field's terminal types, with its strip and its
// options word), the display order of the field's terminal type list that the terminal
// boxes share, and the terminal selection options box "SorkapocsValasztBox".
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "stores/field_records.h"
#include "win32.h"

namespace settings {

constexpr int32_t kTerminalNothing = 0;
constexpr int32_t kTerminalJunction = 1;
constexpr int32_t kTerminalScrew = 2;
constexpr int32_t kTerminalTypeFirst = 3;   // 3 + entry
constexpr int32_t kTerminalStrips = 62;
// A row without a terminal type: the plan mark bit and the logical symbol bit.
constexpr int32_t kTerminalOptionsPlain = 0x201;

// Bits of the terminal options word.
constexpr int32_t kTerminalPlanMark = 0x1;
constexpr int32_t kTerminalSideways = 0x2;
constexpr int32_t kTerminalSymbolDrawn = 0x200;
constexpr int32_t kTerminalHasSymbol = 0x400;
constexpr int32_t kTerminalSymbolBits = 0xc0600;
int32_t TerminalMarkPosition(int32_t options);   // bits 2-4
int32_t TerminalChangeState(int32_t options);    // bits 5-7
// The word as the box keeps it: every bit outside its fields is dropped.
int32_t TerminalOptionsRebuild(int32_t options);

struct TerminalSelection {
  int32_t code = 0;
  int32_t strip = 0;
  int32_t options = 0;
};
bool operator==(const TerminalSelection& a, const TerminalSelection& b);

// The shared view of the field's list: the entry at each place (-1 empty), the count of
// places in use, the entry the boxes work on and the selection being edited.
struct TerminalSelectState {
  int32_t order[modulekit::kTerminalTypes];
  int32_t inUse = 0;
  int32_t current = 0;
  TerminalSelection working;
};
TerminalSelectState& TerminalSelect();

int32_t TerminalTypeOrderBuild();
// Whether an entry's order number puts it in the list.
bool TerminalEntryInUse(const modulekit::TerminalTypesRecord& types, int32_t entry);
// Whether a selection code names a terminal type the list still holds.
bool TerminalCodeIsType(const modulekit::TerminalTypesRecord& types, int32_t code);
// Keeps the current entry while it is in use; else the entry numbered `start` (1 when
// nothing is current and start is 0 or less), else entry 0.
void TerminalSelectCurrent(int32_t start);

// The texts of an entry as the boxes show them.
std::string TerminalFunctionName(int32_t functionCode);
std::string TerminalTypeNameText(const modulekit::TerminalTypesRecord& types, int32_t entry);
std::string TerminalArticleText(const modulekit::TerminalTypesRecord& types, int32_t entry);
std::string TerminalManufacturerText(const modulekit::TerminalTypesRecord& types, int32_t entry);
std::string TerminalStateName(int32_t state);
std::string TerminalStripText(int32_t strip);
// A symbol attribute that can be drawn.
bool TerminalSymbolPresent(const uint8_t* attribute);
// The shell's word after a level count (electrical text 1604).
std::string TerminalLevelWord();
// The catalogue extra count of an entry ("%i - %s") when above 1, else empty.
std::string TerminalExtraCountText(const modulekit::TerminalTypesRecord& types, int32_t entry);
// An optical connector's type and nature joined by "/", empty for another type.
std::string TerminalOpticalText(const modulekit::TerminalTypesRecord& types, int32_t entry);

// The list of the three terminal boxes: one row per place in use; mode 0 the selection
// box, 1 the edit box, 2 the order box.
ListControlDesc& TerminalSelectListRecord();
void TerminalListFill(HWND list, ListControlDesc* record, int32_t mode);
// The current entry's logical (10320) or fitting (10321) symbol, or a cleared area.
void TerminalSymbolPreviewDraw(HWND dialog, int control);
// The same sample of a given entry (-1: none, the area cleared).
void TerminalSymbolSampleDraw(HWND dialog, int control, int32_t entry);
void TerminalListRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
void TerminalTypeFieldsShow(HWND dialog, HWND list, int32_t mode, int32_t place, ListControlDesc* record);

// Flag 1 edits the working selection in place; flag 0 the default terminal of the
// settings record, which changes (and is marked) only when a value differs.
INT_PTR TerminalSelectSettingsBox(HWND owner, int32_t flag);
INT_PTR CALLBACK SorkapocsValasztDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
