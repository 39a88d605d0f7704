// The checks that fit single-line pages together before they are compiled onto one
// page: a frame or field boundary polyline must be a closed axis-parallel rectangle
// around an identification text not yet framed, and every framed block or bounded field
// takes the nearest reference point inside it. The polyline checked is the one in the
// element work area; every finding goes to the module's error list with its detail and
// located point lines.
#pragma once

#include <cstddef>
#include <cstdint>

// Two coordinates within it count as one; a polyline whose ends are within it is closed.
constexpr double kFittingTolerance = 1.1920928955078125e-6;
constexpr int kFittingPoints = 128;

// Messages of the block frames and reference points.
constexpr int32_t kFrameNotFivePoints = 2105, kFrameNotClosed = 2106, kFrameNotRectangle = 2107,
                  kFrameSecondFrame = 2108, kFrameWithoutText = 2109, kBlockSecondReference = 2110,
                  kReferenceOutsideBlocks = 2111, kBlockWithoutReference = 2113;
// Messages of the field boundaries and reference points.
constexpr int32_t kBoundaryNotFivePoints = 2117, kBoundaryNotClosed = 2118, kBoundaryNotRectangle = 2119,
                  kBoundarySecondBoundary = 2121, kBoundaryWithoutText = 2122, kFieldSecondReference = 2124,
                  kReferenceOutsideFields = 2125, kFieldWithoutReference = 2127;

struct FittingRectangle {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};
bool FittingRectangleHolds(const FittingRectangle& r, double x, double y);

// The rectangle of a frame polyline: 0 when it is one, else 1 not five points, 2 not
// closed, 3 not an axis-parallel rectangle.
int32_t FittingRectangleOf(int32_t count, const double* points, FittingRectangle* out);

// The reference points of a page: the insertion points of the symbols on the fitting
// layer, each used at most once.
struct FittingReferencePoints {
  int32_t count = 0;
  double points[kFittingPoints][2] = {};
  int32_t used[kFittingPoints] = {};
};

// The block list of a page as the page compilation keeps it (one 224-byte entry per
// identification text, at most 128, behind a 32-bit count).
#pragma pack(push, 1)
struct [[gnu::packed]] PageBlockEntry {
  int32_t page;
  char text[72];
  double textX, textY;
  double x1, y1, x2, y2;              // the frame on the source page
  int32_t framed;
  double referenceX, referenceY;
  int32_t referenced;
  double targetTextX, targetTextY;    // the same text on the one page
  int32_t targetTextFound;
  double targetX1, targetY1, targetX2, targetY2;
  int32_t targetFramed;
  double targetReferenceX, targetReferenceY;
  int32_t targetReferenced;
};
struct [[gnu::packed]] PageBlockTable {
  int32_t count;
  PageBlockEntry entries[kFittingPoints];
};
#pragma pack(pop)
static_assert(sizeof(PageBlockEntry) == 224);
static_assert(offsetof(PageBlockEntry, text) == 4);
static_assert(offsetof(PageBlockEntry, textX) == 76);
static_assert(offsetof(PageBlockEntry, x1) == 92);
static_assert(offsetof(PageBlockEntry, framed) == 124);
static_assert(offsetof(PageBlockEntry, referenceX) == 128);
static_assert(offsetof(PageBlockEntry, referenced) == 144);
static_assert(offsetof(PageBlockEntry, targetTextX) == 148);
static_assert(offsetof(PageBlockEntry, targetTextFound) == 164);
static_assert(offsetof(PageBlockEntry, targetX1) == 168);
static_assert(offsetof(PageBlockEntry, targetFramed) == 200);
static_assert(offsetof(PageBlockEntry, targetReferenceX) == 204);
static_assert(offsetof(PageBlockEntry, targetReferenced) == 220);
static_assert(sizeof(PageBlockTable) == 28676);

// The frame polyline of the work area given to the first unframed block of the page
// whose text it encloses.
void BlockFrameAssign(PageBlockTable* blocks, int32_t page);
// Every framed block of the page takes the nearest unused reference point inside its
// frame; the points left over are reported.
void BlockReferencePointsAssign(PageBlockTable* blocks, int32_t page, FittingReferencePoints points);

// The field boundary polyline of the work area given to the first target of the page
// compilation's block table (its text found on the one page, its source block framed
// and referenced) whose one-page text it encloses, as the target rectangle.
void FieldBoundaryCheck(PageBlockTable* blocks);
// Every target with its rectangle takes the nearest unused reference point inside it as
// its target reference point; the points left over are reported. The number of
// reference points gone through.
int32_t FieldReferencePointCheck(PageBlockTable* blocks, FittingReferencePoints points);
