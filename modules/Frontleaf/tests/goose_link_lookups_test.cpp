// The GOOSE link look-ups of a Boolean element: the "Goose" item of a published data
// attribute or of an Input and the "Connect" item with the place the object is drawn,
// the link text kept through the refill.
#include <gtest/gtest.h>

#include <cstring>

#include "gooseconfig_fixture.h"
#include "iec/goose_link_positions.h"

using namespace modulelib;

namespace {

class GooseLinkLookupTest : public GooseConfigTest {
 protected:
  void SetUp() override {
    GooseConfigTest::SetUp();
    std::memset(&goose_, 0x5A, sizeof goose_);
    std::memset(&connect_, 0x5A, sizeof connect_);
    std::strcpy(connect_.linkText, "K1 -> F2");
  }
  BooleanGooseRecord goose_{};
  BooleanConnectRecord connect_{};
};

TEST_F(GooseLinkLookupTest, NoControlBlockFailsNoInputIsNoFailureNeitherTouchesTheItems) {
  EXPECT_TRUE(GooseObjectPositionGet(nullptr, 0, general, &goose_, &connect_));
  EXPECT_FALSE(GooseInputPositionGet(nullptr, 0, &goose_, &connect_));
  EXPECT_EQ(goose_.head[0], 0x5A);
  EXPECT_EQ(connect_.version[0], 0x5A);
}

// A stored assignment row gives the place; without a position only the field (0) is
// written; the link text stays.
TEST_F(GooseLinkLookupTest, APublishedAttributeGivesItsObjectsAndItsStoredPlace) {
  Position(general);
  ASSERT_FALSE(GooseObjectPositionGet(nullptr, gcb1, general, &goose_, &connect_));
  EXPECT_EQ(goose_.controlBlock.id, gcb1);
  EXPECT_EQ(goose_.attribute.id, general);
  EXPECT_EQ(goose_.head[0], 0) << "the versions are the caller's";
  EXPECT_EQ(connect_.version[0], 0);
  EXPECT_EQ(connect_.field, 1);
  EXPECT_EQ(connect_.page, 2);
  EXPECT_DOUBLE_EQ(connect_.x, 10);
  EXPECT_DOUBLE_EQ(connect_.y, 20);
  EXPECT_GT(connect_.rowId, 0);
  EXPECT_STREQ(connect_.linkText, "K1 -> F2");

  DataAttrGocbAssign unplaced;
  unplaced.GOCBID = gcb1;
  unplaced.DATAATTRIBID = q;
  unplaced.Insert();
  ASSERT_FALSE(GooseObjectPositionGet(nullptr, gcb1, q, &goose_, &connect_));
  EXPECT_EQ(connect_.field, 0);
  EXPECT_EQ(connect_.page, 0);
  EXPECT_DOUBLE_EQ(connect_.x, 0);
  EXPECT_EQ(connect_.rowId, 0);
}

// The subscriber's LLN0 and logical device fill the node and device parts; an Input
// whose logical device is gone keeps the node but gets no place.
TEST_F(GooseLinkLookupTest, AnInputGivesItsSubscriberAndItsPlace) {
  const int32_t input = Subscribe(lln0F2, gcb1, general, 1);
  Input stored;
  stored.Select("ID=?", {SqlValue::Of(input)});
  stored.POS_PAGE = 3;
  stored.POS_X = 40;
  stored.POS_Y = 50;
  stored.Update();
  ASSERT_FALSE(GooseInputPositionGet(nullptr, input, &goose_, &connect_));
  EXPECT_STREQ(reinterpret_cast<const char*>(goose_.head), "Goose-V8.50");
  EXPECT_STREQ(connect_.version, "Connect-V8.50");
  int32_t inputId = 0;
  std::memcpy(&inputId, goose_.head + kBooleanGooseInputId, sizeof inputId);
  EXPECT_EQ(inputId, input);
  EXPECT_EQ(goose_.controlBlockNode.id, lln0F2);
  EXPECT_EQ(goose_.controlBlockNode.logicalDeviceId, ld2);
  EXPECT_STREQ(goose_.controlBlockNode.nodeClass, "LLN0");
  EXPECT_EQ(goose_.logicalDevice.id, ld2);
  EXPECT_EQ(goose_.device.id, f2);
  EXPECT_STREQ(goose_.logicalDevice.name, "LD0");
  EXPECT_EQ(goose_.attribute.id, general);
  EXPECT_EQ(connect_.field, 1);
  EXPECT_EQ(connect_.page, 3);
  EXPECT_DOUBLE_EQ(connect_.x, 40);
  EXPECT_EQ(connect_.rowId, input);
  EXPECT_STREQ(connect_.linkText, "K1 -> F2");

  LogicalDevice gone;
  gone.LoadById(ld2);
  gone.Delete();
  ASSERT_FALSE(GooseInputPositionGet(nullptr, input, &goose_, &connect_));
  EXPECT_EQ(goose_.controlBlockNode.id, lln0F2);
  EXPECT_EQ(goose_.logicalDevice.id, ld1) << "the publisher's, as the look-up of the objects left it";
  EXPECT_EQ(connect_.field, 0);
  EXPECT_EQ(connect_.page, 0);
}

}  // namespace
