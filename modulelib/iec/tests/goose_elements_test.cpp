// The reconciliation of drawn GOOSE elements with the rows of the device tables.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "frame/worker.h"
#include "iec/device_tables.h"
#include "iec/goose_elements.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void PutInt(uint8_t* block, size_t offset, int32_t v) { std::memcpy(block + offset, &v, 4); }
void PutDouble(uint8_t* block, size_t offset, double v) { std::memcpy(block + offset, &v, 8); }

class GooseElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkerKeepRunningSet(0);
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    GooseSummaryBits() = 0;
    CurrentProjectSettings().currentField = 3;
  }
  void TearDown() override {
    WorkerKeepRunningSet(1);
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
  }
  // A publisher of control block 7 drawn on page 2 at (100, 50), one row per attribute.
  static void Publisher(std::initializer_list<std::pair<int32_t, double>> rows, uint8_t marks = 0) {
    auto e = std::make_unique<GoosePublisherElement>();
    std::memset(e.get(), 0, sizeof *e);
    e->head = {3, 2, 100, 50, {}};
    PutInt(e->publisher, 534, 7);
    PutInt(e->publisher, 702, 1);
    PutInt(e->publisher, 874, static_cast<int32_t>(rows.size()));
    int r = 0;
    for (const auto& [attribute, x] : rows) {
      uint8_t* row = e->data + 12 + 437 * r++;
      PutInt(row, 177, attribute);
      PutDouble(row, 389, x);
      row[397] = marks;
    }
    GooseElements().publishers.push_back(*e);
  }
  static void InputElement(int32_t inputId, double x, uint8_t marks = 0) {
    auto e = std::make_unique<GooseInputElement>();
    std::memset(e.get(), 0, sizeof *e);
    e->head = {3, 4, 10, 20, {}};
    PutInt(e->input, 534, 1);
    PutInt(e->data + 12, 385, inputId);
    PutDouble(e->data + 12, 393, x);
    e->data[12 + 401] = marks;
    GooseElements().inputs.push_back(*e);
  }
  static GoosePointRow& Point(int32_t attribute, int32_t field, int32_t page, double x, double y) {
    GoosePointRow p{};
    p.posField = field;
    p.posPage = page;
    p.posX = x;
    p.posY = y;
    p.state = kIecPlaced;
    p.controlBlockId = 7;
    p.dataAttributeId = attribute;
    IecTables().goosePoints.push_back(p);
    return IecTables().goosePoints.back();
  }
  static void Input(int32_t id, int32_t field, double x, int32_t lln0 = 1) {
    InputRow r{};
    r.id = id;
    r.lln0Id = lln0;
    r.controlBlockId = 7;
    r.dataAttributeId = id;
    r.posField = field;
    r.posPage = 4;
    r.posX = x;
    r.posY = 20;
    IecTables().inputs.push_back(r);
  }
};

TEST_F(GooseElementsTest, PublisherRowsAreComparedWithinTheTolerance) {
  Publisher({{11, 5}, {12, 10}, {13, 15}});
  Point(11, 3, 2, 105.1, 50);        // exactly 0.1 away: not marked
  Point(12, 3, 2, 110.1000001, 50);  // just beyond
  Point(13, 3, 5, 115, 49.8);        // other page, other y
  Point(14, 3, 2, 0, 0);             // not drawn
  Point(15, 2, 2, 0, 0);             // another field: left alone
  GooseElementsReconcile(nullptr);
  const auto& p = IecTables().goosePoints;
  EXPECT_EQ(p[0].state, kIecPlaced);
  EXPECT_EQ(+p[1].state, kIecPlaced | kIecOtherX);
  EXPECT_EQ(+p[2].state, kIecPlaced | kIecOtherPage | kIecOtherY);
  EXPECT_EQ(+p[3].state, kIecPlaced | kIecNotDrawn);
  EXPECT_EQ(p[4].state, kIecPlaced);
  EXPECT_EQ(GooseSummaryBits(), kGooseSummaryDifference);
}

TEST_F(GooseElementsTest, HiddenRowsAndUndrawnObjects) {
  Publisher({{11, 5}}, 0x04);  // the point's only counterpart is hidden
  Publisher({{99, 5}});        // a drawn row with no object
  Point(11, 3, 2, 105, 50);
  InputElement(21, 0, 0x02);
  Input(21, 3, 999);           // hidden counterpart: unmarked
  GooseElementsReconcile(nullptr);
  EXPECT_EQ(IecTables().goosePoints[0].state & kIecNotDrawn, kIecNotDrawn);
  EXPECT_EQ(IecTables().inputs[0].state, 0);
  EXPECT_EQ(GooseSummaryBits(), kGooseSummaryDifference | kGooseSummaryUndrawnObject);
}

TEST_F(GooseElementsTest, InputsAndDuplicates) {
  InputElement(21, 5);
  InputElement(40, 5);         // no such input
  Input(21, 3, 15);
  Input(22, 3, 15);            // not drawn
  Input(30, 0, 0);             // two unplaced duplicates: the earlier is marked
  Input(30, 0, 0);
  Input(31, 3, 0, 2);          // two placed duplicates: the later is marked
  Input(31, 3, 0, 2);
  GooseElementsReconcile(nullptr);
  const auto& in = IecTables().inputs;
  EXPECT_EQ(in[0].state, 0);
  EXPECT_EQ(+in[1].state, kIecNotDrawn);
  EXPECT_EQ(+in[2].state, kIecDuplicate);
  EXPECT_EQ(+in[3].state, 0);
  EXPECT_EQ(in[4].state, kIecNotDrawn);
  EXPECT_EQ(+in[5].state, kIecNotDrawn | kIecDuplicate);
  EXPECT_EQ(GooseSummaryBits(), kGooseSummaryDifference | kGooseSummaryUndrawnObject);
  // The reset of loaded tables empties the drawn elements with them.
  IecTablesLoaded() = 1;
  IecDeviceTablesReset();
  EXPECT_TRUE(GooseElements().inputs.empty());
}

TEST_F(GooseElementsTest, RowCountsBeyondTheDataBlockAreClamped) {
  Publisher({{11, 5}});
  PutInt(GooseElements().publishers[0].publisher, 874, 100000);
  InputElement(21, 5);
  PutInt(GooseElements().inputs[0].input, 534, -7);
  Point(12, 3, 2, 0, 0);
  Input(21, 3, 15);
  GooseElementsReconcile(nullptr);
  EXPECT_EQ(IecTables().goosePoints[0].state & kIecNotDrawn, kIecNotDrawn);
  EXPECT_EQ(IecTables().inputs[0].state, kIecNotDrawn);  // no rows read
}

TEST_F(GooseElementsTest, StopLeavesTheRowsAsTheyWere) {
  Point(14, 3, 2, 0, 0);
  WorkerKeepRunningSet(1);
  GooseElementsReconcile(nullptr);
  EXPECT_EQ(IecTables().goosePoints[0].state, kIecPlaced);
  EXPECT_EQ(GooseSummaryBits(), 0);
}

}  // namespace
