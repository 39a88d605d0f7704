// The merged potential list of a field drawn as a table on further plan pages: first the
// connections inside the field and place, then those to other fields or places, in one
// centred column or several side by side, horizontal or turned, after the settings of
// section "PotencialList".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "fittingplans/fitting_plans.h"
#include "../drawing/change_marks.h"
#include "../drawing/connection_passes.h"
#include "../model/potencial_list.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "line_draw.h"
#include "marked_plans.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "../model/plan_nature_fitting.h"
#include "../model/potencial_list.h"
#include "../drawing/terminal_texts.h"
#include "text_draw.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr double kMargin = 5.0, kGap = 5.0;
constexpr int32_t kFrameSet = 0x1;
constexpr int kLocalHeader = 184, kForeignHeader = 185, kProgressText = 246;

// The settings block the wire list settings dialog edits, read once a module run.
using Settings = WireListSettings;

const Settings& Read() {
  LoadWireListSettings();
  return CurrentWireListSettings();
}

struct Layout {
  Settings s;
  double top = 0, left = 0, width = 0, firstLength = 0, laterLength = 0;
  double columnLength = 0, rowWidth = 0, x = 0, y = 0, startX = 0, startY = 0, angle = 0;
  int counter = 1, section = 1;
  TextAttrib header{}, plan{}, foreign{}, number{}, cost{};
};
Layout& L() {
  static Layout layout;
  return layout;
}

int CurrentPage() { return CurrentFieldState().pageNumber; }

void Offset(double x, double y, double along, double across, double* ox, double* oy) {
  const Settings& s = L().s;
  if (s.pageScape) {
    *ox = x + along;
    *oy = y - across;
  } else if (s.pageStep) {
    *oy = y - along;
    *ox = x - across;
  } else {
    *oy = y + along;
    *ox = x + across;
  }
}

void Line(const LineAttrib& a, double along0, double across0, double along1, double across1) {
  double x0, y0, x1, y1;
  Offset(L().x, L().y, along0, across0, &x0, &y0);
  Offset(L().x, L().y, along1, across1, &x1, &y1);
  ListPageLineWrite(a, x0, y0, x1, y1);
}

void Text(const TextAttrib& a, double along, const std::string& text) {
  if (text.empty()) return;
  double x, y;
  Offset(L().x, L().y, along, -L().s.dataDist / 2, &x, &y);
  TextRecordWrite(&a, x, y, L().angle, 0, text.c_str());
  if (ProgressOption(kOptionShowPages)) TextDraw(3);
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

double PotencialListRowWidth() {
  const Layout& l = L();
  const Settings& s = l.s;
  double w = 0;
  if (l.section == 1) w = 2 * (s.pointSize + s.signSize) + s.separatorSize;
  else if (l.section == 2) w = 2 * (s.pointSize + s.signSize) + s.separatorSize + s.foreignSize;
  else return 0;
  if (s.isNumbering) w += s.numberSize;
  if (s.isWireSign) w += s.wireSignSize;
  if (s.isCostCode) w += s.costSize;
  return w;
}

void PotencialListOffsetPoint(double x, double y, double* ox, double* oy, double along, double across) {
  Offset(x, y, along, across, ox, oy);
}

void PotencialListColumnStart(int32_t columnMode) {
  Layout& l = L();
  const Settings& s = l.s;
  l.columnLength = (CurrentPage() == 1 ? l.firstLength : l.laterLength) - 2 * kGap;
  const double previousWidth = l.rowWidth;
  l.rowWidth = PotencialListRowWidth();
  const bool multi = s.coulomn > 1 && columnMode;
  if (s.pageScape) {
    l.y = l.top;
    if (!multi) l.x = l.left + kMargin + (l.width - 2 * kMargin - l.rowWidth) / 2;
    else if (l.counter == 1) l.x = l.left + kMargin;
    else l.x = l.startX + previousWidth + kMargin;
  } else if (s.pageStep) {
    l.x = l.left + l.width - kMargin;
    if (multi) l.y = l.counter == 1 ? l.top : l.startY - (previousWidth + kGap);
    else l.y = l.top - l.columnLength / 2 + l.rowWidth / 2;
  } else {
    l.x = l.left + kMargin;
    if (multi) l.y = l.counter == 1 ? l.top - l.columnLength : l.startY + previousWidth + kGap;
    else l.y = l.top - l.columnLength / 2 - l.rowWidth / 2;
  }
  l.startX = l.x;
  l.startY = l.y;
}

void PotencialListLayoutInit(int32_t columnMode) {
  Layout& l = L();
  l.counter = 1;
  l.header = l.s.headerText;
  l.header.alignment = 4;
  for (auto [to, from] : {std::pair<TextAttrib*, TextAttrib*>{&l.plan, &l.s.planText}, {&l.foreign, &l.s.foreignText},
                          {&l.number, &l.s.numberText}, {&l.cost, &l.s.costCodeText}}) {
    *to = *from;
    to->alignment = 3;
  }
  l.angle = l.s.pageScape ? 0 : l.s.pageStep ? -90 : 90;
  PotencialListColumnStart(columnMode);
}

namespace {

bool Fits(double depth) {
  const Layout& l = L();
  if (l.s.pageScape) return !(l.y - depth < l.top - l.columnLength);
  if (l.s.pageStep) return !(l.x - depth < l.left + kMargin);
  return !(l.x + depth > l.left + l.width - kMargin);
}

bool ColumnFitsAcross() {
  const Layout& l = L();
  if (l.s.pageScape) return l.x + l.rowWidth <= l.left + l.width - kMargin;
  if (l.s.pageStep) return l.y - l.rowWidth >= l.top - l.columnLength;
  return l.y + l.rowWidth <= l.top;
}

void PageNext() {
  Order_Markered_Elems();
  PageSaveWithProgress(CurrentPage(), 1);
  FieldStateRecord& state = CurrentFieldState();
  state.pageNumber = static_cast<int16_t>(state.pageNumber + 1);
  PageLoadWithProgress(state.pageNumber);
}

void NewPage(int columnMode) {
  FieldStateRecord& state = CurrentFieldState();
  state.pageNumber = static_cast<int16_t>(state.pageNumber + 1);
  PageLoadWithProgress(state.pageNumber);
  PotencialListLayoutInit(columnMode);
}

}  // namespace

int32_t PotencialListPageBreak(int32_t columnMode, int32_t move, double depth) {
  Layout& l = L();
  if (Fits(depth)) return 0;
  if (!move) return 1;
  while (l.s.coulomn > 1 && l.counter < 5 && columnMode) {
    ++l.counter;
    PotencialListColumnStart(columnMode);
    if (ColumnFitsAcross()) return 1;
    break;
  }
  PageNext();
  l.counter = 1;
  PotencialListColumnStart(columnMode);
  return 1;
}

void PotencialListHeaderDraw(int32_t planTextId) {
  Layout& l = L();
  char text[128] = "";
  PlanString(planTextId, text, sizeof text);
  double x, y;
  Offset(l.x, l.y, l.rowWidth / 2, 0, &x, &y);
  TextRecordWrite(&l.header, x, y, l.angle, 0, text);
  if (ProgressOption(kOptionShowPages)) TextDraw(3);
  AppendAutoTitleName(text);
  Offset(l.x, l.y, 0, l.s.headerDist, &l.x, &l.y);
}

void PotencialListFrameDraw() {
  Layout& l = L();
  const double across = l.s.pageScape ? l.startY - l.y : l.s.pageStep ? l.startX - l.x : l.x - l.startX;
  const double keepX = l.x, keepY = l.y;
  l.x = l.startX;
  l.y = l.startY;
  const double depth = std::abs(across);
  Line(l.s.frameLine, 0, 0, l.rowWidth, 0);
  Line(l.s.frameLine, l.rowWidth, 0, l.rowWidth, depth);
  Line(l.s.frameLine, l.rowWidth, depth, 0, depth);
  Line(l.s.frameLine, 0, depth, 0, 0);
  l.x = keepX;
  l.y = keepY;
}

void PotencialListRowDraw(int32_t entry, int32_t foreignRow, int32_t* rowCounter) {
  Layout& l = L();
  const Settings& s = l.s;
  PotencialListEntry e{};
  if (PotencialListEntryGet(entry, &e) != 0) return;
  ++*rowCounter;
  if (!Fits(s.dataDist)) {
    PotencialListFrameDraw();
    const int page = CurrentPage();
    PotencialListPageBreak(1, 1, s.dataDist);
    if (CurrentPage() != page) PotencialListHeaderDraw(foreignRow ? kForeignHeader : kLocalHeader);
    l.startX = l.x;
    l.startY = l.y;
  }
  Offset(l.x, l.y, 0, s.dataDist, &l.x, &l.y);
  if (Fits(s.dataDist)) Line(s.separatorLine, 0, 0, l.rowWidth, 0);
  const double N = s.isNumbering ? s.numberSize : 0;
  const double F = foreignRow ? s.foreignSize : 0;
  if (PlanNatureModeByte() != 0 && (e.marks & 1)) {
    double ax, ay, bx, by;
    Offset(l.x, l.y, 0, 0, &ax, &ay);
    Offset(l.x, l.y, l.rowWidth, -s.dataDist, &bx, &by);
    DrawChangeMark(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay));
  }
  Line(s.signLine, s.pointSize + s.signSize + N, -s.dataDist / 2, s.pointSize + s.signSize + N + s.separatorSize,
       -s.dataDist / 2);
  if (s.isNumbering) {
    char number[16];
    std::snprintf(number, sizeof number, "%i.", *rowCounter);
    Text(l.number, s.numberSizeX, number);
  }
  Text(l.plan, N + s.signSizeX, Field(e.fromSign, sizeof e.fromSign));
  Text(l.plan, N + s.signSize + s.pointSizeX, Field(e.fromPoint, sizeof e.fromPoint));
  const TextAttrib& rest = foreignRow ? l.foreign : l.plan;
  if (foreignRow)
    Text(l.foreign, N + s.pointSize + s.signSize + s.separatorSize + s.foreignSizeX,
         Field(e.toField, sizeof e.toField) + Field(e.toPlace, sizeof e.toPlace));
  Text(rest, N + s.pointSize + s.signSize + s.separatorSize + F + s.signSizeX, Field(e.toSign, sizeof e.toSign));
  Text(rest, N + 2 * s.signSize + s.pointSize + s.separatorSize + F + s.pointSizeX, Field(e.toPoint, sizeof e.toPoint));
  const double after = N + 2 * (s.pointSize + s.signSize) + s.separatorSize + F;
  if (s.isWireSign) {
    double x, y;
    Offset(l.x, l.y, after + s.wireSignSizeX, -s.dataDist / 2, &x, &y);
    DrawWireTypeMark(e.wireType, x, y, 1);
  }
  if (s.isCostCode) {
    static const int kStateTexts[5] = {283, 284, 285, 286, 293};
    char text[64] = "???";
    if (e.state <= 4) PlanString(kStateTexts[e.state], text, sizeof text);
    TextAttrib cost = l.cost;
    if (e.state == 2) cost.color = 1;
    Text(cost, after + (s.isWireSign ? s.wireSignSize : 0) + s.costSizeX, text);
  }
}

namespace {

// The table pages of the list's `count` entries: first those inside the field and place,
// then those leading out of them.
void PotencialTablePagesDraw(int32_t count) {
  Layout& l = L();
  l = Layout{};
  l.s = Read();
  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  const BaseState* base = ModuleBaseState();
  if (frame && base && (frame->Flags & kFrameSet)) {
    double lim[4];
    std::memcpy(lim, base->DrawingExtent, sizeof lim);
    l.top = lim[3] - 10;
    l.left = lim[0] + 5 + frame->FirstX;
    l.width = lim[2] - lim[0] - 10 - frame->FirstX;
    l.firstLength = lim[3] - lim[1] - 10 - frame->FirstY;
    l.laterLength = lim[3] - lim[1] - 10 - frame->FollowY;
  } else {
    l.top = 250;
    l.left = -8;
    l.width = 410;
    l.firstLength = 242;
    l.laterLength = 269;
  }
  l.section = 1;
  int rows = 0;
  bool local = false, openedPage = false;
  for (int i = 0; i < count; ++i) {
    PotencialListEntry e{};
    PotencialListEntryGet(i, &e);
    if (e.toField[0] || e.toPlace[0]) continue;
    if (!local) {
      NewPage(1);
      PotencialListHeaderDraw(kLocalHeader);
      l.startX = l.x;
      l.startY = l.y;
      local = true;
    }
    if (!WorkerKeepRunning()) return;
    PotencialListRowDraw(i, 0, &rows);
  }
  if (local) {
    PotencialListFrameDraw();
    if (l.s.onePage) {
      const int page = CurrentPage();
      PotencialListPageBreak(1, 1, l.width + l.firstLength);
      openedPage = CurrentPage() != page;
    } else {
      Order_Markered_Elems();
      PageSaveWithProgress(CurrentPage(), 1);
    }
  }
  l.section = 2;
  bool foreign = false;
  for (int i = 0; i < count; ++i) {
    PotencialListEntry e{};
    PotencialListEntryGet(i, &e);
    if (!e.toField[0] && !e.toPlace[0]) continue;
    if (!foreign) {
      if (!local) {
        NewPage(1);
      } else if (l.s.onePage) {
        l.rowWidth = PotencialListRowWidth();
        // Side by side the break after the local rows already stands at the next column;
        // one centred column is centred again for the wider rows.
        if (!ColumnFitsAcross()) {
          PotencialListPageBreak(1, 1, l.width + l.firstLength);
        } else if (l.s.coulomn > 1) {
          l.startX = l.x;
          l.startY = l.y;
        } else {
          PotencialListColumnStart(1);
        }
      } else {
        l.counter = 6;
        NewPage(1);
      }
      if (!WorkerKeepRunning()) return;
      PotencialListHeaderDraw(kForeignHeader);
      l.startX = l.x;
      l.startY = l.y;
      foreign = true;
    }
    if (!WorkerKeepRunning()) return;
    PotencialListRowDraw(i, 1, &rows);
  }
  if (foreign) {
    PotencialListFrameDraw();
    Order_Markered_Elems();
    PageSaveWithProgress(CurrentPage(), 1);
  } else if (openedPage) {
    CurrentFieldState().pageNumber = static_cast<int16_t>(CurrentPage() - 1);
  } else if (local && l.s.onePage) {
    Order_Markered_Elems();
    PageSaveWithProgress(CurrentPage(), 1);
  }
}

bool ListPagesChosen() {
  const int32_t choice = FittingGeneration().choice;
  return choice == kFitGenerateConnectionList ||
         (choice == kFitGenerateAll && FittingSettingWord(kFitConnectionListOption) != 0);
}

void ListProgressText() {
  char progress[200] = "";
  ElSysString(kProgressText, progress, sizeof progress);
  ProgressInfoText(progress);
}

}  // namespace

void PotencialListPagesDraw() {
  if (!ListPagesChosen()) return;
  ListProgressText();
  if (!PotencialListCollecting() || PotencialListCount() == 0) return;
  PotencialTablePagesDraw(PotencialListCount());
}

}  // namespace fittingplans
