// The fitting plans' settings: the words of the project settings record that the
// generation reads (at the offsets the record gives them) and the list switches of the
// module settings ini.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"

struct StampAreaRecord;

namespace fittingplans {

// Offsets in the 15423-byte project settings record.
constexpr int kFitDevicePrefixByte = 9;
constexpr int kFitFieldByte = 13;
constexpr int kFitCableSortingByte = 212;
// The steps of the "all" generation: devices, terminal strip report, cables, circuit
// wire pages, connection list pages.
constexpr int kFitDevicesOption = 234;
constexpr int kFitStripReportOption = 238;
constexpr int kFitCablesOption = 242;
constexpr int kFitCircuitWiresOption = 3876;
constexpr int kFitConnectionListOption = 3880;
constexpr int kFitOutlineLine = 1548;
constexpr int kFitArrowFill = 1552;
constexpr int kFitInnerLine = 1560;
constexpr int kFitForeignConnectionText = 1712;
constexpr int kFitDesignationText = 1972;
constexpr int kFitHeaderText = 2024;
constexpr int kFitTypeText = 4316;
constexpr int kFitUnselectedCheckByte = 6486;
constexpr int kFitLevelMarkingByte = 9318;
constexpr int kFitLevelSeparatorByte = 9319;
constexpr int kFitFirstLevelLetterByte = 9320;
constexpr int kFitJunctionMarksOption = 13877;
constexpr int kFitLabelColumnText = 15243;
constexpr int kFitLabelColumnOptions = 15295;
constexpr int kFitLabelWidth = 15299;

// The record's values; 0 (and zeroed attributes) while no settings record is bound.
uint8_t FittingSettingByte(int offset);
int32_t FittingSettingWord(int offset);
LineAttrib FittingSettingLine(int offset);
TextAttrib FittingSettingText(int offset);
double FittingSettingDouble(int offset);
SymbolAttrib FittingSettingSymbol(int offset);

// A switch of a list's section in "TarvoWin32\UserSettings\User.ini" (`fallback` when
// absent).
int32_t FittingListSwitch(const char* section, const char* key, int32_t fallback = 0);
// "SymbolSize" of section "FittingDeviceTable" in the project's "UserSettings.ini"
// (0 or 1, default 1).
int32_t LoadFittingSymbolSize();

// The page frame of the host's pages: false without one; else its drawing limits
// (x-min, y-min, x-max, y-max) and the frame's area record.
bool FittingPageFrame(double limits[4], const StampAreaRecord** frame);

// A line of a list page written as a drawing record, and drawn on the screen too while
// the run shows its pages.
void ListPageLineWrite(const LineAttrib& attrib, double x0, double y0, double x1, double y1);
// The same for a text at angle 0 (nothing for an empty text).
void ListPageTextWrite(TextAttrib attrib, double x, double y, const char* text);

// The level suffix of a terminal text: the separator and the letter of the level (first
// level letter + level - 1) when level marking is on and the level is above 0.
std::string TerminalLevelSuffix(int32_t level);

// A default text of the fitting plans: the electrical string `id` cut to its buffer of
// `size` bytes, or the Hungarian default when the string table lacks it.
std::string ElectricalDefaultText(int32_t id, int32_t size, const char* utf8Default);
// The labels of the log lines: "Készülék..." (158), "Kábel.." (161), "Sorkapocs..." (164).
std::string DeviceLabelText();
std::string CableLabelText();
std::string StripLabelText();
// The core word of a cable core that found no cable row ("Érjel", the module's string 7717).
std::string CoreLabelText();

}  // namespace fittingplans
