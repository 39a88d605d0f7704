// The mounting places of other fields assigned to a field about to be deleted: only
// places in use that name it are collected, grouped by the field holding them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "project_drive.h"
#include "base/field_places_check.h"
#include "projects/fields.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "base/manager_state.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class FieldPlacesCheckTest : public ProjectDriveTest {
 protected:
  struct Place {
    int field;
    int order;
    const char* name;
  };
  void FieldWithPlaces(int field, const std::vector<Place>& places) {
    CurrentFieldSet(field);
    ProjectFieldTitles().flag[field - 1] = 2;
    ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
    PlaceStore& store = Places();
    store.count = static_cast<int32_t>(places.size());
    store.records.assign(places.size() + 1, PlaceRecord{});
    for (size_t i = 0; i < places.size(); ++i) {
      store.records[i].field = static_cast<uint8_t>(places[i].field);
      store.records[i].order = places[i].order;
      RecordTextSet(store.records[i].name, places[i].name);
      RecordTextSet(store.records[i].description, "Szekreny");
    }
    ASSERT_EQ(PlacesWrite(2), 0);
    ASSERT_EQ(DataBaseUnitClose(kFieldUnit), 0);
    FieldUnit().fieldOpen = 0;
  }
};

TEST_F(FieldPlacesCheckTest, CollectsThePlacesInUseThatNameTheFieldGroupedByTheirField) {
  FieldWithPlaces(2, {{3, 1, "+S1"}, {2, 2, "+S2"}, {3, 3, "+S3"}});
  FieldWithPlaces(4, {{3, 0, "+FREE"}});
  FieldWithPlaces(5, {{5, 1, "+T1"}});
  RecordTextSet(ProjectFieldNames().designation[1], "ME002");
  CurrentFieldSet(3);
  FieldPlacesList().clear();

  CollectFieldPlacesThread(nullptr);

  const auto& list = FieldPlacesList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].field, 2);
  EXPECT_EQ(list[0].name, "ME002");
  ASSERT_EQ(list[0].places.size(), 2u);
  EXPECT_EQ(list[0].places[0].name, "+S1");
  EXPECT_EQ(list[0].places[1].name, "+S3");
  EXPECT_EQ(list[0].places[1].description, "Szekreny");
  // The module's field unit is its own again.
  EXPECT_EQ(FieldUnit().unit, 1);
}

TEST_F(FieldPlacesCheckTest, AStoppedSearchCollectsNothingFurther) {
  FieldWithPlaces(2, {{3, 1, "+S1"}});
  CurrentFieldSet(3);
  FieldPlacesList().clear();
  KeepRunningSet(0);
  CollectFieldPlacesThread(nullptr);
  EXPECT_TRUE(FieldPlacesList().empty());
}

}  // namespace
