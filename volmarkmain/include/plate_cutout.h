// Plate cut-out plans: the plate record with every drawing setting, the list of round
// cut-outs, the dialog that edits a plate while a preview shows its plan, the drawing of
// the plan into the paste buffer with its rows of cut-outs, dimension chains and cut-out
// numbers, and the dimension chain generator the drawing uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"
#include "win32.h"

#pragma pack(push, 1)
// The plate and every drawing setting of its plan; stored whole as the named data
// block "PlateCutoutAttrib" of a placed plan and in the database state record.
struct [[gnu::packed]] PlateCutoutAttrib {
  char version[6];               // "V10.0"
  uint8_t unused6[12];           // the cabinet layout keeps an int32 of its own at 14
  LineAttrib plateLine;
  LineAttrib usableLine;
  LineAttrib outerCircleLine;
  LineAttrib holeCircleLine;
  LineAttrib crossLine;
  LineAttrib overflowLine;
  TextAttrib labelText;
  LineAttrib labelFrameLine;
  double firstRowDistance;       // paper millimetres, 0..100
  DimensionStyle dimension;      // its row distance is edited directly, 0..100
  int32_t fill;                  // bit 0 left, 1 right, 2 top, 3 bottom
  int32_t verticalAlign;         // 0 top, 1 centre, 2 bottom
  int32_t placement;             // sides of the width, height and margin dimensions
  int32_t options;               // chains and numbers per side
  int32_t centreCross;
  int32_t locks;                 // bit 0 width and height, bit 1 the margins
  double width;
  double height;
  double top;
  double bottom;
  double right;
  double left;
  double gap;                    // 1..200
  uint8_t reserved[62];
  int16_t carried;
};
static_assert(sizeof(PlateCutoutAttrib) == 458);
static_assert(offsetof(PlateCutoutAttrib, plateLine) == 18);
static_assert(offsetof(PlateCutoutAttrib, labelText) == 90);
static_assert(offsetof(PlateCutoutAttrib, labelFrameLine) == 142);
static_assert(offsetof(PlateCutoutAttrib, firstRowDistance) == 154);
static_assert(offsetof(PlateCutoutAttrib, dimension) == 162);
static_assert(offsetof(PlateCutoutAttrib, fill) == 314);
static_assert(offsetof(PlateCutoutAttrib, options) == 326);
static_assert(offsetof(PlateCutoutAttrib, locks) == 334);
static_assert(offsetof(PlateCutoutAttrib, width) == 338);
static_assert(offsetof(PlateCutoutAttrib, left) == 378);
static_assert(offsetof(PlateCutoutAttrib, gap) == 386);
static_assert(offsetof(PlateCutoutAttrib, carried) == 456);

struct [[gnu::packed]] PlateCutoutPart {
  char version[6];               // "V10.0"
  uint16_t count;
};
static_assert(sizeof(PlateCutoutPart) == 8);

struct [[gnu::packed]] PlateCutoutData {
  int32_t index;                 // in the caller's own list
  int32_t identifier;
  double holeDiameter;
  double outerDiameter;          // the space the cut-out takes
};
static_assert(sizeof(PlateCutoutData) == 24);

// One block with room for 257 entries; the entry after the last one reads as zero.
constexpr int32_t kPlateCutoutMaximum = 256;
struct [[gnu::packed]] PlateCutoutList {
  PlateCutoutPart part;
  PlateCutoutData entries[kPlateCutoutMaximum + 1];
};
static_assert(sizeof(PlateCutoutList) == 6176);
#pragma pack(pop)

// Option word bits.
constexpr int32_t kPlateSizeChainLeft = 0x1;      // << side: left, right, top, bottom
constexpr int32_t kPlatePositionChainLeft = 0x10;
constexpr int32_t kPlateNumbers = 0x200;
constexpr int32_t kPlateNumbersSequence = 0x400;
constexpr int32_t kPlateNumbersFramed = 0x800;
constexpr int32_t kPlateNumbersRounded = 0x1000;

// The points a side's dimension chains measure: the position along the side, the hole
// radius and the cut-out's place in the list (-1 when the first cut-out did not fit).
struct SidePoint {
  double position;
  double half;
  int32_t index;
};
struct SidePointList {
  int32_t count;
  SidePoint points[kPlateCutoutMaximum];
};
enum PlateSide { kSideTop = 0, kSideBottom = 1, kSideLeft = 2, kSideRight = 3 };

// One linear dimension chain in a local frame placed by an origin and an angle.
struct DimensionChainArgs {
  DimensionStyle settings;
  int32_t count;                 // at most 256 are used
  const double* steps;           // step 0 the first position, then the distances
  const double* extensions;      // (direction, length) per point
  double originX;
  double originY;
  double angle;                  // degrees, as the user transformation takes it
  double valueFactor;            // multiplies every printed value
};

extern "C" {
// 1 when the user confirmed a changed record (the caller's 458 bytes are overwritten),
// else 0. Without a list the preview shows a sample list.
TARVO_EXPORT int32_t SetPlateCutOutWiew(HWND parent, PlateCutoutAttrib* plate, const PlateCutoutList* list);
TARVO_EXPORT INT_PTR CALLBACK PlateCutoutPlanDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The plan of the plate into the paste buffer, its extent set; the drawing buffer is
// current again at the end.
TARVO_EXPORT void LemezKivagasGraphfic(const PlateCutoutAttrib* plate, const PlateCutoutList* list,
                                       int32_t beep, double valueFactor);
// Moves, turns and mirrors (bit 0 in x, bit 1 in y) every record of the current buffer.
TARVO_EXPORT void PasteBlockkTranszformacio(double x, double y, double angle, int32_t mirror);
TARVO_EXPORT void LineMeretHaloGeneralTransz(DimensionChainArgs args);
TARVO_EXPORT double RoundToDecimals(double x, int32_t n);
}

namespace volmark {

// The default plate record.
void PlateCutoutDefaults(PlateCutoutAttrib* plate);
// The sample cut-outs of a plate that has no list of its own.
void PlateCutoutSampleList(const PlateCutoutAttrib& plate, PlateCutoutList* list);
// Lays the cut-outs out in rows in their own frame (y 0 at the top of the first row),
// draws them and fills the four side lists; the depth of the group.
double LayoutCutoutRows(const PlateCutoutAttrib& plate, const PlateCutoutList* list,
                        SidePointList sides[4], int32_t beep);
void SidePointTransform(double* x, double* y, int32_t mirror);
void TransformSidePoints(const PlateCutoutAttrib& plate, double x, double y, double angle,
                         SidePointList sides[4], int32_t mirror);
// The chains of one side; each returns the depth of its number row.
double TopDimensionChains(const PlateCutoutAttrib& plate, const PlateCutoutList* list, SidePointList side,
                          double freeSpace, double scale, double valueFactor);
double BottomDimensionChains(const PlateCutoutAttrib& plate, const PlateCutoutList* list, SidePointList side,
                             double freeSpace, double scale, double valueFactor);
double LeftDimensionChains(const PlateCutoutAttrib& plate, const PlateCutoutList* list, SidePointList side,
                           double scale, double valueFactor);
double RightDimensionChains(const PlateCutoutAttrib& plate, const PlateCutoutList* list, SidePointList side,
                            double scale, double valueFactor);
// Side flag 1: top or right. With draw 0 only the depth of the row is measured.
double CutoutNumbersTopBottom(const PlateCutoutAttrib& plate, const PlateCutoutList* list,
                              const SidePointList& side, double scale, int32_t draw, int32_t sideFlag);
double CutoutNumbersLeftRight(const PlateCutoutAttrib& plate, const PlateCutoutList* list,
                              const SidePointList& side, double scale, int32_t draw, int32_t sideFlag);

// The dialog's preview and the filling of its fields from the working copy.
void PlatePreviewPaint(HWND dialog, int control);
void PlateDlgFillSize(HWND dialog);
void PlateDlgFillMargins(HWND dialog);
void PlateDlgFillOptions(HWND dialog);
void PlateDlgNumberingState(HWND dialog);

}  // namespace volmark
