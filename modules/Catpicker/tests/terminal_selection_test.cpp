// The terminal type selection through its tree dialog, answered as a user would: the
// first kind leads to its first type and code with the type's data and the code's
// material number, and a kind without types takes nothing.
#include "catpicker_fixture.h"

#include "dialogs/catpicker_binding.h"
#include "frame/name_lists.h"
#include "terminal_catalogue_writer.h"
#include "terminals/terminal_selection.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

struct Answer {
  std::vector<std::pair<int, int>> rows;  // list id, row
  std::map<int, std::string> shown;       // control id, text
};
Answer g_answer;

class TerminalSelectionTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    ResourcesInstall();
    Shell().opticalLoad = [](HWND) { return int32_t{1}; };
    Shell().kindStateRead = [](HWND, int32_t) { return int32_t{0}; };
    g_answer = Answer{};
    AutomationAnswerDialog("SorkapocsBox", [](HWND dialog, const char*, void*) {
      for (auto [list, row] : g_answer.rows) EXPECT_TRUE(AutomationSelect(dialog, list, row)) << list << ":" << row;
      for (int id : {1407, 1417, 1414, 1420, 1221, 2104}) {
        char text[64] = {};
        AutomationGetText(dialog, id, text, sizeof text);
        g_answer.shown[id] = text;
      }
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    Write();
  }
  void TearDown() override {
    AutomationAnswerDialog("SorkapocsBox", nullptr, nullptr);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }
  static void List(int level, int element, bool codes, const std::vector<std::pair<int16_t, const char*>>& entries) {
    TerminalList(kOwnUnit, level, element, codes, entries);
  }
  static void Element(int level, int element, const char* name, int segments) {
    TerminalElement(kOwnUnit, level, element, name, segments);
  }
  // Kind "UK" with the type "UK 5" (two levels, one code) and "UK 10" without codes;
  // kind "ST" without types.
  static void Write() {
    const int16_t levels[5] = {2, 8, 16, 128, 0};
    Catalogues().requestKind = kCatalogueSwitchingPoints;
    ASSERT_EQ(MsfDataBaseCreate(kOwnUnit, "C:\\Kozponti\\", "Sorkapoc", levels, kTerminalIdentification), 0);
    List(0, 1, false, {{1, "UK"}, {2, "ST"}});
    Element(1, 1, "UK", 1);
    Element(1, 2, "ST", 1);
    List(1, 1, false, {{10, "UK 5"}, {11, "UK 10"}});
    for (int16_t type : {10, 11}) {
      Element(2, type, type == 10 ? "UK 5" : "UK 10", 3);
      const int16_t kind = 1;
      ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 2, type, 2, &kind, 2), 0);
      TerminalTypeData data{};
      std::memcpy(data.nominalCurrent, "32", 2);
      const float x = 5.2f;
      std::memcpy(&data.size[0], &x, 4);
      data.levels[0] = type == 10 ? 2 : 0;
      ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 2, type, 3, &data, sizeof data), 0);
    }
    List(2, 10, true, {{100, "3004362"}});
    Element(3, 100, "3004362", 4);
    char material[15] = {};
    std::memcpy(material, "PHX-3004362", 11);
    ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 3, 100, 1, material, sizeof material), 0);
    DataBaseUnitClose(kOwnUnit);
  }
  int32_t Select(TerminalResult* result) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    const int32_t taken = TerminalSelect(nullptr, -1, -1, kFlagCentral, nullptr, result);
    DataBaseUnitCloseQuiet(kOwnUnit);
    return taken;
  }
};

TEST_F(TerminalSelectionTest, TheFirstKindLeadsToItsFirstTypeAndCodeWithTheirData) {
  TerminalResult result;
  ASSERT_EQ(Select(&result), 1);
  EXPECT_EQ(result.type, 10);
  EXPECT_EQ(result.code, 100);
  EXPECT_STREQ(result.typeName, "UK 5");
  EXPECT_STREQ(result.codeName, "3004362");
  EXPECT_EQ(result.levels[0], 2);
  EXPECT_EQ(g_answer.shown[1417], "32");
  EXPECT_EQ(g_answer.shown[1414], "5.20");
  EXPECT_EQ(g_answer.shown[1221], "PHX-3004362");
  EXPECT_EQ(g_answer.shown[2104].substr(0, 4), "2 - ");

  // A type without codes is taken with no code.
  g_answer = Answer{};
  g_answer.rows = {{1408, 1}};
  ASSERT_EQ(Select(&result), 1);
  EXPECT_EQ(result.type, 11);
  EXPECT_EQ(result.code, -1);
  EXPECT_EQ(g_answer.shown[2104], "-");
}

TEST_F(TerminalSelectionTest, AKindWithoutTypesTakesNothing) {
  g_answer.rows = {{1402, 1}};
  TerminalResult result;
  EXPECT_EQ(Select(&result), 0);
  EXPECT_EQ(cp1250::ToUtf8(g_answer.shown[1407].c_str()), "Nincs elnevezve...");
  EXPECT_EQ(g_answer.shown[1420], "Nincs...  ");
  EXPECT_EQ(result.type, -1);
}

}  // namespace
