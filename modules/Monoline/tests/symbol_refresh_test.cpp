// The single-line symbol refresh on the pages of the sample's field 1: a device drawn
// on two pages keeps the first symbol and loses the second, and its record follows the
// drawing where the symbol was moved; on a BELIX page an enclosed device's frame stays
// and the devices follow the frames that hold them.
#include "devices/symbol_refresh.h"

#include <algorithm>
#include <set>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "db_elem_group.h"
#include "stores/apparatus.h"
#include "circuit_symbols.h"
#include "devices/monoline_device_modify.h"
#include "enclosed/enclosed_frame.h"
#include "enclosed/enclosed_members.h"
#include "grafik_record.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "single_line_templates.h"
#include "symbols/symbol_place.h"
#include "devices/symbol_choice.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"

using namespace modulekit;
using namespace modulelib;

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
    const SingleLinePlacementData placing{x, y, 0, device, 0, 0, 0, 0, 2051, 5};
    GroupOf(kBoundSingleLineGroup, "Q7", kSingleLinePlacementName, &placing, sizeof placing, x, y);
  }
  // A group of one line at the point, of the graphic type, with its name and the data
  // block under its item name.
  static void GroupOf(int32_t graphicType, const char* name, const char* item, const void* data, size_t size,
                      double x, double y) {
    DrawLine(y);
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemNamesSet(name, "", "");
    const double frame[4] = {x, y, x + 10, y + 10};
    const double reference[3] = {x, y, 0};
    DbElemFrameSet(frame, reference);
    JellDataAppend(item, static_cast<const uint8_t*>(data), static_cast<int32_t>(size));
    RecordsToDbElem(graphicType);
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
  // The page's live records as the drawing holds them: kind, layer, graphic type and
  // what follows the header and stamp.
  struct Drawn {
    uint8_t type, layer;
    int32_t graphicType;
    std::vector<uint8_t> payload;
    bool operator==(const Drawn&) const = default;
  };
  static std::vector<Drawn> Records() {
    std::vector<Drawn> records;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      const int32_t address = get_record_adress(1002);
      // The address gives the record behind its header.
      const uint8_t* behind = set_record_adress(address);
      if (!behind) continue;
      const uint8_t* bytes = behind - sizeof(GrafikRecord);
      GrafikRecord head{};
      std::memcpy(&head, bytes, sizeof head);
      const size_t from = sizeof head + static_cast<size_t>(head.stampSize);
      const size_t to = static_cast<size_t>(head.length) - 2;
      records.push_back({t, head.layer, head.grafikType, std::vector<uint8_t>(bytes + from, bytes + std::max(from, to))});
    }
    return records;
  }
  // A plain single-line symbol's group of one line at the point: its number and name.
  static void PlainGroup(int32_t number, const char* name, double x, double y) {
    const SymbolGroupItem item{kSymbolSingleLine, number, 0, 0, 0, 0, 0, 7, 4};
    GroupOf(kUnboundSingleLineGroup, name, kSymbolItemName, &item, sizeof item, x, y);
  }

  // The names of the page's groups, in drawing order.
  static std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (int32_t address : GroupAddresses()) {
      DbElemReadAt(address);
      char name[51] = {}, code1[51] = {}, code2[51] = {};
      DbElemNamesGet(name, code1, code2);
      names.push_back(name);
    }
    return names;
  }
  // The module's symbol database on the drive; the name of its breaker element.
  void ElementWrite(char (&element)[65]) const {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    ASSERT_EQ(SingleLineSymbolDatabaseWrite(5, "C:\\TarvoWin32\\Data\\"), 0);
    ASSERT_EQ(DataBaseUnitOpen(5, "C:\\TarvoWin32\\Data\\Monoline.Msf", 0), 0);
    ASSERT_EQ(DataBaseNameRead(5, 1, kSymbolCircuitBreaker, element, 64), 0);
    DataBaseUnitClose(5);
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

// A bound symbol is drawn again from its device's record: drawn as the device dialogs
// draw it, it comes back record for record, one group; with the record's text offset
// changed, only the designation moves.
TEST_F(SingleLineRefreshTest, ABoundSymbolIsDrawnAgainFromItsDeviceRecord) {
  char element[65] = {};
  ASSERT_NO_FATAL_FAILURE(ElementWrite(element));
  ApparatusRecord& r = Apparatus().record;
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.designation, "Q30", 4);
  std::snprintf(r.singleLineSymbolName, sizeof r.singleLineSymbolName, "%s", element);
  r.singleLineSymbol = kSymbolCircuitBreaker;
  r.singleLinePage = 1;
  r.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  r.singleLineX = 60;
  r.singleLineY = 70;
  r.singleLineAngle = 90;
  r.singleLineValue1 = 4;
  r.singleLineText.height = 2.5;
  r.singleLineText.width = 2;
  r.singleLineText.color = 7;
  ASSERT_EQ(ApparatusRecordWrite(1, device_, 1, 0, 0), 0);
  SingleLineEditStateLoad(SingleLinePlacementData{60, 70, 90, device_, 0, 0, 0, 0, kSymbolCircuitBreaker, 5});
  SingleLineDeviceSymbolDraw(0, 3);
  PageList().currentCount = 1;
  ASSERT_EQ(PageNumberRegister(1), 1);
  const std::vector<Drawn> drawn = Records();
  ASSERT_EQ(GroupAddresses().size(), 1u);
  ASSERT_GT(drawn.size(), 3u) << "the symbol, its designation and the group's ends";

  EXPECT_TRUE(SingleLineRefreshRun().empty());
  EXPECT_EQ(Records(), drawn);
  EXPECT_EQ(GroupAddresses().size(), 1u);

  ASSERT_GE(ApparatusRecordRead(1, device_, 0, 0), 0);
  Apparatus().record.singleLineValue1 = 8;
  ASSERT_EQ(ApparatusRecordWrite(1, device_, 1, 0, 0), 0);
  EXPECT_TRUE(SingleLineRefreshRun().empty());
  const std::vector<Drawn> moved = Records();
  ASSERT_EQ(moved.size(), drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(moved[i].type, drawn[i].type) << i;
    EXPECT_EQ(moved[i].layer, 3) << i;
    EXPECT_EQ(moved[i].payload == drawn[i].payload, drawn[i].type != REC_TEXT) << i;
  }
}

// A plain single-line symbol is checked against its element: one whose element is not
// there or which carries another name is reported and stays as drawn; one without a
// name is reported and drawn again with the element's; one that agrees is drawn again.
TEST_F(SingleLineRefreshTest, PlainSymbolsAreCheckedAgainstTheirElement) {
  char element[65] = {};
  ASSERT_NO_FATAL_FAILURE(ElementWrite(element));
  const struct {
    int32_t number;
    std::string name;
    int32_t finding;   // 0 none
    std::string after;
  } cases[] = {
      {kSymbolCircuitBreaker, element, 0, element},
      {kSymbolCircuitBreaker, "", kRefreshPlainUnnamed, element},
      {kSymbolCircuitBreaker, "Masik szimbolum", kRefreshPlainNamesDiffer, "Masik szimbolum"},
      {2000, "Nincs ilyen", kRefreshPlainNoElement, "Nincs ilyen"},
  };
  // One symbol a page.
  for (size_t i = 0; i < std::size(cases); ++i) {
    if (i > 0) AppendNewPage();
    PlainGroup(cases[i].number, cases[i].name.c_str(), 40, 50);
    ASSERT_EQ(PageNumberRegister(static_cast<int32_t>(i + 1)), 1);
  }
  GoToPage(1);

  std::vector<int32_t> found, expected;
  for (const SingleLineRefreshFinding& f : SingleLineRefreshRun()) found.push_back(f.id);
  std::multiset<std::string> names, expectedNames;
  for (const auto& c : cases) {
    if (c.finding) expected.push_back(c.finding);
    expectedNames.insert(c.after);
  }
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  for (size_t i = 0; i < std::size(cases); ++i) {
    GoToPage(static_cast<int32_t>(i + 1));
    for (const std::string& name : GroupNames()) names.insert(name);
  }
  EXPECT_EQ(names, expectedNames) << "a group a page, each with its name";
}

// A device entered with a template whose text settings changed since: the record takes
// the template's offsets and text attribute.
TEST_F(SingleLineRefreshTest, ADeviceFollowsItsChangedTemplate) {
  ApparatusRecord& r = Apparatus().record;
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.designation, "Q8", 3);
  r.singleLineSymbol = 2051;
  r.singleLinePage = 1;
  r.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  r.singleLineX = 40;
  r.singleLineY = 50;
  r.singleLineValue1 = 4;
  r.singleLineText.height = 2.5;
  r.singleLinePosition = 2;   // template 'B'
  ASSERT_EQ(ApparatusRecordWrite(1, device_, 1, 0, 0), 0);
  DeviceGroup(40, 50);
  PageList().currentCount = 1;
  ASSERT_EQ(PageNumberRegister(1), 1);
  SingleLineTemplateTable& table = SingleLineTemplates().loaded;
  table = SingleLineTemplateTable{2, -1, {}};
  table.slots[1].offsetX = -3;
  table.slots[1].offsetY = 2;
  table.slots[1].text.height = 3.5;

  const std::vector<SingleLineRefreshFinding> findings = SingleLineRefreshRun();
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].id, kRefreshTemplate);
  ASSERT_GE(ApparatusRecordRead(1, device_, 0, 0), 0);
  EXPECT_EQ(+Apparatus().record.singleLineValue1, -3.0);
  EXPECT_EQ(+Apparatus().record.singleLineValue2, 2.0);
  EXPECT_EQ(+Apparatus().record.singleLineText.height, 3.5);
  EXPECT_TRUE(SingleLineRefreshRun().empty()) << "the record agrees with its template now";
}

// With the single-line symbol database at hand, each bound symbol is checked against its
// element: a record without the symbol's name takes the element's, one whose names agree
// is left alone, and a record naming another symbol is reported; every symbol stays on
// its page.
TEST_F(SingleLineRefreshTest, BoundSymbolsAreCheckedAgainstTheNameOfTheirElement) {
  char element[65] = {};
  ASSERT_NO_FATAL_FAILURE(ElementWrite(element));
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

// A BELIX page changed with plain tools: the enclosed device's frame stays drawn and its
// record follows the frame's corner; a device drawn into the frame joins it.
TEST_F(SingleLineRefreshTest, OnABelixPageTheFrameStaysAndADeviceMovedIntoItJoins) {
  const int32_t keptField = CurrentProjectSettings().currentField;
  CurrentProjectSettings().currentField = 255;
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModeBelix;
  const uint8_t kind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  ApparatusRecord& r = Apparatus().record;
  auto store = [&](const char* name, int16_t symbol, double x, double y) {
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.designation, sizeof r.designation, "%s", name);
    r.singleLineSymbol = symbol;
    r.singleLinePage = 1;
    r.singleLinePageKind = kind;
    r.singleLineX = x;
    r.singleLineY = y;
  };
  // The enclosed device's record where its frame stood before.
  store("/1", 0, 5, 45);
  EnclosedRoleSet(r, kEnclosedDeviceRole, 0, 0);
  EnclosedFrameSetInto(r, 1, 50, 35);
  ASSERT_EQ(ApparatusRecordWrite(1, device_, 1, 0, 0), 0);
  int32_t member = 0;
  ASSERT_EQ(DataBaseFirstEmpty(1, 3, 1, &member), 0);
  // The device's record where it stood before it was drawn into the frame.
  store("Q8", 2051, 150, 30);
  ASSERT_EQ(ApparatusRecordWrite(1, member, 1, 0, 0), 0);
  EnclosedEdit() = EnclosedEditState{};
  EnclosedEdit().apparatus = device_;
  EnclosedDeviceGroupWrite(50, 35, kBoundSingleLineGroup);
  EnclosedGroupPlacing at;
  at.screen = 0;
  at.x = 10;
  at.y = 45;
  ASSERT_GT(EnclosedGroupPlace(at), 0);
  // The device's group: a line from -5 to 5 around its point, placed at (30, 20).
  DrawingDataAdress(0);
  grafik_layers_clear();
  const LineAttrib line{0, 2, 0};
  const double points[4] = {-5, 0, 5, 0};
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
  DbElemHeaderReset();
  const double frame[4] = {-5, -5, 5, 5};
  const double origin[3] = {0, 0, 0};
  DbElemFrameSet(frame, origin);
  const SingleLinePlacementData placing{30, 20, 0, member, 0, 0, 0, 0, 2051, 5};
  JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
  RecordsToDbElem(kBoundSingleLineGroup);
  DrawingDataAdress(1);
  at.x = 30;
  at.y = 20;
  ASSERT_GT(EnclosedGroupPlace(at), 0);
  PageList().currentCount = 1;
  ASSERT_EQ(PageNumberRegister(1), 1);

  const std::vector<SingleLineRefreshFinding> findings = SingleLineRefreshRun();
  std::vector<int32_t> moved;
  for (const SingleLineRefreshFinding& f : findings) {
    EXPECT_NE(f.id, kRefreshNoSymbolNumber) << f.device;
    EXPECT_NE(f.id, kRefreshNotOnAnyPage) << f.device;
    if (f.id == kRefreshMoved) moved.push_back(f.device);
  }
  EXPECT_EQ(moved, (std::vector<int32_t>{device_, member}));
  EXPECT_EQ(GroupAddresses().size(), 2u) << "the frame stays drawn";
  ASSERT_GE(ApparatusRecordRead(1, device_, 0, 0), 0);
  EXPECT_EQ(+r.singleLineX, 10);
  EXPECT_EQ(EnclosedRoleOf(r), kEnclosedDeviceRole);
  ASSERT_GE(ApparatusRecordRead(1, member, 0, 0), 0);
  EXPECT_EQ(+r.singleLineX, 30);
  EXPECT_EQ(EnclosedRoleOf(r), kEnclosedMemberRole);
  EXPECT_EQ(+r.compoundNumber, device_);
  EXPECT_EQ(+r.enclosureByte, 1) << "without a type of its own";
  utilitymode::UtilityMode().mode = 0;
  CurrentProjectSettings().currentField = keptField;
}

}  // namespace
