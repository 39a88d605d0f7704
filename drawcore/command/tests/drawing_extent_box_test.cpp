// The drawing extent over an owner window: the box shows the whole extent when stray
// elements lie far from the drawing's body, and only then.
#include "command_fixture.h"
#include "dialog_actions.h"
#include "drawing_settings.h"

namespace {

using ExtentBoxTest = CommandTest;

TEST_F(ExtentBoxTest, TheBoxShowsTheWholeExtentOnlyForTheMainBodyWithStrayElements) {
  std::vector<std::string> shown;
  DialogAction read = [&](HWND dialog) {
    for (int id = 29044; id < 29048; ++id) shown.push_back(ControlText(dialog, id));
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("RajzHatarDlgBox", read);
  // Layer 1 shown, one drawing unit a millimetre of paper: clusters 31.36 m wide.
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  d.Layers.States[0] = 1;
  d.DrawingScale = 1.0;
  double mn[2], mx[2];
  WriteSegment(0, 0, 400, 10);
  EXPECT_EQ(RajzHatarKeres(mn, mx, window_, 0), 1);
  EXPECT_TRUE(shown.empty()) << "one body: no box";
  WriteSegment(100000, 0, 100010, 250);
  EXPECT_EQ(RajzHatarKeres(mn, mx, nullptr, 0), 2);
  EXPECT_EQ(RajzHatarKeres(mn, mx, window_, 10), 2);
  EXPECT_TRUE(shown.empty()) << "no owner, or the whole extent asked for";
  EXPECT_EQ(RajzHatarKeres(mn, mx, window_, 0), 2);
  EXPECT_EQ(mx[0], 400.0) << "the main body is returned";
  EXPECT_EQ(shown, (std::vector<std::string>{"0.00", "0.00", "100010.00", "250.00"}));
  AutomationAnswerDialog("RajzHatarDlgBox", nullptr, nullptr);
}

}  // namespace
