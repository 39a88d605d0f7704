// The cables by mounting place. Positions within a row are given along the table and up
// from the bottom of the place box, whose top is the row's point.
#include "cables_by_place.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_place_walk.h"
#include "cableroll_cable_tables.h"
#include "cp1250.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "kabel_plans_settings.h"
#include "line_draw.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "table_layout.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct PlaceDrawing {
  std::string field, designation, name;   // the remembered target
  bool targetPending = false;
  bool firstRow = false;
  bool placeDrawn = false;
  char caption[61] = "";
  char cableText[8] = "";
};
PlaceDrawing g_place;

const KabelPlansSettings& S() { return KabelPlans(); }

double Down(double up) { return S().helyYSize - up; }

void Text(const TextAttrib& attrib, double along, double up, const std::string& text) {
  TableText(attrib, along, Down(up), text.c_str());
}

void Line(int line, double along1, double up1, double along2, double up2) {
  TableLine(S().lines[line], along1, Down(up1), along2, Down(up2));
}

void Rectangle(int line, double along, double up, double width, double height) {
  double x, y;
  const double corners[5][2] = {{0, 0}, {width, 0}, {width, -height}, {0, -height}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    TablePoint(along + corners[i][0], Down(up + corners[i][1]), x, y);
    WorkPolylineAddPoint(i == 0 ? &S().lines[line] : nullptr, x, y);
  }
  WorkPolylineWrite(0, 0);
  if (TableScreenDraw()) LineDraw(3);
}

// An ellipse with the radii along and across the table, as one arc record.
void Ellipse(double along, double up, double radiusAlong, double radiusAcross) {
  double cx, cy;
  TablePoint(along, Down(up), cx, cy);
  const bool turned = S().pageScape == 0;
  const double rx = turned ? radiusAcross : radiusAlong, ry = turned ? radiusAlong : radiusAcross;
  const double arc[8] = {cx - rx, cy - ry, cx + rx, cy + ry, cx + rx, cy, cx + rx, cy};
  SetArc(&S().lines[kKabelLine], arc);
  ArcTranszformacio();
  record_write(REC_ARC);
  if (TableScreenDraw()) LineDraw(3);
}

// An arrow of the connection lines with its tip at the point, pointing down the table.
void Arrow(double along, double up) {
  double x, y;
  TablePoint(along, Down(up), x, y);
  const KabelPlansSettings& s = S();
  const double a = s.pageStep ? 5 : -5;
  const double pts[3][2] = {{-1, 5}, {0, 0}, {1, 5}};
  const double turned[3][2] = {{a, 1}, {0, 0}, {a, -1}};
  for (int i = 0; i < 3; ++i) {
    const double* p = s.pageScape ? pts[i] : turned[i];
    WorkPolylineAddPoint(i == 0 ? &s.lines[kKapcsNyilLine] : nullptr, x + p[0], y + p[1]);
  }
  WorkPolylineWrite(0, 0);
  if (TableScreenDraw()) LineDraw(3);
}

double DataWidth() {
  double w = 0;
  for (int c = kHelyTores; c < kHelyColumns; ++c)
    if (S().hely[c].van) w += S().hely[c].x;
  return w;
}

double TargetAlong() {
  const KabelPlansSettings& s = S();
  double c = 4 * s.helyVonal + s.helyXSize;
  if (s.helyKabelVan) c += 2 * s.helyKabSugX + (s.hely[kHelySzam].van ? s.helyVonal / 2 : 0);
  if (s.hely[kHelySzam].van) c += s.hely[kHelySzam].x;
  c += DataWidth();
  if (s.hely[kHelySzam].van && DataWidth() > 0) c += s.helyVonal / 2;
  return c;
}

// The trunk's continuation over a break: down from the row's mid-height with an arrow.
void ContinuationMarks(bool right, double rightTrunk) {
  const KabelPlansSettings& s = S();
  const double trunk = s.helyXSize + s.helyVonal;
  const double length = 2 * s.helyKabSugY + s.helyYDelta;
  for (int side = 0; side < (right ? 2 : 1); ++side) {
    const double at = side == 0 ? trunk : rightTrunk;
    Line(kKapcsolatLine, at, s.helyYSize / 2, at, s.helyYSize / 2 - length);
    Arrow(at, s.helyYSize / 2 - length);
  }
}

void StartMarks(bool right, double rightTrunk, double h) {
  const KabelPlansSettings& s = S();
  const double trunk = s.helyXSize + s.helyVonal;
  const double tip = s.helyYSize - (s.helyYSize / 2 - h + 5);
  for (int side = 0; side < (right ? 2 : 1); ++side) Arrow(side == 0 ? trunk : rightTrunk, tip);
}

}  // namespace

void DrawTargetPlaceBox() {
  const KabelPlansSettings& s = S();
  const double c = TargetAlong();
  Rectangle(kKorvLine, c, s.helyYSize, s.helyXSize, s.helyYSize);
  if (s.helyAzonSor) {
    Text(s.texts[kAzonText], c + s.helyAzonX, s.helyYSize - s.helyMezoY, cablelists::CableEndPlaceText(g_place.field, g_place.designation));
  } else {
    if (!g_place.field.empty()) Text(s.texts[kMezoText], c + s.helyMezoX, s.helyYSize - s.helyMezoY, g_place.field);
    Text(s.texts[kAzonText], c + s.helyAzonX, s.helyYSize - s.helyAzonY, g_place.designation);
  }
  if (s.helyNevVan) Text(s.texts[kNevText], c + s.helyNevX, s.helyYSize - s.helyNevY, g_place.name);
  Line(kKapcsolatLine, c, s.helyYSize / 2, c - s.helyVonal, s.helyYSize / 2);
  g_place.targetPending = false;
}

void DrawPlaceBlockStart(const char* field, const char* designation, const char* name) {
  const KabelPlansSettings& s = S();
  TableLayout& l = Layout();
  if (g_place.targetPending) DrawTargetPlaceBox();
  const double c = std::max(s.helyYSize, 2 * s.helyKabSugY) + s.helyYDelta;
  if (g_place.placeDrawn) TableMove(l.x, l.y, 0, c);
  TableRowFits(1, 1, c);
  g_place.firstRow = g_place.placeDrawn = true;
  Rectangle(kKorvLine, 0, s.helyYSize, s.helyXSize, s.helyYSize);
  const std::string fieldText(field);
  Text(s.texts[kMezoText], s.helyMezoX, s.helyYSize - s.helyMezoY, fieldText);
  if (s.helyAzonSor) {
    // The designation follows the field on its line, without the field a designation
    // of another field's place already begins with.
    const double width = static_cast<double>(fieldText.size()) * s.texts[kMezoText].width;
    std::string shown(designation);
    if (!fieldText.empty() && shown.compare(0, fieldText.size(), fieldText) == 0) shown.erase(0, fieldText.size());
    Text(s.texts[kAzonText], width + s.helyMezoX + 1, s.helyYSize - s.helyMezoY, shown);
  } else {
    Text(s.texts[kAzonText], s.helyAzonX, s.helyYSize - s.helyAzonY, designation);
  }
  if (s.helyNevVan) Text(s.texts[kNevText], s.helyNevX, s.helyYSize - s.helyNevY, name);
  Line(kKapcsolatLine, s.helyXSize, s.helyYSize / 2, s.helyXSize + 2 * s.helyVonal, s.helyYSize / 2);
}

void DrawPlaceCableRow(int32_t otherField, int32_t end, int32_t index) {
  const KabelPlansSettings& s = S();
  TableLayout& l = Layout();
  const cablelists::CableListRecord& row = cablelists::CableListRow(index);
  char progress[160];
  std::snprintf(progress, sizeof progress, "%s:%i, %.17s (%.25s/%.28s)", g_place.cableText, row.serial,
                row.designation, row.type, row.construction);
  ProgressStatusText(progress);
  const cablelists::CableEnd& other = end == 1 ? row.endB : row.endA;
  const std::string field = otherField || s.helyVegMezo ? std::string(other.fieldText, strnlen(other.fieldText, 18)) : "";
  const std::string designation(other.endText, strnlen(other.endText, 35));
  const std::string name(other.description, strnlen(other.description, 33));
  const double rowHeight = std::max({s.helyAdatY, s.helySzamY, 2 * s.helyKabSugY}) + s.helyYDelta;
  double h = rowHeight;
  bool targetDrawn = false;
  const bool sameTarget = field == g_place.field && designation == g_place.designation;
  if (!sameTarget && g_place.targetPending) {
    DrawTargetPlaceBox();
    targetDrawn = true;
    h = std::max(s.helyYSize, 2 * s.helyKabSugY) + s.helyYDelta;
  }
  // The right trunk lies at the end of the right stub.
  const double rightTrunk = TargetAlong() - s.helyVonal;
  const double need = g_place.firstRow ? h : 2 * h;
  if (TableRowFits(1, 0, need) == 0) {
    if (!g_place.firstRow) TableMove(l.x, l.y, 0, h);
  } else {
    ContinuationMarks(!targetDrawn, rightTrunk);
    TableRowFits(1, 1, need);
    StartMarks(!targetDrawn, rightTrunk, h);
  }
  const double mid = s.helyYSize / 2;
  double o = s.helyXSize + 2 * s.helyVonal;
  // The branch from the trunk, and up the trunk to the row before.
  Line(kKapcsolatLine, o, mid, o - s.helyVonal, mid);
  if (!g_place.firstRow) Line(kKapcsolatLine, o - s.helyVonal, mid, o - s.helyVonal, mid + h);
  if (s.helyKabelVan) {
    Ellipse(o + s.helyKabSugX, mid, s.helyKabSugX, s.helyKabSugY);
    char serial[16];
    std::snprintf(serial, sizeof serial, "%i", row.serial);
    TextAttrib centred = s.texts[kKabelText];
    centred.alignment = 4;
    Text(centred, o + s.helyKabSugX, mid, serial);
    o += 2 * s.helyKabSugX;
  }
  const TableColumn& number = s.hely[kHelySzam];
  if (number.van) {
    if (s.helyKabelVan) {
      Line(kKapcsolatLine, o, mid, o + s.helyVonal / 2, mid);
      o += s.helyVonal / 2;
    }
    Rectangle(kKabelLine, o, mid + s.helySzamY / 2, number.x, s.helySzamY);
    Text(s.texts[kSzamText], o + number.fx, mid, std::string(row.designation, strnlen(row.designation, 17)));
    o += number.x;
  }
  if (DataWidth() > 0) {
    if (s.helyKabelVan || number.van) {
      Line(kKapcsolatLine, o, mid, o + s.helyVonal / 2, mid);
      o += s.helyVonal / 2;
    }
    Rectangle(kHelyAdatLine, o, mid + s.helyAdatY / 2, DataWidth(), s.helyAdatY);
    char text[160];
    for (int c = kHelyTores; c < kHelyColumns; ++c) {
      const TableColumn& col = s.hely[c];
      if (!col.van) continue;
      switch (c) {
        case kHelyTores:
          text[0] = 0;
          cablelists::CableSignText(row.signCode, text, sizeof text);
          Text(s.texts[kAdatText], o + col.fx, mid, text);
          break;
        case kHelyTipus: Text(s.texts[kAdatText], o + col.fx, mid, std::string(row.type, strnlen(row.type, 25))); break;
        case kHelySzerk:
          Text(s.texts[kAdatText], o + col.fx, mid, std::string(row.construction, strnlen(row.construction, 28)));
          break;
        case kHelyHossz:
          CableLengthText(row, text, sizeof text);
          Text(l.dataRight, o + col.x - col.fx, mid, text);
          break;
        default: Text(s.texts[kAdatText], o + col.fx, mid, std::string(row.name, strnlen(row.name, 31))); break;
      }
      o += col.x;
    }
  }
  // The right stub, joined to the row before while the same target continues.
  Line(kKapcsolatLine, o, mid, o + s.helyVonal, mid);
  if (g_place.targetPending) Line(kKapcsolatLine, o + s.helyVonal, mid, o + s.helyVonal, mid + h);
  g_place.field = field;
  g_place.designation = designation;
  g_place.name = name;
  g_place.firstRow = false;
  g_place.targetPending = true;
}

void DrawCablesByPlace() {
  TableLayout& l = Layout();
  l.kind = kTableByPlace;
  TableRunState().tablePlaced = 1;
  ProgressStatusText(ModuleString(738).c_str());
  if (!g_place.caption[0]) {
    std::snprintf(g_place.caption, sizeof g_place.caption, "%s",
                  cp1250::FromUtf8("\"Kábelek szerelésihelyek szerinti jegyzéke\"").c_str());
    char text[sizeof g_place.caption] = "";
    PlanString(149, text, sizeof text);
    if (text[0]) std::memcpy(g_place.caption, text, sizeof text);
    std::snprintf(g_place.cableText, sizeof g_place.cableText, "%s", cp1250::FromUtf8("Kábel..").c_str());
    char cable[sizeof g_place.cableText] = "";
    ElSysString(161, cable, sizeof cable);
    if (cable[0]) std::memcpy(g_place.cableText, cable, sizeof cable);
  }
  TableLoadNextPage();
  TableLayoutStart(1);
  TableTitle(g_place.caption, true);
  g_place.targetPending = g_place.placeDrawn = false;
  cablelists::CablePlaceWalk walk;
  walk.placeStart = DrawPlaceBlockStart;
  walk.cableRow = DrawPlaceCableRow;
  walk.keepRunning = WorkerKeepRunning;
  cablelists::CablesByPlaceWalk(walk);
  if (g_place.targetPending) DrawTargetPlaceBox();
  PageSaveWithProgress(CurrentFieldState().pageNumber, KabelPlans().contextZiradad);
}
