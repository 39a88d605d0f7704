// The texts beside the core marks of the page: written as the settings' core mark text
// word asks (the cable's number or designation, the core's number or name, the type and
// construction), each with the graphic type that names its field, cable and core, and
// kept up to date after a mark was stored: the mark alone, the marks of its cable in its
// row or column, or every mark of the cable on the page.
#pragma once

#include <cstdint>

namespace circuit {

// Bits of the settings' core mark text word.
constexpr int32_t kCoreMarkTextsAny = 0x815;
constexpr int32_t kCoreMarkTextsPlaced = 0x1a0;
constexpr int32_t kCoreMarkTextsType = 0x10;
constexpr int32_t kCoreMarkTextsSignedOnly = 0x4000;
int32_t CoreMarkTextWord();

// Writes the texts of the core mark at the cell with the cable mark text layout
// (`CableMarkTexts`) and returns its flags; the cable is read from the loaded cable file
// for it when another cable is current, which stays current.
int32_t CoreMarkTextsDraw(int32_t column, int32_t row, int32_t cableField, int32_t cable, int32_t core, int32_t flags);
// The mark's texts deleted, its text bits cleared and its texts written again.
void CoreMarkTextsRedraw(int32_t column, int32_t row);

// After a mark was stored: `oldMark` 1 for the refresh of the values the mark had.
void CoreMarkTextsRefresh(int32_t column, int32_t row, int32_t cableField, int32_t cable, int32_t core,
                          int32_t direction, int32_t previousDirection, int32_t oldMark, int32_t coreSign);

}  // namespace circuit
