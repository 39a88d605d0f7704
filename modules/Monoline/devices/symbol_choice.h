// The placement of single-line symbols (command 13601): the catalogue choice of a
// symbol, the placement with the rubber band and the position dialog, whose third
// button binds the placed symbol to a device at once; and the drawing of a bound
// device symbol as the group that carries its device number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "symbols/symbol_place.h"
#include "base/variants.h"
#include "win32.h"

void SingleLineSymbolPlaceStart();
// Command 13014: the symbol tool's placement of a single-line symbol, with nothing left
// over from a placement from the list.
void SingleLineSymbolToolStart();
// A placement from the list is over: the flag and the device binding of its position
// dialog are cleared.
void SingleLinePlacementFromListEnd();
// Whether the placement running came from the single-line symbol list (command 13601).
bool& SingleLinePlacementFromList();
// The position dialog of single-line placements: the shared dialog, with its help in the
// module's files (topic 201): "CoverPage" for a placement from the list, "BELIX-SingleLine"
// in the utility modes, "Technical" for other placements.
const char* SingleLinePositionHelpName();
// Whether the position dialog takes a single-line symbol's colour from the field located at
// it (a placement from the list in a utility mode with a located field, or at the IEC
// project level with the IEC single-line word): its colour controls are then disabled
// and its OK keeps the designer's own colour option for the next symbol.
bool SingleLineColourFromField();
INT_PTR CALLBACK SingleLineSymbolPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when a symbol was chosen in the catalogue.
int32_t SingleLineSymbolSelect(HWND owner, int32_t flag, int32_t device, int32_t utilityArgument);
// The step after the placement point, as the module registers it with the command
// sequencer: the shared step, which checks the point against the page's fields first.
int32_t SingleLineSymbolPositionStep();
// The point check of a placement from the list, before the position dialog: in a utility
// mode and at the IEC project level the fields under the symbol are located (by its
// voltage sides where these count); where the page has none, question 2143 decides. 0
// ends the placement.
int32_t SingleLinePlacementFieldsCheck();
// Where the extra texts below a single-line symbol stand (the state text, the list
// entry's text): the i-th (from 0) 4 x (i + 1) units beyond the designation text's place,
// sideways for an upright text (to the left when the symbol's angle lies between 120 and
// 300 degrees, else to the right), otherwise up (between 60 and 240 degrees) or down.
void SingleLineExtraTextPlace(double angle, bool upright, int index, const double from[2], double at[2]);
// Whether a text at this angle stands upright (vertical): any angle but 0 and 180.
bool SingleLineTextUpright(double textAngle);
// The texts below a placed single-line symbol in the variant the inputs name: in the
// PELO utility mode the designation (with the settings' operating plan sign switched on
// the operating designation instead, "<< Üres >>" while there is none), the phase text
// and the device's current followed by "A" (`VoltageCurrentText`); at the
// IEC project level the phase text alone; none otherwise. Extra texts that come out
// empty are left out.
struct SingleLineTextsBelow {
  std::string designation;
  std::vector<std::string> extra;
};
SingleLineTextsBelow SingleLineTextsBelowOf(const SingleLineVariantInputs& inputs);
// The texts below the symbol written into the paste buffer in place of those of the
// last build: the designation text at the edit state's text place and attribute, the
// extra texts beyond it. No texts take the last build's out.
void SingleLineTextsBelowWrite(const char* designation, const char* const* extra, int extraCount, double angle);
// The symbol group rebuilt in the paste buffer with the mirror bits.
void SingleLineSymbolGroupBuild(uint8_t mirror);
// The colours of the fields met at the placed symbol's voltage sides (three, -1 none).
const int32_t* SingleLinePlacementFieldColours();
// Draws the edit state's device symbol, with its designation text, into the drawing on
// the layer: the paste buffer holds the symbol afterwards as it held it before.
void SingleLineDeviceSymbolDraw(int32_t redraw, int32_t layer);
// Draws the edit state's symbol as an unbound single-line symbol on the layer, at its
// place and angle: a symbol whose device was detached. Redraw 0 writes it with the
// screen drawing off, the caller redrawing the window later.
void SingleLinePlainSymbolDraw(int32_t layer, int32_t redraw = 1);

