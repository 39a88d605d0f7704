// The channel network page of the analysis.
#include "network/network_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_settings.h"
#include "network/analysis_worker.h"
#include "base/network_tables.h"
#include "base/network_texts.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "line_draw.h"
#include "work_area.h"
#include "record_render.h"
#include "text_draw.h"
#include "view.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Draws the routing network onto a page of its own: the current page is stored, a new page takes
// over its sheet settings, and the segments of the network tables go onto one layer. The sheet is
// then enlarged if the drawing needs it and the page is stored last, so that it holds the final
// size, layers and title. The steps share the host's single drawing settings record, which always
// describes the page currently loaded.
constexpr int32_t kNetworkPageLayer = 2;
constexpr int32_t kLastPage = 511;
constexpr int32_t kPageTitleText = 428;
constexpr int32_t kAutoTitlePlanString = 220;
constexpr char kTitleLayerName[] = "Kábelcsatorna-hálózat";

// Null when there is no host or it has no settings record; the callers then leave before they
// change anything on the page.
DrawingSettings* Sheet() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

bool ScreenOn() { return ProgressOption(kOptionPagesShown) != 0; }

}  // namespace

int32_t GeneratedPageStart(int32_t page, int32_t titleTexts) {
  DrawingSettings* sheet = Sheet();
  FieldStateRecord& field = CurrentFieldState();
  if (!sheet || page < 1 || page > kLastPage + 1) return 0;
  // A full copy is needed because the page load below replaces the contents of the record that
  // `sheet` points to.
  const DrawingSettings kept = *sheet;
  // The current page has to be stored before the load, which puts another page in its place.
  GeneratedPageStore(field.pageNumber, titleTexts);
  PageLoadScreenOff(page);
  // What a page of that number held before (a page of an earlier run) is not drawn over;
  // its file stays until the new page's store replaces it whole.
  all_grafik_layers_clear();
  // Only the fields in front of Colors are carried over as a block. The origin is copied
  // separately, and the remaining fields stay as the load left them.
  std::memcpy(sheet, &kept, offsetof(DrawingSettings, Colors));
  sheet->OriginX = kept.OriginX;
  sheet->OriginY = kept.OriginY;
  SetDrawingSize();
  GeneratedPageMade(page);
  return page;
}

int32_t FitSheetToDrawing(const double min[2], const double max[2]) {
  DrawingSettings* s = Sheet();
  if (!s) return 0;
  // A scale of zero or less counts as 1, which also keeps the divisions by scale below valid.
  const double scale = s->DrawingScale > 0 ? s->DrawingScale : 1.0;
  // The clamp keeps the sizes within the int16_t range, so the casts below cannot overflow.
  auto paper = [](double v) { return std::clamp(v, -32768.0, 32767.0); };
  // The 20 added to the width leaves 10 on either side; the 38 added to the height leaves 28 below
  // and 10 above. At scale 0.5 an extent 1000 wide needs 500 + 20 = 520.
  const double neededW = paper(std::floor((max[0] - min[0]) * scale + 0.5) + 20);
  const double neededH = paper(std::floor((max[1] - min[1]) * scale + 0.5) + 38);
  const int16_t width = static_cast<int16_t>(std::max<double>(s->PaperWidth, neededW));
  const int16_t height = static_cast<int16_t>(std::max<double>(s->PaperHeight, neededH));
  // The sheet never shrinks: each side takes the larger of its present and needed size. When both
  // already suffice, the origin stays too.
  if (width <= s->PaperWidth && height <= s->PaperHeight) return 0;
  s->PaperWidth = width;
  s->PaperHeight = height;
  // The margins are paper sizes, so they are divided by the scale to become plan units: at scale
  // 0.5 the origin lies 20 to the left of the drawing.
  s->OriginX = min[0] - 10 / scale;
  s->OriginY = min[1] - 28 / scale;
  SetDrawingSize();
  return 1;
}

void DrawChannelNetworkPage() {
  NetworkStepTitle(kPageTitleText);
  DrawingSettings* sheet = Sheet();
  if (!sheet) return;
  const int32_t titles = ChannelAnalyzeSettingsRecord().PageTitleTexts;
  AnalysisProgressExpect(1);
  // The network page starts the pages the run makes anew, right after the analysed pages.
  const int32_t page = GeneratedPageStart(Network().analysedPageCount, titles);
  if (page == 0) return;
  AnalysisWorker().networkPage = page;
  grafik_layer_clear(kNetworkPageLayer, 0);
  SetWriteLayer(kNetworkPageLayer);
  sheet->ActiveLayer = kNetworkPageLayer;
  NetworkTables& n = Network();
  for (int32_t i = 0; i < n.segments.Count; ++i) {
    // A stop ends only the drawing of segments; what was drawn so far is still fitted and stored
    // as a page.
    if (!WorkerKeepRunning()) break;
    const ChanelSegment& s = n.segmentRows[i];
    cablelists::cableways::DrawSegmentWithTicks(s, 0, ScreenOn());
    cablelists::cableways::DrawSegmentNumber(s, i, ScreenOn());
    // PlaceIndex is read only for segments that carry this flag.
    if (s.Kind & kSegmentAtPlace) {
      const PlaceData& d = PlaceRow(s.PlaceIndex).data.data;
      // The designation fields may fill their arrays without a terminator, so their length is
      // bounded by the array size.
      const std::string f(d.installation, strnlen(d.installation, sizeof d.installation));
      const std::string p(d.location, strnlen(d.location, sizeof d.location));
      cablelists::cableways::DrawSegmentPlaceLabel(s, 1, f.c_str(), p.c_str(), ScreenOn());
    }
  }
  double min[2] = {-200, -200}, max[2] = {200, 200};
  if (RajzHatarKeres(min, max, nullptr, 0) == 1) FitSheetToDrawing(min, max);
  const int32_t mode = AnalysisWorker().mode;
  // List pages follow when they are the mode itself, or when all phases run and their flag is set;
  // this page then gets no title here.
  const bool listPagesFollow = (mode == kModeAllPhases && (ChannelPlanningSettingsRecord().PhaseFlags & kPhaseCombListPages)) ||
                               mode == kPhaseCombListPages;
  if (!listPagesFollow) {
    // The title goes onto layer 3, which the page took hidden and unnamed from its title
    // block: it would neither show nor print.
    PageJobLayerShow(kTitleLayerName);
    char title[256] = "";
    PlanString(kAutoTitlePlanString, title, sizeof title);
    AppendAutoTitleName(title);
  }
  GeneratedPageStore(page, titles);
  PageProgressAdvance(1);
}
