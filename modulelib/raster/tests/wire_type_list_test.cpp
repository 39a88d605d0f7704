// The wire type list as the editor changes it (copy, delete, move, sort by name), the
// usage of the types by drawn wires, and the wire template files, byte for byte.
#include "raster/wires/wire_type_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "raster_fixture.h"
#include "record_api.h"
#include "logical/wire_lines.h"
#include "work_area.h"
#include "write_faults.h"
#include "stores/field_records.h"
#include "raster/wires/drawn_wires.h"
#include "raster/wires/raster_trace.h"
#include "raster/wires/wire_type_usage.h"

using namespace modulekit;

namespace {

constexpr char kTemplate[] = "C:\\Wires.Wls";

class WireTypeListTest : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    const uint8_t line[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    FieldRecordStore& s = FieldRecords();
    std::memcpy(s.wireLineAttribute, line, sizeof line);
    WireTypesDefault(s.wireTypes, s.wireLineAttribute);
    s.currentWireType = 0;
    s.wireTypesChanged = 0;
    raster::WireTypeEditor() = raster::WireTypeEditorState{};
    ASSERT_EQ(raster::WireUsageTableAlloc(), 0);
  }
  void TearDown() override {
    raster::WireUsageTableFree();
    RasterBaseTest::TearDown();
  }

  // A type appended by name, as the editor's copy does, with a marking byte to tell it.
  static int32_t Add(const char* name, uint8_t marking = 0) {
    raster::WireTypeCopy(nullptr, 0);
    const int32_t slot = FieldRecords().currentWireType;
    WireTypeEntry& e = FieldRecords().wireTypes.entry[slot];
    std::memset(e.name, 0, sizeof e.name);
    std::strncpy(e.name, name, 32);
    reinterpret_cast<uint8_t*>(&e)[raster::kWireTypeMarking] = marking;
    return slot;
  }
  static std::vector<std::string> Names() {
    int32_t slots[raster::kWireTypeEditorSlots];
    const int32_t n = raster::WireTypeDisplayOrder(slots, raster::kWireTypeEditorSlots);
    std::vector<std::string> out;
    for (int32_t i = 0; i < n; ++i) out.emplace_back(FieldRecords().wireTypes.entry[slots[i]].name);
    return out;
  }
  std::string Bytes(const std::string& relative) {
    std::ifstream in(drive_.Linux(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Put(const std::string& relative, const std::string& bytes) {
    std::ofstream(drive_.Linux(relative), std::ios::binary) << bytes;
  }
  static std::string Record(const char* name, uint8_t marking) {
    std::string r(sizeof(WireTypeEntry), '\0');
    r[0] = 9;
    r[1] = 1;
    std::memcpy(&r[2], name, std::strlen(name));
    r[raster::kWireTypeMarking] = static_cast<char>(marking);
    return r;
  }
  static std::string Signature() { return std::string(raster::kWireTemplateSignature, sizeof raster::kWireTemplateSignature); }
};

TEST_F(WireTypeListTest, ACopyIsNamedAsCopiedStandsAtTheEndOrAfterTheCurrentAndIsNoBaseType) {
  raster::WireTypeCopy(nullptr, 0);
  const WireTypeEntry& copy = FieldRecords().wireTypes.entry[FieldRecords().currentWireType];
  EXPECT_STREQ(copy.name, "Cu 1.5mm2-m\xE1solt...");
  EXPECT_EQ(+copy.flag, 0);
  EXPECT_EQ(FieldRecords().wireTypes.count, 2);
  EXPECT_EQ(raster::WireTypeEditor().changed, 1);

  Add("B");
  FieldRecords().currentWireType = 0;
  raster::WireTypeCopy(nullptr, 1);  // the Insert key
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cu 1.5mm2", "Cu 1.5mm2-m\xE1solt...", "Cu 1.5mm2-m\xE1solt...", "B"}));

  // A long name keeps 32 characters.
  const int32_t slot = Add("0123456789012345678901234567890");
  FieldRecords().currentWireType = slot;
  raster::WireTypeCopy(nullptr, 0);
  EXPECT_EQ(std::string(FieldRecords().wireTypes.entry[FieldRecords().currentWireType].name),
            "0123456789012345678901234567890-");
}

TEST_F(WireTypeListTest, The128thTypeIsTheLastAndTheBaseTypeIsNeverDeleted) {
  for (int i = 1; i < 140; ++i) raster::WireTypeCopy(nullptr, 0);
  EXPECT_EQ(Names().size(), 128u);
  EXPECT_EQ(FieldRecords().wireTypes.count, 128);
  FieldRecords().currentWireType = 0;
  raster::WireTypeDelete(nullptr);
  EXPECT_EQ(Names().size(), 128u);
}

TEST_F(WireTypeListTest, DeletingInTheMiddleClosesTheOrderAndTheTemplateHoldsTheRestInListOrder) {
  Add("A", 1);
  const int32_t b = Add("B", 2);
  Add("C", 1);
  FieldRecords().currentWireType = b;
  raster::WireUsageInit();  // no drawing: nothing is seen yet, the other pages are pending
  // The walk over the other pages cannot run here (no progress dialog to run it in): a
  // type not yet seen stays, as if it were used.
  raster::WireTypeDelete(nullptr);
  EXPECT_EQ(Names().size(), 4u);

  // A type drawn on the current page stays; one seen nowhere goes.
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  line.count = 2;
  line.x[0] = 10, line.y[0] = 10, line.x[1] = 40, line.y[1] = 10;
  raster::DrawnWireRecordWrite(1, b, 0);
  raster::WireUsageTableFree();
  ASSERT_EQ(raster::WireUsageTableAlloc(), 0);
  raster::WireUsageInit();
  EXPECT_EQ(raster::WireUsageOf(b, 0), raster::kWireUsageSeen);
  EXPECT_EQ(raster::WireUsageOf(1, 0), raster::kWireUsageListed);
  raster::WireTypeDelete(nullptr);
  EXPECT_EQ(Names().size(), 4u);

  raster::WireUsageTableFree();
  ASSERT_EQ(raster::WireUsageTableAlloc(), 0);
  raster::WireTypeDelete(nullptr);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cu 1.5mm2", "A", "C"}));
  EXPECT_STREQ(FieldRecords().wireTypes.entry[FieldRecords().currentWireType].name, "C");
  EXPECT_EQ(FieldRecords().wireTypes.count, 4);  // the free slot stays

  ASSERT_EQ(raster::WireTemplateWrite(nullptr, kTemplate), 0);
  std::string expected = Signature();
  int32_t slots[raster::kWireTypeEditorSlots];
  const int32_t n = raster::WireTypeDisplayOrder(slots, raster::kWireTypeEditorSlots);
  for (int32_t i = 0; i < n; ++i)
    expected.append(reinterpret_cast<const char*>(&FieldRecords().wireTypes.entry[slots[i]]), sizeof(WireTypeEntry));
  EXPECT_EQ(Bytes("Wires.Wls"), expected);
  // An existing template is replaced only when the user says so.
  Add("D");
  EXPECT_EQ(raster::WireTemplateWrite(nullptr, kTemplate), 1);
  EXPECT_EQ(Bytes("Wires.Wls"), expected);
}

// A template that cannot be written leaves no file in its place and names it (an old
// one would be replaced only after the question); the file beside it is the writer's
// own, so that another run's beside the same name is left alone.
TEST_F(WireTypeListTest, ATemplateThatCannotBeWrittenLeavesNoFileAndIsTold) {
  Add("A");
  Add("B");
  ExpectWriteFaultsKeepTheOldFile(
      drive_.Linux("Wires.Wls"), "Wires.Wls", 40, [] { EXPECT_EQ(raster::WireTemplateWrite(nullptr, kTemplate), 1); }, "");
  Put("Wires.Wls.tmp", "another run's");
  ASSERT_EQ(raster::WireTemplateWrite(nullptr, kTemplate), 0);
  EXPECT_EQ(Bytes("Wires.Wls.tmp"), "another run's");
  EXPECT_EQ(Bytes("Wires.Wls").substr(0, Signature().size()), Signature());
}

TEST_F(WireTypeListTest, LoadingOverwritesTypesOfTheSameNameAndAddsTheOthersOnce) {
  Add("A", 0);
  Put("Wires.Wls", Signature() + Record("Cu 1.5mm2", 2) + Record("N", 1) + Record("A", 1) + "short tail");
  FieldRecords().wireTypesChanged = 0;
  ASSERT_EQ(raster::WireTemplateRead(nullptr, kTemplate), 0);
  const WireTypeList& list = FieldRecords().wireTypes;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cu 1.5mm2", "A", "N"}));
  EXPECT_EQ(+list.entry[0].flag, 1);
  EXPECT_EQ(+list.entry[0].number, 1);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&list.entry[0])[raster::kWireTypeMarking], 2);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&list.entry[1])[raster::kWireTypeMarking], 1);
  EXPECT_EQ(+list.entry[2].flag, 0);
  EXPECT_EQ(FieldRecords().wireTypesChanged, 1);

  ASSERT_EQ(raster::WireTemplateRead(nullptr, kTemplate), 0);
  EXPECT_EQ(Names().size(), 3u);
}

TEST_F(WireTypeListTest, ALoadBeyondTheFreeSlotsKeepsWhatItReadAndFilesThatAreNoTemplateAreRefused) {
  std::string many = Signature();
  for (int i = 0; i < 130; ++i) many += Record(("T" + std::to_string(i)).c_str(), 0);
  Put("Wires.Wls", many);
  EXPECT_EQ(raster::WireTemplateRead(nullptr, kTemplate), 0);
  EXPECT_EQ(Names().size(), 128u);
  EXPECT_EQ(Names().back(), "T126");

  WireTypesDefault(FieldRecords().wireTypes, FieldRecords().wireLineAttribute);
  const std::string refused[] = {"", Signature().substr(0, 40), "TarvoCAD_VOLMARK Windows'95/'98/NT V7.00 Wire Stamp!" + std::string(1, '\0') + Record("X", 0)};
  for (const std::string& bytes : refused) {
    Put("Wires.Wls", bytes);
    EXPECT_EQ(raster::WireTemplateRead(nullptr, kTemplate), 1) << bytes.size();
    EXPECT_EQ(Names().size(), 1u);
  }
  EXPECT_EQ(raster::WireTemplateRead(nullptr, "C:\\Missing.Wls"), 1);
}

TEST_F(WireTypeListTest, SortingByNameComparesDigitRunsByValueAndMovingShiftsTheOthers) {
  Add("K10");
  Add("K2");
  const int32_t k1 = Add("K1");
  raster::WireTypeSortByName(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cu 1.5mm2", "K1", "K2", "K10"}));
  raster::WireTypeSortByName(-1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"K10", "K2", "K1", "Cu 1.5mm2"}));
  FieldRecords().currentWireType = k1;
  EXPECT_EQ(raster::WireTypeMove(0), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"K1", "K10", "K2", "Cu 1.5mm2"}));
  EXPECT_EQ(raster::WireTypeMove(0), 1);
  EXPECT_EQ(raster::WireTypeMove(4), 1);
  EXPECT_EQ(raster::WireTypeMove(3), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"K10", "K2", "Cu 1.5mm2", "K1"}));
}

TEST_F(WireTypeListTest, TheBaseTypeFollowsTheSettingsLineAttribute) {
  const int32_t other = Add("A");
  uint8_t* base = FieldRecords().wireTypes.entry[0].lineAttribute;
  base[0] = 99;
  raster::BaseWireTypeToSettings();
  EXPECT_EQ(FieldRecords().wireLineAttribute[0], 99);
  FieldRecords().wireLineAttribute[0] = 42;
  FieldRecords().wireTypes.entry[other].lineAttribute[0] = 7;
  raster::BaseWireTypeFromSettings();
  EXPECT_EQ(base[0], 42);
  EXPECT_EQ(FieldRecords().wireTypes.entry[other].lineAttribute[0], 7);
}

TEST_F(WireTypeListTest, RegeneratingWritesAgainOnlyTheWiresOfTypesWhoseLineChanged) {
  const int32_t changed = Add("A"), kept = Add("B");
  auto wire = [](int32_t type, double y) {
    raster::RasterWorkPolyline& line = raster::RasterWorkLine();
    line.count = 2;
    line.x[0] = 10, line.y[0] = y, line.x[1] = 40, line.y[1] = y;
    raster::DrawnWireRecordWrite(3, type, 0);
  };
  wire(changed, 10);
  wire(kept, 20);
  raster::WireUsageInit();
  EXPECT_EQ(raster::WireChangesQuestion(nullptr), 0);
  const LineAttrib thick{2, 5, 3};
  std::memcpy(FieldRecords().wireTypes.entry[changed].lineAttribute, &thick, sizeof thick);
  std::vector<int32_t> before;
  for (const logical::WireLine& l : logical::WireLines()) before.push_back(l.address);

  raster::DrawnWiresRegenerate(1);
  const std::vector<logical::WireLine> after = logical::WireLines();
  ASSERT_EQ(after.size(), 2u);
  for (const logical::WireLine& l : after) {
    set_record_adress(l.address);
    record_data_read(REC_POLYLINE);
    LineAttrib attrib{};
    int32_t count = 0;
    double points[16];
    GetLine(&attrib, &count, points);
    if (l.graphicType == raster::kDrawnWireBaseType + changed) {
      EXPECT_EQ(attrib.width, 3);
      EXPECT_EQ(attrib.color, 5);
      EXPECT_EQ(l.layer, 22);
    } else {
      EXPECT_EQ(l.address, before[1]);  // untouched
      EXPECT_EQ(l.layer, 3);
    }
  }
}

}  // namespace
