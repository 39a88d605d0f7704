// Test support: a black 400 x 250 memory canvas that the screen drawing of a module paints
// into (the host's module draw context), the view showing the drawing from (0, 0) to
// (400, 250); the host's context is let go with the canvas.
#pragma once

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "host_base_state.h"
#include "view.h"
#include "win32.h"

class ModuleCanvas {
 public:
  static constexpr int kWidth = 400, kHeight = 250;

  explicit ModuleCanvas(ApplDllVezMu* host) : host_(host) {
    BaseState& base = *HostBaseState(host);
    const int32_t window[4] = {0, 0, kWidth - 1, kHeight - 1};
    std::memcpy(base.WindowRect, window, sizeof window);
    const double view[4] = {0, 0, kWidth, kHeight};
    std::memcpy(base.ViewRect, view, sizeof view);
    ViewSet();
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);
    kept_ = SelectObject(dc_, bitmap_);
    host->ModuleDrawDC = dc_;
    Clear();
  }
  ~ModuleCanvas() {
    host_->ModuleDrawDC = nullptr;
    SelectObject(dc_, kept_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  ModuleCanvas(const ModuleCanvas&) = delete;
  ModuleCanvas& operator=(const ModuleCanvas&) = delete;

  HDC dc() const { return dc_; }
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  void Clear() const {
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  int DrawnPixels() const {
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) drawn += Pixel(x, y) != 0;
    return drawn;
  }

 private:
  ApplDllVezMu* host_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ kept_ = nullptr;
};
