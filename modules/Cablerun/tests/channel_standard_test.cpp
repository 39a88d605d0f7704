// Channel standards: the built-in defaults, the section page of a kind, and the list
// operations with their refusals.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "base/channel_standard.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

ChannelStandard Sample(int32_t halfWidth) {
  ChannelStandard s = ChannelStandardDefault();
  s.leftHalfWidth = halfWidth;
  return s;
}

ChannelStandardList ListOf(int32_t count) {
  ChannelStandardList list{};
  list.selected = -1;
  for (int32_t i = 0; i < count; ++i) list.standard[i] = Sample(100 + i);
  list.count = count;
  return list;
}

TEST(ChannelStandards, TheBuiltInDefaultsAreThoseTheModuleStartsWith) {
  const ChannelStandard& d = ChannelStandardDefault();
  EXPECT_STREQ(d.version, "V10.0");
  EXPECT_EQ(d.leftHalfWidth, 200);
  EXPECT_EQ(d.planOutline.width, 3);
  EXPECT_EQ(d.planFill.pattern, 12);
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.sectionHeight, 600);
  EXPECT_EQ(d.value[0], 100);
  EXPECT_EQ(d.sectionOutline.width, 4);
  EXPECT_EQ(d.sectionFillBits, 3);
  const char* signs[3] = {"V", "J", "E"};
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_STREQ(d.signs[k].entry[0].text, signs[k]);
    EXPECT_EQ(d.signs[k].entry[0].number, 5);
    EXPECT_EQ(d.signs[k].entry[1].text[0], 0);
  }
  const ChannelStandardList& list = ChannelStandardListDefault();
  EXPECT_EQ(list.count, 5);
  EXPECT_EQ(list.selected, -1);
  const int32_t pages[5] = {0, 1, 2, 8, 4};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(ChannelStandardPage(list.standard[i]), pages[i]) << i;
    EXPECT_EQ(list.standard[i].planFillOn, 1);
    EXPECT_EQ(std::memcmp(list.standard[i].signs, d.signs, sizeof d.signs), 0);
  }
  EXPECT_EQ(list.standard[4].planOutline.color, 1);
  EXPECT_EQ(list.standard[4].wallThickness, 3);
  EXPECT_EQ(list.standard[2].value[1], 200);
  for (int32_t i = 5; i < kChannelStandardSlots; ++i) EXPECT_EQ(list.standard[i].version[0], 0);
}

TEST(ChannelStandards, TheKindAndCompartmentCountChooseTheSectionPage) {
  const struct {
    uint8_t kind, extra;
    int32_t page;
  } cases[] = {{0, 2, 8}, {1, 0, 0}, {2, 0, 0}, {2, 1, 1}, {2, 3, 3}, {4, 0, 4}, {8, 1, 5}, {8, 3, 7}, {3, 2, 0}, {6, 2, 2}};
  for (const auto& c : cases) {
    ChannelStandard s = ChannelStandardDefault();
    s.kind = c.kind;
    s.extraCompartments = c.extra;
    EXPECT_EQ(ChannelStandardPage(s), c.page) << int(c.kind) << "/" << int(c.extra);
  }
}

TEST(ChannelStandardList, InsertAddsTheStandardOnceAndRefusesAFullList) {
  ChannelStandardList list = ListOf(3);
  ASSERT_EQ(ChannelStandardListInsert(list, 1, Sample(500)), 1);
  EXPECT_EQ(list.count, 4);
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(list.standard[1].leftHalfWidth, 500);
  EXPECT_EQ(list.standard[2].leftHalfWidth, 101);

  // An equal standard stored already becomes the selection; nothing is added.
  EXPECT_EQ(ChannelStandardListInsert(list, 0, Sample(102)), 0);
  EXPECT_EQ(list.count, 4);
  EXPECT_EQ(list.selected, 3);

  // One byte of the consignment area makes it another standard.
  ChannelStandard other = Sample(102);
  other.consign[kConsignAreaSize - 1] = 1;
  EXPECT_EQ(ChannelStandardFind(list, other), -1);

  ChannelStandardList full = ListOf(16);
  const ChannelStandardList before = full;
  EXPECT_EQ(ChannelStandardListInsert(full, 0, Sample(999)), 0);
  EXPECT_EQ(std::memcmp(&full, &before, sizeof full), 0);
}

TEST(ChannelStandardList, DeleteClosesTheGapAndZeroesTheFreedSlot) {
  const struct {
    int32_t count, selected;
    int32_t result, countAfter, selectedAfter;
  } cases[] = {{16, 4, 1, 15, 4}, {3, 2, 1, 2, 1}, {1, 0, 1, 0, -1}, {3, -1, 0, 3, -1}, {0, -1, 0, 0, -1}};
  for (const auto& c : cases) {
    ChannelStandardList list = ListOf(c.count);
    list.selected = c.selected;
    EXPECT_EQ(ChannelStandardListDelete(list), c.result) << c.count << "/" << c.selected;
    EXPECT_EQ(list.count, c.countAfter);
    EXPECT_EQ(list.selected, c.selectedAfter);
    if (c.result) {
      const ChannelStandard zero{};
      EXPECT_EQ(std::memcmp(&list.standard[list.count], &zero, sizeof zero), 0);
    }
  }
  ChannelStandardList list = ListOf(4);
  list.selected = 1;
  ChannelStandardListDelete(list);
  EXPECT_EQ(list.standard[1].leftHalfWidth, 102);
  EXPECT_EQ(list.standard[2].leftHalfWidth, 103);
}

TEST(ChannelStandardList, MoveTakesTheSelectedStandardToTheTarget) {
  const struct {
    int32_t selected, target;
    int32_t result;
    int32_t order[4];
  } cases[] = {
      {0, 2, 1, {101, 102, 100, 103}},   {3, 1, 1, {100, 103, 101, 102}},
      {1, 32000, 1, {100, 102, 103, 101}},  // onto the new-entry row: last
      {2, 2, 0, {100, 101, 102, 103}},   {-1, 0, 0, {100, 101, 102, 103}},
  };
  for (const auto& c : cases) {
    ChannelStandardList list = ListOf(4);
    list.selected = c.selected;
    EXPECT_EQ(ChannelStandardListMove(list, c.target), c.result) << c.selected << "->" << c.target;
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(list.standard[i].leftHalfWidth, c.order[i]) << i;
    if (c.result) {
      EXPECT_EQ(list.standard[list.selected].leftHalfWidth, 100 + c.selected);
    }
  }
}

TEST(ChannelStandardList, AnOutOfRangeListIsBroughtIntoRangeFirst) {
  const struct {
    int32_t count, selected, countAfter, selectedAfter;
  } cases[] = {{-3, 2, 0, -1}, {40, 20, 16, 15}, {2, 5, 2, 1}, {3, -7, 3, -1}};
  for (const auto& c : cases) {
    ChannelStandardList list = ListOf(0);
    list.count = c.count;
    list.selected = c.selected;
    ChannelStandardListNormalise(list);
    EXPECT_EQ(list.count, c.countAfter);
    EXPECT_EQ(list.selected, c.selectedAfter);
  }
}

}  // namespace

namespace {

// The rows' values as the list control shows them.
std::vector<LPARAM> Rows(HWND list) {
  std::vector<LPARAM> rows;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t i = 0; i < count; ++i) rows.push_back(ListRowData(list, i));
  return rows;
}

std::vector<LPARAM> Expected(int32_t count) {
  std::vector<LPARAM> rows;
  for (int32_t i = 0; i < count; ++i) rows.push_back(i);
  if (count < kChannelStandardSlots) rows.push_back(kChannelNewEntryRow);
  return rows;
}

TEST(ChannelStandardList, TheControlShowsEveryStandardAndTheNewEntryRowWhileThereIsRoom) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 300, 200, dialog,
                              reinterpret_cast<HMENU>(1630), nullptr, nullptr);
  const int32_t widths[4] = {40, 40, 40, 80};
  ListControlDesc record = ListCtrlRecordMake("SetChanelStandard", 4, 0, 1630, widths);
  ChannelStandardsReset();
  ChannelStandardList standards = ListOf(15);
  ChannelStandards().edit = Sample(900);
  ChannelStandardInsert(list, 15, &record, &standards);
  EXPECT_EQ(Rows(list), Expected(16));
  AutomationLogClear();
  ChannelStandards().edit = Sample(901);
  ChannelStandardInsert(list, 0, &record, &standards);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  EXPECT_EQ(standards.count, 16);

  standards.selected = 3;
  ChannelStandardDelete(list, &record, &standards);
  EXPECT_EQ(Rows(list), Expected(15));
  standards.selected = 0;
  EXPECT_TRUE(ChannelStandardMove(kChannelNewEntryRow, list, &record, &standards));
  EXPECT_EQ(standards.selected, 14);
  EXPECT_EQ(standards.standard[14].leftHalfWidth, 100);
  EXPECT_EQ(ChannelStandards().edit.leftHalfWidth, 901) << "the edit standard is the caller's to change";
  EXPECT_EQ(record.currentRow, 14);

  ChannelStandardList empty = ListOf(0);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  ChannelStandardNewRowAdd(list, &record, &empty);
  EXPECT_TRUE(Rows(list).empty());
  DestroyWindow(dialog);
}

}  // namespace
