// The part move of a device: what a picked part allows to move, the moved main type or
// appended type as a new device or as an appended type of another device, the box
// terminals handed over with a single box part, and the settings of the move.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "parts/part_move.h"
#include "parts_dialog_fixture.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

void Name(TerminalPointRecord& t, const char* name, int16_t box) {
  std::snprintf(t.number, sizeof t.number, "%s", name);
  t.placement = box;
}

// A device of main type 10 (symbol parts 0-2, terminals 0-3) with appended type 20 in
// slot 0 (symbol parts 3-4, terminals 4-5). Box part 0 carries terminals 0 and 1, box
// part 1 terminal 4.
std::unique_ptr<ApparatusStore> TwoTypes() {
  auto d = std::make_unique<ApparatusStore>();
  std::memset(&d->record, 0, sizeof d->record);
  std::memset(&d->symbols, 0, sizeof d->symbols);
  std::memset(&d->terminals, 0, sizeof d->terminals);
  ApparatusRecord& r = d->record;
  r.symbolCount = 5;
  r.terminalCount = 6;
  r.typeNumber = 10;
  std::strcpy(r.typeText, "Fotipus");
  std::strcpy(r.nominal, "16A\t230V\t");
  r.groupType[0] = 20;
  std::strcpy(r.groupTypeText[0], "Segedtipus");
  r.tableAStart = 3;
  r.tableBStart = 4;
  r.tableA[0] = 2;
  r.tableB[0] = 2;
  for (int i = 0; i < 5; ++i) d->symbols.symbol[i].symbolNumber = static_cast<int16_t>(100 + i);
  const char* names[6] = {"1", "2", "3", "4", "13", "14"};
  for (int i = 0; i < 6; ++i) Name(d->terminals.point[i], names[i], 0);
  d->terminals.point[0].placement = d->terminals.point[1].placement = 1;
  d->terminals.point[4].placement = 2;
  d->terminals.placement[0].state = 1;
  d->terminals.placement[0].page = 3;
  d->terminals.placement[1].state = 1;
  d->terminals.placement[1].page = 4;
  return d;
}

TEST(PartMoveChoices, APartMovesAloneOrWithItsTypeUnlessABoxSpansItsType) {
  const auto d = TwoTypes();
  struct Case {
    bool box;
    int32_t index;
    bool part, main, appended;
    int32_t movedType;
  } cases[] = {
      {false, 0, true, true, false, kMovedMainType},
      {false, 2, true, true, false, kMovedMainType},
      {false, 3, true, false, true, 0},
      {true, 0, true, true, false, kMovedMainType},
      {true, 1, true, false, true, 0},
      {false, 5, false, false, false, kMovedTypeUnknown},  // no such part
  };
  for (const Case& c : cases) {
    const PartMoveChoice choice = PartMoveChoices(*d, c.box, c.index);
    EXPECT_EQ(+choice.allowed[kMovePart], +c.part) << c.box << " " << c.index;
    EXPECT_EQ(+choice.allowed[kMoveMainType], +c.main) << c.box << " " << c.index;
    EXPECT_EQ(+choice.allowed[kMoveAppendedType], +c.appended) << c.box << " " << c.index;
    EXPECT_EQ(+choice.movedType, +c.movedType) << c.box << " " << c.index;
  }
  // Box part 0 carrying a terminal of the appended type too: nothing of either type
  // moves, whether picked through a symbol part or a box part.
  d->terminals.point[5].placement = 1;
  for (const auto& [box, index] : {std::pair{false, 0}, std::pair{false, 3}, std::pair{true, 0}, std::pair{true, 1}})
    EXPECT_FALSE(PartMoveChoices(*d, box, index).Any()) << box << " " << index;
  // The dialog keeps a stored single-part mode, and otherwise offers the type move.
  const auto plain = TwoTypes();
  EXPECT_EQ(PartMoveStartMode(PartMoveChoices(*plain, false, 3), kMovePart), kMovePart);
  EXPECT_EQ(PartMoveStartMode(PartMoveChoices(*plain, false, 3), kMoveMainType), kMoveAppendedType);
  EXPECT_EQ(PartMoveStartMode(PartMoveChoices(*plain, false, 0), kMoveAppendedType), kMoveMainType);
}

TEST(PartMoveRestructure, TheMovedTypeBecomesADeviceWithItsPartsTerminalsAndBoxes) {
  const auto source = TwoTypes();
  auto target = std::make_unique<ApparatusStore>();
  PartMoveLinks links;
  // The main type: its three parts and four terminals; the appended type stays behind.
  ASSERT_EQ(BuildMovedDevice(*source, kMoveMainType, kMovedMainType, *target, links), 0);
  const ApparatusRecord& r = target->record;
  EXPECT_EQ(+r.symbolCount, 3);
  EXPECT_EQ(+r.terminalCount, 4);
  EXPECT_EQ(+r.typeNumber, 10);
  EXPECT_STREQ(r.typeText, "Fotipus");
  EXPECT_EQ(+r.groupType[0], 0);
  EXPECT_EQ(+r.railPosition, -1);
  EXPECT_EQ(+target->symbols.symbol[2].symbolNumber, 102);
  EXPECT_EQ(+target->symbols.symbol[3].symbolNumber, 0);
  EXPECT_EQ(+links.symbolSource[0], 1);
  EXPECT_EQ(+links.symbolSource[2], 3);
  EXPECT_EQ(+target->terminals.point[1].placement, 1);
  EXPECT_EQ(+target->terminals.placement[0].page, 3);
  EXPECT_EQ(+target->terminals.placement[1].state, 0);
  EXPECT_EQ(+links.boxSource[0], 1);

  // The appended type: its parts and its terminal's box, renumbered from 1.
  ASSERT_EQ(BuildMovedDevice(*source, kMoveAppendedType, 0, *target, links), 0);
  EXPECT_EQ(+r.symbolCount, 2);
  EXPECT_EQ(+r.terminalCount, 2);
  EXPECT_EQ(+r.typeNumber, 20);
  EXPECT_STREQ(r.typeText, "Segedtipus");
  EXPECT_EQ(+target->symbols.symbol[0].symbolNumber, 103);
  EXPECT_EQ(+links.symbolSource[1], 5);
  EXPECT_STREQ(target->terminals.point[0].number, "13");
  EXPECT_EQ(+target->terminals.point[0].placement, 1);
  EXPECT_EQ(+target->terminals.point[1].placement, 0);
  EXPECT_EQ(+target->terminals.placement[0].page, 4);
  EXPECT_EQ(+links.boxSource[0], 2);
}

// A target with one symbol part and one terminal on its box part 0.
std::unique_ptr<ApparatusStore> SmallTarget() {
  auto t = std::make_unique<ApparatusStore>();
  std::memset(&t->record, 0, sizeof t->record);
  std::memset(&t->symbols, 0, sizeof t->symbols);
  std::memset(&t->terminals, 0, sizeof t->terminals);
  t->record.symbolCount = 1;
  t->record.terminalCount = 1;
  t->record.typeNumber = 30;
  t->symbols.symbol[0].symbolNumber = 300;
  Name(t->terminals.point[0], "A1", 1);
  t->terminals.placement[0].state = 1;
  return t;
}

TEST(PartMoveRestructure, AnAppendedTypeJoinsTheTargetBehindItsOwnPartsWhenThereIsRoom) {
  const auto source = TwoTypes();
  auto target = SmallTarget();
  int32_t slot = -1;
  ASSERT_EQ(MoveCapacityCheck(target->record, source->record, kMoveAppendedType, 0, &slot), 0);
  EXPECT_EQ(slot, 0);
  PartMoveLinks links;
  ASSERT_EQ(AppendMovedAsType(*source, kMoveAppendedType, 0, slot, "A1", *target, links), 0);
  const ApparatusRecord& r = target->record;
  EXPECT_EQ(+r.symbolCount, 3);
  EXPECT_EQ(+r.terminalCount, 3);
  EXPECT_EQ(+r.tableAStart, 1);
  EXPECT_EQ(+r.tableBStart, 1);
  EXPECT_EQ(+r.groupType[0], 20);
  EXPECT_EQ(+r.tableA[0], 2);
  EXPECT_STREQ(r.groupName[0], "A1");
  EXPECT_STREQ(r.groupTypeText[0], "Segedtipus");
  EXPECT_EQ(+target->symbols.symbol[1].symbolNumber, 103);
  EXPECT_EQ(+links.symbolSource[1], 4);
  // The moved terminal's box takes the target's next free box part.
  EXPECT_STREQ(target->terminals.point[1].number, "13");
  EXPECT_EQ(+target->terminals.point[1].placement, 2);
  EXPECT_EQ(+target->terminals.point[0].placement, 1);
  EXPECT_EQ(+target->terminals.placement[1].page, 4);
  EXPECT_EQ(+links.boxSource[1], 2);

  // The main type goes into the next slot.
  ASSERT_EQ(MoveCapacityCheck(target->record, source->record, kMoveMainType, kMovedMainType, &slot), 0);
  EXPECT_EQ(slot, 1);
}

TEST(PartMoveRestructure, ATargetWithoutRoomIsRefusedAndLeftAsItWas) {
  const auto source = TwoTypes();
  int32_t slot = -1;
  PartMoveLinks links;
  struct Case {
    const char* what;
    void (*fill)(ApparatusStore&);
    int32_t capacity, append;
  } cases[] = {
      {"248 symbol parts", [](ApparatusStore& t) { t.record.symbolCount = 247; }, 1, 290},
      {"510 terminals", [](ApparatusStore& t) { t.record.terminalCount = 509; }, 1, 290},
      {"48 types", [](ApparatusStore& t) { for (size_t i = 0; i < sizeof t.record.groupType / sizeof t.record.groupType[0]; ++i) t.record.groupType[i] = 5; }, 1, -1},
      {"248 box parts",
       [](ApparatusStore& t) { for (size_t i = 0; i < sizeof t.terminals.placement / sizeof t.terminals.placement[0]; ++i) t.terminals.placement[i].state = 1; }, 0, 107},
  };
  for (const Case& c : cases) {
    auto target = SmallTarget();
    c.fill(*target);
    const auto before = std::make_unique<ApparatusStore>(*target);
    EXPECT_EQ(MoveCapacityCheck(target->record, source->record, kMoveAppendedType, 0, &slot), +c.capacity) << c.what;
    if (c.append < 0) continue;
    EXPECT_EQ(AppendMovedAsType(*source, kMoveAppendedType, 0, 0, "A1", *target, links), +c.append) << c.what;
    EXPECT_EQ(std::memcmp(&target->record, &before->record, sizeof before->record), 0) << c.what;
    EXPECT_EQ(std::memcmp(&target->terminals, &before->terminals, sizeof before->terminals), 0) << c.what;
  }
}

std::unique_ptr<ApparatusTerminalBlock> Cleared() {
  auto block = std::make_unique<ApparatusTerminalBlock>();
  std::memset(block.get(), 0, sizeof *block);
  return block;
}

// Terminals "1" and "2" on box part 0.
std::unique_ptr<ApparatusTerminalBlock> BoxOfTwo() {
  auto block = Cleared();
  Name(block->point[0], "1", 1);
  Name(block->point[1], "2", 1);
  return block;
}

TEST(PartMoveBoxTerminals, TheMovedBoxsTerminalsGoByNameThenPositionThenInOrder) {
  auto source = BoxOfTwo();
  auto target = Cleared();
  Name(source->point[2], "3", 1);
  Name(source->point[3], "9", 2);  // another box
  source->point[1].x = 15;
  source->point[1].y = -5;
  // Waiting for the box: "2" by name, "7" in order (position 1 is taken by then), "3"
  // by name; "8" already has a box of its own.
  Name(target->point[0], "2", -2);
  Name(target->point[1], "7", -2);
  Name(target->point[2], "3", -2);
  Name(target->point[3], "8", 4);
  TakeOverBoxTerminals(*source, 4, 0, *target, 4, 5);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(+target->point[j].placement, 6) << j;
  EXPECT_EQ(+target->point[3].placement, 4);
  EXPECT_EQ(+target->point[0].x, 15);
  EXPECT_EQ(+target->point[0].y, -5);

  // Nobody waiting: the terminals without a box take them; one left over stays behind,
  // and a waiting terminal that got nothing has no box afterwards.
  std::memset(target.get(), 0, sizeof *target);
  Name(target->point[0], "x", 0);
  Name(target->point[1], "y", 3);
  TakeOverBoxTerminals(*source, 4, 0, *target, 2, 0);
  EXPECT_EQ(+target->point[0].placement, 1);
  EXPECT_EQ(+target->point[1].placement, 3);

  // The marking for the box dialog: by name, by position (" *"), then any free one (" !").
  std::memset(target.get(), 0, sizeof *target);
  Name(target->point[0], "q", 0);
  Name(target->point[1], "r", 0);
  Name(target->point[2], "1", 0);
  Name(target->point[3], "s", 0);
  BoxTerminalChoice choices[8];
  ASSERT_EQ(MarkBoxTerminalsForMove(*source, 4, 0, *target, 4, choices, 8), 3);
  EXPECT_EQ(+choices[0].target, 2);
  EXPECT_EQ(+choices[0].source, 0);
  EXPECT_STREQ(choices[0].mark, "");
  EXPECT_EQ(+choices[1].target, 1);
  EXPECT_EQ(+choices[1].source, 1);
  EXPECT_STREQ(choices[1].mark, " *");
  EXPECT_EQ(+choices[2].target, 0);
  EXPECT_EQ(+choices[2].source, -1);
  EXPECT_STREQ(choices[2].mark, " !");
  EXPECT_EQ(+target->point[3].placement, 0);
}

class PartMoveWithFiles : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    host_ = std::make_unique<ApplDllVezMu>();
    std::strcpy(host_->MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
    ModuleGlobalsRecord().host = host_.get();
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    PartsDialogTest::TearDown();
  }
  std::string Ini() {
    std::ifstream in(drive_.Linux("TarvoWin32/Q_win.ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::unique_ptr<ApplDllVezMu> host_;
};

TEST_F(PartMoveWithFiles, TheModeAndTheDeleteFlagAreReadAndOnlyTheirChangesWritten) {
  std::ofstream(drive_.Linux("TarvoWin32/Q_win.ini"), std::ios::binary)
      << "[DevicePartMove]\r\nMode=2\r\nDelete=x\r\n";
  PartMoveState& s = PartMove();
  s.mode = 0;
  s.remove = 0;
  DevicePartMoveSettings(1);
  EXPECT_EQ(+s.mode, 2);
  EXPECT_EQ(+s.remove, 0);  // not one of its values: kept
  DevicePartMoveSettings(0);
  EXPECT_NE(Ini().find("Delete=x"), std::string::npos);  // nothing changed, nothing written
  s.remove = 1;
  DevicePartMoveSettings(0);
  EXPECT_NE(Ini().find("Delete=+"), std::string::npos);
  EXPECT_NE(Ini().find("Mode=2"), std::string::npos);
  std::ofstream(drive_.Linux("TarvoWin32/Q_win.ini"), std::ios::binary) << "[DevicePartMove]\r\nMode=7\r\n";
  DevicePartMoveSettings(1);
  EXPECT_EQ(+s.mode, 2);
}

TEST_F(PartMoveWithFiles, ABoxNeedsRoomForItsTerminalsInTheTarget) {
  auto source = BoxOfTwo();
  auto target = Cleared();
  Name(target->point[0], "a", 0);
  Name(target->point[1], "b", 3);
  EXPECT_EQ(BoxTerminalRoomCheck(owner_, *source, 2, 0, *target, 2), 7);
  EXPECT_EQ(Boxes("kevesebb doboz"), 1);
  Name(target->point[1], "b", -2);
  AutomationAnswerMessageBox("Nincs kijel", IDNO);
  EXPECT_EQ(BoxTerminalRoomCheck(owner_, *source, 2, 0, *target, 2), IDNO);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "(1/2)", 0), 0);
  Name(target->point[0], "a", -2);
  EXPECT_EQ(BoxTerminalRoomCheck(owner_, *source, 2, 0, *target, 2), 1);
}

}  // namespace
