// Command 13042: a placed symbol turned by half a turn in place. It keeps the cells it
// takes on the raster, its drawing, origin and connection points mirrored through
// their centre; the turned symbol is shown first with the frame cells where the turn
// would cut connections, and the question box "SzimbolForg" asks to turn, skip or stop.
#pragma once

#include <cstdint>

#include "win32.h"
#include "ui/wirograph_command_ids.h"

namespace circuit {

constexpr int32_t kSymbolTurnCommand = IDM_WIROGRAPH_SYMBOL_TURN;
constexpr int32_t kSymbolTurnCutBox = 353;
constexpr int32_t kSymbolTurnSkip = 7;

// The state of the question box: the conflicts of the symbol shown, its rectangle in
// the main window's client pixels, and the remembered cut choice.
struct SymbolTurnState {
  int32_t conflicts = 0;
  RECT symbol{};
  int32_t cutLinks = 0;
  int32_t turnChosen = 0;
};
SymbolTurnState& SymbolTurn();

void StartSymbolTurnCommand();
int32_t SymbolTurnStep();
// The symbol whose origin cell is given turned after the question box: 0 ends the
// command, 1 goes on with the next symbol. Part code 0 is an element without a device
// symbol table.
int32_t TurnSymbolOnRaster(int32_t originColumn, int32_t originRow, int32_t element, int32_t partCode);
// The turn's geometry of the loaded symbol written into symbol record `index` of the
// current device; nothing for an index outside its symbols.
void SetSymbolTurnGeometry(int32_t originColumn, int32_t originRow, int32_t index, int32_t turn);
// The frame border cells of symbol record `index` at the origin point that are not its
// connection points but hold links (or a wire through them): their count; with `cut`
// those links are removed, with `highlight` the cells are drawn highlighted.
int32_t CheckTurnedSymbolFrame(const double* originPoint, int32_t index, int32_t cut, int32_t highlight);
INT_PTR CALLBACK SymbolTurnDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace circuit
