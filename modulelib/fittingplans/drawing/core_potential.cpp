// The potential (wire number) a cable core carries: found in the project database at the
// core's definition point, else through the wire point at one of its ends and that
// point's equipotential; and its display text with the field or own prefix.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "logical/potential.h"
#include "potnumbering/potential_tables.h"
#include "record_api.h"
#include "record_render.h"
#include "shape_draw.h"
#include "stores/cable_file.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "fittingplans/strip_pages.h"
#include "text_draw.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kNoWirePoint = 901, kTextsDiffer = 902, kNoPotentials = 903, kNoEquipotential = 904;
constexpr size_t kTextBuffer = 260;

void Put(char* text, const std::string& value) {
  if (text) std::snprintf(text, kTextBuffer, "%s", value.c_str());
}

void ThrownLine(const char* head, const std::string& thrown) {
  char line[kTextBuffer + 64];
  std::snprintf(line, sizeof line, "%s%.260s", head, thrown.c_str());
  HibaNaplo(-1, line);
}

}  // namespace

// The display text of a potential: its name with the prefix before or after it.
std::string PotencialText(const logical::Potencial& p) {
  std::string prefix;
  if (p.PREFIX_CODE & 8) {
    prefix = p.PREFIX;
  } else {
    const int field = p.PREFIX_FIELD >= 1 && p.PREFIX_FIELD <= 255 ? p.PREFIX_FIELD : CurrentProjectSettings().currentField;
    prefix = FittingFieldName(field);
  }
  if (p.PREFIX_CODE & 1) return prefix + "-" + p.NAME;
  if (p.PREFIX_CODE & 2) return p.NAME + "-" + prefix;
  return p.NAME;
}

int32_t GetCableCorePotencial(int32_t field, int32_t file, int32_t cable, int32_t core, char* text, int32_t report) {
  Put(text, "Not Found");
  int index = core;
  if (field >= 0 && file >= 0 && cable >= 0) {
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    const uint8_t kept = settings.currentField;
    if (field != kept && field >= 1 && field <= 255) settings.currentField = static_cast<uint8_t>(field);
    const bool read = CableFileRead(file) >= 0 && CableRecordRead(cable - 1, 2) >= 0;
    settings.currentField = kept;
    if (!read) return 0;
    index = core - 1;
    if (core < 1 || core > Cables().record.coreCount) return 0;
    if (field < 1 || field > 255) field = kept;
  } else if (core < 0 || core >= Cables().record.coreCount) {
    return 0;
  }
  const CableCore& c = Cables().record.core[index];
  double x = 0, y = 0;
  GridCellToPoint(c.column, c.row, &x, &y);
  try {
    logical::Potencial p;
    p.PotencialSelect("POS_FIELD=? AND POS_PAGE=? AND POS_X=? AND POS_Y=?", {SqlValue::Of(field), SqlValue::Of(static_cast<int32_t>(c.page)), SqlValue::Of(x), SqlValue::Of(y)});
    if (p.ID > 0) {
      Put(text, PotencialText(p));
      return 1;
    }
  } catch (const std::string& thrown) {
    ThrownLine("Get Cable Core Potencial by Definition point: ", thrown);
  }
  try {
    potnumbering::WirePoint point;
    double ax = 0, ay = 0;
    GridCellToPoint(c.columnA, c.rowA, &ax, &ay);
    potnumbering::LoadWirePointAt(point, field, c.pageA, ax, ay);
    if (point.ID <= 0) {
      double bx = 0, by = 0;
      GridCellToPoint(c.columnB, c.rowB, &bx, &by);
      potnumbering::LoadWirePointAt(point, field, CurrentFieldState().pageNumber, bx, by);
    }
    if (point.ID <= 0) {
      if (report) ErrorListAddMessage(kNoWirePoint, c.page, c.column, c.row);
      return 0;
    }
    if (point.POT_EQUAL_ID < 1) {
      if (report) ErrorListAddMessage(kNoEquipotential, c.page, c.column, c.row);
      Put(text, "No Eq!");
      return 0;
    }
    logical::Potencial entity;
    const std::vector<logical::Potencial> rows = potnumbering::QueryPotentialRows(entity, "WHERE POT_EQUAL_ID=?",
                                                                    std::vector<SqlValue>{SqlValue::Of(point.POT_EQUAL_ID)});
    if (rows.empty()) {
      if (report) ErrorListAddMessage(kNoPotentials, c.page, c.column, c.row);
      char eq[32];
      std::snprintf(eq, sizeof eq, "Eq=%i", point.POT_EQUAL_ID);
      Put(text, eq);
      return 0;
    }
    const std::string first = PotencialText(rows.front());
    bool told = false;
    for (size_t i = 1; i < rows.size(); ++i) {
      const std::string other = PotencialText(rows[i]);
      if (other == first) continue;
      if (!report) continue;
      if (!told) ErrorListAddMessage(kTextsDiffer, c.page, c.column, c.row);
      told = true;
      HibaNaplo(kErrorContinuation, ("   " + first + "   <--->   " + other).c_str());
    }
    Put(text, first);
    return 1;
  } catch (const std::string& thrown) {
    ThrownLine("Get Cable Core Potencial: ", thrown);
    return 0;
  }
}

namespace {

// Where the project settings keep the core label's text attribute and the core mark's
// line attribute.
constexpr int kCoreLabelText = 5097;
constexpr int kCoreMarkLine = 5149;

void EchoedLine(const LineAttrib& a, double x0, double y0, double x1, double y1) {
  WorkPolylineAddPoint(&a, x0, y0);
  WorkPolylineAddPoint(nullptr, x1, y1);
  WorkPolylineWrite(0, 0);
  if (ProgressOption(kOptionShowPages)) LineDraw(3);
}

void DrawStateReset() {
  SetWriteGrafikType(0);
  SetWriteLayer(3);
  set_draw_maszk(1);
}

}  // namespace

void CoreMarkDraw(double x, double length, double y) {
  SetWriteLayer(3);
  const LineAttrib line = FittingSettingLine(kCoreMarkLine);
  EchoedLine(line, x, y, x + length, y);
  EchoedLine(line, x, y + 5, x + length, y + 5);
  const double shape[4][2] = {{0, 0}, {1.2, 1.2}, {1.2, -1.2}, {0, 0}};
  double points[8];
  for (int i = 0; i < 4; ++i) {
    points[2 * i] = x + shape[i][0];
    points[2 * i + 1] = y + 2.5 + shape[i][1];
  }
  const BrushAttrib fill{0, FittingSettingText(kCoreLabelText).color, 0, 0};
  SetLine(&line, 4, points);
  SetBrush(&fill);
  record_write(REC_FILLED_POLYLINE);
  if (ProgressOption(kOptionShowPages)) FillLineDraw(3);
  DrawStateReset();
}

void CoreLabelDraw(int32_t rowSteps, int32_t rowIndex, int32_t typeGroup, double x, double length, int32_t field,
                   int32_t file, int32_t cable, int32_t core) {
  char text[kTextBuffer] = "";
  const bool found = GetCableCorePotencial(field, file, cable, core, text, 1) != 0;
  const StripState& strip = Strip();
  const double y = strip.y[rowIndex & 3], step = 5.0 * rowSteps;
  SetWriteGrafikType(typeGroup * 1000 + 1010);
  SetWriteLayer(3);
  TextAttrib label = FittingSettingText(kCoreLabelText);
  label.alignment = 4;
  if (found) {
    TextRecordWrite(&label, x + 0.5, y - strip.H * 0.25 * 5, 90, 0, text);
  } else {
    std::snprintf(text, sizeof text, "%i", core);
    TextRecordWrite(&label, x, y - step, 0, 0, text);
  }
  if (ProgressOption(kOptionShowPages)) TextDraw(3);
  if (found) {
    CoreMarkDraw(x - length, 1.2, y - step - 2.5);
    return;
  }
  const LineAttrib line = FittingSettingLine(kCoreMarkLine);
  EchoedLine(line, x - length, y - step - 2.5, x + length, y - step - 2.5);
  EchoedLine(line, x - length, y - step + 2.5, x + length, y - step + 2.5);
  DrawStateReset();
}

int32_t CorePotencialLabelDraw(double x, double markY, double textY, int32_t field, int32_t file, int32_t cable,
                               int32_t core) {
  char text[kTextBuffer] = "";
  if (GetCableCorePotencial(field, file, cable, core, text, 1) == 0) return 1;
  TextAttrib label = FittingSettingText(kCoreLabelText);
  label.alignment = 4;
  SetWriteLayer(3);
  TextRecordWrite(&label, x + 0.5, textY, 90, 0, text);
  if (ProgressOption(kOptionShowPages)) TextDraw(3);
  CoreMarkDraw(x - 2.5, 1.2, markY - 2.5);
  return 0;
}

}  // namespace fittingplans
