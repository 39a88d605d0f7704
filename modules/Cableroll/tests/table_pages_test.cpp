// The tables of a run drawn onto the cable list pages of field 1 of the sample project
// from a small cable list: the cable list with its between-fields part, the required
// quantity and the cable-end count on the pages from "StartPage" on, read back from the
// saved pages; the list modes of the optical and patch cables; and the picture of the
// cable list page.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../../../host/tests/golden_png.h"
#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "base_state.h"
#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "../../../modulelib/plans/tests/page_picture.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_collect.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cableroll_cable_tables.h"
#include "cableroll_commands.h"
#include "cp1250.h"
#include "plandata/stamp.h"
#include "frame/worker.h"
#include "cableroll_generation.h"
#include "kabel_plans_settings.h"
#include "moduleentry/preview_view.h"
#include "optical_data.h"
#include "paste_buffer.h"
#include "docfiles/plan_kinds.h"
#include "plans/page_context.h"
#include "record_render.h"
#include "stores/page_lists.h"
#include "table_layout.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "frame/user_settings.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;

// One row of the list as the cable laying module writes it.
struct Cable {
  const char* group;
  int16_t serial;
  const char* designation;
  const char* fromField;
  const char* from;
  const char* toField;
  const char* to;
  const char* type;
  const char* construction;
  double length;
  uint8_t state = 0;
  uint8_t optical = 0;
  uint8_t sign = 0;
};

void Put(char* field, size_t size, const char* text) {
  const std::string bytes = cp1250::FromUtf8(text);
  std::memset(field, 0, size);
  std::memcpy(field, bytes.data(), std::min(bytes.size(), size - 1));
}

// The entry of the installation's central cable catalogue that the cable laying module
// found for a cable of the construction: NYY-J 3x2,5, JB-YY 3x1,5 and 7x1,5, LiYCY 2x0,75
// (the catalogue holds NYY-J before JB-YY and LiYCY); 0 for one it does not hold.
int16_t CatalogueEntry(const char* construction) {
  static const std::pair<const char*, int16_t> kEntries[] = {{"3x2,5", 1}, {"3x1,5", 6}, {"7x1,5", 7}, {"2x0,75", 9}};
  for (const auto& [name, entry] : kEntries)
    if (std::strcmp(name, construction) == 0) return entry;
  return 0;
}

void ListMake(const std::vector<Cable>& cables) {
  cablelists::CableListMemoryFree();
  cablelists::CableListHeaderReset(false);
  for (const Cable& c : cables) {
    ASSERT_EQ(cablelists::CableListEnsureCapacity(), 0);
    cablelists::CableListRecord* r = cablelists::CableListAppend();
    ASSERT_NE(r, nullptr);
    Put(r->fieldText, sizeof r->fieldText, c.group);
    r->serial = c.serial;
    Put(r->designation, sizeof r->designation, c.designation);
    Put(r->endA.fieldText, sizeof r->endA.fieldText, c.fromField);
    Put(r->endA.endText, sizeof r->endA.endText, c.from);
    Put(r->endB.fieldText, sizeof r->endB.fieldText, c.toField);
    Put(r->endB.endText, sizeof r->endB.endText, c.to);
    Put(r->type, sizeof r->type, c.type);
    Put(r->construction, sizeof r->construction, c.construction);
    Put(r->unit, sizeof r->unit, "m");
    r->length = c.length;
    r->costCode = c.state;
    r->opticalKind = c.optical;
    r->signCode = c.sign;
    r->catalogueEntry = CatalogueEntry(c.construction);
  }
}

const std::vector<Cable>& SampleList() {
  static const std::vector<Cable> list = {
      {"E01", 1, "W101", "E01", "-X1", "E01", "-Q1", "NYY-J", "3x2,5", 12.34},
      {"E01", 2, "W102", "E01", "-X1", "E01", "-Q2", "NYY-J", "3x2,5", 20, 0, 0, 27},
      {"E01", 3, "W103", "E01", "-X2", "E01", "-F1", "NYY-J", "3x2,5", 4.6},
      {"E01", 4, "W104", "E01", "-X2", "E01", "-F2", "JB-YY", "2x2x0,8", 7, 1},
      {"!Egyéb..", 5, "", "", "", "", "", "Kábelsaru", "16 mm2", 0},
      {"Közös..", 6, "W900", "E01", "-X9", "E02", "-X1", "NYY-J", "3x2,5", 30},
  };
  return list;
}

class TablePagesTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    // The cable catalogue that the summaries open, and the materials catalogue that
    // names the patch list's connectors.
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const char* from : {"Central/Kabelek.Msf", "Data/Anyagok.Msf"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + from,
                                 drive_.Linux(std::string("TarvoWin32/Data/") + std::filesystem::path(from).filename().string()));
    KabelPlansForget();
    CableTableTextsLoad();
    WorkerKeepRunningSet(1);
    KabelPlans().placeList = 0;
    CurrentFieldState().pageKind = kCableListPageKind;
  }
  void TearDown() override {
    cablelists::CableListMemoryFree();
    KabelPlansForget();
    PageJobTest::TearDown();
  }
  static std::vector<std::string> PageTexts(int page) {
    CurrentPageSet(page);
    std::vector<std::string> out;
    for (const TextSeen& t : Texts()) out.push_back(cp1250::ToUtf8(t.text));
    return out;
  }
  // The height on the page of the current drawing's text.
  static double TextHeight(const char* text) {
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_TEXT) continue;
      record_data_read(type);
      TextAttrib a{};
      int32_t count = 0;
      double position[2];
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&a, &count, position, characters);
      if (std::string(characters, static_cast<size_t>(count)) == text) return position[1];
    }
    ADD_FAILURE() << text << " is not on the page";
    return 0;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  void PagePicture(const char* name);
  static bool HasStart(const std::vector<std::string>& texts, const std::string& start) {
    for (const std::string& t : texts)
      if (t.rfind(start, 0) == 0) return true;
    return false;
  }
};

// A cable's length in the tables stands a blank apart from its unit, the designer's
// length and the path length of the laying analysis alike.
TEST(CableTableTexts, TheLengthStandsABlankApartFromItsUnit) {
  cablelists::CableListRecord row{};
  std::memcpy(row.unit, "m", 2);
  row.length = 6.5;
  row.pathLength = 7.6;
  char text[32];
  for (const auto& [flags, shown] : {std::pair<uint8_t, const char*>{0, "     6.5 m"}, {1, "     7.6 m"}}) {
    row.lengthFlags = flags;
    CableLengthText(row, text, sizeof text);
    EXPECT_STREQ(text, shown) << int(flags);
  }
}

TEST_F(TablePagesTest, ARunDrawsTheListTheQuantityAndTheCableEndsOnTheirOwnPages) {
  ListMake(SampleList());
  CableListTablesRun(kGenerateTicked);

  const std::vector<std::string> list = PageTexts(2);
  EXPECT_EQ(TitleBlockHost()->DrawingSettingsRecord->Layers.States[2], 1) << "the tables' layer shows and prints";
  // The captions stand as their defaults, without the padding of their buffers, where
  // the plan texts have none.
  for (const char* text : {"\"Kábelösszesítő\"", "Mező", "Honnan", "W101", "-X1", "-Q1", "NYY-J", "3x2,5",
                           "    12.3 m", "    20.0 m", "     4.6 m", "AA", "Meglévő", "4."})
    EXPECT_TRUE(Has(list, text)) << text;
  EXPECT_FALSE(Has(list, "Kábelsaru")) << "other materials are no cables of the list";
  EXPECT_FALSE(Has(list, "W900")) << "the cables between fields start a page of their own";

  // The row counter runs on over the between-fields part; its places show their fields.
  const std::vector<std::string> between = PageTexts(3);
  for (const char* text : {"Mezők közötti kábelek:", "5.", "6.", "W900", "E01-X9", "E02-X1", "    30.0 m"})
    EXPECT_TRUE(Has(between, text)) << text;
  EXPECT_FALSE(Has(between, "Mező")) << "no group column between fields";

  const std::vector<std::string> quantity = PageTexts(4);
  EXPECT_TRUE(Has(quantity, "\"Szükséges kábelmennyiség\""));
  EXPECT_TRUE(Has(quantity, "      66.9 [m]")) << "12.34 + 20 + 4.6 + 30: the between-fields cable counts";
  EXPECT_FALSE(Has(quantity, "JB-YY")) << "an existing cable is not needed";

  const std::vector<std::string> ends = PageTexts(5);
  EXPECT_TRUE(Has(ends, "\"Kábelvégek darabszáma\""));
  EXPECT_TRUE(Has(ends, "Mennyiség"));
  EXPECT_TRUE(Has(ends, "    8 darab"));
  EXPECT_EQ(PageList().currentCount, 5) << "the pages above the last table are gone";
}

// The module shows page 1 under page 1's title block and the tables begin on page 2:
// the tables' pages store the other pages' title block, with the tables' layer shown,
// under its own file, and page 1's stays as it was.
TEST_F(TablePagesTest, TablesFromPageTwoStoreTheOtherPagesTitleBlockUnderItsOwnFile) {
  ProjectTitleBlocksUse();
  ASSERT_NE(StampMemoryAlloc(kCableListPageKind), 0);
  ProjectTitleBlocksWithoutGeneratedLayer(kCableListPageKind);
  const std::string first = ProjectFileBytes("Lista_1.Emb"), other = ProjectFileBytes("Lista_2.Emb");
  const std::string firstPageMark = cp1250::FromUtf8("Első lap");
  ASSERT_NE(StampFileLoad(kCableListPageKind, 1, 1), 0);
  CurrentPageSet(1);
  ListMake(SampleList());
  CableListTablesRun(kGenerateTicked);
  ASSERT_EQ(PageList().currentCount, 5);
  EXPECT_EQ(ProjectFileBytes("Lista_1.Emb"), first);
  const std::string stored = ProjectFileBytes("Lista_2.Emb");
  EXPECT_EQ(stored.find(firstPageMark), std::string::npos) << "page 1's title block is not the other pages'";
  EXPECT_NE(stored, other);
  ASSERT_NE(StampFileLoad(kCableListPageKind, 2, 1), 0);
  const LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
  EXPECT_EQ(layers.States[2], 1);
  EXPECT_EQ(cp1250::ToUtf8(layers.Names[2]), "Kábellisták");
  StampMemoryFree();
}

// A place designation that names its field already (a place of another field) is shown
// once, without the field written before it a second time.
TEST_F(TablePagesTest, APlaceOfAnotherFieldShowsItsFieldOnce) {
  ListMake({{"E01", 1, "W101", "E01", "-X1", "E01", "-Q1", "NYY-J", "3x2,5", 12.34},
            {"Közös..", 2, "W12", "=T01", "=T01+T01", "=H01", "=H01+H01", "NYY-J", "3x2,5", 10}});
  CableListTablesRun(kGenerateTicked);
  std::vector<std::string> texts = PageTexts(2);
  const std::vector<std::string> more = PageTexts(3);
  texts.insert(texts.end(), more.begin(), more.end());
  EXPECT_TRUE(Has(texts, "W12"));
  EXPECT_TRUE(Has(texts, "=T01+T01"));
  EXPECT_TRUE(Has(texts, "=H01+H01"));
  for (const std::string& t : texts) EXPECT_EQ(t.find("=H01=H01"), std::string::npos) << t;
}

// The module's start points the page store at the field's cable list pages: a run leaves
// the circuit cover pages' count and titles as they were, and the documentation modules
// find the pages it made.
TEST_F(TablePagesTest, ARunWritesTheCableListPagesAndLeavesTheCircuitPagesAlone) {
  PageList().currentCount = 3;
  PageCountsSave();
  PageTitlesLoad();
  const std::string circuitTitles = TitleList();
  ASSERT_EQ(CableListPagesInit(), 0);
  ListMake(SampleList());
  CableListTablesRun(kGenerateTicked);
  CollectPageTitles(nullptr, 0);

  static_cast<PageStoreSelector&>(PageList()) = PageStoreSelector{};
  PageList().kindIndex = 0;
  PageCountsLoad();
  PageTitlesLoad();
  EXPECT_EQ(PageList().counts[0], 3) << "the circuit cover pages keep their count";
  EXPECT_EQ(TitleList(), circuitTitles) << "and their titles";

  SelectCablePlanPages();
  PageCountsLoad();
  PageTitlesLoad();
  EXPECT_EQ(PageList().currentCount, 5);
  EXPECT_NE(TitleList().find(cp1250::FromUtf8("Kábelösszesítő")), std::string::npos) << cp1250::ToUtf8(TitleList());
}

// A page chosen in the project tree opens in the module: the drawing shown is that page's.
TEST_F(TablePagesTest, APageChosenInTheProjectTreeBecomesTheCurrentPage) {
  ASSERT_EQ(CableListPagesInit(), 0);
  ListMake(SampleList());
  CableListTablesRun(kGenerateTicked);
  CurrentPageSet(1);
  CurrentFieldState().changed = 0;
  EXPECT_EQ(CableListWndProc(nullptr, WM_COMMAND, 8805, MAKELPARAM(0, 4)), 0);
  EXPECT_EQ(CurrentFieldState().pageNumber, 4);
  EXPECT_EQ(CurrentFieldState().changed, 1);
  std::vector<std::string> shown;
  for (const TextSeen& t : Texts()) shown.push_back(cp1250::ToUtf8(t.text));
  EXPECT_TRUE(Has(shown, "\"Szükséges kábelmennyiség\""));
}

TEST_F(TablePagesTest, SummariesContinueBelowTheListWhenTheyNeedNoPageOfTheirOwn) {
  ListMake(SampleList());
  KabelPlans().listFieldOne = 0;
  KabelPlans().szumListOne = 0;
  KabelPlans().endsSzumOne = 0;
  CableListTablesRun(kGenerateTicked);
  const std::vector<std::string> page = PageTexts(2);
  for (const char* text : {"W101", "W900", "\"Szükséges kábelmennyiség\"", "\"Kábelvégek darabszáma\"",
                           "    8 darab"})
    EXPECT_TRUE(Has(page, text)) << text;
}

TEST_F(TablePagesTest, ASingleTableCodeDrawsThatTableAloneFromStartPage) {
  ListMake(SampleList());
  KabelPlans().startPage = 5;
  CableListTablesRun(kGenerateQuantity);
  const std::vector<std::string> page = PageTexts(5);
  EXPECT_TRUE(Has(page, "\"Szükséges kábelmennyiség\""));
  EXPECT_FALSE(Has(page, "W101"));
  EXPECT_FALSE(Has(page, "\"Kábelvégek darabszáma\""));
}

// The summaries are taken with the cable catalogue open, and closed after; without the
// catalogue they are left out.
TEST_F(TablePagesTest, TheSummariesNeedTheCableCatalogue) {
  ListMake(SampleList());
  CableListTablesRun(kGenerateQuantity);
  EXPECT_TRUE(Has(PageTexts(2), "\"Szükséges kábelmennyiség\""));
  EXPECT_FALSE(cablelists::CableCatalogueIsOpen());
  std::filesystem::remove(drive_.Linux("TarvoWin32/Data/Kabelek.Msf"));
  CableListTablesRun(kGenerateQuantity);
  EXPECT_FALSE(Has(PageTexts(2), "\"Szükséges kábelmennyiség\""));
  EXPECT_FALSE(cablelists::CableCatalogueIsOpen());
}

// The summary lines are the catalogue's: in its order, with its names, one line for each
// of its entries whatever texts the rows carry; cables of a database that cannot be
// opened are told in the log and left out.
TEST_F(TablePagesTest, TheSummariesTakeTheirLinesFromTheCableCatalogue) {
  ErrorLogCapture log(drive_);
  ListMake({{"E01", 1, "W1", "E01", "-X2", "E01", "-F2", "JB-YY", "7x1,5", 5},
            {"E01", 2, "W2", "E01", "-X1", "E01", "-Q1", "NYY-J", "3x2,5", 10},
            {"E01", 3, "W3", "E01", "-X1", "E01", "-Q2", "NYY-J 0,6/1kV", "3x2,5", 20},
            {"E01", 4, "W4", "E01", "-X2", "E01", "-F1", "NYY-J", "3x2,5", 7},
            {"E01", 5, "W5", "E01", "-X3", "E01", "-F3", "NYY-J", "3x2,5", 40}});
  cablelists::CableListRow(3).catalogueEntry = CatalogueEntry("3x1,5");
  std::strcpy(cablelists::CableListRow(4).catalogue.Name, "Gyarto");
  KabelPlans().kabelList = 0;
  CableListTablesRun(kGenerateTicked);

  auto rows = [](const std::vector<std::string>& texts, const char* tail) {
    std::vector<std::string> out;
    for (const std::string& t : texts)
      if (t.size() > std::strlen(tail) && t[0] == ' ' &&
          t.compare(t.size() - std::strlen(tail), std::string::npos, tail) == 0)
        out.push_back(t);
    return out;
  };
  const std::vector<std::string> quantity = PageTexts(2);
  EXPECT_EQ(rows(quantity, "[m]"), (std::vector<std::string>{"      30.0 [m]", "       7.0 [m]", "       5.0 [m]"}))
      << "NYY-J stands first in the catalogue, then the two constructions of JB-YY";
  EXPECT_TRUE(Has(quantity, "3x1,5")) << "the catalogue's name of the entry";
  EXPECT_FALSE(Has(quantity, "NYY-J 0,6/1kV")) << "a row's own type text names no line";
  const std::vector<std::string> ends = PageTexts(3);
  EXPECT_EQ(rows(ends, "darab"),
            (std::vector<std::string>{"    4 darab", "    2 darab", "    2 darab"}));
  EXPECT_NE(log.Text().find("Adatbázis jelleg: Kábel -"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("[Gyarto]"), std::string::npos) << log.Text();
}

// The usable area lies within the drawing limits beside the host's title-block frame
// when it has one; a table across the page is centred in it, and the first page keeps
// room for its own title block.
TEST_F(TablePagesTest, TablesAreCentredInTheAreaBesideTheTitleBlockFrame) {
  StampAreaRecord& stamp = *TitleBlockHost()->StampArea;
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  const StampAreaRecord keptStamp = stamp;
  double keptLimits[4];
  std::memcpy(keptLimits, base.DrawingExtent, sizeof keptLimits);
  const struct {
    int32_t flags;
    double firstX, firstY, followY;
    double limits[4];
    TablePageArea area;
    double x;
  } cases[] = {
      {0, 20, 55, 15, {0, 0, 420, 297}, {410, 247, 274, -8}, 101},             // no frame: the plan page's
      {1, 0, 45, 18, {-13, -37, 407, 260}, {410, 247, 274, -8}, 101},          // the plain title block
      {1, 20, 55, 15, {0, 0, 420, 297}, {390, 237, 277, 25}, 124},             // a framed page
  };
  KabelPlansSettings& s = KabelPlans();
  s.pageScape = 1;
  s.coulomn = 1;
  s.szum[0].x = 100;
  s.szum[1].x = s.szum[2].x = 46;
  for (const auto& c : cases) {
    // The first page's corner x is no size of the frame: only the following pages' x
    // is its margin.
    stamp = StampAreaRecord{c.flags, 99, c.firstY, c.firstX, c.followY};
    std::memcpy(base.DrawingExtent, c.limits, sizeof c.limits);
    const TablePageArea area = TablePageAreaGet();
    EXPECT_EQ(area.w, c.area.w) << c.flags << " " << c.firstX;
    EXPECT_EQ(area.h1, c.area.h1) << c.flags << " " << c.firstX;
    EXPECT_EQ(area.hn, c.area.hn) << c.flags << " " << c.firstX;
    EXPECT_EQ(area.left, c.area.left) << c.flags << " " << c.firstX;
    Layout().kind = kTableQuantity;
    for (int16_t page : {1, 2}) {
      CurrentFieldState().pageNumber = page;
      TableLayoutStart(0);
      EXPECT_DOUBLE_EQ(Layout().x, c.x);
      EXPECT_DOUBLE_EQ(Layout().fitHeight, (page == 1 ? c.area.h1 : c.area.hn) - 20);
    }
  }
  stamp = keptStamp;
  std::memcpy(base.DrawingExtent, keptLimits, sizeof keptLimits);
}

// With the editor's "only optical cables" the summaries count the optical cables alone.
TEST_F(TablePagesTest, OnlyOpticalCablesAreSummedWhileTheEditorAsksForThem) {
  std::vector<Cable> cables = SampleList();
  cables.push_back({"E01", 7, "OK1", "E01", "-U1", "E01", "-U2", "LiYCY", "2x0,75", 50, 0, 1});
  ListMake(cables);
  cablelists::CableListSet().OnlyOpticalCables = 1;
  CableListTablesRun(kGenerateQuantity);
  cablelists::CableListSet().OnlyOpticalCables = 0;
  const std::vector<std::string> page = PageTexts(2);
  EXPECT_TRUE(Has(page, "LiYCY"));
  EXPECT_FALSE(Has(page, "NYY-J"));
}

TEST_F(TablePagesTest, OpticalAndPatchCablesGetListsOfTheirOwn) {
  std::vector<Cable> cables = SampleList();
  cables.push_back({"E01", 7, "OK1", "E01", "-U1", "E01", "-U2", "FO-12", "12E9", 50, 0, 1});
  cables.push_back({"E01", 8, "PC1", "E01", "-U1", "E01", "-U3", "PATCH", "2E9", 3, 0, 3});
  ListMake(cables);
  CableListTablesRun(kGenerateCableList);
  const std::vector<std::string> ordinary = PageTexts(2);
  EXPECT_TRUE(Has(ordinary, "W101"));
  EXPECT_FALSE(Has(ordinary, "OK1"));
  EXPECT_FALSE(Has(ordinary, "PC1"));
  const std::vector<std::string> optical = PageTexts(4);
  EXPECT_TRUE(HasStart(optical, "\"Kábelösszesítő\": Optikai kábelek"));
  EXPECT_TRUE(Has(optical, "OK1"));
  EXPECT_FALSE(Has(optical, "PC1")) << "a patch cable goes to the patch list";
  const std::vector<std::string> patch = PageTexts(5);
  EXPECT_TRUE(Has(patch, "PC1"));
  EXPECT_FALSE(Has(patch, "W101"));

  // Only the optical cables: no ordinary list at all.
  KabelPlans().onlyOpticalCable = 1;
  KabelPlans().patchCable = 0;
  CableListTablesRun(kGenerateCableList);
  const std::vector<std::string> only = PageTexts(2);
  EXPECT_TRUE(Has(only, "OK1"));
  EXPECT_FALSE(Has(only, "W101"));
  EXPECT_TRUE(Has(only, "PC1")) << "without a patch list of their own the patch cables are listed as optical";
  EXPECT_FALSE(Has(PageTexts(3), "PC1")) << "the pages of the run before are gone";
}

// A patch cable's connector cells name the connector's type and nature from the optical
// tables, in the drawn patch list and in the shared texts of the list writers alike.
TEST_F(TablePagesTest, ThePatchListNamesTheConnectorsAndStacksRxAboveTx) {
  auto tables = std::make_unique<OpticalTables>();
  tables->JackType.Count = 1;
  tables->JackType.Entries[0].Code = 2;
  std::strcpy(tables->JackType.Entries[0].Text, "LC");
  tables->JackNature.Count = 1;
  tables->JackNature.Entries[0].Code = 3;
  std::strcpy(tables->JackNature.Entries[0].Text, "Duplex");
  Ell* shell = GetEllRecord();
  uint8_t* const kept = shell->OpticalTables;
  shell->OpticalTables = reinterpret_cast<uint8_t*>(tables.get());

  // Two fibres crossed between the ends.
  ListMake({{"E01", 1, "PC1", "E01", "-U1", "E01", "-U3", "PATCH", "2E9", 3, 0, 3 | 8}});
  cablelists::CableListRow(0).cores = 2;
  cablelists::CableListRow(0).opticalA.connector[0] = 2;
  cablelists::CableListRow(0).opticalA.connector[1] = 3;
  cablelists::CableListRow(0).opticalB.connector[0] = 2;
  cablelists::CableListRow(0).opticalB.connector[1] = 3;
  KabelPlans().patchCable = 1;
  KabelPlans().onlyOpticalCable = 1;
  KabelPlans().opticalCable = 0;
  CableListTablesRun(kGenerateCableList);
  const std::vector<std::string> patch = PageTexts(2);
  EXPECT_TRUE(Has(patch, "PC1"));
  EXPECT_EQ(std::count(patch.begin(), patch.end(), "LC/Duplex"), 4) << "a line for each core at each end";
  EXPECT_GT(TextHeight("Rx"), TextHeight("Tx")) << "Rx stands above Tx";

  char text1[64] = {}, text2[64] = {};
  cablelists::OpticalJackTexts(0, 1, text1, text2, sizeof text1);
  EXPECT_STREQ(text1, "LC/Duplex");
  EXPECT_STREQ(text2, "LC/Duplex");
  // Without the materials catalogue the patch list is left out.
  std::filesystem::remove(drive_.Linux("TarvoWin32/Data/Anyagok.Msf"));
  CableListTablesRun(kGenerateCableList);
  EXPECT_FALSE(Has(PageTexts(2), "PC1"));
  shell->OpticalTables = kept;
}

// The rows of a place to one other place share that place's box; the other field's name
// shows in the target box although the ends' fields are not asked for.
TEST_F(TablePagesTest, TheCablesByPlaceShowEachPlaceWithItsCablesAndTargets) {
  ListMake(SampleList());
  KabelPlans().placeList = 1;
  KabelPlans().helyVegMezo = 0;
  CableListTablesRun(kGenerateByPlace);
  CurrentPageSet(2);
  std::vector<std::string> texts;
  int arcs = 0;
  for (const TextSeen& t : Texts()) texts.push_back(cp1250::ToUtf8(t.text));
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) arcs += type == REC_ARC;
  EXPECT_TRUE(Has(texts, "\"Kábelek szerelésihelyek szerinti jegyzéke\""));
  for (const char* text : {"-X1", "-Q1", "-Q2", "-X2", "-F1", "-X9", "E02", "W101", "W900", "NYY-J", "    12.3 m"})
    EXPECT_TRUE(Has(texts, text)) << text;
  EXPECT_FALSE(Has(texts, "Kábelsaru"));
  EXPECT_EQ(arcs, 2 * 5) << "each of the five cables at both of its places";
  // Seven places of E01 start a block; the one target shown with its field is E01-X9
  // seen from E02-X1 (with the ends' fields not asked for, the target boxes of E01
  // places show no field).
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("E01")), 8);
  PagePicture("cables_by_place_page.png");
  EXPECT_FALSE(Has(PageTexts(3), "W101")) << "no other table was asked for";
}

// In the Russian standard edition the cable list is the cable journal: its captions in
// code page 1251, a row per new cable numbered on, the whole length in metres.
TEST_F(TablePagesTest, TheRussianEditionDrawsTheCableJournal) {
  ListMake(SampleList());
  TitleBlockHost()->SystemOptionBits |= 0x10000;
  CableListTablesRun(kGenerateCableList);
  TitleBlockHost()->SystemOptionBits &= ~0x10000;
  CurrentPageSet(2);
  std::vector<std::string> texts;
  for (const TextSeen& t : Texts()) texts.push_back(t.text);
  for (const char* text : {"\xCF\xEE\xE7.", "\xCA\xF3\xE4\xE0", "1", "4", "W101", "W900", "12", "20", "30", "E01"})
    EXPECT_TRUE(Has(texts, text)) << text;
  EXPECT_FALSE(Has(texts, "5")) << "four new cables";
  EXPECT_FALSE(Has(texts, "W104")) << "an existing cable has no row";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("E01")), 4) << "the common cable shows its from field";
}

// The journal keeps clear of the title block of each page and of the frame's margin: a
// following page whose block leaves room for two rows carries two.
TEST_F(TablePagesTest, JournalRowsStopAboveTheTitleBlockAndRightOfTheMargin) {
  ListMake(SampleList());
  StampAreaRecord& stamp = *TitleBlockHost()->StampArea;
  const StampAreaRecord kept = stamp;
  const DrawingSettings& d = *TitleBlockHost()->DrawingSettingsRecord;
  const KabelPlansSettings& s = KabelPlans();
  stamp.Flags = 1;
  stamp.FirstX = 99;
  stamp.FollowX = 20;
  stamp.FirstY = 55;
  stamp.FollowY = d.PaperHeight - 15 - s.listHeadY - 2.5 * s.listAdatY;
  TitleBlockHost()->SystemOptionBits |= 0x10000;
  CableListTablesRun(kGenerateCableList);
  TitleBlockHost()->SystemOptionBits &= ~0x10000;
  stamp = kept;

  const std::vector<std::string> first = PageTexts(2);
  EXPECT_TRUE(Has(first, "W101"));
  EXPECT_TRUE(Has(first, "W102"));
  EXPECT_FALSE(Has(first, "W103")) << "its row would reach into the title block";
  double numberX = 0;
  for (const TextSeen& t : Texts())
    if (t.text == "1") numberX = t.x;
  EXPECT_DOUBLE_EQ(numberX, d.OriginX + 5 + 20 + s.list[kListSor].x / 2) << "the first column starts at the margin";
  CurrentPageSet(3);
  std::vector<std::string> next;
  for (const TextSeen& t : Texts()) next.push_back(t.text);
  for (const char* text : {"\xCF\xEE\xE7.", "3", "W103", "W900"}) EXPECT_TRUE(Has(next, text)) << text;
}

TEST_F(TablePagesTest, AStoppedRunDrawsNoFurtherTable) {
  ListMake(SampleList());
  WorkerKeepRunningSet(0);
  CableListTablesRun(kGenerateTicked);
  EXPECT_FALSE(Has(PageTexts(2), "W101"));
  WorkerKeepRunningSet(1);
}

TEST_F(TablePagesTest, TheCableListPageIsTheReviewedPicture) {
  ListMake(SampleList());
  KabelPlans().kabelList = 1;
  KabelPlans().szumaList = KabelPlans().endsList = 0;
  CableListTablesRun(kGenerateTicked);
  CurrentPageSet(2);
  PagePicture("cable_list_page.png");
}

// The current page drawn as the designer sees it, compared with its reviewed picture.
void TablePagesTest::PagePicture(const char* name) { PagePictureExpect(name); }

}  // namespace

namespace {

// The generation through its dialog: the cable list button starts the run under the
// progress dialog, the worker reads the list file, draws the list and leaves the dialog
// open with the result, and the state file and the settings are written on closing.
class GenerationDialogTest : public TablePagesTest {
 protected:
  void SetUp() override {
    TablePagesTest::SetUp();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(CABLEROLL_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    AutomationReset();
    std::snprintf(cablelists::CableListDataFolder(), 261, "C:\\Data\\");
    SettingsFileSet("C:\\Data\\User.ini");
    Generation() = GenerationState{};
  }
  void TearDown() override {
    SettingsFileSet("");
    AutomationReset();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    std::snprintf(cablelists::CableListDataFolder(), 261, "TarvoWin32\\Data\\");
    TablePagesTest::TearDown();
  }
  HINSTANCE resources_ = nullptr;
};

struct RunSeen {
  std::string status, cancel;
  int32_t running = -1;
  // At the last page change of the run: whether it was still the module's job.
  int32_t runningAtPageChange = -1, planOutputAtPageChange = -1;
};

TEST_F(GenerationDialogTest, TheCableListButtonRunsTheListOnTheWorkerAndTheDialogShowsTheResult) {
  KabelPlans().refresh = 0;   // the list as its file holds it
  ListMake(SampleList());
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::SaveKabFile("Kabelok"), 1);
  cablelists::CableListMemoryFree();
  static RunSeen seen;
  seen = RunSeen{};
  AutomationAnswerDialog("KabelGeneralBox", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 1815, "KabelNaplo2");
    AutomationClick(dialog, 1904);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("TervGeneralas", [](HWND dialog, const char*, void*) {
    // The user waits until the run has finished, reads the result and closes.
    for (int i = 0; i < 20000 && (!Generation().finished || Worker().busy); ++i) {
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      Sleep(1);
    }
    char text[128] = "";
    AutomationGetText(dialog, kProgressStatusItem, text, sizeof text);
    seen.status = text;
    AutomationGetText(dialog, IDCANCEL, text, sizeof text);
    seen.cancel = text;
    seen.running = Generation().jobRunning;
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  static void (*pageToolSet)(int32_t, int32_t, int32_t) = nullptr;
  pageToolSet = ProjectServices().applPageToolSet;
  ProjectServices().applPageToolSet = [](int32_t count, int32_t page, int32_t first) {
    seen.runningAtPageChange = Generation().jobRunning;
    seen.planOutputAtPageChange = TableRunState().planOutput;
    pageToolSet(count, page, first);
  };
  CableListGenerateCommand(nullptr);
  ProjectServices().applPageToolSet = pageToolSet;
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  EXPECT_EQ(seen.runningAtPageChange, 1) << "no other command while the run shows its first page";
  EXPECT_EQ(seen.planOutputAtPageChange, 1);
  EXPECT_EQ(seen.running, 0);
  EXPECT_NE(seen.status.find("  0."), std::string::npos) << seen.status;
  EXPECT_FALSE(seen.cancel.empty());
  const std::vector<std::string> page = PageTexts(2);
  EXPECT_TRUE(Has(page, "W101"));
  EXPECT_FALSE(Has(page, "\"Szükséges kábelmennyiség\"")) << "the one table asked for";
  EXPECT_EQ(cablelists::CableListCount(), 0) << "the list is freed at the end of the run";
  cablelists::CableListStateRecord state{};
  ASSERT_EQ(LoadDataState("C:\\Data\\Cableroll.Sta", &state, sizeof state), 1) << "the changed log name is kept";
  EXPECT_STREQ(state.logName, "KabelNaplo2");
  EXPECT_STREQ(state.listName, "Kabelok");
  const std::string project = FileBytes(Linux(std::string(kAll) + "/UserSettings.ini"));
  EXPECT_NE(project.find("Coulomn=1"), std::string::npos) << "the project's settings file gets every key";
}

// With "Refresh" the run draws the list made anew from the project, not the one in the
// list file, and writes it back; the sample project's fields hold no cables. The rows
// entered in the editor are kept unless a stored state says otherwise.
TEST_F(GenerationDialogTest, ARefreshingRunDrawsTheListOfTheProjectAndKeepsItInItsFile) {
  const struct {
    bool stateFile;
    int32_t keep;
    int32_t rowsAfter;
  } cases[] = {{false, 0, 1}, {true, 0, 0}, {true, 1, 1}};
  for (const auto& c : cases) {
    DeleteFileA("C:\\Data\\Cableroll.Sta");
    if (c.stateFile) {
      CableListGenerationStateDefaults();
      cablelists::CableListState().keepEditorRows = c.keep;
      cablelists::CableListState().state = 1;
      SaveDataState("C:\\Data\\Cableroll.Sta", &cablelists::CableListState(), sizeof(cablelists::CableListStateRecord));
      ASSERT_TRUE(std::filesystem::exists(drive_.Linux("Data/Cableroll.Sta")));
    }
    ListMake(SampleList());
    for (int32_t i = 0; i < cablelists::CableListCount(); ++i) cablelists::CableListRow(i).origin = 1;
    cablelists::CableListRow(0).origin = 0;   // W101 was entered in the editor
    cablelists::CableList().changed = 1;
    ASSERT_EQ(cablelists::SaveKabFile("Kabelok"), 1);
    cablelists::CableListMemoryFree();
    AutomationAnswerDialog("KabelGeneralBox", [](HWND dialog, const char*, void*) {
      AutomationClick(dialog, 1904);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationAnswerDialog("TervGeneralas", [](HWND, const char*, void*) {
      for (int i = 0; i < 20000 && (!Generation().finished || Worker().busy); ++i) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        Sleep(1);
      }
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    Generation().finished = 0;
    CableListGenerateCommand(nullptr);
    ASSERT_TRUE(Generation().finished);
    EXPECT_FALSE(Has(PageTexts(2), "W102"));
    ASSERT_EQ(cablelists::LoadKabFile("Kabelok"), 1);
    EXPECT_EQ(cablelists::CableListCount(), c.rowsAfter) << "the file holds the list made anew: " << c.stateFile << c.keep;
  }
}

// A run whose log cannot be started draws nothing and leaves the user's insertion scale
// factors as they were.
TEST_F(GenerationDialogTest, ARunWithoutItsLogKeepsTheInsertionScaleFactors) {
  ErrorLogCapture log(drive_);   // the log switched on
  std::snprintf(cablelists::CableListState().logName, sizeof cablelists::CableListState().logName, "Nincs\\Naplo");
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PasteFactors[0] = 2;
  base.PasteFactors[1] = 3;
  ListMake(SampleList());
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::SaveKabFile("Kabelok"), 1);
  cablelists::CableListMemoryFree();
  AutomationAnswerDialog("TervGeneralas", [](HWND, const char*, void*) {
    for (int i = 0; i < 20000 && !Generation().finished; ++i) {
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      Sleep(1);
    }
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PlanGenerationStart(nullptr, kGenerateCableList);
  ASSERT_TRUE(Generation().finished);
  EXPECT_EQ(Generation().jobRunning, 0);
  EXPECT_EQ(base.PasteFactors[0], 2.0);
  EXPECT_EQ(base.PasteFactors[1], 3.0);
  EXPECT_FALSE(Has(PageTexts(2), "W101"));
}

TEST_F(GenerationDialogTest, ARunAskedForWhileAJobRunsOnlyBeeps) {
  Generation().jobRunning = 1;
  PlanGenerationStart(nullptr, kGenerateTicked);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
  Generation().jobRunning = 0;
}

}  // namespace
