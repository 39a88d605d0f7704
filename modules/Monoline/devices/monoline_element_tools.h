// The single-line module's element tool window: what the element under the cursor or
// the selected element is in electrical terms (a bus wire line, a single-line device or
// symbol, the page title) followed by its drawing attributes, in the base's tool window
// layout. The window only shows; it changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

constexpr int32_t kBusWireLineFirst = 14001, kBusWireLineLast = 14255;

#pragma pack(push, 1)
// The leading fields of what a placed symbol's group carries.
struct [[gnu::packed]] SingleLineSymbolItem {
  int32_t kind;
  int32_t number;
  int32_t angleWord;
  uint8_t optionByte;
  uint8_t mirror;
};
#pragma pack(pop)
static_assert(sizeof(SingleLineSymbolItem) == 14);
constexpr char kSingleLineSymbolItemName[] = "SymbolPlace_V10.0";

// The window kind of the element at the address (already made current and read): 2 a
// bus wire line, 5 the page title text, 248 a single-line device or symbol; 0 none of
// the module's.
int32_t SingleLineElementToolKind(uint8_t recordType, int32_t address);

// Opens the tool window for the element at the address; `redrawOnClose` 1 refreshes the
// screen when it closes, 0 resets the selection when the base asked for it. 1 opened.
int32_t OpenSingleLineElementTool(uint8_t recordType, int32_t address, int32_t redrawOnClose);
INT_PTR CALLBACK SingleLineAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The rows of the attribute list for the element the window was opened for.
void FillAttributeTools(HWND list, struct ListControlDesc* d);
// The tool window goes with the module.
void SingleLineElementToolClose();

// The IEC 61850 class of the device catalogue's type element `element` (the device's
// code at the project level): the labels of its three characteristics (the catalogue's
// names up to the first empty one, else "Adat 1:" ...), and when its equipment kind is
// one of the 29, the kind's code, name and whether it is built in per phase or has
// secondary places. An element below 1 or a catalogue that does not open: not known.
struct SingleLineEquipmentClass {
  bool known = false;
  std::string code, name;
  bool phases = false, secondary = false;
  std::string labels[3];
};
SingleLineEquipmentClass SingleLineEquipmentClassOf(int32_t element);

