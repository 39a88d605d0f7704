// Drawing a potential sign at a cell of the logical page.
#include "logical/potential_sign.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base_state.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "record_render.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "text_draw.h"
#include "user_transform.h"
#include "work_area.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace logical {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxShapePoints = 255;

std::vector<double>& Shape() {
  static std::vector<double> points;
  return points;
}

bool PotentialsShown() {
  uint8_t* settings = ModuleSettingsRecord();
  if (!settings) return false;
  return SettingsFlagTest(*reinterpret_cast<ProjectSettingsRecord*>(settings), 0) != 0;
}

void ShapeBuild(const PotentialSignRecord& style, double hw, double hh) {
  Shape().clear();
  const double r = style.radius;
  if ((style.flags & 8) && r >= 0.1) {
    if (r >= hw && r >= hh) {
      PotentialSignArc(0, 360, r, 0, 0);
      return;
    }
    if (r >= hw) {
      PotentialSignArc(0, 180, hw, 0, hh - hw);
      PotentialSignArc(180, 360, hw, 0, hw - hh);
    } else if (r >= hh) {
      PotentialSignArc(0, 90, hh, hw - hh, 0);
      PotentialSignArc(90, 270, hh, hh - hw, 0);
      PotentialSignArc(270, 360, hh, hw - hh, 0);
    } else {
      PotentialSignArc(0, 90, r, hw - r, hh - r);
      PotentialSignArc(90, 180, r, r - hw, hh - r);
      PotentialSignArc(180, 270, r, r - hw, r - hh);
      PotentialSignArc(270, 360, r, hw - r, r - hh);
    }
    const double x0 = Shape()[0], y0 = Shape()[1];
    Shape().push_back(x0);
    Shape().push_back(y0);
    return;
  }
  Shape() = {-hw, -hh, hw, -hh, hw, hh, -hw, hh, -hw, -hh};
}

// The shape moved to the centre and turned by the angle, through the user transformation.
void ShapeToWorkArea(const LineAttrib* attrib, double cx, double cy, double angle) {
  const int32_t count = static_cast<int32_t>(Shape().size() / 2);
  SetLine(attrib, count > kMaxShapePoints ? kMaxShapePoints : count, Shape().data());
  SetTranszform(0, &cx, &cy, &angle);
  LineTranszformacio();
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
}

uint32_t* ColourSlot31() {
  return ModuleBaseState() ? &ModuleBaseState()->ColorsInUse[31] : nullptr;
}

}  // namespace

PotentialSignRecord* PotentialSignStyle() {
  uint8_t* settings = ModuleSettingsRecord();
  return settings ? reinterpret_cast<PotentialSignRecord*>(settings + kPotentialSignOffset) : nullptr;
}

void PotentialSignArc(double start, double end, double radius, double cx, double cy) {
  for (double a = start; a <= end + 1e-9 && Shape().size() < 2 * kMaxShapePoints; a += 10) {
    Shape().push_back(cx + radius * std::cos(a * kPi / 180));
    Shape().push_back(cy + radius * std::sin(a * kPi / 180));
  }
}

void PotentialSignText(const PotentialDisplayRecord& record, char* out, size_t size) {
  char part[33] = "";
  if (record.prefixCode & 8) {
    BoundedStrCopy(part, record.prefix, sizeof part);
  } else {
    int32_t field = record.prefixField;
    if (field < 1 || field > 255) field = FieldUnit().currentField;
    if (field >= 1 && field <= 255) BoundedStrCopy(part, ProjectFieldNames().designation[field - 1], 18);
  }
  if (record.prefixCode & 1)
    std::snprintf(out, size, "%s-%s", part, record.name);
  else if (record.prefixCode & 2)
    std::snprintf(out, size, "%s-%s", record.name, part);
  else
    std::snprintf(out, size, "%s", record.name);
}

void PotentialSignCentre(double x, double y, double width, double height, double angle,
                         int32_t alignment, double gap, double* cx, double* cy) {
  const bool flat = angle < 45;
  const double alongX = flat ? width : height;
  const double alongY = flat ? height : width;
  *cx = x;
  *cy = y;
  switch (alignment) {
    case kSignLeft: *cx = x - (alongX / 2 + gap); break;
    case kSignRight: *cx = x + alongX / 2 + gap; break;
    case kSignAbove: *cy = y + alongY / 2 + gap; break;
    case kSignBelow: *cy = y - (alongY / 2 + gap); break;
    default: break;
  }
}

void PotentialSignDraw(int32_t target, double x, double y, const PotentialDisplayRecord& record,
                       const PotentialSignRecord& style, double angle, int32_t alignment) {
  char text[80];
  PotentialSignText(record, text, sizeof text);
  double width, height;
  if (style.flags & 16) {
    width = style.fixedWidth;
    height = style.fixedHeight;
  } else {
    TextAttrib attrib = style.text;
    const double textWidth = TxtBefHosszUserKiszamol(&attrib, text, static_cast<int32_t>(std::strlen(text)));
    width = 2 * style.marginX + std::floor(textWidth + 0.5);
    height = 2 * style.marginY + style.text.height;
  }
  double cx, cy;
  PotentialSignCentre(x, y, width, height, angle, alignment, style.gap, &cx, &cy);
  const double hw = width / 2, hh = height / 2;
  const bool marked = (record.state & 8) && (style.flags & 4);
  if ((style.flags & 2) || marked) {
    ShapeBuild(style, hw, hh);
    ShapeToWorkArea(nullptr, cx, cy, angle);
    uint32_t* slot = ColourSlot31();
    const uint32_t saved = slot ? *slot : 0;
    if (slot) *slot = static_cast<uint32_t>(marked ? style.markedFillColour : style.fillColour);
    const BrushAttrib brush{0, 31, 0, 0};
    SetBrush(&brush);
    if (LogicalOutput().fillLine) LogicalOutput().fillLine(target);
    if (slot) *slot = saved;
  }
  LogicalEmitText(target, style.text, cx, cy, angle, 4, text);
  if (style.flags & 32) {
    double ex = x, ey = y;
    switch (alignment) {
      case kSignLeft: ex = x - style.gap; break;
      case kSignRight: ex = x + style.gap; break;
      case kSignAbove: ey = y + style.gap; break;
      default: ey = y - style.gap; break;
    }
    LogicalEmitLine(target, style.leader, x, y, ex, ey);
  }
  if (style.flags & 64) {
    const double t = style.tickHalf;
    LogicalEmitLine(target, style.tick, x - t, y - t, x + t, y + t);
  }
  if (style.flags & 1) {
    ShapeBuild(style, hw, hh);
    ShapeToWorkArea(&style.frame, cx, cy, angle);
    if (LogicalOutput().line) LogicalOutput().line(target);
  }
}

void PotentialSignPlacement(int32_t column, int32_t row, const PotentialDisplayRecord& record,
                            int32_t* alignment, double* angle, bool* automatic, int32_t* codes) {
  const int32_t d = record.directionCode;
  const int32_t p = record.placeCode;
  *alignment = kSignLeft;
  *angle = 0;
  *automatic = false;
  const bool explicitPlacement = d != 0 && (!(d & 3) || (d & 12));
  if (explicitPlacement) {
    if (d & 4) {
      *alignment = (p & 2) ? kSignRight : kSignLeft;
      *angle = (d & 2) ? 90 : 0;
    } else {
      *alignment = (p & 8) ? kSignBelow : kSignAbove;
      *angle = (d & 1) ? 0 : 90;
    }
    return;
  }
  if (column == 0) return;
  *automatic = true;
  int32_t added = d;
  auto w2 = [](int32_t c, int32_t r) { return static_cast<uint32_t>(LogicalWord(2, c, r)); };
  if (column < 79 && (w2(column - 1, row) & 2) && (w2(column, row) & 2)) {
    *alignment = (p & 8) ? kSignBelow : kSignAbove;
    added |= 1 | 8;
  }
  bool done = false;
  if (row < 49) {
    if (w2(column, row) & 1) {
      if (row > 0 && (w2(column, row - 1) & 1)) {
        *alignment = (p & 2) ? kSignRight : kSignLeft;
        if (d == 0) *angle = 90;
        added |= (d == 0) ? (2 | 4) : (1 | 4);
        if (w2(column - 1, row) & 2) {
          *alignment = kSignRight;
          done = true;
        }
      }
    } else {
      *angle = 0;
    }
  }
  if (!done && row > 0 && (w2(column, row - 1) & 1) && (w2(column - 1, row) & 2)) *alignment = kSignRight;
  if (d & 2) *angle = 90;
  if (codes) *codes = added;
}

void PotentialSignPlace(int32_t target, int32_t column, int32_t row, const PotentialSignRecord* style,
                        PotentialDisplayRecord* record) {
  if (!style) return;
  double x, y;
  GridCellToPoint(column, row, &x, &y);
  int32_t alignment;
  double angle;
  bool automatic;
  PotentialSignPlacement(column, row, *record, &alignment, &angle, &automatic, nullptr);
  PotentialSignDraw(target, x, y, *record, *style, angle, alignment);
}

namespace {

void DisplayLoad(int32_t column, int32_t row, PotentialDisplayRecord* record) {
  const int32_t id = LogicalWord(5, column, row);
  if (id <= 0) {
    std::memset(record, 0, sizeof *record);
    std::strcpy(record->name, "???");
    return;
  }
  PotencialDisplayById(id, record, ModuleMainWindow(), column, row, 0);
}

}  // namespace

void LogicalCellDrawPotential(int32_t target, int32_t column, int32_t row) {
  if (!PotentialsShown()) return;
  PotentialDisplayRecord record;
  DisplayLoad(column, row, &record);
  PotentialSignPlace(target, column, row, PotentialSignStyle(), &record);
}

void PotentialSignCodesUpdate(int32_t target, int32_t column, int32_t row) {
  if (!PotentialsShown()) return;
  const int32_t id = LogicalWord(5, column, row);
  if (id <= 0) return;
  PotentialDisplayRecord record;
  PotencialDisplayById(id, &record, ModuleMainWindow(), column, row, 0);
  LogicalCellDrawPotential(target, column, row);
  const int16_t storedDirection = record.directionCode;
  const int16_t storedPlace = record.placeCode;
  int32_t alignment;
  double angle;
  bool automatic;
  int32_t codes = record.directionCode;
  PotentialSignPlacement(column, row, record, &alignment, &angle, &automatic, &codes);
  record.directionCode = static_cast<int16_t>(codes);
  double x, y;
  GridCellToPoint(column, row, &x, &y);
  set_draw_maszk(1);
  if (const PotentialSignRecord* style = PotentialSignStyle())
    PotentialSignDraw(target, x, y, record, *style, angle, alignment);
  set_draw_maszk(0);
  int32_t direction = (angle > 45 && angle < 135) ? 2 : 1;
  if (record.directionCode & 4) direction += 4;
  else if (record.directionCode & 8) direction += 8;
  const int32_t place = alignment == kSignLeft ? 1 : alignment == kSignRight ? 2 : alignment == kSignAbove ? 4 : 8;
  if (!automatic && direction == storedDirection && place == storedPlace) return;
  try {
    Potencial potential;
    potential.ID = id;
    potential.UpdatePotentialCodes(direction, place);
  } catch (const std::string&) {
  }
}

}  // namespace logical
