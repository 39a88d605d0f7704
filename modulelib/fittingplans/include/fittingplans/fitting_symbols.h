// The symbol drawing of a device's parts that other charts share with the fitting plan:
// a part's symbol drawn with its designation and point labels into a scratch drawing and
// measured, and the point labels of the current device numbered.
#pragma once

#include <cstdint>

namespace modulekit {
struct SymbolDataRecord;
struct ApparatusSymbolRecord;
}  // namespace modulekit

namespace fittingplans {


// A symbol part takes its frame, designation and type text places and its terminal
// points and label places from the symbol's frame record.
void SymbolFrameTake(const modulekit::SymbolDataRecord& frame, modulekit::ApparatusSymbolRecord& part);

// The x extent of symbol part `index` of the current device drawn with `frame`'s texts;
// `minimum` and `maximum` stay as they are when nothing is drawn.
void MeasureSymbolFrame(double& minimum, double& maximum, const modulekit::SymbolDataRecord& frame, int32_t index,
                        int32_t variant);
// Numbers the points of every symbol part of the current device 1, 2, ... ("%-3i").
void NumberSymbolPoints();

// Bit 1 of the current device's point-name mode (its record's byte 14268): its point
// names are never checked for duplicates.
constexpr uint8_t kPointNamesUnchecked = 2;
// The duplicate point name check of the current device that the fitting plan and the
// charts share: nothing when its point-name mode has bit 1; otherwise every connection
// name (its group's name joined) compared with every other among the symbol connections
// and box terminals. Mode 1 answers 1 at the first equal pair; mode 0 reports every
// equal pair from both sides through `report` and answers 1 when there was one. The
// device argument is not read: the check works on the loaded device record.
int32_t PointNameDuplicatesCheck(int32_t mode, void (*report)(int32_t, const char*), int32_t device);

// Two terminals of the current device (record, symbols and extra terminals loaded) under
// one label, its terminal group's name joined in. Mode 1 answers 1 at the first pair that
// counts (a used terminal, or any with option value 1); mode 0 reports every such pair,
// from both of its ends, as one line of at most 260 characters and answers 0. A device
// with option value 2 is left out. `deviceType` is the apparatus whose point data say
// which terminals are used.
int32_t DeviceTerminalLabelDuplicates(int32_t mode, void (*report)(int32_t, const char*), int32_t deviceType);

}  // namespace fittingplans
