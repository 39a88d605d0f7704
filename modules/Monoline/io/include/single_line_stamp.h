// The single-line module's load of a page's title block: the shared load, the
// project's line and colour tables and the fixed title block origin, and on the
// single-line pages of the project level the drawing's colours brought in line with
// the voltage levels.
#pragma once

#include <cstdint>

constexpr int kVoltageLevelCount = 12;
// The drawing's colour slot of the first voltage level.
constexpr int kVoltageColourSlot = 8;

// The result of the file load: 0 when no title block was loaded.
int SingleLineStampFileLoad(int kind, int page, int switchBuffer);
// The colours of the 12 voltage levels (0x00BBGGRR) put into the drawing's slots 8-19;
// the drawing settings are marked changed only when a slot differed. Null changes
// nothing. 1 when a slot changed.
int VoltageColoursApply(const int32_t* levelColours);

// The colours of the project's IEC voltage levels, in the form the drawing keeps them.
const int32_t* IecVoltageLevelColours();
