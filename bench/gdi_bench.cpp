// GDI drawing speed: 100,000 line segments and 10,000 texts into a 1920x1080 memory
// DC, beside plain cairo drawing the same figures into an image of the same size in the
// same run. The layer may add at most 30% (compare Scene/Gdi with Scene/Cairo). Both
// sides draw once untimed and their pixels are compared; a case whose sides leave fewer
// pixels of the same colour than its minimum ends with an error.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "checked_run.h"
#include "win32.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSegments = 100000;
constexpr int kTexts = 10000;

struct Segment {
  int x0, y0, x1, y1;
  COLORREF color;
};
struct Label {
  int x, y;
  std::string text;
};

// The same figures on every run: segments up to 200 pixels long, short labels.
struct Scene {
  std::vector<Segment> segments;
  std::vector<Label> labels;
  Scene() {
    uint32_t seed = 20261217;
    auto next = [&](int range) {
      seed = seed * 1664525u + 1013904223u;
      return int((seed >> 8) % uint32_t(range));
    };
    for (int i = 0; i < kSegments; ++i) {
      const int x = next(kWidth), y = next(kHeight);
      segments.push_back(Segment{x, y, std::min(kWidth - 1, x + next(200)), std::min(kHeight - 1, y + next(200)),
                                 RGB(next(256), next(256), next(256))});
    }
    for (int i = 0; i < kTexts; ++i)
      labels.push_back(Label{next(kWidth - 100), next(kHeight - 20), "K" + std::to_string(i) + " -X1:" + std::to_string(i % 97)});
  }
};

const Scene& TheScene() {
  static const Scene scene;
  return scene;
}

void DrawGdi(HDC dc, bool lines, bool texts) {
  const Scene& s = TheScene();
  if (lines) {
    COLORREF current = CLR_INVALID;
    HPEN pen = nullptr;
    for (const Segment& g : s.segments) {
      // Drawing code changes the pen when the colour changes; every segment here does.
      if (g.color != current) {
        HPEN next = CreatePen(PS_SOLID, 1, g.color);
        SelectObject(dc, next);
        if (pen) DeleteObject(pen);
        pen = next;
        current = g.color;
      }
      MoveToEx(dc, g.x0, g.y0, nullptr);
      LineTo(dc, g.x1, g.y1);
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
  if (texts) {
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    for (const Label& l : s.labels) TextOutA(dc, l.x, l.y, l.text.data(), int(l.text.size()));
    SelectObject(dc, old);
    DeleteObject(font);
  }
}

void DrawCairo(cairo_t* cr, bool lines, bool texts) {
  const Scene& s = TheScene();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (lines) {
    cairo_set_line_width(cr, 1);
    for (const Segment& g : s.segments) {
      cairo_set_source_rgb(cr, GetRValue(g.color) / 255.0, GetGValue(g.color) / 255.0, GetBValue(g.color) / 255.0);
      cairo_move_to(cr, g.x0 + 0.5, g.y0 + 0.5);
      cairo_line_to(cr, g.x1 + 0.5, g.y1 + 0.5);
      cairo_stroke(cr);
    }
  }
  if (texts) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const Label& l : s.labels) {
      cairo_move_to(cr, l.x, l.y + 12);
      cairo_show_text(cr, l.text.c_str());
    }
  }
}

// The pixels of a drawing, one 0xRRGGBB word each, row by row from the top.
using Pixels = std::vector<uint32_t>;

// A 32-bit bitmap of the scene's size selected into a memory DC.
struct GdiSurface {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  ~GdiSurface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Draw(bool lines, bool texts) {
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    DrawGdi(dc, lines, texts);
  }
  // Empty when the bits cannot be read.
  Pixels Read() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Pixels pixels(static_cast<size_t>(kWidth) * kHeight);
    SelectObject(dc, old);
    const int rows = GetDIBits(dc, bitmap, 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
    SelectObject(dc, bitmap);
    if (rows != kHeight) return {};
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;
    return pixels;
  }
};

// An RGB24 image of the scene's size.
struct CairoSurface {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  ~CairoSurface() { cairo_surface_destroy(surface); }
  void Draw(bool lines, bool texts) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    DrawCairo(cr, lines, texts);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  Pixels Read() {
    Pixels pixels(static_cast<size_t>(kWidth) * kHeight);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        pixels[static_cast<size_t>(y) * kWidth + x] =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x] & 0xFFFFFFu;
    return pixels;
  }
};

// One drawing of a side as its timed runs draw it, its pixels read back.
template <class Surface>
Pixels DrawnPixels(bool lines, bool texts) {
  Surface surface;
  surface.Draw(lines, texts);
  return surface.Read();
}

// The least share of pixels (percent) both sides must leave of the same colour. The
// texts come out the same pixel for pixel; the lines differ where the two rasterisers
// end a line or step along a diagonal (87.2 % the same, 94.2 % with the texts over
// them). Leaving out one segment and one label in 20 on one side brings the shares to
// 83.0 %, 90.4 % and 98.3 %: each minimum lies between.
double SameShareMinimum(bool lines, bool texts) {
  if (!lines) return 99.5;
  return texts ? 92.0 : 85.0;
}

// Both sides drawn once, untimed, and their pixels compared: the share of pixels of the
// same colour and the share each inks; false (and the case stopped) when too few agree.
bool BothSidesDrawAlike(benchmark::State& state, bool lines, bool texts) {
  const Pixels gdi = DrawnPixels<GdiSurface>(lines, texts), cairo = DrawnPixels<CairoSurface>(lines, texts);
  if (gdi.empty()) {
    state.SkipWithError("the GDI drawing could not be read back");
    return false;
  }
  int64_t same = 0, gdiInked = 0, cairoInked = 0;
  for (size_t i = 0; i < gdi.size(); ++i) {
    same += gdi[i] == cairo[i];
    gdiInked += gdi[i] != 0xFFFFFFu;
    cairoInked += cairo[i] != 0xFFFFFFu;
  }
  const double all = static_cast<double>(gdi.size());
  state.counters["same_percent"] = 100.0 * same / all;
  state.counters["inked_percent"] = 100.0 * gdiInked / all;
  state.counters["anchor_inked_percent"] = 100.0 * cairoInked / all;
  const double sharePercent = 100.0 * same / all, minimum = SameShareMinimum(lines, texts);
  if (sharePercent >= minimum) return true;
  char text[160];
  std::snprintf(text, sizeof text, "GDI and cairo leave %.1f %% of the pixels of the same colour, at least %.1f %% expected",
                sharePercent, minimum);
  state.SkipWithError(text);
  return false;
}

template <class Surface>
void Run(benchmark::State& state, bool lines, bool texts) {
  TheScene();
  if (!BothSidesDrawAlike(state, lines, texts)) return;
  Surface surface;
  for (auto _ : state) surface.Draw(lines, texts);
}

void BM_Scene_Gdi(benchmark::State& state) { Run<GdiSurface>(state, true, true); }
void BM_Scene_Cairo(benchmark::State& state) { Run<CairoSurface>(state, true, true); }
void BM_Lines_Gdi(benchmark::State& state) { Run<GdiSurface>(state, true, false); }
void BM_Lines_Cairo(benchmark::State& state) { Run<CairoSurface>(state, true, false); }
void BM_Texts_Gdi(benchmark::State& state) { Run<GdiSurface>(state, false, true); }
void BM_Texts_Cairo(benchmark::State& state) { Run<CairoSurface>(state, false, true); }

BENCHMARK(BM_Scene_Gdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene_Cairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_Gdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_Cairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Texts_Gdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Texts_Cairo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
