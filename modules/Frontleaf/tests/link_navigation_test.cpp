// The cover page's drawing window follows connection ends through the application hook:
// a mouse move over a linked end shows the direction cursor and sets the host's
// link-hover bit, a right-click on it follows the link (or, for a physical element,
// asks the circuit diagram side for the device) instead of opening the floating menu.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "base_state.h"
#include "boolean_editor_fixture.h"
#include "coordinates.h"
#include "frame/module_shell.h"
#include "functionwires/navigation.h"
#include "palette/cover_elements.h"
#include "raster/wires/jump_target.h"

using namespace modulekit;

namespace {

constexpr int32_t kMenuJumpEntry = 0x40000;

class LinkNavigationTest : public BooleanEditorTest {
 protected:
  // The drawing window shows the page from (0, 0) one unit a pixel.
  void SetUp() override {
    BooleanEditorTest::SetUp();
    if (HasFatalFailure()) return;
    BaseState& s = *host_->BaseStateRecord;
    const int32_t window[4] = {0, 0, 599, 419};
    const double view[4] = {0, 0, 600, 420};
    std::memcpy(s.WindowRect, window, sizeof window);
    std::memcpy(s.ViewRect, view, sizeof view);
    s.XScale = s.YScale = 1;
  }
  // A Boolean input of the kind placed at (60, 150), linked to (40, 60) of page 1.
  static void LinkedInputPlace(int16_t kind) {
    BooleanElementRecord& e = CurrentBooleanElement();
    e = BooleanElementRecord{};
    e.graphic = BooleanGraphicFactory();
    e.boolean.ElementType = kBooleanInput;
    e.boolean.Kind = kind;
    e.boolean.InputCount = e.boolean.OutputCount = 1;
    e.boolean.DeviceField = 1;
    e.boolean.DeviceNumber = 7;
    e.physical.SymbolNumber = 2;
    e.physical.ConnectPoint = 3;
    e.connect.LinkState = 1;
    e.connect.TargetField = 1;
    e.connect.TargetPage = 1;
    e.connect.TargetX = 40;
    e.connect.TargetY = 60;
    Place(60, 150);
  }
  // The link point of the one placed element, in client pixels of the drawing window.
  static POINT LinkPixel() {
    const std::vector<Drawn> drawn = DrawnElements();
    EXPECT_EQ(drawn.size(), 1u);
    if (drawn.empty()) return {};
    const double x = drawn[0].placement.x + drawn[0].record.connect.LinkOffsetX, y = drawn[0].placement.y;
    return Pixel(x, y);
  }
  static POINT Pixel(double x, double y) {
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&x, &y, &px, &py);
    return POINT{px, py};
  }
  static void MouseTo(POINT client) {
    ClientToScreen(ModuleMainWindow(), &client);
    SetCursorPos(client.x, client.y);
  }
  static POINT MouseClient() {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(ModuleMainWindow(), &at);
    return at;
  }
  // The WM_COMMAND ids posted so far, with the text of a request that carries one.
  static std::vector<std::pair<WPARAM, std::string>> Posted() {
    std::vector<std::pair<WPARAM, std::string>> posted;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      posted.emplace_back(msg.wParam, msg.wParam == 2049 && msg.lParam
                                          ? std::string(reinterpret_cast<const char*>(msg.lParam))
                                          : std::string());
    return posted;
  }
};

TEST_F(LinkNavigationTest, TheMouseOverALinkedInputShowsGoLeftAndSetsTheHoverBit) {
  LinkedInputPlace(2);
  const POINT at = LinkPixel();
  MouseTo(at);
  host_->CommandMenuBits = 0;
  EXPECT_EQ(CoverApplicationHook(kCursorMovedOperation, 0, 0, 0), 0);
  EXPECT_EQ(GetCursor(), LoadCursorA(ModuleResourceInstance(), "GoLeft"));
  EXPECT_NE(GetCursor(), nullptr);
  EXPECT_EQ(host_->CommandMenuBits & kMenuJumpEntry, kMenuJumpEntry);
  // Away from every end: the bit goes and the point input's own cursor comes back.
  MouseTo(Pixel(400, 350));
  EXPECT_EQ(CoverApplicationHook(kCursorMovedOperation, 0, 0, 0), 0);
  EXPECT_EQ(host_->CommandMenuBits & kMenuJumpEntry, 0);
  EXPECT_NE(GetCursor(), LoadCursorA(ModuleResourceInstance(), "GoLeft"));
}

TEST_F(LinkNavigationTest, ARightClickOnALinkedInputPutsTheCursorOnItsTarget) {
  LinkedInputPlace(2);
  const POINT at = LinkPixel();
  MouseTo(at);
  EXPECT_EQ(CoverApplicationHook(kFloatingRequestOperation, at.x, at.y, 0), 1) << "handled: no menu";
  const POINT target = Pixel(40, 60);
  const POINT mouse = MouseClient();
  EXPECT_EQ(mouse.x, target.x);
  EXPECT_EQ(mouse.y, target.y);
  EXPECT_DOUBLE_EQ(Navigation().lastX, 40);
  EXPECT_DOUBLE_EQ(Navigation().lastY, 60);
  // Nothing under a click: the base opens its menu.
  const POINT empty = Pixel(400, 350);
  EXPECT_EQ(CoverApplicationHook(kFloatingRequestOperation, empty.x, empty.y, 0), 0);
}

// A target outside the visible window: the view is brought over it, so the cursor lands
// inside the drawing window, and the target becomes the base's reference point.
TEST_F(LinkNavigationTest, ATargetOutsideTheViewIsBroughtIntoItBeforeTheCursorGoesThere) {
  LinkedInputPlace(2);
  const POINT at = LinkPixel();
  BaseState& s = *host_->BaseStateRecord;
  const double view[4] = {50, 100, 650, 520};  // the element in view, its target (40, 60) not
  std::memcpy(s.ViewRect, view, sizeof view);
  const POINT shifted = LinkPixel();
  ASSERT_NE(shifted.x, at.x);
  EXPECT_EQ(CoverApplicationHook(kFloatingRequestOperation, shifted.x, shifted.y, 0), 1);
  const POINT target = Pixel(40, 60);
  int32_t window[4] = {};
  std::memcpy(window, reinterpret_cast<const uint8_t*>(&s) + offsetof(BaseState, WindowRect), sizeof window);
  EXPECT_TRUE(target.x >= window[0] && target.x <= window[2] && target.y >= window[1] && target.y <= window[3])
      << target.x << ", " << target.y;
  const POINT mouse = MouseClient();
  EXPECT_EQ(mouse.x, target.x);
  EXPECT_EQ(mouse.y, target.y);
  double reference[2] = {};
  std::memcpy(reference, reinterpret_cast<const uint8_t*>(&s) + offsetof(BaseState, PointHistory), sizeof reference);
  EXPECT_DOUBLE_EQ(reference[0], 40);
  EXPECT_DOUBLE_EQ(reference[1], 60);
}

TEST_F(LinkNavigationTest, ARightClickOnAPhysicalInputAsksForItsDevice) {
  LinkedInputPlace(0);
  Posted();
  const POINT at = LinkPixel();
  EXPECT_EQ(CoverApplicationHook(kFloatingRequestOperation, at.x, at.y, 0), 1);
  const auto posted = Posted();
  std::vector<WPARAM> ids;
  std::string request;
  for (const auto& [id, text] : posted) {
    ids.push_back(id);
    if (!text.empty()) request = text;
  }
  EXPECT_EQ(ids, (std::vector<WPARAM>{21004, 32106, 2049}));
  EXPECT_EQ(request, "DeviceSearch 0 7 2 3");
  EXPECT_EQ(ell_.ModuleWord287187, 1);
}

}  // namespace
