// The voltage-level colours of single-line pages: one colour per level, read from the
// utility's colour file, and the levels that the project's fields use.
#pragma once

#include <cstdint>

#include "win32.h"

namespace volmark {

constexpr int32_t kVoltageLevels = 12;
// The letters that name the levels at the head of a field's name, highest level first.
constexpr char kVoltageLetters[] = "BCDEFGHJKLMN";

// The level's section name in the colour file ("750kV" ... "0,4kV") and its built-in colour.
const char* VoltageLevelName(int32_t level);
COLORREF VoltageLevelDefault(int32_t level);

// Reads the twelve colours from the file; a missing section or key keeps the built-in
// part, and each part is limited to 0..255.
void VoltageLevelColoursRead(const char* iniPath, COLORREF colours[kVoltageLevels]);

// used[k] becomes the k-th letter when some field in use (state at least 1) among the
// given ones has a name beginning with it, else 0.
void VoltageLettersMark(const uint8_t* states, const char (*names)[37], int32_t fields,
                        uint8_t used[kVoltageLevels]);

// The shell's table: loaded from "QXV-Monolineas.Ini" of the utility centre folder (the
// central folder when none is set), and put into colours 8 to 19 of the current page
// with the used letters marked, the first time loading the file.
void VoltageLevelColoursLoad();
void SingleLineColoursPrepare();
const COLORREF* VoltageLevelColours();
const uint8_t* VoltageLettersUsed();

}  // namespace volmark
