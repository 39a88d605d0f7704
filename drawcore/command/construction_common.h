// What the construction, measurement and corner commands share: the refusal of a
// locked drawing, the texts and fields of their numeric dialogs, and the link between
// a dialog's measure button and the measurement it starts.
#pragma once

#include <cstdint>
#include <string>

#include "command_sequencer.h"
#include "grafik_record.h"
#include "win32.h"

namespace drawcmd {


// The drawing unit ("mm", "cm", "m") and the angle unit text.
std::string DrawingUnitText();
std::string AngleUnitName();

// A numeric field: shown as "%.2f" with the drawing unit, or an angle with "%-7.2f" and
// the angle unit; read with qv_atof.
void LengthFieldShow(HWND dialog, int32_t id, double value);
void AngleFieldShow(HWND dialog, int32_t id, double value);
double FieldNumber(HWND dialog, int32_t id);

// The base's help file topic.
void ConstructionHelp(int32_t topic);

// The measurement that a dialog's measure button started: which field takes the
// measured value when the dialog opens again (0 none), the copy kept while it runs,
// and the toolbar button of the asking command (0 or less: none).
extern int32_t MeasuredField;
extern int32_t SavedField;
extern int32_t ReturnToolbarId;

// The measurements a construction dialog starts from its measure buttons; the return
// step opens the dialog again.
void StartDialogDistance(CommandStepProc returnStep);
void StartDialogAngle(CommandStepProc returnStep);

// The rubber band of a placement: the figure drawn at the moving point with target 0,
// erased at the last point (flag 4) and drawn at the new one (flag 2); a call with
// neither flag reports the error code.
void PlacementRubber(int32_t flags, const char* code, double* lastPoint,
                     void (*drawAt)(int32_t target, double x, double y));

// A point was given at the last point step.
bool PointStatusGiven();

// The largest number of points a polyline record holds.
constexpr int32_t kRecordPointLimit = MAX_POLYLINE_POINTS;

}  // namespace drawcmd

#include <vector>

#include "grafik_record.h"

namespace drawcmd {

// A polyline as the edits build it.
struct PolyPoints {
  LineAttrib attrib{};
  std::vector<double> xy;  // x, y, x, y, ...
  int32_t Count() const { return static_cast<int32_t>(xy.size() / 2); }
  void Add(double x, double y) { xy.push_back(x), xy.push_back(y); }
  void AddPoint(const double* p) { Add(p[0], p[1]); }
  const double* At(int32_t k) const { return &xy[2 * static_cast<size_t>(k)]; }
};

// The polyline record at an address read into the work area and returned.
PolyPoints ReadPolyline(int32_t address);
// The work area's polyline.
PolyPoints WorkPolyline();

// One element of a finished edit: a polyline (type 2), an arc (type 3) or an ellipse
// (type 21), with the line attribute of the polyline.
struct EditPart {
  int32_t type = REC_POLYLINE;
  PolyPoints line;
  ArcBlock arc{};
  EllipseBlock ellipse{};
};

// Replaces the records at the old addresses by the parts in one undo step: the parts
// are written first, and only when all of them fit are the old records deleted and
// the new ones drawn; a full buffer rolls the written parts back and keeps the old
// ones. Parts of fewer than two points are left out (the element loses them). A part
// of more than 255 points is refused before anything is written. False when refused.
bool ReplaceRecords(const std::vector<int32_t>& oldAddresses, const std::vector<EditPart>& parts);

// Index of the vertex nearest to a point, the first on ties.
int32_t NearestVertex(const PolyPoints& line, const double* point);
// The polyline's last point equals its first within 0.01.
bool PolylineClosed(const PolyPoints& line);

}  // namespace drawcmd
