// The target column of the page append's lists: for each used source place, circuit
// wire, terminal type and wire type the object it becomes in the target field (the
// user's redirection, the automatic match, or a new object), the row painters of the
// place list, the list fillers and where a source place ends up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cp1250.h"
#include "ui/target_list_rows.h"
#include "list_control.h"
#include "win32.h"

// The texts of the new objects (module strings 4907-4910).
struct AppendTargetWords {
  std::string newPlace = "Új szereléshely!...."_cp.c_str();
  std::string newBusWire = "Új körvezeték!...."_cp.c_str();
  std::string newTerminal = "Új sorkapocs!...."_cp.c_str();
  std::string newWireType = "Új vezeték!...."_cp.c_str();
};
const AppendTargetWords& AppendTargetTexts();

// The target column of source place p (0-based), circuit wire i, terminal type d and
// wire type c; empty when nothing is to be said.
std::string PlaceTargetText(int32_t p);
std::string CircuitWireTargetText(int32_t i);
std::string TerminalTypeTargetText(int32_t d);
std::string WireTypeTargetText(int32_t c);

// Where source place p (1-based) ends up: the target place number (1-based), 0 none.
int32_t PlaceTargetLookup(int32_t p);

// The target column of a place row, drawn leftwards from `right` over the column; and
// the mark of a place that the target place list makes.
void PlaceTargetRowDraw(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t p);
void NewPlaceMarkDraw(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t p);
void NewPlaceMarkDraw2(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t p);
// A row of the append dialog's place list (item data: position in the used list).
void PlaceListRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
// The rows of the redirection lists "BusWireListAt", "TerminalListAt" and
// "SetWireListAt" (item data: position in the kind's used list).
void CircuitWireTargetRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, LPARAM itemData);
void TerminalTypeTargetRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record);
void WireTypeTargetRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record);
// A source terminal type of another project that names a catalogue type but no
// manufacturer: its type comes from that project's own database (drawn in red).
bool TerminalTypeFromSourceProject(int32_t d);

// Fills a list with one row per entry of `used` (item data: its position), the row of
// the selected object selected, focused and shown.
void AppendUsedListFill(HWND list, ListControlDesc* record, const std::vector<int32_t>& used, int32_t selected);
void CircuitWireListFill(HWND list, ListControlDesc* record, int32_t selected);
void TerminalTypeListFill(HWND list, ListControlDesc* record, int32_t selected);
void AppendWireTypeListFill(HWND list, ListControlDesc* record, int32_t selected);
