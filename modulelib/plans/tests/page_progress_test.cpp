// The page steps of page-walking jobs on field 1 of the sample project: a page saved
// with its automatic title carries the title text at the placeholder and adds it to
// the page title list; pages left over by a job are deleted with their files.
#include "plans/page_progress.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "ell.h"
#include "frame/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/progress_dialogs.h"
#include "frame/worker.h"
#include "plans/page_titles.h"
#include "plans/plan_pages.h"
#include "plans/stamp.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_open.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "work_area.h"

namespace {

namespace fs = std::filesystem;

constexpr char kAll[] = "Mintaprojekt.All";

struct TextSeen {
  std::string text;
  int32_t type;
  int32_t layer;
  double x;
};

class PageProgressTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ModuleSystemLogSet([](const char*, const char*) {});
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->DifferenceBlock = difference_.data();
    ModuleGlobalsRecord().ell = ell_.get();
    ModuleShellReset();
    PlanPagesInstall();
    ProjectServicesReset();
    fs::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/" + kAll, Linux(kAll), fs::copy_options::recursive);
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Mintaprojekt");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 1;
    ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
    FieldUnit().fieldOpen = 1;
    FieldUnit().fieldWritable = 1;
    FieldStateDefaults(CurrentFieldState());
    CurrentFieldState().pageKind = 2;
    PageList() = PageListState{};
    PageCountsLoad();
    PageList().currentCount = 0;
    TitleBlockHost()->EditAllowed = 1;
    AutoTitle() = AutoTitleState{};
    ProgressOptionSet(kOptionShowPages, 0);
    ProgressOptionSet(kOptionPagesShown, 0);
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    ProjectServicesDefaultsExtend(nullptr);
    ProjectServicesReset();
    ModuleGlobalsRecord().host = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  static void TextWrite(const char* text, double x, int32_t type) {
    SetWriteLayer(1);
    SetWriteGrafikType(type);
    TextAttrib attrib{};
    attrib.height = 3.0;
    attrib.width = 2.0;
    const double position[2] = {x, 10.0};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
    ASSERT_NE(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
    TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
  }
  static std::vector<TextSeen> Texts() {
    std::vector<TextSeen> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_TEXT) continue;
      const int32_t grafik = GetGrafikType();
      const int32_t layer = get_record_layer();
      record_data_read(type);
      TextAttrib a{};
      int32_t count = 0;
      double position[2];
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&a, &count, position, characters);
      out.push_back({std::string(characters, static_cast<size_t>(count)), grafik, layer, position[0]});
    }
    return out;
  }
  static std::string TitleList() {
    const PageListState& list = PageList();
    return std::string(list.titles.data(), static_cast<size_t>(list.titleLength));
  }
  std::string PageFile(int page) const {
    return Linux(std::string(kAll) + "/MEZO__1/Aram_" + std::to_string(page) + ".Grf");
  }

  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  std::vector<uint8_t> difference_ = std::vector<uint8_t>(ELL_DIFFERENCE_BLOCK_SIZE);
};

TEST_F(PageProgressTest, ASavedPageCarriesItsAutomaticTitleAtThePlaceholder) {
  PageLoadWithProgress(1);
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(GetWriteLayer(), 3) << "the job draws on layer 3";
  TextWrite("placeholder", 300.0, kAutoTitlePlaceholderType);
  FindAutoTitlePlaceholder();
  ASSERT_EQ(AutoTitlePlace().found, 1);
  AppendAutoTitleName("K1");
  AppendAutoTitleName("K2");
  PageSaveWithProgress(1, 1);
  EXPECT_EQ(TitleList(), "K1 /K2\n");
  EXPECT_TRUE(AutoTitle().first.empty());
  EXPECT_EQ(PageList().currentCount, 1);
  EXPECT_TRUE(fs::exists(PageFile(1)));

  // The title went into the page's file: read the page again and look.
  CurrentPageSet(1);
  int titles = 0;
  for (const TextSeen& t : Texts())
    if (t.text == "K1 /K2") {
      ++titles;
      EXPECT_EQ(t.type, kAutoTitleGrafikType);
      EXPECT_EQ(t.layer, 3);
      EXPECT_EQ(t.x, 300.0);
    }
  EXPECT_EQ(titles, 1);
  // A job's next load of the page empties layer 3 for it.
  PageLoadWithProgress(1);
  for (const TextSeen& t : Texts()) EXPECT_NE(t.text, "K1 /K2");
  EXPECT_EQ(AutoTitlePlace().found, 1) << "the placeholder was found on the page loaded";
}

TEST_F(PageProgressTest, ATitleIsWrittenOnlyWhenAskedAndTheListAlwaysGrows) {
  PageLoadWithProgress(1);
  TextWrite("placeholder", 300.0, kAutoTitlePlaceholderType);
  FindAutoTitlePlaceholder();
  AppendAutoTitleName("K1");
  PageSaveWithProgress(1, 0);
  EXPECT_EQ(TitleList(), "K1\n");
  for (const TextSeen& t : Texts()) EXPECT_NE(t.text, "K1");
  PageSaveWithProgress(1, 1);
  EXPECT_EQ(TitleList(), "K1\n\n") << "an empty title still adds its line";
}

TEST_F(PageProgressTest, ThePageNumberIsShownAlsoWithoutTheStatusLines) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
  for (int id : {kProgressPageItem, kProgressStatusItem})
    CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 100, 10, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                    nullptr, nullptr);
  Worker().progressDialog = dialog;
  auto item = [dialog](int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return std::string(text);
  };
  ProgressOptionSet(kOptionShowTexts, 0);
  PageLoadWithProgress(2);
  EXPECT_EQ(item(kProgressPageItem), "  2.");
  EXPECT_EQ(item(kProgressStatusItem), "");
  ProgressOptionSet(kOptionShowTexts, 1);
  PageLoadWithProgress(3);
  EXPECT_EQ(item(kProgressPageItem), "  3.");
  EXPECT_EQ(item(kProgressStatusItem), std::string("Lap betöltés!...."_cp.c_str()));
  Worker().progressDialog = nullptr;
  DestroyWindow(dialog);
}

TEST_F(PageProgressTest, TheTitleListNeverGrowsBeyondItsCapacity) {
  PageListState& list = PageList();
  std::fill(list.titles.begin(), list.titles.end(), 'x');
  list.titleLength = kPageTitleArea - 3;
  AutoTitle().first = "hosszu";
  PageTitleListAppend();
  EXPECT_EQ(list.titleLength, kPageTitleArea - 1);
  EXPECT_EQ(list.titles[kPageTitleArea - 1], 0);
  PageTitleListAppend();
  EXPECT_EQ(list.titleLength, kPageTitleArea - 1);
}

TEST_F(PageProgressTest, PagesLeftOverAreDeletedWithTheirFiles) {
  for (int page = 1; page <= 3; ++page) {
    PageLoadWithProgress(page);
    TextWrite("tartalom", 20.0, 0);
    PageSaveWithProgress(page, 0);
  }
  ASSERT_EQ(PageList().currentCount, 3);
  ASSERT_TRUE(fs::exists(PageFile(3)));
  CurrentFieldState().pageNumber = 1;
  EXPECT_EQ(SurplusPageFilesDelete(), 1);
  EXPECT_EQ(PageList().currentCount, 1);
  EXPECT_TRUE(fs::exists(PageFile(1)));
  EXPECT_FALSE(fs::exists(PageFile(2)));
  EXPECT_FALSE(fs::exists(PageFile(3)));
  EXPECT_EQ(SurplusPageFilesDelete(), 0);
}

}  // namespace
