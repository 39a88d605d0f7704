// The list of the cables by mounting place in the text or HTML document: for every end
// place of the list (an end's field and end designation), the cables that start there,
// grouped by where they go; each cable once under each of its two places.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cable_list_formats.h"
#include "cablelists/cable_list_output.h"
#include "cable_list_place_list.h"
#include "cablelists/cable_list_settings.h"
#include "cable_list_text.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "docoutput/html_markup.h"

using namespace modulekit;

namespace cablelists {

namespace {

constexpr int32_t kPlaceListProgress = 738;

const CableListSettings& S() { return CableListSet(); }
bool Html() { return S().ListFormat == 4; }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size - 1)); }

struct Place {
  std::string field, end;
  std::string Text() const { return CableEndPlaceText(field, end); }
};
Place PlaceOf(const CableEnd& e) { return {Bounded(e.fieldText, 18), Bounded(e.endText, 35)}; }
bool At(const CableEnd& e, const Place& p) { return PlaceOf(e).field == p.field && PlaceOf(e).end == p.end; }

// With only the optical cables listed, the others take part in no matching.
bool Takes(const CableListRecord& r) { return !S().OnlyOpticalCables || (r.opticalKind & 1); }

struct Marks {
  std::vector<uint8_t> a, b;  // the row listed under its end A / end B place
};

// ---- the HTML pieces ----

struct HtmlState {
  bool tableOpen = false, rowOpen = false, rowHasCable = false;
  Place lastTarget;
  bool targetWritten = false;
} g_html;

bool Joined() { return S().placeSwitch[kPlaceFieldAndPalce] != 0; }
bool Commented() { return S().placeSwitch[kPlacePalceComment] != 0; }
int32_t Width(int i) { return S().placeWidth[i]; }
bool FontNamed() { return S().htmlFontName[0] && S().htmlFontName[0] != '-'; }

bool Fail() {
  WorkerKeepRunningSet(0);
  return false;
}

bool Head(const std::string& text, int32_t width, int rowSpan, int colSpan = 0) {
  return docoutput::HtmlCell("middle", "center", width, rowSpan, colSpan, S().htmlHeaderColor, true, 1, text, FontNamed()) || Fail();
}

// The place, target, serial number and designation cells stand out.
bool Data(const char* align, int32_t width, bool strong, const std::string& text, int rowSpan = 0) {
  return docoutput::HtmlCell("middle", align, width, rowSpan, 0, S().htmlDataColor, strong, strong ? 2 : 1,
                  text.empty() ? "&nbsp;" : text, FontNamed()) ||
         Fail();
}

bool Tag(const char* name) { return docoutput::HtmlTag(name) || Fail(); }
bool Shut(const char* name) { return docoutput::HtmlShut(name) || Fail(); }

// The switched cable columns between the source and the target, in the table's order.
struct CableColumn {
  int switchSlot, width;
  const char* (*caption)();
};
const CableColumn kCableColumns[] = {
    {kPlaceCableNumber, 0, [] { return static_cast<const char*>(CableListFormatTextsGet().serial); }},
    {kPlaceCableIndent, 1, [] { return static_cast<const char*>(CableListFormatTextsGet().designation); }},
    {kPlaceCableABC, 5, [] { return CableListTrailingCaption(0); }},
    {kPlaceCableType, 6, [] { return CableListTrailingCaption(1); }},
    {kPlaceCableConstruct, 7, [] { return CableListTrailingCaption(2); }},
    {kPlaceCableLonge, 8, [] { return CableListTrailingCaption(3); }},
    {kPlaceCableComment, 9, [] { return CableListTrailingCaption(4); }}};

bool EndHeads() {
  if (Joined()) {
    if (!Head("Mező+Hely"_cp.c_str(), Width(2) + Width(3), 0)) return false;
  } else if (!Head("Mező"_cp.c_str(), Width(2), 0) || !Head("Hely"_cp.c_str(), Width(3), 0)) {
    return false;
  }
  return !Commented() || Head("Leírás"_cp.c_str(), Width(4), 0);
}

bool PlaceHtmlTableHead() {
  const CableListFormatTexts& t = CableListFormatTextsGet();
  const bool twoRows = !(Joined() && !Commented());
  const int span = !twoRows ? 0 : !Joined() && Commented() ? 3 : 2;
  if (!HtmlTableOpen(CableListHtmlTableWidths().place, 0, true)) return Fail();
  if (!Head(t.from, Width(2) + Width(3), 0, span)) return false;
  for (const CableColumn& c : kCableColumns)
    if (S().placeSwitch[c.switchSlot] && !Head(c.caption(), Width(c.width), twoRows ? 2 : 0)) return false;
  if (!Head(t.to, Width(2) + Width(3), 0, span)) return false;
  if (twoRows && (!Shut("tr") || !Tag("tr") || !EndHeads() || !EndHeads())) return false;
  return Shut("tr") && (HtmlTableShut() || Fail());
}

bool EndCells(const CableEnd& e, int span) {
  const Place p = PlaceOf(e);
  if (Joined()) {
    if (!Data("left", Width(2) + Width(3), true, p.Text(), span)) return false;
  } else if (!Data("left", Width(2), true, p.field, span) || !Data("left", Width(3), true, p.end, span)) {
    return false;
  }
  return !Commented() || Data("left", Width(4), false, Bounded(e.description, 33), span);
}

// The target's cells, like the place's.
bool PlaceHtmlTargetCells(const CableEnd& target, int span) { return EndCells(target, span); }

bool TableClose() {
  if (!g_html.tableOpen) return true;
  if (g_html.rowOpen && !Shut("tr")) return false;
  g_html.tableOpen = g_html.rowOpen = g_html.rowHasCable = false;
  return HtmlTableShut() || Fail();
}

bool PlaceHtmlPlaceCells(const CableEnd& place, int span) {
  if (!TableClose()) return false;
  g_html.targetWritten = false;
  if (!HtmlTableOpen(CableListHtmlTableWidths().place, 0, true)) return Fail();
  g_html.tableOpen = g_html.rowOpen = true;
  return EndCells(place, span);
}

bool PlaceHtmlCableCells(int32_t row) {
  if (g_html.rowHasCable && (!Shut("tr") || !Tag("tr"))) return false;
  g_html.rowOpen = g_html.rowHasCable = true;
  const CableListRecord& r = CableListRow(row);
  char number[128], serial[128], aField[128], a[128], bField[128], b[128], sign[128], length[128];
  CableRowTexts(row, number, serial, aField, a, bField, b, 0, sign, length, sizeof number);
  const std::string texts[7] = {serial, Bounded(r.designation, sizeof r.designation), sign,
                                Bounded(r.type, sizeof r.type), Bounded(r.construction, sizeof r.construction),
                                length, Bounded(r.name, sizeof r.name)};
  const char* const aligns[7] = {"center", "left", "center", "left", "left", "right", "left"};
  for (int i = 0; i < 7; ++i) {
    const CableColumn& c = kCableColumns[i];
    if (S().placeSwitch[c.switchSlot] && !Data(aligns[i], Width(c.width), i < 2, texts[i])) return false;
  }
  return true;
}

// ---- the matching and the walk ----

int32_t TargetWalk(const Place& place, const Place& target, int other, Marks& m, bool write);

// How many rows not yet listed go from the place to the target, the marks left as they are.
int32_t PlaceTargetCount(const Place& place, const Place& target, const Marks& m) {
  Marks copy = m;
  return TargetWalk(place, target, 1, copy, false);
}

void PlaceTxtHeader(const Place& p) {
  TxtLineFill('_');
  TxtLineWrite(3);
  TxtLineClear();
  TxtLinePut(0, ("  " + p.Text()).c_str());
  TxtLineWrite(1);
}

void PlaceTxtRow(int other, int side, int32_t row) {
  const CableListRecord& r = CableListRow(row);
  const CableEnd& target = side == 0 ? r.endB : r.endA;
  const Place t = PlaceOf(target);
  TxtLineClear();
  char number[16];
  std::snprintf(number, sizeof number, "%i.", static_cast<int>(r.serial));
  TxtLinePut(54, number);
  TxtLinePut(62, Bounded(r.designation, sizeof r.designation).c_str());
  TxtLinePut(79, (other ? t.Text() : t.end).c_str());
  char sign[8] = {};
  CableSignText(r.signCode, sign, sizeof sign);
  TxtLinePut(131, sign);
  TxtLinePut(134, Bounded(r.type, sizeof r.type).c_str());
  TxtLinePut(159, Bounded(r.construction, sizeof r.construction).c_str());
  const uint8_t cost = r.costCode;
  if (cost >= 1 && cost <= 4) {
    TxtLinePut(187, CableListTexts().cost[cost - 1]);
  } else if (cost == 0) {
    char length[32];
    std::snprintf(length, sizeof length, "%8.1f", (r.lengthFlags & 1) ? r.pathLength : r.length);
    TxtLinePut(187, length);
    TxtLineBlanks(196);
    TxtLinePut(196, Bounded(r.unit, sizeof r.unit).c_str());
  }
  TxtLineBlanks(196);
  TxtLineWrite(1);
}

// The target cells of a row, unless the cells of the same target above span it.
bool PlaceHtmlTarget(const Place& place, int side, int32_t row, const Marks& m) {
  const CableListRecord& r = CableListRow(row);
  const CableEnd& end = side == 0 ? r.endB : r.endA;
  const Place target = PlaceOf(end);
  if (g_html.targetWritten && target.field == g_html.lastTarget.field && target.end == g_html.lastTarget.end)
    return true;
  const int32_t span = PlaceTargetCount(place, target, m);
  g_html.lastTarget = target;
  g_html.targetWritten = true;
  return PlaceHtmlTargetCells(end, span);
}

// One row listed under `place` with its target on end B (side 0) or end A (side 1).
bool RowWrite(const Place& place, int other, int side, int32_t row, const Marks& m) {
  if (!Html()) {
    PlaceTxtRow(other, side, row);
    return true;
  }
  return PlaceHtmlCableCells(row) && PlaceHtmlTarget(place, side, row, m);
}

int32_t TargetWalk(const Place& place, const Place& target, int other, Marks& m, bool write) {
  int32_t listed = 0;
  const int32_t count = CableListCount();
  for (int32_t i = 0; i < count; ++i) {
    if (!WorkerKeepRunning()) return listed;
    const CableListRecord& r = CableListRow(i);
    if (!Takes(r)) continue;
    const bool forward = At(r.endA, place) && At(r.endB, target);
    const bool backward = At(r.endB, place) && At(r.endA, target);
    if (forward && !m.a[i]) {
      if (write && !RowWrite(place, other, 0, i, m)) return listed;
      m.a[i] = 1;
      if (backward) m.b[i] = 1;
      ++listed;
    } else if (backward && !m.b[i]) {
      if (write && !RowWrite(place, other, 1, i, m)) return listed;
      m.b[i] = 1;
      if (forward) m.a[i] = 1;
      ++listed;
    }
  }
  return listed;
}

// The rows of one place to one target written, listed in the marks.
int32_t PlaceTargetCablesWrite(const Place& place, const Place& target, int other, Marks& m) {
  return TargetWalk(place, target, other, m, true);
}

// The rows of one place: first those that stay in its field, then all others; each target
// with its rows written (or only counted).
int32_t PlaceWalk(const Place& place, Marks& m, bool write) {
  int32_t listed = 0;
  const int32_t count = CableListCount();
  for (int sweep = 0; sweep < 2; ++sweep) {
    const int other = sweep;
    for (int32_t i = 0; i < count && WorkerKeepRunning(); ++i) {
      const CableListRecord& r = CableListRow(i);
      if (!Takes(r)) continue;
      const Place a = PlaceOf(r.endA), b = PlaceOf(r.endB);
      if (At(r.endA, place) && !m.a[i] && (sweep == 1 || b.field == place.field))
        listed += write ? PlaceTargetCablesWrite(place, b, other, m) : TargetWalk(place, b, other, m, false);
      else if (At(r.endB, place) && !m.b[i] && (sweep == 1 || a.field == place.field))
        listed += write ? PlaceTargetCablesWrite(place, a, other, m) : TargetWalk(place, a, other, m, false);
    }
  }
  return listed;
}

int32_t PlaceCablesWrite(const Place& place, Marks& m) { return PlaceWalk(place, m, true); }

// How many rows the place will list, the marks left as they are.
int32_t PlaceCableCount(const Place& place, const Marks& m) {
  Marks copy = m;
  return PlaceWalk(place, copy, false);
}

void PlaceCablePass(Marks& m) {
  const int32_t count = CableListCount();
  for (int side = 0; side < 2; ++side) {
    for (int32_t i = 0; i < count; ++i) {
      PageProgressAdvance(1);
      if (!WorkerKeepRunning()) return;
      const CableListRecord& r = CableListRow(i);
      if (IsOtherMaterialRow(r) || IsErrorRow(r) || !Takes(r) || (side == 0 ? m.a[i] : m.b[i])) continue;
      const CableEnd& end = side == 0 ? r.endA : r.endB;
      const Place place = PlaceOf(end);
      if (Html()) {
        if (!PlaceHtmlPlaceCells(end, PlaceCableCount(place, m))) return;
      } else {
        PlaceTxtHeader(place);
      }
      PlaceCablesWrite(place, m);
    }
  }
}

void TextHead() {
  TxtPageHead();
  TxtFacilityLines();
  TxtLineClear();
  TxtLineWrite(-1);
  TxtLineCentred(CablePlanText(149));
  TxtLineWrite(-1);
  TxtLineFill('_');
  TxtLineWrite(-1);
  TxtLineClear();
  TxtLinePut(0, (std::string("  ") + CablePlanText(150)).c_str());
  TxtLineWrite(-1);
  TxtLineClear();
  TxtLinePut(54, CablePlanText(151));
  TxtLineBlanks(54);
  TxtLineWrite(-1);
}

}  // namespace

int PlaceCableListWrite() {
  const std::string progress = ModuleString(kPlaceListProgress, "Kábelek szerelési helyek szerint"_cp.c_str());
  ProgressInfoText(progress.c_str());
  g_html = HtmlState{};
  if (Html()) {
    if (!HtmlListTitle(CablePlanText(149), CableListHtmlTableWidths().place) || !PlaceHtmlTableHead()) return 1;
  } else {
    TextHead();
  }
  Marks marks;
  marks.a.assign(static_cast<size_t>(CableListCount()) + 1, 0);
  marks.b = marks.a;
  PlaceCablePass(marks);
  if (Html()) {
    if (!TableClose()) return 1;
  } else {
    TxtPageFoot();
  }
  return WorkerKeepRunning() ? 0 : 1;
}

}  // namespace cablelists
