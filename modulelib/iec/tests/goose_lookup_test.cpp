// The GOOSE object lookup against a project database built by the installed scripts.
#include <cstring>

#include "../../frame/tests/sql_fixture.h"
#include "goose_chain_fixture.h"
#include "iec/goose_lookup.h"
#include "iec/iec61850_entities.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class GooseLookupTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    ProjectDatabaseCreate();
    const GooseChainIds ids = GooseChainInsert(4, 12, std::string(300, 'x'));
    deviceId = ids.device;
    ldId = ids.logicalDevice;
    ptocId = ids.protectionNode;
    gcbId = ids.controlBlock;
    attributeId = ids.attribute;
  }
  int32_t deviceId = 0, ldId = 0, ptocId = 0, gcbId = 0, attributeId = 0;
  GooseObjectDescriptor d{};
  static bool Cleared(const void* from, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(from);
    for (size_t i = 0; i < size; ++i)
      if (bytes[i] != 0) return false;
    return true;
  }
};

TEST_F(GooseLookupTest, FillsTheWholeChain) {
  std::memcpy(d.head, "Goose-V8.50", 12);
  std::memset(d.tail, 0x5A, sizeof d.tail);
  ASSERT_FALSE(GooseObjectIdsLookup(nullptr, gcbId, attributeId, d));
  EXPECT_STREQ(reinterpret_cast<const char*>(d.head), "Goose-V8.50");
  EXPECT_EQ(d.tail[31], 0x5A);
  EXPECT_EQ(+d.controlBlock.id, gcbId);
  EXPECT_STREQ(d.controlBlock.name, "GCB1");
  EXPECT_STREQ(d.controlBlockNode.name, "LLN0");
  EXPECT_STREQ(d.dataSet.name, "DS1");
  EXPECT_EQ(+d.dataSet.id, +d.controlBlock.dataSetId);
  EXPECT_EQ(+d.dataNode.id, ptocId);
  EXPECT_STREQ(d.dataNode.nodeClass, "PTOC");
  EXPECT_EQ(+d.dataNode.instance, 3);
  EXPECT_EQ(std::strlen(d.dataNode.description), 127u);  // cut to the field
  EXPECT_STREQ(d.data.name, "Op");
  EXPECT_STREQ(d.attribute.name, "general");
  EXPECT_EQ(+d.attribute.dataId, +d.data.id);
  EXPECT_EQ(d.logicalDevice.id, ldId);
  EXPECT_EQ(d.device.id, deviceId);
  EXPECT_EQ(d.device.fieldId, 4);
  EXPECT_EQ(d.device.apparatusId, 12);
}

TEST_F(GooseLookupTest, StopsAtTheFirstMissingObject) {
  EXPECT_TRUE(GooseObjectIdsLookup(nullptr, 0, attributeId, d));
  EXPECT_TRUE(Cleared(&d, sizeof d));
  // A missing data attribute: the control block and its node only.
  EXPECT_FALSE(GooseObjectIdsLookup(nullptr, gcbId, 9999, d));
  EXPECT_EQ(+d.controlBlock.id, gcbId);
  EXPECT_EQ(+d.controlBlockNode.instance, 0);
  EXPECT_STREQ(d.controlBlockNode.name, "LLN0");
  EXPECT_TRUE(Cleared(&d.dataSet, sizeof d - offsetof(GooseObjectDescriptor, dataSet)));
  EXPECT_TRUE(Cleared(&d.logicalDevice, sizeof d.logicalDevice + sizeof d.device));
  // A logical device without its physical device keeps the PHDID.
  GooseObjectDescriptor e{};
  sqlite3_exec(SqlSlot(0)->connection, "DELETE FROM PHDEVICE", nullptr, nullptr, nullptr);
  EXPECT_FALSE(GooseObjectIdsLookup(nullptr, gcbId, attributeId, e));
  EXPECT_EQ(e.logicalDevice.id, ldId);
  EXPECT_EQ(e.device.id, deviceId);
  EXPECT_EQ(e.device.fieldId, 0);
  EXPECT_EQ(e.device.apparatusId, 0);
}

TEST_F(GooseLookupTest, FailingQueryIsShownOnlyWithAnOwner) {
  sqlite3_exec(SqlSlot(0)->connection, "DROP TABLE IEC61850_DATA", nullptr, nullptr, nullptr);
  std::vector<std::string> captions;
  AutomationSetMessageBoxPolicy(
      [](const char*, const char* caption, UINT, void* context) {
        static_cast<std::vector<std::string>*>(context)->push_back(caption);
        return IDOK;
      },
      &captions);
  EXPECT_TRUE(GooseObjectIdsLookup(nullptr, gcbId, attributeId, d));
  EXPECT_TRUE(captions.empty());
  EXPECT_EQ(+d.attribute.id, attributeId);  // what came before the failure stays
  EXPECT_TRUE(GooseObjectIdsLookup(Owner(), gcbId, attributeId, d));
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], "Get Goose Data Id [004]");
}

}  // namespace
