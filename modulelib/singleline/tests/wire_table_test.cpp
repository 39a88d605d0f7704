// The wire table over field 1 of the sample: the table drawn from the field's wire types
// (their number order, each sample line in its type's own line, the name column as wide
// as the names or fixed), the command through its dialog onto the page, and the
// settings with the dialog's position in the user settings file.
#include "singleline/wire_table.h"

#include <cstring>
#include <string>
#include <vector>

#include "buffer_records.h"
#include "command_fixture.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_globals.h"
#include "frame/user_settings.h"
#include "platform_paths.h"
#include "stores/field_records.h"
#include "text_measure.h"
#include "win32_automation.h"
#include "win32_ini.h"

using namespace modulekit;

namespace {


class WireTableTest : public SingleLineCommandTest {
 protected:
  void SetUp() override {
    SingleLineCommandTest::SetUp();
    singleline::SinglWire() = singleline::SinglWireData{};
  }
  void TearDown() override {
    AutomationAnswerDialog("VezetekBelyegBox", nullptr, nullptr);
    SingleLineCommandTest::TearDown();
  }
  // The field's wire types, stored as numbered in the given order of positions.
  static void TypesStore(const std::vector<std::pair<int, std::string>>& types) {
    FieldRecordStore& f = FieldRecords();
    std::memset(&f.wireTypes, 0, sizeof f.wireTypes);
    f.wireTypes.count = static_cast<int16_t>(types.size());
    for (size_t i = 0; i < types.size(); ++i) {
      WireTypeEntry& e = f.wireTypes.entry[i];
      e.number = static_cast<uint8_t>(types[i].first);
      std::strcpy(e.name, types[i].second.c_str());
      const LineAttrib line{static_cast<int32_t>(i + 1), static_cast<int32_t>(10 + i), static_cast<int32_t>(i + 2)};
      std::memcpy(e.lineAttribute, &line, sizeof line);
    }
    f.wireTypesChanged = 1;
    ASSERT_EQ(WireTypesWrite(), 0);
  }
  struct Drawn {
    std::vector<std::string> texts;
    std::vector<LineAttrib> lines;
    std::vector<std::vector<double>> points;
  };
  // The records of the paste buffer (0) or of the page shown (1).
  static Drawn Records(int which) {
    const BufferRecordsRead read = BufferRecords(which);
    Drawn d{{}, read.lines, read.points};
    for (const BufferText& t : read.texts) d.texts.push_back(t.text);
    return d;
  }
  static double NameWidth(const std::string& name) {
    TextAttrib a = singleline::SinglWire().settings.dataText;
    return TxtBefHosszUserKiszamol(&a, name.c_str(), static_cast<int32_t>(name.size()));
  }
};

bool Same(const LineAttrib& a, const LineAttrib& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The rows follow the types' numbers; each sample line is drawn in its type's own line,
// not in the row line; the name column takes the widest name plus 3, or the fixed width.
TEST_F(WireTableTest, TheTableListsTheTypesInNumberOrderWithTheirOwnLines) {
  TypesStore({{2, "NYY-J 3x2.5"}, {1, "H07V-K 1.5"}});
  singleline::SinglWireSettingsRead();
  ASSERT_TRUE(singleline::SinglWireTypesTake());
  const singleline::SinglWireData& d = singleline::SinglWire();
  ASSERT_EQ(d.typeNames, (std::vector<std::string>{"H07V-K 1.5", "NYY-J 3x2.5"}));
  // Number 1 was stored second, with the second line.
  const LineAttrib first{2, 11, 3}, second{1, 10, 2};
  for (const bool automatic : {true, false}) {
    SCOPED_TRACE(automatic);
    singleline::SinglWire().settings.autoNameWidth = automatic ? 1 : 0;
    singleline::SinglWireTableBuild();
    const double a = automatic ? 3.0 + std::max(NameWidth("H07V-K 1.5"), NameWidth("NYY-J 3x2.5")) : 50.0;
    EXPECT_NEAR(d.tableWidth, a + 80.0, 1e-9);
    EXPECT_DOUBLE_EQ(d.tableHeight, -(2 * 5.0 + 5.0));
    const Drawn drawn = Records(0);
    EXPECT_EQ(drawn.texts, (std::vector<std::string>{"Vezetékek:......"_cp.c_str(), "H07V-K 1.5", "NYY-J 3x2.5"}));
    // Outer frame, header line, column line, one row line, two samples.
    ASSERT_EQ(drawn.lines.size(), 6u);
    EXPECT_TRUE(Same(drawn.lines[3], d.settings.dataLine));
    EXPECT_TRUE(Same(drawn.lines[4], first));
    EXPECT_TRUE(Same(drawn.lines[5], second));
    EXPECT_EQ(drawn.points[4], (std::vector<double>{a + 5.0, -7.5, a + 75.0, -7.5}));
    EXPECT_EQ(drawn.points[5], (std::vector<double>{a + 5.0, -12.5, a + 75.0, -12.5}));
  }
}

TEST_F(WireTableTest, AFieldWithoutTypesGivesTheHeaderAlone) {
  TypesStore({});
  singleline::SinglWireSettingsRead();
  ASSERT_TRUE(singleline::SinglWireTypesTake());
  singleline::SinglWireTableBuild();
  EXPECT_DOUBLE_EQ(singleline::SinglWire().tableWidth, 3.0 + 80.0);
  EXPECT_DOUBLE_EQ(singleline::SinglWire().tableHeight, -5.0);
  const Drawn drawn = Records(0);
  EXPECT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.lines.size(), 3u) << "frame, header line and the column line";
}

struct Answer {
  const char* nameWidth;
  int button;
};

int AnswerBox(HWND dialog, const char*, void* context) {
  const auto* a = static_cast<const Answer*>(context);
  AutomationClick(dialog, 12015);
  if (a->nameWidth) AutomationSetText(dialog, 12041, a->nameWidth);
  AutomationClick(dialog, 12042);
  // The dialog stands where the designer moved it.
  SetWindowPos(dialog, nullptr, 300, 210, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  AutomationClick(dialog, a->button);
  return AUTOMATION_DIALOG_DONE;
}

// OK with a fixed name width of 60 stepped up by the spin step: the table is placed at
// the point given, and the width, the automatic switch off and the dialog's place are in
// the user settings for the next start of the module.
TEST_F(WireTableTest, TheCommandPlacesTheTableAndKeepsItsSettings) {
  TypesStore({{1, "H07V-K 1.5"}});
  Answer answer{"60", IDOK};
  AutomationAnswerDialog("VezetekBelyegBox", AnswerBox, &answer);
  singleline::SinglWireTableCommand();
  PointAnswer(1, 100.0, 200.0);
  const Drawn page = Records(1);
  ASSERT_EQ(page.texts.size(), 2u);
  EXPECT_EQ(page.texts[1], "H07V-K 1.5");
  const std::vector<double> frame = page.points.at(0);
  EXPECT_DOUBLE_EQ(frame[0], 100.0);
  EXPECT_DOUBLE_EQ(frame[1], 200.0);
  EXPECT_DOUBLE_EQ(frame[2], 100.0 + 60.5 + 80.0);
  EXPECT_EQ(RunningCommand()->StepCount, 0) << "one placement per command";

  const singleline::SinglWireTableSettings kept = singleline::SinglWire().settings;
  EXPECT_EQ(GetPrivateProfileIntA("SinglWireTable", "AutColumnWidht", 9, kUserIni), 0);
  singleline::SinglWire() = singleline::SinglWireData{};
  singleline::SinglWireSettingsRead();
  EXPECT_DOUBLE_EQ(singleline::SinglWire().settings.nameWidth, 60.5);
  EXPECT_EQ(singleline::SinglWire().settings.autoNameWidth, 0);
  EXPECT_EQ(singleline::SinglWire().settings.dialogX, kept.dialogX);
  EXPECT_EQ(singleline::SinglWire().settings.dialogY, kept.dialogY);
  EXPECT_NE(kept.dialogX, 76);
}

// Cancel writes nothing and places nothing; a typed width outside 1..200 is not taken.
TEST_F(WireTableTest, CancelLeavesThePageAndTheSettingsAlone) {
  TypesStore({{1, "H07V-K 1.5"}});
  const size_t before = Records(1).lines.size();
  Answer answer{"900", IDCANCEL};
  AutomationAnswerDialog("VezetekBelyegBox", AnswerBox, &answer);
  singleline::SinglWireTableCommand();
  EXPECT_DOUBLE_EQ(singleline::SinglWire().settings.nameWidth, 50.5);
  EXPECT_EQ(RunningCommand()->StepCount, 0);
  EXPECT_EQ(Records(1).lines.size(), before);
  char text[32] = {};
  EXPECT_EQ(GetPrivateProfileStringA("SinglWireTable", "WireNameWidht", "", text, sizeof text, kUserIni), 0u);
}

}  // namespace
