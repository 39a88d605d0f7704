// The circuit diagram settings box and its terminal selection over a field's terminal
// type list of the test's: the corrections of a row, the refusals, a choice that changes
// nothing, the switches of "User.ini", the defaults of the drawing standards, the
// per-field route, and the options word the selection box gives back.
#include "settings/circuit_settings_box.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "frame/user_settings.h"
#include "settings/terminal_select.h"
#include "settings_fixture.h"

using namespace modulekit;

namespace {

// Row fields by their offsets: code, strip, options; rows 1 to 4.
struct RowAt {
  int code, strip, options, field;
};
constexpr RowAt kRowAt[4] = {{272, 280, 6230, 14564}, {273, 281, 6234, 14819}, {271, 279, 6226, 14309},
                             {270, 278, 274, 14054}};

// Two terminal types in use: entry 0 at place 1, entry 4 at place 2, with a drawable
// logical symbol on entry 0 only.
void TypesMade() {
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  t = TerminalTypesRecord{};
  t.typeNumber[0] = 1;
  t.typeNumber[4] = 2;
  t.secondNumber[0] = 2;
  t.secondNumber[4] = 3;
  t.catalogueId1[0] = 12;
  t.catalogueId2[0] = 3;
  std::snprintf(t.name[0], sizeof t.name[0], "UK 5 N");
  std::snprintf(t.article[0], sizeof t.article[0], "3004362");
  const StyleRecord symbol{0, 4, {0, 0, 0}, {6.0, 6.0}};
  std::memcpy(t.block1[0], &symbol, sizeof symbol);
}

class CircuitSettingsTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    TypesMade();
    settings::CircuitUserSwitches() = settings::CircuitSwitches{};
    settings::TerminalSelect() = settings::TerminalSelectState{};
    SettingsDefaultFile();
  }
  settings::TerminalSelection Row(int row) const {
    const RowAt& r = kRowAt[row];
    const uint8_t* b = reinterpret_cast<const uint8_t*>(record_.get());
    return {static_cast<int8_t>(b[r.code]), static_cast<int8_t>(b[r.strip]), Word(r.options)};
  }
  // The row and its code in the current field's table, which the per-field route shows.
  void RowPut(int row, settings::TerminalSelection s) {
    settings::CircuitRowSet(*record_, row, s);
    settings::CircuitRowsToField(*record_, record_->currentField);
  }
  int8_t FieldCode(int row, int field) const {
    return static_cast<int8_t>(reinterpret_cast<const uint8_t*>(record_.get())[kRowAt[row].field + field]);
  }
  static std::string UserIni(const std::filesystem::path& drive) {
    std::ifstream in(drive / "TarvoWin32/UserSettings/User.ini", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  INT_PTR Box(std::vector<BoxAction> actions) { return Run("SetAramTervBox", settings::SetAramTervBoxRun, std::move(actions)); }
  // The terminal selection box answered by its own actions.
  void SelectionAnswer(std::vector<BoxAction> actions) {
    selection_ = std::move(actions);
    AutomationAnswerDialog("SorkapocsValasztBox", SelectionAnswered, this);
  }
  static int SelectionAnswered(HWND dialog, const char*, void* context) {
    auto* self = static_cast<CircuitSettingsTest*>(context);
    for (const BoxAction& a : self->selection_) {
      if (a.kind == BoxAction::kClick) AutomationClick(dialog, a.control);
      if (a.kind == BoxAction::kLook) a.look(dialog);
    }
    return AUTOMATION_DIALOG_WAIT;
  }
  std::vector<BoxAction> selection_;
};

TEST_F(CircuitSettingsTest, ARowIsCorrectedToWhatItMayHold) {
  struct Case {
    int row;
    settings::TerminalSelection stored, shown;
    bool changed;
  };
  const Case cases[] = {
      // A type the list no longer has: row 4 holds nothing plain, row 1 keeps a 0 word.
      {3, {5, 7, 0x21}, {0, 0, 0x201}, true},
      {0, {5, 7, 0}, {0, 0, 0}, true},
      {0, {5, 7, 0x20}, {0, 0, 0x201}, true},
      // Rows 2 and 3 have no screw connection point; row 4 no junction point.
      {1, {2, 0, 0}, {0, 0, 0x201}, true},
      {2, {2, 3, 0}, {0, 0, 0x201}, true},
      {3, {1, 0, 0x201}, {0, 0, 0x201}, true},
      {1, {1, 4, 0}, {1, 0, 0x201}, true},
      // What a row may hold stays as it is.
      {0, {2, 0, 0x201}, {2, 0, 0x201}, false},
      {3, {3, 12, 0x45}, {3, 12, 0x45}, false},
  };
  for (const Case& c : cases) {
    RowPut(c.row, c.stored);
    record_->changed = 255;
    EXPECT_EQ(settings::CircuitRowValidate(*record_, FieldRecords().terminalTypes, c.row), c.changed) << c.row;
    EXPECT_TRUE(Row(c.row) == c.shown) << c.row << ": " << Row(c.row).code << " " << Row(c.row).strip << " "
                                       << Row(c.row).options;
    EXPECT_EQ(record_->changed, c.changed ? 1 : 255) << c.row;
  }
}

TEST_F(CircuitSettingsTest, RefusedSelectionsAndTheSameChoiceAgainLeaveTheRecordAlone) {
  EXPECT_EQ(settings::CircuitRowRefusal(3, settings::kTerminalJunction), settings::kMessageJunctionRefused);
  EXPECT_EQ(settings::CircuitRowRefusal(3, settings::kTerminalScrew), settings::kMessageScrewRefused);
  EXPECT_EQ(settings::CircuitRowRefusal(1, settings::kTerminalScrew), settings::kMessageScrewRefused);
  EXPECT_EQ(settings::CircuitRowRefusal(0, settings::kTerminalScrew), 0);
  EXPECT_EQ(settings::CircuitRowRefusal(1, settings::kTerminalJunction), 0);

  // Entry 0 has its logical symbol, so its word carries bit 10.
  RowPut(0, {3, 2, 0x601});
  RowPut(3, {7, 0, 0x201});
  record_->changed = 255;
  // Row 1 chooses its own terminal again; row 4 asks for a junction point.
  SelectionAnswer({Click(IDOK)});
  EXPECT_EQ(Box({Click(6021), Click(IDOK)}), IDOK);
  EXPECT_EQ(record_->changed, 255);
  SelectionAnswer({Click(10301), Click(IDOK)});
  EXPECT_EQ(Box({Click(6024), Click(IDOK)}), IDOK);
  EXPECT_TRUE(Row(3) == (settings::TerminalSelection{7, 0, 0x201}));
  EXPECT_EQ(record_->changed, 255);
}

TEST_F(CircuitSettingsTest, AChosenRowLandsInTheFieldsTableAndCancelAfterChangesGivesTheRecordBack) {
  SelectionAnswer({Click(10301), Click(IDOK)});
  EXPECT_EQ(Box({Click(6022), Click(IDOK)}), IDOK);
  EXPECT_EQ(Row(1).code, settings::kTerminalJunction);
  EXPECT_EQ(FieldCode(1, 7), settings::kTerminalJunction);
  EXPECT_EQ(record_->changed, 1);

  record_->changed = 255;
  const ProjectSettingsRecord before = *record_;
  SelectionAnswer({Click(10303), Click(IDOK)});
  EXPECT_EQ(Box({Click(6021), Click(32102), Click(IDCANCEL)}), 0);
  EXPECT_EQ(std::memcmp(&before, record_.get(), sizeof before), 0);
}

TEST_F(CircuitSettingsTest, SwitchesAreWrittenOnOkOnlyAndEveryChangeWhileTheModuleStaysLoaded) {
  EXPECT_EQ(Box({Click(1107), Click(IDCANCEL)}), 0);
  EXPECT_EQ(UserIni(drive_), "");
  EXPECT_EQ(settings::CircuitUserSwitches().cableMode.current, 0);

  EXPECT_EQ(Box({Click(1107), Click(IDOK)}), IDOK);
  EXPECT_NE(UserIni(drive_).find("CableMode=1"), std::string::npos) << UserIni(drive_);
  EXPECT_EQ(Box({Click(1107), Click(IDOK)}), IDOK);
  EXPECT_NE(UserIni(drive_).find("CableMode=0"), std::string::npos) << UserIni(drive_);
}

TEST_F(CircuitSettingsTest, DefaultsClearTheRowsAndFollowTheDrawingStandard) {
  RowPut(0, {3, 5, 0x45});
  settings::CircuitSettingsDefaults(*record_, true);
  EXPECT_TRUE(Row(0) == (settings::TerminalSelection{0, 0, 0x201}));
  EXPECT_TRUE(Row(1) == (settings::TerminalSelection{0, 0, 1}));
  EXPECT_EQ(record_->optionFlags, settings::kPotentialGostDefaults);
  EXPECT_EQ(record_->optionWord2, 1);
  EXPECT_EQ(record_->wireKind, 111);
  settings::CircuitSettingsDefaults(*record_, false);
  EXPECT_EQ(record_->optionFlags, 0);
  EXPECT_EQ(record_->optionWord2, 0);
}

TEST_F(CircuitSettingsTest, TheSelectionGivesBackOnlyTheBitsOfItsFieldsAndKeepsAnUnchangedDefault) {
  EXPECT_EQ(settings::TerminalOptionsRebuild(0x7fffffff), 0xc06ff);
  EXPECT_EQ(settings::TerminalOptionsRebuild(0x1000 | 0x201), 0x201);

  // The default terminal confirmed as it was leaves the changed byte alone.
  WordSet(6240, 0x201);
  record_->changed = 255;
  SelectionAnswer({Click(IDOK)});
  EXPECT_EQ(settings::TerminalSelectSettingsBox(owner_, 0), IDOK);
  EXPECT_EQ(record_->changed, 255);

  // A junction point shows the strips as "-"; the terminal type radio takes the entry
  // current in the list.
  std::string strip;
  bool junctionShown = false;
  settings::TerminalSelect().working = {settings::kTerminalJunction, 0, 0x201};
  SelectionAnswer({Look([&](HWND d) {
                     junctionShown = IsDlgButtonChecked(d, 10301) == BST_CHECKED;
                     strip = ControlText(d, 10207);
                   }),
                   Click(10303), Click(IDOK)});
  EXPECT_EQ(settings::TerminalSelectSettingsBox(owner_, 1), IDOK);
  EXPECT_TRUE(junctionShown);
  EXPECT_EQ(strip, "-");
  EXPECT_EQ(settings::TerminalSelect().working.code, settings::kTerminalTypeFirst);
  EXPECT_EQ(settings::TerminalSelect().working.options, 0x601);

  // Entry 4 has no logical symbol: bit 10 goes, bit 9 stays, the symbol switch is off.
  bool symbolOff = false;
  settings::TerminalSelect().working = {settings::kTerminalTypeFirst + 4, 0, 0x601};
  SelectionAnswer({Look([&](HWND d) { symbolOff = !Enabled(d, 10326) && !Enabled(d, 10327); }), Click(10326),
                   Click(IDOK)});
  EXPECT_EQ(settings::TerminalSelectSettingsBox(owner_, 1), IDOK);
  EXPECT_TRUE(symbolOff);
  EXPECT_EQ(settings::TerminalSelect().working.options, 0x201);

  // A row chosen in the list makes its entry the selection: the second row shows the
  // entry at the second place in use.
  settings::TerminalSelect().working = {settings::kTerminalJunction, 0, 0x201};
  SelectionAnswer({Look([](HWND d) { AutomationSelect(d, 1652, 1); }), Click(IDOK)});
  EXPECT_EQ(settings::TerminalSelectSettingsBox(owner_, 1), IDOK);
  EXPECT_EQ(settings::TerminalSelect().working.code, settings::kTerminalTypeFirst + 4);
}

TEST_F(CircuitSettingsTest, TwoEntriesWithOneNumberLeaveTheLaterAtThePlace) {
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  t = TerminalTypesRecord{};
  t.typeNumber[1] = 3;
  t.typeNumber[6] = 3;
  t.typeNumber[8] = 1;
  t.typeNumber[9] = static_cast<uint8_t>(-2);
  EXPECT_EQ(settings::TerminalTypeOrderBuild(), 2);
  EXPECT_EQ(settings::TerminalSelect().order[2], 6);
  EXPECT_EQ(settings::TerminalSelect().order[0], 8);
  EXPECT_EQ(settings::TerminalSelect().order[1], -1);
  settings::TerminalSelect().current = 3;
  settings::TerminalSelectCurrent(3);
  EXPECT_EQ(settings::TerminalSelect().current, 1);
}

}  // namespace
