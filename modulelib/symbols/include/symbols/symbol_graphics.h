// The graphics of a device's symbols: the nominal-data texts with their anchor tables,
// the terminal labels split over two lines, their placement around a symbol's frame,
// and the box-device layout record normalised after it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <cstring>

#include "grafik_record.h"
#include "stores/symbol_data_record.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

#pragma pack(push, 1)

namespace modulekit {
struct ApparatusSymbolRecord;
}  // namespace modulekit

namespace modulelib {

// The nominal-data block of a symbol (at 2420 of its record) and of a terminal
// placement (at 34 of its record).
struct [[gnu::packed]] NominalTextBlock {
  char text[80];        // free nominal text; at most 73 characters are used
  uint8_t kept80;
  float vertical;       // above 0: the texts are written at 90 degrees
  int16_t position;     // 0..23: the anchor around the frame
  uint8_t flags;        // bit 0 draw, bit 1 type text as base line, bit 2 value lines
};
#pragma pack(pop)
static_assert(sizeof(NominalTextBlock) == 88);
static_assert(offsetof(NominalTextBlock, vertical) == 81);
static_assert(offsetof(NominalTextBlock, position) == 85);
static_assert(offsetof(NominalTextBlock, flags) == 87);

constexpr uint8_t kNominalDraw = 0x01, kNominalTypeText = 0x02, kNominalValues = 0x04;

// The module's text settings of symbols, kept and filled by the module.
struct SymbolTextSettings {
  TextAttrib terminal{}, designation{}, pageNumber{}, freeText{};
  double designationHeight = 2.5;
  double pageNumberHeight = 2.5;
  char pageNumberPrefix[16] = {};
  char pageNumberSuffix[16] = {};
  int16_t boxSideTextAlignment = 0;
  int16_t boxSideLineAlignment = 0;
  // The box-device layout sample: its outline's line and fill, the line of the terminal
  // circles, the designation and type sample texts and the suffix of the terminal
  // numbers.
  LineAttrib boxOutline{}, boxTerminalCircle{};
  BrushAttrib boxFill{};
  char designationSample[17] = {};
  char typeSample[32] = {};
  char terminalSuffix[9] = {};
};
SymbolTextSettings& SymbolTexts();
// The symbol text settings taken from the project's database display settings
// ("Segbase.Ini" of the project's data folder): the terminal number, designation, page
// reference and free text attributes, the reference's prefix and suffix, and what the
// box-device layout sample is drawn with; a missing attribute keeps a plain 3-unit text.
void SymbolTextSettingsLoad();
// The same from the 955-byte database state record the module has loaded already.
void SymbolTextSettingsTake(const uint8_t* state);

// A field of the project settings record read by its byte offset.
template <class T>
T SymbolSettingsGet(size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&modulekit::CurrentProjectSettings()) + offset, sizeof value);
  return value;
}
// The designation (2) or terminal (3) prefix character of the settings, 0 when blank.
inline char SymbolPrefix(int index) {
  const char c = modulekit::CurrentProjectSettings().designationChars[index];
  return c > ' ' ? c : 0;
}
// A fixed text field up to its end or first zero.
template <size_t N>
std::string SymbolFieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// One text line to write: its text, anchor, alignment code and angle (degrees).
struct PlacedText {
  std::string text;
  double x = 0, y = 0;
  int32_t alignment = 0;
  double angle = 0;
  bool values = false;  // a value line (value attributes) rather than the base line
};

// The value lines under the base line: with field names "name=value" while names 1..i
// are all set; without, value i while values 1..i are all set. A "?" value is empty.
std::vector<std::string> NominalValueLines(bool fieldNamesOn, const std::string fieldNames[3],
                                           const std::string& nominalData);
// The lines of a nominal-data block around the frame (x1, y1, x2, y2, already turned by
// the rotation code 0-3 and ordered), with base text height L and value height K.
std::vector<PlacedText> NominalTextLayout(const std::string& baseLine,
                                          const std::vector<std::string>& values,
                                          const std::string& nominalData, int16_t position,
                                          bool vertical, int rotation, double x1, double y1,
                                          double x2, double y2, double baseHeight,
                                          double valueHeight);
// The frame turned clockwise by 90, 180 or 270 degrees for rotation codes 1-3 about the
// symbol origin, ordered so that x1 <= x2 and y1 <= y2.
void NominalFrameRotate(int rotation, double& x1, double& y1, double& x2, double& y2);

// The nominal-data field names of the current apparatus as its catalogue type gives
// them; false when there are no value lines. `namesOn` says whether the names are used.
// With keptUnit above 0 the type's field names are read from that apparatus catalogue
// unit, which the caller keeps open, instead of the data folder's catalogue opened for
// the read.
bool NominalFieldNamesResolve(bool& namesOn, int keptUnit = 0);
// Writes the nominal-data texts of a block around the frame of a symbol (rotation code
// 0-3) or of a terminal placement (code 0) on layer 7; a module's own variant, when one
// is set, draws them instead.
void NominalTextsDraw(const NominalTextBlock& block, double x1, double y1, double x2, double y2,
                      int rotation);
// The shared drawing itself, with the field names read as NominalFieldNamesResolve says.
void NominalTextsDrawFrom(const NominalTextBlock& block, double x1, double y1, double x2, double y2,
                          int rotation, int keptUnit);
using NominalTextsDrawProc = void (*)(const NominalTextBlock& block, double x1, double y1, double x2,
                                      double y2, int rotation);
// A module's variant of the type texts (nullptr: the shared drawing).
void NominalTextsVariantSet(NominalTextsDrawProc proc);
// The terminal labels of a symbol turned by `angle` degrees clockwise.
void TerminalLabelsDraw(const struct modulekit::ApparatusSymbolRecord& record, double angle);

// Splits a label into two lines of about equal width (blanks after the first character
// are the candidates); out1 and out2 hold 73 bytes each.
void LabelTwoLineSplit(int32_t split, const char* text, char* out1, char* out2, TextAttrib attrib);
// The same with the caller's width measure.
using TextWidthMeasure = double (*)(const std::string& text, void* context);
void LabelTwoLineSplitBy(int32_t split, const char* text, char* out1, char* out2,
                         TextWidthMeasure measure, void* context);

// Where a label's lines go: alignment code, angle and the points of the first and the
// second line.
struct LabelPlacement {
  int32_t alignment = 0;
  double angle = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// A symbol's terminal label at (x, y) on or inside the frame (x1, y1, x2, y2); h is half
// the label height; bits are byte 2508 of the symbol record.
LabelPlacement SymbolLabelPlacement(double x, double y, const float frame[4], uint8_t bits, double h);
// Labels of a terminal placement of width W: at an edge point (right: x = W) and at an
// inner point (top: y above 0). `twoLines` when the split left a second line.
LabelPlacement PlacementLabelAtEdge(bool right, double width, double y, uint8_t bits, double h, bool twoLines);
LabelPlacement PlacementLabelInner(bool top, double x, double y, uint8_t bits, double h, bool twoLines);
// The label bits of a placement whose second label is shown, adjusted to make room.
uint8_t PlacementLabelBitsAdjust(uint8_t labelBits, uint8_t secondLabelBits);
// A terminal point of a placement: its place (stored x -1 the left edge, 32000 the
// right one), its number text's anchor and the far end of its stub.
struct PlacementTerminal {
  int edge = 0;  // -1 left, 1 right, 0 inside
  double x = 0, y = 0;
  double textX = 0, textY = 0;
  double stubX = 0, stubY = 0;
};
PlacementTerminal PlacementTerminalGeometry(int16_t storedX, int16_t storedY, double width);
// The optical marks at a terminal point whose line leaves in direction (dx, dy) (a unit
// vector pointing out of the symbol or placement): the connector's two strokes of
// `jackLength` 0.5 to either side of the line, and the fibre's arrowhead between `near`
// and `far` units out, its tip near for receive (direction 1) and far for transmit (2).
struct MarkStroke {
  double x1, y1, x2, y2;
};
std::vector<MarkStroke> OpticalMarkStrokes(double x, double y, double dx, double dy, bool jack,
                                           bool fibre, int direction, double jackLength, double near,
                                           double far);
// The port direction of a terminal: its stored byte, or read from its text when 0.
int PortDirection(uint8_t stored, const char* text);

// Draws terminal placement b (0..247) of the current apparatus into the current
// record buffer; the bits are the placement's bytes 5, 12, 13 and 122.
void TerminalPlacementDraw(int32_t index, uint8_t designationBits, uint8_t pageNumberBits,
                           uint8_t labelBits, uint8_t secondLabelBits, NominalTextBlock block);
// Builds symbol b (0..247) of the current apparatus in the paste buffer; with an
// apparatus number above 0 also stores it as segment b + 4 of that apparatus. The paste
// buffer's descriptor.
struct RecordBufferDesc* ApparatusSymbolDraw(int32_t apparatus, int32_t index);
// Builds placement b (0..247) of the current apparatus alone in the paste buffer, with
// its own bytes' choices, and leaves the paste buffer current; its descriptor.
struct RecordBufferDesc* ApparatusPlacementBuild(int32_t index);
// Builds placement b in the paste buffer and stores it as segment b + 252 of the
// apparatus element in the field database.
void ApparatusSymbolGraphicsStore(int32_t apparatus, int32_t index);
// The connector and fibre marks of terminal j of a symbol, turned by `angle`.
void TerminalOpticalMarksDraw(const struct modulekit::ApparatusSymbolRecord& record, int32_t terminal, double x,
                              double y, double angle);

// The smallest placement height drawn (and kept in the record).
constexpr int16_t kPlacementMinimumHeight = 15;

// The module's current box-device layout.
modulekit::SymbolDataRecord& CurrentBoxLayout();
// 5 x trunc((v + 0.48) / 5) for v >= 0, 5 x trunc((v - 0.48) / 5) below.
void SnapToFive(double& value);
void BoxLayoutCornersSnap(modulekit::SymbolDataRecord& layout);
void BoxLayoutSideTextsPlace(modulekit::SymbolDataRecord& layout);
void BoxLayoutSideLinesDefault(modulekit::SymbolDataRecord& layout);
// The layout record of catalogue element (2, element) into `layout`, completed when the
// segment is shorter, then its side lines defaulted and its corners snapped; nothing for
// an element below 1.
void SymbolDataRecordRead(int unit, int element, modulekit::SymbolDataRecord& layout);

}  // namespace modulelib
