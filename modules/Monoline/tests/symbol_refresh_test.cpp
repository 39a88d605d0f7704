// The single-line symbol refresh on the pages of the sample's field 1: a device drawn
// on two pages keeps the first symbol and loses the second, and its record follows the
// drawing where the symbol was moved.
#include "symbol_refresh.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "db_elem_group.h"
#include "stores/apparatus.h"
#include "circuit_symbols.h"
#include "symbol_choice.h"

namespace {

class SingleLineRefreshTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    ASSERT_EQ(DataBaseFirstEmpty(1, 3, 1, &device_), 0);
    ASSERT_GT(device_, 0);
  }

  // The device's bound group of one line at the point.
  void DeviceGroup(double x, double y) const { DeviceGroupOf(device_, x, y); }
  void DeviceGroupOf(int32_t device, double x, double y) const {
    DrawLine(y);
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemNamesSet("Q7", "", "");
    const double frame[4] = {x, y, x + 10, y + 10};
    const double reference[3] = {x, y, 0};
    DbElemFrameSet(frame, reference);
    const SingleLinePlacementData placing{x, y, 0, device, 0, 0, 0, 0, 2051, 5};
    JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
    RecordsToDbElem(kBoundSingleLineGroup);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
  }
  // The addresses of the drawing's groups.
  static std::vector<int32_t> GroupAddresses() {
    std::vector<int32_t> groups;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t == REC_GROUP_START) groups.push_back(get_record_adress(1002));
    return groups;
  }
  static int Groups() {
    int count = 0;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) count += t == REC_GROUP_START;
    return count;
  }
  int32_t device_ = 0;   // a free device number of the field
};

TEST_F(SingleLineRefreshTest, TheSecondSymbolOfADeviceGoesAndTheRecordFollowsTheFirst) {
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  std::memcpy(Apparatus().record.designation, "Q7", 3);
  Apparatus().record.singleLineSymbol = 2051;
  Apparatus().record.singleLinePage = 1;
  Apparatus().record.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  Apparatus().record.singleLineX = 10;
  Apparatus().record.singleLineY = 20;
  ASSERT_EQ(ApparatusRecordWrite(1, device_, 1, 0, 0), 0);
  // Page 1: the symbol moved to (40, 50); page 2: a second symbol of the same device.
  DeviceGroup(40, 50);
  ASSERT_EQ(PageNumberRegister(1), 1);
  AppendNewPage();
  DeviceGroup(70, 80);
  ASSERT_EQ(PageNumberRegister(2), 1);
  GoToPage(1);

  const std::vector<SingleLineRefreshFinding> findings = SingleLineRefreshRun();
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].id, kRefreshMoved);
  EXPECT_EQ(findings[0].page, 1);
  EXPECT_EQ(findings[1].id, kRefreshDuplicate);
  EXPECT_EQ(findings[1].page, 2);

  ASSERT_GE(ApparatusRecordRead(1, device_, 0, 0), 0);
  EXPECT_EQ(+Apparatus().record.singleLineX, 40.0);
  EXPECT_EQ(+Apparatus().record.singleLineY, 50.0);
  EXPECT_EQ(+Apparatus().record.singleLinePage, 1);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(Groups(), 1);
  GoToPage(2);
  EXPECT_EQ(Groups(), 0);
  EXPECT_TRUE(Lines().empty());   // the group's own line went with it
}

// With the single-line symbol database at hand, each bound symbol is checked against its
// element: a record without the symbol's name takes the element's, one whose names agree
// is left alone, and a record naming another symbol is reported; every symbol stays on
// its page.
TEST_F(SingleLineRefreshTest, BoundSymbolsAreCheckedAgainstTheNameOfTheirElement) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  ASSERT_EQ(SingleLineSymbolDatabaseWrite(5, "C:\\TarvoWin32\\Data\\"), 0);
  char element[65] = {};
  ASSERT_EQ(DataBaseUnitOpen(5, "C:\\TarvoWin32\\Data\\Monoline.Msf", 0), 0);
  ASSERT_EQ(DataBaseNameRead(5, 1, kSymbolCircuitBreaker, element, 64), 0);
  DataBaseUnitClose(5);
  ASSERT_STRNE(element, "");

  struct Case {
    std::string recorded;
    int32_t finding;   // 0 none
    std::string after;
  };
  const Case cases[] = {{"", kRefreshRecordUnnamed, element},
                        {element, 0, element},
                        {"Masik szimbolum", kRefreshNamesDiffer, "Masik szimbolum"}};
  std::vector<int32_t> devices;
  for (size_t i = 0; i < std::size(cases); ++i) {
    int32_t device = 0;
    ASSERT_EQ(DataBaseFirstEmpty(1, 3, 1, &device), 0);
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::snprintf(Apparatus().record.designation, sizeof Apparatus().record.designation, "Q%zu", 20 + i);
    std::snprintf(Apparatus().record.singleLineSymbolName, sizeof Apparatus().record.singleLineSymbolName, "%s",
                  cases[i].recorded.c_str());
    Apparatus().record.singleLineSymbol = kSymbolCircuitBreaker;
    Apparatus().record.singleLinePage = static_cast<int16_t>(i + 1);
    Apparatus().record.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
    Apparatus().record.singleLineX = 40.0 + 30 * i;
    Apparatus().record.singleLineY = 50;
    ASSERT_EQ(ApparatusRecordWrite(1, device, 1, 0, 0), 0);
    // One device a page.
    if (i > 0) AppendNewPage();
    DeviceGroupOf(device, 40.0 + 30 * i, 50);
    ASSERT_EQ(PageNumberRegister(static_cast<int32_t>(i + 1)), 1);
    devices.push_back(device);
  }
  std::vector<int32_t> before;
  for (size_t i = 0; i < std::size(cases); ++i) {
    GoToPage(static_cast<int32_t>(i + 1));
    const std::vector<int32_t> groups = GroupAddresses();
    ASSERT_EQ(groups.size(), 1u);
    before.push_back(groups[0]);
  }
  GoToPage(1);

  const std::vector<SingleLineRefreshFinding> findings = SingleLineRefreshRun();
  for (size_t i = 0; i < std::size(cases); ++i) {
    GoToPage(static_cast<int32_t>(i + 1));
    const std::vector<int32_t> after = GroupAddresses();
    EXPECT_EQ(after.size(), 1u);
    const Case& c = cases[i];
    const std::string designation = "-Q" + std::to_string(20 + i);
    size_t found = 0;
    for (const SingleLineRefreshFinding& f : findings)
      if (f.designation == designation) {
        EXPECT_EQ(f.id, c.finding) << designation;
        ++found;
      }
    EXPECT_EQ(found, c.finding ? 1u : 0u) << designation;
    EXPECT_EQ(after, std::vector<int32_t>{before[i]}) << designation;
    ASSERT_GE(ApparatusRecordRead(1, devices[i], 0, 0), 0);
    const ApparatusRecord& r = Apparatus().record;
    EXPECT_EQ(std::string(r.singleLineSymbolName, strnlen(r.singleLineSymbolName, sizeof r.singleLineSymbolName)),
              c.after)
        << designation;
  }
}

}  // namespace
