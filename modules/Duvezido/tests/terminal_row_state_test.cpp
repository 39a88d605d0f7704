// The terminal row drawing's look as the project settings keep it and the range label's
// shortening.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../../modulelib/cableentry/tests/layout_resources.h"
#include "cp1250.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "strips/terminal_row_drawing.h"
#include "strips/terminal_row_state.h"

using namespace modulekit;

namespace {

TEST(TerminalRowState, TheLookComesFromItsSettingsOffsetsAndGoesBackMarkedChanged) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const ProjectSettingsRecord kept = settings;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&settings);
  // The rail line's colour, the rail name text's height, the vertical flag, the empty
  // parts' line width, the device designation text's height.
  const int32_t colour = 5, vertical = 1, emptyWidth = 3;
  const double railHeight = 3.5, deviceHeight = 1.8;
  std::memcpy(bytes + 3412 + 4, &colour, 4);
  std::memcpy(bytes + 3424 + 36, &railHeight, 8);
  std::memcpy(bytes + 3528, &vertical, 4);
  std::memcpy(bytes + 6015 + 8, &emptyWidth, 4);
  bytes[6082] = 2;
  std::memcpy(bytes + 6029 + 36, &deviceHeight, 8);
  TerminalRowDrawState state{};
  TerminalRowStateFromSettings(state);
  EXPECT_STREQ(state.version, "V8.00");
  EXPECT_EQ(state.railLine.color, colour);
  EXPECT_DOUBLE_EQ(state.railText.height, railHeight);
  EXPECT_EQ(state.vertical, 1);
  EXPECT_EQ(state.emptyLine.width, emptyWidth);
  EXPECT_EQ(state.startLabel, 2);
  EXPECT_DOUBLE_EQ(state.deviceText.height, deviceHeight);

  state.endLabel = 1;
  settings.changed = 0;
  TerminalRowStateToSettings(state);
  EXPECT_EQ(bytes[6083], 1);
  EXPECT_EQ(settings.changed, 1);
  settings = kept;
}

TEST(TerminalRowState, AProjectWithoutALookGetsReadableLabels) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const ProjectSettingsRecord kept = settings;
  std::memset(reinterpret_cast<uint8_t*>(&settings) + 3376, 0, 6100 - 3376);
  TerminalRowDrawState state{};
  TerminalRowStateFromSettings(state);
  EXPECT_GT(state.railText.height, 0.0);
  EXPECT_GT(state.labelText.height, 0.0);
  EXPECT_EQ(state.startLabel, 1);
  EXPECT_EQ(state.endLabel, 1);
  EXPECT_EQ(state.railTextShown, 1);
  settings = kept;
}

TEST(TerminalRowState, ARangeLabelKeepsTheStripNameOnce) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"-X1:1-X1:10", "-X1:1-10"}, {"-X12:A-X12:B", "-X12:A-B"}, {"-X1:1", "-X1:1"},
      {"", ""},                    {"-K1-X1:3", "-K1-X1:3"},     {"-X1:1:2", "-X1:1:2"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    TerminalRangeTextShorten(text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

// The window's words come from the module's strings when it opens, each no longer than
// its buffer allows.
TEST(TerminalRowState, TheWindowsWordsAreTheModulesStringsCutToTheirBuffers) {
  HINSTANCE resources = nullptr;
  ASSERT_NO_FATAL_FAILURE(LayoutResourcesLoad(resources));
  TerminalRowStateInit();
  const TerminalRowTable& t = TerminalRows();
  EXPECT_EQ(t.topDownText, cp1250::FromUtf8("Fentről lefelé.."));
  EXPECT_EQ(t.bottomUpText, cp1250::FromUtf8("Alulról felfelé.."));
  EXPECT_EQ(t.noStripText, cp1250::FromUtf8("Nincs sorkapocsléc.."));
  EXPECT_LE(t.topDownText.size(), 16u);
  EXPECT_LE(t.bottomUpText.size(), 17u);
  EXPECT_LE(t.noStripText.size(), 20u);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
