// The part popups' write-back called directly on a small strip of terminals, without a
// popup: the row itself, a run's member over its rows with their run marks, a bridge's
// partner, the module taken out of a working entry, and the device, empty part and rail
// popups' single values.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "../edits/strip_part_edits.h"

namespace {

using terminalcatalogue::AccessoryPart;
using terminalcatalogue::StripEditOutcome;
using terminalcatalogue::StripPart;
using terminalcatalogue::StripPartWork;
using terminalcatalogue::StripUnderCheck;

constexpr int32_t kLamellaSlot = 0, kBridgeSlot = 1, kBusbarOneSlot = 2, kModuleSlot = 4, kBusbarTwoSlot = 6;

class StripPartEdits : public ::testing::Test {
 protected:
  // Terminals with their lamella, first and second busbar codes, one a row.
  void Terminals(const std::vector<std::vector<uint8_t>>& codes) {
    *rows_ = connectionplace::TerminalStripRowList{};
    std::memset(accessories_.get(), 0, sizeof *accessories_);
    for (const std::vector<uint8_t>& c : codes) {
      connectionplace::TerminalStripRow& row = rows_->rows[rows_->count++];
      row.kind = connectionplace::kRowTerminal;
      row.lamella = c[0], row.busbar1 = c[1], row.busbar2 = c[2];
    }
    strip_.rows = rows_.get();
    strip_.accessories = accessories_.get();
  }
  // Every row's member of the slot marked as the strip had it before the popup.
  void KeptMarks(int32_t slot) {
    for (int32_t r = 0; r < rows_->count; ++r) {
      AccessoryPart& part = accessories_->rows[r][slot];
      part.runBits = static_cast<uint8_t>(0x40 + r), part.runRows = static_cast<uint8_t>(90 + r);
    }
  }
  // What the popup edited: the member with item 77, a run of five rows.
  StripPartWork Work(StripPart part, int32_t slot, int32_t row, int32_t first, int32_t last, bool newSpan) {
    StripPartWork w{};
    w.part = part, w.slot = slot, w.row = row, w.firstRow = first, w.lastRow = last, w.newSpan = newSpan;
    AccessoryPart& member = w.workEntry[slot];
    member.bits = 0x11;
    member.runBits = 0x01;
    member.runRows = 5;
    member.refs[0].item = 77;
    return w;
  }
  const AccessoryPart& Member(int32_t row, int32_t slot) const { return accessories_->rows[row][slot]; }

  std::unique_ptr<connectionplace::TerminalStripRowList> rows_ = std::make_unique<connectionplace::TerminalStripRowList>();
  std::unique_ptr<terminalcatalogue::StripAccessoryRecord> accessories_ =
      std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  terminalcatalogue::StripUnderCheck strip_;
};

TEST_F(StripPartEdits, TheRowItselfIsReplacedAndItsEntryLeft) {
  Terminals({{0, 0, 0}, {0, 0, 0}});
  KeptMarks(kLamellaSlot);
  StripPartWork w{};
  w.row = 1;
  w.workRow.kind = connectionplace::kRowSeparator;
  w.workRow.item = 12;
  w.workEntry[kLamellaSlot].refs[0].item = 99;  // not the row's to take
  EXPECT_EQ(terminalcatalogue::StripPartWriteBack(strip_, w), StripEditOutcome::kDone);
  EXPECT_EQ(rows_->rows[1].kind, connectionplace::kRowSeparator);
  EXPECT_EQ(rows_->rows[1].item, 12);
  EXPECT_EQ(Member(1, kLamellaSlot).refs[0].item, 0);
  EXPECT_EQ(Member(1, kLamellaSlot).runRows, 91);
}

// A run's member goes to every row of the run; with a new length each row takes its run
// marks from its own code (0x06 a row of the run, 0x01 the run's first), else keeps its own.
TEST_F(StripPartEdits, ARunsMemberGoesToEveryRowOfTheRun) {
  struct Case {
    const char* what;
    StripPart part;
    int32_t slot;
    bool newSpan;
    std::vector<uint8_t> bits;  // of rows 0..4 afterwards
  };
  // Lamella codes 0 1 2 2 3; busbar one 1 3 4 2 0; busbar two 0 10 20 0 4.
  const Case cases[] = {
      {"lamella, new length", StripPart::kLamella, kLamellaSlot, true, {0x40, 7, 6, 6, 6}},
      {"lamella, length kept", StripPart::kLamella, kLamellaSlot, false, {0x40, 0x41, 0x01, 0x43, 0x44}},
      {"first busbar by its code", StripPart::kBusbar, kBusbarOneSlot, true, {0x40, 6, 0, 6, 0}},
      {"second busbar by its code", StripPart::kBusbar, kBusbarTwoSlot, true, {0x40, 7, 6, 0, 0}},
  };
  for (const Case& c : cases) {
    Terminals({{0, 1, 0}, {1, 3, 10}, {2, 4, 20}, {2, 2, 0}, {3, 0, 4}});
    KeptMarks(c.slot);
    // The popup over row 2 covers the run's rows 1..4; the hovered row takes the whole
    // working entry first, with the entry's marks.
    EXPECT_EQ(terminalcatalogue::StripPartWriteBack(strip_, Work(c.part, c.slot, 2, 1, 4, c.newSpan)),
              StripEditOutcome::kDone)
        << c.what;
    for (int32_t r = 0; r < 5; ++r) {
      EXPECT_EQ(Member(r, c.slot).runBits, c.bits[static_cast<size_t>(r)]) << c.what << " row " << r;
      EXPECT_EQ(Member(r, c.slot).refs[0].item, r == 0 ? 0 : 77) << c.what << " row " << r;
      EXPECT_EQ(Member(r, c.slot).runRows, r == 0 ? 90 : c.newSpan || r == 2 ? 5 : 90 + r) << c.what << " row " << r;
    }
  }
}

TEST_F(StripPartEdits, ABridgesPartnerTakesTheMemberAndKeepsItsMarks) {
  Terminals({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  KeptMarks(kBridgeSlot);
  StripPartWork w = Work(StripPart::kBridge, kBridgeSlot, 0, -1, -1, true);
  w.partner = 2;
  EXPECT_EQ(terminalcatalogue::StripPartWriteBack(strip_, w), StripEditOutcome::kDone);
  EXPECT_EQ(Member(0, kBridgeSlot).runBits, 0x01);  // the hovered row: the working entry as it is
  EXPECT_EQ(Member(2, kBridgeSlot).refs[0].item, 77);
  EXPECT_EQ(Member(2, kBridgeSlot).runBits, 0x42);
  EXPECT_EQ(Member(2, kBridgeSlot).runRows, 92);
  EXPECT_EQ(Member(1, kBridgeSlot).refs[0].item, 0);
}

TEST_F(StripPartEdits, NothingIsWrittenOutsideTheStrip) {
  Terminals({{1, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(terminalcatalogue::StripPartWriteBack(strip_, Work(StripPart::kLamella, kLamellaSlot, 2, 0, 1, true)),
            StripEditOutcome::kNoRow);
  EXPECT_EQ(Member(0, kLamellaSlot).refs[0].item, 0);
  // A run that reaches past the strip's end, or a bridge partner beyond it, stops at the
  // strip's last row.
  EXPECT_EQ(terminalcatalogue::StripPartWriteBack(strip_, Work(StripPart::kLamella, kLamellaSlot, 1, 0, 5, true)),
            StripEditOutcome::kDone);
  EXPECT_EQ(Member(0, kLamellaSlot).runBits, 7);
  EXPECT_EQ(Member(2, kLamellaSlot).refs[0].item, 0);
  StripPartWork bridge = Work(StripPart::kBridge, kBridgeSlot, 0, -1, -1, false);
  bridge.partner = 2;
  EXPECT_EQ(terminalcatalogue::StripPartWriteBack(strip_, bridge), StripEditOutcome::kDone);
  EXPECT_EQ(Member(2, kBridgeSlot).refs[0].item, 0);
  // Without the strip's accessory record only the row itself can be written.
  strip_.accessories = nullptr;
  EXPECT_EQ(terminalcatalogue::StripPartWriteBack(strip_, Work(StripPart::kLamella, kLamellaSlot, 0, 0, 1, true)),
            StripEditOutcome::kNoRow);
  StripPartWork row{};
  row.row = 0;
  row.workRow.item = 5;
  EXPECT_EQ(terminalcatalogue::StripPartWriteBack(strip_, row), StripEditOutcome::kDone);
  EXPECT_EQ(rows_->rows[0].item, 5);
}

TEST_F(StripPartEdits, TheModuleIsTakenOutWithEveryMember) {
  AccessoryPart entry[terminalcatalogue::kAccessorySlots] = {};
  for (AccessoryPart& part : entry) part.bits = 0x01, part.refs[0].item = 3, part.runRows = 2;
  terminalcatalogue::StripModuleRemove(entry);
  for (int32_t s = 0; s < terminalcatalogue::kAccessorySlots; ++s) {
    EXPECT_EQ(entry[s].bits, s == kModuleSlot ? 0x10 : 0) << s;
    EXPECT_EQ(entry[s].refs[0].item, 0) << s;
    EXPECT_EQ(entry[s].runRows, 0) << s;
  }
}

// The device's state and the empty part's width go to their own row alone, marked
// changed, the width moving the positions behind it up to the next part end; the rail
// popup's head goes to the strip's accessory record whole. A row or a record the strip
// does not hold takes nothing.
TEST_F(StripPartEdits, TheSmallPopupsValueGoesToItsRowOrHeadAlone) {
  using Row = connectionplace::TerminalStripRow;
  using Head = terminalcatalogue::StripAccessoryHead;
  using terminalcatalogue::StripDeviceStateSet;
  using terminalcatalogue::StripEmptyPartWidthSet;
  Head rail{};
  std::memcpy(rail.version, "V2", 2);
  rail.rowCount = 5, rail.rail = 2, rail.railState = 0x11, rail.length = 42.5;
  rail.railItem.item = 41;
  std::memcpy(rail.railMaker, "WAGO", 4);
  struct Case {
    const char* what;
    StripEditOutcome (*edit)(StripUnderCheck&, const Head& rail);
    bool withoutRecords;  // the strip holds neither rows nor an accessory record
    StripEditOutcome outcome;
    void (*expect)(Row* rows);  // the rows as the edit leaves them; nullptr: as they were
    bool headTaken;
  };
  constexpr StripEditOutcome kDone = StripEditOutcome::kDone, kNoRow = StripEditOutcome::kNoRow;
  const Case cases[] = {
      {"device state", [](StripUnderCheck& s, const Head&) { return StripDeviceStateSet(s, 1, 3); }, false, kDone,
       [](Row* r) { r[1].group = 3, r[1].flags = 0x12; }, false},
      {"device state past the strip", [](StripUnderCheck& s, const Head&) { return StripDeviceStateSet(s, 5, 3); },
       false, kNoRow, nullptr, false},
      {"device state before the strip", [](StripUnderCheck& s, const Head&) { return StripDeviceStateSet(s, -1, 3); },
       false, kNoRow, nullptr, false},
      {"device state without rows", [](StripUnderCheck& s, const Head&) { return StripDeviceStateSet(s, 1, 3); }, true,
       kNoRow, nullptr, false},
      {"empty part width", [](StripUnderCheck& s, const Head&) { return StripEmptyPartWidthSet(s, 2, 10.0); }, false,
       kDone,
       [](Row* r) {
         r[2].width = 10.0, r[2].flags = 0x10;
         r[2].position = 21.0, r[3].position = 21.0;  // the terminal behind the part end stays at 5
       },
       false},
      {"empty part width past the strip",
       [](StripUnderCheck& s, const Head&) { return StripEmptyPartWidthSet(s, 5, 10.0); }, false, kNoRow, nullptr, false},
      {"empty part width without rows",
       [](StripUnderCheck& s, const Head&) { return StripEmptyPartWidthSet(s, 2, 10.0); }, true, kNoRow, nullptr, false},
      {"rail", [](StripUnderCheck& s, const Head& h) { return terminalcatalogue::StripRailSet(s, h); }, false, kDone,
       nullptr, true},
      {"rail without a record", [](StripUnderCheck& s, const Head& h) { return terminalcatalogue::StripRailSet(s, h); },
       true, kNoRow, nullptr, false},
  };
  for (const Case& c : cases) {
    // A terminal, a device, an empty part, a part end and a terminal behind it.
    Terminals({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    const char kinds[] = {connectionplace::kRowTerminal, connectionplace::kRowDevice, connectionplace::kRowEmptyPart,
                          connectionplace::kRowPartEnd, connectionplace::kRowTerminal};
    const double widths[] = {5.0, 6.0, 2.0, 0.0, 5.0};
    for (int32_t r = 0; r < 5; ++r) {
      rows_->rows[r].kind = kinds[r], rows_->rows[r].width = widths[r], rows_->rows[r].group = 1;
      rows_->rows[r].flags = r == 1 ? connectionplace::kRowError : 0;
    }
    terminalcatalogue::TerminalStripRowsLayout(rows_.get());
    ASSERT_EQ(rows_->rows[2].position, 13.0);
    accessories_->head.rowCount = 5;
    std::vector<Row> expected(rows_->rows, rows_->rows + 5);
    const Head headBefore = accessories_->head;
    if (c.withoutRecords) strip_.rows = nullptr, strip_.accessories = nullptr;

    EXPECT_EQ(c.edit(strip_, rail), c.outcome) << c.what;

    if (c.expect) c.expect(expected.data());
    for (size_t r = 0; r < expected.size(); ++r) {
      const Row& got = rows_->rows[r];
      EXPECT_EQ(got.group, expected[r].group) << c.what << " row " << r;
      EXPECT_EQ(got.flags, expected[r].flags) << c.what << " row " << r;
      EXPECT_EQ(got.width, expected[r].width) << c.what << " row " << r;
      EXPECT_EQ(got.position, expected[r].position) << c.what << " row " << r;
      EXPECT_EQ(std::memcmp(&got, &expected[r], sizeof got), 0) << c.what << " row " << r << ": another field";
    }
    const Head& headAfter = c.headTaken ? rail : headBefore;
    EXPECT_EQ(std::memcmp(&accessories_->head, &headAfter, sizeof headAfter), 0) << c.what;
  }
}

}  // namespace
