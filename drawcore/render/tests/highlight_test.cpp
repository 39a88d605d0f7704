// Highlight and drawing colours: the colour sets kept visible against the background,
// the semi-highlight of fills and its undoing, the faded set of rubber bands, and the
// two elements a command keeps highlighted.
#include "drawing_settings.h"
#include "highlight.h"
#include "render_fixture.h"

namespace {

constexpr uint32_t kHighlightBit = 0x800;

class HighlightTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SetHighLightElemAdress(0);
    host_->CommandRedrawHook = nullptr;
    host_->MouseModeBits = 0;
  }
  void TearDown() override {
    SetHighLightElemAdress(0);
    host_->CommandRedrawHook = nullptr;
    RenderTest::TearDown();
  }
  void Palette(std::initializer_list<uint32_t> colours) {
    int i = 0;
    for (int k = 0; k < 32; ++k) host_->DrawingSettingsRecord->Colors[k] = 0x123456;
    for (uint32_t c : colours) host_->DrawingSettingsRecord->Colors[i++] = static_cast<int32_t>(c);
  }
  bool AllInUse(uint32_t colour) {
    for (int i = 0; i < 32; ++i)
      if (uint32_t{state().ColorsInUse[i]} != colour) return false;
    return true;
  }
};

TEST_F(HighlightTest, DrawingColoursAreKeptVisibleAgainstTheBackground) {
  const struct {
    uint32_t background, drawn, shown;
  } cases[] = {
      {0x000000, 0x102030, 0xEFDFCF},  // dark on black: inverted
      {0x000000, 0x0000FF, 0x0000FF},  // one bright channel contrasts already
      {0xFFFFFF, 0xF0F0F0, 0x0F0F0F},  // light on white: inverted
      {0xFFFFFF, 0x808080, 0x808080},
      {0x808080, 0x000000, 0x000000},  // a mid background marks nothing
  };
  for (const auto& c : cases) {
    state().BackgroundColor = c.background;
    Palette({c.drawn});
    state().DrawMode = R2_NOT;
    host_->MouseModeBits = kHighlightBit;
    SetDrawLight();
    EXPECT_EQ(uint32_t{state().ColorsInUse[0]}, c.shown) << std::hex << c.drawn << " on " << c.background;
    EXPECT_EQ(int{state().DrawMode}, R2_COPYPEN);
    EXPECT_EQ(host_->MouseModeBits & kHighlightBit, 0u);
  }
}

TEST_F(HighlightTest, HighlightAndBackLightFillEveryColourInUse) {
  BaseState& s = state();
  s.BackgroundColor = 0x000000;
  s.HighlightColor = 0x008000;
  s.BackLightColor = 0x101010;
  SetHighLight();
  EXPECT_TRUE(AllInUse(0x008000));
  EXPECT_NE(host_->MouseModeBits & kHighlightBit, 0u);
  SetBackLight();
  EXPECT_TRUE(AllInUse(0xEFEFEF)) << "the back-light colour is contrasted too";
  EXPECT_NE(host_->MouseModeBits & kHighlightBit, 0u) << "back-light keeps the highlight flag";
  EXPECT_EQ(int{s.DrawMode}, R2_COPYPEN);
}

TEST_F(HighlightTest, SemiHighlightIsUndoneBySetOldColor) {
  BaseState& s = state();
  s.HighlightColor = 0x008000;
  s.BackgroundColor = 0xFFFFFF;
  SetHighLight();
  s.DrawMode = R2_NOT;
  const uint32_t old = SetSemiHighLightColor();
  EXPECT_EQ(old, 0x008000u);
  EXPECT_TRUE(AllInUse(0x40C040)) << "(0, 128, 0) moves to (64, 192, 64)";
  SetOldColor(old);
  EXPECT_TRUE(AllInUse(0x008000));
  EXPECT_EQ(int{s.DrawMode}, R2_NOT) << "neither touches the draw mode";
}

TEST_F(HighlightTest, TheFadedSetMovesHalfwayAwayFromTheBackground) {
  const struct {
    uint32_t background, drawn, faded;
    int32_t low;
  } cases[] = {
      {0x000000, 0xFFFFFF, 0x7F7F7F, 1},
      {0xFFFFFF, 0x000000, 0x808080, 0},
      {0xFFFFFF, 0x0000FF, 0x8080FF, 0},   // (255, 0, 0) becomes (255, 128, 128)
      {0x323232, 0xFFFFFF, 0xFFFFFF, 1},   // (50, 50, 50): low, yet faded as light
  };
  for (const auto& c : cases) {
    state().BackgroundColor = c.background;
    Palette({c.drawn});
    SetNewHighLightColor();
    EXPECT_EQ(uint32_t{state().ColorsInUse[0]}, c.faded) << std::hex << c.drawn << " on " << c.background;
    EXPECT_EQ(IsWorkColorLow(), c.low) << std::hex << c.background;
  }
}

TEST_F(HighlightTest, MarkedElementsInstallTheRedrawHookWhichForgetsThemAtTheEnd) {
  BaseState& s = state();
  s.BackgroundColor = 0xFFFFFF;
  s.HighlightColor = 0x008000;
  Palette({0x0000FF});
  SetOldColor(0x112233);
  DrawHighLightElem(2, 0);
  EXPECT_TRUE(AllInUse(0x112233)) << "nothing marked: nothing drawn or switched";

  SetHighLightElemAdress(100);
  EXPECT_EQ(host_->CommandRedrawHook, &HighLightElemRedrawHook);
  SetHighLightElemAdress(200);
  SetHighLightElemAdress(300);
  DrawHighLightElem(1, 0);
  EXPECT_TRUE(AllInUse(0x112233)) << "mode 1 draws in the colours in use";
  DrawHighLightElem(2, 0);
  EXPECT_EQ(uint32_t{s.ColorsInUse[0]}, 0x0000FFu) << "mode 2 highlights and ends in the drawing colours";
  EXPECT_EQ(host_->MouseModeBits & kHighlightBit, 0u);

  SetOldColor(0x112233);
  host_->CommandRedrawHook(1);
  EXPECT_EQ(uint32_t{s.ColorsInUse[0]}, 0x0000FFu) << "a window redraw highlights the marks again";
  SetOldColor(0x112233);
  host_->CommandRedrawHook(0);
  EXPECT_TRUE(AllInUse(0x112233)) << "the end of the command paints them in the colours in use";
  HighLightElemRedrawHook(1);
  DrawHighLightElem(2, 0);
  EXPECT_TRUE(AllInUse(0x112233)) << "and forgets them";
}

}  // namespace
