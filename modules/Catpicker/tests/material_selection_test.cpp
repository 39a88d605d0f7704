// The material selection through its tree dialog, answered as a user would: choosing a
// group, taking a material, the caller's preset, the property question, and a catalogue
// whose groups have no subgroups.
#include "catpicker_fixture.h"
#include "material_catalogue_writer.h"

#include <filesystem>

#include "dialogs/catpicker_binding.h"
#include "frame/name_lists.h"
#include "materials/material_selection.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

// The answer to the tree dialog: the rows to pick in order, then OK.
struct Picks {
  std::vector<std::pair<int, int>> rows;  // list id, row
  std::string shownCode;
};
Picks g_picks;

class MaterialSelectionTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    ResourcesInstall();
    Shell().opticalLoad = [](HWND) { return int32_t{1}; };
    Shell().kindStateRead = [](HWND, int32_t) { return int32_t{0}; };
    Shell().flagRead = [](HWND, int32_t, const char*) { return int32_t{0}; };
    Shell().flagSave = [](HWND, int32_t, const char*, int32_t*, int32_t) {};
    g_picks = Picks{};
    AutomationAnswerDialog("EgyebAnyagBox", [](HWND dialog, const char*, void*) {
      EXPECT_NE(GetDlgItem(dialog, 21006), nullptr);   // the about box button of every family
      for (auto [list, row] : g_picks.rows) EXPECT_TRUE(AutomationSelect(dialog, list, row)) << list << ":" << row;
      char code[32] = {};
      AutomationGetText(dialog, 1221, code, sizeof code);
      g_picks.shownCode = code;
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  void TearDown() override {
    AutomationAnswerDialog("EgyebAnyagBox", nullptr, nullptr);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }
  // One load of the picker serves one selection: bound first; the caller closes the
  // catalogue that a taken material leaves open.
  int32_t Select(int32_t item, int32_t property, MaterialResult* result) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    const int32_t taken = MaterialSelect(nullptr, item, kFlagCentral, nullptr, property, result);
    DataBaseUnitCloseQuiet(kOwnUnit);
    return taken;
  }
};

TEST_F(MaterialSelectionTest, AChosenGroupLeadsToItsFirstSubgroupAndTheMaterialIsTaken) {
  CatalogueWriter().Write(true);
  g_picks.rows = {{1302, 1}, {1314, 2}};
  MaterialResult result;
  ASSERT_EQ(Select(0, 0, &result), 1);
  EXPECT_EQ(result.subgroup, 5);
  EXPECT_EQ(result.material, 13);
  EXPECT_EQ(cp1250::ToUtf8(result.subgroupName), "Tömszelencék");
  EXPECT_EQ(cp1250::ToUtf8(result.materialName), "Kábelvégelzáró");
  EXPECT_STREQ(result.code, "KVE-4");
  EXPECT_EQ(g_picks.shownCode, "KVE-4");
  // The state went to the central source's state file; the next selection starts there.
  ASSERT_TRUE(std::filesystem::exists(drive_.Linux("Kozponti/Anyagok.Sta")));
  g_picks.rows = {};
  MaterialResult again;
  ASSERT_EQ(Select(0, 0, &again), 1);
  EXPECT_EQ(again.material, 13);
}

TEST_F(MaterialSelectionTest, TheCostButtonShowsTheChosenMaterialsCostRecordAsAView) {
  CatalogueWriter().Write(true);
  AutomationAnswerDialog("EgyebAnyagBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1302, 1);
    AutomationSelect(dialog, 1314, 2);
    AutomationClick(dialog, 1220);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  struct Seen {
    bool opened = false;
    std::string title, price, time, text, update;
    bool listShown = true, cancelShown = true, priceEnabled = true;
  } seen;
  AutomationAnswerDialog("KoltsegMegadasBox", [](HWND dialog, const char*, void* context) {
    auto& s = *static_cast<Seen*>(context);
    char text[800] = {};
    s.opened = true;
    GetWindowTextA(dialog, text, sizeof text);
    s.title = cp1250::ToUtf8(text);
    AutomationGetText(dialog, 1221, text, sizeof text);
    s.price = text;
    AutomationGetText(dialog, 1900, text, sizeof text);
    s.time = text;
    AutomationGetText(dialog, 1220, text, sizeof text);
    s.text = text;
    AutomationGetText(dialog, 1903, text, sizeof text);
    s.update = text;
    s.listShown = IsWindowVisible(GetDlgItem(dialog, 1906));
    s.cancelShown = IsWindowVisible(GetDlgItem(dialog, IDCANCEL));
    s.priceEnabled = IsWindowEnabled(GetDlgItem(dialog, 1221));
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  MaterialResult result;
  Select(0, 0, &result);
  AutomationAnswerDialog("KoltsegMegadasBox", nullptr, nullptr);
  ASSERT_TRUE(seen.opened);
  // The picker's buttons open it as a view without the linked items (the suffixes and
  // update-code texts are the shell's strings, which this test does not load).
  EXPECT_EQ(seen.title, "Költség/anyagkiírási adatok:");
  EXPECT_EQ(seen.price.rfind("1500.00 ", 0), 0u) << seen.price;
  EXPECT_EQ(seen.time.rfind("0.25 ", 0), 0u) << seen.time;
  EXPECT_EQ(seen.text, "Kábelvégelzáró, 4 eres");
  EXPECT_EQ(seen.update.rfind("A= ", 0), 0u) << seen.update;
  EXPECT_FALSE(seen.listShown);
  EXPECT_FALSE(seen.cancelShown);
  EXPECT_FALSE(seen.priceEnabled);
}

TEST_F(MaterialSelectionTest, TheCallersMaterialIsPresetAndAnObsoleteOneIsQuestioned) {
  CatalogueWriter().Write(true);
  // The caller's material 12 is obsolete (its list entry says so): "no" keeps the dialog,
  // which the automation then cancels.
  g_answer = IDNO;
  MaterialResult result;
  EXPECT_EQ(Select(12, 0, &result), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("Az elem már elavult!"), std::string::npos) << g_boxes[0];
  EXPECT_EQ(g_picks.shownCode, "TSZ-M25");
  g_boxes.clear();
  g_answer = IDYES;
  ASSERT_EQ(Select(12, 0, &result), 1);
  EXPECT_EQ(result.material, 12);
  EXPECT_EQ(result.subgroup, 5);
}

TEST_F(MaterialSelectionTest, AMaterialWithoutTheRequiredPropertyIsTakenOnlyOnYes) {
  CatalogueWriter().Write(true);
  g_picks.rows = {{1302, 1}, {1314, 2}};  // the cable end seal, property 1
  g_answer = IDCANCEL;
  MaterialResult result;
  EXPECT_EQ(Select(0, 3, &result), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0],
            "A helyes kiválasztáshoz '<1679>' tulajdonságú elemet kell választania!\n"
            "De a kiválasztott elemnek nincs ilyen tulajdonsága!\nEnnek ellenére mégis kiválasztja?");
  g_answer = IDYES;
  EXPECT_EQ(Select(0, 3, &result), 1);
  EXPECT_EQ(result.material, 13);
  // A gland has the property: no question.
  g_boxes.clear();
  g_picks.rows = {{1302, 1}, {1314, 0}};
  EXPECT_EQ(Select(0, 3, &result), 1);
  EXPECT_EQ(result.material, 11);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(MaterialSelectionTest, GroupsWithoutSubgroupsGiveNothingToTake) {
  CatalogueWriter().Write(false);
  g_picks.rows = {{1302, 1}};
  MaterialResult result;
  EXPECT_EQ(Select(0, 0, &result), 0);
  EXPECT_EQ(result.material, -1);
  EXPECT_EQ(g_picks.shownCode, "?");
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Kozponti/Anyagok.Sta")));
  EXPECT_LT(DataBaseCheck(kOwnUnit, 0, 1), 0);  // the catalogue is closed again
}

}  // namespace
