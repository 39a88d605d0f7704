// The comb dialog as the designer meets it: its preview shows the comb over the
// schematic channel, its text and line buttons carry their pictures, and the defaults
// commands of channels and combs run with no picked element behind them.
#include <cstring>

#include "channels/channel_delete_command.h"
#include "combs/comb_attrib_dialog.h"
#include "commands.h"
#include "drawing_fixture.h"
#include "frame/module_globals.h"
#include "network/state_files.h"
#include "win32_automation.h"

namespace {

class CombBox : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    kept_ = CombDialog();
    CombSettingsDefaults(CombDialog().edit);
    CableRunningCommand() = 0;
  }
  void TearDown() override {
    AutomationReset();
    CombDialog() = kept_;
    CableRunningCommand() = 0;
    DrawingTest::TearDown();
  }
  static void Run(int32_t id) {
    const ModuleCommand* command = CableCommandOf(id);
    ASSERT_NE(command, nullptr);
    command->feature(nullptr, id, 0);
  }
  CombDialogState kept_;
};

constexpr COLORREF kBack = RGB(0, 0, 64);

// The preview painted into a small bitmap.
struct Picture {
  static constexpr int kW = 160, kH = 120;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kW, kH);
  HGDIOBJ old = SelectObject(dc, bitmap);
  ~Picture() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
  std::vector<COLORREF> Paint(const CombSettings& r, bool withChannel) {
    const RECT rect{0, 0, kW, kH};
    CombPreviewDraw(dc, kBack, r, rect, withChannel);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels.push_back(GetPixel(dc, x, y));
    return pixels;
  }
};

TEST_F(CombBox, ThePreviewShowsTheCombOverTheSchematicChannel) {
  CombDialogState& s = CombDialog();
  s.channelAngle = 0;
  s.previewOffset[0] = 60;
  s.previewOffset[1] = 250;
  s.channelPart = 0;
  Picture picture;
  const std::vector<COLORREF> alone = picture.Paint(s.edit, false);
  const std::vector<COLORREF> onChannel = picture.Paint(s.edit, true);
  int comb = 0, covered = 0, channel = 0;
  for (size_t k = 0; k < alone.size(); ++k) {
    if (alone[k] == kBack) {
      channel += onChannel[k] != kBack;
      continue;
    }
    ++comb;
    covered += onChannel[k] != alone[k];
  }
  ASSERT_GT(comb, 20) << "the comb is drawn";
  EXPECT_GT(channel, Picture::kW) << "the channel is drawn under it";
  EXPECT_EQ(covered, 0) << "the channel was painted over the comb";
}

struct ButtonImages {
  bool text[3] = {}, line[2] = {};
};

int ReadButtonImages(HWND dialog, const char*, void* context) {
  auto* images = static_cast<ButtonImages*>(context);
  const auto icon = [&](int id) { return SendDlgItemMessageA(dialog, id, BM_GETIMAGE, IMAGE_ICON, 0) != 0; };
  for (int k = 0; k < 3; ++k) images->text[k] = icon(32102 + k);
  for (int k = 0; k < 2; ++k) images->line[k] = icon(32105 + k);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(CombBox, TheTextAndLineButtonsShowTheirPictures) {
  ButtonImages images;
  AutomationAnswerDialog("KabelCombAttribBox", ReadButtonImages, &images);
  Run(13859);
  EXPECT_GE(AutomationLogFind(0, "KabelCombAttribBox", 0), 0);
  for (bool shown : images.text) EXPECT_TRUE(shown) << "a text button without its picture";
  for (bool shown : images.line) EXPECT_TRUE(shown) << "a line button without its picture";
}

int Cancel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(CombBox, TheDefaultsCommandsRunWithNoPickBehindThem) {
  for (const auto& [id, box] : {std::pair{13859, "KabelCombAttribBox"}, std::pair{13857, "KabelChanelAttribBox"}}) {
    AutomationAnswerDialog(box, Cancel, nullptr);
    CableRunningCommand() = 13862;  // the delete command ran last
    Run(id);
    EXPECT_GE(AutomationLogFind(0, box, 0), 0);
    EXPECT_EQ(CableRunningCommand(), 0) << id;
  }
}

}  // namespace
