// The strip editor's row edits called directly on a small strip without a catalogue,
// drawn as a string: one letter a row (d terminal, g device, h separator, i part end,
// j end bracket, k end plate, l empty part), '=' after a terminal bridged to the next.
// No edit shows or beeps; the editor's operation over the current strip tells the user.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../edits/strip_row_edits.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/strip_list_dialog.h"
#include "terminalcatalogue/strip_list_model.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32_automation.h"

namespace {

using terminalcatalogue::StripEditOutcome;
using Outcome = StripEditOutcome;

std::vector<int> g_boxes;
int32_t BoxRecord(HWND, HINSTANCE, int32_t id, const char*, int32_t, int32_t) {
  g_boxes.push_back(id);
  return IDOK;
}

int Beeps() {
  int beeps = 0;
  AutomationEvent e{};
  for (int i = 0; AutomationLogGet(i, &e); ++i) beeps += e.kind == AUTOMATION_BEEP;
  return beeps;
}

class StripRowEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr, BoxRecord);
    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};  // no maker catalogue: unit 9
    terminalcatalogue::StripListForget();
    g_boxes.clear();
    AutomationReset();
    strip_.rows = rows_.get();
    strip_.accessories = accessories_.get();
  }
  void TearDown() override {
    terminalcatalogue::CurrentStrip() = terminalcatalogue::StripUnderCheck{};
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
  }

  void Rows(const std::string& kinds) {
    *rows_ = connectionplace::TerminalStripRowList{};
    std::memset(accessories_.get(), 0, sizeof *accessories_);
    for (char c : kinds) {
      if (c == '=') {
        rows_->rows[rows_->count - 1].bridge1 = connectionplace::kBridgeToNext;
        continue;
      }
      connectionplace::TerminalStripRow& row = rows_->rows[rows_->count++];
      row.kind = c;
      row.width = c == 'i' ? 0.0 : 5.0;
      row.height = 50.0;
    }
  }
  std::string Kinds() const {
    std::string out;
    for (int32_t r = 0; r < rows_->count; ++r) out += rows_->rows[r].kind;
    return out;
  }

  std::unique_ptr<connectionplace::TerminalStripRowList> rows_ = std::make_unique<connectionplace::TerminalStripRowList>();
  std::unique_ptr<terminalcatalogue::StripAccessoryRecord> accessories_ =
      std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  terminalcatalogue::StripUnderCheck strip_;
};

enum Edit { kPartEnd, kSeparator, kEmptyPart, kFitted };

TEST_F(StripRowEdits, EachEditPutsInTakesOutOrNamesItsRefusal) {
  struct Case {
    const char* rows;
    Edit edit;
    int row;
    bool before;
    Outcome outcome;
    const char* after;
  } cases[] = {
      {"ddd", kPartEnd, 0, false, Outcome::kDone, "didd"},
      {"ddd", kPartEnd, 2, false, Outcome::kAtStripEnd, "ddd"},   // behind the last row
      {"ddd", kPartEnd, 0, true, Outcome::kAtStripEnd, "ddd"},    // in front of the first
      {"didd", kPartEnd, 0, false, Outcome::kBesideSameKind, "didd"},
      {"didd", kPartEnd, 2, true, Outcome::kBesideSameKind, "didd"},
      {"d=dd", kPartEnd, 0, false, Outcome::kJoinedToBefore, "ddd"},
      {"d=dd", kPartEnd, 1, false, Outcome::kDone, "ddid"},     // behind the bridged pair
      {"dkjijd", kPartEnd, 3, false, Outcome::kDone, "dd"},     // with its brackets and plate
      {"ddd", kSeparator, 0, true, Outcome::kDone, "hddd"},     // nothing before it to take from
      {"ddd", kSeparator, 1, true, Outcome::kDoneWithoutItem, "dhdd"},
      {"ddd", kSeparator, 2, false, Outcome::kDoneWithoutItem, "dddh"},
      {"dhd", kSeparator, 1, false, Outcome::kDone, "dd"},
      {"dhd", kSeparator, 2, true, Outcome::kBesideSameKind, "dhd"},
      {"ddd", kEmptyPart, 1, true, Outcome::kDone, "dldd"},
      {"ddd", kEmptyPart, 2, false, Outcome::kAtStripEnd, "ddd"},
      {"dld", kEmptyPart, 1, true, Outcome::kDone, "dd"},
      {"ddd", kPartEnd, -1, false, Outcome::kNoRow, "ddd"},
      {"ddd", kSeparator, 3, true, Outcome::kNoRow, "ddd"},
      {"", kEmptyPart, 0, true, Outcome::kNoRow, ""},
      {"dh", kFitted, 1, false, Outcome::kNotTerminal, "dh"},
      {"d=d", kFitted, 1, false, Outcome::kJoinedToBefore, "dd"},
      {"dd", kFitted, 2, false, Outcome::kNoRow, "dd"},
  };
  for (const Case& c : cases) {
    Rows(c.rows);
    Outcome outcome = Outcome::kDone;
    switch (c.edit) {
      case kPartEnd: outcome = terminalcatalogue::StripPartEndToggle(strip_, c.row, c.before); break;
      case kSeparator: outcome = terminalcatalogue::StripSeparatorToggle(strip_, c.row, c.before); break;
      case kEmptyPart: outcome = terminalcatalogue::StripEmptyPartToggle(strip_, c.row, c.before, 12.5); break;
      case kFitted: outcome = terminalcatalogue::StripFittedSeparatorSwitch(strip_, c.row); break;
    }
    EXPECT_EQ(outcome, c.outcome) << c.rows << " edit " << c.edit << " row " << c.row;
    EXPECT_EQ(Kinds(), c.after) << c.rows << " edit " << c.edit << " row " << c.row;
  }
  // A strip without its accessory record has no row to edit.
  Rows("ddd");
  terminalcatalogue::StripUnderCheck bare;
  bare.rows = rows_.get();
  EXPECT_EQ(terminalcatalogue::StripPartEndToggle(bare, 0, false), Outcome::kNoRow);
  EXPECT_EQ(terminalcatalogue::StripFittedSeparatorSwitch(bare, 0), Outcome::kNoRow);
  EXPECT_EQ(Kinds(), "ddd");
  EXPECT_EQ(Beeps(), 0);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(StripRowEdits, NewRowsAreFilledAndTheStripRenumbered) {
  Rows("ddd");
  ASSERT_EQ(terminalcatalogue::StripSeparatorToggle(strip_, 1, true), Outcome::kDoneWithoutItem);
  const connectionplace::TerminalStripRow& separator = rows_->rows[1];
  EXPECT_STREQ(separator.typeText, terminalcatalogue::kNoItemText);
  EXPECT_DOUBLE_EQ(separator.width, 1.5);
  EXPECT_EQ(separator.flags, connectionplace::kRowMade | connectionplace::kRowChanged | connectionplace::kRowError);
  EXPECT_DOUBLE_EQ(rows_->rows[3].position, 16.5);

  ASSERT_EQ(terminalcatalogue::StripEmptyPartToggle(strip_, 3, true, 12.5), Outcome::kDone);
  EXPECT_DOUBLE_EQ(rows_->rows[3].width, 12.5);
  EXPECT_EQ(rows_->rows[3].flags, connectionplace::kRowChanged);
  EXPECT_DOUBLE_EQ(rows_->rows[4].position, 29.0);

  // The accessory rows move with their rows.
  accessories_->rows[4][1].bits = 0x01;
  ASSERT_EQ(terminalcatalogue::StripPartEndToggle(strip_, 2, false), Outcome::kDone);
  EXPECT_EQ(Kinds(), "dhdild");
  EXPECT_EQ(accessories_->rows[5][1].bits, 0x01);
  EXPECT_EQ(accessories_->rows[3][0].bits, 0);
}

TEST_F(StripRowEdits, TheFittedSeparatorGoesOnWithoutItemAndComesOff) {
  Rows("dd");
  ASSERT_EQ(terminalcatalogue::StripFittedSeparatorSwitch(strip_, 0), Outcome::kDoneWithoutItem);
  const terminalcatalogue::AccessoryPart& slot = accessories_->rows[0][3];
  EXPECT_EQ(slot.bits, 0x01 | 0x10 | 0x02);
  EXPECT_STREQ(slot.refs[0].typeName, terminalcatalogue::kNoItemText);
  // Off again even while the row before would refuse it.
  rows_->rows[0].bridge1 = connectionplace::kBridgeToNext;
  accessories_->rows[1][3].bits = 0x01;
  ASSERT_EQ(terminalcatalogue::StripFittedSeparatorSwitch(strip_, 1), Outcome::kDone);
  EXPECT_EQ(accessories_->rows[1][3].bits, 0);
  ASSERT_EQ(terminalcatalogue::StripFittedSeparatorSwitch(strip_, 0), Outcome::kDone);
  EXPECT_EQ(slot.bits, 0);
}

TEST_F(StripRowEdits, TheRowLimitAddsNothing) {
  std::string many(connectionplace::kStripRowLimit - 1, 'd');
  Rows(many);
  EXPECT_EQ(terminalcatalogue::StripSeparatorToggle(strip_, 0, false), Outcome::kDoneWithoutItem);
  EXPECT_EQ(rows_->count, connectionplace::kStripRowLimit);
  EXPECT_EQ(terminalcatalogue::StripPartEndToggle(strip_, 5, false), Outcome::kRowLimit);
  EXPECT_EQ(terminalcatalogue::StripMarkToggle(*rows_, 5, 'h', true, 6.5), Outcome::kRowLimit);
  EXPECT_EQ(rows_->count, connectionplace::kStripRowLimit);
  // Taking a row out is always possible.
  EXPECT_EQ(terminalcatalogue::StripSeparatorToggle(strip_, 1, false), Outcome::kDone);
  EXPECT_EQ(rows_->count, connectionplace::kStripRowLimit - 1);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(StripRowEdits, TheListMarkNamesItsRefusal) {
  struct Case {
    const char* rows;
    int selected;
    char kind;
    bool after;
    Outcome outcome;
  } cases[] = {
      {"ddd", 0, 'i', true, Outcome::kDone},         {"ddd", 0, 'i', false, Outcome::kAtStripEnd},
      {"ddd", 2, 'i', true, Outcome::kAtStripEnd},   {"didd", 2, 'i', false, Outcome::kBesideSameKind},
      {"dhd", 0, 'h', true, Outcome::kBesideSameKind}, {"d=dd", 0, 'h', true, Outcome::kJoinedToBefore},
      {"ddd", -1, 'h', true, Outcome::kNoRow},       {"ddd", 3, 'h', true, Outcome::kNoRow},
  };
  for (const Case& c : cases) {
    Rows(c.rows);
    EXPECT_EQ(terminalcatalogue::StripMarkToggle(*rows_, c.selected, c.kind, c.after, 6.5), c.outcome) << c.rows;
  }
  EXPECT_EQ(Beeps(), 0);
}

// The editor's operation numbers reach their edits over the current strip; refusals
// beep, a part left without its item beeps and counts as done, the row limit shows 500.
TEST_F(StripRowEdits, TheEditorsOperationTellsTheUser) {
  terminalcatalogue::CurrentStrip() = strip_;
  terminalcatalogue::TerminalState().current.spaceLong = 7.0;
  struct Case {
    int row, operation, before, result, beeps;
    const char* after;
  } cases[] = {
      {0, 0, 0, 0, 0, "didd"},
      {0, 0, 0, 1, 1, "didd"},    // beside the part end
      {2, 1, 1, 0, 1, "dihdd"},   // no separator item: a beep, and done
      {0, 2, 0, 0, 1, "dihdd"},   // no fitted separator item
      {0, 3, 1, 1, 1, "dihdd"},   // an empty part in front of the first row
      {4, 3, 1, 0, 0, "dihdld"},
      {0, 4, 0, 1, 1, "dihdld"},  // no such operation
      {-1, 0, 0, 1, 1, "dihdld"},
  };
  Rows("ddd");
  for (const Case& c : cases) {
    AutomationLogClear();
    EXPECT_EQ(terminalcatalogue::StripRowOperation(nullptr, c.row, c.operation, c.before), c.result)
        << c.row << "/" << c.operation;
    EXPECT_EQ(Beeps(), c.beeps) << c.row << "/" << c.operation;
    EXPECT_EQ(Kinds(), c.after) << c.row << "/" << c.operation;
  }
  EXPECT_DOUBLE_EQ(rows_->rows[4].width, 7.0);
  EXPECT_TRUE(g_boxes.empty());

  // The list dialog's mark: a refusal beeps, no selection is refused quietly.
  AutomationLogClear();
  EXPECT_EQ(terminalcatalogue::TerminalStripMarkToggle(nullptr, *rows_, 0, 'i', true, 6.5), 1);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(terminalcatalogue::TerminalStripMarkToggle(nullptr, *rows_, -1, 'i', true, 6.5), 1);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Kinds(), "dihdld");
}

}  // namespace
