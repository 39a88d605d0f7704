// The project list's version column and the colours its rows take from it.
#include "panels/zadodozodod_project_list.h"

#include <gtest/gtest.h>

#include <string>

#include "plans/project_list.h"

using namespace modulelib;

namespace {

std::string Version(int code, bool current, int mode) {
  char text[32];
  zadodozodod::ProjectVersionColumnText(code, current, mode, text, sizeof text);
  return text;
}

TEST(ProjectListVersion, OnlyTheOpenProjectOfAVersionWithUtilityDataNamesItsUtility) {
  EXPECT_EQ(Version(39, true, 1), "V10.1 DUNO/Tivar");
  EXPECT_EQ(Version(39, true, 2), "V10.1 QXV Pelo");
  EXPECT_EQ(Version(39, false, 1), "V10.1");
  EXPECT_EQ(Version(39, true, 0), "V10.1");
  EXPECT_EQ(Version(21, true, 1), "V8.40");
  EXPECT_EQ(Version(0, false, 0), "Vx.xz");
}

TEST(ProjectListVersion, RowsOfAnUnknownVersionAreRedOnPinkAndOfTheCurrentOneInTheWindowColour) {
  COLORREF text = 0, background = 0;
  ProjectRowColours(ProjectVersionClass(ProjectVersionCodeOfLabel("Vx.xz")), false, false, false, &text, &background);
  EXPECT_EQ(text, 0x0000FFu);
  EXPECT_EQ(background, 0xE6E6FFu);
  // "V10.1" is found first as code 37, of the current version's class as well.
  ProjectRowColours(ProjectVersionClass(ProjectVersionCodeOfLabel("V10.1")), false, false, false, &text, &background);
  EXPECT_EQ(text, 0u);
  EXPECT_EQ(background, static_cast<COLORREF>(CLR_DEFAULT));
  ProjectRowColours(ProjectVersionClass(ProjectVersionCodeOfLabel("V9.00L")), false, false, false, &text, &background);
  EXPECT_EQ(background, 0x80E680u);
}

TEST(ProjectListVersion, RowsWithDeviationsOfTheTwoShowingClassesTakeTheirOwnColours) {
  COLORREF text = 0, background = 0;
  ASSERT_TRUE(zadodozodod::ProjectRowDeviationColours(1, &text, &background));
  EXPECT_EQ(text, 0x0040FFu);
  EXPECT_EQ(background, 0xC4E9F3u);
  ASSERT_TRUE(zadodozodod::ProjectRowDeviationColours(2, &text, &background));
  EXPECT_EQ(text, 0x0000FFu);
  EXPECT_EQ(background, 0xDCE6FFu);
  EXPECT_FALSE(zadodozodod::ProjectRowDeviationColours(0, &text, &background));
  EXPECT_STREQ(zadodozodod::kDeviationMarkCell, "\x0B\x0C\x0D");
}

}  // namespace
