// The cable-sign lists: the compaction, the row texts, the entry operations with their
// refusals, and the box answered as a user would.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "channels/cable_sign_list.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

struct Sign {
  const char* text;
  uint8_t number;
};

void WorkSet(const std::vector<Sign>& signs) {
  SignListBoxState& s = SignListBox();
  std::memset(&s.work, 0, sizeof s.work);
  for (size_t i = 0; i < signs.size(); ++i) {
    std::strncpy(s.work.entry[i].text, signs[i].text, 16);
    s.work.entry[i].number = signs[i].number;
  }
}

std::string Texts(const CableSignEntry* entries, int32_t count) {
  std::string out;
  for (int32_t i = 0; i < count; ++i)
    out += std::string(entries[i].text, strnlen(entries[i].text, 17)) + "/" + std::to_string(entries[i].number) + " ";
  return out;
}

TEST(CableSignList, CompactionDropsEmptyAndRepeatedEntries) {
  const std::string accented = cp1250::FromUtf8("Á");
  const struct {
    std::vector<Sign> before;
    std::string after;
  } cases[] = {
      {{{"V", 5}, {"V", 5}}, "V/5 /0 /0 "},
      {{{"V", 5}, {"V", 6}}, "V/5 V/6 /0 "},
      {{{"V", 5}, {"", 3}, {"J", 2}}, "V/5 J/2 /0 "},
      {{{"\x1f", 1}, {"E", 1}, {"V", 5}, {"E", 1}}, "E/1 V/5 /0 "},
      {{{accented.c_str(), 2}}, accented + "/2 /0 /0 "},
  };
  for (const auto& c : cases) {
    WorkSet(c.before);
    std::memset(&SignListBox().work.entry[kCableSignEntries], 0x55, sizeof(CableSignEntry));
    SignListCompact();
    EXPECT_EQ(Texts(SignListBox().work.entry, 3), c.after);
    const CableSignEntry zero{};
    EXPECT_EQ(std::memcmp(&SignListBox().work.entry[kCableSignEntries], &zero, sizeof zero), 0);
  }
}

TEST(CableSignList, RowsShowTheSignAfterItsStartAndTheEmptyRows) {
  WorkSet({{"J", 3}, {"", 2}, {"V", 1}});
  SignListBox().rows = 3;
  char sign[64], number[16];
  SignListRowTexts(0, sign, sizeof sign, number, sizeof number);
  EXPECT_STREQ(sign, "**J");
  EXPECT_STREQ(number, "3.");
  SignListRowTexts(2, sign, sizeof sign, number, sizeof number);
  EXPECT_STREQ(sign, "V");
  ModuleResourceInstance() = nullptr;
  SignListRowTexts(1, sign, sizeof sign, number, sizeof number);
  EXPECT_EQ(std::string(sign), cp1250::FromUtf8("? <Törlés? ..>"));
  EXPECT_STREQ(number, "-");
  SignListRowTexts(3, sign, sizeof sign, number, sizeof number);
  EXPECT_EQ(std::string(sign).substr(0, 3), "? <");
  EXPECT_STREQ(number, "-");
}

std::vector<Sign> Many(int32_t count) {
  static const char* kTexts[16] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P"};
  std::vector<Sign> signs;
  for (int32_t i = 0; i < count; ++i) signs.push_back({kTexts[i], 1});
  return signs;
}

TEST(CableSignList, EntryOperationsRefuseTheNewEntryRowAndAFullList) {
  WorkSet(Many(15));
  SignListBox().selected = 3;
  ASSERT_EQ(SignListEntryInsert(), 1);
  EXPECT_EQ(SignListBox().rows, 16);
  EXPECT_EQ(Texts(SignListBox().work.entry + 3, 2), "?/1 D/1 ");
  EXPECT_EQ(SignListBox().work.entry[15].text[0], 'O');
  EXPECT_EQ(SignListEntryInsert(), 0);

  WorkSet(Many(3));
  SignListBox().selected = 3;  // the new-entry row
  EXPECT_EQ(SignListEntryInsert(), 0);
  EXPECT_EQ(SignListEntryDelete(), 0);
  EXPECT_EQ(SignListEntryMove(0), 0);
  EXPECT_EQ(Texts(SignListBox().work.entry, 4), "A/1 B/1 C/1 /0 ");

  // An empty list takes an insert at its first row.
  WorkSet({});
  SignListBox().selected = 0;
  EXPECT_EQ(SignListEntryInsert(), 1);
  EXPECT_EQ(Texts(SignListBox().work.entry, 1), "?/1 ");

  WorkSet(Many(4));
  SignListBox().selected = 1;
  EXPECT_EQ(SignListEntryMove(1), 0);
  EXPECT_EQ(SignListEntryMove(4), 1);  // onto the new-entry row: last
  EXPECT_EQ(Texts(SignListBox().work.entry, 4), "A/1 C/1 D/1 B/1 ");
  EXPECT_EQ(SignListBox().selected, 3);
  EXPECT_EQ(SignListEntryMove(0), 1);
  EXPECT_EQ(Texts(SignListBox().work.entry, 4), "B/1 A/1 C/1 D/1 ");
  ASSERT_EQ(SignListEntryDelete(), 1);
  EXPECT_EQ(Texts(SignListBox().work.entry, 4), "A/1 C/1 D/1 /0 ");
}

// The page of the channel dialog that opens the box: its button and its letter static.
class SignListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(CABLERUN_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    page_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "Button", "...", WS_CHILD, 10, 10, 20, 20, page_, reinterpret_cast<HMENU>(32221), nullptr,
                    nullptr);
    CreateWindowExA(0, "Static", "J", WS_CHILD, 40, 10, 20, 20, page_, reinterpret_cast<HMENU>(32121), nullptr, nullptr);
    ChannelStandardsReset();
  }
  void TearDown() override {
    DestroyWindow(page_);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
  }
  std::string Letter() {
    char text[8] = "";
    GetDlgItemTextA(page_, 32121, text, sizeof text);
    return text;
  }
  HINSTANCE resources_ = nullptr;
  HWND page_ = nullptr;
};

struct Typing {
  int row;
  const char* sign;
  const char* number;
  int button;
};

int TypeAnswer(HWND dialog, const char*, void* context) {
  const Typing* t = static_cast<const Typing*>(context);
  AutomationSelect(dialog, 1651, t->row);
  if (t->sign) AutomationSetText(dialog, 1617, t->sign);
  if (t->number) AutomationSetText(dialog, 1828, t->number);
  AutomationClick(dialog, t->button);
  return 0;
}

TEST_F(SignListBoxTest, TheBoxStoresTheCompactedListAndShowsItsFirstLetter) {
  const struct {
    Typing typing;
    std::string list;
    std::string letter;
  } cases[] = {
      {{0, "K", nullptr, IDOK}, "K/5 /0 ", "K"},
      {{0, "K", nullptr, IDCANCEL}, "J/5 /0 ", "J"},
      {{1, "J", "5.", IDOK}, "J/5 /0 ", "J"},        // a repeat collapses
      {{1, "J", "6.", IDOK}, "J/5 J/6 ", "J"},
      {{1, "W", "40", IDOK}, "J/5 W/15 ", "J"},      // the number is kept within 1..15
      {{0, "", nullptr, IDOK}, "/0 /0 ", ""},        // a list left empty
  };
  for (const auto& c : cases) {
    ChannelStandardsReset();
    SetDlgItemTextA(page_, 32121, "J");
    AutomationAnswerDialog("KabelJelMegadBox", TypeAnswer, const_cast<Typing*>(&c.typing));
    SignListEdit(page_, 32221, 32121, 1);
    EXPECT_EQ(Texts(ChannelStandards().edit.signs[1].entry, 2), c.list) << c.typing.sign << c.typing.button;
    EXPECT_EQ(Letter(), c.letter) << c.typing.sign;
    EXPECT_EQ(std::memcmp(&ChannelStandards().edit.signs[0], &ChannelStandardDefault().signs[0], sizeof(CableSignList)), 0);
  }
}

}  // namespace
