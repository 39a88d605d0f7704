// The mounting-place editing model: the edit transaction keeps the stored places until
// its commit (which gives new places their elements and lasting kinds, or drops all on
// a failed element), new places up to 254, the name rule, the order, the module's
// position and the automatic sub-place names.
#include "plans/mounting_places.h"

#include <cstring>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "module_dialog_fixture.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class MountingPlacesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    dialogs_.Load();
    Create(1, "Mezo.Dat", {12, 300, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 3;
    PlaceEditor() = PlaceEditState{};
    ASSERT_EQ(PlacesRead(0, 0), 2);
  }
  void TearDown() override {
    PlaceEditRollback();
    dialogs_.Free();
    SegbaseTest::TearDown();
  }
  static int New(const char* name, uint8_t kind = kPlacePanelNew, int field = 3) {
    NewPlace p;
    p.field = field;
    p.kind = kind;
    p.name = name;
    return PlaceNewMake(nullptr, p);
  }
  static int StoredCount() {
    uint8_t header[10] = {};
    int length = 0;
    DataBaseSegmensRead(1, 0, 2, 1, header, sizeof header, &length);
    int32_t count = 0;
    std::memcpy(&count, header, 4);
    return length >= 4 ? count : -1;
  }
  ModuleDialogResources dialogs_;
};

TEST_F(MountingPlacesTest, ANewPlaceHasItsDefaultsAndTheCommitGivesItAnElementAndItsLastingKind) {
  ASSERT_EQ(+Places().count, 0);
  ASSERT_TRUE(PlaceEditBegin());
  EXPECT_EQ(Places().records.size(), 256u);
  const int index = New("S1");
  ASSERT_EQ(index, 0) << "the placeholder's record";
  const PlaceRecord& r = Places().records[0];
  EXPECT_EQ(+r.valueA, -1);
  EXPECT_EQ(+r.field, 3);
  EXPECT_EQ(+r.order, 1);
  EXPECT_STREQ(r.description, "Nincs elnevezve...");
  struct Name {
    int index;
    const char* rail;
    const char* strip;
  } names[] = {{0, "./A", "X1"}, {25, "./Z", "X26"}, {26, "./AA", "X27"}, {52, "./BA", "X53"}, {61, "./BJ", "X62"}};
  for (const Name& n : names) {
    EXPECT_STREQ(r.railName[n.index], n.rail);
    EXPECT_STREQ(r.stripName[n.index], n.strip);
  }
  New("S2", kPlaceNoPanelNew);
  New("S3", kPlaceSmallPanelNew);
  ASSERT_TRUE(PlaceEditCommit());
  ASSERT_EQ(+Places().count, 3);
  EXPECT_EQ(Places().records.size(), 4u) << "the spare room of the list held them";
  EXPECT_EQ(+Places().records[0].kind, kPlacePanel);
  EXPECT_EQ(+Places().records[1].kind, kPlaceNoPanel);
  EXPECT_EQ(+Places().records[2].kind, kPlaceSmallPanel);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(+Places().records[i].valueA, 1) << i;
    int segments = 0, lengths[32] = {};
    DataBaseGetSegmens(1, 1, Places().records[i].valueA, &segments, lengths, 32);
    EXPECT_EQ(segments, kPlaceSegments);
  }
  EXPECT_NE(+Places().records[0].valueA, +Places().records[1].valueA);
  EXPECT_EQ(StoredCount(), 3);
}

TEST_F(MountingPlacesTest, RollbackAndAFailedElementLeaveTheStoredPlaces) {
  ASSERT_TRUE(PlaceEditBegin());
  New("S1");
  PlaceEditor().currentPlace = 1;
  ASSERT_TRUE(PlaceEditCommit());
  const PlaceRecord kept = Places().records[0];
  PlaceEditor().currentPlace = 1;
  ASSERT_TRUE(PlaceEditBegin());
  RecordTextSet(Places().records[0].name, "Más");
  New("S2");
  PlaceEditor().currentPlace = 2;
  PlaceEditRollback();
  EXPECT_EQ(+Places().count, 1);
  EXPECT_EQ(std::memcmp(&Places().records[0], &kept, sizeof kept), 0);
  EXPECT_EQ(+PlaceEditor().currentPlace, 1);
  // No free element on level 1: the places made keep no element and nothing is written.
  for (int e = 1; e <= 300; ++e) DataBaseSetSegmens(1, 1, e, 1);
  ASSERT_TRUE(PlaceEditBegin());
  New("S2");
  EXPECT_FALSE(PlaceEditCommit());
  EXPECT_EQ(+Places().count, 1);
  EXPECT_EQ(StoredCount(), 1);
}

TEST_F(MountingPlacesTest, ThePlaceListHoldsAtMost254AndTheArrayGrowsAtTheCommit) {
  ASSERT_TRUE(PlaceEditBegin());
  for (int i = 0; i < kPlaceMade; ++i) ASSERT_EQ(New(("P" + std::to_string(i)).c_str()), i);
  EXPECT_EQ(New("P254"), -1);
  EXPECT_TRUE(MessageShown("Már nem lehet több szerelési helyet"));
  bool shown = true;
  NewPlace quiet;
  quiet.name = "Q";
  AutomationLogClear();
  EXPECT_EQ(PlaceNewMake(dialogs_.owner, quiet, &shown), -1);
  EXPECT_FALSE(MessageShown("Már nem lehet")) << "once per import";
  ASSERT_TRUE(PlaceEditCommit());
  EXPECT_EQ(+Places().count, kPlaceMade);
  EXPECT_EQ(Places().records.size(), 255u) << "count + 4, at most 255";
  EXPECT_EQ(StoredCount(), kPlaceMade);
}

TEST_F(MountingPlacesTest, NamesAreCheckedWithinTheirField) {
  ASSERT_TRUE(PlaceEditBegin());
  New("S1");
  New("S2");
  New("S1", kPlacePanelNew, 4);
  struct Case {
    int index;
    const char* name;
    bool refused;
    const char* stored;
  } cases[] = {{1, "+S1", true, "S1"}, {1, "", true, ""}, {1, "+", true, ""}, {2, "S2", false, "S2"},
               {1, "S2", false, "S2"}, {1, "+S3", false, "S3"}};
  for (const Case& c : cases) {
    char name[17] = {};
    std::strcpy(name, c.name);
    EXPECT_EQ(PlaceNameRefused(dialogs_.owner, c.index, name), +c.refused) << c.name;
    EXPECT_STREQ(name, c.stored) << c.name;
  }
  EXPECT_TRUE(MessageShown("„S1” nevű szerelési hely"));
  EXPECT_TRUE(MessageShown("Az elnevezés üres"));
}

TEST_F(MountingPlacesTest, PlacesMoveInTheOrderAndAreRenumbered) {
  ASSERT_TRUE(PlaceEditBegin());
  for (const char* n : {"A", "B", "C", "D"}) New(n);
  PlaceOrderIndexBuild();
  PlaceEditor().currentPlace = 4;  // D
  EXPECT_EQ(PlaceOrderMove(0, 3), 0) << "its own position";
  EXPECT_EQ(PlaceOrderMove(0, 4), 0) << "beyond the list";
  EXPECT_EQ(PlaceOrderDrop(1), 1);
  EXPECT_EQ(+Places().records[3].order, 2);
  EXPECT_EQ(+Places().records[1].order, 3);
  EXPECT_EQ(+Places().records[2].order, 4);
  EXPECT_EQ(+PlaceEditor().orderMoved, 1);
  PlaceEditor().currentPlace = 1;  // A to the end
  PlaceOrderDrop(3);
  EXPECT_EQ(+Places().records[0].order, 4);
  EXPECT_EQ(+Places().records[2].order, 3);
}

TEST_F(MountingPlacesTest, ThePositionAndTheAutomaticSubPlaceNames) {
  ASSERT_TRUE(PlaceEditBegin());
  New("S1", kPlacePanelNew);
  New("S2", kPlaceNoPanelNew);
  ASSERT_TRUE(PlaceEditCommit());
  Places().currentPlace = 9;
  Places().selectionMark = 27;
  PlacePositionTake();
  EXPECT_EQ(+PlaceEditor().currentPlace, 2) << "clamped to the places";
  EXPECT_EQ(+PlaceEditor().currentSubPlace, 0) << "no sub-place without panel";
  Places().currentPlace = 1;
  PlacePositionTake();
  EXPECT_EQ(+PlaceEditor().currentSubPlace, 26);
  Places().selectionMark = 0;
  PlacePositionTake();
  EXPECT_EQ(+PlaceEditor().currentSubPlace, -1) << "no sub-place chosen";
  PlaceEditor().currentSubPlace = 52;
  PlacePositionGive();
  EXPECT_EQ(+Places().selectionMark, 53);
  EXPECT_EQ(+CurrentFieldState().placeNumber, 1);
  EXPECT_EQ(+CurrentFieldState().placeMark, 53);
  EXPECT_EQ(+CurrentFieldState().changed, 1);
  AutoNameSubPlace();
  EXPECT_STREQ(Places().records[0].railName[52], "BA");
  for (auto [sub, name] : {std::pair{1, "A"}, {27, "AA"}, {62, "BJ"}}) {
    Places().selectionMark = sub;
    AutoNameSubPlace();
    EXPECT_STREQ(Places().records[0].railName[sub - 1], name);
  }
  // A named sub-place keeps its name and nothing is written.
  RecordTextSet(Places().records[0].railName[2], "X3");
  Places().selectionMark = 3;
  AutoNameSubPlace();
  EXPECT_STREQ(Places().records[0].railName[2], "X3");
  std::vector<PlaceRecord> stored(2);
  int length = 0;
  DataBaseSegmensRead(1, 0, 2, 2, stored.data(), static_cast<int>(sizeof(PlaceRecord) * 2), &length);
  EXPECT_STREQ(stored[0].railName[2], "./C");
  EXPECT_STREQ(stored[0].railName[0], "A") << "the named one was written";
}

}  // namespace
