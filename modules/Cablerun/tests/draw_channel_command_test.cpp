// The draw-channel command as the module runs it: two points a channel, both snapped to
// the channels drawn, the command started again; the layer question while layer 2 or 3
// is active; the snapping rules; and the picture of a page of joined channels.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "../../../host/tests/golden_png.h"
#include "channels/active_layer.h"
#include "channels/channel_joining.h"
#include "channels/draw_channel_command.h"
#include "cablerun_commands.h"
#include "cp1250.h"
#include "drawing_fixture.h"
#include "drawing_settings_record.h"
#include "moduleentry/preview_view.h"
#include "record_render.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"

using namespace modulelib;

namespace {

const CommandProcess* Running() { return ProcessParam(ProcessParamGet()); }

class DrawChannelCommand : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (HasFatalFailure()) return;
    ChannelStandard& s = ChannelStandards().current;
    s.leftHalfWidth = s.rightHalfWidth = 5;
  }
  void TearDown() override {
    AutomationAnswerDialog("SetAktivLayer", nullptr, nullptr);
    DrawingTest::TearDown();
  }
  // The module's own command 13858, as its menu entry and toolbar button start it.
  static void Start() {
    const ModuleCommand* c = CableCommandOf(13858);
    ASSERT_NE(c, nullptr);
    ModuleCommandRun(*c, nullptr, 13858, 0);
  }
  static void Existing(double x1, double y1, double x2, double y2) {
    const double p[2] = {x1, y1}, q[2] = {x2, y2};
    CreateChanelElement(p, q, 0, 0, ChannelStandards().current);
  }
  static int32_t GroupLayer(int32_t address) {
    DrawingDataAdress(1);
    set_record_adress(address);
    next_record(252, 1);
    return get_record_layer();
  }
};

TEST_F(DrawChannelCommand, TwoPointsDrawAChannelFromTheSnappedEndAndTheCommandGoesOn) {
  Existing(0, 0, 1000, 0);
  Start();
  ASSERT_GT(Running()->StepCount, 0);
  PointAnswer(1, 1003, 1);  // 3 from the end point: within half the width of 10
  ASSERT_GT(Running()->StepCount, 0) << "the second point is asked for";
  EXPECT_EQ(ChanelStartPoint()[0], 1000);
  EXPECT_EQ(ChanelStartPoint()[1], 0);
  PointAnswer(1, 1000, 600);
  const std::vector<ChanelElement> all = DrawnChannels();
  ASSERT_EQ(all.size(), 2u);
  const ChanelElement& made = all.back();
  EXPECT_EQ(made.data.start[0], 1000);
  EXPECT_NEAR(made.data.length, 600, 1e-9);
  EXPECT_EQ(made.data.startFlags & 3, 0) << "joined to the channel it starts from";
  EXPECT_GT(Running()->StepCount, 0) << "started again for the next channel";
  // A second point on the first ends in a beep and no channel; escape ends the command.
  PointAnswer(1, 500, 500);
  AutomationLogClear();
  PointAnswer(1, 500, 500);
  EXPECT_EQ(DrawnChannels().size(), 2u);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
  PointAnswer(1, 500, 500);
  PointAnswer(3, 0, 0);
  EXPECT_EQ(Running()->StepCount, 0);
  EXPECT_EQ(DrawnChannels().size(), 2u);
}

TEST_F(DrawChannelCommand, PointsSnapToEndsAndAxesAndTheLastChannelInRecordOrderDecides) {
  Existing(0, 0, 1000, 0);
  const struct {
    double p[2];
    int32_t snapped;
    double out[2];
    double angle;
  } cases[] = {
      {{1003, 0}, 1, {1000, 0}, 0},  {{3, 2}, 1, {0, 0}, 0},     {{994, 2}, 1, {994, 0}, 0},
      {{500, 4.9}, 1, {500, 0}, 0},  {{500, 6}, 0, {500, 6}, 0}, {{1006, 0}, 0, {1006, 0}, 0},
  };
  for (const auto& c : cases) {
    double out[2];
    EXPECT_EQ(SnapToChanel(c.p, out, 0, 10, nullptr), c.snapped) << c.p[0] << "," << c.p[1];
    EXPECT_NEAR(out[0], c.out[0], 1e-9) << c.p[0] << "," << c.p[1];
    EXPECT_NEAR(out[1], c.out[1], 1e-9) << c.p[0] << "," << c.p[1];
    EXPECT_EQ(LastSnapAngle(), c.angle) << c.p[0] << "," << c.p[1];
  }
  // A second channel ending at the same point, upwards: its end decides, its angle negated.
  Existing(1000, -800, 1000, 0);
  const double p[2] = {1001, 1};
  double out[2];
  uint8_t graphics[kChannelGraphicsSize] = {};
  EXPECT_EQ(SnapToChanel(p, out, 0, 10, graphics), 1);
  EXPECT_NEAR(out[1], 0, 1e-3);
  // The later channel runs upwards (stored angle -90, kept by the drawing as 270).
  EXPECT_NEAR(std::fmod(LastSnapAngle() + 720, 360), 90, 1e-5) << "the negated angle of the later channel";
  EXPECT_EQ(graphics[7], 5) << "its graphics block is handed over";
}

struct LayerAnswer {
  int row;     // the row to choose, -1 none
  int button;  // the button pressed
  int shown = 0;
};

TEST_F(DrawChannelCommand, OnLayerTwoOrThreeTheLayerIsAskedForBeforeEveryChannel) {
  const struct {
    const char* what;
    int16_t layer;
    LayerAnswer answer;
    size_t channels;
    int32_t placedLayer;
  } cases[] = {
      {"layer 7 chosen", 3, {6, IDOK}, 1, 7},
      {"cancelled: placed on layer 2", 2, {-1, IDCANCEL}, 1, 2},
      {"given up: nothing placed", 2, {-1, 7}, 0, 0},
      {"layer 4: no question", 4, {-1, IDOK}, 1, 4},
  };
  for (const auto& c : cases) {
    all_grafik_layers_clear();
    DrawingSettings* d = TitleBlockHost()->DrawingSettingsRecord;
    // Layer 7 is named, so the layer list reaches it; it is hidden.
    std::strcpy(d->Layers.Names[6], "Csatornák"_cp);
    d->Layers.States[6] = 0;
    SetActiveWriteLayer(c.layer);
    LayerAnswer answer = c.answer;
    AutomationAnswerDialog("SetAktivLayer", [](HWND dialog, const char*, void* data) {
      LayerAnswer& a = *static_cast<LayerAnswer*>(data);
      ++a.shown;
      if (a.row >= 0) AutomationSelect(dialog, 1651, a.row);
      AutomationClick(dialog, a.button);
      return AUTOMATION_DIALOG_DONE;
    }, &answer);
    Start();
    PointAnswer(1, 0, 0);
    PointAnswer(1, 300, 0);
    EXPECT_EQ(answer.shown, c.layer == 2 || c.layer == 3 ? 1 : 0) << c.what;
    std::vector<int32_t> groups;
    EXPECT_EQ(DrawnChannels(&groups).size(), c.channels) << c.what;
    if (!groups.empty()) {
      EXPECT_EQ(GroupLayer(groups[0]), c.placedLayer) << c.what;
    }
    if (c.answer.button == IDOK && answer.shown) {
      EXPECT_EQ(ActiveLayerGet(), 7) << c.what;
      EXPECT_EQ(d->Layers.States[6], 1) << c.what << ": the chosen layer is shown";
    }
    EXPECT_EQ(Running()->StepCount > 0, c.channels > 0) << c.what << ": goes on after a channel";
    ProcessClear();
  }
}

TEST_F(DrawChannelCommand, APageOfJoinedChannelsLooksAsDrawn) {
  ChannelStandard& s = ChannelStandards().current;
  s.leftHalfWidth = s.rightHalfWidth = 20;
  s.planOutline = {0, 7, 1};
  s.planFill = {0, 3, 0, 0};
  Existing(20, 100, 220, 100);
  Existing(220, 100, 380, 100);       // straight on
  Existing(300, 20, 300, 100);        // butting from below, same fill
  s.leftHalfWidth = s.rightHalfWidth = 10;
  Existing(380, 100, 380, 180);       // a corner onto a narrower channel
  s.planFill = {0, 5, 0, 0};
  Existing(120, 180, 120, 100);       // butting from above, another fill
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 420, 220, nullptr, nullptr, nullptr, nullptr);
  HWND picture = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 200, window,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(100)), nullptr, nullptr);
  HDC dc = GetDC(picture);
  RECT rect{};
  GetClientRect(picture, &rect);
  const double world[4] = {0, 0, 400, 200};
  PreviewViewKept kept;
  ASSERT_TRUE(PreviewViewSet(dc, RGB(255, 255, 255), rect, world, 1.0, &kept));
  set_draw_maszk(1);
  std::vector<int32_t> records;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t != REC_GROUP_START && t != REC_GROUP_END && t != REC_CHARACTERISTIC) records.push_back(get_record_adress(1002));
  for (int32_t address : records) record_adress_wiew(address);
  PreviewViewRestore(kept);
  ReleaseDC(picture, dc);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("channel_page_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(GdiSaveWindowPng(picture, file.string().c_str()));
  ExpectGoldenPng(file, "channel_page.png");
  std::filesystem::remove(file);
  DestroyWindow(window);
}

}  // namespace
