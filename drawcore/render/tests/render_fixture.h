// A started drawing database with a main window of its own: the host record points at
// the window, its work area and the base state's window rectangle.
#pragma once

#include "../../database/tests/drawing_fixture.h"
#include "drawing_settings.h"
#include "text_draw.h"

inline LRESULT CALLBACK RenderTestWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, m, wp, lp);
}

class RenderTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = RenderTestWindowProc;
    wc.lpszClassName = "RenderTestMain";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "RenderTestMain", "", WS_POPUP, 0, 0, 120, 90, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_TRUE(window_);
    host_->MainWindowHandle = window_;
    active_ = window_;
    host_->ActiveWindowRef = &active_;
    host_->WorkAreaRect = RECT{0, 0, 100, 80};
    const int32_t rect[4] = {0, 0, 99, 79};
    std::memcpy(state().WindowRect, rect, sizeof rect);
    state().DrawMode = R2_COPYPEN;
  }
  // One drawing unit per pixel over the 100 x 80 work area, no ortho frame, on white.
  void UseUnitView() {
    BaseState& s = state();
    s.XScale = s.YScale = 1;
    s.YXScaleRatio = 1;
    const double view[4] = {0, 0, 100, 80};
    std::memcpy(s.ViewRect, view, sizeof view);
    SetOrtho(s, OrthoFrame{});
    s.BackgroundColor = RGB(255, 255, 255);
  }
  // Font slot 0 is Arial with its metrics measured, at drawing scale 1, so that texts
  // have their real sizes.
  void UseArialFont() {
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    std::memset(d.Fonts, 0, sizeof d.Fonts);
    std::strcpy(d.Fonts[0].Name, "Arial");
    d.Fonts[0].CharSetWanted = 238;
    d.DrawingScale = 1;
    FontEllenorzes(0);
  }
  // The base's resource library copied onto the test drive and loaded as the base's
  // resources.
  HINSTANCE BaseResourcesLoad() {
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
    HINSTANCE library = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    host_->BaseResourceInstance = library;
    return library;
  }
  // An off-screen picture of the work area's size as the module device context the
  // output goes to; freed at the end of the test.
  void CanvasOpen() {
    HDC windowDc = GetDC(window_);
    canvas_ = CreateCompatibleDC(windowDc);
    canvasBitmap_ = CreateCompatibleBitmap(windowDc, 100, 80);
    ReleaseDC(window_, windowDc);
    SelectObject(canvas_, canvasBitmap_);
    const RECT all{0, 0, 100, 80};
    FillRect(canvas_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    host_->ModuleDrawDC = canvas_;
  }
  void TearDown() override {
    host_->ModuleDrawDC = nullptr;
    if (canvas_) DeleteDC(canvas_);
    if (canvasBitmap_) DeleteObject(canvasBitmap_);
    canvas_ = nullptr;
    canvasBitmap_ = nullptr;
    DestroyWindow(window_);
    DrawingTest::TearDown();
  }

  HWND window_ = nullptr;
  HWND active_ = nullptr;
  HDC canvas_ = nullptr;
  HBITMAP canvasBitmap_ = nullptr;
};
