// The core marks of the page: the logical grid cells that say which cable, core and sign
// letter a wire belongs to. The cell's words read and stored as the core mark dialog
// leaves them, the sign letter a new cable takes between two ends, the check of a
// cable's ends against the mark's, and the graphic type of a mark's texts.
#pragma once

#include <cstdint>
#include <string>

#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

// A core mark cell as the dialog works on it.
struct CoreMarkCell {
  int32_t cableField = 0;  // 0: the current field
  int32_t cable = 0;       // 1..1022, 0 none
  int32_t core = 0;        // 1..126, 0 none
  int32_t sign = 0;        // 0..63
  bool cableByHand = false;
  bool signByHand = false;
  bool coreByHand = false;
  int32_t direction = 0;   // of the mark's texts, 0..2
  bool coreSign = false;
};

// The two ends of a mark or a cable: mounting place and position of each.
struct CoreMarkEnds {
  int32_t placeA = 0, positionA = 0, placeB = 0, positionB = 0;
  bool operator==(const CoreMarkEnds&) const = default;
};

constexpr int32_t kCoreMarkPartCode = 252;
constexpr int32_t kCoreMarkSigns = 62;

// Whether the cell holds a core mark (both mark bits of the flag word and part code 252).
bool CellIsCoreMark(int32_t column, int32_t row);
// A core mark's cell drawn on the page as it is now: erased, drawn normally or drawn
// highlighted.
enum class CoreMarkDrawing { Erase, Normal, Highlighted };
void CoreMarkCellDraw(int32_t column, int32_t row, CoreMarkDrawing drawing);
CoreMarkCell CoreMarkCellRead(int32_t column, int32_t row);

// The chosen values written into the cell: the by-hand bits are set where a value
// differs from the previous one or its by-hand check is on; the text bits of the link
// word are cleared. The direction and the core-sign flag are written only when they
// changed.
void CoreMarkCellStore(int32_t column, int32_t row, const CoreMarkCell& previous, const CoreMarkCell& chosen);

// Whether a cable's ends (as `CableEndsGet` orders them) are the mark's, in either order.
bool CoreMarkEndsMatch(const CoreMarkEnds& cable, const CoreMarkEnds& mark);

// The sign of a new cable between the mark's ends: the sign fixed by hand when no cable
// with the same ends uses it, else the first unused of 1..62; 0 when all are used.
// `ends(i)` gives the ends of index entry i.
int32_t CoreMarkNewCableSign(const modulekit::CableIndexEntry* index, int32_t entries, const CoreMarkEnds& mark,
                             int32_t sign, bool fixedByHand, CoreMarkEnds (*ends)(int32_t entry));

// The sign combo of the core mark dialogs: three hyphens (no sign), "A".."BJ", "-".
void CoreMarkSignComboFill(HWND dialog, int32_t controlId);
// "=" and the name of a cable field (its number when it has none).
std::string CoreMarkFieldText(int32_t field);

// The graphic type of a mark's texts, and whether a text of type `graphicType` belongs to
// the core (all cores of the cable for core 0).
int32_t CoreMarkTextType(int32_t cableField, int32_t cable, int32_t core);
bool CoreMarkTextMatches(int32_t graphicType, int32_t cableField, int32_t cable, int32_t core);
// Deletes the live texts of the core (every core for 0) of a cable from the drawing,
// erased on screen first with `erase`; the number deleted.
int32_t CoreMarkTextsDelete(int32_t cableField, int32_t cable, int32_t core, bool erase);

// Makes the page the one shown, with its drawing size, view, scroll bars and tool bar.
void CablePageShow(int page);
// The page shown with every core mark of the cable marked (the given core highlighted).
void CableCoreMarksShow(int page, int cableField, int cableNumber, int core);

}  // namespace circuit
