// The opening of the mounting place the module works on: the project's field titles and
// the field's places read, the place in use chosen, the installation's database state
// taken, and the place's layout pages selected.
#include <cstring>
#include <filesystem>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cableentry/cable_entry_list.h"
#include "cableentry/field_material_list.h"
#include "base/layout_data.h"
#include "docfiles/plan_kinds.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "volmarkmain.h"
#include "win32_memory_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kProjectUnit = 0, kFieldUnit = 1;
constexpr int32_t kDatabaseStateSize = 955;

class LayoutDataTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    // The project's titles: field 1 in use under its title.
    Create(kProjectUnit, "Minta.Dat", {4, 4, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(kProjectUnit, 1, 1, 4), 0);
    auto titles = std::make_unique<FieldTitleTable>();
    std::memset(titles.get(), 0, sizeof(FieldTitleTable));
    std::memcpy(titles->version, "V8.40", 6);
    titles->flag[0] = 2;
    std::strcpy(titles->title[0], "Kapcsolomezo 20 kV");
    ASSERT_EQ(DataBaseSegmensWrite(kProjectUnit, 1, 1, 4, titles.get(), sizeof(FieldTitleTable)), 0);
    ProjectFieldTitles() = FieldTitleTable{};
    // The field's places: the second one in use, the first not.
    Create(kFieldUnit, "Mezo.Dat", {12, 8, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(kFieldUnit, 0, 2, 2), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = kFieldUnit;
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 1;
    Places() = PlaceStore{};
    Places().count = 2;
    Places().records.assign(2, PlaceRecord{});
    Places().records[1].field = 1;
    Places().records[1].order = 1;
    Places().records[1].valueA = 3;
    std::strcpy(Places().records[1].name, "H01");
    ASSERT_EQ(PlacesWrite(0), 0);
    Places() = PlaceStore{};
    CurrentFieldState() = FieldStateRecord{};
    CurrentFieldState().placeNumber = 1;
  }
  void TearDown() override {
    DataBaseUnitClose(kFieldUnit);
    DataBaseUnitClose(kProjectUnit);
    Places() = PlaceStore{};
    SegbaseTest::TearDown();
  }
};

TEST_F(LayoutDataTest, ThePlaceInUseIsOpenedWithTheProjectsTitlesAndTheInstallationsDatabaseState) {
  // The installation's database state with a mark of its own.
  std::vector<uint8_t> state(kDatabaseStateSize, 0);
  LoadDataBaseState("C:\\TarvoWin32\\Data\\", state.data());
  state[0] = 1;
  state[340] = 0x5A;  // within the record's first block
  SaveDataState("C:\\TarvoWin32\\Data\\Segbase.Ini", state.data(), kDatabaseStateSize);

  ASSERT_EQ(LayoutPlaceOpen(), 0);
  EXPECT_EQ(Places().currentPlace, 2) << "the first place is not in use";
  EXPECT_STREQ(ProjectFieldTitles().title[0], "Kapcsolomezo 20 kV");
  const std::vector<uint8_t>& loaded = LayoutDatabaseState();
  ASSERT_EQ(loaded.size(), static_cast<size_t>(kDatabaseStateSize));
  EXPECT_EQ(loaded[340], 0x5A);
  // The place's data as the module's other parts find it: its layout pages.
  EXPECT_EQ(CurrentFieldState().pageKind, kPlanKindLayout);
  EXPECT_GE(CurrentFieldState().pageNumber, 1);
  const PageStoreSelector& selector = CurrentPageStoreSelector();
  EXPECT_EQ(selector.unit, kFieldUnit);
  EXPECT_EQ(selector.level, 1);
  EXPECT_EQ(selector.element, 3);
  EXPECT_EQ(selector.countSegment, 6);
  EXPECT_EQ(selector.titleLengthSegment, 8);
  EXPECT_EQ(selector.titleSegment, 9);
  EXPECT_EQ(selector.titleIndexSegment, 11);
  EXPECT_EQ(selector.planDataSegment, 7);
  EXPECT_EQ(CurrentPlace().fieldIndex, 0);
}

// The place cannot be worked on without the project's titles or its working blocks;
// once open, its layout table holds nothing of an earlier place waiting to be stored.
TEST_F(LayoutDataTest, ThePlaceIsRefusedWithoutItsTitlesOrItsBlocks) {
  // Each allocation of the opening made to fail in turn: without either block the place
  // is refused.
  int answered = -1;
  for (int succeeding = 0; succeeding < 64 && answered != 0; ++succeeding) {
    cableentry::CableEntryListFree();
    cableentry::FieldMaterialListFree();
    MemoryAllocationFailAfter(succeeding);
    answered = LayoutPlaceOpen();
    MemoryAllocationFailAfter(-1);
    const bool blocks = cableentry::CableEntries().list != nullptr && cableentry::FieldMaterials().list != nullptr;
    EXPECT_EQ(answered, blocks ? 0 : 1) << succeeding;
  }
  ASSERT_EQ(answered, 0);
  // Once open, the layout table holds nothing of an earlier place waiting to be stored.
  PlaceAparats().count = 5;
  PlaceAparatsChangedSet();
  ASSERT_EQ(LayoutPlaceOpen(), 0);
  EXPECT_EQ(PlaceAparats().count, 0);
  EXPECT_FALSE(PlaceAparatsChanged());
  cableentry::CableEntryListFree();
  cableentry::FieldMaterialListFree();

  // The project's titles gone.
  DataBaseUnitClose(kProjectUnit);
  EXPECT_EQ(LayoutPlaceOpen(), 1);
  cableentry::CableEntryListFree();
  cableentry::FieldMaterialListFree();
}

}  // namespace
