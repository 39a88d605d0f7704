// The state filters of a materials run as one decision table per mode and status, the
// plan nature's hold on items to be replaced, the hand-made list items taken into the
// collections with their multipliers, the cable list's cables, accessories and other
// items, and a catalogue item's connected elements.
#include "../material_collections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "cablelists/cable_list.h"
#include "materialsedit/devices_list_edit.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_work_data.h"
#include "stores/catalogue_records.h"

using namespace modulekit;

namespace {

class MaterialCollectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->KeepRunning = 1;
    ell_->PlanNature = nature_;
    ModuleGlobalsRecord().ell = ell_.get();
    materialsedit::MaterialsTextsLoad(materialsedit::MaterialsWork().texts);
    materialsedit::CollectionsClear();
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = nullptr;
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
    materialsedit::CollectionsClear();
  }
  static void Mode(int32_t cost, int32_t bits) {
    materialsedit::MaterialsList().list.CostEstimate = cost;
    materialsedit::MaterialsList().list.processingBits = bits;
  }
  // L listed, Q the quantity counts, K a cable length counts.
  static std::string Row() {
    char row[32] = {};
    size_t at = 0;
    for (int status = 0; status < 5; ++status) {
      if (status) row[at++] = ' ';
      const size_t start = at;
      if (materialsedit::ItemListed(status)) row[at++] = 'L';
      if (!materialsedit::ItemQuantityNotCounted(status, 0)) row[at++] = 'Q';
      if (!materialsedit::ItemQuantityNotCounted(status, 1)) row[at++] = 'K';
      if (at == start) row[at++] = '-';
    }
    return row;
  }

  std::unique_ptr<Ell> ell_;
  uint8_t nature_[728] = {};
};

TEST_F(MaterialCollectionsTest, TheFiltersFollowTheDecisionTableOfEachMode) {
  const struct {
    int32_t cost, bits;
    const char* row;  // new, existing, used, to be dismantled, to be replaced
  } modes[] = {
      {1, 0, "LQK QK L - LQK"},       {1, 1, "LQK QK L - LQK"},       {0, 0, "LQK QK L - LQK"},
      {0, 1, "LQK LQK LQK QK LQK"},   {0, 2, "QK QK - LK LK"},
      // The dismantling list counts as off while the existing items are listed.
      {0, 3, "LQK LQK LQK QK LQK"},
  };
  for (const auto& m : modes) {
    Mode(m.cost, m.bits);
    EXPECT_EQ(Row(), m.row) << "cost " << m.cost << " bits " << m.bits;
  }
}

TEST_F(MaterialCollectionsTest, ThePlanNatureDecidesHowItemsToBeReplacedCount) {
  nature_[0] = 1;  // like items to be dismantled
  Mode(0, 2);
  EXPECT_EQ(Row().substr(Row().rfind(' ') + 1), "LK");
  Mode(1, 0);
  EXPECT_EQ(Row().substr(Row().rfind(' ') + 1), "-");
  nature_[0] = 2;  // like new items
  Mode(1, 0);
  EXPECT_EQ(Row().substr(Row().rfind(' ') + 1), "LQK");
  Mode(0, 2);
  EXPECT_EQ(Row().substr(Row().rfind(' ') + 1), "QK");
}

TEST_F(MaterialCollectionsTest, AListsItemsGoIntoTheirCollectionsWithTheirMultipliers) {
  Mode(1, 0);
  materialsedit::DevicesListItem items[] = {
      materialsedit::NewDeviceItem(1, "MY4", "", "", "", 11, 12),
      materialsedit::NewOtherItem("Kötegelő", "KK-200", 4, 17, "cs"),
      materialsedit::NewDeviceItem(3, "MY2", "", "", "", 11, 0),        // no catalogue record
      materialsedit::NewDeviceItem(4, "MY4", "", "", "", 11, 12),        // used: listed, not counted
      materialsedit::NewDeviceItem(5, "MY4", "", "", "", 11, 12),        // existing: not listed
  };
  items[0].quantity = 2.5;
  items[3].status = 2;
  items[4].status = 1;
  EXPECT_EQ(materialsedit::ListItemsCollect(items, 5, 3, materialsedit::CollectedList::kFacilityDevices, nullptr), 0);
  const materialsedit::MaterialCollections& c = materialsedit::Collections();
  ASSERT_EQ(c.devices.size(), 2u);
  EXPECT_EQ(c.devices[0].element, 12);
  EXPECT_EQ(c.devices[0].counted, 7.5);
  EXPECT_EQ(c.devices[0].everyStatus, 7.5);
  EXPECT_EQ(c.devices[1].counted, 0.0);
  EXPECT_EQ(c.devices[1].everyStatus, 3.0);
  ASSERT_EQ(c.materials.size(), 1u);
  EXPECT_EQ(c.materials[0].element, 17);
  EXPECT_EQ(c.materials[0].counted, 3.0);
  // A place's terminal list goes into the terminals; a stopped run ends at once.
  materialsedit::CollectionsClear();
  materialsedit::DevicesListItem terminal = materialsedit::NewTerminalItem("UK 2,5", "3003347", 2, 9);
  EXPECT_EQ(materialsedit::ListItemsCollect(&terminal, 1, 2, materialsedit::CollectedList::kPlaceTerminals, "+A1"), 0);
  ASSERT_EQ(c.terminals.size(), 1u);
  EXPECT_EQ(c.terminals[0].element, 9);
  EXPECT_EQ(c.terminals[0].listed, 0);
  ell_->KeepRunning = 0;
  EXPECT_EQ(materialsedit::ListItemsCollect(&terminal, 1, 2, materialsedit::CollectedList::kPlaceTerminals, "+A1"), 1);
  EXPECT_EQ(c.terminals.size(), 1u);
}

TEST_F(MaterialCollectionsTest, TheConnectedElementsEndAtTheFirstFactorOfZero) {
  CostDataRecord& cost = CatalogueRecords().cost;
  std::memset(&cost, 0, sizeof cost);
  const double factors[4] = {2, 0.5, 0, 4};
  for (int i = 0; i < 4; ++i) {
    cost.rowValue[i] = factors[i];
    cost.rowNumber[i] = 30 + i;
    cost.rowSource[i][0] = 'G';  // a manufacturer's database: the stored element stands
  }
  materialsedit::ConnectedElementsAdd(3, 5);
  const materialsedit::MaterialCollections& c = materialsedit::Collections();
  ASSERT_EQ(c.materials.size(), 2u);
  EXPECT_EQ(c.materials[0].element, 30);
  EXPECT_EQ(c.materials[0].counted, 6.0);
  EXPECT_EQ(c.materials[0].everyStatus, 10.0);
  EXPECT_EQ(c.materials[1].counted, 1.5);
  std::memset(&cost, 0, sizeof cost);
}

// The cable list's rows as the run takes them: an other item's length times the list's
// multiplier whatever its status, the four accessory slots in their order with the
// second end's slots off for a connector kind of 2, the path length where it is in force,
// and the faulty and unlisted rows passed over.
TEST_F(MaterialCollectionsTest, TheCableListGivesItsCablesAccessoriesAndOtherItems) {
  cablelists::CableListMemoryFree();
  cablelists::CableListHeaderReset(false);
  materialsedit::MaterialsList().list.cableListMultiplier = 3;
  Mode(1, 0);
  const auto row = [](const char* field, int16_t element, uint8_t status, double length) {
    cablelists::CableListRecord* r = cablelists::CableListAppend();
    std::snprintf(r->fieldText, sizeof r->fieldText, "%s", field);
    r->catalogueEntry = element;
    r->costCode = status;
    r->length = length;
    return r;
  };
  row(cablelists::OtherMaterialMarker(), 9, 2, 2.5);             // used: counted all the same
  cablelists::CableListRecord* cable = row("=H01", 1, 0, 10);
  cable->opticalKind = 0x2;
  cable->accessory1.number = 11;
  cable->accessory2.number = 12;
  cable->accessory3.number = 13;
  cable->accessory4.number = 14;
  cable->opticalA.connector[1] = 2;
  cable->lengthFlags = 1;
  cable->pathLength = 12;
  row(cablelists::ErrorRowMarker(), 2, 0, 5);
  row("=H01", 3, 3, 7);                               // to be dismantled: not in a cost estimate
  row("=H01", 4, 2, 8)->opticalKind = 0x2;            // used: listed, its length not counted
  ASSERT_EQ(materialsedit::CableOtherItemsCollect(), 0);
  ASSERT_EQ(materialsedit::Collections().materials.size(), 1u);
  EXPECT_EQ(materialsedit::Collections().materials[0].element, 9);
  EXPECT_DOUBLE_EQ(materialsedit::Collections().materials[0].counted, 7.5);
  materialsedit::Collections().materials.clear();
  ASSERT_EQ(materialsedit::CableItemsCollect(), 0);
  std::vector<int32_t> slots;
  for (const materialsedit::MaterialEntry& m : materialsedit::Collections().materials) slots.push_back(m.element);
  EXPECT_EQ(slots, (std::vector<int32_t>{11, 13, 14})) << "slot 555 is off for the connector kind 2 at 508";
  EXPECT_DOUBLE_EQ(materialsedit::Collections().materials[0].counted, 3);
  EXPECT_DOUBLE_EQ(materialsedit::Collections().materials[0].everyStatus, 3);
  ASSERT_EQ(materialsedit::Collections().cables.size(), 1u) << "the used cable's length does not count";
  EXPECT_EQ(materialsedit::Collections().cables[0].element, 1);
  EXPECT_DOUBLE_EQ(materialsedit::Collections().cables[0].length, 36) << "the path length, three times";
  EXPECT_EQ(materialsedit::Collections().cables[0].multiplier, 3);
  ell_->KeepRunning = 0;
  EXPECT_EQ(materialsedit::CableItemsCollect(), 1) << "the user's stop";
  materialsedit::Collections().cables.clear();
  cablelists::CableListMemoryFree();
}

}  // namespace
