// Plan-page and title-block files: the sections each kind carries, the caller's
// signature, the 6.00 layout, a kind mismatch marked for saving again, and damaged
// pages that leave the buffer as it was.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_fixture.h"
#include "file_bytes.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "plan_page_file.h"
#include "platform_paths.h"
#include "text_draw.h"
#include "win32_automation.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr auto kPlanPage = "TarvoCAD VOLMARK Grafikai Tervlap: V 8.00.----"_cp;
constexpr auto kTitleBlock = "TarvoCAD VOLMARK Tervlap Embléma : V 8.00.----"_cp;
constexpr auto kOldPlanPage = "TarvoCAD VOLMARK Grafikai Tervlap: V 6.00.----"_cp;

bool Contains(const Bytes& b, const char* text) {
  const std::string all(b.begin(), b.end());
  return all.find(std::string(text, std::strlen(text) + 1)) != std::string::npos;
}

class PlanPageFileTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Lapok"));
    if (!host_->TranslationSettingsRecord)
      host_->TranslationSettingsRecord = reinterpret_cast<TranslationSettings*>(translation_);
    host_->DrawingDataPage = &page_;
    SetOriginalDrawingVOLMARKDataPage(&page_);
    DefaultDrawingSettings();
  }

  Bytes ReadLinux(const std::string& relative) { return ReadFileBytes(drive_.Linux(relative)); }
  void WriteLinux(const std::string& relative, const Bytes& b) { WriteFileBytes(drive_.Linux(relative), b); }

  Bytes RecordData() {
    RecordBufferDesc* d = DrawingDataAdress(1);
    return Bytes(d->data, d->data + d->position->end + 13);
  }

  uint8_t translation_[552] = {};
  DrawingDataPage page_{};
};

TEST_F(PlanPageFileTest, PageRecordDefaults) {
  DrawingDataPage p;
  std::memset(&p, 0x55, sizeof p);
  EXPECT_EQ(SetOriginalDrawingVOLMARKDataPage(&p), 0);
  EXPECT_EQ(p.PageDataFlag, 0);
  EXPECT_EQ(+p.PaperWidth, 420);
  EXPECT_EQ(+p.PaperHeight, 297);
  EXPECT_STREQ(p.UnitText, "mm");
  EXPECT_STREQ(p.ScaleText, "M=1:1   ");
  EXPECT_EQ(+p.DrawingScale, 1.0);
  EXPECT_EQ(+p.OriginX, -13.0);
  EXPECT_EQ(+p.OriginY, -37.0);
}

TEST_F(PlanPageFileTest, PlanPageCarriesItsPageRecordOnlyWhenFlagged) {
  ASSERT_EQ(WriteLine(3, 5), 1);
  const Bytes records = RecordData();

  ASSERT_EQ(SaveVolmarkTervlap(kPlanPage, "C:\\Lapok\\", "nincs.lap", 0), 0);
  Bytes file = ReadLinux("Lapok/nincs.lap");
  EXPECT_EQ(std::memcmp(file.data(), kPlanPage, 47), 0);
  EXPECT_FALSE(Contains(file, "<Page___Data>"));
  EXPECT_FALSE(Contains(file, "<Draws__Data>"));

  page_.PageDataFlag = 1;
  page_.PaperWidth = 841;
  page_.OriginX = 5.5;
  ASSERT_EQ(SaveVolmarkTervlap(kPlanPage, "C:\\Lapok\\", "van.lap", 0), 0);
  file = ReadLinux("Lapok/van.lap");
  ASSERT_TRUE(Contains(file, "<Page___Data>"));
  const DrawingDataPage saved = page_;

  // Without a page section the page record stays as it was.
  page_.PaperWidth = 123;
  grafik_layers_clear();
  EXPECT_EQ(LoadVolmarkTervlap(1, kPlanPage, "C:\\Lapok\\", "nincs.lap", 0, 0), 1);
  EXPECT_EQ(+page_.PaperWidth, 123);
  EXPECT_EQ(RecordData(), records);
  EXPECT_EQ(DrawingDataAdress(1)->position->changed, 0);

  EXPECT_EQ(LoadVolmarkTervlap(1, kPlanPage, "C:\\Lapok\\", "van.lap", 0, 0), 1);
  EXPECT_EQ(std::memcmp(&page_, &saved, sizeof saved), 0);
  EXPECT_EQ(RecordData(), records);

  // Another kind's signature is not recognised, and says nothing.
  AutomationLogClear();
  EXPECT_EQ(LoadVolmarkTervlap(1, kTitleBlock, "C:\\Lapok\\", "van.lap", 0, 0), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(PlanPageFileTest, TitleBlockLoadedAsPlanPageIsMarkedForSavingAgain) {
  std::strcpy(host_->DrawingSettingsRecord->Title, "Embléma");
  ASSERT_EQ(WriteText(2, "Tervező"), 1);
  ASSERT_EQ(SaveVolmarkTervlap(kTitleBlock, "C:\\Lapok\\", "cim.emb", 1), 0);
  const Bytes file = ReadLinux("Lapok/cim.emb");
  EXPECT_TRUE(Contains(file, "<Draws__Data>"));
  EXPECT_FALSE(Contains(file, "<Page___Data>"));
  const Bytes records = RecordData();

  DefaultDrawingSettings();
  grafik_layers_clear();
  AutomationLogClear();
  EXPECT_EQ(LoadVolmarkTervlap(0, kTitleBlock, "C:\\Lapok\\", "cim.emb", 0, 0), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  EXPECT_EQ(DrawingDataAdress(1)->position->changed, 1);
  EXPECT_STREQ(host_->DrawingSettingsRecord->Title, "Embléma");
  EXPECT_EQ(RecordData(), records);
}

TEST_F(PlanPageFileTest, TitleBlockRoundTripAndAPageThatCannotBeReplaced) {
  FontEllenorzes(0);
  std::strcpy(host_->DrawingSettingsRecord->Layers.Names[2], "Keret");
  ASSERT_EQ(WriteLine(3, 9), 1);
  ASSERT_EQ(SaveVolmarkTervlap(kTitleBlock, "C:\\Lapok\\", "a.emb", 1), 0);
  const Bytes first = ReadLinux("Lapok/a.emb");
  grafik_layers_clear();
  DefaultDrawingSettings();
  ASSERT_EQ(LoadVolmarkTervlap(1, kTitleBlock, "C:\\Lapok\\", "a.emb", 1, 1), 1);
  ASSERT_EQ(SaveVolmarkTervlap(kTitleBlock, "C:\\Lapok\\", "b.emb", 1), 0);
  EXPECT_EQ(ReadLinux("Lapok/b.emb"), first);

  SetFileAttributesA("C:\\Lapok\\b.emb", FILE_ATTRIBUTE_READONLY);
  ASSERT_EQ(WriteLine(1, 2), 1);
  AutomationLogClear();
  EXPECT_EQ(SaveVolmarkTervlap(kTitleBlock, "C:\\Lapok\\", "b.emb", 1), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
  EXPECT_EQ(ReadLinux("Lapok/b.emb"), first);
  EXPECT_EQ(DrawingDataAdress(1)->position->changed, 1);
}

// A page written while the disk fills keeps the page saved before; the box names the
// page's place on this computer and why, as every file of the base that cannot be
// written does, and one that cannot even be made is named by its place too.
TEST_F(PlanPageFileTest, APageThatCannotBeWrittenIsToldByItsPlace) {
  FontEllenorzes(0);
  ASSERT_EQ(WriteLine(3, 9), 1);
  ExpectSavesKeepOtherRunsAndTheOldFile("Lapok/c.emb",
                                        [] { return SaveVolmarkTervlap(kTitleBlock, "C:\\Lapok\\", "c.emb", 1); });
  SetFileAttributesA("C:\\Lapok\\c.emb", FILE_ATTRIBUTE_READONLY);
  AutomationLogClear();
  EXPECT_EQ(SaveVolmarkTervlap(kTitleBlock, "C:\\Lapok\\", "c.emb", 1), 1);
  SetFileAttributesA("C:\\Lapok\\c.emb", FILE_ATTRIBUTE_NORMAL);
  AutomationEvent box{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem nyitható meg", 0), &box));
  EXPECT_NE(std::string(box.text).find(PlatformShownPath(drive_.Linux("Lapok/c.emb"))), std::string::npos) << box.text;
}

TEST_F(PlanPageFileTest, OldPagesAndDamagedPages) {
  ASSERT_EQ(WriteLine(1, 4), 1);
  ASSERT_EQ(SaveVolmarkTervlap(kPlanPage, "C:\\Lapok\\", "uj.lap", 0), 0);
  const Bytes current = ReadLinux("Lapok/uj.lap");
  const Bytes records = RecordData();

  // A 6.00 page without settings: signature, flag 0, the length and the records.
  std::string all(current.begin(), current.end());
  const size_t grafik = all.find("<Grafik_Data>");
  ASSERT_NE(grafik, std::string::npos);
  const char* oldSignature = kOldPlanPage;
  Bytes old(oldSignature, oldSignature + 47);
  old.insert(old.end(), 4, 0);
  old.insert(old.end(), current.begin() + grafik + 14, current.begin() + grafik + 18);
  old.insert(old.end(), current.begin() + grafik + 24, current.end());
  WriteLinux("Lapok/regi.lap", old);
  grafik_layers_clear();
  EXPECT_EQ(LoadVolmarkTervlap(1, kPlanPage, "C:\\Lapok\\", "regi.lap", 0, 0), 1);
  EXPECT_EQ(RecordData(), records);

  // Damaged pages leave the buffer as it was.
  ASSERT_EQ(WriteLine(2, 6), 1);
  const Bytes held = RecordData();
  for (size_t cut : {size_t{47}, size_t{60}, grafik + 20, current.size() - 3}) {
    SCOPED_TRACE(cut);
    WriteLinux("Lapok/rossz.lap", Bytes(current.begin(), current.begin() + cut));
    AutomationLogClear();
    EXPECT_EQ(LoadVolmarkTervlap(1, kPlanPage, "C:\\Lapok\\", "rossz.lap", 0, 0), 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
    EXPECT_EQ(RecordData(), held);
  }

  // A missing page gives an empty buffer, as a new page.
  EXPECT_EQ(LoadVolmarkTervlap(0, kPlanPage, "C:\\Lapok\\", "nincs.lap", 0, 0), 0);
  EXPECT_EQ(RecordData().size(), 26u);
}

}  // namespace
