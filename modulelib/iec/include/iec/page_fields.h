// The fields of a single-line page as the substation model finds them: the outline
// lines and the "=identifier" texts of the page, the closed contour traced around each
// identifier, and the field that encloses a point. What is wrong is collected as
// findings (a message id, where, and what it is about), which the caller writes into
// its error log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/geometry.h"
#include "iec/box_grid.h"

namespace modulelib {

struct PageFieldFinding {
  int32_t id;
  double x;
  double y;
  int32_t field = -1;              // the field index of a contour finding
  int32_t layer = 0;               // the record layer (1-255) of an identifier text
  std::string text{};              // the identifier text as drawn
  std::vector<modulekit::GeoPoint> vertices{};  // as traced (not closed, open), or the shared contour
  int32_t otherField = -1;         // the second field of a shared contour
  modulekit::GeoPoint otherAt{};
};

struct OutlineSegment {
  modulekit::GeoPoint a;
  modulekit::GeoPoint b;
  bool used;
};

struct PageField {
  int32_t index;                  // field index 0-253 (field number - 1)
  modulekit::GeoPoint at;                    // the identifier's insertion point
  std::vector<modulekit::GeoPoint> contour;  // closed (first = last), empty when none was found
  uint8_t alignment = 0;          // of the identifier text
  double angle = 0;
};

// The grid of the fields' contours that `FindVectorItemAtPoint` reads: built with the
// contours, it stands only for the field list it was built from (the same first entry
// and count); for any other list the search reads every contour.
struct PageFieldLookup {
  const PageField* fields = nullptr;
  size_t count = 0;
  BoxGrid grid;
  // Each field's contour box as the grid holds it (widened a little), by field; and the
  // search's list of the fields near a point, kept from one search to the next.
  struct ContourBox {
    double xMin, yMin, xMax, yMax;
  };
  std::vector<ContourBox> boxes;
  std::vector<int32_t> near;
};

// The listed segments by the cell of their first end, for the duplicate check of each
// segment added: a split cuts a segment at its second end, so the first end of a listed
// segment stays where it was. It covers the first `listed` segments of the list; those
// appended to the list by other hands are entered at the next check.
struct OutlineSegmentEnds {
  std::unordered_map<uint64_t, std::vector<int32_t>> cells;
  size_t listed = 0;
};

struct PageFieldEvaluation {
  std::vector<OutlineSegment> segments;
  OutlineSegmentEnds segmentEnds{};
  std::vector<PageField> fields;
  size_t fieldPosition = 0, fieldSize = 0;   // the field iterator and its rewound size
  PageFieldLookup lookup{};
};
// The page's evaluation lists, cleared by each evaluation.
PageFieldEvaluation& PageEvaluation();

// The index (0-254) of the drawing's first layer of the name, both compared without
// their trailing blanks and by at most 32 characters; -1 when no layer bears it.
int32_t LayerIndexByName(const char* name);
// The drawing's first unnamed layer named and switched on (the drawing settings marked
// changed): its index 0-254, -1 when every layer has a name or the name is empty.
int32_t LayerCreateByName(const char* name);

// The page's layers (1-255 as records carry them; -1, where the drawing lacks a name,
// selects nothing) whose lines are field outlines and whose texts name fields: the texts
// of an outline layer name fields too. A mode may give several of each.
struct PageFieldLayers {
  std::vector<int32_t> outlines;
  std::vector<int32_t> identifiers;
  // The most characters an identifier may have after its "=": a longer one is reported
  // too long.
  size_t longestIdentifier = 16;
};

constexpr int32_t kFieldNameUnknown = 2133, kFieldTextUnmarked = 2136, kFieldTextTooLong = 2137;
constexpr int32_t kContourNotClosed = 2134, kContourOpen = 2135, kContourMissing = 2139, kContourShared = 2141;
constexpr int32_t kFieldWithoutVoltage = 2307;

// A segment shorter than 0.1, or one already listed in either direction, is not added.
void OutlineSegmentAdd(PageFieldEvaluation& e, modulekit::GeoPoint a, modulekit::GeoPoint b);
// Segments that cross are cut at the crossing, so that contours can turn there.
void OutlineSegmentsSplit(PageFieldEvaluation& e);
// The contour around the point, turning most to the right at every end: its vertices,
// closed when the count is 4 or more and the last is the first. Without `keepOpen`
// only a closed contour around the point is kept.
int TraceFieldContour(PageFieldEvaluation& e, bool keepOpen, modulekit::GeoPoint point, std::vector<modulekit::GeoPoint>& out);
// The outline lines and identifier texts of the current drawing into the lists.
void FieldOutlineScan(PageFieldEvaluation& e, const PageFieldLayers& layers, bool report,
                      std::vector<PageFieldFinding>& out);
void BuildFieldContours(PageFieldEvaluation& e, std::vector<PageFieldFinding>& out);
// The fields of the current drawing with their contours; a field found without a
// voltage level in its bay entry is reported.
std::vector<PageFieldFinding> PageFieldFindingsCollect(const PageFieldLayers& layers);
// The field index (0-253) of the first page field whose contour holds the point, -1.
int FindVectorItemAtPoint(double x, double y);

}  // namespace modulelib

namespace modulekit {
struct ApparatusRecord;
}  // namespace modulekit

namespace modulelib {

// The devices of the field's sign lists whose record reads, whose mark (device number
// - 1, `count` of them) is 0, and whose single-line symbol is placed on a page of the
// current page kind, each handed to `report` with its record read (true: it reported
// the device). Ends when the user stops the run. The count reported.
int32_t SingleLineDevicesNotMet(const uint8_t* marks, int32_t count,
                                const std::function<bool(int32_t device, const modulekit::ApparatusRecord& record)>& report);

// The lists of the page's evaluation (`PageEvaluation`) one entry at a time.
void OutlineSegmentsClear();
int OutlineSegmentCount();
void PageFieldAdd(int32_t index, modulekit::GeoPoint at, uint8_t alignment, double angle);
void PageFieldRewind();
// The next field's index, identifier point, contour (room for 256 vertices; count 0
// when none was found), text alignment and angle; 0 at the end.
int PageFieldNext(int32_t* index, modulekit::GeoPoint* at, int* count, modulekit::GeoPoint* vertices, uint8_t* alignment, double* angle);
void PageFieldListClear();

}  // namespace modulelib
