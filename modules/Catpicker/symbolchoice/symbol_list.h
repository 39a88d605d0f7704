// The list form of the symbol selection "SymbolSelectList_Box": the working list as
// report rows that carry each symbol's data and picture, the same four ways of finding
// a symbol as the matrix, and the kind's settings box for the row height, the case of
// the name search and what the pictures show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace catpicker {

constexpr int32_t kListHightLeast = 4, kListHightMost = 28, kListHightDefault = 10;
constexpr int32_t kListLinePixels = 14;

// The list settings of the kind's section of Qualified.Ini.
struct SymbolListSettings {
  int32_t hight = kListHightDefault;  // row height in lines
  int32_t frame = 0;                  // 0: circuit rows show the frame
  int32_t sign = 0;                   // 0: place data and designation shown
  int32_t dimension = 0;              // 0: dimension drawing shown
  int32_t x = -16384, y = -16384, cx = -16384, cy = -16384;
};
SymbolListSettings& ListSettings();

// The UserList.ini section of the symbol list ("SymbolSelected") or of the group list
// ("SzimbolGroup") for the selection's kind and entry.
std::string SymbolListSection(const char* base, int32_t argument, bool numbersEntry);

// The line slot of each line of a row `hight` lines high: separators (true) are kept
// only while every line after them still fits, lines that do not fit get -1; rows
// higher than 11 lines start their block (hight - 10) / 2 lines down.
std::vector<int32_t> SymbolListLinePlaces(const std::vector<bool>& separators, int32_t hight);

// The row height kept within 4 to 28; false when it had to be moved.
bool SymbolListHightClamp(int32_t* hight);

// The list dialog's run: 1 for a pick, 0 otherwise (a switch to the matrix included).
int32_t SymbolListRun(HWND owner);
// The settings box of the kind: 1 when the user confirmed it.
int32_t SymbolListSettingsBox(HWND owner);

}  // namespace catpicker
