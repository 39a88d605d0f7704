// The circuit wire pages of a place: one framed block per bus wire listing the device
// points, strip terminals and cable cores tied to it, blocks down the page columns and
// columns across the pages, a block that does not fit going on in the next column.
#include "circuit_wire_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "../drawing/change_marks.h"
#include "../drawing/connection_passes.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "line_draw.h"
#include "marked_plans.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "stores/field_records.h"
#include "stores/project_state.h"
#include "../drawing/terminal_texts.h"
#include "volmarkmain.h"
#include "../model/wire_list.h"
#include "../model/wire_list_settings.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr double kBlockWidth = 65;
constexpr int32_t kBlockColumns = 13;
// The columns of a row from the block's left edge.
constexpr double kSignColumn = 1.5, kPointColumn = 32.5, kWireTypeColumn = 57.5;

bool Running() { return WorkerKeepRunning(); }

struct Grid {
  double x0 = 2.5, y0 = 245;
  int32_t rows = 47;
  int32_t lastColumn = 62;
};

struct Cursor {
  int32_t row = -1, column = -1, lastHeight = 0;
  int32_t blocks = 0;
};

Grid& G() {
  static Grid grid;
  return grid;
}

void GridSet() {
  Grid& g = G();
  g = Grid{};
  double limits[4];
  const StampAreaRecord* frame = nullptr;
  if (!FittingPageFrame(limits, &frame)) return;
  g.x0 = limits[0] + 10 + frame->FollowX;
  g.y0 = limits[3] - 10;
  g.rows = static_cast<int32_t>((limits[3] - limits[1] - 20 - frame->FollowY) / 5);
  g.lastColumn = static_cast<int32_t>(std::trunc((limits[2] - limits[0] - 20 - frame->FollowX) / 5)) - 13;
}

int32_t ColumnRows() {
  return CurrentFieldState().pageNumber == 1 ? G().rows - 5 : G().rows;
}

std::string& PageTitleText() {
  static std::string text;
  return text;
}

void TitleTextLoad() {
  std::string& t = PageTitleText();
  if (!t.empty()) return;
  char text[32] = "";
  PlanString(146, text, sizeof text);
  t = text[0] ? text : cp1250::FromUtf8("Körvezetékek:...");
}

std::string Plan(int32_t id) {
  char text[128] = "";
  PlanString(id, text, sizeof text);
  return text;
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void PageClose() {
  Order_Markered_Elems();
  PageSaveWithProgress(CurrentFieldState().pageNumber, 1);
}

const WireListSettings& S() { return CurrentWireListSettings(); }

void Line(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  ListPageLineWrite(attrib, x1, y1, x2, y2);
}

std::string GroupName(int32_t group) {
  if (group >= 0 && group < kBusWires) return Field(FieldRecords().busWires.name[group], 11);
  for (const WireListRow& r : WireList().rows)
    if (r.group == group) return Field(r.busWireName, sizeof r.busWireName);
  return {};
}

// 1 when a new page was begun.
int32_t AllocateListSpace(Cursor& c, int32_t rows, int32_t width) {
  if (c.row != -1) {
    c.row += c.lastHeight + 2;
    if (ColumnRows() < c.row + rows) {
      c.row = 0;
      c.column += width + 1;
    }
    if (c.column <= G().lastColumn) {
      c.lastHeight = rows;
      return 0;
    }
    PageClose();
  }
  FieldStateRecord& state = CurrentFieldState();
  state.pageNumber = static_cast<int16_t>(state.pageNumber + 1);
  PageLoadWithProgress(state.pageNumber);
  c.row = c.column = 0;
  AppendAutoTitleName(PageTitleText().c_str());
  c.lastHeight = rows;
  return 1;
}

void ReserveBusWireBlock(Cursor& c, int32_t count, int32_t group, bool description) {
  AllocateListSpace(c, count + 2 + (description ? 1 : 0), kBlockColumns);
  AppendAutoTitleName(GroupName(group).c_str());
}

// The rows of a piece from its top y: a separator under each row but the last, then the
// texts; the rows drawn get group -1.
void PieceRows(std::vector<WireListRow*>& rows, size_t from, size_t count, double x, double top) {
  const WireListSettings& s = S();
  TextAttrib text = s.planText;
  for (size_t i = 0; i < count; ++i) {
    WireListRow& r = *rows[from + i];
    const double y = top - 5.0 * i;
    if (i + 1 < count) Line(s.separatorLine, x, y - 5, x + kBlockWidth, y - 5);
    MarkChangedBusLink(r.changeSubItem, r.changeItem, x, y - 5, kBlockWidth, 5);
    const double ty = y - 2.5;
    if (r.kind != 1) {
      ListPageTextWrite(text, x + kSignColumn, ty, Field(r.fromSign, sizeof r.fromSign).c_str());
      ListPageTextWrite(text, x + kPointColumn, ty, Field(r.fromPoint, sizeof r.fromPoint).c_str());
      if (!(r.wireType & 0x80)) DrawWireTypeMark(r.wireType, x + kWireTypeColumn, ty, 1);
    } else {
      char number[16];
      std::snprintf(number, sizeof number, "%i.", r.cableNumber);
      ListPageTextWrite(text, x + kSignColumn, ty, number);
      ListPageTextWrite(text, x + kSignColumn + 10, ty, Field(r.cableName, sizeof r.cableName).c_str());
      std::snprintf(number, sizeof number, "%i.", r.core);
      ListPageTextWrite(text, x + kPointColumn, ty, number);
    }
    r.group = -1;
  }
}

void DrawBusWireTable(Cursor& c, int32_t group, bool description) {
  const WireListSettings& s = S();
  std::vector<WireListRow*> rows;
  for (WireListRow& r : WireList().rows)
    if (r.group == group && r.kind != 1) rows.push_back(&r);
  for (WireListRow& r : WireList().rows)
    if (r.group == group && r.kind == 1) rows.push_back(&r);
  const std::string name = GroupName(group);
  const int32_t d = ColumnRows();
  const int32_t room = d + (description ? 0 : 1);
  const int32_t total = static_cast<int32_t>(rows.size());
  double x = G().x0 + 5.0 * c.column, y = G().y0 - 5.0 * c.row;
  const double head = description ? 15 : 10;
  const bool fits = room - 1 >= total;
  if (fits) {
    WorkPolylineRectangle(&s.frameLine, x, y - total * 5.0 - head, kBlockWidth, total * 5.0 + head);
    WorkPolylineWrite(0, 0);
    if (ProgressOption(kOptionShowPages)) LineDraw(3);
  } else {
    const double bottom = y - (d + 2) * 5.0;
    Line(s.frameLine, x, bottom, x, y);
    Line(s.frameLine, x, y, x + kBlockWidth, y);
    Line(s.frameLine, x + kBlockWidth, y, x + kBlockWidth, bottom);
  }
  MarkChangedBusWire(group, x, y - head, kBlockWidth, head);
  Line(s.signLine, x, y - (head - 5), x + kBlockWidth, y - (head - 5));
  Line(s.signLine, x, y - head, x + kBlockWidth, y - head);
  ListPageTextWrite(s.headerText, x + 1.5, y - 2.5, Plan(183).c_str());
  ListPageTextWrite(s.foreignText, x + 24, y - 2.5, name.c_str());
  if (description)
    ListPageTextWrite(s.foreignText, x + 1.5, y - 7.5, Field(FieldRecords().busWires.text[group], 33).c_str());
  TextAttrib columnHead = s.headerText;
  columnHead.alignment = 4;
  ListPageTextWrite(columnHead, x + 32.5, y - head + 2.5, Plan(25).c_str());
  const size_t first = static_cast<size_t>(fits ? total : std::max(room - 1, 0));
  PieceRows(rows, 0, std::min(first, rows.size()), x, y - head);
  size_t done = std::min(first, rows.size());
  const int32_t k = d + 2;
  while (done < rows.size() && Running()) {
    const int32_t remaining = static_cast<int32_t>(rows.size() - done);
    if (AllocateListSpace(c, remaining, kBlockColumns)) AppendAutoTitleName(name.c_str());
    x = G().x0 + 5.0 * c.column;
    y = G().y0 - 5.0 * c.row;
    const bool more = remaining > k + 1;
    const size_t piece = static_cast<size_t>(more ? k - 1 : remaining);
    const double bottom = y - 5.0 * static_cast<double>(piece);
    Line(s.frameLine, x, y, x, bottom);
    Line(s.frameLine, x + kBlockWidth, y, x + kBlockWidth, bottom);
    Line(more ? s.separatorLine : s.frameLine, x, bottom, x + kBlockWidth, bottom);
    Line(s.separatorLine, x, y, x + kBlockWidth, y);
    PieceRows(rows, done, piece, x, y);
    done += piece;
  }
  ++c.blocks;
}

void DrawBusWireBlock(Cursor& c, int32_t group) {
  int32_t count = 0;
  for (const WireListRow& r : WireList().rows) count += r.group == group;
  if (count == 0) return;
  const bool description =
      group >= 0 && group < kBusWires && FieldRecords().busWires.text[group][0] != 0;
  ReserveBusWireBlock(c, count, group, description);
  DrawBusWireTable(c, group, description);
}

}  // namespace

int32_t GenerateCircuitWirePages() {
  const int32_t choice = FittingGeneration().choice;
  if (!(choice == kFitGenerateCircuitWires ||
        (choice == kFitGenerateAll && FittingSettingWord(kFitCircuitWiresOption) != 0)))
    return 0;
  char text[128] = "";
  ElSysString(245, text, sizeof text);
  ProgressInfoText(text);
  WireListState& w = WireList();
  if (!w.devicePassDone) PotencialListDeviceCollect();
  if (!w.stripPassDone) PotencialListStripCollect();
  if (!w.cablePassDone) CollectCableCircuitWires();
  if (w.rows.empty() || !Running()) return 0;
  LoadWireListSettings();
  TitleTextLoad();
  GridSet();
  BusWireGroupOrderRebuild();
  WireListResolveGroups();
  Cursor c;
  const BusWireRecord& b = FieldRecords().busWires;
  std::vector<int32_t> inUse;
  for (int32_t i = 0; i < kBusWires; ++i)
    if (b.order[i] != 0) inUse.push_back(i);
  std::stable_sort(inUse.begin(), inUse.end(), [&](int32_t x, int32_t y) { return b.order[x] < b.order[y]; });
  for (int32_t group : inUse) {
    if (!Running()) return 0;
    DrawBusWireBlock(c, group);
  }
  for (int32_t group = 256; Running(); ++group) {
    const bool carried =
        std::any_of(w.rows.begin(), w.rows.end(), [&](const WireListRow& r) { return r.group == group; });
    if (!carried) break;
    DrawBusWireBlock(c, group);
  }
  if (c.blocks > 0 && Running()) PageClose();
  return 0;
}

}  // namespace fittingplans
