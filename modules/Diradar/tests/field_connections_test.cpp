// The connections between two fields of the sample project in a multi-field run: their
// PageWire files read side by side, a connection joined by its target in the other field,
// one whose partner does not point back reported, and the current field's table taken
// back from the reading.
#include <gtest/gtest.h>

#include <string>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "analysis_page_fixture.h"
#include "cp1250.h"
#include "connections/field_connect_cables.h"
#include "connections/field_connection_labels.h"
#include "connections/field_connections.h"
#include "connections/page_wire_file.h"
#include "base/analysis_state.h"
#include "frame/module_globals.h"
#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "logical/logical_page.h"
#include "raster/connections/page_connector.h"
#include "raster/wires/raster_point_labels.h"
#include "stores/cable_file.h"
#include "stores/field_connect_record.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "runs/total_generation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A record of a field at (10, row) of `page` pointing at (10, targetRow) of `targetPage`
// in `targetField`, with its number and joined number.
PageWireRecord Connection(int number, int page, int row, int targetField, int targetPage, int targetRow, int joined) {
  PageWireRecord r;
  std::memset(&r, 0, sizeof r);
  r.Number = static_cast<uint16_t>(number);
  r.Page = static_cast<uint16_t>(page);
  r.Column = 10;
  r.Row = static_cast<uint8_t>(row);
  r.PartnerField = static_cast<uint8_t>(targetField);
  r.PartnerPage = static_cast<int16_t>(targetPage);
  r.PartnerColumn = 10;
  r.PartnerRow = static_cast<uint8_t>(targetRow);
  r.PartnerNumber = static_cast<uint16_t>(joined);
  r.State = -1;
  return r;
}

class FieldConnectionsTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    for (int f = 1; f <= 2; ++f) {
      ProjectFieldTitles().flag[f - 1] = 2;
      AnalysisFieldMarks()[f - 1] = 1;
    }
  }
  void TearDown() override {
    FreeFieldPageWireTables(0, 0);
    AnalysisFieldMarks()[0] = AnalysisFieldMarks()[1] = 0;
    AnalysisPageTest::TearDown();
  }
  // The multi-field connections run with the log captured: its messages ("[id]") and the
  // whole file, where each located line carries its field, page and point.
  void RunCaptured(std::string& log, std::string& messages) {
    ErrorLogCapture capture(drive_);
    StartMultiFieldConnections(0, 0);
    messages = capture.Text();
    std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
    log = cp1250::ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  // The field's PageWire file holding the records.
  static void FieldFile(int field, std::initializer_list<PageWireRecord> records) {
    const int kept = FieldUnit().currentField;
    FieldUnit().currentField = field;
    PageConnectionTable& t = CurrentPageConnectionTable();
    t.count = 0;
    for (const PageWireRecord& r : records) t.records[t.count++] = r;
    ASSERT_EQ(WritePageWireFile(), 0);
    FieldUnit().currentField = kept;
  }
  // Cable 3 of field 1's cable file, of 7 cores, whose core 2 ("BK2") leaves page 1 of
  // field 1 through a page connection to a terminal on page 3 of field 2.
  void CableCrossingIntoFieldTwo() {
    Cables().folder = "C:\\Data\\Mintaprojekt.All\\MEZO__1";
    std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__1/Kabelok.1"));
    CableFileRead(1);  // made with an empty index
    ASSERT_EQ(CableFileRead(1), 2);
    CableRecordDefaults();
    Cables().index[2].place1 = 1;
    Cables().index[2].place2 = 1;
    Cables().record.coreCount = 7;
    std::strcpy(Cables().record.core[1].designation, "BK2");
    Cables().record.core[1].inUse = 2;
    Cables().record.core[1].confirmed = 1;
    ASSERT_EQ(CableRecordWrite(2, 2), 2);
    ASSERT_EQ(CableFileCreate(), 2);

    PageWireRecord mark = Connection(7, 1, 10, 2, 3, 20, 9);
    mark.State = 1;
    mark.CableIndex = 3;
    mark.CableFile = 1;
    mark.Element.NameB[1] = 2;
    PageWireRecord terminal = Connection(9, 3, 20, 1, 1, 10, 7);
    terminal.State = 3;
    FieldFile(1, {mark});
    FieldFile(2, {terminal});
  }
  // The field's data file counts `covers` circuit cover pages: its circuit pages are
  // shown that many pages on.
  static void CoverPages(int field, int16_t covers) {
    const std::string path = "C:\\Data\\Mintaprojekt.All\\MEZO__" + std::to_string(field) + "\\Mezo.Dat";
    ASSERT_GE(DataBaseUnitOpen(20, path.c_str(), 1), 0) << path;
    int16_t counts[5] = {};
    int32_t read = 0;
    ASSERT_EQ(DataBaseSegmensRead(20, 0, 5, 2, counts, sizeof counts, &read), 0);
    counts[0] = covers;
    EXPECT_EQ(DataBaseSegmensWrite(20, 0, 5, 2, counts, read > 0 ? read : sizeof counts), 0);
    DataBaseUnitClose(20);
  }
  // The log line holding `what`, from there to its end.
  static std::string LineOf(const std::string& log, const std::string& what) {
    const size_t at = log.find(what);
    if (at == std::string::npos) return "";
    const size_t start = log.rfind('\n', at) + 1;
    return log.substr(start, log.find('\n', at) - start);
  }
};

// Field 2 counts 3 cover pages. Field 1's connection into page 1 of field 2 that nothing
// joins (711) names that page as field 2 shows it, page 4, and field 2's connection on
// its page 2 whose partner is gone (717) is located on page 5; the location points keep
// the stored pages, by which the log viewer opens them. A location line carries the
// location label once.
TEST_F(FieldConnectionsTest, PagesOfAnotherFieldAreShownWithThatFieldsPageOffset) {
  CoverPages(2, 3);
  FieldFile(1, {Connection(7, 1, 10, 2, 1, 20, 0)});
  FieldFile(2, {Connection(9, 2, 30, 1, 5, 12, 44)});
  std::string log, messages;
  RunCaptured(log, messages);
  EXPECT_NE(messages.find("[711]"), std::string::npos) << messages;
  EXPECT_NE(messages.find("[717]"), std::string::npos) << messages;
  const std::string target = LineOf(log, "--->");
  EXPECT_NE(target.find("  4/"), std::string::npos) << target;
  EXPECT_NE(target.find(";1;2;0;1;"), std::string::npos) << target;
  const std::string partnerLost = LineOf(log, "(  2:=ME002) ");
  EXPECT_NE(partnerLost.find("  5/"), std::string::npos) << partnerLost;
  EXPECT_NE(partnerLost.find(";1;2;0;2;"), std::string::npos) << partnerLost;
  const std::string label = "Helye:";
  const size_t first = partnerLost.find(label);
  ASSERT_NE(first, std::string::npos) << partnerLost;
  EXPECT_EQ(partnerLost.find(label, first + 1), std::string::npos) << partnerLost;
}

// The common part may be named in a location line: it carries the common part's
// designation, the name table's last entry.
TEST_F(FieldConnectionsTest, ALocationLineOfTheCommonPartNamesIt) {
  std::snprintf(ProjectFieldNames().designation[254], 17, "%s", "KOZOS");
  ErrorLogCapture capture(drive_);
  ErrorListAddMessage(717, -1, -1, -1);
  FieldLocationLine(255, 0, 0, 0, 3);
  FieldLocationLine(300, 0, 0, 0, 4);
  const std::string log = capture.Text();
  EXPECT_NE(log.find("Helye: (255:=KOZOS)  ?\?/?\? [3] "), std::string::npos) << log;
  EXPECT_NE(log.find("Helye: (255:=KOZOS)  ?\?/?\? [4] "), std::string::npos) << log;
}

// Field 1's connection names field 2's without a joined number: it takes the number of
// the one standing at its target; field 2's points back with the right number: no fault.
// The current field's table is then the joined one.
TEST_F(FieldConnectionsTest, AConnectionIntoAnotherFieldIsJoinedByItsTarget) {
  FieldFile(1, {Connection(7, 1, 10, 2, 3, 20, 0)});
  FieldFile(2, {Connection(9, 3, 20, 1, 1, 10, 7)});
  StartMultiFieldConnections(0, 0);
  ASSERT_TRUE(MultiFieldConnectionsRead());
  EXPECT_EQ(FieldPageConnectionTable(1).records[0].PartnerNumber, 9);
  EXPECT_EQ(FieldPageConnectionTable(1).records[0].working, 1) << "changed";
  for (int id : {707, 709, 711, 716, 717}) EXPECT_FALSE(Listed(id)) << id;
  RewriteFieldPageWire(0, 0);
  EXPECT_EQ(CurrentPageConnectionTable().records[0].PartnerNumber, 9);
}

// A field connection just paired in the circuit module: each end names the other's
// place, neither has the other's number yet. Both take it from the end at their target
// before either is checked, so the pair is no fault, whichever field comes first.
TEST_F(FieldConnectionsTest, APairWhoseEndsBothLackTheJoinedNumberIsJoinedWithoutAFault) {
  FieldFile(1, {Connection(4, 2, 27, 2, 1, 25, 0)});
  FieldFile(2, {Connection(7, 1, 25, 1, 2, 27, 0)});
  std::string log, messages;
  RunCaptured(log, messages);
  for (int id : {707, 709, 711, 716, 717})
    EXPECT_EQ(messages.find("[" + std::to_string(id) + "]"), std::string::npos) << messages;
  EXPECT_EQ(FieldPageConnectionTable(1).records[0].PartnerNumber, 7);
  EXPECT_EQ(FieldPageConnectionTable(2).records[0].PartnerNumber, 4);
}

// A partner in the other field that is joined elsewhere is reported (709); a connection
// whose joined number no record of the other field has loses it (717).
TEST_F(FieldConnectionsTest, PartnersThatDoNotPointBackAreReported) {
  FieldFile(1, {Connection(7, 1, 10, 2, 3, 20, 9), Connection(8, 1, 12, 2, 3, 22, 44)});
  FieldFile(2, {Connection(9, 3, 20, 1, 1, 10, 5)});
  std::string log, messages;
  RunCaptured(log, messages);
  EXPECT_NE(messages.find("[709]"), std::string::npos) << messages;
  EXPECT_NE(messages.find("[717]"), std::string::npos) << messages;
  EXPECT_EQ(FieldPageConnectionTable(1).records[1].PartnerNumber, 0);
  // The partner's line leads to where it points: page 1 of field 1.
  const size_t partner = log.find("Párja mutat");
  ASSERT_NE(partner, std::string::npos) << log;
  const std::string line = log.substr(partner, log.find('\n', partner) - partner);
  EXPECT_NE(line.find(";1;1;0;1;"), std::string::npos) << line;
}

// A record of another field joined to R's number while R is joined elsewhere (707):
// R's line leads to its target in the field it points into.
TEST_F(FieldConnectionsTest, AThirdFieldsConnectionToTheSameNumberIsReportedAtTheTarget) {
  FieldFile(1, {Connection(7, 1, 10, 2, 3, 20, 9)});
  FieldFile(2, {Connection(9, 3, 20, 1, 1, 10, 7), Connection(11, 4, 30, 1, 1, 10, 7)});
  std::string log, messages;
  RunCaptured(log, messages);
  EXPECT_NE(messages.find("[707]"), std::string::npos) << messages;
  const size_t target = log.find("Célja");
  ASSERT_NE(target, std::string::npos) << log;
  const std::string line = log.substr(target, log.find('\n', target) - target);
  EXPECT_NE(line.find(";1;2;0;3;"), std::string::npos) << line;
}

PageWireRecord Labelled(PageWireRecord r, const char* label) {
  std::snprintf(r.ConnectionName, sizeof r.ConnectionName, "%s", label);
  return r;
}

struct FieldCase {
  const char* name;
  std::vector<PageWireRecord> first, second;  // fields 1 and 2
  std::set<int> faults;                       // of the report's faults, those listed
  bool unloadedReported = false;              // the option of reporting unloaded targets
};

class FieldConnectionFaultTest : public FieldConnectionsTest, public ::testing::WithParamInterface<FieldCase> {
 protected:
  static void Fill(int field, const std::vector<PageWireRecord>& records) {
    const int kept = FieldUnit().currentField;
    FieldUnit().currentField = field;
    PageConnectionTable& t = CurrentPageConnectionTable();
    t.count = 0;
    for (const PageWireRecord& r : records) t.records[t.count++] = r;
    ASSERT_EQ(WritePageWireFile(), 0);
    FieldUnit().currentField = kept;
  }
};

// The report over two fields' records: exactly the case's faults are listed among those
// the report can give.
TEST_P(FieldConnectionFaultTest, ListsTheFaultsOfItsRecords) {
  Fill(1, GetParam().first);
  Fill(2, GetParam().second);
  // The module's settings record, with the option word at byte 6486.
  std::vector<uint8_t> settings(8192, 0);
  uint8_t* const kept = ModuleGlobalsRecord().settings;
  ModuleGlobalsRecord().settings = settings.data();
  SettingsWordSet(6486, GetParam().unloadedReported ? 4 : 0);
  std::string log, messages;
  RunCaptured(log, messages);
  ModuleGlobalsRecord().settings = kept;
  std::set<int> listed;
  for (int id : {707, 709, 711, 712, 716, 717, 722, 723, 725})
    if (messages.find("[" + std::to_string(id) + "]") != std::string::npos) listed.insert(id);
  EXPECT_EQ(listed, GetParam().faults) << messages;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FieldConnectionFaultTest,
    ::testing::Values(
        FieldCase{"AJoinedPair", {Connection(7, 1, 10, 2, 1, 20, 9)}, {Connection(9, 1, 20, 1, 1, 10, 7)}, {}},
        // Field 2's connection is joined to 7, which is joined to nothing (711): 7 is not
        // joined to it either.
        FieldCase{"OneJoinedToAConnectionWithoutAJoin", {Connection(7, 1, 10, 2, 1, 20, 0)},
                  {Connection(9, 1, 30, 1, 1, 10, 7)}, {707, 709, 711}},
        // 7's joined number 44 is nobody's (717); field 2's connection joined to 7 is then
        // not 7's.
        FieldCase{"OneJoinedToAConnectionWhosePartnerIsLost", {Connection(7, 1, 10, 2, 1, 20, 44)},
                  {Connection(9, 1, 30, 1, 1, 10, 7)}, {707, 709, 717}},
        FieldCase{"OneLabelTwiceTowardsAField",
                  {Labelled(Connection(7, 1, 10, 2, 0, 0, 0), "K"), Labelled(Connection(8, 1, 12, 2, 0, 0, 0), "K")},
                  {},
                  {722}},
        FieldCase{"JoinedByLabelAgainstItsNumber", {Labelled(Connection(7, 1, 10, 2, 1, 20, 5), "L")},
                  {Labelled(Connection(9, 1, 30, 1, 0, 0, 0), "L")}, {723}},
        FieldCase{"AJoinedPairWithTwoLabels", {Labelled(Connection(7, 1, 10, 2, 1, 20, 9), "A")},
                  {Labelled(Connection(9, 1, 20, 1, 1, 10, 7), "B")}, {725}},
        FieldCase{"ATargetInAFieldNotRead", {Connection(7, 1, 10, 3, 1, 20, 0)}, {}, {712}, true},
        FieldCase{"ATargetInAFieldNotReadUnreported", {Connection(7, 1, 10, 3, 1, 20, 0)}, {}, {}, false}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// The second connection with one label towards a field ends in '*'.
TEST_F(FieldConnectionsTest, TheSecondLabelTowardsOneFieldEndsInAStar) {
  FieldFile(1, {Labelled(Connection(7, 1, 10, 2, 0, 0, 0), "K"), Labelled(Connection(8, 1, 12, 2, 0, 0, 0), "K")});
  FieldFile(2, {});
  StartMultiFieldConnections(0, 0);
  EXPECT_STREQ(FieldPageConnectionTable(1).records[0].ConnectionName, "K");
  EXPECT_STREQ(FieldPageConnectionTable(1).records[1].ConnectionName, "K*");
}

// A core of cable 3 of field 1's cable file leaves field 1 through a page connection into
// field 2, where a terminal stands: field 2's field connect cables file gets the cable
// with its 7 cores (a 147-byte block) and the core's arrival cell; field 1, which nothing
// enters, gets no file.
TEST_F(FieldConnectionsTest, ACableCoreCrossingIntoAnotherFieldIsWrittenToThatFieldsFile) {
  const std::filesystem::path into = Linux("Mintaprojekt.All/MEZO__2/Kabelok.000");
  const std::filesystem::path from = Linux("Mintaprojekt.All/MEZO__1/Kabelok.000");
  std::filesystem::remove(into);
  std::filesystem::remove(from);
  CableCrossingIntoFieldTwo();
  StartMultiFieldConnections(0, 0);
  EXPECT_FALSE(Listed(771));
  EXPECT_FALSE(Listed(772));
  EXPECT_FALSE(std::filesystem::exists(from));
  std::ifstream in(into, std::ios::binary);
  ASSERT_TRUE(in) << into;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), size_t{kFieldConnectHeaderSize + kFieldConnectEntrySize + 7 * 21});
  EXPECT_EQ(std::memcmp(bytes.data(), kFieldConnectIdV100, kFieldConnectIdSize), 0);
  int32_t count = 0;
  std::memcpy(&count, bytes.data() + kFieldConnectIdSize, sizeof count);
  EXPECT_EQ(count, 1);
  FieldConnectCableEntry entry;
  std::memcpy(&entry, bytes.data() + kFieldConnectHeaderSize, sizeof entry);
  EXPECT_EQ(entry.CoreBlockOffset, kFieldConnectHeaderSize + kFieldConnectEntrySize);
  EXPECT_EQ(entry.DrawingField, 0) << "field 1 of the page connection, minus 1";
  EXPECT_EQ(entry.CableField, 0);
  EXPECT_EQ(entry.CableNumber, 3);
  EXPECT_EQ(entry.data.CoreCount, 7);
  CableSearchCore core;
  std::memcpy(&core, bytes.data() + entry.CoreBlockOffset + sizeof core, sizeof core);
  EXPECT_EQ(core.ArrivalPage, 3);
  EXPECT_EQ(core.ArrivalColumn, 10);
  EXPECT_EQ(core.ArrivalRow, 20);
  EXPECT_EQ(core.Connected, 1);
  EXPECT_STREQ(core.CoreName, "BK2");
  std::memcpy(&core, bytes.data() + entry.CoreBlockOffset, sizeof core);
  EXPECT_EQ(core.ArrivalPage, 0) << "core 1 does not arrive";
}

// A later run over field 2 alone cannot see field 1's page connections: the cable that
// comes in from field 1 stays in field 2's list, whole, until a run that reads field 1
// finds it gone.
TEST_F(FieldConnectionsTest, ARunWithoutTheCablesFieldKeepsItsCableInTheReceivingFieldsFile) {
  const std::filesystem::path into = Linux("Mintaprojekt.All/MEZO__2/Kabelok.000");
  std::filesystem::remove(into);
  CableCrossingIntoFieldTwo();
  StartMultiFieldConnections(0, 0);
  auto bytes = [&into] {
    std::ifstream in(into, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::vector<char> both = bytes();
  ASSERT_EQ(both.size(), size_t{kFieldConnectHeaderSize + kFieldConnectEntrySize + 7 * 21});

  AnalysisFieldMarks()[0] = 0;
  StartMultiFieldConnections(0, 0);
  EXPECT_FALSE(Listed(772));
  EXPECT_EQ(bytes(), both) << "field 1's cable with its cores, as the run over both fields wrote it";

  AnalysisFieldMarks()[0] = 1;
  FieldFile(1, {});
  StartMultiFieldConnections(0, 0);
  const std::vector<char> gone = bytes();
  ASSERT_EQ(gone.size(), size_t{kFieldConnectHeaderSize});
  int32_t count = -1;
  std::memcpy(&count, gone.data() + kFieldConnectIdSize, sizeof count);
  EXPECT_EQ(count, 0);
}

// Without a core mark behind the connection, no field connect cables file is written.
TEST_F(FieldConnectionsTest, NoCableCrossingWritesNoFile) {
  const std::filesystem::path into = Linux("Mintaprojekt.All/MEZO__2/Kabelok.000");
  std::filesystem::remove(into);
  FieldFile(1, {Connection(7, 1, 10, 2, 3, 20, 9)});
  FieldFile(2, {Connection(9, 3, 20, 1, 1, 10, 7)});
  StartMultiFieldConnections(0, 0);
  EXPECT_FALSE(std::filesystem::exists(into));
}

// A page connector of field 1 at (10, 10) of page 1 whose target is in field 2: its
// labels say what the target's record reaches there; a target that does not point back
// is reported (652), a target field not in use gives the fault labels (682), and one in
// the own field is left alone.
TEST_F(FieldConnectionsTest, AFieldConnectionsLabelsSayWhatItReachesInTheOtherField) {
  auto connector = [](int targetField) {
    logical::ClearLogicalPage();
    *logical::LogicalWordRef(1, 10, 10) = 1 | 0x20000;
    *logical::LogicalWordRef(3, 10, 10) = logical::kKindPageConnector << 1;
    raster::SetPageConnectTarget(10, 10, targetField, 3, 10, 20);
  };
  auto labels = [] {
    raster::PointLabelText read[2];
    raster::RasterPointLabelsRead(10, 10, read);
    return std::string(read[0].text) + "|" + read[1].text;
  };
  PageWireRecord terminal = Connection(9, 3, 20, 1, 1, 10, 7);
  terminal.State = 3;
  terminal.PlaceField = 2;
  std::strcpy(terminal.PlaceName, "B7");
  std::strcpy(terminal.DeviceText, "X1");
  std::strcpy(terminal.Element.TextB, "5");
  FieldFile(2, {terminal});
  // The settings record of the module, with "show what the connection reaches" on.
  std::vector<uint8_t> settings(sizeof(ProjectSettingsRecord), 0);
  const int32_t on = 1;
  std::memcpy(settings.data() + 3826, &on, sizeof on);
  uint8_t* const keptSettings = ModuleGlobalsRecord().settings;
  ModuleGlobalsRecord().settings = settings.data();
  connector(2);
  RefreshFieldConnectionLabel(1, 0, 10, 10);
  const std::string shown = labels();
  EXPECT_NE(shown.find("X1"), std::string::npos) << shown;
  EXPECT_NE(shown.find("B7"), std::string::npos) << shown;
  EXPECT_FALSE(Listed(652));
  EXPECT_FALSE(Listed(653));

  terminal.PartnerRow = 12;   // points elsewhere
  FieldFile(2, {terminal});
  RefreshFieldConnectionLabel(1, 0, 10, 10);
  EXPECT_TRUE(Listed(652));

  ProjectFieldTitles().flag[1] = 0;
  RefreshFieldConnectionLabel(1, 0, 10, 10);
  EXPECT_TRUE(Listed(682));
  EXPECT_EQ(labels(), cp1250::FromUtf8("Hibás mező!.......") + "|?/?");
  ProjectFieldTitles().flag[1] = 2;

  connector(1);
  raster::RasterPointLabels(10, 10, const_cast<char*>("sajat"), const_cast<char*>("marad"), 1, 0, 0, 0, 3);
  RefreshFieldConnectionLabel(1, 0, 10, 10);
  EXPECT_EQ(labels(), "sajat|marad") << "a connection within the field keeps its labels";
  ModuleGlobalsRecord().settings = keptSettings;
}

// A connection whose target is a cable core of field 2's cable 4 places a foreign core
// mark on the wire leaving it, at the first wire cell with flag bit 1; a mark already on
// the wire is taken away first; with clearOnly the marks only go.
TEST_F(FieldConnectionsTest, AForeignCoreMarkGoesOnTheWireNextToTheConnection) {
  logical::ClearLogicalPage();
  *logical::LogicalWordRef(1, 10, 10) = 1 | 0x20000;
  *logical::LogicalWordRef(3, 10, 10) = logical::kKindPageConnector << 1;
  for (int c = 10; c < 25; ++c) *logical::LogicalWordRef(2, c, 10) |= 2;
  *logical::LogicalWordRef(1, 20, 10) |= 2;
  *logical::LogicalWordRef(1, 14, 10) = 1;   // an old foreign core mark on the wire
  *logical::LogicalWordRef(3, 14, 10) = logical::kKindCableMark1 << 1;
  EXPECT_EQ(PlaceFieldConnectionCoreMark(0, 1, 10, 10, 2, 2, 4, 3, 0), 0);
  EXPECT_EQ(logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, 14, 10))), 0) << "the old mark is gone";
  EXPECT_EQ(logical::LogicalWord(1, 20, 10) & 0x20001, 0x20001);
  EXPECT_EQ(logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, 20, 10))), logical::kKindCableMark1);
  EXPECT_EQ(logical::CellContentElement(static_cast<uint32_t>(logical::LogicalWord(3, 20, 10))), 2) << "the target field";
  int32_t fourth = logical::LogicalWord(4, 20, 10);
  EXPECT_EQ(logical::LogicalCellCableIndex(&fourth), 4);
  EXPECT_EQ(logical::LogicalCellCoreNumber(20, 10), 3);
  EXPECT_EQ(PlaceFieldConnectionCoreMark(1, 1, 10, 10, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, 20, 10))), 0) << "cleared only";
}

}  // namespace
