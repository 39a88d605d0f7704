// The selected-pages file of a field: where it lies, what a save writes or deletes, and
// how a load with fitting follows the page counts of today.
#include "docfiles/selected_pages.h"

#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_root.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class SelectedPagesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(Linux("Minta.All/MEZO__7"));
    ModuleInstallRootSet("C:\\");
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = 39;
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 7;
    FieldUnit().fieldWritable = 1;
    FieldStateDefaults(CurrentFieldState());
    PageList() = PageListState{};
    Places().count = 0;
    Places().records.assign(1, PlaceRecord{});
    SelectedPages() = SelectedPagesState{};
    SelectedPages().fieldIndex = 6;
    Create(1, "Minta.All\\MEZO__7\\Mezo.Dat", {12, 8, 0, 0, 0});
    Counts({2, 3, 0, 0, 0});
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    DataBaseUnitClose(kSelectedPagesUnit);
    SegbaseTest::TearDown();
  }
  static void Counts(std::vector<int16_t> counts) {
    int have = 0, lengths[1];
    DataBaseGetSegmens(1, 0, 5, &have, lengths, 1);
    if (have < 2) {
      ASSERT_EQ(DataBaseSetSegmens(1, 0, 5, 2), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 2, counts.data(), 10), 0);
  }
  bool FileExists() const { return std::filesystem::exists(Linux("Minta.All/MEZO__7/Selected.Inf")); }
};

TEST_F(SelectedPagesTest, PathOfAFieldThatMayNotBeWritten) {
  char path[256];
  SelectedPagesPath(".Inf", path);
  EXPECT_STREQ(path, "C:\\Data\\Minta.All\\MEZO__7\\Selected.Inf");
  FieldUnit().fieldWritable = 0;
  SelectedPagesPath(".Tmp", path);
  EXPECT_STREQ(path, "C:\\TarvoWin32\\Tmp\\Minta.All\\Selected__7.Tmp");
  EXPECT_TRUE(std::filesystem::is_directory(drive_.Linux("TarvoWin32/Tmp/Minta.All")));
  SelectedPages().fieldIndex = 254;
  SelectedPagesPath(".Inf", path);
  EXPECT_STREQ(path, "C:\\TarvoWin32\\Tmp\\Minta.All\\Selected255.Inf");
}

TEST_F(SelectedPagesTest, LoadFitsTheSelectionsToTheNewPageCounts) {
  ASSERT_EQ(SelectedPagesLoad(true), 0);
  SelectedPagesState& s = SelectedPages();
  EXPECT_EQ(+s.circuit[0].pageCount, 2);
  EXPECT_EQ(s.circuit[1].pageCount, 3);
  SetPageSelected(0, true, s.circuit[0]);
  PageSelectionSetAll(kSelectionAll, s.circuit[1]);
  SelectedPagesFieldTotals();
  SelectedPagesSave();
  ASSERT_TRUE(FileExists());

  // Pages were added: the all-selected kind takes the new pages, the other does not.
  Counts({4, 5, 0, 0, 0});
  ASSERT_EQ(SelectedPagesLoad(true), 0);
  EXPECT_EQ(+s.circuit[0].pageCount, 4);
  EXPECT_EQ(+s.circuit[0].selectedCount, 1);
  EXPECT_EQ(s.circuit[1].state, kSelectionAll);
  EXPECT_EQ(s.circuit[1].selectedCount, 5);
  EXPECT_EQ(+s.fieldSummary[6].selectedCount, 6);
  EXPECT_EQ(+s.fieldSummary[6].pageCount, 9);

  // Everything deselected: the next save deletes the file and writes nothing.
  PageSelectionSetAll(kSelectionNone, s.circuit[0]);
  PageSelectionSetAll(kSelectionNone, s.circuit[1]);
  SelectedPagesFieldTotals();
  SelectedPagesSave();
  EXPECT_FALSE(FileExists());
}

TEST_F(SelectedPagesTest, AForeignFileIsRefused) {
  Create(kSelectedPagesUnit, "Minta.All\\MEZO__7\\Selected.Inf", {1, 255, 256, 0, 0});
  ASSERT_EQ(DataBaseNameWrite(kSelectedPagesUnit, 0, 1, "Something else"), 0);
  DataBaseUnitClose(kSelectedPagesUnit);
  EXPECT_EQ(SelectedPagesLoad(true), 1);
  EXPECT_EQ(SelectedPages().missing, 1);
  EXPECT_EQ(SelectedPages().circuit[1].pageCount, 0);
}

TEST_F(SelectedPagesTest, AnOldFileIsRewrittenOnce) {
  Create(kSelectedPagesUnit, "Minta.All\\MEZO__7\\Selected.Inf", {1, 8, 8, 0, 0});
  ASSERT_EQ(DataBaseNameWrite(kSelectedPagesUnit, 0, 1, "Field plans Selected for TarvoCAD VOLMARK V6.0"), 0);
  DataBaseUnitClose(kSelectedPagesUnit);
  ASSERT_EQ(SelectedPagesOpen(false), 0);
  EXPECT_EQ(SelectedPages().open, 1);
  char name[64] = {};
  ASSERT_EQ(DataBaseNameRead(kSelectedPagesUnit, 0, 1, name, 48), 0);
  EXPECT_STREQ(name, "Field plans Selected for TarvoCAD VOLMARK V8.4");
  int size = 0;
  ASSERT_EQ(GetHiearcElems(kSelectedPagesUnit, 2, &size), 0);
  EXPECT_EQ(size, 256);
  DataBaseUnitClose(kSelectedPagesUnit);
  EXPECT_FALSE(std::filesystem::exists(Linux("Minta.All/MEZO__7/Selected.Tmp")));
}

}  // namespace
