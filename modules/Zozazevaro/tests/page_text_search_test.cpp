// The documentation module's page text search over the sample project: the kind table
// shared with the graphic base's dialog, which changes are written back, the texts of a
// page collected with their place in the project, the list's limit, the changes written
// into the page file, and the result tree of the whole project.
#include "textsearch/page_text_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "deviations/deviation_register.h"
#include "docfiles/page_selection.h"
#include "docoutput/field_selection.h"
#include "docfiles/plan_kinds.h"
#include "drawing_settings_record.h"
#include "frame/worker.h"
#include "plandata/field_groups.h"
#include "stores/project_data.h"
#include "frame/zozazevaro_main_dialog.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "../../../modulelib/docoutput/tests/selection_fixture.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(TextSearchKinds, EachKindIndexHasItsPlanKindAndTheModuleThatEditsIt) {
  struct Row {
    int32_t index, planKind, command;
  };
  const Row rows[] = {{0, 16, 32104}, {1, 1, 32105},  {2, 2, 32106},  {3, 3, 32107},
                      {4, 4, 32107},  {5, 10, 32108}, {6, 8, 32109},  {7, 6, 32110},
                      {8, 12, 32111}, {9, 18, 32112}, {10, 20, 32113}};
  for (const Row& r : rows) {
    EXPECT_EQ(TextSearchPlanKind(r.index), r.planKind) << r.index;
    EXPECT_EQ(TextSearchKindIndex(r.planKind), r.index) << r.index;
    EXPECT_EQ(TextSearchModuleCommand(r.index), r.command) << r.index;
  }
  for (int32_t outside : {-1, 11}) {
    EXPECT_EQ(TextSearchPlanKind(outside), 0);
    EXPECT_EQ(TextSearchModuleCommand(outside), 0);
  }
  EXPECT_EQ(TextSearchKindIndex(14), -1);
}

TEST(TextSearchChanges, OnlyASwitchedMarkOrANewTextIsWrittenBack) {
  struct Row {
    uint8_t flags;
    const char* newText;
    bool written;
  };
  const Row rows[] = {
      {TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE, "", false},   // translated, left so
      {TRANSLATE_FLAG_ON_AT_START, "", true},                               // switched off
      {TRANSLATE_FLAG_OFF_AT_START, "", false},                             // untranslated, left so
      {TRANSLATE_FLAG_OFF_AT_START | TRANSLATE_FLAG_TRANSLATE, "", true},   // switched on, text kept
      {TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE, "uj", true},  // a new text
      {TRANSLATE_FLAG_OFF_AT_START, "uj", false},                           // a text without the switch
  };
  for (const Row& r : rows) {
    TranslateElem e{};
    e.Flags = r.flags;
    std::snprintf(e.Translated, sizeof e.Translated, "%s", r.newText);
    EXPECT_EQ(TextSearchElemToWrite(e), r.written) << int(r.flags) << " " << r.newText;
  }
  EXPECT_EQ(TextSearchCollectFlags(true, false), 5);
  EXPECT_EQ(TextSearchCollectFlags(false, false), 2);
  EXPECT_EQ(TextSearchCollectFlags(false, true), 0x12);
}

class PageTextSearchTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    TitleBlockHost()->EditAllowed = 1;
    PlanPagesInstall();
    WorkerKeepRunningSet(1);
    Worker().busy = 0;
    TextSearch() = TextSearchState{};
    TranslateElemListaReset();
    docoutput::FieldUnitClose();
    ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
    SelectCircuitPlanPages(2);
    PageCountsLoad();
    ASSERT_GT(+PageList().currentCount, 0);
  }
  void TearDown() override {
    TranslateElemListaReset();
    WorkerKeepRunningSet(1);
    SelectionTest::TearDown();
  }
  static std::vector<TranslateElem> Listed() {
    std::vector<TranslateElem> out;
    const int32_t n = GetTranslateElemNumber();
    for (int32_t i = 0; i < n; ++i) {
      TranslateElem e{};
      SetNextTranslateElem(i);
      GetNextTranslateElem(&e);
      out.push_back(e);
    }
    return out;
  }
  // The texts of a page as the page file holds them, with their translation marks.
  static std::vector<std::pair<std::string, int>> PageTexts(int page) {
    std::vector<std::pair<std::string, int>> out;
    EXPECT_EQ(LoadPageDrawing(page), 1);
    rewind_record();
    for (uint8_t type = next_record(254, 1); type != 0; type = next_record(254, 1)) {
      if (type != REC_TEXT) continue;
      record_data_read(type);
      TextAttrib a{};
      int32_t n = 0;
      double position[2];
      char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
      GetText(&a, &n, position, chars);
      out.push_back({std::string(chars, static_cast<size_t>(std::clamp(n, 0, MAX_RECORD_TEXT_CHARS))), a.translation});
    }
    return out;
  }
};

TEST_F(PageTextSearchTest, APageGivesEveryTextWithItsFieldKindAndPage) {
  const std::vector<std::pair<std::string, int>> onPage = PageTexts(1);
  ASSERT_FALSE(onPage.empty());
  const std::string unit(TitleBlockHost()->DrawingSettingsRecord->UnitText, 2);
  ASSERT_EQ(unit, "mm") << "the sample page is drawn in millimetres";
  ASSERT_TRUE(PageTextCollect(1, "Áramutas terv"_cp, ""));
  const std::vector<TranslateElem> listed = Listed();
  ASSERT_EQ(listed.size(), onPage.size());
  for (size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(std::string(listed[i].Text), onPage[i].first.substr(0, 127)) << i;
    EXPECT_STREQ(listed[i].Code, "mm") << "the list shows x and y in the page's unit";
    EXPECT_EQ(+listed[i].FieldIndex, 0);
    EXPECT_EQ(+listed[i].SortKey2, 2);
    EXPECT_EQ(+listed[i].PageNumber, 1);
    EXPECT_EQ(+listed[i].Flags, onPage[i].second ? 5 : 2) << i;
    // Layer n is the n-th name of the page's layer table.
    const uint8_t layer = listed[i].Layer;
    ASSERT_GE(+layer, 1) << i;
    const char* name = TitleBlockHost()->DrawingSettingsRecord->Layers.Names[layer - 1];
    EXPECT_EQ(std::string(listed[i].LayerName), std::string(name, strnlen(name, LAYER_NAME_SIZE))) << i;
    EXPECT_FALSE(std::string(listed[i].LayerName).empty()) << "every sample text lies on a named layer";
  }
  EXPECT_EQ(TextSearch().collected, static_cast<int32_t>(onPage.size()));
}

TEST_F(PageTextSearchTest, AFullListStopsTheCollectionBeforeTheNextTextWithTheMessage) {
  ASSERT_GE(PageTexts(1).size(), 2u);
  AutomationLogClear();
  TextSearch().mostTexts = 1;
  EXPECT_FALSE(PageTextCollect(1, "Áramutas terv"_cp, ""));
  EXPECT_EQ(GetTranslateElemNumber(), 1);
  EXPECT_FALSE(WorkerKeepRunning());
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "256000", 0), -1);
}

TEST_F(PageTextSearchTest, TheChangesAreWrittenIntoTheirPageAndAnEmptyNewTextOnlySetsTheMark) {
  const std::vector<std::pair<std::string, int>> before = PageTexts(1);
  ASSERT_GE(before.size(), 3u);
  ASSERT_TRUE(PageTextCollect(1, "Áramutas terv"_cp, ""));
  const std::vector<TranslateElem> listed = Listed();
  // The first switched on without a new text, the second given a new one, the rest left.
  SetNextTranslateElem(0);
  SetTranslateElemChange("", TRANSLATE_FLAG_OFF_AT_START | TRANSLATE_FLAG_TRANSLATE);
  SetNextTranslateElem(1);
  SetTranslateElemChange("Új felirat"_cp, TRANSLATE_FLAG_OFF_AT_START | TRANSLATE_FLAG_TRANSLATE);
  ASSERT_EQ(listed[0].Flags, TRANSLATE_FLAG_OFF_AT_START);
  ASSERT_EQ(listed[1].Flags, TRANSLATE_FLAG_OFF_AT_START);
  TextWriteBackWorker(nullptr);
  EXPECT_EQ(TextSearch().result, 1);

  const std::vector<std::pair<std::string, int>> after = PageTexts(1);
  ASSERT_EQ(after.size(), before.size());
  auto count = [&after](const std::string& text, int mark) {
    return std::count(after.begin(), after.end(), std::make_pair(text, mark));
  };
  EXPECT_EQ(count(listed[0].Text, 1), 1) << listed[0].Text;
  EXPECT_EQ(count(std::string("Új felirat"_cp), 1), 1);
  EXPECT_EQ(count(listed[1].Text, 0), std::count(before.begin(), before.end(), std::make_pair(std::string(listed[1].Text), 0)) - 1);
}

// A list sorted by the dialog puts texts of one page apart, with a text of another page
// between them: the page's second text is still written where it stands, although the
// page was saved once already (saving moves the records of the page).
TEST_F(PageTextSearchTest, TextsOfOnePageApartInTheListAreAllWrittenWhereTheyStand) {
  const std::vector<std::pair<std::string, int>> first = PageTexts(1), second = PageTexts(2);
  ASSERT_GE(first.size(), 3u);
  ASSERT_FALSE(second.empty());
  ASSERT_TRUE(PageTextCollect(1, "Áramutas terv"_cp, ""));
  ASSERT_TRUE(PageTextCollect(2, "Áramutas terv"_cp, ""));
  const std::vector<TranslateElem> listed = Listed();
  // The first text of page 1, a text of page 2, the last text of page 1.
  TranslateElem a = listed.front(), b = listed[first.size()], c = listed[first.size() - 1];
  TranslateElemListaReset();
  for (const TranslateElem* e : {&a, &b, &c}) TranslateElemListaAdd(*e);
  const char* const texts[3] = {"Első új"_cp, "Második új"_cp, "Harmadik új"_cp};
  for (int i = 0; i < 3; ++i) {
    SetNextTranslateElem(i);
    SetTranslateElemChange(texts[i], TRANSLATE_FLAG_OFF_AT_START | TRANSLATE_FLAG_TRANSLATE);
  }
  TextWriteBackWorker(nullptr);
  EXPECT_EQ(TextSearch().result, 1);

  // Each page holds its new texts instead of the old ones and every other text as it was.
  auto expected = [](std::vector<std::pair<std::string, int>> page, const std::vector<std::pair<size_t, const char*>>& changes) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [at, text] : changes) page[at] = {std::string(), -1}, out.push_back({text, 1});
    for (const auto& t : page)
      if (t.second >= 0) out.push_back(t);
    std::sort(out.begin(), out.end());
    return out;
  };
  auto sorted = [](std::vector<std::pair<std::string, int>> page) {
    std::sort(page.begin(), page.end());
    return page;
  };
  EXPECT_EQ(sorted(PageTexts(1)), expected(first, {{0, texts[0]}, {first.size() - 1, texts[2]}}));
  EXPECT_EQ(sorted(PageTexts(2)), expected(second, {{0, texts[1]}}));
}

// A node of the result tree as the translation dialog shows it and filters by it.
struct TreeNode {
  int level;
  std::string text;
  uint32_t field, treeCode, sub, group;
  int image, selected;
  bool operator==(const TreeNode&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TreeNode& n) {
  return out << n.level << " '" << n.text << "' field " << n.field << " code " << n.treeCode << " sub " << n.sub
             << " group " << n.group << " images " << n.image << "/" << n.selected;
}

void TreeNodesRead(HWND tree, HTREEITEM item, int level, std::vector<TreeNode>& out) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    char text[256] = {};
    TVITEMA data{};
    data.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = sizeof text;
    TreeView_GetItem(tree, &data);
    const uint32_t code = static_cast<uint32_t>(data.lParam);
    out.push_back({level, text, code & 0xFF, (code >> 16) & 0x1F, (code >> 8) & 0xFF, (code >> 21) & 0x7F, data.iImage, data.iSelectedImage});
    TreeNodesRead(tree, TreeView_GetChild(tree, item), level + 1, out);
  }
}

// The whole project collected into the translation dialog's result tree: a node for the
// project, each field, the plan register, the circuit plans over their kinds, each
// mounting place over its layout and fitting drawings, the general drawings over their
// plans, and the other kinds, each with the code the dialog's filter reads.
TEST_F(PageTextSearchTest, TheResultTreeHangsEveryStoreUnderItsParentWithTheFiltersCodes) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
  HWND tree = CreateWindowExA(0, "SysTreeView32", "", WS_CHILD, 0, 0, 200, 300, dialog,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(8001)), nullptr, nullptr);
  ASSERT_NE(tree, nullptr);
  const int32_t project = 2;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + docoutput::kScopeWordOffset, &project, 4);
  DeviationWalkGroup() = 7;  // left over by a former register walk
  docoutput::FieldUnitClose();
  docoutput::FieldSelectAllFields(nullptr, kSelectionAll);
  docoutput::FieldUnitClose();
  // The first two fields in a group, the third in none.
  FieldGroupRecord group{};
  group.position = 1;
  std::snprintf(group.name, sizeof group.name, "%s", "K1");
  std::snprintf(group.description, sizeof group.description, "%s", "Középfeszültség"_cp.c_str());
  FieldGroupSet(0, group);
  FieldGroupOfSet(0, 1);
  FieldSequenceSet(0, 1);
  FieldGroupOfSet(1, 1);
  FieldSequenceSet(1, 2);
  ASSERT_EQ(FieldNamesWrite(0), 0);
  Worker().owner = dialog;
  TextCollectWorker(nullptr);
  Worker().owner = nullptr;
  EXPECT_EQ(TextSearch().result, 1);
  std::vector<TreeNode> nodes;
  TreeNodesRead(tree, TreeView_GetRoot(tree), 0, nodes);
  // Group 1 (value 1) holds the first two fields, the fields of no group are value 65, the
  // common part (field 255, with the station's single-line plan) first among them.
  const std::string circuit("Áramutas tervek"_cp), cover("Áramutas borító"_cp), pages("Áramutas terv"_cp),
      layout("Szekrényelrendezés"_cp), fitting("Szerelési terv"_cp), single("Egyvonalas terv"_cp);
  const std::vector<TreeNode> expected = {
      {0, "MP-2024-01", 0, 0, 0, 0, 0, 0},
      {1, std::string("#K1 - Középfeszültség"_cp), 0, 0, 0, 1, 21, 22},
      {2, std::string("=J01 20 kV betáp"_cp), 1, 0, 0, 1, 1, 2},
      {3, circuit, 1, 12, 0, 1, 3, 4},
      {4, cover, 1, 2, 0, 1, 3, 4},
      {4, pages, 1, 3, 0, 1, 3, 4},
      {3, "+J01", 1, 14, 1, 1, 5, 6},
      {4, layout, 1, 6, 1, 1, 3, 4},
      {4, fitting, 1, 7, 1, 1, 3, 4},
      {3, single, 1, 8, 0, 1, 3, 4},
      {2, std::string("=T01 Transzformátor"_cp), 2, 0, 0, 1, 1, 2},
      {3, circuit, 2, 12, 0, 1, 3, 4},
      {4, cover, 2, 2, 0, 1, 3, 4},
      {4, pages, 2, 3, 0, 1, 3, 4},
      {3, single, 2, 8, 0, 1, 3, 4},
      {3, std::string("Általános tervek"_cp), 2, 15, 0, 1, 7, 8},
      {4, std::string("'MP-T01-K' Általános terv"_cp), 2, 9, 2, 1, 3, 4},
      {1, std::string("Mezők, amelyek nincsenek mezőcsoporthoz rendelve!!!"_cp), 0, 0, 0, 65, 23, 24},
      {2, std::string("=ME000 Létesítmény közös tervek!...."_cp), 255, 0, 0, 65, 1, 2},
      {3, single, 255, 8, 0, 65, 3, 4},
      {2, std::string("=N01 0,4 kV elosztó"_cp), 3, 0, 0, 65, 1, 2},
      {3, circuit, 3, 12, 0, 65, 3, 4},
      {4, cover, 3, 2, 0, 65, 3, 4},
      {4, pages, 3, 3, 0, 65, 3, 4},
      {3, "+N01", 3, 14, 1, 65, 5, 6},
      {4, layout, 3, 6, 1, 65, 3, 4},
      {4, fitting, 3, 7, 1, 65, 3, 4},
      {3, single, 3, 8, 0, 65, 3, 4},
  };
  EXPECT_EQ(nodes, expected);
  // Every text lies below the node the dialog's filter picks it by: field number, kind
  // index + 1, place + 1 for the layout and fitting drawings, and its field's group.
  const std::vector<TranslateElem> listed = Listed();
  ASSERT_FALSE(listed.empty());
  for (const TranslateElem& e : listed) {
    const uint32_t sub = e.SortKey2 == 5 || e.SortKey2 == 6 || e.SortKey2 == 8 ? e.SortKey3 + 1u : 0u;
    const auto store = std::find_if(nodes.begin(), nodes.end(), [&](const TreeNode& n) {
      return n.field == e.FieldIndex + 1u && n.treeCode == e.SortKey2 + 1u && n.sub == sub;
    });
    ASSERT_NE(store, nodes.end()) << e.Text << " of kind index " << int(e.SortKey2);
    EXPECT_EQ(+e.Byte626, store->group) << e.Text;
  }
  EXPECT_NE(TreeView_GetImageList(tree, TVSIL_NORMAL), nullptr) << "the tree pictures";
  DestroyWindow(dialog);
}

}  // namespace
