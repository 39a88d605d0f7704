// The all-page text jobs on field 1 of the sample project, run under their progress
// dialog: collecting gathers the texts of every page with their pages and comes back to
// the start page; replacing writes each page's replacements onto that page; translating
// sets the mark and the translated text; a found text on another page is shown there
// after the page shown was saved.
#include "plans/all_page_text.h"

#include <string>
#include <vector>

#include "page_job_fixture.h"
#include "frame/worker.h"
#include "platform_paths.h"
#include "plans/page_progress.h"
#include "db_elem_group.h"
#include "paste_buffer.h"
#include "selection_lists.h"
#include "text_block.h"
#include "user_transform.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;

int WaitForWorker(HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }

class AllPageTextTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(ModuleGlobalsRecord().resource, nullptr);
    std::memset(settings_, 0, sizeof settings_);
    ModuleGlobalsRecord().settings = settings_;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    Worker().busy = 0;
    AllPageText() = AllPageTextState{};
    TextsElemListaReset();
    TranslateElemListaReset();
    AutomationAnswerDialog("AllPageTextResearch", WaitForWorker, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    ModuleGlobalsRecord().settings = nullptr;
    PageJobTest::TearDown();
  }
  // Pages 1-3 with the texts given, page `current` shown.
  void PagesWrite(const std::vector<std::vector<std::string>>& pages, int current) {
    for (size_t p = 0; p < pages.size(); ++p) {
      const int page = static_cast<int>(p) + 1;
      PageLoadWithProgress(page);
      double x = 20.0;
      for (const std::string& text : pages[p]) TextWrite(text.c_str(), x += 10.0, 0);
      PageSaveWithProgress(page, 0);
    }
    CurrentPageSet(current);
  }
  static std::vector<std::string> PageTexts(int page) {
    CurrentPageSet(page);
    std::vector<std::string> out;
    for (const TextSeen& t : Texts()) out.push_back(t.text);
    return out;
  }
  // The text list as "page:text".
  static std::vector<std::string> Listed() {
    std::vector<std::string> out;
    static TextsElem e;
    const int32_t n = GetTextsElemNumber();
    for (int32_t i = 0; i < n; ++i) {
      SetNextTextsElem(i);
      GetNextTextsElem(&e.Address, &e.Kind, &e.Layer, &e.FontSlot, e.Text, e.NewText, nullptr, nullptr, nullptr,
                       nullptr, nullptr, &e.SortKey, nullptr, e.Position, &e.Angle, &e.Color, &e.ReplaceMark);
      out.push_back(std::to_string(e.SortKey) + ":" + e.Text);
    }
    return out;
  }
  static void ReplacementSet(int32_t index, const std::string& text) {
    static TextsElem e;
    SetNextTextsElem(index);
    GetNextTextsElem(&e.Address, &e.Kind, &e.Layer, &e.FontSlot, e.Text, e.NewText, nullptr, nullptr, nullptr,
                     nullptr, nullptr, &e.SortKey, nullptr, e.Position, &e.Angle, &e.Color, &e.ReplaceMark);
    SetTextsElemText(text.c_str(), 2);
  }
  // A text block at (40, 40) on the page shown, placed as the block command places one.
  static void BlockWrite(const char* text) {
    TextBlokkAttrib* a = TextBlokkCurrentAttrib();
    TextBlokkAttribDefaults(a);
    a->unitMode = 0;
    a->text.paperSize = 0;
    SetTextBlokkText(text);
    MadeTextBlokkElem();
    const double x = 40, y = 40, angle = 0;
    SetTranszform(0, &x, &y, &angle);
    DrawingDataAdress(0);
    SetWriteLayer(1);
    SetWriteGrafikType(TEXT_BLOKK_GRAPHIC_TYPE);
    PastePlaceDraw(1, 1, 1);
    SetWriteGrafikType(0);
    DrawingDataAdress(1);
    TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
  }
  // The texts of the text blocks of the page shown.
  static std::vector<std::string> BlockTexts() {
    std::vector<std::string> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(254, 1); type != 0; type = next_record(254, 1)) {
      if (type != REC_GROUP_START || GetGrafikType() != TEXT_BLOKK_GRAPHIC_TYPE) continue;
      char text[TEXT_BLOKK_MAX_TEXT + 1] = {};
      JellOlvAdat_Nev(TEXT_BLOKK_TEXT_ITEM, reinterpret_cast<uint8_t*>(text), TEXT_BLOKK_MAX_TEXT);
      out.push_back(text);
    }
    return out;
  }
  uint8_t settings_[128];
  HWND owner_ = nullptr;
};

TEST_F(AllPageTextTest, CollectingListsEveryPagesTextsAndReturnsToTheStartPage) {
  PagesWrite({{"egy"}, {"ketto", "harom"}, {"negy"}}, 2);
  PageList().currentCount = 3;
  EXPECT_EQ(TextJobRun(owner_, kTextJobCollectAll) & 0xFF, 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"1:egy", "2:ketto", "2:harom", "3:negy"}));
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  EXPECT_EQ(Texts().size(), 2u) << "the start page's drawing is shown again";
  EXPECT_EQ(Worker().count, 3);
  EXPECT_EQ(PageLayerDisplay(), 1);
  EXPECT_EQ(TitleBlockHost()->SystemOptionBits & 0x10, 0);
}

TEST_F(AllPageTextTest, AFieldWithoutPagesCollectsNothing) {
  PagesWrite({{"egy"}}, 1);
  PageList().currentCount = 0;
  EXPECT_EQ(TextJobRun(owner_, kTextJobCollectAll) & 0xFF, 1);
  EXPECT_EQ(GetTextsElemNumber(), 0);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
}

TEST_F(AllPageTextTest, ASecondJobIsRefusedWithABeep) {
  Worker().busy = 1;
  EXPECT_EQ(TextJobRun(owner_, kTextJobCollectAll), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "AllPageTextResearch", 0), -1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
  Worker().busy = 0;
}

TEST_F(AllPageTextTest, ReplacingWritesEachPagesTextsOntoItsPage) {
  PagesWrite({{"regi", "marad"}, {"torlendo"}, {"rovid"}}, 2);
  PageList().currentCount = 3;
  ASSERT_EQ(TextJobRun(owner_, kTextJobCollectAll) & 0xFF, 1);
  ASSERT_EQ(GetTextsElemNumber(), 4);
  const std::string longText(130, 'x');
  ReplacementSet(0, "uj");
  ReplacementSet(2, "");
  ReplacementSet(3, longText);
  Worker().count = 0;
  EXPECT_EQ(TextJobRun(owner_, kTextJobReplace) & 0xFF, 1);
  EXPECT_EQ(Worker().count, 2) << "only the pages other than the one shown advance the progress";
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  EXPECT_TRUE(Texts().empty()) << "an empty replacement deletes the text";
  EXPECT_EQ(PageTexts(1), (std::vector<std::string>{"marad", "uj"}));
  EXPECT_EQ(PageTexts(3), (std::vector<std::string>{longText.substr(0, 127)}));
  EXPECT_TRUE(PageTexts(2).empty()) << "the page shown was saved with its deletion";
}

TEST_F(AllPageTextTest, ATextBlockIsListedAndBuiltAgainWithItsNewTextOrDeleted) {
  PagesWrite({{}, {}, {}}, 2);
  for (int page : {1, 3}) {
    CurrentPageSet(page);
    BlockWrite(page == 1 ? "blokk egy" : "blokk harom");
    SavePageDrawing(page);
  }
  CurrentPageSet(2);
  PageList().currentCount = 3;
  ASSERT_EQ(TextJobRun(owner_, kTextJobCollectAll) & 0xFF, 1);
  ASSERT_EQ(Listed(), (std::vector<std::string>{"1:blokk egy", "3:blokk harom"}));
  ReplacementSet(0, "uj blokk");
  ReplacementSet(1, "");
  EXPECT_EQ(TextJobRun(owner_, kTextJobReplace) & 0xFF, 1);
  CurrentPageSet(1);
  EXPECT_EQ(BlockTexts(), (std::vector<std::string>{"uj blokk"}));
  CurrentPageSet(3);
  EXPECT_TRUE(BlockTexts().empty()) << "an empty new text deletes the block";
  CurrentPageSet(2);
  TextsElemListaReset();
  ASSERT_EQ(TextJobRun(owner_, kTextJobCollectAll) & 0xFF, 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"1:uj blokk"})) << "the block built again is found as a block";
}

TEST_F(AllPageTextTest, TranslatingSetsTheMarkAndTheTranslatedText) {
  PagesWrite({{"kapcsolo"}, {"marad"}}, 1);
  PageList().currentCount = 2;
  ASSERT_EQ(TextJobRun(owner_, kTextJobCollectTranslation) & 0xFF, 1);
  ASSERT_EQ(GetTranslateElemNumber(), 2);
  SetNextTranslateElem(0);
  SetTranslateElemChange("switch", TRANSLATE_FLAG_OFF_AT_START | TRANSLATE_FLAG_TRANSLATE);
  SetNextTranslateElem(1);
  SetTranslateElemChange("", TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE);
  EXPECT_EQ(TextJobRun(owner_, kTextJobTranslate) & 0xFF, 1);
  EXPECT_EQ(PageTexts(2), (std::vector<std::string>{"marad"})) << "an entry with nothing to do stays";
  EXPECT_EQ(PageTexts(1), (std::vector<std::string>{"switch"}));
  DrawingDataAdress(1);
  rewind_record();
  ASSERT_EQ(next_record(252, 1), REC_TEXT);
  record_data_read(REC_TEXT);
  TextAttrib a{};
  int32_t count = 0;
  double position[2];
  char characters[MAX_TEXT_CHARS + 1] = {};
  GetText(&a, &count, position, characters);
  EXPECT_EQ(a.translation, 1);
}

TEST_F(AllPageTextTest, AFoundTextOnAnotherPageIsShownAfterThePageShownIsSaved) {
  PagesWrite({{"egy"}, {"ketto"}, {"harom"}}, 1);
  PageList().currentCount = 3;
  ASSERT_EQ(TextJobRun(owner_, kTextJobCollectAll) & 0xFF, 1);
  TextWrite("uj az elso lapon", 60.0, 0);
  FoundTextShow(2, 1);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].text, "harom");
  EXPECT_EQ(PageTexts(1), (std::vector<std::string>{"egy", "uj az elso lapon"}));
}

}  // namespace
