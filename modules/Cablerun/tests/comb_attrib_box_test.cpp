// The comb dialog as the designer meets it: its preview shows the comb over the
// schematic channel, its text and line buttons carry their pictures, and the defaults
// commands of channels and combs run with no picked element behind them.
#include <cstring>

#include "channels/channel_delete_command.h"
#include "combs/comb_attrib_dialog.h"
#include "cablerun_commands.h"
#include "drawing_fixture.h"
#include "frame/module_globals.h"
#include "base/state_files.h"
#include "win32_automation.h"

using namespace modulelib;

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

// The comb dialog loads "Select" with its other pictures, and the rows of its standards
// box tick the cable data with that picture: a mark painted into the dialog's picture
// shows in a standard's row.
constexpr COLORREF kMark = RGB(1, 2, 3);

struct TickSeen {
  bool loaded = false;
  bool boxOpened = false;
  int marked = 0;
};

int PaintFirstStandardRow(HWND box, const char*, void* context) {
  auto* seen = static_cast<TickSeen*>(context);
  seen->boxOpened = true;
  constexpr int kW = 600, kH = 120;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kW, kH);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = 1651;
  item.itemID = 0;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = GetDlgItem(box, 1651);
  item.hDC = dc;
  item.rcItem = RECT{0, 0, kW, kH};
  item.itemData = 0;
  SendMessageA(box, WM_DRAWITEM, 1651, reinterpret_cast<LPARAM>(&item));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) seen->marked += GetPixel(dc, x, y) == kMark;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  AutomationClick(box, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int MarkSelectAndChooseStandard(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<TickSeen*>(context);
  HBITMAP select = CombSelectPicture();
  seen->loaded = select != nullptr;
  if (select) {
    BITMAP info{};
    GetObjectA(select, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, select);
    const RECT all{0, 0, info.bmWidth, info.bmHeight};
    HBRUSH mark = CreateSolidBrush(kMark);
    FillRect(dc, &all, mark);
    DeleteObject(mark);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  AutomationAnswerDialog("KabelCombStandardBox", PaintFirstStandardRow, seen);
  AutomationClick(dialog, 4006);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(CombBox, TheStandardRowsTickTheirCableDataWithTheDialogsSelectPicture) {
  const CombTemplateTable kept = CombTemplates();
  CombTemplateTable& standards = CombTemplates();
  standards = CombTemplateTable{};
  CombSettingsDefaults(standards.entries[0]);
  standards.count = 1;
  standards.selected = -1;
  ASSERT_NE(standards.entries[0].columnFlags, 0) << "the default writes cable data";
  TickSeen seen;
  AutomationAnswerDialog("KabelCombAttribBox", MarkSelectAndChooseStandard, &seen);
  Run(13859);
  CombTemplates() = kept;
  EXPECT_TRUE(seen.loaded) << "the dialog holds no \"Select\"";
  EXPECT_TRUE(seen.boxOpened);
  EXPECT_GT(seen.marked, 4) << "the row's tick is not the dialog's picture";
  EXPECT_EQ(CombSelectPicture(), nullptr) << "released with the dialog";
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
