// The screen redraw of a full circuit page: the sample project's circuit page drawing
// (Aram_2.Grf of its first field) with the overlays of a logical raster in which every
// other row carries a wire across the page and a terminal every ten columns, against
// the same page's drawing alone, in the same run and the same window. The overlays are
// the circuit module's post-redraw hook (`RasterPageRedraw`), drawn with the base's
// screen primitives. Before timing, both redraws are drawn once into a bitmap: the
// overlays must ink more than the drawing alone, so that neither side can skip its work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "checked_run.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base_window.h"
#include "frame/module_globals.h"
#include "frame/raster_redraw.h"
#include "logical/logical_page.h"
#include "plans/plan_pages.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "win32.h"
#include "win32_automation.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kWidth = 985;
constexpr int kHeight = 600;
constexpr size_t kSettingsSize = 15423;
constexpr size_t kDotRadiusAt = 998;

struct Base : BenchBase {
  uint8_t settings[kSettingsSize] = {};
};
Base* g_base = nullptr;

// Every other row a wire from column 2 to 77, a terminal with its dots every ten columns.
void RasterFill() {
  logical::ClearLogicalPage();
  logical::LogicalPage().pagePlace = 1;
  *logical::LogicalWordRef(1, 0, 0) = 1 << 2;
  for (int32_t row = 2; row < logical::kLogicalRows - 2; row += 2) {
    for (int32_t column = 2; column < logical::kLogicalColumns - 3; ++column) *logical::LogicalWordRef(2, column, row) |= 2;
    for (int32_t column = 5; column < logical::kLogicalColumns - 3; column += 10) {
      *logical::LogicalWordRef(1, column, row) |= 1 << 16;
      *logical::LogicalWordRef(3, column, row) = 2 << 3;
    }
  }
}

// The base with the page loaded and shown whole, the logical raster filled: null when
// it fails.
Base* Started() {
  static Base* base = [] {
    auto* b = g_base = new Base;
    if (!BenchBaseStart(*b, "Data/Mintaprojekt.All/MEZO__1/Aram_2.Grf", kWidth, kHeight, PlanPageSignature()))
      return static_cast<Base*>(nullptr);
    ApplDllVezMu& h = b->host;
    // What the circuit module sets up for its overlays: its host, the project settings
    // (the connection dot radius), the field's place and terminal types, the raster.
    const double radius = 0.5;
    std::memcpy(b->settings + kDotRadiusAt, &radius, sizeof radius);
    ModuleGlobalsRecord().host = &h;
    ModuleGlobalsRecord().settings = b->settings;
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    TerminalTypesDefaults(FieldRecords().terminalTypes);
    if (!logical::LogicalPageAllocate()) return static_cast<Base*>(nullptr);
    RasterFill();
    return b;
  }();
  AutomationLogClear();
  return base;
}

// The share of pixels off the background after one redraw into a bitmap.
double RedrawInked(Base* b) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  b->host.ModuleDrawDC = dc;
  WindowRedrawExt();
  b->host.ModuleDrawDC = nullptr;
  const COLORREF background = b->host.BaseStateRecord->BackgroundColor;
  int inked = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) inked += (GetPixel(dc, x, y) & 0xFFFFFFu) != (background & 0xFFFFFFu);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return 100.0 * inked / (kWidth * kHeight);
}

// Both redraws once: the overlays must add ink to the page's drawing.
bool OverlaysInk(benchmark::State& state, Base* b) {
  b->host.PostRedrawHook = nullptr;
  const double alone = RedrawInked(b);
  b->host.PostRedrawHook = RasterPageRedraw;
  const double overlaid = RedrawInked(b);
  state.counters["ink_page_%"] = alone;
  state.counters["ink_overlaid_%"] = overlaid;
  if (overlaid <= alone) {
    state.SkipWithError("the raster overlays drew nothing");
    return false;
  }
  return true;
}

void BM_CircuitPageWithRasterOverlays(benchmark::State& state) {
  Base* b = Started();
  if (!b) return state.SkipWithError("the base does not start");
  if (!OverlaysInk(state, b)) return;
  b->host.PostRedrawHook = RasterPageRedraw;
  for (auto _ : state) WindowRedraw();
  b->host.PostRedrawHook = nullptr;
}

void BM_CircuitPageDrawingAlone(benchmark::State& state) {
  Base* b = Started();
  if (!b) return state.SkipWithError("the base does not start");
  if (!OverlaysInk(state, b)) return;
  b->host.PostRedrawHook = nullptr;
  for (auto _ : state) WindowRedraw();
}

void TearDown() {
  Base* b = g_base;
  if (!b) return;
  logical::LogicalPageFree();
  ModuleGlobalsRecord().host = nullptr;
  ModuleGlobalsRecord().settings = nullptr;
  BenchBaseStop(*b);
  delete b;
  g_base = nullptr;
}

}  // namespace

BENCHMARK(BM_CircuitPageWithRasterOverlays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircuitPageDrawingAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  TearDown();
  return status;
}
