// The attributes a junction point starts from: the user's, the kept set, or the dot that
// shows on the black page.
#include <gtest/gtest.h>

#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_globals.h"
#include "grafik_record.h"
#include "drawing/monoline_junction_points.h"
#include "point_input.h"
#include "point_input_answer.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

// Kind, number, line type, colour, width and the two sizes.
SymbolAttrib Attrib(int32_t kind, int32_t number, int32_t color, double size) {
  return SymbolAttrib{kind, number, 0, color, 0, size, size};
}

TEST(SingleLineJunctionPoints, StartFromTheUsersAttributesThenTheKeptSetThenALightDot) {
  struct Case {
    SymbolAttrib work, kept;
    int32_t kind, number, color;
    double size;
  };
  const Case cases[] = {
      // The user's own symbol, even in colour 0, stays the user's choice.
      {Attrib(2, 5, 0, 2.0), Attrib(1, 3, 4, 1.5), 2, 5, 0, 2.0},
      // A state never given symbol attributes takes the set the settings record kept.
      {Attrib(0, 0, 0, 0.0), Attrib(1, 3, 4, 1.5), 1, 3, 4, 1.5},
      // With neither, the filled dot in the page's text colour.
      {Attrib(0, 0, 0, 0.0), Attrib(0, 0, 0, 0.0), 0, 14, 7, 1.0},
  };
  for (const Case& c : cases) {
    const SymbolAttrib a = JunctionSymbolClamped(JunctionSymbolStart(c.work, c.kept));
    EXPECT_EQ(+a.kind, c.kind);
    EXPECT_EQ(+a.number, c.number);
    EXPECT_EQ(+a.color, c.color);
    EXPECT_EQ(+a.sizeX, c.size);
    EXPECT_EQ(+a.sizeY, c.size);
  }
}

class JunctionPointCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
  }
  void TearDown() override {
    ProcessClear();
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
  }
  SymbolAttrib& Work() { return TitleBlockHost()->BaseStateRecord->SymbolAttribSetting; }
  void Finish(int32_t result, double x = 0, double y = 0) { PointInputAnswer(result, x, y); }
  TempDrive drive_;
};

// The points are placed with the attributes the command brought into range, and the
// user's own come back when the command ends, however many points went before.
TEST_F(JunctionPointCommandTest, GivesTheUsersOwnSymbolAttributesBackAfterThePoints) {
  const SymbolAttrib cases[] = {
      Attrib(2, 40, 3, 2.0),   // a number out of range, placed as number 1
      Attrib(0, 0, 0, 0.0),    // never given, placed as the dot
  };
  for (const SymbolAttrib& own : cases) {
    Work() = own;
    JunctionPointCommand();
    Finish(POINT_RESULT_COMPUTED, 10, 10);
    Finish(POINT_RESULT_COMPUTED, 20, 10);
    EXPECT_NE(+Work().number, +own.number);
    Finish(POINT_RESULT_CANCEL);
    EXPECT_EQ(IsPointInputFlag(), 0);
    EXPECT_EQ(+Work().kind, +own.kind);
    EXPECT_EQ(+Work().number, +own.number);
    EXPECT_EQ(+Work().color, +own.color);
    EXPECT_EQ(+Work().sizeX, +own.sizeX);
  }
}

}  // namespace
