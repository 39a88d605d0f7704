// The symbol frames of a device on the fitting plan: each symbol record's frame loaded
// from the symbol database, measured with its texts and widened to the 5-unit grid so
// that stacked symbols do not overlap, and the device's point label table.
#pragma once

#include <cstdint>

#include "fittingplans/fitting_plans.h"
#include "grafik_record.h"
#include "fittingplans/fitting_symbols.h"

namespace modulekit {
struct SymbolDataRecord;
}  // namespace modulekit

namespace fittingplans {


constexpr int kPointLabelRecords = 250;
constexpr int kMeasuredSymbols = 248;

#pragma pack(push, 1)
struct [[gnu::packed]] PointLabelSlot {
  char label[9];
  int16_t column;
};
struct [[gnu::packed]] PointLabelEntry {
  PointLabelSlot slot[16];
  int16_t symbolNumber;
};
struct [[gnu::packed]] PointLabelTable {
  int16_t count;
  int16_t sectionWidth;
  PointLabelEntry entry[kPointLabelRecords];
};
#pragma pack(pop)
static_assert(sizeof(PointLabelSlot) == 11);
static_assert(sizeof(PointLabelEntry) == 178);
static_assert(sizeof(PointLabelTable) <= 86510);

// The x extents the drawn symbols of the current device reach.
struct MeasuredExtent {
  double minimum = 0;
  double maximum = 0;
};
MeasuredExtent* MeasuredExtents();
// Where each symbol record of the last laid-out symbol section lies: its start from the
// section's start and the offset its symbol drawing is placed at (the start less the
// frame's left bound).
struct SymbolSectionOffset {
  double start = 0;
  double drawing = 0;
  double width = 0;   // the room the record takes; 0 for a record left out
};
SymbolSectionOffset* SymbolSectionOffsets();
PointLabelTable& PointLabels();

// The symbol database unit the loaders read (4).
constexpr int kFittingSymbolUnit = 4;

void FitDeviceSymbolFrames(int32_t mirror);
void DrawSymbolFrameTexts(const modulekit::SymbolDataRecord& frame, int32_t index, int32_t variant);
// The nine alignment codes with left and right exchanged.
int16_t MirroredAlignment(int16_t code);
// The symbol-size method of the pass (SymbolSize of the project's settings).
int32_t& FittingSymbolSizeFlag();
// Symbol `number` of the symbol database loaded into the paste buffer; false when it has
// no drawing or does not fit.
bool SymbolIntoPasteBuffer(int number);
// The point label and symbol designation attributes of the database state record.
TextAttrib SymbolLabelAttrib();
TextAttrib SymbolDesignationAttrib();
// The body line attribute of the database state record: the lines of a panel device.
LineAttrib DeviceBodyLineAttrib();

}  // namespace fittingplans
