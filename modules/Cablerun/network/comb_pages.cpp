// The comb overview page and the comb table pages, appended after the analysed pages.
#include "network/comb_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "channels/channel_drawing.h"
#include "combs/comb_command.h"
#include "combs/comb_drawing.h"
#include "drawing_settings.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_settings.h"
#include "network/analysis_worker.h"
#include "network/comb_steps.h"
#include "network/network_page.h"
#include "base/network_tables.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plandata/stamp.h"
#include "plandata/technical_plan_database.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kLastPage = 511;
constexpr int32_t kListTitle = 220, kTableTitle = 221;
constexpr int32_t kCombLayer = 3;
constexpr char kCombLayerName[] = "Kábelfésűk";
constexpr double kColumnGap = 5.0, kMarginLeft = 10.0, kMarginBottom = 28.0, kMarginTop = 10.0;

DrawingSettings* Sheet() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

double Scale() {
  const DrawingSettings* s = Sheet();
  return s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
}

int32_t TitleTexts() { return ChannelAnalyzeSettingsRecord().PageTitleTexts; }

bool Rows() { return ChannelAnalyzeSettingsRecord().pageSettings.PageFormFlags & 0x01; }
bool RowsRight() { return Rows() && (ChannelAnalyzeSettingsRecord().pageSettings.PageFormFlags & 0x02); }

std::string PlanStringText(int32_t planString) {
  char title[256] = "";
  PlanString(planString, title, sizeof title);
  return title;
}

void AutoTitleOf(int32_t planString) {
  char title[256] = "";
  PlanString(planString, title, sizeof title);
  AppendAutoTitleName(title);
}

// The generated page's sheet from the analysis' plan page settings.
void PlanPageSheetApply() {
  const PlanPageSettings& p = ChannelAnalyzeSettingsRecord().pageSettings;
  DrawingSettings* s = Sheet();
  if (!p.set || !s) return;
  std::memcpy(s->UnitText, p.LengthUnit, sizeof s->UnitText);
  std::memcpy(s->ScaleText, p.ScaleText, sizeof s->ScaleText);
  s->UnitFactor = p.LengthUnitFactor;
  s->ScaleFactor = p.ScaleFactor;
  s->DrawingScale = p.LengthUnitFactor * p.ScaleFactor;
  s->PaperWidth = p.PageWidth;
  s->PaperHeight = p.PageHeight;
  SetDrawingSize();
  if (ProgressOption(kOptionPagesShown)) ViewSet();
}

struct Area {
  double left, right, bottom, top;
};
Area UsableArea() {
  const DrawingSettings* s = Sheet();
  const double scale = Scale();
  const double ox = s ? s->OriginX : 0, oy = s ? s->OriginY : 0;
  const double w = s ? s->PaperWidth : 420, h = s ? s->PaperHeight : 297;
  // A title block the host draws takes its width on the left and its height below.
  double left = kMarginLeft, bottom = kMarginBottom;
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->StampArea && (host->StampArea->Flags & 0x1)) {
    left = host->StampArea->FollowX + kMarginTop;
    bottom = host->StampArea->FirstY + kMarginTop;
  }
  return {ox + left / scale, ox + (w - kMarginTop) / scale, oy + bottom / scale, oy + (h - kMarginTop) / scale};
}

// The first drawing's point on a page: at the top left corner in columns, the top right
// in rows to the left, the bottom left in rows to the right.
void PageStartPoint(GeneratedFlow& f, const double c[8]) {
  const Area a = UsableArea();
  if (!Rows()) f.point[0] = a.left, f.point[1] = a.top - c[1];
  else if (!RowsRight()) f.point[0] = a.right - c[0], f.point[1] = a.top;
  else f.point[0] = a.left - c[0], f.point[1] = a.bottom;
}

void NewGeneratedPage(GeneratedFlow& f, const double c[8], int32_t titleString) {
  const int32_t page = GeneratedPageNext();
  if (!GeneratedPageAllowed(page)) {
    f.full = 1;
    return;
  }
  // Until the generation settings give the generated pages a sheet of their own, they
  // keep the drawing's sheet and scale: a page loaded blank has the default sheet at
  // full size, which the sections and tables drawn in plan units do not fit.
  if (ChannelAnalyzeSettingsRecord().pageSettings.set || GeneratedPageStart(page, TitleTexts()) == 0) {
    GeneratedPageStore(CurrentFieldState().pageNumber, TitleTexts());
    // A page of that number from an earlier run is not drawn over, and its file stays
    // until the new page's store replaces it whole.
    PageLoadScreenOff(page);
    all_grafik_layers_clear();
    PlanPageSheetApply();
  }
  StampFileLoad(kTechnicalPlanKind, page, 1, false);
  AutoTitleOf(titleString);
  GeneratedPageMade(page);
  AnalysisProgressPageMade();
  f.newPage = 0;
  f.titleFlag = 1;
  f.extent[0] = f.extent[1] = 0;
  f.pageEmpty = 1;
  PageStartPoint(f, c);
}

}  // namespace

void GeneratedPageAdvance(GeneratedFlow& f, const double c[8], double& usable, int32_t titleString) {
  usable = 0;
  const bool rows = Rows(), right = RowsRight();
  const double w = !rows ? c[4] - c[0] : (!right ? c[0] - c[4] : c[4] - c[0]);
  const double h = !rows || !right ? c[1] - c[5] : c[5] - c[1];
  const double gap = kColumnGap / Scale();
  const Area a = UsableArea();
  bool startPage = f.newPage != 0;
  if (!startPage) {
    double* P = f.point;
    double* E = f.extent;
    if (!rows) {
      P[1] -= E[1];
      if (P[1] - h < a.bottom) {
        if (a.top - a.bottom < h) usable = a.top - a.bottom;
        P[1] = a.top;
        P[0] += E[0] + gap;
        E[0] = 0;
        if (P[0] + w > a.right) startPage = true;
        else P[1] -= c[1];
      }
    } else if (!right) {
      P[0] -= E[0];
      if (P[0] - w < a.left) {
        if (a.right - a.left < w) usable = a.right - a.left;
        P[0] = a.right;
        P[1] -= E[1] + gap;
        E[1] = 0;
        if (P[1] - h < a.bottom) startPage = true;
        else P[0] -= c[0];
      }
    } else {
      P[0] += E[0];
      if (P[0] + w > a.right) {
        if (a.right - a.left < w) usable = a.right - a.left;
        P[0] = a.left;
        P[1] += E[1] + gap;
        E[1] = 0;
        if (P[1] + h > a.top) startPage = true;
        else P[0] -= c[0];
      }
    }
  }
  // A drawing larger than a whole page goes onto the page just started, reported through
  // `usable`: a further page would hold it no better and leave this one empty.
  if (startPage && f.newPage == 0 && f.pageEmpty) {
    PageStartPoint(f, c);
    startPage = false;
  }
  if (startPage) NewGeneratedPage(f, c, titleString);
  if (f.full) return;
  if (w > 0 || h > 0) f.pageEmpty = 0;
  if (!rows) {
    f.extent[0] = std::max(f.extent[0], w);
    f.extent[1] = h;
  } else {
    f.extent[0] = w;
    f.extent[1] = std::max(f.extent[1], h);
  }
}

bool GeneratedStepPagesReplaceTitled(int32_t titleString) {
  return GeneratedStepPagesReplace(PlanStringText(titleString), Network().analysedPageCount);
}

void DrawCombTablePages() {
  const PasteScaleOne scale;
  GeneratedFlow flow;
  bool first = true;
  const bool rows = Rows(), right = RowsRight();
  for (const CombTableRow& row : CombTable()) {
    if (!WorkerKeepRunning()) return;
    if (!(row.Attributes.settings.layoutFlags & 0x02)) continue;
    if (first) {
      const double none[8] = {};
      double usable = 0;
      if (!GeneratedStepPagesReplaceTitled(kTableTitle)) return;
      GeneratedPageAdvance(flow, none, usable, kTableTitle);
      first = false;
      if (flow.full) break;
    }
    CombAttributes a = row.Attributes;
    a.offsetX = a.offsetY = 0;
    a.settings.layoutFlags = 3;
    a.settings.sideFlags = 0x05;
    a.settings.directionFlags = rows ? 0x20 : 0x10;
    a.settings.angle = !rows ? 0.0 : (!right ? -90.0 : 90.0);
    const int32_t count = static_cast<int32_t>(row.Cables.size());
    const double rowHeight = a.settings.rowHeight / Scale();
    int32_t begin = 0, end = count, k = 0;
    uint8_t mode = 1;
    bool cut = false;
    do {
      double corners[8];
      DrawingDataAdress(0);
      DrawCableComb(a, row.ChanelAtComb.settings, corners, begin, end, row.Cables.data(), mode);
      double usable = 0;
      GeneratedPageAdvance(flow, corners, usable, kTableTitle);
      if (flow.full) break;
      if (usable > 0 && rowHeight > 0) {
        k = std::max(1, static_cast<int32_t>(usable / rowHeight) - 1);
        end = std::min(begin + k, count);
        cut = true;
        DrawingDataAdress(0);
        DrawCableComb(a, row.ChanelAtComb.settings, corners, begin, end, row.Cables.data(), begin == 0 ? 3 : 7);
      }
      // Graphic type 0: the comb scans of the analysis do not take the table for a comb.
      WriteCombElementData(a, corners, 0);
      PastePlacedAt(flow.point[0], flow.point[1], false);
      if (!WorkerKeepRunning()) return;
      // Each comb names itself in the page's title, and again on each page it goes on to.
      if (begin == 0) flow.titleFlag = 1;
      if (flow.titleFlag) {
        AppendAutoTitleName((std::string(" ") + std::string(a.settings.code, strnlen(a.settings.code, 5))).c_str());
        flow.titleFlag = 0;
      }
      if (!cut) break;
      const int32_t e = end + k;
      begin = end;
      end = std::min(e, count);
      mode = e < count ? 7 : 5;
    } while (begin < count);
    if (flow.full) break;
  }
  if (!first) GeneratedPageStore(CurrentFieldState().pageNumber, TitleTexts());
}

void DrawCombListPages() {
  const AnalysisWorkerState& w = AnalysisWorker();
  // Nothing to list and no network page to finish: a page now would stand empty in the plan.
  if (w.networkPage <= 0 && CombTable().empty()) return;
  AnalysisProgressExpect(1);
  if (w.networkPage > 0) {
    // The combs go onto the network page this run drew, over its channel pieces.
    PageLoadWithProgress(w.networkPage);
    StampFileLoad(kTechnicalPlanKind, w.networkPage, 1, false);
    AutoTitle() = AutoTitleState{};
  } else {
    // The network page an earlier run drew, right after the analysed pages, carries the
    // same title and holds the combs of that run: it stays.
    if (!GeneratedStepPagesReplace(PlanStringText(kListTitle), Network().analysedPageCount + 1)) return;
    if (GeneratedPageStart(GeneratedPageNext(), TitleTexts()) == 0) return;
  }
  FindAutoTitlePlaceholder();
  // The combs and the page's title go onto layer 3, which the network page took hidden
  // and unnamed from its title block: they would neither show nor print.
  PageJobLayerShow(kCombLayerName);
  SetWriteLayer(kCombLayer);
  if (DrawingSettings* sheet = Sheet()) sheet->ActiveLayer = kCombLayer;
  {
    const PasteScaleOne scale;
    for (const CombTableRow& row : CombTable()) {
      if (!WorkerKeepRunning()) return;
      double corners[8];
      DrawingDataAdress(0);
      DrawCableComb(row.Attributes, row.ChanelAtComb.settings, corners, 0, static_cast<int32_t>(row.Cables.size()),
                    row.Cables.data(), 0);
      WriteCombElementData(row.Attributes, corners, kCombGroupType);
      PastePlacedAt(row.PosX, row.PosY, false);
    }
  }
  double min[2] = {-200, -200}, max[2] = {200, 200};
  if (RajzHatarKeres(min, max, nullptr, 0) == 1) FitSheetToDrawing(min, max);
  StampFileLoad(kTechnicalPlanKind, CurrentFieldState().pageNumber, 1, false);
  AutoTitleOf(kListTitle);
  GeneratedPageStore(CurrentFieldState().pageNumber, TitleTexts());
  PageProgressAdvance(1);
}
