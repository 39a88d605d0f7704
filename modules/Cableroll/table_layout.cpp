// The table layout engine shared by every table of the module.
#include "table_layout.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"

#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "kabel_plans_settings.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "text_draw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kTitleLayer = 3;
constexpr int32_t kStampAreaSet = 0x1;

double PageHeight() {
  const TableLayout& l = Layout();
  return CurrentFieldState().pageNumber <= 1 ? l.h1 : l.hn;
}

void LinesOut() {
  WorkPolylineWrite(0, 0);
  if (TableScreenDraw()) LineDraw(3);
}

}  // namespace

TableLayout& Layout() {
  static TableLayout layout;
  return layout;
}

TableRun& TableRunState() {
  static TableRun run;
  return run;
}

TableTitleBlockFrame TableTitleBlockFrameGet() {
  TableTitleBlockFrame f;
  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* stamp = host ? host->StampArea : nullptr;
  if (!stamp) return f;
  // The graphic base keeps the title block's corner on the first and on the following
  // pages. The frame's three sizes follow its flags in the order first block height,
  // margin, following block height, one double apart: the first page's y, the
  // following pages' x (the margin left of the drawing) and their y.
  f.set = (stamp->Flags & kStampAreaSet) != 0;
  f.firstBlock = stamp->FirstY;
  f.leftMargin = stamp->FollowX;
  f.followingBlock = stamp->FollowY;
  return f;
}

TablePageArea TablePageAreaGet() {
  const BaseState* base = ModuleBaseState();
  const TableTitleBlockFrame frame = TableTitleBlockFrameGet();
  if (!frame.set || !base) return {410, 247, 274, -8};
  double limits[4];
  std::memcpy(limits, base->DrawingExtent, sizeof limits);
  const double width = limits[2] - limits[0], height = limits[3] - limits[1];
  return {width - 10 - frame.leftMargin, height - 5 - frame.firstBlock, height - 5 - frame.followingBlock,
          limits[0] + 5 + frame.leftMargin};
}

bool TableScreenDraw() { return ProgressOption(kOptionPagesShown) != 0; }

void TableMove(double& x, double& y, double along, double down) {
  const KabelPlansSettings& s = KabelPlans();
  if (s.pageScape) {
    x += along;
    y -= down;
  } else if (s.pageStep == 0) {
    x += down;
    y += along;
  } else {
    x -= down;
    y -= along;
  }
}

void TablePoint(double along, double down, double& x, double& y) {
  x = Layout().x;
  y = Layout().y;
  TableMove(x, y, along, down);
}

double TableWidth() {
  const KabelPlansSettings& s = KabelPlans();
  const TableLayout& l = Layout();
  auto on = [](const TableColumn& c) { return c.van ? c.x : 0.0; };
  switch (l.kind) {
    case kTableByPlace: {
      double a = 4 * s.helyVonal + 2 * s.helyXSize;
      if (s.helyKabelVan) a += 2 * s.helyKabSugX + (s.hely[kHelySzam].van ? s.helyVonal / 2 : 0);
      bool anyData = false;
      for (int c = kHelySzam; c < kHelyColumns; ++c) {
        a += on(s.hely[c]);
        if (c != kHelySzam && s.hely[c].van) anyData = true;
      }
      if (s.hely[kHelySzam].van && anyData) a += s.helyVonal / 2;
      return a;
    }
    case kTableCableList:
    case kTableBetweenFields: {
      double a = on(s.list[kListSor]) + on(s.list[kListSorsz]) + s.list[kListSzam].x + 2 * s.list[kListHely].x;
      a += l.kind == kTableCableList ? s.list[kListMezo].x : 2 * s.list[kListMezo].x;
      a += s.list[kListHNev].van ? 2 * s.list[kListHNev].x : 0;
      for (int c = kListTores; c <= kListMagy; ++c) a += on(s.list[c]);
      if (l.mode == kListPatch)
        a += 2 * s.deviceX + 2 * s.steckerX + (s.steckerDescription ? 2 * s.steckerDescriptionX : 0) + s.rxTxX;
      return a;
    }
    case kTableQuantity: return s.szum[0].x + s.szum[1].x + s.szum[2].x;
    case kTableCableEnds: return s.ends[0].x + s.ends[1].x + s.ends[2].x;
    default: return 0;
  }
}

void TableGeometry(int32_t allowColumns) {
  const KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  const TablePageArea area = TablePageAreaGet();
  l.w = area.w;
  l.h1 = area.h1;
  l.hn = area.hn;
  l.left = area.left;
  l.top = 250;
  l.a = TableWidth();
  const double h = PageHeight();
  l.fitHeight = h - 2 * kTableMarginY;
  if (!s.pageScape) {
    l.fitWidth = l.w - 2 * kTableMarginX;
    const double offset = (l.fitHeight - l.a) / 2;
    if (s.pageStep) {
      l.y = l.top - offset;
      l.x = l.w + l.left - kTableMarginX;
    } else {
      l.x = l.left + kTableMarginX;
      l.y = l.top - l.fitHeight + offset;
    }
    return;
  }
  if (s.coulomn >= 2 && allowColumns) {
    const double c = (l.w - 3 * kTableMarginX) / 2;
    const double m = (c - l.a) / 2;
    l.x = l.column < s.coulomn ? l.left + kTableMarginX + m : l.left + 2 * kTableMarginX + c + m;
  } else {
    l.x = l.left + kTableMarginX + (l.w - 2 * kTableMarginX - l.a) / 2;
  }
  l.fitWidth = l.a;
  l.y = l.top - s.headerDist;
}

void TableLayoutStart(int32_t allowColumns) {
  KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  l.column = 1;
  s.texts[kHeaderText].alignment = 4;
  s.texts[kKabelText].alignment = 4;
  for (TextAttrib& t : s.texts) t.angle = 0;
  l.dataRight = s.texts[kAdatText];
  l.dataRight.alignment = 5;
  l.headCell = s.texts[kHeaderText];
  l.headCell.alignment = 3;
  l.serial = s.texts[kKabelText];
  l.serial.alignment = 3;
  l.nameCell = s.texts[kNevText];
  l.nameCell.alignment = 3;
  l.angle = s.pageScape ? 0 : (s.pageStep ? -90 : 90);
  TableGeometry(allowColumns);
}

void TableLoadNextPage() {
  FieldStateRecord& page = CurrentFieldState();
  page.pageNumber = static_cast<int16_t>(page.pageNumber + 1);
  // The tables would neither show nor print on a layer the title block keeps hidden.
  PageJobLoadShown(page.pageNumber, "Kábellisták");
}

void TableNextPage() {
  PageSaveWithProgress(CurrentFieldState().pageNumber, KabelPlans().contextZiradad);
  TableLoadNextPage();
}

int TableRowFits(int32_t allowColumns, int32_t act, double rowHeight) {
  const KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  bool fits;
  if (s.pageScape)
    fits = l.y - rowHeight >= l.top - l.fitHeight;
  else if (s.pageStep == 0)
    fits = l.x + rowHeight <= l.w + l.left - kTableMarginX;
  else
    fits = l.x - rowHeight >= l.left + kTableMarginX;
  if (fits) return 0;
  if (!act) return 1;
  if (s.pageScape && s.coulomn > 1 && l.column < s.coulomn && allowColumns) {
    l.y = l.top;
    l.x = l.left + l.w / 2;
    WorkPolylineAddPoint(&s.lines[kSeparatorLine], l.x, l.top);
    WorkPolylineAddPoint(nullptr, l.x, l.top - l.fitHeight);
    LinesOut();
    ++l.column;
    TableGeometry(allowColumns);
    return 1;
  }
  TableNextPage();
  if (s.pageScape) l.column = 1;
  TableGeometry(allowColumns);
  return 1;
}

void TableRowFrame(const LineAttrib& line, double width, double height) {
  TableLayout& l = Layout();
  TableMove(l.x, l.y, 0, height);
  const double corners[5][2] = {{0, -height}, {0, 0}, {width, 0}, {width, -height}, {0, -height}};
  TablePolyline(line, 0, 0, corners, 5);
}

void TableText(const TextAttrib& attrib, double along, double down, const char* text) {
  if (!text || !*text) return;
  double x, y;
  TablePoint(along, down, x, y);
  TextRecordWrite(&attrib, x, y, Layout().angle, 0, text);
  if (TableScreenDraw()) TextDraw(3);
}

void TableLine(const LineAttrib& line, double along1, double down1, double along2, double down2) {
  const double points[2][2] = {{along1, down1}, {along2, down2}};
  TablePolyline(line, 0, 0, points, 2);
}

void TablePolyline(const LineAttrib& line, double along, double down, const double (*points)[2], int count) {
  for (int i = 0; i < count; ++i) {
    double x, y;
    TablePoint(along + points[i][0], down + points[i][1], x, y);
    WorkPolylineAddPoint(i == 0 ? &line : nullptr, x, y);
  }
  LinesOut();
}

void TableTitle(const char* text, bool autoTitle, double heightForTurned) {
  KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  if (s.contextName) {
    SetWriteGrafikType(kAutoTitleGrafikType);
    SetWriteLayer(kTitleLayer);
  }
  double x, y;
  if (s.pageScape) {
    x = l.x + l.a / 2;
    y = l.y;
  } else {
    const double h = heightForTurned > 0 ? heightForTurned : PageHeight();
    x = l.x;
    y = l.top - (h - 2 * kTableMarginY) / 2;
  }
  TextAttrib title = s.texts[kHeaderText];
  title.alignment = 4;
  TextRecordWrite(&title, x, y, l.angle, 0, text);
  // The tables stay on the page job's layer, which a page load empties: a new run
  // replaces the tables of the one before.
  if (s.contextName) {
    SetWriteGrafikType(0);
    SetWriteLayer(kTitleLayer);
  }
  if (TableScreenDraw()) TextDraw(3);
  TableMove(l.x, l.y, 0, s.headerDist);
  if (autoTitle) AppendAutoTitleName(text);
}
