// The cable list table and the two summary tables.
#include "cableroll_cable_tables.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cable_journal.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cablelists/cable_list_summaries.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "kabel_plans_settings.h"
#include "optical_data.h"
#include "plans/page_progress.h"
#include "stores/designations.h"
#include "stores/project_state.h"
#include "table_layout.h"
#include "text_measure.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A caption buffer: its default, replaced by the plan (or shell) string of the id where
// the string table has one. The default stands without the dots that pad it to the
// buffer's size: a padded caption runs on over its neighbour's column. The plan texts give
// the numbers of the serial, device and type captions to other texts (the station-bus
// plan, the date, the revision): those captions keep their defaults (id below 0).
struct Caption {
  int32_t id;
  bool shell;
  const char* fallback;
  size_t size;
  char text[72];
};

Caption g_captions[] = {
    {117, false, "\"Kábelösszesítő\"", 24, {}},
    {116, false, "(A kábelhosszakat levágás előtt ellenőrizni kell !)", 68, {}},
    {123, false, "Mezők közötti kábelek:", 31, {}},
    {153, false, "Mező", 9, {}},
    {-9, false, "Sorszám", 15, {}},
    {154, false, "Azonosító", 16, {}},
    {155, false, "Honnan", 13, {}},
    {156, false, "Hová", 11, {}},
    {157, false, "Törés", 12, {}},
    {-50, false, "Típus", 12, {}},
    {158, false, "Szerkezet", 17, {}},
    {159, false, "Hossz [m]", 17, {}},
    {160, false, "Elnevezés", 17, {}},
    {273, false, "Optikai kábelek", 40, {}},
    {274, false, "Patch kábelek", 40, {}},
    {-45, false, "Készülék", 20, {}},
    {272, false, "Csatlakozó", 20, {}},
    {118, false, "\"Szükséges kábelmennyiség\"", 34, {}},
    {119, false, "\"Kábelvégek darabszáma\"", 30, {}},
    {162, false, "darab", 14, {}},
    {140, true, "Meglévő", 20, {}},
    {141, true, "Felhasznált", 20, {}},
    {255, true, "Bontandó", 20, {}},
    {519, true, "Cserélendő", 20, {}},
};
enum CaptionIndex {
  kTitle, kWarning, kBetweenTitle, kFieldHead, kSerialHead, kDesignationHead, kFromHead, kToHead, kBreakHead,
  kTypeHead, kConstructionHead, kLengthHead, kNameHead, kOpticalTitle, kPatchTitle, kDeviceHead, kConnectorHead,
  kQuantityTitle, kEndsTitle, kPieces, kExisting, kUsed, kDismantle, kReplace
};
const char* Text(CaptionIndex i) { return g_captions[i].text; }

void CaptionDefault(Caption& c) {
  const std::string text = cp1250::FromUtf8(c.fallback);
  std::memset(c.text, 0, sizeof c.text);
  std::memcpy(c.text, text.data(), std::min(text.size(), c.size - 1));
}

// The current row's half height and the row counter of one list.
struct ListRun {
  double w = 0;
  int32_t counter = 0;
};
ListRun g_run;

bool Special(const cablelists::CableListRecord& row) {
  return cablelists::IsOtherMaterialRow(row) || cablelists::IsErrorRow(row) || cablelists::IsCommonCableRow(row);
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Cell(const TextAttrib& attrib, double& at, double width, double inset, const std::string& text) {
  TableText(attrib, at + inset, g_run.w, text.c_str());
  at += width;
}

bool Optical(const cablelists::CableListRecord& r) { return (r.opticalKind & 1) != 0; }
bool Patch(const cablelists::CableListRecord& r) { return (r.opticalKind & 2) != 0; }

// The end's connector: its two connector texts, in two lines split by a separator when
// a cable of two or more cores has a connector for each core.
void DrawConnectorCell(int32_t index, int end, double at) {
  const KabelPlansSettings& s = KabelPlans();
  const cablelists::CableListRecord& r = cablelists::CableListRow(index);
  char line1[160], line2[160];
  cablelists::OpticalJackTexts(index, end, line1, line2, sizeof line1);
  const bool split = r.cores >= 2 && (end == 0 ? r.opticalA : r.opticalB).connector[1] != 2;
  const double h = split ? g_run.w / 2 : g_run.w;
  TableText(s.texts[kAdatText], at + s.steckerFX, h, line1);
  if (!split) return;
  TableText(s.texts[kAdatText], at + s.steckerFX, 3 * h, line2);
  TableLine(s.lines[kSeparatorLine], at, 2 * h, at + s.steckerX, 2 * h);
}

void DrawConnectorDescriptionCell(int32_t index, int end, double at) {
  const KabelPlansSettings& s = KabelPlans();
  const cablelists::CableListRecord& r = cablelists::CableListRow(index);
  if ((r.accessoryBits & (end == 0 ? 3 : 12)) == 0) return;
  char line1[64], line2[64];
  ConnectorDescriptionGet(index, end, line1, line2, sizeof line1);
  const bool two = r.cores >= 2;
  const double h = two ? g_run.w / 2 : g_run.w;
  TableText(s.texts[kAdatText], at + s.steckerDescriptionFX, h, line1);
  if (!two) return;
  TableText(s.texts[kAdatText], at + s.steckerDescriptionFX, 3 * h, line2);
  TableLine(s.lines[kSeparatorLine], at, 2 * h, at + s.steckerDescriptionX, 2 * h);
}

// One end's cells: the place (with the device cell in the patch list), the place name
// and, in the patch list, the connector with its description.
void EndCells(int32_t index, int end, double& at, bool betweenFields) {
  const KabelPlansSettings& s = KabelPlans();
  const TableLayout& l = Layout();
  const cablelists::CableListRecord& row = cablelists::CableListRow(index);
  const cablelists::CableEnd& e = end == 0 ? row.endA : row.endB;
  const bool patch = l.mode == kListPatch;
  const bool device = patch && e.deviceNumber >= 1;
  const std::string place = Field(e.placeText, sizeof e.placeText);
  const std::string designation = Field(e.endText, sizeof e.endText);
  if (betweenFields && s.listHelyMezo) {
    // The field is written only where the designation does not name it already.
    const std::string field = Field(e.fieldText, sizeof e.fieldText);
    const std::string joined = device ? cablelists::CableEndPlaceText(field, place) + designation : cablelists::CableEndPlaceText(field, designation);
    Cell(s.texts[kAzonText], at, s.list[kListMezo].x + s.list[kListHely].x, s.list[kListHely].fx, joined);
    if (patch) at += s.deviceX;
  } else {
    if (betweenFields)
      Cell(s.texts[kMezoText], at, s.list[kListMezo].x, s.list[kListMezo].fx, Field(e.fieldText, sizeof e.fieldText));
    Cell(s.texts[kAzonText], at, s.list[kListHely].x, s.list[kListHely].fx, device ? place : designation);
    if (patch) Cell(s.texts[kAzonText], at, s.deviceX, s.deviceFX, device ? designation : std::string());
  }
  if (s.list[kListHNev].van)
    Cell(l.nameCell, at, s.list[kListHNev].x, s.list[kListHNev].fx, Field(e.description, sizeof e.description));
  if (!patch) return;
  DrawConnectorCell(index, end, at);
  at += s.steckerX;
  if (!s.steckerDescription) return;
  DrawConnectorDescriptionCell(index, end, at);
  at += s.steckerDescriptionX;
}

// A crossed pair: "Rx" and "Tx" with a double arrow between them, side by side when the
// text is taller than the half row and the cell is wide enough, else stacked.
void DrawRxTxCell(const cablelists::CableListRecord& row, double& at) {
  const KabelPlansSettings& s = KabelPlans();
  if (row.cores >= 2 && (row.opticalKind & 8)) {
    static const LineAttrib kArrowLine{0, 2, 3};
    TextAttrib centred = s.texts[kAdatText];
    centred.alignment = 4;
    const double h = g_run.w;
    const double b = TxtBefHosszUserKiszamol(&centred, "Rx", 2);
    const double c = at + s.rxTxX / 2 + 0.5;
    if (centred.height > h && s.rxTxX > 2 * (b + h)) {
      TableText(centred, c - b / 2 - h, h, "Rx");
      TableText(centred, c + b / 2 + h, h, "Tx");
      const double arrow[8][2] = {{1 - h, -0.5}, {-h, 0}, {1 - h, 0.5}, {-h, 0},
                                  {h, 0},         {h - 1, -0.5}, {h, 0}, {h - 1, 0.5}};
      TablePolyline(kArrowLine, c, h, arrow, 8);
    } else {
      const double q = h / 2;
      TableText(centred, c, q, "Rx");
      TableText(centred, c, 3 * q, "Tx");
      const double arrow[8][2] = {{-0.5, q - 1}, {0, q},        {0.5, q - 1}, {0, q},
                                  {0, -q},       {-0.5, 1 - q}, {0, -q},      {0.5, 1 - q}};
      TablePolyline(kArrowLine, c - 1 - b / 2, h, arrow, 8);
    }
  }
  at += s.rxTxX;
}

void RowCells(int32_t index, bool betweenFields) {
  const cablelists::CableListRecord& row = cablelists::CableListRow(index);
  const KabelPlansSettings& s = KabelPlans();
  const TableLayout& l = Layout();
  char text[160];
  double at = 0;
  if (s.list[kListSor].van) {
    std::snprintf(text, sizeof text, "%i.", g_run.counter);
    Cell(s.texts[kAdatText], at, s.list[kListSor].x, s.list[kListSor].fx, text);
  }
  if (!betweenFields)
    Cell(s.texts[kMezoText], at, s.list[kListMezo].x, s.list[kListMezo].fx, Field(row.fieldText, sizeof row.fieldText));
  if (s.list[kListSorsz].van) {
    std::snprintf(text, sizeof text, "%i.", row.serial);
    Cell(l.serial, at, s.list[kListSorsz].x, s.list[kListSorsz].fx, text);
  }
  Cell(s.texts[kSzamText], at, s.list[kListSzam].x, s.list[kListSzam].fx,
       Field(row.designation, sizeof row.designation));
  EndCells(index, 0, at, betweenFields);
  if (l.mode == kListPatch) DrawRxTxCell(row, at);
  EndCells(index, 1, at, betweenFields);
  if (s.list[kListTores].van) {
    text[0] = 0;
    if (row.signCode >= 1) NumberToLetterCode(row.signCode - 1, 1, text, sizeof text);
    Cell(s.texts[kAdatText], at, s.list[kListTores].x, s.list[kListTores].fx, text);
  }
  if (s.list[kListTipus].van)
    Cell(s.texts[kAdatText], at, s.list[kListTipus].x, s.list[kListTipus].fx, Field(row.type, sizeof row.type));
  if (s.list[kListSzerk].van)
    Cell(s.texts[kAdatText], at, s.list[kListSzerk].x, s.list[kListSzerk].fx,
         Field(row.construction, sizeof row.construction));
  if (s.list[kListHossz].van) {
    CableLengthText(row, text, sizeof text);
    TableText(l.dataRight, at + s.list[kListHossz].x - s.list[kListHossz].fx, g_run.w, text);
    at += s.list[kListHossz].x;
  }
  if (s.list[kListMagy].van)
    Cell(s.texts[kAdatText], at, s.list[kListMagy].x, s.list[kListMagy].fx, Field(row.name, sizeof row.name));
  TableRowFrame(s.lines[kListAdatLine], at, 2 * g_run.w);
}

// A patch cable of two or more cores takes a whole row height for its two connector lines
// when either end's connector is not of kind 2 or the descriptions are shown.
int PatchRowSplit(int32_t index) {
  const cablelists::CableListRecord& row = cablelists::CableListRow(index);
  if (row.cores < 2) return 0;
  return row.opticalA.connector[1] != 2 || row.opticalB.connector[1] != 2 || KabelPlans().steckerDescription ? 1 : 0;
}

double HalfHeight(int32_t index) {
  const KabelPlansSettings& s = KabelPlans();
  if (Layout().mode != kListPatch) return s.listAdatY / 2;
  return PatchRowSplit(index) ? s.listAdatY : s.listAdatY / 2;
}

std::string ModeTitle(const char* base) {
  const int32_t mode = Layout().mode;
  if (mode == kListOrdinary) return base;
  return std::string(base) + ": " + Text(mode == kListOptical ? kOpticalTitle : kPatchTitle);
}

void HeaderEnd(double& at, bool betweenFields) {
  const KabelPlansSettings& s = KabelPlans();
  const TableLayout& l = Layout();
  const bool patch = l.mode == kListPatch;
  if (betweenFields)
    at += s.list[kListMezo].x + s.list[kListHely].x;
  else
    at += s.list[kListHely].x;
  if (patch) {
    if (!betweenFields || !s.listHelyMezo)
      TableText(l.headCell, at + s.deviceFX, s.listHeadY / 2, Text(kDeviceHead));
    at += s.deviceX;
  }
  if (s.list[kListHNev].van) at += s.list[kListHNev].x;
  if (patch) {
    TableText(l.headCell, at + s.steckerFX, s.listHeadY / 2, Text(kConnectorHead));
    at += s.steckerX;
    if (s.steckerDescription) at += s.steckerDescriptionX;
  }
}

void SumHeader(const TableColumn* c, const char* third, const LineAttrib& line, double height) {
  const TableLayout& l = Layout();
  TableText(l.headCell, c[0].fx, height / 2, Text(kTypeHead));
  TableText(l.headCell, c[0].x + c[1].fx, height / 2, Text(kConstructionHead));
  TableText(l.headCell, c[0].x + c[1].x + c[2].fx, height / 2, third);
  TableRowFrame(line, c[0].x + c[1].x + c[2].x, height);
}

void ListHeader() {
  const KabelPlansSettings& s = KabelPlans();
  const TableLayout& l = Layout();
  const bool between = l.kind == kTableBetweenFields;
  const double h = s.listHeadY / 2;
  double at = 0;
  if (s.list[kListSor].van) at += s.list[kListSor].x;
  if (!between) {
    TableText(l.headCell, at + s.list[kListMezo].fx, h, Text(kFieldHead));
    at += s.list[kListMezo].x;
  }
  if (s.list[kListSorsz].van) {
    if (s.list[kListSorsz].x > 10) TableText(l.headCell, at + s.list[kListSorsz].fx, h, Text(kSerialHead));
    at += s.list[kListSorsz].x;
  }
  TableText(l.headCell, at + s.list[kListSzam].fx, h, Text(kDesignationHead));
  at += s.list[kListSzam].x;
  TableText(l.headCell, at + (between ? s.list[kListMezo].fx : s.list[kListHely].fx), h, Text(kFromHead));
  HeaderEnd(at, between);
  if (l.mode == kListPatch) {
    if (s.rxTxX > 3) {
      TextAttrib centred = l.headCell;
      centred.alignment = 4;
      TableText(centred, at + s.rxTxX / 2, h, s.rxTxX <= 5 ? "Rx" : "Rx<->Tx");
    }
    at += s.rxTxX;
  }
  TableText(l.headCell, at + (between ? s.list[kListMezo].fx : s.list[kListHely].fx), h, Text(kToHead));
  HeaderEnd(at, between);
  const struct {
    int column;
    CaptionIndex text;
    double minimum;
  } tail[] = {{kListTores, kBreakHead, 5}, {kListTipus, kTypeHead, -1}, {kListSzerk, kConstructionHead, -1},
              {kListHossz, kLengthHead, -1}, {kListMagy, kNameHead, -1}};
  for (const auto& t : tail) {
    const TableColumn& c = s.list[t.column];
    if (!c.van) continue;
    if (c.x > t.minimum) TableText(l.headCell, at + c.fx, h, Text(t.text));
    at += c.x;
  }
  TableRowFrame(s.lines[kListHeadLine], at, s.listHeadY);
}

// Puts the next table below the last one on the same page, or on the next page.
void TableContinue(int32_t allowColumns, bool newPage, double fitHeight) {
  const KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  if (newPage) {
    TableLoadNextPage();
    TableLayoutStart(allowColumns);
    return;
  }
  const double x = l.x, y = l.y;
  TableLayoutStart(allowColumns);
  if (s.pageScape)
    l.y = y;
  else
    l.x = x;
  TableMove(l.x, l.y, 0, s.headerDist);
  TableRowFits(0, 1, fitHeight);
}

void ListRows() {
  const KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  g_run.counter = 0;
  DrawTableHeaderRow();
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) {
    if (!WorkerKeepRunning()) return;
    const cablelists::CableListRecord& row = cablelists::CableListRow(i);
    if (Special(row) || !CableListModeTakes(row, l.mode)) continue;
    if (TableRowFits(0, 1, 0)) DrawTableHeaderRow();
    g_run.w = HalfHeight(i);
    ++g_run.counter;
    RowCells(i, false);
  }
  bool first = true;
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) {
    if (!WorkerKeepRunning()) return;
    const cablelists::CableListRecord& row = cablelists::CableListRow(i);
    if (!cablelists::IsCommonCableRow(row) || !CableListModeTakes(row, l.mode)) continue;
    g_run.w = HalfHeight(i);
    if (first) {
      first = false;
      l.kind = kTableBetweenFields;
      if (s.listFieldOne) PageSaveWithProgress(CurrentFieldState().pageNumber, s.contextZiradad);
      TableContinue(0, s.listFieldOne != 0, s.listHeadY + s.headerDist + 2 * g_run.w);
      TableTitle(l.mode == kListOptical ? ModeTitle(Text(kTitle)).c_str() : Text(kBetweenTitle), true, l.h1);
      DrawTableHeaderRow();
    }
    if (TableRowFits(0, 1, 0)) DrawTableHeaderRow();
    ++g_run.counter;
    RowCells(i, true);
  }
}

// The rows of a list; the patch list names its connectors from the materials catalogue
// and is left out when that cannot be opened.
void DrawCableListRows() {
  cablelists::CableListOutputState& cache = cablelists::CableListOutput();
  cache.cacheField = cache.cacheFile = -1;
  const bool patch = Layout().mode == kListPatch;
  if (patch && !cablelists::CableListMaterialsOpen()) return;
  ListRows();
  if (patch) cablelists::CableListMaterialsClose();
}

void SumTable(bool ends) {
  KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  l.kind = ends ? kTableCableEnds : kTableQuantity;
  l.mode = kListOrdinary;
  ProgressStatusText(ModuleString(ends ? 737 : 736).c_str());
  const bool own = ends ? s.endsSzumOne : s.szumListOne;
  const double head = ends ? s.endsHeadY : s.szumHeadY;
  const double row = ends ? s.endsAdatY : s.szumAdatY;
  TableContinue(1, own || !TableRunState().tablePlaced, head + s.headerDist + row);
  TableRunState().tablePlaced = 1;
  TableTitle(Text(ends ? kEndsTitle : kQuantityTitle), true);
  DrawTableHeaderRow();
}

void SumRow(bool ends, const char* type, const char* construction, const char* value) {
  const KabelPlansSettings& s = KabelPlans();
  const TableLayout& l = Layout();
  const TableColumn* c = ends ? s.ends : s.szum;
  const double height = ends ? s.endsAdatY : s.szumAdatY;
  if (TableRowFits(1, 1, height)) DrawTableHeaderRow();
  TableText(s.texts[kAdatText], c[0].fx, height / 2, type);
  TableText(s.texts[kAdatText], c[0].x + c[1].fx, height / 2, construction);
  TableText(l.dataRight, c[0].x + c[1].x + c[2].x - c[2].fx, height / 2, value);
  TableRowFrame(s.lines[ends ? kEndsAdatLine : kSzumAdatLine], c[0].x + c[1].x + c[2].x, height);
}

// The rows of the summaries come from the shared walk over the cable catalogues, in
// catalogue order with the catalogue's names, while the run draws its plan pages.
void SumWalk(bool ends) {
  cablelists::CableSummaryPlanRows rows;
  rows.quantityRow = DrawCableQuantityRow;
  rows.endRow = DrawCableEndRow;
  cablelists::CableSummaryWalk(ends ? 2 : 1, TableRunState().planOutput, rows);
}

}  // namespace

void CableTableTextsLoad() {
  for (Caption& c : g_captions) {
    CaptionDefault(c);
    if (c.id < 0) continue;
    char text[sizeof c.text] = "";
    if (c.shell)
      ElSysString(c.id, text, static_cast<int32_t>(c.size));
    else
      PlanString(c.id, text, static_cast<int32_t>(c.size));
    if (text[0]) std::memcpy(c.text, text, sizeof text);
  }
}

bool CableListModeTakes(const cablelists::CableListRecord& row, int32_t mode) {
  const KabelPlansSettings& s = KabelPlans();
  switch (mode) {
    case kListOrdinary:
      return !((s.onlyOpticalCable && !Optical(row)) || (s.opticalCable && Optical(row)) ||
               (s.patchCable && Patch(row)));
    case kListOptical: return Optical(row) && !(s.patchCable && Patch(row));
    default: return Patch(row);
  }
}

int CableListHasRows() {
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) {
    if (!WorkerKeepRunning()) return 0;
    const cablelists::CableListRecord& row = cablelists::CableListRow(i);
    if (cablelists::IsOtherMaterialRow(row) || cablelists::IsErrorRow(row)) continue;
    if (CableListModeTakes(row, Layout().mode)) return 1;
  }
  return 0;
}

int ConnectorDescriptionGet(int32_t index, int32_t end, char* line1, char* line2, size_t size) {
  char texts[4][64];
  cablelists::OpticalEndTexts(index, texts[0], texts[1], texts[2], texts[3], sizeof texts[0]);
  char* lines[2] = {line1, line2};
  int found = 0;
  for (int i = 0; i < 2; ++i) {
    const char* text = texts[2 * (end == 0 ? 0 : 1) + i];
    const bool none = std::strcmp(text, "&nbsp;") == 0;
    std::snprintf(lines[i], size, "%s", none ? "" : text);
    found |= none ? 0 : 1;
  }
  return found;
}

void CableLengthText(const cablelists::CableListRecord& row, char* out, size_t size) {
  const std::string suffix = Field(row.unit, sizeof row.unit);
  switch (row.costCode) {
    case 0:
      // The path length the laying analysis found is in force or the designer's own:
      // either stands a blank apart from its unit, as "6.5 m" in the same column.
      std::snprintf(out, size, "%8.1f %s", (row.lengthFlags & 1) ? row.pathLength : row.length, suffix.c_str());
      return;
    case 1: std::snprintf(out, size, "%s", Text(kExisting)); return;
    case 2: std::snprintf(out, size, "%s", Text(kUsed)); return;
    case 3: std::snprintf(out, size, "%s", Text(kDismantle)); return;
    case 4: std::snprintf(out, size, "%s", Text(kReplace)); return;
    default: out[0] = 0; return;
  }
}

void DrawTableHeaderRow() {
  const KabelPlansSettings& s = KabelPlans();
  switch (Layout().kind) {
    case kTableQuantity: SumHeader(s.szum, Text(kLengthHead), s.lines[kSzumHeadLine], s.szumHeadY); break;
    case kTableCableEnds:
      SumHeader(s.ends, cp1250::FromUtf8("Mennyiség").c_str(), s.lines[kEndsHeadLine], s.endsHeadY);
      break;
    default: ListHeader(); break;
  }
}

void DrawCableList() {
  if (!CableListHasRows()) return;
  TableLayout& l = Layout();
  l.kind = kTableCableList;
  TableRunState().tablePlaced = 1;
  ProgressStatusText(ModuleString(735).c_str());
  TableLoadNextPage();
  TableLayoutStart(0);
  if (RussianEdition()) {
    l.y = DrawRussianCableJournal();
    return;
  }
  TableTitle(ModeTitle(Text(kTitle)).c_str(), true);
  TableTitle(Text(kWarning), false, l.h1);
  DrawCableListRows();
  PageSaveWithProgress(CurrentFieldState().pageNumber, KabelPlans().contextZiradad);
}

void DrawCableQuantityTable() {
  SumTable(false);
  SumWalk(false);
  if (WorkerKeepRunning()) PageSaveWithProgress(CurrentFieldState().pageNumber, KabelPlans().contextZiradad);
}

void DrawCableEndTable() {
  SumTable(true);
  SumWalk(true);
  if (WorkerKeepRunning()) PageSaveWithProgress(CurrentFieldState().pageNumber, KabelPlans().contextZiradad);
}

void DrawCableQuantityRow(const char* type, const char* construction, double length) {
  char value[64];
  if (std::fabs(length) >= 1e20)
    std::snprintf(value, sizeof value, "1****");
  else
    std::snprintf(value, sizeof value, "%10.1f [m]", length);
  SumRow(false, type, construction, value);
}

void DrawCableEndRow(const char* type, const char* construction, int32_t count) {
  char value[96];
  std::snprintf(value, sizeof value, "%5i %.72s", count, Text(kPieces));
  SumRow(true, type, construction, value);
}
