// The inscription table of a device: the label plate settings kept in the device record,
// their defaults, the composition of the first text line, and the drawing of the table
// as records of the current record buffer around the table centre.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

namespace modulelib {

struct [[gnu::packed]] InscriptionTableSettings {
  uint8_t flags;          // bit 0: the device has a table
  uint8_t content;        // see the kInscription... bits
  char freeText[31];
  double width;
  double height;
  char backgroundName[17];
  int32_t backgroundColor;
  double frameInset;
  double frameWidth;
  char frameName[17];
  int32_t frameColor;
  double text1Width;
  double text1Height;
  char text1Name[17];
  int32_t text1Color;
  uint8_t text1Font;
  uint8_t text1Style;     // bit 0 italic, bit 1 bold, bit 2 underline
  double text2Width;
  double text2Height;
  char text2Name[17];
  int32_t text2Color;
  uint8_t text2Font;
  uint8_t text2Style;
  char text2[31];
  char comment[31];
  uint8_t spare[2];
};
#pragma pack(pop)
static_assert(sizeof(InscriptionTableSettings) == 249);
static_assert(offsetof(InscriptionTableSettings, freeText) == 2);
static_assert(offsetof(InscriptionTableSettings, width) == 33);
static_assert(offsetof(InscriptionTableSettings, height) == 41);
static_assert(offsetof(InscriptionTableSettings, backgroundName) == 49);
static_assert(offsetof(InscriptionTableSettings, backgroundColor) == 66);
static_assert(offsetof(InscriptionTableSettings, frameInset) == 70);
static_assert(offsetof(InscriptionTableSettings, frameWidth) == 78);
static_assert(offsetof(InscriptionTableSettings, frameName) == 86);
static_assert(offsetof(InscriptionTableSettings, frameColor) == 103);
static_assert(offsetof(InscriptionTableSettings, text1Width) == 107);
static_assert(offsetof(InscriptionTableSettings, text1Height) == 115);
static_assert(offsetof(InscriptionTableSettings, text1Name) == 123);
static_assert(offsetof(InscriptionTableSettings, text1Color) == 140);
static_assert(offsetof(InscriptionTableSettings, text1Font) == 144);
static_assert(offsetof(InscriptionTableSettings, text1Style) == 145);
static_assert(offsetof(InscriptionTableSettings, text2Width) == 146);
static_assert(offsetof(InscriptionTableSettings, text2Height) == 154);
static_assert(offsetof(InscriptionTableSettings, text2Name) == 162);
static_assert(offsetof(InscriptionTableSettings, text2Color) == 179);
static_assert(offsetof(InscriptionTableSettings, text2Font) == 183);
static_assert(offsetof(InscriptionTableSettings, text2Style) == 184);
static_assert(offsetof(InscriptionTableSettings, text2) == 185);
static_assert(offsetof(InscriptionTableSettings, comment) == 216);
static_assert(offsetof(InscriptionTableSettings, spare) == 247);

constexpr uint8_t kInscriptionOn = 0x01;
constexpr uint8_t kInscriptionEntered = 0x01;     // the designation typed in the dialog
constexpr uint8_t kInscriptionComposed = 0x02;    // the composed reference designation
constexpr uint8_t kInscriptionWithField = 0x04;
constexpr uint8_t kInscriptionWithPlace = 0x08;
constexpr uint8_t kInscriptionFreeText = 0x10;
constexpr uint8_t kInscriptionFrame = 0x20;

// The designation the device dialog's field held when its table was opened; the
// device's own name and prefix are those of the device being edited (device_signs.h).
struct InscriptionDeviceTexts {
  char entered[31] = "";
};
InscriptionDeviceTexts& InscriptionDevice();

// The example extents the drawing leaves for the preview: x and y from, to.
struct InscriptionExtents {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
InscriptionExtents& InscriptionTableExtents();

// The drawing colour slots 28..31 that the table's drawing fills with its own colours; a
// preview keeps the page's colours around its paint with these two.
constexpr int kInscriptionColorSlotFirst = 28;
constexpr int kInscriptionColorSlotCount = 4;
void InscriptionColorSlotsSave(uint32_t (&kept)[kInscriptionColorSlotCount]);
void InscriptionColorSlotsRestore(const uint32_t (&kept)[kInscriptionColorSlotCount]);

// The electrical shell's colour names (texts 505, 506, 508); built-in until bound.
typedef void (*InscriptionColorNameHook)(int32_t id, char* buffer, int32_t size);
void InscriptionColorNamesSet(InscriptionColorNameHook hook);

void InscriptionTableDefaults(InscriptionTableSettings& settings);
// The first text line; "???" when it comes out empty. `out` holds at least 260 bytes.
void InscriptionTableTextBuild(InscriptionTableSettings settings, char* out);
// Resets the current record buffer and, for a table that is on, writes its background,
// frame and texts into it. The colours go into colour slots 28-31 of the base state.
void InscriptionTableDraw(InscriptionTableSettings settings);

}  // namespace modulelib
