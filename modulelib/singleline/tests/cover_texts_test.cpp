// The text commands over field 1 of the sample, through the module's text dialog: the
// text typed is placed at the point in its kind's remembered attribute and the dialog
// opens again for the next; an attribute changed while placing is remembered for that
// kind alone; Cancel writes nothing and gives the host its own attribute back.
#include "singleline/cover_texts.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_globals.h"
#include "frame/user_settings.h"
#include "platform_paths.h"
#include "stores/project_settings.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

struct Placed {
  std::string text;
  double x, y, height;
};

class CoverTextsTest : public SingleLineCommandTest {
 protected:
  void SetUp() override {
    SingleLineCommandTest::SetUp();
    ProjectSettingsRecord& r = CurrentProjectSettings();
    r.changed = 0;
    r.singleLineText = Attrib(3.0);
    r.coverFreeText = Attrib(4.0);
    TitleBlockHost()->BaseStateRecord->TextAttribSetting = Attrib(9.0);
  }
  void TearDown() override {
    AutomationAnswerDialog("SetTextStringBox", nullptr, nullptr);
    SingleLineCommandTest::TearDown();
  }
  static TextAttrib Attrib(double height) {
    TextAttrib a{};
    a.color = 2;
    a.alignment = 3;
    a.paperSize = 1;
    a.width = height / 2;
    a.height = height;
    return a;
  }
  static std::vector<Placed> Texts() {
    std::vector<Placed> placed;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_TEXT) continue;
      record_data_read(t);
      TextAttrib a{};
      int32_t count = 0;
      double at[2] = {};
      char text[256] = {};
      GetText(&a, &count, at, text);
      placed.push_back({std::string(text, static_cast<size_t>(count)), at[0], at[1], a.height});
    }
    return placed;
  }
};

// What the designer does in the dialog: the first time types the text and takes it,
// then cancels; it notes what the dialog showed.
struct Typing {
  const char* text;
  int opened = 0;
  std::string title, shown;
};

int TypeOnce(HWND dialog, const char*, void* context) {
  auto* t = static_cast<Typing*>(context);
  char buffer[256] = {};
  GetWindowTextA(dialog, buffer, sizeof buffer);
  if (t->opened == 0) t->title = buffer;
  AutomationGetText(dialog, 305, buffer, sizeof buffer);
  if (t->opened == 0) t->shown = buffer;
  if (t->opened++ == 0 && t->text) {
    AutomationSetText(dialog, 305, t->text);
    AutomationClick(dialog, IDOK);
  } else {
    AutomationClick(dialog, IDCANCEL);
  }
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(CoverTextsTest, TheTextIsPlacedInItsKindsAttributeAndTheDialogOpensAgain) {
  Typing typing{"=H01 Betáp", 0, {}, {}};
  std::strcpy(singleline::CoverTextLast(1), "=H00");
  AutomationAnswerDialog("SetTextStringBox", TypeOnce, &typing);
  singleline::FieldNameTextCommand();
  EXPECT_EQ(typing.title, ModuleString(589));
  EXPECT_EQ(typing.shown, "=H00") << "the kind's last text";
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  EXPECT_EQ(base.TextAttribSetting.height, 3.0) << "the text follows the cursor in its kind's attribute";
  PointAnswer(1, 50.0, 60.0);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].text, "=H01 Betáp"_cp.c_str());
  EXPECT_EQ(Texts()[0].x, 50.0);
  EXPECT_EQ(Texts()[0].y, 60.0);
  EXPECT_EQ(Texts()[0].height, 3.0);
  EXPECT_STREQ(ModuleEll()->SingleTexts[0], "=H01 Betáp"_cp.c_str());
  EXPECT_EQ(typing.opened, 2) << "the dialog opened again for the next text";
  EXPECT_EQ(base.TextAttribSetting.height, 9.0) << "the host's own attribute is back";
  EXPECT_EQ(CurrentProjectSettings().changed, 0) << "the attribute was not changed";
}

// A larger text chosen while the free text follows the cursor is the free text's from
// now on; the field name text keeps its own.
TEST_F(CoverTextsTest, AnAttributeChangedWhilePlacingIsKeptForThatKindAlone) {
  Typing typing{"Tartalék", 0, {}, {}};
  AutomationAnswerDialog("SetTextStringBox", TypeOnce, &typing);
  singleline::CoverTextCommand();
  EXPECT_EQ(typing.title, ModuleString(588));
  TitleBlockHost()->BaseStateRecord->TextAttribSetting.height = 7.0;
  PointAnswer(1, 10.0, 20.0);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].height, 7.0);
  EXPECT_EQ(singleline::CoverTextAttrib(0)->height, 7.0);
  EXPECT_EQ(singleline::CoverTextAttrib(1)->height, 3.0);
  EXPECT_EQ(CurrentProjectSettings().changed, 1);
  EXPECT_STREQ(ModuleEll()->SingleTexts[1], "Tartalék"_cp.c_str());
}

TEST_F(CoverTextsTest, CancelWritesNothing) {
  Typing typing{nullptr, 0, {}, {}};
  AutomationAnswerDialog("SetTextStringBox", TypeOnce, &typing);
  singleline::CoverTextCommand();
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->TextAttribSetting.height, 9.0);
  EXPECT_EQ(CurrentProjectSettings().changed, 0);
  EXPECT_EQ(RunningCommand()->StepCount, 0);
}

}  // namespace

namespace {

// "+" puts the typed text into the kind's history of the user settings, "–" takes it off.
int HistoryButtons(HWND dialog, const char*, void* context) {
  auto* counts = static_cast<std::vector<LRESULT>*>(context);
  AutomationSetText(dialog, 305, "=H02");
  AutomationClick(dialog, 2071);
  counts->push_back(SendDlgItemMessageA(dialog, 305, CB_GETCOUNT, 0, 0));
  AutomationClick(dialog, 2072);
  counts->push_back(SendDlgItemMessageA(dialog, 305, CB_GETCOUNT, 0, 0));
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(CoverTextsTest, TheHistoryButtonsAddAndTakeOffTheText) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
  std::vector<LRESULT> counts;
  AutomationAnswerDialog("SetTextStringBox", HistoryButtons, &counts);
  singleline::FieldNameTextCommand();
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 0);
}

}  // namespace

namespace {

// Where the designer moved the dialog the first time, and where it opened the second.
struct Moves {
  int opened = 0;
  RECT second{};
};

int MoveThenLook(HWND dialog, const char*, void* context) {
  auto* m = static_cast<Moves*>(context);
  RECT r{};
  GetWindowRect(dialog, &r);
  if (m->opened++ == 0) MoveWindow(dialog, 300, 200, r.right - r.left, r.bottom - r.top, TRUE);
  else m->second = r;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(CoverTextsTest, TheDialogOpensWhereItWasMovedTo) {
  Moves moves;
  AutomationAnswerDialog("SetTextStringBox", MoveThenLook, &moves);
  singleline::CoverTextCommand();
  singleline::FieldNameTextCommand();
  ASSERT_EQ(moves.opened, 2);
  EXPECT_EQ(moves.second.left, 300);
  EXPECT_EQ(moves.second.top, 200);
}

}  // namespace
