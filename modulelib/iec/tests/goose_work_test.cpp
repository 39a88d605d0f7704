// The work records of the GOOSE message being edited: clearing and placeholders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/ell.h"
#include "frame/module_globals.h"
#include "iec/goose_work.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// "=", "+" and "-" each followed by three question marks, written apart so that no
// trigraph forms.
const std::string kDesignation = std::string("=???") + "+???" + "-???";

const char* At(const uint8_t* record, size_t offset) {
  return reinterpret_cast<const char*>(record + offset);
}

int32_t IntAt(const uint8_t* record, size_t offset) {
  int32_t v;
  std::memcpy(&v, record + offset, sizeof v);
  return v;
}

TEST(GooseWorkTest, PlaceholdersGoIntoTheCurrentRowOnly) {
  GooseWorkRecordsClear();
  GooseWorkRecords& w = GooseWork();
  w.currentRow = 5;
  GooseWorkPlaceholdersSet();
  EXPECT_EQ(std::string(At(w.publisher, 12)), kDesignation);
  EXPECT_STREQ(At(w.publisher, 150), "???");  // no shell: an empty label
  EXPECT_STREQ(At(w.publisher, 366), "LNOD???");
  EXPECT_STREQ(At(w.publisher, 570), "Goose\\Description???");
  EXPECT_STREQ(At(w.publisher, 742), "DataSet\\Description???");
  EXPECT_EQ(IntAt(w.publisher, 874), 1);
  const size_t row5 = 12 + 5 * 437;
  EXPECT_STREQ(At(w.publisherData, row5 + 9), "LNOD???");
  EXPECT_EQ(IntAt(w.publisherData, row5 + 169), 1);
  EXPECT_STREQ(At(w.publisherData, row5 + 253), "Data\\Description???");
  EXPECT_EQ(w.publisherData[12 + 4], 0);  // row 0 untouched
  EXPECT_STREQ(At(w.dataList, 5 * 244 + 36), "Data\\Description???");
  EXPECT_EQ(w.dataList[4], 0);
  EXPECT_EQ(std::string(At(w.inputList, 5 * 486)), kDesignation);
  EXPECT_STREQ(At(w.inputList, 5 * 486 + 350), "Goose\\Description???");
  EXPECT_EQ(w.inputList[0], 0);
  EXPECT_STREQ(At(w.subscriberDevice, 217), "Description???");

  // The rows clear keeps the publisher block; the whole clear does not.
  w.objects.push_back(7);
  GooseWorkRowsClear();
  EXPECT_EQ(w.currentRow, 0);
  EXPECT_TRUE(w.objects.empty());
  EXPECT_EQ(std::string(At(w.publisher, 12)), kDesignation);
  EXPECT_EQ(w.subscriberDevice[12], 0);
  EXPECT_EQ(w.inputList[5 * 486], 0);
  GooseWorkPlaceholdersSet();
  GooseWorkRecordsClear();
  EXPECT_EQ(w.publisher[12], 0);
  EXPECT_EQ(w.publisherData[12 + 4], 0);
  EXPECT_EQ(std::string(At(w.subscriberDevice, 12)), kDesignation);  // kept by the whole clear
  // A current row out of range writes row 0, never past the lists.
  w.currentRow = 40;
  GooseWorkPlaceholdersSet();
  EXPECT_STREQ(At(w.dataList, 4), "Data?");
}

TEST(GoosePreviewTest, InputElementsLieSideBySideBelowThePublisher) {
  GooseWorkRecords& w = GooseWork();
  w.elementSizes.clear();
  auto only = GoosePreviewLayout(80, 30);
  ASSERT_EQ(only.size(), 1u);  // no input elements: the publisher frame alone
  EXPECT_EQ(only[0].width, 80);
  EXPECT_EQ(only[0].height, 30);
  w.elementSizes = {{40, 10}, {60, 12}, {20, 8}};
  auto boxes = GoosePreviewLayout(80, 30);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[1].x, 0);
  EXPECT_EQ(boxes[2].x, 45);
  EXPECT_EQ(boxes[3].x, 110);
  EXPECT_EQ(boxes[3].y, -160);
  EXPECT_EQ(boxes[2].height, 12);
  w.elementSizes.clear();
}


// The shell's longest label with its question marks is cut to the device description's
// 30 characters: the logical device's id behind it stays.
TEST(GooseWorkTest, ALongLabelStaysInTheDeviceDescription) {
  static Ell ell{};
  static uint8_t block[ELL_TEXT_BLOCK_SIZE] = {};
  std::memset(block + 4090, 'A', 31);
  ell.TextBlock = block;
  Ell* kept = ModuleGlobalsRecord().ell;
  ModuleGlobalsRecord().ell = &ell;
  GooseWorkRecordsClear();
  GooseWorkRecords& w = GooseWork();
  const int32_t id = 4711;
  std::memcpy(w.publisher + 181, &id, sizeof id);
  std::memcpy(w.subscriberDevice + 181, &id, sizeof id);
  GooseWorkPlaceholdersSet();
  ModuleGlobalsRecord().ell = kept;
  EXPECT_EQ(std::string(At(w.publisher, 150)), std::string(30, 'A'));
  EXPECT_EQ(IntAt(w.publisher, 181), id);
  EXPECT_EQ(std::string(At(w.subscriberDevice, 150)), std::string(30, 'A'));
  EXPECT_EQ(IntAt(w.subscriberDevice, 181), id);
  EXPECT_STREQ(At(w.publisher, 185), "LDO");
}

}  // namespace
