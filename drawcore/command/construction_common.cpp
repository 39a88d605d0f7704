// The shared pieces of the construction, measurement and corner commands.
#include "construction_common.h"

#include <cstdio>
#include <cmath>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_utils.h"
#include "output_targets.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "../render/render.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {

int32_t MeasuredField = 0;
int32_t SavedField = 0;
int32_t ReturnToolbarId = 0;

std::string DrawingUnitText() {
  const DrawingSettings& d = drawbase::Settings();
  // strnlen stops at the field's size, so a unit text that fills the whole field without a
  // terminator is still read within bounds. Trailing spaces are then cut; a blank field gives an
  // empty string.
  std::string unit(d.UnitText, strnlen(d.UnitText, sizeof d.UnitText));
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return unit;
}

std::string AngleUnitName() {
  char unit[32] = {};
  drawrender::AngleUnitText(unit, sizeof unit);
  return unit;
}

void LengthFieldShow(HWND dialog, int32_t id, double value) {
  char text[80];
  std::snprintf(text, sizeof text, "%.2f %s", value, DrawingUnitText().c_str());
  SetDlgItemTextA(dialog, id, text);
}

void AngleFieldShow(HWND dialog, int32_t id, double value) {
  char text[80];
  // The number is left-aligned in seven characters, so 45 becomes "45.00" and two spaces before
  // the separating space and the unit.
  std::snprintf(text, sizeof text, "%-7.2f %s", value, AngleUnitName().c_str());
  SetDlgItemTextA(dialog, id, text);
}

double FieldNumber(HWND dialog, int32_t id) {
  // The zeroed buffer leaves an empty string to convert when the control can't be read.
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return qv_atof(text);
}

void ConstructionHelp(int32_t topic) { drawbase::HelpTopicShow("ReveRozara", topic); }

// ProcessClear sets the status back to 0, so this must be asked before the command is ended.
bool PointStatusGiven() { return State().PointStatus == 1; }

// The caller keeps lastPoint between calls, since the erase needs the position of the previous
// drawing. With both flags (6) the figure is first drawn at the old point, then GetRubPoint
// overwrites lastPoint and the figure is drawn there; the other order would lose the old position.
void PlacementRubber(int32_t flags, const char* code, double* lastPoint,
                     void (*drawAt)(int32_t target, double x, double y)) {
  if (!(flags & 4) && !(flags & 2)) GumiModHiba(code);
  ScreenON();
  if (flags & 4) drawAt(0, lastPoint[0], lastPoint[1]);
  if (flags & 2) {
    rubber_no(flags);
    GetRubPoint(lastPoint);
    drawAt(0, lastPoint[0], lastPoint[1]);
  }
  ScreenOFF();
}

}  // namespace drawcmd

#include "identify.h"
#include "line_draw.h"
#include "record_api.h"
#include "record_render.h"
#include "shape_draw.h"
#include "undo.h"
#include "work_area.h"

namespace drawcmd {

// Reading replaces the work area's contents and moves the current record address.
PolyPoints ReadPolyline(int32_t address) {
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  return WorkPolyline();
}

PolyPoints WorkPolyline() {
  PolyPoints p;
  int32_t n = 0;
  std::vector<double> xy(2 * MAX_WORK_POINTS);
  GetLine(&p.attrib, &n, xy.data());
  // The count is brought into 0 to MAX_WORK_POINTS before it sizes the copy, so a negative count
  // gives an empty polyline.
  if (n < 0) n = 0;
  if (n > MAX_WORK_POINTS) n = MAX_WORK_POINTS;
  p.xy.assign(xy.begin(), xy.begin() + 2 * n);
  return p;
}

namespace {

void PartToWorkArea(const EditPart& part) {
  if (part.type == REC_POLYLINE) {
    SetLine(&part.line.attrib, part.line.Count(), part.line.xy.data());
  } else if (part.type == REC_ARC) {
    SetArc(&part.line.attrib, &part.arc.x1);
  } else {
    // Every type other than polyline and arc is taken as an ellipse.
    State().ElementLineAttrib = part.line.attrib;
    State().Ellipse = part.ellipse;
  }
}

}  // namespace

bool ReplaceRecords(const std::vector<int32_t>& oldAddresses, const std::vector<EditPart>& parts) {
  // These point into the caller's parts, which must stay unchanged until the drawing below is
  // done.
  std::vector<const EditPart*> kept;
  for (const EditPart& part : parts) {
    if (part.type == REC_POLYLINE && part.line.Count() > kRecordPointLimit) {
      MessageBeep(MB_ICONEXCLAMATION);
      return false;
    }
    // If every part is dropped here, nothing is written and the old records are simply deleted.
    if (part.type != REC_POLYLINE || part.line.Count() >= 2) kept.push_back(&part);
  }
  const int32_t layer = GetWriteLayer();
  CommandTypeChange();
  std::vector<int32_t> written;
  for (const EditPart* part : kept) {
    PartToWorkArea(*part);
    SetWriteLayer_KeepGType(layer);
    // The address is taken before the write and listed only after it succeeds, so the rollback
    // touches just the records this call has written.
    const int32_t at = get_record_adress(1001);
    if (record_write(part->type) != 1) {
      for (int32_t address : written) set_record_sign(0, address);
      MessageBeep(MB_ICONEXCLAMATION);
      return false;
    }
    written.push_back(at);
  }
  for (int32_t address : oldAddresses) {
    SetIndentJel(address);
    DeleteNextRecord();
  }
  set_draw_maszk(1);
  for (const EditPart* part : kept) {
    // The work area holds one element at a time and still has the last part written, so each part
    // is loaded again before it is drawn.
    PartToWorkArea(*part);
    if (part->type == REC_POLYLINE) LineDraw(3);
    else if (part->type == REC_ARC) ArcDraw(3);
    else EllipseDraw(3);
  }
  return true;
}

// Squared distances are enough for comparing: offsets of 3 and 4 give 25. An empty line also
// returns 0, so the caller must check the count before using the index.
int32_t NearestVertex(const PolyPoints& line, const double* pointField) {
  double point[2];  // the point may be a field of the packed base state
  std::memcpy(point, pointField, sizeof point);
  int32_t best = 0;
  double bestD = 0;
  for (int32_t k = 0; k < line.Count(); ++k) {
    const double dx = line.At(k)[0] - point[0], dy = line.At(k)[1] - point[1];
    const double d = dx * dx + dy * dy;
    if (k == 0 || d < bestD) best = k, bestD = d;
  }
  return best;
}

bool PolylineClosed(const PolyPoints& line) {
  const int32_t n = line.Count();
  if (n < 2) return false;
  // The tolerance applies to each axis separately: ends 0.008 apart in both x and y count as
  // closed, though their distance is about 0.0113.
  return std::fabs(line.At(n - 1)[0] - line.At(0)[0]) <= 0.01 && std::fabs(line.At(n - 1)[1] - line.At(0)[1]) <= 0.01;
}

}  // namespace drawcmd
