// The placed single-line symbols against a field database: the page walk writes the
// page and placement of each device symbol and compound placement into its device, and
// passes over groups that are neither; a device symbol deleted without confirmation
// asks nothing, takes the symbol off its device, and comes back from the undo as a
// plain symbol.
#include "singleline/single_line_symbols.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "record_api.h"
#include "singleline/device_symbol_modify.h"
#include "single_line_groups.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "symbols/symbol_place.h"
#include "title_blocks.h"
#include "undo.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SingleLineSymbolsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    FieldUnit() = FieldUnitState{};
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    SystemPathsWordSet(kPathsConfirmQuestions, 0);
    DrawingDataAdress(1);
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
    SegbaseTest::TearDown();
  }
  // A group of one line at the reference point and angle; a device symbol carries its
  // device in its item, a compound placement its device and entry in its own.
  int32_t Group(int32_t type, const char* name, int32_t device, int32_t entry, double x, double y, double angle) {
    DrawingDataAdress(1);
    const SingleLinePlacementData placing{x, y, angle, device, 0, 0, 0, 0, 12, kSymbolSingleLine};
    const SymbolGroupItem item{kSymbolSingleLine, 12, 0, 0, 0, 0, 0, 0, 4};
    const singleline::CompoundPlacementItem placement{device, entry};
    if (type == kBoundSingleLineGroup)
      LineGroupWrite(type, name, x, y, angle, kSingleLinePlacementName, &placing, sizeof placing);
    else if (type == kUnboundSingleLineGroup)
      LineGroupWrite(type, name, x, y, angle, kSymbolItemName, &item, sizeof item);
    else
      LineGroupWrite(type, name, x, y, angle, singleline::kCompoundPlacementItemName, &placement, sizeof placement);
    // The drawing's group: the last group start written.
    int32_t last = 0;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1))
      if (t == REC_GROUP_START) last = get_record_adress(1002);
    return last;
  }
  void DeviceRecord(int32_t device) {
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memcpy(Apparatus().record.designation, "Q5", 3);
    ASSERT_EQ(ApparatusRecordWrite(1, device, 1, 0, 0), 0);
  }
  static int32_t EntryPage(const ApparatusRecord& r, int entry) {
    int32_t page = 0;
    std::memcpy(&page, r.placedPart + (entry - 1) * singleline::kCompoundPlacementBytes, sizeof page);
    return page;
  }
};

// Each case a page of one group.
TEST_F(SingleLineSymbolsTest, ThePageWalkWritesDeviceSymbolsAndCompoundPlacements) {
  const struct {
    int32_t type;
    const char* name;
    int32_t device, entry;
    int32_t written;
  } cases[] = {
      {kBoundSingleLineGroup, "Q5", 3, 0, 1},
      {singleline::kCompoundPlacementGroup, singleline::kCompoundPlacementName, 4, 2, 1},
      // Not a compound placement by its name, an entry out of range, no device, a plain
      // symbol: passed over.
      {singleline::kCompoundPlacementGroup, "CommunicateElem", 4, 3, 0},
      {singleline::kCompoundPlacementGroup, singleline::kCompoundPlacementName, 4, 13, 0},
      {kBoundSingleLineGroup, "Q0", 0, 0, 0},
      {kUnboundSingleLineGroup, "Plain", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.entry));
    DeviceRecord(3);
    DeviceRecord(4);
    DrawingDataAdress(1);
    grafik_layers_clear();
    Group(c.type, c.name, c.device, c.entry, 120.5, 80.25, 90);
    EXPECT_EQ(singleline::StorePagePlacementsInDevices(7), c.written);
    ASSERT_GE(ApparatusRecordRead(1, 3, 0, 0), 0);
    const bool symbol = c.type == kBoundSingleLineGroup && c.written;
    EXPECT_EQ(+Apparatus().record.singleLinePage, symbol ? 7 : 0);
    EXPECT_EQ(+Apparatus().record.singleLineX, symbol ? 120.5 : 0.0);
    EXPECT_EQ(+Apparatus().record.singleLineAngle, symbol ? 90.0 : 0.0);
    ASSERT_GE(ApparatusRecordRead(1, 4, 0, 0), 0);
    const ApparatusRecord& r = Apparatus().record;
    const bool placement = c.type == singleline::kCompoundPlacementGroup && c.written;
    EXPECT_EQ(EntryPage(r, 2), placement ? 7 : 0);
    EXPECT_EQ(EntryPage(r, 3), 0);
    double where[3] = {};
    std::memcpy(where, r.placedPart + singleline::kCompoundPlacementBytes + 4, sizeof where);
    EXPECT_EQ(where[0], placement ? 120.5 : 0.0);
    EXPECT_EQ(where[2], placement ? 90.0 : 0.0);
  }
}

TEST_F(SingleLineSymbolsTest, ADeviceSymbolDeletedAsksNothingAndComesBackPlain) {
  DeviceRecord(3);
  Apparatus().record.singleLineSymbol = 12;
  Apparatus().record.singleLinePage = 2;
  ASSERT_EQ(ApparatusRecordWrite(1, 3, 1, 0, 0), 0);
  const int32_t group = Group(kBoundSingleLineGroup, "Q5", 3, 0, 10, 10, 0);
  ASSERT_GT(group, 0);
  ASSERT_EQ(singleline::SingleLineGroupKind(group), singleline::kDeviceSymbolElement);
  singleline::IdentifiedSingleLineGroup() = group;
  AutomationLogClear();
  EXPECT_EQ(singleline::DeleteSingleLineSymbolGroup(singleline::kDeviceSymbolElement, 4, 1), 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), -1) << "no question with the option off";
  EXPECT_EQ(get_record_sign(group), 0);
  ASSERT_GE(ApparatusRecordRead(1, 3, 0, 0), 0);
  EXPECT_EQ(+Apparatus().record.singleLineSymbol, 0) << "the device no longer lists it";
  CommandUndo(1);
  ASSERT_NE(get_record_sign(group), 0);
  ASSERT_EQ(DbElemReadAt(group), 1);
  EXPECT_EQ(GetGrafikType(), kUnboundSingleLineGroup);
}

}  // namespace

namespace {

// A plain symbol whose single-line symbol file cannot be opened is not re-entered: the
// operation ends with 0 and no entry dialog opens (what the database says of the file
// is its own message).
TEST_F(SingleLineSymbolsTest, AnUnopenedSymbolFileEndsTheReentryQuietly) {
  const int32_t group = Group(kUnboundSingleLineGroup, "Plain", 0, 0, 10, 10, 0);
  ASSERT_EQ(DbElemReadAt(group), 1);
  ASSERT_EQ(singleline::SingleLineGroupKind(group), singleline::kPlainSymbolElement);
  singleline::IdentifiedSingleLineGroup() = group;
  AutomationLogClear();
  EXPECT_EQ(singleline::ModifyPlainSingleLineSymbol(1), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "MonolineasMegadBox", 0), -1);
  EXPECT_NE(get_record_sign(group), 0) << "the symbol stays";
}

}  // namespace
