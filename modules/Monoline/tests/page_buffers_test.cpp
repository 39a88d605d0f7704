// The page buffers of the BELIX jobs on field 1 of the sample project: one buffer per
// page of the field, each page loaded into its own buffer with the working drawing
// current again afterwards, a damaged page file loaded as an empty page and left on
// disk, a buffer that cannot be had refused with the system's box, and every memory
// given back by the release; the one-page title block refused without a plan database.
#include "pages/page_buffers.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/worker.h"
#include "highlight.h"
#include "base/belix_settings.h"
#include "pages/fitting_checks.h"
#include "plan_page_file.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "title_blocks.h"
#include "stores/project_state.h"
#include "undo.h"
#include "win32_automation.h"
#include "win32_memory_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PageBuffersTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    WorkerKeepRunningSet(1);
    AutomationReset();
    PageTableClear();
  }
  void TearDown() override {
    PageMemoriesFree();
    PageTableClear();
    MemoryAllocationFailAfter(-1);
    FieldPagesTest::TearDown();
  }
  // Pages 1 and 2 with a line each at y 11 and 22, page 3 a damaged file.
  void ThreePages() {
    DrawLine(11.0);
    ASSERT_EQ(PageNumberRegister(1), 1);
    all_grafik_layers_clear();
    DrawLine(22.0);
    ASSERT_EQ(PageNumberRegister(2), 1);
    all_grafik_layers_clear();
    std::ofstream(PageFile(3), std::ios::binary) << "TarvoCAD VOLMARK" << std::string(30, '\xff');
    PageList().currentCount = 3;
  }
  // The lines of a buffer, by their y.
  static std::vector<double> LinesOf(RecordBufferDesc* desc) {
    RecordBufferDesc* kept = DrawingDataAdressExt(desc, 0);
    std::vector<double> ys;
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_POLYLINE) continue;
      record_data_read(type);
      int32_t count = 0;
      double points[64];
      GetLine(nullptr, &count, points);
      ys.push_back(points[1]);
    }
    DrawingDataAdressExt(kept, 0);
    return ys;
  }
};

TEST_F(PageBuffersTest, EveryPageIsLoadedIntoItsOwnBufferAndAllAreGivenBack) {
  ThreePages();
  const size_t alive = MemoryBlocksAlive();
  RecordBufferDesc* working = DrawingDataAdressExt(nullptr, 0);
  ASSERT_EQ(CreateSingleLinePageBuffers(), 0);
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  ASSERT_EQ(s.count, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(s.pages[i].memoryHandle, nullptr) << i;
    EXPECT_STREQ(s.pages[i].spillName, ("SinglPage" + std::to_string(i + 1) + ".Tmp").c_str());
    EXPECT_EQ(s.pages[i].size, kSingleLinePageBytes);
  }
  EXPECT_EQ(s.pages[3].memoryHandle, nullptr);
  const auto fileSize = std::filesystem::file_size(PageFile(3));
  ASSERT_EQ(LoadSingleLinePages(), 0);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), working) << "the working drawing is current again";
  EXPECT_EQ(LinesOf(&s.pages[0]), std::vector<double>{11.0});
  EXPECT_EQ(LinesOf(&s.pages[1]), std::vector<double>{22.0});
  EXPECT_TRUE(LinesOf(&s.pages[2]).empty()) << "a damaged page loads as an empty one";
  EXPECT_EQ(std::filesystem::file_size(PageFile(3)), fileSize) << "and stays on disk";

  PageMemoriesFree();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.pages[i].memoryHandle, nullptr) << i;
  EXPECT_EQ(MemoryBlocksAlive(), alive);
  PageMemoriesFree();   // nothing held: nothing happens
  EXPECT_EQ(MemoryBlocksAlive(), alive);
}

// Each page that holds a block is given back with its undo buffer and counted once on
// the progress; a page given back before, or an undo buffer held alone, the same way.
TEST_F(PageBuffersTest, TheReleaseGivesBackEveryHeldPageWithItsUndoAndCountsIt) {
  ThreePages();
  const size_t alive = MemoryBlocksAlive();
  ASSERT_EQ(CreateSingleLinePageBuffers(), 0);
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  ASSERT_NE(s.pages[0].ownedUndo, nullptr);
  PageMemoryRelease(s.pages[1]);
  EXPECT_EQ(s.pages[1].memoryHandle, nullptr);
  EXPECT_EQ(s.pages[1].ownedUndo, nullptr);
  int32_t counted = Worker().count;
  EXPECT_EQ(SingleLinePagesMemoryRelease(), 0);
  EXPECT_EQ(Worker().count - counted, 2) << "pages 1 and 3; page 2 holds nothing any more";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.pages[i].memoryHandle, nullptr) << i;
    EXPECT_EQ(s.pages[i].undo, nullptr) << i;
  }
  EXPECT_EQ(MemoryBlocksAlive(), alive);

  RecordBufferDesc undoOnly{};
  undoOnly.ownedUndo = undoOnly.undo = CreateUndoBuffer();
  counted = Worker().count;
  PageMemoryRelease(undoOnly);
  EXPECT_EQ(undoOnly.ownedUndo, nullptr);
  EXPECT_EQ(undoOnly.undo, nullptr);
  EXPECT_EQ(Worker().count - counted, 1);

  // The export's two work pages and their settings blocks.
  ASSERT_EQ(CreateOnePageBuffers(), 0);
  counted = Worker().count;
  EXPECT_EQ(ExportPagesMemoryRelease(), 0);
  EXPECT_EQ(Worker().count - counted, 2);
  EXPECT_EQ(s.onePage.memoryHandle, nullptr);
  EXPECT_EQ(s.onePageStamp.memoryHandle, nullptr);
  EXPECT_EQ(s.onePageSettings, nullptr);
  EXPECT_EQ(s.onePageStampSettings, nullptr);
  EXPECT_EQ(MemoryBlocksAlive(), alive);
}

// Whichever allocation fails, the run is refused with the box (or goes through), and
// the release leaves nothing of it behind.
TEST_F(PageBuffersTest, ABufferThatCannotBeHadIsRefusedAndNothingLeaks) {
  ThreePages();
  const size_t alive = MemoryBlocksAlive();
  int refusals = 0;
  for (int32_t succeeding = 0; succeeding < 12; ++succeeding) {
    AutomationReset();
    PageTableClear();
    MemoryAllocationFailAfter(succeeding);
    const int32_t result = CreateSingleLinePageBuffers();
    MemoryAllocationFailAfter(-1);
    if (result != 0) {
      ++refusals;
      EXPECT_TRUE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Page Memory Alloc 01", 0) >= 0 ||
                  AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Page Memory Lock 02", 0) >= 0)
          << succeeding;
    } else {
      EXPECT_EQ(LoadSingleLinePages(), 0) << succeeding;
    }
    PageMemoriesFree();
    EXPECT_EQ(MemoryBlocksAlive(), alive) << succeeding;
  }
  EXPECT_GT(refusals, 0);
}

// With "Graphics" on each page is shown as it loads, in the view the dialog opened with
// and with the settings of its kind's title block as the drawing's; the module's own
// settings are in force again afterwards.
TEST_F(PageBuffersTest, WithGraphicsOnThePagesAreShownInTheDialogsView) {
  ThreePages();
  BelixSettings().Graphics = 1;
  const double view[4] = {-10, -20, 310, 220};
  std::memcpy(SingleLinePageBuffers().dialogView, view, sizeof view);
  DrawingSettings* own = TitleBlockHost()->DrawingSettingsRecord;
  // The following pages' settings draw colour 5 in another colour than the module's.
  auto following = std::make_unique<DrawingSettings>(*own);
  following->Colors[5] = own->Colors[5] == 0x00FF00 ? 0x0000FF : 0x00FF00;
  SingleLinePageBuffers().pageStampSettings[1] = following.get();
  SetDrawLight();
  const uint32_t ownColour = TitleBlockHost()->BaseStateRecord->ColorsInUse[5];
  ASSERT_EQ(CreateSingleLinePageBuffers(), 0);
  EXPECT_EQ(LoadSingleLinePages(), 0);
  BelixSettings().Graphics = 0;
  SingleLinePageBuffers().pageStampSettings[1] = nullptr;
  EXPECT_EQ(LinesOf(&SingleLinePageBuffers().pages[1]), std::vector<double>{22.0});
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->ViewRect[2], 310);
  // The last page was drawn in the following pages' colours.
  EXPECT_NE(TitleBlockHost()->BaseStateRecord->ColorsInUse[5], ownColour);
  EXPECT_EQ(TitleBlockHost()->DrawingSettingsRecord, own);
}

TEST_F(PageBuffersTest, AFieldWithoutPagesMakesAndLoadsNothingAndAStopIsHonoured) {
  PageList().currentCount = 0;
  EXPECT_EQ(CreateSingleLinePageBuffers(), 0);
  EXPECT_EQ(SingleLinePageBuffers().count, 0);
  EXPECT_EQ(LoadSingleLinePages(), 0);
  ThreePages();
  WorkerKeepRunningSet(0);
  EXPECT_EQ(CreateSingleLinePageBuffers(), 1);
  EXPECT_EQ(LoadSingleLinePages(), 1);
  WorkerKeepRunningSet(1);
  PageList().currentCount = kSingleLinePageTable + 1;
  EXPECT_EQ(CreateSingleLinePageBuffers(), 0);
  EXPECT_EQ(SingleLinePageBuffers().count, kSingleLinePageTable) << "the table holds 512 pages";
}

TEST_F(PageBuffersTest, TheOnePageBuffersAndTheirTitleBlock) {
  const size_t alive = MemoryBlocksAlive();
  ASSERT_EQ(CreateOnePageBuffers(), 0);
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  EXPECT_STREQ(s.onePage.spillName, "OnePage1.Tmp");
  EXPECT_EQ(s.onePage.size, kOnePageBytes);
  EXPECT_STREQ(s.onePageStamp.spillName, "OnePageEmb1.Tmp");
  EXPECT_NE(s.onePageSettings, nullptr);
  EXPECT_NE(s.onePageStampSettings, nullptr);

  // A field without a plan database gets one; a file in its place that is none is
  // refused. Either way the single-line page stays the current one.
  const std::string planDatabase = Linux(std::string(kAll) + "/MEZO__1/Vuderav.Dat");
  DrawingSettings* settings = TitleBlockHost()->DrawingSettingsRecord;
  RecordBufferDesc* working = DrawingDataAdressExt(nullptr, 0);
  const uint8_t* stampData = Stamp().buffer.data;
  for (const bool damaged : {false, true}) {
    if (damaged) std::ofstream(planDatabase, std::ios::binary) << std::string(64, 'x');
    CurrentFieldState().pageKind = 6;
    CurrentFieldState().pageNumber = 2;
    EXPECT_EQ(OnePageTitleBlockLoad(nullptr), damaged ? 1 : 0) << damaged;
    EXPECT_EQ(+CurrentFieldState().pageKind, 6) << damaged;
    EXPECT_EQ(+CurrentFieldState().pageNumber, 2) << damaged;
    EXPECT_TRUE(std::filesystem::exists(planDatabase)) << damaged;
    // The module's own drawing, settings and title block are in force again.
    EXPECT_EQ(TitleBlockHost()->DrawingSettingsRecord, settings);
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), working);
    EXPECT_EQ(Stamp().buffer.data, stampData);
    if (!damaged) std::filesystem::remove(planDatabase);
  }
  ExportPagesMemoryRelease();
  EXPECT_EQ(s.onePage.memoryHandle, nullptr);
  EXPECT_EQ(MemoryBlocksAlive(), alive);

  // Whichever block is not had, what was made before it is given back.
  int refusals = 0;
  for (int32_t succeeding = 0; succeeding < 6; ++succeeding) {
    MemoryAllocationFailAfter(succeeding);
    const int32_t result = CreateOnePageBuffers();
    MemoryAllocationFailAfter(-1);
    if (result != 0) {
      ++refusals;
      EXPECT_EQ(MemoryBlocksAlive(), alive) << succeeding;
    }
    ExportPagesMemoryRelease();
    EXPECT_EQ(MemoryBlocksAlive(), alive) << succeeding;
  }
  EXPECT_GE(refusals, 4) << "two buffers and two settings blocks";
}

// The title block the one page receives stays in its buffer after the load: the
// buffer's cursor is the one the title block's records moved.
TEST_F(PageBuffersTest, TheOnePagesTitleBlockStaysInItsBuffer) {
  StampFolderMake(Stamp().folder, sizeof Stamp().folder);
  std::string folder = Stamp().folder;
  ASSERT_EQ(folder.rfind("C:\\", 0), 0u) << folder;
  std::string relative = folder.substr(3);
  for (char& c : relative)
    if (c == '\\') c = '/';
  std::filesystem::create_directories(drive_.Linux(relative));
  ASSERT_EQ(TitleBlocksWrite(folder.c_str()), 0) << folder;
  ASSERT_EQ(CreateOnePageBuffers(), 0);
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  ASSERT_EQ(OnePageTitleBlockLoad(nullptr), 0);
  EXPECT_GT(s.onePageStamp.cursor.end, 0) << "the title block's records";
  EXPECT_EQ(s.onePageStamp.position, &s.onePageStamp.cursor);
  ExportPagesMemoryRelease();
}

// The one page is page 1 of the field's general plan, read with the settings its file
// keeps: they go to the one page's own settings block, and the single-line page's
// settings stay the drawing's. No general plan chosen is the first one.
TEST_F(PageBuffersTest, TheOnePageIsReadWithItsOwnSettingsIntoItsOwnBlock) {
  DrawingSettings* live = TitleBlockHost()->DrawingSettingsRecord;
  const DrawingSettings single = *live;
  live->Colors[5] = 12345;
  all_grafik_layers_clear();
  DrawLine(33.0);
  const std::string folder = std::string("C:\\Data\\") + kAll + "\\MEZO__1\\";
  ASSERT_EQ(SaveVolmarkTervlap(PlanPageSignature(), folder.c_str(), "Vuderav_1_1.Grf", 1), 0);
  all_grafik_layers_clear();
  *live = single;
  ASSERT_EQ(CreateOnePageBuffers(), 0);
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  CurrentFieldState().subNumber = -1;
  ASSERT_EQ(Stamp().perPageSettings, 0);
  ASSERT_EQ(OnePageTitleBlockLoad(nullptr), 0);
  EXPECT_EQ(LinesOf(&s.onePage), std::vector<double>{33.0});
  const auto* one = static_cast<const DrawingSettings*>(s.onePageSettings);
  EXPECT_EQ(one->Colors[5], 12345);
  EXPECT_EQ(live->Colors[5], single.Colors[5]) << "the single-line page's settings stay";
  EXPECT_EQ(+CurrentFieldState().subNumber, -1);
  EXPECT_EQ(Stamp().perPageSettings, 0);
  ExportPagesMemoryRelease();
}

}  // namespace
