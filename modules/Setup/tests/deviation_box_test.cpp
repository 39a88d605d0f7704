// The deviation box on a drive of the test's: the switches go into the host record's
// difference settings word, the folder picked with the folder picker into the difference
// block and under "Diffrent" "Path" of the system ini file, the colours into the block;
// a cancel changes nothing and without the deviation function the box does not open.
#define MODULE_COMMON_RC SETUP_RC
#include "../../../modulelib/settings/tests/settings_fixture.h"

#include <array>

#include "deviation_box.h"

namespace {

constexpr char kIni[] = "C:\\TarvoWin32\\Tarvo.ini";

class DeviationBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    HostMade(kIni).ModuleOptionBits = kDeviationAvailable | kDeviationFolderSet | 0x10000;
    block_.fill(0);
    std::strcpy(reinterpret_cast<char*>(block_.data()), "C:\\Regi\\");
    ColourSet(kDeviationFirstColour, RGB(168, 168, 168));
    ColourSet(kDeviationSecondColour, RGB(118, 118, 118));
    ell_->DifferenceBlock = block_.data();
  }
  void ColourSet(int at, COLORREF colour) { std::memcpy(block_.data() + at, &colour, sizeof colour); }
  COLORREF Colour(int at) const {
    COLORREF colour;
    std::memcpy(&colour, block_.data() + at, sizeof colour);
    return colour;
  }
  std::string Folder() const { return reinterpret_cast<const char*>(block_.data()); }
  std::string Key() {
    char text[128] = "";
    GetPrivateProfileStringA("Diffrent", "Path", "-", text, sizeof text, kIni);
    return text;
  }
  static INT_PTR Box(HWND owner) { return ElteresBoxOpen(owner); }
  std::array<uint8_t, ELL_DIFFERENCE_BLOCK_SIZE> block_;
};

TEST_F(DeviationBoxTest, TheSwitchesFolderAndColoursOfAConfirmedBoxAreKept) {
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Elteresek\\Rajzok\\");
  AutomationAnswerChooseColor(RGB(255, 0, 0));
  bool offAtStart = false, onAfterSwitch = false;
  const INT_PTR result =
      Run("SetElteresBox", Box,
          {Look([&](HWND d) { offAtStart = !Enabled(d, 15111) && !Enabled(d, 32206) && Enabled(d, 32101); }),
           Click(32101),
           Look([&](HWND d) { onAfterSwitch = Enabled(d, 15111) && Enabled(d, 32308); }), Click(15111),
           Click(32206), Click(32306), Click(32103), Click(IDOK)});
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(offAtStart);
  EXPECT_TRUE(onAfterSwitch);
  EXPECT_EQ(host_->ModuleOptionBits,
            kDeviationAvailable | kDeviationFolderSet | kDeviationOn | kDeviationFirstOption | kDeviationInFront |
                0x10000);
  EXPECT_EQ(Folder(), "C:\\Elteresek\\Rajzok\\");
  EXPECT_EQ(Key(), "C:\\Elteresek\\Rajzok\\");
  EXPECT_EQ(Colour(kDeviationFirstColour), RGB(255, 0, 0));
  EXPECT_EQ(Colour(kDeviationSecondColour), RGB(118, 118, 118));
}

TEST_F(DeviationBoxTest, ACancelledBoxOrAPickerCancelledChangesNothing) {
  AutomationAnswerFileDialog("GetOpenFileNameA", nullptr);
  AutomationAnswerChooseColor(RGB(0, 0, 255));
  EXPECT_EQ(Run("SetElteresBox", Box, {Click(32101), Click(15111), Click(32208), Click(32308), Click(IDCANCEL)}), 0);
  EXPECT_EQ(host_->ModuleOptionBits, kDeviationAvailable | kDeviationFolderSet | 0x10000);
  EXPECT_EQ(Folder(), "C:\\Regi\\");
  EXPECT_EQ(Colour(kDeviationSecondColour), RGB(118, 118, 118));
  EXPECT_EQ(Key(), "-");

  // Deviation mode off and on again, with the picker cancelled: only the word is
  // written back, as it was.
  AutomationAnswerFileDialog("GetOpenFileNameA", nullptr);
  EXPECT_EQ(Run("SetElteresBox", Box, {Click(32101), Click(15111), Click(32101), Click(IDOK)}), 1);
  EXPECT_EQ(host_->ModuleOptionBits, kDeviationAvailable | kDeviationFolderSet | 0x10000);
  EXPECT_EQ(Key(), "-");
}

TEST_F(DeviationBoxTest, WithoutTheDeviationFunctionTheBoxBeepsAndDoesNotOpen) {
  host_->ModuleOptionBits = 0;
  EXPECT_EQ(Run("SetElteresBox", Box, {Click(IDOK)}), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "SetElteresBox", 0), -1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
}

}  // namespace
