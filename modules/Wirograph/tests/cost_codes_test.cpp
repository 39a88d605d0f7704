// The cost code model: the settings of the cost-code dialogs in User.ini (defaults,
// limits, only changed keys written back), the code filter on the stored code, the row
// colours, and the texts and markers of the codes.
#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"
#include "costs/wirograph_cost_codes.h"
#include "../../../modulelib/frame/tests/user_settings_fixture.h"

namespace {

class CostCodeSettings : public UserSettingsFileTest {
 protected:
  void SetUp() override {
    UserSettingsFileTest::SetUp();
    CostCodes() = CostCodeState{};
  }
};

TEST_F(CostCodeSettings, ValuesAreHeldToTheirLimitsAndMissingKeysKeepTheirDefaults) {
  Ini("[AparatListKod]\r\nNewKod=9\r\nOldKodIs=0\r\nAp-Size.X=5\r\nUsedKodPaint=-3\r\n"
      "[AparatTableMod]\r\nReplKodColor=99999999\r\nTerminalNo=0\r\n");
  CostCodeSettingsRead();
  const CostCodeValues& v = CostCodes().current;
  EXPECT_EQ(v.newCode, 4);
  EXPECT_EQ(v.shown[kCostExisting], 0);
  EXPECT_EQ(v.shown[kCostNew], 1);
  EXPECT_EQ(v.devices.size[0], 100);
  EXPECT_EQ(v.devices.point[0], kCostPlaceUnset);
  EXPECT_EQ(v.painted[kCostUsed], 0);
  EXPECT_EQ(v.painted[kCostExisting], 0);
  EXPECT_EQ(v.painted[kCostNew], 1);
  EXPECT_EQ(v.colours[kCostReplace], 0xFFFFFF);
  EXPECT_EQ(v.colours[kCostNew], static_cast<int32_t>(RGB(254, 250, 218)));
  EXPECT_EQ(v.terminalNo, 0);
}

TEST_F(CostCodeSettings, ADamagedValueKeepsItsDefault) {
  Ini("[AparatListKod]\r\nNewKod=abc\r\nOldKodIs=*\r\nNewKodPaint=1x\r\n\x01\xff\xfe=\x80\r\n"
      "[AparatTableMod]\r\nNewKodColor=#FFEEDD\r\nOldKodColor= 255 \r\n");
  CostCodeSettingsRead();
  const CostCodeValues& v = CostCodes().current;
  const CostCodeValues defaults;
  EXPECT_EQ(v.newCode, defaults.newCode);
  EXPECT_EQ(v.shown[kCostExisting], 1);
  EXPECT_EQ(v.painted[kCostNew], defaults.painted[kCostNew]);
  EXPECT_EQ(v.colours[kCostNew], defaults.colours[kCostNew]);
  EXPECT_EQ(v.colours[kCostExisting], 255) << "a number between blanks is read";
}

TEST_F(CostCodeSettings, AChangedCodeIsWrittenAloneAndReadBackAtTheNextLoad) {
  Ini("");
  CostCodeSettingsRead();
  EXPECT_EQ(CostCodes().current.newCode, 1);
  CostCodes().current.newCode = 4;
  CostCodeSettingsWrite();
  const std::string text = IniText();
  EXPECT_NE(text.find("NewKod=4"), std::string::npos) << text;
  EXPECT_EQ(text.find("OldKodIs"), std::string::npos) << text;
  EXPECT_EQ(text.find("Point"), std::string::npos) << text;
  CostCodes() = CostCodeState{};
  CostCodeSettingsRead();
  EXPECT_EQ(CostCodes().current.newCode, 4);
}

TEST_F(CostCodeSettings, TheFilterTestsTheStoredCode) {
  CostCodes().current.shown[kCostExisting] = 0;
  EXPECT_FALSE(CostCodeShown(kCostExisting));
  EXPECT_TRUE(CostCodeShown(kCostNew));
  EXPECT_FALSE(CostCodeShown(7));
}

TEST_F(CostCodeSettings, RowsTakeTheColourOfTheirStoredCodeWhereItIsPainted) {
  const COLORREF window = RGB(1, 2, 3);
  struct Case {
    CostRowKind kind;
    uint8_t code;
    COLORREF background, text;
    bool combined;
  } const cases[] = {
      {kCostRowLoaded, kCostNew, RGB(254, 250, 218), RGB(0, 0, 0), true},
      {kCostRowLoaded, kCostExisting, window, RGB(0, 0, 0), true},
      {kCostRowLoaded, kCostReplace, RGB(250, 182, 150), RGB(0, 0, 0), true},
      {kCostRowLoaded, 9, window, RGB(0, 0, 0), true},
      {kCostRowSelected, kCostNew, RGB(0, 0, 127), RGB(255, 255, 255), false},
      {kCostRowFocused, kCostNew, RGB(127, 127, 127), RGB(0, 0, 0), true},
      {kCostRowFaulty, kCostNew, RGB(192, 192, 192), RGB(255, 0, 0), true},
  };
  for (const Case& c : cases) {
    const CostRowColours colours = CostCodeRowColours(c.kind, c.code, window);
    EXPECT_EQ(colours.background, c.background) << c.kind << " " << int(c.code);
    EXPECT_EQ(colours.text, c.text) << c.kind << " " << int(c.code);
    EXPECT_EQ(colours.markersCombined, c.combined) << c.kind << " " << int(c.code);
  }
}

TEST_F(CostCodeSettings, CodesHaveTheirTextsAndMarkers) {
  EXPECT_STREQ(CostCodeShortText(kCostNew, true), "Új készülék......."_cp);
  EXPECT_STREQ(CostCodeShortText(kCostNew, false), "Új........"_cp);
  EXPECT_STREQ(CostCodeShortText(kCostDismantle, false), "Bontandó........"_cp);
  EXPECT_STREQ(CostCodeChoiceText(kCostReplace), "Cserélendő berendezés..."_cp);
  EXPECT_STREQ(CostCodeShortText(5, false), "");
  const int32_t markers[] = {425, 250, 268, 443, 371};
  for (uint8_t code = 0; code < kCostCodeCount; ++code) EXPECT_EQ(CostCodeMarkerX(code), markers[code]);
  EXPECT_EQ(CostCodeMarkerX(200), 3);
}

}  // namespace
