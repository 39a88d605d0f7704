// The designation signs box over a settings record of the test's: the characters typed
// into their fields, the style and its limit on the grid reference, the offset refused
// beyond its range and stepped to its ends, and the checks of OK.
#include "settings/designation_signs_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "record_api.h"

#include "settings_fixture.h"
#include "stores/designation_sign_defaults.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;

namespace {

class DesignationSignsBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    DesignationSignDefaults(*record_);
    record_->changed = 255;
  }
  INT_PTR Run(std::vector<BoxAction> actions) { return SettingsBoxTest::Run("SetAlfaBox", settings::SetAlfaBoxRun, std::move(actions)); }
};

TEST_F(DesignationSignsBoxTest, TypedSignsAndSeparatorsAreStored) {
  EXPECT_EQ(Run({Type(6002, "#"), Type(6005, ""), Type(32110, "_"), Type(32111, ""), Type(32105, "b"), Click(IDOK)}), 1);
  EXPECT_EQ(std::string(record_->designationChars, 5), "=#-:/") << "an emptied prefix sign keeps its sign";
  EXPECT_EQ(+record_->terminalSeparator, '_');
  EXPECT_EQ(+record_->fieldMark, '#') << "an emptied field mark keeps its mark";
  EXPECT_EQ(+record_->designationChar2, 'b');
  EXPECT_EQ(+record_->changed, 1);
}

TEST_F(DesignationSignsBoxTest, AnOldStyleOpensAsTheFullStyleAndTheFullStyleLimitsTheGridReference) {
  record_->frameKind = '-';
  bool fullChecked = false;
  EXPECT_EQ(Run({Look([&](HWND box) { fullChecked = IsDlgButtonChecked(box, 32101) == BST_CHECKED; }), Click(IDCANCEL)}),
            0);
  EXPECT_TRUE(fullChecked);
  EXPECT_EQ(+record_->frameKind, 1);
  EXPECT_EQ(+record_->changed, 1);

  record_->frameKind = 2;
  record_->gridReferenceMode = 3;
  EXPECT_EQ(Run({Click(32101), Click(IDOK)}), 1);
  EXPECT_EQ(+record_->frameKind, 1);
  EXPECT_EQ(+record_->gridReferenceMode, 1);
  EXPECT_FALSE(settings::DesignationStyleSet(*record_, 0)) << "the style already chosen is no change";
}

TEST_F(DesignationSignsBoxTest, AnOffsetBeyondTheRangeIsShownAtItsEndAndNotStored) {
  std::string shown;
  bool beeped = false;
  EXPECT_EQ(Run({Type(32108, "1.5"), Look([](HWND box) { SetFocus(GetDlgItem(box, 6001)); }), Look([&](HWND box) {
                   shown = ControlText(box, 32108);
                   beeped = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0;
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(shown, "1.00");
  EXPECT_TRUE(beeped);
  EXPECT_EQ(+record_->designationSize, 0.25);

  EXPECT_EQ(Run({Type(32108, "0.6"), Leave(32108), Click(IDOK)}), 1);
  EXPECT_EQ(+record_->designationSize, 0.6);
}

TEST_F(DesignationSignsBoxTest, TheSpinsStopAtTheEndsAndDisableThemselves) {
  struct Case {
    double start;
    int spin;
    const char* shown;
    bool upEnabled, downEnabled;
  };
  const Case cases[] = {
      {0.95, 32208, "1.00", false, true},
      {0.05, 32308, "0.00", true, false},
      {0.25, 32208, "0.30", true, true},
  };
  for (const Case& c : cases) {
    record_->designationSize = c.start;
    std::string shown;
    bool up = false, down = false;
    EXPECT_EQ(Run({Click(c.spin), Look([&](HWND box) {
                     shown = ControlText(box, 32108);
                     up = Enabled(box, 32208);
                     down = Enabled(box, 32308);
                   }),
                   Click(IDOK)}),
              1);
    EXPECT_EQ(shown, +c.shown) << c.start;
    EXPECT_EQ(up, +c.upEnabled) << c.start;
    EXPECT_EQ(down, +c.downEnabled) << c.start;
  }
}

TEST_F(DesignationSignsBoxTest, OkSwitchesAnEmptySeparatorPairOff) {
  EXPECT_EQ(Run({Type(32104, ""), Type(32105, ""), Click(IDOK)}), 1);
  EXPECT_EQ(+record_->designationOption, 0);
  EXPECT_EQ(+record_->designationChar1, 0);
}

TEST_F(DesignationSignsBoxTest, TheDefaultsComeBackWhole) {
  EXPECT_EQ(Run({Type(6001, "X"), Type(32110, "|"), Click(32106), Click(1120), Click(IDOK)}), 1);
  EXPECT_EQ(std::string(record_->designationChars, 5), "=+-:/");
  EXPECT_EQ(+record_->terminalSeparator, '/');
  EXPECT_EQ(+record_->designationOption2, 1);
  EXPECT_EQ(+record_->designationValues[0], 2);
  EXPECT_EQ(+record_->designationValues[1], 1);
}

std::vector<uint32_t>& PaintedBackgrounds() {
  static std::vector<uint32_t> backgrounds;
  return backgrounds;
}

void BackgroundRead() { PaintedBackgrounds().push_back(TitleBlockHost()->BaseStateRecord->PreviewBackgroundColor); }

// The preview shows on white while the connecting line is on in a project that may be
// changed, on grey otherwise; the drawing system's background is its own again after.
TEST_F(DesignationSignsBoxTest, ThePreviewIsGreyWhileTheLineIsOffOrTheProjectReadOnly) {
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  BaseState& state = *TitleBlockHost()->BaseStateRecord;
  const uint32_t own = state.PreviewBackgroundColor = 0x123456;
  const HostVoidHook prePaint = TitleBlockHost()->PreviewPrePaintHook;
  TitleBlockHost()->PreviewPrePaintHook = BackgroundRead;
  std::vector<uint32_t> shown;
  const BoxAction paint = Look([&](HWND d) {
    PaintedBackgrounds().clear();
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = 32109;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = GetDlgItem(d, 32109);
    SendMessageA(d, WM_DRAWITEM, 32109, reinterpret_cast<LPARAM>(&item));
    shown.push_back(PaintedBackgrounds().empty() ? 0 : PaintedBackgrounds().back());
  });
  EXPECT_EQ(Run({paint, Click(32106), paint, Click(IDCANCEL)}), 0);
  ell_->ProjectWritable = 0;
  EXPECT_EQ(Run({paint, Click(IDCANCEL)}), 0);
  TitleBlockHost()->PreviewPrePaintHook = prePaint;
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  ModuleGlobalsRecord().host = nullptr;
  const std::vector<uint32_t> expected = {0xFFFFFF, 0xDCDCDC, 0xDCDCDC};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(state.PreviewBackgroundColor, own);
}

}  // namespace
