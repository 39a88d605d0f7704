// The look of a terminal row drawing (`TerminalRowDrawState`, stored whole in every
// placed drawing and in the project settings), the table of every rail's strip parts
// with where their drawings lie, and the placed drawing as a named group on the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "terminalcatalogue/strip_list_model.h"
#include "win32.h"

constexpr int kTerminalRowRails = 62;
constexpr char kTerminalRowGroupName[] = "TerminalRowDraw";
constexpr char kTerminalRowStateVersion[] = "V8.00";

#pragma pack(push, 1)
struct [[gnu::packed]] TerminalRowDrawState {
  char version[6];
  LineAttrib terminalLine;
  LineAttrib deviceLine;
  LineAttrib frameLine;
  LineAttrib railLine;
  TextAttrib railText;
  TextAttrib labelText;
  int32_t vertical;     // 1 drawn vertically
  int32_t topDown;      // vertical rows: 1 top to bottom
  LineAttrib separatorLine;
  LineAttrib endPlateLine;
  LineAttrib endBracketLine;
  BrushAttrib terminalFill;
  BrushAttrib deviceFill;
  uint8_t terminalFilled;
  uint8_t deviceFilled;
  uint8_t startParallel;  // 0-8 near side, 20-28 far side
  uint8_t endParallel;
  uint8_t startAcross;    // 1 across the row
  uint8_t endAcross;
  uint8_t startAcrossPosition;  // 0-5
  uint8_t endAcrossPosition;
  uint8_t railTextPosition;     // 0-10
  uint8_t endBracketFilled;
  BrushAttrib endBracketFill;
  uint8_t separatorFilled;
  BrushAttrib separatorFill;
  uint8_t endPlateFilled;
  BrushAttrib endPlateFill;
  uint8_t emptyFilled;
  BrushAttrib emptyFill;
  LineAttrib emptyLine;
  uint8_t railTextShown;
  uint8_t startLabel;  // 0 none, 1 first terminal, 2 the range
  uint8_t endLabel;
  uint8_t reserved326;
  uint8_t deviceSymbols;
  uint8_t deviceDesignations;
  TextAttrib deviceText;
  uint8_t reserved381[32];
};
static_assert(sizeof(TerminalRowDrawState) == 413);
static_assert(offsetof(TerminalRowDrawState, railText) == 54);
static_assert(offsetof(TerminalRowDrawState, labelText) == 106);
static_assert(offsetof(TerminalRowDrawState, vertical) == 158);
static_assert(offsetof(TerminalRowDrawState, separatorLine) == 166);
static_assert(offsetof(TerminalRowDrawState, terminalFill) == 202);
static_assert(offsetof(TerminalRowDrawState, terminalFilled) == 234);
static_assert(offsetof(TerminalRowDrawState, railTextPosition) == 242);
static_assert(offsetof(TerminalRowDrawState, endBracketFill) == 244);
static_assert(offsetof(TerminalRowDrawState, separatorFill) == 261);
static_assert(offsetof(TerminalRowDrawState, endPlateFill) == 278);
static_assert(offsetof(TerminalRowDrawState, emptyFill) == 295);
static_assert(offsetof(TerminalRowDrawState, emptyLine) == 311);
static_assert(offsetof(TerminalRowDrawState, railTextShown) == 323);
static_assert(offsetof(TerminalRowDrawState, deviceSymbols) == 327);
static_assert(offsetof(TerminalRowDrawState, deviceText) == 329);

struct [[gnu::packed]] TerminalRowDrawData {
  char version[6];
  int32_t ownState;
  double length;
  double height;
  uint8_t reserved[16];
};
static_assert(sizeof(TerminalRowDrawData) == 42);
static_assert(offsetof(TerminalRowDrawData, length) == 10);
static_assert(offsetof(TerminalRowDrawData, height) == 18);
#pragma pack(pop)

// Where the drawing of one strip part lies.
struct TerminalRowPlacement {
  int32_t ownState = 0;
  int32_t ownInitialised = 0;
  int16_t page = 0;  // 0 not placed
  int32_t mark = 0;  // 1 placed, -1 to be placed anew by the running placement
  uint8_t layer = 0;
  double x = 0, y = 0;
  double length = 0, height = 0;
  int32_t rows = 0;  // 0: the part has nothing to draw
  TerminalRowDrawState state{};
};

// The state the dialog edits and the drawing uses, the common one with its copy as read,
// and every (rail, part) entry of the current place.
struct TerminalRowTable {
  TerminalRowDrawState edited{};
  TerminalRowDrawState common{};
  TerminalRowDrawState atOpen{};
  int32_t ownerRail = -1, ownerPart = -1;
  int32_t placeMode = 0, placeModeRead = 0;
  int32_t tabNumber = 0, tabNumberRead = 0;
  int32_t hide = 0;
  // The window's words, each cut to its buffer: the top down and bottom up directions
  // of a vertical row and the part list of a rail without a strip.
  std::string topDownText, bottomUpText, noStripText;
  TerminalRowPlacement entries[kTerminalRowRails][terminalcatalogue::kStripPartsMost];
};
TerminalRowTable& TerminalRows();

// The look kept in the project settings record; a project without it gets the module's
// own (thin black lines, 2.5 mm labels), so that its first drawing can be read.
void TerminalRowStateFromSettings(TerminalRowDrawState& state);
void TerminalRowStateToSettings(const TerminalRowDrawState& state);
// The dialog's opening: the texts, the placement mode and page from "TerminalMod", the
// edited, common and as-read states; `TerminalModSave` writes the two values back.
void TerminalRowStateInit();
void TerminalModSave();
// Makes the state of (rail, part) the edited one.
void TerminalRowStateSwitch(int32_t rail, int32_t part);

// The paste buffer's records made the placed-drawing group of (rail, part) with its frame.
void TerminalRowDrawStateWrite(double xmin, double ymin, double xmax, double ymax, int32_t rail, int32_t part);
// Every group of (rail, part) on the current page deleted (`remove` 1) or switched off
// for undo (0); the entry then lies nowhere.
void TerminalRowDrawingRemove(int32_t kinds, int32_t remove, int32_t rail, int32_t part);
// The table's entries from the drawings on the current page (page number `page`).
void PlacedTerminalRowsRead(HWND dialog, int16_t page);
// The table's entries from the drawings of every page of the page list: the current page
// stored, each page loaded and read, then the current page and the view given back.
void PlacedTerminalRowsScan(HWND dialog);
