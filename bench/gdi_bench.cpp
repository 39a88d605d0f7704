// GDI drawing speed: 100,000 line segments and 10,000 texts into a 1920x1080 memory
// DC, beside plain cairo drawing the same figures into an image of the same size in the
// same run. The layer may add at most 30% (compare Scene/Gdi with Scene/Cairo).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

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

void RunGdi(benchmark::State& state, bool lines, bool texts) {
  TheScene();
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (auto _ : state) {
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    DrawGdi(dc, lines, texts);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void RunCairo(benchmark::State& state, bool lines, bool texts) {
  TheScene();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    DrawCairo(cr, lines, texts);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}

void BM_Scene_Gdi(benchmark::State& state) { RunGdi(state, true, true); }
void BM_Scene_Cairo(benchmark::State& state) { RunCairo(state, true, true); }
void BM_Lines_Gdi(benchmark::State& state) { RunGdi(state, true, false); }
void BM_Lines_Cairo(benchmark::State& state) { RunCairo(state, true, false); }
void BM_Texts_Gdi(benchmark::State& state) { RunGdi(state, false, true); }
void BM_Texts_Cairo(benchmark::State& state) { RunCairo(state, false, true); }

BENCHMARK(BM_Scene_Gdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene_Cairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_Gdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_Cairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Texts_Gdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Texts_Cairo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
