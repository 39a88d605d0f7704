// The X11 display backend on a private Xvfb (1920 x 1080), in one window of the size of
// the main window of the headless main job, showing that job's picture of the sample
// drawing (host/tests/fixtures/main_job_window.png):
// - BM_RubberBandMoveToScreen: the pointer is moved (XWarpPointer, as the server moves
//   it for a mouse), the window procedure draws an inverting rubber band from a fixed
//   corner and a cross at the pointer through a window DC, as the system's point input
//   does; the time runs until the cross is on the screen (read back with XGetImage).
// - BM_FullRepaintThroughBackend: the whole window is invalidated and repainted with
//   the picture (alternately the picture and its negative, so that every pixel
//   changes), and shown by the backend; the time runs until the server has it.
// - BM_FullRepaintPlainCairo: the baseline, plain cairo drawing the same two images to
//   the same X window through a cairo Xlib surface, until the server has it.
// Before each repaint the window is filled, untimed, with a colour neither picture holds,
// and after it rows across the window are read back; after the last the whole window is:
// both sides must show the picture they were given, every pixel read, so a side that
// paints nothing, only part of the window or another picture ends with an error.
// Drawing the sample itself (Drawcore32's redraw) is measured by drawcore_bench; this
// one measures what the display adds.
#include <benchmark/benchmark.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "checked_run.h"
#include "cp1250.h"
#include "win32.h"
#include "win32_user_display.h"
#include "xvfb_session.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels[2];  // the picture and its negative
  uint32_t blank = 0;               // a colour neither of the two holds
};

// The longest a side may take to show what it painted before its case ends with an error.
constexpr auto kShowLimit = std::chrono::seconds(5);

struct Bench {
  XvfbSession x{1920, 1080};
  Picture picture;
  HWND window = nullptr;
  Window xid = 0;
  int shown = 0;  // which of the two images the window paints
  POINT anchor{40, 40};
  POINT last{-1, -1};
  bool ready = false;
};

Bench* g_bench = nullptr;

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// The band and the cross, drawn inverting: drawing them again takes them away.
void DrawBand(HDC dc, POINT at) {
  SetROP2(dc, R2_NOT);
  MoveToEx(dc, g_bench->anchor.x, g_bench->anchor.y, nullptr);
  LineTo(dc, at.x, g_bench->anchor.y);
  LineTo(dc, at.x, at.y);
  MoveToEx(dc, at.x - 10, at.y, nullptr);
  LineTo(dc, at.x + 11, at.y);
  MoveToEx(dc, at.x, at.y - 10, nullptr);
  LineTo(dc, at.x, at.y + 11);
}

LRESULT CALLBACK BenchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Bench& b = *g_bench;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = b.picture.width;
    info.bmiHeader.biHeight = -b.picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    StretchDIBits(dc, 0, 0, b.picture.width, b.picture.height, 0, 0, b.picture.width, b.picture.height,
                  b.picture.pixels[b.shown].data(), &info, DIB_RGB_COLORS, SRCCOPY);
    EndPaint(hwnd, &ps);
    b.last = {-1, -1};
    return 0;
  }
  if (message == WM_MOUSEMOVE) {
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    HDC dc = GetDC(hwnd);
    if (b.last.x >= 0) DrawBand(dc, b.last);
    DrawBand(dc, at);
    ReleaseDC(hwnd, dc);
    b.last = at;
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool LoadPicture(Picture& p) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(TARVO_SAMPLE_PICTURE);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return false;
  p.width = cairo_image_surface_get_width(s);
  p.height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (auto& v : p.pixels) v.resize(size_t(p.width) * size_t(p.height));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint32_t v = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + size_t(y) * stride)[x];
      p.pixels[0][size_t(y) * size_t(p.width) + size_t(x)] = v & 0xFFFFFFu;
      p.pixels[1][size_t(y) * size_t(p.width) + size_t(x)] = ~v & 0xFFFFFFu;
    }
  cairo_surface_destroy(s);
  std::vector<bool> held(size_t(1) << 24);
  for (const auto& v : p.pixels)
    for (const uint32_t pixel : v) held[pixel] = true;
  p.blank = 0x5A3C96;
  while (held[p.blank]) p.blank = (p.blank + 0x010203u) & 0xFFFFFFu;
  return true;
}

Bench& Setup() {
  if (g_bench) return *g_bench;
  g_bench = new Bench;
  Bench& b = *g_bench;
  if (!b.x.ok() || !LoadPicture(b.picture) || !PlatformX11Open(b.x.display().c_str())) return b;
  WNDCLASSA wc{};
  wc.lpfnWndProc = BenchProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "X11BenchWindow";
  RegisterClassA(&wc);
  RECT frame{0, 0, b.picture.width, b.picture.height};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION, FALSE, 0);
  b.window = CreateWindowExA(0, "X11BenchWindow", "Mérés"_cp, WS_POPUP | WS_CAPTION, 0, 0,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  ShowWindow(b.window, SW_SHOW);
  UpdateWindow(b.window);
  for (int i = 0; i < 400 && !(b.xid = b.x.FindWindow("Mérés", true)); ++i) {
    Pump();
    usleep(5000);
  }
  b.ready = b.xid != 0;
  return b;
}

// The window on the server filled with the colour neither picture holds.
void Blank(Bench& b) {
  Display* d = b.x.connection();
  GC gc = XCreateGC(d, b.xid, 0, nullptr);
  XSetForeground(d, gc, b.picture.blank);
  XFillRectangle(d, b.xid, gc, 0, 0, static_cast<unsigned>(b.picture.width), static_cast<unsigned>(b.picture.height));
  XFreeGC(d, gc);
  XSync(d, False);
}

// The pixels of rows `y0` to `y0 + rows` of the window that are not those of the picture
// `shown`; -1 when the window could not be read.
int64_t DifferingPixels(Bench& b, int shown, int y0, int rows) {
  XImage* image = XGetImage(b.x.connection(), b.xid, 0, y0, static_cast<unsigned>(b.picture.width),
                            static_cast<unsigned>(rows), AllPlanes, ZPixmap);
  if (!image) return -1;
  int64_t differing = 0;
  const std::vector<uint32_t>& wanted = b.picture.pixels[shown];
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < b.picture.width; ++x)
      differing += (XGetPixel(image, x, y) & 0xFFFFFF) != wanted[size_t(y0 + y) * size_t(b.picture.width) + size_t(x)];
  XDestroyImage(image);
  return differing;
}

// After one timed repaint: eight rows spread over the window, from its top to its foot,
// must show the picture painted.
bool RowsShowThePicture(benchmark::State& state, Bench& b, int shown) {
  for (int k = 0; k < 8; ++k) {
    const int64_t differing = DifferingPixels(b, shown, (2 * k + 1) * b.picture.height / 16, 1);
    if (differing == 0) continue;
    state.SkipWithError(differing < 0 ? "the window could not be read back"
                                      : "a repaint left the window showing other pixels than its picture");
    return false;
  }
  return true;
}

unsigned long PixelAt(Bench& b, int x, int y) {
  XImage* image = XGetImage(b.x.connection(), b.xid, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

// After the timed repaints: the window on the server, blanked before the last of them,
// must show the picture last painted (its negative or itself), every pixel, whichever side
// painted it.
void WindowShowsThePicture(benchmark::State& state, Bench& b, int shown) {
  if (state.iterations() == 0) return;
  const int64_t differing = DifferingPixels(b, shown, 0, b.picture.height);
  if (differing < 0) return state.SkipWithError("the window could not be read back");
  state.counters["differing_pixels"] = static_cast<double>(differing);
  if (differing != 0) state.SkipWithError("the window shows other pixels than the picture painted");
}

void BM_RubberBandMoveToScreen(benchmark::State& state) {
  Bench& b = Setup();
  if (!b.ready) {
    state.SkipWithError("no Xvfb or no picture");
    return;
  }
  int ox = 0, oy = 0;
  b.x.Origin(b.xid, &ox, &oy);
  const POINT places[2] = {{700, 420}, {760, 500}};
  static int turn = 0;  // across the runs of the function: the pointer must really move
  for (auto _ : state) {
    const POINT to = places[turn++ & 1];
    // A point of the cross's arm (its middle is inverted twice).
    const unsigned long before = PixelAt(b, to.x + 5, to.y);
    const auto start = std::chrono::steady_clock::now();
    XWarpPointer(b.x.connection(), None, DefaultRootWindow(b.x.connection()), 0, 0, 0, 0, ox + to.x, oy + to.y);
    XFlush(b.x.connection());
    while (PixelAt(b, to.x + 5, to.y) == before) {
      if (std::chrono::steady_clock::now() - start > kShowLimit)
        return state.SkipWithError("the cross did not reach the screen");
      Pump();
      usleep(50);
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_RubberBandMoveToScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullRepaintThroughBackend(benchmark::State& state) {
  Bench& b = Setup();
  if (!b.ready) {
    state.SkipWithError("no Xvfb or no picture");
    return;
  }
  const int px = b.picture.width / 2, py = b.picture.height / 2;
  double paint = 0, show = 0;
  for (auto _ : state) {
    b.shown ^= 1;
    const unsigned long wanted = b.picture.pixels[b.shown][size_t(py) * size_t(b.picture.width) + size_t(px)];
    Blank(b);
    const auto start = std::chrono::steady_clock::now();
    InvalidateRect(b.window, nullptr, FALSE);
    UpdateWindow(b.window);
    const auto painted = std::chrono::steady_clock::now();
    Pump();  // the backend shows what was painted
    while (PixelAt(b, px, py) != wanted) {
      if (std::chrono::steady_clock::now() - painted > kShowLimit)
        return state.SkipWithError("the backend did not show the repaint");
      Pump();
      usleep(50);
    }
    const auto end = std::chrono::steady_clock::now();
    paint += std::chrono::duration<double>(painted - start).count();
    show += std::chrono::duration<double>(end - painted).count();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!RowsShowThePicture(state, b, b.shown)) return;
  }
  // The window procedure's painting (GDI) and the backend's showing of it, apart.
  state.counters["paint_ms"] = 1000 * paint / double(std::max<int64_t>(1, state.iterations()));
  state.counters["show_ms"] = 1000 * show / double(std::max<int64_t>(1, state.iterations()));
  WindowShowsThePicture(state, b, b.shown);
  state.SetItemsProcessed(state.iterations() * int64_t(b.picture.width) * b.picture.height);
}
BENCHMARK(BM_FullRepaintThroughBackend)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullRepaintPlainCairo(benchmark::State& state) {
  Bench& b = Setup();
  if (!b.ready) {
    state.SkipWithError("no Xvfb or no picture");
    return;
  }
  Display* d = b.x.connection();
  cairo_surface_t* target = cairo_xlib_surface_create(d, b.xid, DefaultVisual(d, DefaultScreen(d)),
                                                      b.picture.width, b.picture.height);
  cairo_surface_t* images[2];
  for (int i = 0; i < 2; ++i)
    images[i] = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(b.picture.pixels[i].data()),
                                                    CAIRO_FORMAT_RGB24, b.picture.width, b.picture.height,
                                                    b.picture.width * 4);
  int shown = 0;
  for (auto _ : state) {
    shown ^= 1;
    Blank(b);
    const auto start = std::chrono::steady_clock::now();
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, images[shown], 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    XSync(d, False);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!RowsShowThePicture(state, b, shown)) break;
  }
  if (!state.error_occurred()) WindowShowsThePicture(state, b, shown);
  for (auto* i : images) cairo_surface_destroy(i);
  cairo_surface_destroy(target);
  state.SetItemsProcessed(state.iterations() * int64_t(b.picture.width) * b.picture.height);
}
BENCHMARK(BM_FullRepaintPlainCairo)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int status = RunCheckedBenchmarks();
  PlatformX11Close();
  delete g_bench;  // and with it the X server
  return status;
}
