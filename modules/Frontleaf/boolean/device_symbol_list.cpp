// The device's logic symbols as the connection point choice lists them.
#include "boolean/device_symbol_list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_globals.h"
#include "frame/previews.h"
#include "highlight.h"
#include "plans/device_symbol_grid.h"
#include "stores/designations.h"
#include "stores/project_settings.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_palette.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kEmptyColour = 2, kPlacedColour = 1, kPlacedOnDarkColour = 0x787878;
constexpr size_t kNameChars = 20, kEntryChars = sizeof(SymbolIndexEntry::name) - 1;

char GroupSeparator() {
  const char c = CurrentProjectSettings().designationChars[3];
  return c > ' ' ? c : ':';
}

std::string EntryText(int index, const ApparatusSymbolRecord& symbol) {
  std::string text = DeviceSymbolName(index);
  if (text.size() > kNameChars) text.resize(kNameChars);
  if (symbol.placed > 0) {
    char reference[48] = {};
    PageGridRefFormat(symbol.page, symbol.column, symbol.row, reference);
    text += " :";
    text += reference;
  }
  if (text.size() > kEntryChars) text.resize(kEntryChars);
  return text;
}

int32_t DrawingBackground() {
  return ModuleBaseState() ? static_cast<int32_t>(ModuleBaseState()->BackgroundColor) : 0;
}

int32_t EntryColour(int32_t code, const ApparatusSymbolRecord& symbol) {
  if (code >= 32000) return kEmptyColour;
  if (symbol.placed <= 0) return DrawingBackground();
  return IsWorkColorLow() ? kPlacedOnDarkColour : kPlacedColour;
}

// The palette's preview of an entry: the symbol in the paste buffer drawn into its button.
void EntryPaint(HWND button, int32_t buttonId, int32_t) { PasteButtonDraw(GetParent(button), buttonId, 0); }

}  // namespace

std::string DeviceSymbolName(int32_t index) {
  if (index < 0 || index >= kApparatusSymbols) return "";
  std::string text;
  char group[64] = {};
  if (TerminalGroupNameGet(index, 0, group) > 0 && group[0]) text = std::string(group) + GroupSeparator();
  return text + SymbolFieldText(Apparatus().symbols.symbol[index].terminalList);
}

DeviceSymbolListState& DeviceSymbolList() {
  static DeviceSymbolListState list;
  return list;
}

void DeviceSymbolComboTexts() {
  DeviceSymbolListState& list = DeviceSymbolList();
  const ApparatusStore& store = Apparatus();
  for (int i = 0; i < list.count; ++i) {
    const ApparatusSymbolRecord& symbol = store.symbols.symbol[i];
    SymbolIndexEntry& entry = list.entries[i];
    const std::string text = EntryText(i, symbol);
    std::memset(entry.name, 0, sizeof entry.name);
    std::memcpy(entry.name, text.data(), text.size());
    list.colours[i] = EntryColour(entry.number, symbol);
  }
  list.currentCode = list.current >= 0 && list.current < list.count ? list.entries[list.current].number : -1;
  SymbolPalette().selectedSymbol = list.currentCode;
}

void DeviceSymbolListReset() {
  DeviceSymbolListState& list = DeviceSymbolList();
  const ApparatusStore& store = Apparatus();
  list.count = std::clamp<int32_t>(store.record.symbolCount, 0, kApparatusSymbols);
  list.first = 0;
  list.last = 1;
  list.current = -1;
  for (int i = 0; i < list.count; ++i) {
    const bool points = store.symbols.symbol[i].terminalTextCount > 0;
    list.entries[i].number = static_cast<int16_t>((points ? kSymbolWithPointsCode : kSymbolWithoutPointsCode) + i);
  }
  DeviceSymbolComboTexts();
  SymbolPaletteState& palette = SymbolPalette();
  palette.list = list.entries;
  palette.count = list.count;
  palette.values = list.colours;
  palette.load = DeviceRowsPicture;
  palette.paint = EntryPaint;
  palette.selectedSymbol = list.currentCode;
  SymbolPaletteInit();
}
