// The window redraw into the virtual display: grid thinning, the paper frame, the
// host's hooks with the capture bits cleared, the capture-mode redraw, and a golden
// image of a small drawing with a background layer and a highlighted element.
#include <cmath>

#include "coordinates.h"
#include "drawing_settings.h"
#include "golden_image.h"
#include "highlight.h"
#include "output_targets.h"
#include "record_render.h"
#include "render_fixture.h"
#include "user_transform.h"
#include "window_redraw.h"

namespace {

// The tests write a few records or settings, run a window redraw and inspect the pixels that reach
// a memory bitmap. Resize builds the work area, the virtual display and that bitmap together and
// sets one user unit per pixel, so expected positions can be given as plain numbers. The host's
// ModuleDrawDC points at the bitmap's context, which therefore has to be detached before the
// context is deleted. At and CountOf read the result, and the last test compares the whole bitmap
// with a stored image.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFrame = RGB(0, 0, 200);

int g_PreHookCalls = 0;
// -1 means that the hook has not run since SetUp.
int32_t g_BitsInHook = -1;
ApplDllVezMu* g_Host = nullptr;
// The host takes a plain function pointer, so the hook can reach the fixture's host only through
// the global g_Host.
void CountingPreRedrawHook(HDC) {
  ++g_PreHookCalls;
  g_BitsInHook = g_Host->CaptureListBits;
}

class WindowRedrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Resize(100, 80);
    BaseState& s = state();
    SetOrtho(s, OrthoFrame{});
    s.BackgroundColor = kWhite;
    s.BaseAxesShown = s.OrthoAxesShown = s.GridOn = 0;
    // Far larger than any view used here, so the paper frame stays out of the picture unless a
    // test sets a smaller extent.
    const double extent[4] = {-1000, -1000, 1000, 1000};
    std::memcpy(s.DrawingExtent, extent, sizeof extent);
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    for (size_t i = 0; i < std::size(d.Layers.States); ++i) d.Layers.States[i] = 1;
    d.Colors[0] = static_cast<int32_t>(kBlack);
    d.Colors[2] = static_cast<int32_t>(RGB(200, 0, 0));
    d.Colors[3] = static_cast<int32_t>(RGB(0, 150, 0));
    d.Colors[7] = static_cast<int32_t>(kFrame);
    std::memset(d.Fonts, 0, sizeof d.Fonts);
    // One named slot is enough: TextDrawScreen falls back to slot 0 when the wanted slot has no
    // face name.
    std::strcpy(d.Fonts[0].Name, "Arial");
    d.Fonts[0].CharSetWanted = 238;
    host_->SystemOptionBits = 0;
    host_->VirtualDisplayOn = 1;
    host_->CaptureListBits = 0;
    host_->PreRedrawHook = nullptr;
    host_->CommandRedrawHook = nullptr;
    const double zero = 0;
    SetTranszform(0, &zero, &zero, &zero);
    SetDrawLight();
    g_PreHookCalls = 0;
    g_BitsInHook = -1;
    g_Host = host_.get();
  }
  void TearDown() override {
    // The highlight and the hooks are undone before the base fixture is torn down, so that nothing
    // set by one test reaches the next.
    SetHighLightElemAdress(0);
    host_->PreRedrawHook = nullptr;
    host_->CommandRedrawHook = nullptr;
    host_->ModuleDrawDC = nullptr;
    CloseNewVirtualDisplay(0);
    // The context goes first, because a bitmap cannot be deleted while it is selected into one.
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    RenderTest::TearDown();
  }

  // The work area of width x height pixels, its virtual display, and the context the
  // screen copy lands in.
  void Resize(int width, int height) {
    // dc_ is null on the call from SetUp; a later call with another size first releases what the
    // earlier one made.
    if (dc_) {
      host_->ModuleDrawDC = nullptr;
      CloseNewVirtualDisplay(0);
      DeleteDC(dc_);
      DeleteObject(bitmap_);
    }
    host_->WorkAreaRect = RECT{0, 0, width, height};
    // The window rectangle holds the last pixel, not the one after it: 100 x 80 gives 0, 0, 99,
    // 79.
    const int32_t rect[4] = {0, 0, width - 1, height - 1};
    std::memcpy(state().WindowRect, rect, sizeof rect);
    const double view[4] = {0, 0, static_cast<double>(width - 1), static_cast<double>(height - 1)};
    std::memcpy(state().ViewRect, view, sizeof view);
    CreateNewVirtualDisplay();
    // Closing a temporary display gives back the view it saved: one unit per pixel is
    // set after it.
    state().XScale = state().YScale = 1;
    state().YXScaleRatio = 1;
    dc_ = CreateCompatibleDC(nullptr);
    HDC windowDc = GetDC(window_);
    // Made from the window's context, because a fresh memory context holds a monochrome bitmap and
    // one made to match it would lose the colours.
    bitmap_ = CreateCompatibleBitmap(windowDc, width, height);
    ReleaseDC(window_, windowDc);
    SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    host_->ModuleDrawDC = dc_;
  }

  // Takes user coordinates. A point outside the bitmap makes GetPixel return 0xFFFFFFFF, which the
  // mask turns into white, so a white result proves something only for points inside it.
  COLORREF At(double x, double y) {
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&x, &y, &px, &py);
    return GetPixel(dc_, px, py) & 0xFFFFFF;
  }
  int CountOf(COLORREF colour, int width, int height) {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += (GetPixel(dc_, x, y) & 0xFFFFFF) == colour;
    return n;
  }
  // record_write takes the element from the work area, so the line and its layer must be set
  // before it.
  void WriteSegment(int32_t layer, int32_t type, int32_t color, int32_t width, double x1, double y1, double x2,
                    double y2) {
    const double points[] = {x1, y1, x2, y2};
    LineAttrib a{type, color, width};
    SetLine(&a, 2, points);
    SetWriteLayer(layer);
    record_write(REC_POLYLINE);
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

// Steps under ten pixels are multiplied by two or three: 6 becomes 12, and 4 becomes 12 since 8 is
// still too close. For 3 even 9 is too close, so no grid appears.
TEST_F(WindowRedrawTest, GridNodesCloserThanTenPixelsAreThinnedOrLeftOut) {
  host_->SystemOptionBits = 2;
  state().GridOn = 1;
  const struct {
    double step;
    int nodeSpacing;  // 0: no grid
  } cases[] = {{6, 12}, {4, 12}, {3, 0}, {11, 11}, {0, 0}, {NAN, 0}};
  for (const auto& c : cases) {
    state().GridStepX = state().GridStepY = c.step;
    FastWindowRedraw();
    if (!c.nodeSpacing) {
      EXPECT_EQ(CountOf(kBlack, 100, 80), 0) << c.step;
      continue;
    }
    const int s = c.nodeSpacing;
    EXPECT_EQ(At(s, s), kBlack) << c.step;
    EXPECT_EQ(At(2 * s, 3 * s), kBlack) << c.step;
    // When the grid is thinned, the first node of the original step must be missing.
    EXPECT_EQ(At(c.step, c.step), c.step == s ? kBlack : kWhite) << c.step;
    EXPECT_EQ(At(s + 1, s), kWhite) << c.step;
    // The virtual display ends before the work area's last column and row.
    const int columns = (98 / s) + 1, rows = (78 / s) + 1;
    EXPECT_EQ(CountOf(kBlack, 100, 80), columns * rows) << c.step;
  }
}

TEST_F(WindowRedrawTest, ThePaperFrameFollowsTheExtentUnlessTheHostTurnsItOff) {
  const double extent[4] = {10, 10, 90, 70};
  std::memcpy(state().DrawingExtent, extent, sizeof extent);
  FastWindowRedraw();
  int onFrame = 0;
  // Samples the 61 pixels of the left edge; only more than 20 must match, so a broken line passes
  // as well.
  for (int y = 10; y <= 70; ++y) onFrame += At(10, y) == kFrame;
  EXPECT_GT(onFrame, 20);
  EXPECT_EQ(At(50, 40), kWhite);
  host_->SystemOptionBits = 2;
  FastWindowRedraw();
  EXPECT_EQ(CountOf(kFrame, 100, 80), 0);
}

TEST_F(WindowRedrawTest, HooksRunWithoutCaptureBitsAndTheCaptureRedrawRunsOnlyInPointMode9) {
  host_->PreRedrawHook = CountingPreRedrawHook;
  // 25 is 16 + 8 + 1. The hook must see only the 1, and the full value must be back after the
  // redraw.
  host_->CaptureListBits = 25;
  WindowRedraw();
  EXPECT_EQ(g_PreHookCalls, 1);
  EXPECT_EQ(g_BitsInHook, 1);
  EXPECT_EQ(host_->CaptureListBits, 25);

  state().PointMod = 0;
  PtEkpWindowRedraw();
  EXPECT_EQ(g_PreHookCalls, 1);
  state().PointMod = 9;
  PtEkpWindowRedraw();
  EXPECT_EQ(g_PreHookCalls, 2);
  // Outside the main window only a window named for point input takes capture.
  active_ = nullptr;
  PtEkpWindowRedraw();
  EXPECT_EQ(g_PreHookCalls, 2);
  EXPECT_EQ(SetPtEkpInWindow(window_), window_);
  PtEkpWindowRedraw();
  EXPECT_EQ(g_PreHookCalls, 3);
  // Cleared here because this fixture's TearDown does not reset the window named for point input.
  SetPtEkpInWindow(nullptr);
  state().PointMod = 0;
}

TEST_F(WindowRedrawTest, ASmallDrawingWithBackgroundLayerAxesAndHighlightMatchesItsImage) {
  Resize(160, 120);
  BaseState& s = state();
  const double extent[4] = {5, 5, 150, 110};
  std::memcpy(s.DrawingExtent, extent, sizeof extent);
  s.GridOn = 1;
  s.GridStepX = s.GridStepY = 20;
  s.BaseAxesShown = 1;
  s.BackgroundRedraw = 1;
  s.BackLightColor = RGB(160, 160, 160);
  s.HighlightColor = RGB(230, 0, 230);
  host_->DrawingSettingsRecord->Layers.States[1] = 2;
  // Five parallel lines, one for each type 0 to 4, with y running from 100 down to 68 and widths
  // 0, 1, 2, 0, 1.
  for (int32_t type = 0; type < 5; ++type) WriteSegment(1, type, 2, type % 3, 15, 100 - 8 * type, 70, 100 - 8 * type);
  WriteSegment(2, 0, 3, 2, 90, 15, 90, 105);
  // The first corner is repeated as the fifth point to close the outline.
  const double square[] = {100, 20, 140, 20, 140, 50, 100, 50, 100, 20};
  LineAttrib line{0, 3, 0};
  SetLine(&line, 5, square);
  state().ElementBrushAttrib = BrushAttrib{1, 3, 2, 0};
  SetWriteLayer(1);
  record_write(REC_FILLED_POLYLINE);
  state().Ellipse = EllipseBlock{0, 120, 80, 18, 0.5, 0.5, 0, 0};
  LineAttrib ellipseLine{0, 2, 1};
  // Sets only the line attributes, with no points, as the geometry is already in the ellipse
  // block.
  SetLine(&ellipseLine, 0, nullptr);
  record_write(REC_ELLIPSE);
  const ArcBlock arc{20, 10, 50, 40, 50, 25, 35, 40};
  SetArc(&ellipseLine, &arc.x1);
  // Read just before the arc is written and used below to choose the highlighted element, so keep
  // these two calls together.
  const int32_t arcAddress = get_record_adress(1001);
  record_write(REC_ARC);
  TextAttrib text{};
  text.color = 2;
  // Alignment 4 shifts the text frame by half its width and height, which centres it on the
  // position.
  text.alignment = 4;
  text.width = 8;
  text.height = 14;
  text.angle = 30;
  const double at[2] = {60, 30};
  SetText(&text, 4, at, "Rajz");
  record_write(REC_TEXT);
  SetHighLightElemAdress(arcAddress);
  FastWindowRedraw();
  // Compares dc_, where the screen copy lands, so a change to any coordinate, colour or attribute
  // above that alters the drawing needs a new stored image.
  ExpectGolden(dc_, drive_, "window_redraw.png");
}

}  // namespace
