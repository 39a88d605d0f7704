// The SSD file written from element and node lists as the evaluation run leaves them and
// from the logical nodes of a project database: the whole document against a golden file
// (its export time masked), validated by xmllint against the IEC 61850-6 SCL schema, and
// the cases where the document or its messages differ.
#include "stationbus/ssd_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ssd_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "iec/fixed_text_copy.h"
#include "iec/voltage_levels.h"
#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "plans/error_log.h"
#include "frame/xml_file.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "stationbus/topology_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = TARVO_TEST_FIXTURES;

stationbus::SsdElement Equipment(uint8_t field, const char* identifier, const char* device, const char* code,
                     int8_t level, std::initializer_list<int32_t> nodes) {
  stationbus::SsdElement e{};
  e.flags = stationbus::kSsdPrimary;
  e.fieldIndex = field;
  e.fieldNumber = static_cast<uint8_t>(field + 1);
  e.voltageLevel = level;
  FixedTextCopy(e.fieldIdentifier, identifier);
  FixedTextCopy(e.placeDesignation, "A1");
  FixedTextCopy(e.deviceName, device);
  FixedTextCopy(e.equipmentType, code);
  int slot = 0;
  for (int32_t node : nodes) {
    e.terminalNode[slot] = node;
    e.terminalPage[slot] = 2;
    ++slot;
  }
  e.symbolPage = 2;
  e.symbolX = 100.0 + field;
  e.symbolY = 50.25;
  return e;
}

stationbus::NodeEntry Node(uint8_t group, const char* name, uint8_t kind, int32_t number, uint8_t level, double x) {
  stationbus::NodeEntry n{};
  n.group = group;
  n.status = level;
  FixedTextCopy(n.name, name);
  n.kind = kind;
  n.number = number;
  n.page = 2;
  n.x = x;
  n.y = 200.0;
  return n;
}

std::string FileText(const std::string& path) { return SsdFileText(path); }

class SsdFileTest : public SsdModuleTest {
 protected:
  void SetUp() override {
    SsdModuleTest::SetUp();
    ProjectDatabaseCreate();
    IecVoltageLevelsDefault();
    FixedTextCopy(IecVoltageLevelsWorking().level[3].name, "E1");
    FixedTextCopy(IecVoltageLevelsWorking().level[11].name, "N1");
    stationbus::SsdElementListClear();
    stationbus::NodeListClear();
    LogOpen();
  }
  // The export's error log, fresh for the test, single lines only.
  void LogOpen() {
    log_.reset();
    log_ = std::make_unique<ErrorLogCapture>(drive_);
  }
  // The message lines of the log, without their indentation.
  std::vector<std::string> LogLines() {
    ErrorLogClose();
    std::vector<std::string> lines;
    std::istringstream in(FileText(drive_.Linux("io_test.log")));
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t text = line.find_first_not_of(' ');
      if (n >= 2 && text != std::string::npos &&
          (line.compare(text, 12, "System Error") == 0 || line.compare(text, 2, "-<") == 0))
        lines.push_back(line.substr(text));
    }
    LogOpen();
    return lines;
  }
  void TearDown() override {
    log_.reset();
    stationbus::SsdElementListClear();
    stationbus::NodeListClear();
    SsdModuleTest::TearDown();
  }
  void Raw(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, sql.c_str(), nullptr, nullptr, nullptr), 0) << sql;
  }
  // A substation of two levels: the common plans' breaker on level E1 before field 1's
  // transformer, breaker and disconnector, its protection device with four logical
  // nodes, the busbar and the field's nodes; a low-voltage feeder on N1 whose terminal
  // refers past the node list; and what the document leaves out.
  void Substation() {
    Raw("INSERT INTO PHDEVICE (ID, NAME, FIELDID, APPARATID) VALUES (7, 'F1', 1, 12)");
    Raw("INSERT INTO IEC61850_LDEVICE (ID, NAME, PHDID) VALUES (3, 'PROT', 7), (2, 'CTRL', 7)");
    // The database holds UTF-8; the writer gets CP1250.
    Raw("INSERT INTO IEC61850_LNODE (NAME, DESCRIPTION, SEQ, LDID, LN_GRP_TYPE) VALUES "
        "('PTOC1', 'Túláram', 1, 3, 'PTOC'), ('LPHD1', '', 1, 3, 'LPHD'), ('LLN0', 'Alap', 0, 3, 'LLN0'), "
        "('CSWI1', '', 1, 2, 'CSWI')");
    // Nodes: 1 busbar B0, 2 and 3 field H01's L0 and L1, 4 the common plans' L0, 5 N1's L0.
    NodeAdd(Node(0, "BB1", stationbus::kNodeRail, 0, 3, 10));
    NodeAdd(Node(0, "H01", stationbus::kNodeWire, 0, 3, 20));
    NodeAdd(Node(0, "H01", stationbus::kNodeJunction, 1, 3, 30));
    NodeAdd(Node(254, "K01", stationbus::kNodeWire, 0, 3, 40));
    NodeAdd(Node(1, "H02", stationbus::kNodeWire, 0, 11, 50));
    stationbus::SsdElementAdd(Equipment(0, "H01", "Q1", "CBR", 3, {1, 2, 3}));
    stationbus::SsdElementAdd(Equipment(0, "H01", "T1", "PTW", 3, {2, 3, 1}));
    stationbus::SsdElementAdd(Equipment(0, "H01", "Q9", "DIS", 3, {3}));
    stationbus::SsdElement protection = Equipment(0, "H01", "F1", "", 3, {});
    protection.flags = stationbus::kSsdOtherDevice;
    protection.deviceNumber = 12;
    stationbus::SsdElementAdd(protection);
    stationbus::SsdElementAdd(Equipment(254, "K01", "Q0", "CBR", 3, {4}));
    stationbus::SsdElementAdd(Equipment(1, "H02", "Q2", "CBR", 11, {5, 9}));
    stationbus::SsdElementAdd(Equipment(0, "H01", "X1", "XYZ", 3, {2}));   // not a code of the table
    stationbus::SsdElementAdd(Equipment(0, "H01", "X2", "", 3, {2}));      // no code
    stationbus::SsdElementAdd(Equipment(2, "H03", "Q3", "CBR", -1, {}));   // a field without a level
  }
  std::string Write(const std::string& name = "Mintaprojekt.Ssd") {
    stationbus::WriteSsdFile("Mintaprojekt", ("C:\\" + name).c_str(), "Kelenföld"_cp.c_str(), "120/20 kV",
                 "Kovács"_cp.c_str(), 3);
    return FileText(drive_.Linux(name));
  }
  std::string Masked(std::string text) {
    return std::regex_replace(text, std::regex("\\(UTC\\): [^-]*-->"), "(UTC): <time> -->");
  }
  uint8_t Flags(size_t i) { return stationbus::Topology().elements[i].flags; }
  // What xmllint says of a written document against the SCL schema, with the revision
  // the schema fixes; empty when it validates.
  std::string SchemaErrors(std::string text) {
    const size_t at = text.find("revision=\"A\"");
    if (at == std::string::npos) return "no revision=\"A\"";
    text.replace(at, 12, "revision=\"B\"");
    const std::string copy = drive_.Linux("revision-b.Ssd");
    std::ofstream(copy, std::ios::binary) << text;
    const std::string log = drive_.Linux("xmllint.txt");
    const std::string command = "xmllint --noout --schema '" + kFixtures + "/scl-xsd/SCL2007B/SCL.xsd' '" +
                                copy + "' > '" + log + "' 2>&1";
    return std::system(command.c_str()) == 0 ? std::string() : FileText(log);
  }
  // The whole error list as it stands.
  std::string LogText() {
    ErrorLogClose();
    const std::string text = FileText(drive_.Linux("io_test.log"));
    LogOpen();
    return text;
  }

  std::unique_ptr<ErrorLogCapture> log_;
};

TEST_F(SsdFileTest, TheSubstationIsWrittenAsTheGoldenDocument) {
  Substation();
  const std::string written = Masked(Write());
  const std::string golden = kFixtures + "/Mintaprojekt.Ssd";
  if (std::getenv("TARVO_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << written;
  EXPECT_EQ(written, FileText(golden));
  // Exported: the equipment and the protection device; not the elements left out.
  const uint8_t exported[] = {1, 1, 1, 1, 1, 1, 0, 0, 0};
  for (size_t i = 0; i < sizeof exported; ++i)
    EXPECT_EQ((Flags(i) & stationbus::kSsdExported) != 0, exported[i] != 0) << i;
  // The feeder's second terminal refers past the five nodes.
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "System Error [SSD SQL 000]] -<Terminal> Number Error!");
  EXPECT_EQ(lines[1], "-<ConductingEquipment>:+H02-Q2");
}

TEST_F(SsdFileTest, TheDocumentValidatesAgainstTheSclSchema) {
  Substation();
  EXPECT_EQ(SchemaErrors(Write()), "");
}

// What would break the schema is left out of the file with its message, and the rest
// still validates: a terminal on a node without a level (a transformer keeps the winding
// of that slot), a transformer with no winding, a second device of one name in a bay,
// and a busbar named like a field of its level. What the schema allows is written: a
// winding without its terminal, and the terminal on the busbar left out.
TEST_F(SsdFileTest, WhatWouldBreakTheSchemaIsLeftOutWithItsMessage) {
  NodeAdd(Node(0, "BB1", stationbus::kNodeRail, 0, 3, 10));    // 1
  NodeAdd(Node(0, "H01", stationbus::kNodeWire, 0, 3, 20));    // 2
  NodeAdd(Node(1, "H01", stationbus::kNodeRail, 7, 3, 30));    // 3: a busbar named like field H01
  NodeAdd(Node(2, "F01", stationbus::kNodeWire, 0, 255, 40));  // 4: no level
  stationbus::SsdElementAdd(Equipment(0, "H01", "Q1", "CBR", 3, {1, 4}));
  stationbus::SsdElementAdd(Equipment(0, "H01", "Q1", "CBR", 3, {2}));
  stationbus::SsdElementAdd(Equipment(0, "H01", "T1", "PTW", 3, {4}));
  stationbus::SsdElementAdd(Equipment(0, "H01", "T2", "PTW", 3, {}));
  stationbus::SsdElementAdd(Equipment(0, "H01", "Q2", "CBR", 3, {3, 2}));
  stationbus::SsdElementAdd(Equipment(0, "H01", "T3", "PTW", 3, {4, 2}));
  LogText();
  const std::string text = Write("left-out.Ssd");
  EXPECT_EQ(SchemaErrors(text), "") << text;
  EXPECT_EQ(text.find("voltageLevelName=\"\""), std::string::npos) << text;
  EXPECT_EQ(text.find("<ConnectivityNode name=\"B7\""), std::string::npos) << text;
  EXPECT_NE(text.find("cNodeName=\"B7\""), std::string::npos) << text;
  const auto between = [&text](const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.substr(at, text.find(to, at) - at);
  };
  // T1's only slot is on the node without a level, T2 has none, T3's second is on H01.
  const std::string t1 = between("<PowerTransformer name=\"T1\"", "</PowerTransformer>");
  EXPECT_NE(t1.find("<TransformerWinding name=\"W0\" type=\"PTW\">"), std::string::npos) << text;
  EXPECT_EQ(t1.find("<Terminal"), std::string::npos) << text;
  EXPECT_EQ(text.find("\"T2\""), std::string::npos) << text;
  const std::string t3 = between("<PowerTransformer name=\"T3\"", "</PowerTransformer>");
  EXPECT_NE(t3.find("<TransformerWinding name=\"W0\" type=\"PTW\">"), std::string::npos) << text;
  const size_t w1 = t3.find("<TransformerWinding name=\"W1\" type=\"PTW\">");
  ASSERT_NE(w1, std::string::npos) << text;
  EXPECT_EQ(t3.find("<Terminal"), t3.find("<Terminal", w1)) << text;
  EXPECT_NE(t3.find("cNodeName=\"L0\"", w1), std::string::npos) << text;
  const uint8_t exported[] = {1, 0, 1, 0, 1, 1};
  for (size_t i = 0; i < sizeof exported; ++i)
    EXPECT_EQ((Flags(i) & stationbus::kSsdExported) != 0, exported[i] != 0) << i;
  const std::string log = LogText();
  const auto count = [&log](const std::string& id) {
    int n = 0;
    for (size_t at = log.find(":[" + id + "]"); at != std::string::npos; at = log.find(":[" + id + "]", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("2046"), 1) << log;   // T2
  EXPECT_EQ(count("2049"), 3) << log;   // Q1, T1 and T3 on F01
  EXPECT_EQ(count("2050"), 1) << log;
  EXPECT_EQ(count("2051"), 1) << log;
  EXPECT_NE(log.find("=H01+A1-T1"), std::string::npos) << log;
  EXPECT_NE(log.find("=H01+A1-T2"), std::string::npos) << log;
  EXPECT_NE(log.find("H01 (E1)"), std::string::npos) << log;
}

TEST_F(SsdFileTest, DocumentsThatDifferBySetupAndData) {
  // Every device on a field without a level: comments and Header, and no Substation,
  // which the schema wants to hold a voltage level, a transformer or the like.
  stationbus::SsdElementAdd(Equipment(2, "H03", "Q3", "CBR", -1, {}));
  std::string text = Write("empty.Ssd");
  EXPECT_NE(text.find("encoding=\"windows-1250\""), std::string::npos);
  EXPECT_NE(text.find("<Header id=\"Mintaprojekt\" toolID=\"TarvoCAD VOLMARK\"/>\r\n</SCL>"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("<Substation"), std::string::npos);
  EXPECT_EQ(text.find("VoltageLevel"), std::string::npos);

  // The Russian system language declares windows-1251.
  std::snprintf(host_->RcLanguageSuffix, sizeof host_->RcLanguageSuffix, "Rus");
  text = Write("rus.Ssd");
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>", 0), 0u);

  // A protection device without its physical device row: two message lines, no LNode,
  // the device stays unmarked; then one whose logical-device list fails.
  stationbus::SsdElementListClear();
  stationbus::SsdElement protection = Equipment(0, "H01", "F5", "", 3, {});
  protection.flags = stationbus::kSsdOtherDevice;
  protection.deviceNumber = 44;
  stationbus::SsdElementAdd(protection);
  LogLines();
  text = Write("no-device.Ssd");
  EXPECT_EQ(text.find("<LNode"), std::string::npos);
  EXPECT_EQ(Flags(0) & stationbus::kSsdExported, 0);
  std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "System Error [SSD002] -<lNode> Write Error!");
  EXPECT_EQ(lines[1], "-<Phisycal Device not found>:=H01+A1-F5 [1,44]");
  Raw("INSERT INTO PHDEVICE (ID, NAME, FIELDID, APPARATID) VALUES (8, 'F5', 1, 44)");
  Raw("DROP TABLE IEC61850_LDEVICE");
  Write("no-table.Ssd");
  lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "System Error [SSD003] -<lNode> Write Error!");
  EXPECT_EQ(lines[1], "-<Logical Device List Query error>:=H01+A1-F5 [1,44]");
  EXPECT_EQ(Flags(0) & stationbus::kSsdExported, 0);
}

// A file that cannot be created is left alone. A write that fails anywhere (a disk that
// takes nothing, one full after 1,000 bytes or just before the end, a file that may not
// be written) leaves the last SSD as it was, no temporary beside it, reports the file
// and why, and gives false; the next export writes its file whole.
TEST_F(SsdFileTest, AFailingWriteKeepsTheLastFileWhole) {
  Substation();
  EXPECT_FALSE(stationbus::WriteSsdFile("Mintaprojekt", "C:\\no-folder\\x.Ssd", "", "", "", 0));
  EXPECT_FALSE(fs::exists(drive_.Linux("no-folder/x.Ssd")));
  EXPECT_EQ(Flags(0) & stationbus::kSsdExported, 0);
  const std::string last = Write();
  ASSERT_NE(last.find("</SCL>"), std::string::npos);
  struct Case {
    DWORD error;
    DWORD bytesBefore;
    const char* why;
  } const cases[] = {{ERROR_DISK_FULL, 0, "Megtelt a lemez."},
                     {ERROR_DISK_FULL, 1000, "Megtelt a lemez."},
                     {ERROR_DISK_FULL, static_cast<DWORD>(last.size() - 10), "Megtelt a lemez."},
                     {ERROR_ACCESS_DENIED, 0, "Nincs írási jog"}};
  for (const Case& c : cases) {
    g_errorLines.clear();
    PlatformFileFaultSet("Mintaprojekt.Ssd", c.error, c.bytesBefore);
    EXPECT_FALSE(stationbus::WriteSsdFile("Mintaprojekt", "C:\\Mintaprojekt.Ssd", "Kelenföld"_cp.c_str(), "120/20 kV",
                              "Kovács"_cp.c_str(), 3))
        << c.bytesBefore;
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(xml::XmlWriteError(), static_cast<DWORD>(c.error)) << c.bytesBefore;
    EXPECT_EQ(FileText(drive_.Linux("Mintaprojekt.Ssd")), last) << c.bytesBefore;
    ASSERT_FALSE(g_errorLines.empty()) << c.bytesBefore;
    const std::string said = cp1250::ToUtf8(g_errorLines[0]);
    EXPECT_NE(said.find("A fájl nem írható:"), std::string::npos) << said;
    EXPECT_NE(said.find("C:\\Mintaprojekt.Ssd"), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(drive_.Linux("")))
      if (entry.path().extension() == ".tmp") beside.push_back(entry.path().filename().string());
    EXPECT_TRUE(beside.empty()) << beside.front();
  }
  EXPECT_TRUE(stationbus::WriteSsdFile("Mintaprojekt", "C:\\Mintaprojekt.Ssd", "", "", "", 0));
  EXPECT_NE(FileText(drive_.Linux("Mintaprojekt.Ssd")).find("</SCL>"), std::string::npos);
}

TEST(SsdIedNameTest, TheDesignationBecomesAnIecName) {
  const struct {
    const char* field;
    const char* place;
    const char* device;
    const char* name;
  } cases[] = {
      {"H01", "A1", "F1", "H01_A1_F1"},
      {"1H", "", "F1", "H__F1"},
      {"", "", "", "IED"},
      {"Mező"_cp.c_str(), "+", "F.1", "Mez____F_1"},
  };
  for (const auto& c : cases) {
    stationbus::SsdElement e{};
    FixedTextCopy(e.fieldIdentifier, c.field);
    FixedTextCopy(e.placeDesignation, c.place);
    FixedTextCopy(e.deviceName, c.device);
    char out[80];
    stationbus::SsdIedName(e, out, sizeof out);
    EXPECT_STREQ(out, c.name) << c.field;
  }
}

}  // namespace
