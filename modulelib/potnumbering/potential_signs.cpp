// Potential signs on the logical grid: the rows behind the cells, traced to their
// equipotentials through the stored wire end points.
#include "potnumbering/potential_signs.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "raster/base/module_run.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/sql_statement.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "plans/device_edit.h"
#include "record_render.h"
#include "logical/potential.h"
#include "logical/potential_sign.h"
#include "potnumbering/potential_tables.h"
#include "potnumbering/sign_edit_flow.h"
#include "potnumbering/sign_status.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "logical/wire_lines.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

constexpr int32_t kRemoveQuestion = 365;
constexpr int32_t kPreferredNot = 0x08;
constexpr int32_t kStopIcon = 16;

// The conditions of a new sign's lookups of its equipotential's signs and row.
const std::string kOfEqual = "WHERE T0.POT_EQUAL_ID=?";
const std::string kEqualById = "ID=?";

bool PotentialsOn() { return SettingsFlagTest(CurrentProjectSettings(), 0) != 0; }

int32_t CurrentField() { return FieldUnit().currentField; }
int32_t CurrentPageNumber() { return CurrentFieldState().pageNumber; }

int32_t SystemError(const char* text, int32_t type = 0) {
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), -1, text, kStopIcon, type);
}

bool IsDirection(int32_t d) {
  return d == 1 || d == 2 || d == 4 || d == 8 || d == -1 || d == -2 || d == -4 || d == -8;
}

// The cell's links other than `except`, as the trace takes them.
int32_t OtherLink(int32_t column, int32_t row, int32_t except) {
  for (int32_t d : {1, 2, 4, 8, -1, -2, -4, -8})
    if (d != except && raster::RasterLinkGoesOn(column, row, d) == d) return d;
  return 0;
}

void CellCentre(int32_t column, int32_t row, double* x, double* y) { GridCellToPoint(column, row, x, y); }

}  // namespace

// The statements of a run, on the connection slot of the entities a sign is made with.
struct PotentialSignRun::Statements {
  int32_t slot = 0;
  std::string pointSql, signsSql, equalSql, insertSql;
  std::optional<SqlStatement> point, signs, equal, insert;

  // Prepared (again, after a change of the schema) and all taken under the connection's
  // schema now: false when they cannot be, and the sign is made the usual way.
  bool Ready() {
    if (point && point->SchemaCurrent()) return true;
    for (int attempt = 0; attempt < 2; ++attempt) {
      for (std::optional<SqlStatement>* s : {&point, &signs, &equal, &insert}) s->reset();
      point.emplace(slot, pointSql);
      signs.emplace(slot, signsSql);
      equal.emplace(slot, equalSql);
      insert.emplace(slot, insertSql);
      if (signs->SchemaCurrent() && equal->SchemaCurrent() && insert->SchemaCurrent() && point->SchemaCurrent())
        return true;
    }
    return false;
  }
};

namespace {

thread_local PotentialSignRun* currentRun = nullptr;
thread_local PotentialSignRun::Statements* currentStatements = nullptr;

// The statements of the run open on this thread for entities of the slot, ready for a
// sign; null outside a run.
PotentialSignRun::Statements* RunStatements(int32_t slot) {
  PotentialSignRun::Statements* kept = currentStatements;
  return kept != nullptr && kept->slot == slot && kept->Ready() ? kept : nullptr;
}

// The end point stored at the cell's centre on the current page, or an empty one.
void WirePointAtCell(WirePoint& point, int32_t column, int32_t row, PotentialSignRun::Statements* kept) {
  double x = 0, y = 0;
  CellCentre(column, row, &x, &y);
  if (kept != nullptr)
    LoadWirePointAt(point, *kept->point, CurrentField(), CurrentPageNumber(), x, y);
  else
    LoadWirePointAt(point, CurrentField(), CurrentPageNumber(), x, y);
}

void SignErase(int32_t column, int32_t row) {
  set_draw_maszk(0);
  logical::LogicalCellDrawPotential(3, column, row);
  set_draw_maszk(1);
}

void CellSignSet(int32_t column, int32_t row, int32_t id) {
  int32_t* links = logical::LogicalWordRef(2, column, row);
  int32_t* word = logical::LogicalWordRef(5, column, row);
  if (!links || !word) return;
  if (id > 0) {
    *links |= kCellPotentialSign;
    *word = id;
  } else {
    *links &= ~kCellPotentialSign;
    *word = 0;
  }
  logical::LogicalPageMarkChanged();
}

}  // namespace

PotentialSignRun::PotentialSignRun() : statements_(std::make_unique<Statements>()), outer_(currentRun) {
  const logical::Potencial sign;
  const WirePoint point;
  const logical::EqualPotencial equal;
  Statements& s = *statements_;
  s.slot = sign.connection;
  s.pointSql = WirePointAtSql(point);
  s.signsSql = PotentialRowsSql(sign, kOfEqual);
  s.equalSql = equal.SelectSql(kEqualById);
  s.insertSql = sign.InsertSql();
  // The three kinds of entities share one slot, or the run is none of theirs.
  if (point.connection != s.slot || equal.connection != s.slot) s.slot = -1;
  currentRun = this;
  currentStatements = statements_.get();
}

PotentialSignRun::~PotentialSignRun() {
  currentRun = outer_;
  currentStatements = outer_ != nullptr ? outer_->statements_.get() : nullptr;
}

bool& PotentialCopyReportOff() {
  static bool off = false;
  return off;
}

int32_t PotentialIdAtCell(int32_t column, int32_t row) {
  if (!PotentialsOn()) return 0;
  return (logical::LogicalWord(2, column, row) & kCellPotentialSign) ? logical::LogicalWord(5, column, row) : 0;
}

int32_t CellHasPotentialSign(int32_t column, int32_t row) {
  if (!PotentialsOn()) return 0;
  return (logical::LogicalWord(2, column, row) & kCellPotentialSign) ? 1 : 0;
}

namespace {

constexpr int32_t kTraceConnectionPoint = 100, kTraceJunction = 500, kWireStopProbe = 0x8000;

bool OnSegment(double x, double y, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1, length = dx * dx + dy * dy;
  double t = length > 0 ? ((x - x1) * dx + (y - y1) * dy) / length : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy)) <= 0.1;
}

// The cell a drawn wire's end snaps to when it lies close enough and stops a wire there.
bool WireStopNear(double x, double y, int32_t* column, int32_t* row) {
  PointToGridCell(x, y, column, row);
  double cx = 0, cy = 0, ox = 0, oy = 0, gx = 0, gy = 0;
  GridCellToPoint(*column, *row, &cx, &cy);
  GridCellToPoint(0, 0, &ox, &oy);
  GridCellToPoint(1, 0, &gx, &gy);
  const double reach = 1.25 * std::fabs(gx - ox);  // the grid distance of the page
  if (std::fabs(cx - x) > reach || std::fabs(cy - y) > reach) return false;
  const int32_t stop = raster::RasterLinkGoesOn(*column, *row, kWireStopProbe);
  return stop == kTraceConnectionPoint || stop == kTraceJunction;
}

}  // namespace

bool FindDrawnWireEnds(int32_t column, int32_t row, int32_t* firstColumn, int32_t* firstRow, int32_t* lastColumn,
                       int32_t* lastRow) {
  double x = 0, y = 0;
  CellCentre(column, row, &x, &y);
  for (const logical::WireLine& line : logical::WireLines()) {
    const size_t n = line.points.size() / 2;
    if (n < 2) continue;
    bool on = false;
    for (size_t i = 1; i < n && !on; ++i)
      on = OnSegment(x, y, line.points[2 * i - 2], line.points[2 * i - 1], line.points[2 * i], line.points[2 * i + 1]);
    if (!on) continue;
    if (WireStopNear(line.points[0], line.points[1], firstColumn, firstRow) &&
        WireStopNear(line.points[2 * n - 2], line.points[2 * n - 1], lastColumn, lastRow))
      return false;
  }
  return true;
}

namespace {

// The two end cells of the wire at the cell by the logical links: false without links.
bool LinkedEnds(int32_t column, int32_t row, int32_t* c1, int32_t* r1, int32_t* c2, int32_t* r2) {
  const int32_t first = raster::RasterFirstLink(column, row);
  if (first == 0) return false;
  int32_t out = raster::RasterNextLink(column, row, 0);
  if (!IsDirection(out)) out = first;
  *c1 = *c2 = column;
  *r1 = *r2 = row;
  raster::RasterFollowLine(c1, r1, out);
  if (const int32_t back = OtherLink(column, row, out)) raster::RasterFollowLine(c2, r2, back);
  return true;
}

}  // namespace

int32_t WireEndsInSamePlace(int32_t column, int32_t row, bool searchDrawn) {
  if (!PotentialsOn()) return 0;
  int32_t c1 = column, r1 = row, c2 = column, r2 = row;
  if (!LinkedEnds(column, row, &c1, &r1, &c2, &r2) && searchDrawn &&
      FindDrawnWireEnds(column, row, &c1, &r1, &c2, &r2))
    return 1;
  int32_t frame = 0, rail = 0;
  const int32_t a = logical::LogicalCellPlaceNumber(c1, r1, &frame, &rail);
  const int32_t b = logical::LogicalCellPlaceNumber(c2, r2, &frame, &rail);
  return a == b ? 1 : 0;
}

namespace {

// The equipotential of the wire under the cell, its end points looked up through the
// run's statements when there is one.
int32_t EqualPotentialTraced(int32_t column, int32_t row, PotentialSignRun::Statements* kept) {
  // The far end's point is made only when the near end has none.
  WirePoint a;
  const int32_t first = raster::RasterFirstLink(column, row);
  if (first == 0) {
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (FindDrawnWireEnds(column, row, &c1, &r1, &c2, &r2)) return 0;
    try {
      WirePointAtCell(a, c1, r1, kept);
      if (a.ID > 0) return a.POT_EQUAL_ID;
      WirePoint b;
      WirePointAtCell(b, c2, r2, kept);
      return b.ID > 0 ? b.POT_EQUAL_ID : 0;
    } catch (const std::string&) {
      SystemError("VOLMARK System Error!\nCan not get WirePoint! [LOG:001]");
      return 0;
    }
  }
  try {
    // The way the wire leaves the cell; at a connection point the cell's own link.
    int32_t out = raster::RasterNextLink(column, row, 0);
    if (!IsDirection(out)) out = first;
    int32_t endColumn = column, endRow = row;
    raster::RasterFollowLine(&endColumn, &endRow, out);
    WirePointAtCell(a, endColumn, endRow, kept);
    if (a.ID > 0) return a.POT_EQUAL_ID;
    // The other end: along the cell's other link, or the cell itself at a wire's end.
    endColumn = column;
    endRow = row;
    if (const int32_t back = OtherLink(column, row, out)) raster::RasterFollowLine(&endColumn, &endRow, back);
    WirePoint b;
    WirePointAtCell(b, endColumn, endRow, kept);
    if (b.ID > 0) return b.POT_EQUAL_ID;
    return 0;
  } catch (const std::string&) {
    SystemError("VOLMARK System Error!\nCan not get WirePoint! [LOG:001]");
    return 0;
  }
}

}  // namespace

int32_t EqualPotentialAtCell(int32_t column, int32_t row) {
  if (!PotentialsOn()) return 0;
  return EqualPotentialTraced(column, row, RunStatements(WirePoint().connection));
}

bool CreatePotentialSignAtCell(int32_t column, int32_t row, bool takeOver) {
  if (!PotentialsOn()) return false;
  logical::Potencial p;
  PotentialSignRun::Statements* kept = RunStatements(p.connection);
  const int32_t equal = EqualPotentialTraced(column, row, kept);
  bool copied = false;
  if (equal > 0 && takeOver) {
    try {
      // The new sign is the query's prototype: its class and table are the rows'.
      const std::vector<logical::Potencial> signs = kept != nullptr
                                               ? QueryPotentialRows(p, *kept->signs, {SqlValue::Of(equal)})
                                               : QueryPotentialRows(p, kOfEqual, {SqlValue::Of(equal)});
      if (!signs.empty()) {
        p = signs.front();
        for (const logical::Potencial& s : signs)
          if (!(s.STATE & kPreferredNot)) {
            p = s;
            break;
          }
        copied = true;
      }
    } catch (const std::string&) {
      SystemError("VOLMARK System Error!\nCan not get EqualPotencial List! [LOG:002]");
    }
    if (!copied) {
      try {
        logical::EqualPotencial e;
        const SqlValue id[] = {SqlValue::Of(equal)};
        if (kept != nullptr)
          e.SelectWith(*kept->equal, id, 1);
        else
          e.EqualPotencialSelect(kEqualById, {id[0]});
        if (e.ID < 1) {
          p.SetName("-???" "-");  // split: "??-" would be a trigraph
        } else {
          p.SetName(e.NAME);
          if (e.MAIN_GROUP_ID >= 1) p.MAIN_GROUP_ID = e.MAIN_GROUP_ID;
        }
      } catch (const std::string&) {
        SystemError("VOLMARK System Error!\nCan not get EqualPotencial! [LOG:002]");
        return true;
      }
    }
  }
  if (!copied) {
    p.SetPlanType("LOGICAL");
    p.PLANID = 0;
    p.POS_FIELD = CurrentField();
    p.POS_PAGE = CurrentPageNumber();
    CellCentre(column, row, &p.POS_X, &p.POS_Y);
    try {
      if (kept != nullptr)
        p.InsertWith(*kept->insert);
      else
        p.Insert();
    } catch (const std::string&) {
      SystemError("VOLMARK System Error!\nCan not create Potencial! [LOG:003]");
      return true;
    }
  }
  if (p.ID > 0) {
    *logical::LogicalWordRef(5, column, row) = p.ID;
    logical::LogicalPageMarkChanged();
  }
  return false;
}

void DeletePotentialSignAtCell(int32_t column, int32_t row) {
  if (!PotentialsOn()) return;
  logical::RasterPointPotentialDelete(column, row);
}

int32_t PlaceOrEditPotentialSign(int32_t column, int32_t row, int32_t mode, bool create) {
  if (!PotentialsOn()) return 0;
  if (create) {
    // A cell that has its sign keeps it: a second row would leave the first one behind.
    if (PotentialIdAtCell(column, row) > 0) return 0;
    if (CreatePotentialSignAtCell(column, row, true)) return 0;
    if (logical::LogicalWord(5, column, row) > 0) {
      *logical::LogicalWordRef(2, column, row) |= kCellPotentialSign;
      logical::LogicalPageMarkChanged();
      logical::LogicalCellDrawPotential(3, column, row);
    }
    return 0;
  }
  SignEditFlow().repeat = mode != 0;
  return EditPotentialSignAtCell(ModuleMainWindow(), column, row) == 7 ? 1 : 0;
}

int32_t RemovePotentialSign(int32_t column, int32_t row, bool noQuestion) {
  if (!PotentialsOn()) return 0;
  if (!noQuestion) {
    SetHighLight();
    logical::LogicalCellDrawPotential(3, column, row);
    SetDrawLight();
    int32_t answer = IDYES;
    if (DeviceQuestionSwitches().confirm)
      answer = VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kRemoveQuestion, "",
                                  kStopIcon, 3);
    logical::LogicalCellDrawPotential(3, column, row);
    if (answer == IDCANCEL) return 1;
    if (answer == IDNO) return 0;
  }
  SignErase(column, row);
  DeletePotentialSignAtCell(column, row);
  return 0;
}

int32_t CopyPotentialToCell(HWND window, int32_t column, int32_t row, int32_t sourceId, int32_t page,
                            bool newNumber) {
  if (!PotentialsOn()) return 0;
  double x = 0, y = 0;
  CellCentre(column, row, &x, &y);
  try {
    logical::Potencial p;
    p.PotencialSelect("ID=?", {SqlValue::Of(sourceId)});
    if (p.ID < 1) return 0;
    p.ID = -1;
    if (newNumber) {
      p.SetName("C-??");
      p.NUMBER = 0;
    }
    p.POS_FIELD = CurrentField();
    p.POS_PAGE = page;
    p.POS_X = x;
    p.POS_Y = y;
    p.Insert();
    return p.ID > 0 ? p.ID : 0;
  } catch (const std::string&) {
    if (window && !PotentialCopyReportOff()) {
      char text[200];
      std::snprintf(text, sizeof text,
                    "VOLMARK System Error!\nCan not load Potencial! [Logical Copy:000]: Id=%i. {X=%.1f, Y=%.1f}",
                    sourceId, x, y);
      if (VolmarkBoxQuestion(window, ModuleResourceInstance(), -1, text, kStopIcon, 1) == IDCANCEL)
        PotentialCopyReportOff() = true;
    }
    return 0;
  }
}

namespace {

bool LinksDown(int32_t column, int32_t row) {
  return row >= 0 && row < 49 && (logical::LogicalWord(2, column, row) & 1);
}
bool LinksRight(int32_t column, int32_t row) {
  return column >= 0 && column < 79 && (logical::LogicalWord(2, column, row) & 2);
}

// A pasted sign stays where a wire still runs through its cell, logical or drawn, and
// no crossing does.
bool PastedSignStays(int32_t column, int32_t row) {
  const bool fromLeft = column > 0 && LinksRight(column - 1, row);
  const bool aboveDown = row > 0 && LinksDown(column, row - 1);
  if (fromLeft) return !(LinksRight(column, row) && LinksDown(column, row) && row >= 1 && row <= 48 && aboveDown);
  if (LinksRight(column, row) || LinksDown(column, row) || aboveDown) return true;
  return logical::FindWireLineAtCell(column, row, 0, 0, 0) != 0;
}

}  // namespace

void CopyPotentialSignsInRect(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow) {
  if (!PotentialsOn()) return;
  for (int32_t c = firstColumn; c <= lastColumn; ++c)
    for (int32_t r = firstRow; r <= lastRow; ++r) {
      if (!(logical::LogicalWord(2, c, r) & kCellPotentialSign)) continue;
      SignErase(c, r);
      int32_t id = 0;
      if (PastedSignStays(c, r))
        id = CopyPotentialToCell(ModuleMainWindow(), c, r, logical::LogicalWord(5, c, r), CurrentPageNumber(), true);
      CellSignSet(c, r, id);
      if (id > 0) logical::LogicalCellDrawPotential(3, c, r);
    }
  logical::LogicalPageMarkChanged();
}

void CopyPotentialSignsOfPage(HWND window, int32_t page) {
  if (!PotentialsOn()) return;
  for (int32_t c = 0; c < 80; ++c)
    for (int32_t r = 0; r < 50; ++r) {
      if (!(logical::LogicalWord(2, c, r) & kCellPotentialSign)) continue;
      const int32_t source = logical::LogicalWord(5, c, r);
      CellSignSet(c, r, source < 1 ? 0 : CopyPotentialToCell(window, c, r, source, page, false));
    }
  logical::LogicalPageMarkChanged();
}

void UpdatePotentialSignLayout(int32_t target, int32_t column, int32_t row) {
  if (!PotentialsOn()) return;
  logical::PotentialSignCodesUpdate(target, column, row);
}

bool UpdatePotentialFromRecord(int32_t id, const logical::PotentialDisplayRecord& record, int32_t column, int32_t row) {
  if (!PotentialsOn()) return false;
  try {
    logical::Potencial p;
    p.PotencialSelect("ID=?", {SqlValue::Of(id)});
    if (p.ID < 1) return false;
    p.SetName(std::string(record.name, strnlen(record.name, sizeof record.name)));
    p.POS_FIELD = CurrentField();
    p.POS_PAGE = CurrentPageNumber();
    CellCentre(column, row, &p.POS_X, &p.POS_Y);
    p.POT_EQUAL_ID = record.equalId;
    p.MAIN_GROUP_ID = record.mainGroup;
    p.SUB_GROUP_ID = record.subGroupId;
    p.ALPHABETIC_ID = record.alphabeticId;
    p.NUMBER = record.number;
    p.STATE = record.state;
    p.FIXID_CODE = record.fixCode;
    p.CONTROL_SWITCH = record.controlSwitch;
    p.PLACE_CODE = record.placeCode;
    p.DIRECTION_CODE = record.directionCode;
    const bool prefixed = (record.prefixCode & 3) != 0;
    p.PREFIX_CODE = prefixed ? record.prefixCode : 0;
    p.PREFIX.clear();
    p.PREFIX_FIELD = 0;
    if (prefixed && (record.prefixCode & 8))
      p.SetPrefix(std::string(record.prefix, strnlen(record.prefix, sizeof record.prefix)));
    else if (prefixed)
      p.PREFIX_FIELD = record.prefixField;
    p.Update();
    return false;
  } catch (const std::string&) {
    SystemError("VOLMARK System Error!\nCan not update Potencial! [LOG:003]");
    return true;
  }
}

bool BuildPotentialDisplayText(const logical::PotentialDisplayRecord& record, char* out, size_t size) {
  logical::PotentialSignText(record, out, size);
  return false;
}

}  // namespace potnumbering
