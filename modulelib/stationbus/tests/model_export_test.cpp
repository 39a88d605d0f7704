// The substation model of an evaluated field stored in a project database made by the
// installed schema scripts and read back with sqlite: the rows of every table and their
// links, a second export that finds every row again, a renamed device whose old rows go,
// what takes no part, and a substation table that refuses ID 1.
#include "stationbus/model_export.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "../../frame/tests/sql_fixture.h"
#include "../../plans/tests/error_log_capture.h"
#include "cp1250.h"
#include "iec/voltage_levels.h"
#include "../substation_model.h"
#include "stationbus/topology_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint8_t kLevel20kV = 7, kLevel04kV = 11;

class ModelExportTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    ProjectDatabaseCreate();
    IecVoltageLevelsDefault();
    std::memset(&IecBayTableWorking(), 0, sizeof(IecBayTable));
    stationbus::Topology() = stationbus::TopologyLists{};
    // Field E01 (index 0) at 20 kV: busbar S1 with one node, the field's two wire nodes,
    // a breaker between them with a third terminal, a transformer with three windings
    // down to a node at 0,4 kV of field E01.2 (index 1), and a device of no use here.
    Node(stationbus::kNodeRail, 0, kLevel20kV, "S1 20kV", cp1250::FromUtf8("Gyűjtősín").c_str(), "", 0);   // 1
    Node(stationbus::kNodeWire, 0, kLevel20kV, "E01", "Betap", "Mezo", 0);                              // 2
    Node(stationbus::kNodeWire, 0, kLevel20kV, "E01", "Betap", "Mezo", 1);                              // 3
    Node(stationbus::kNodeWire, 1, kLevel04kV, "E01.2", "Eloszto", "", 0);                              // 4
    Node(stationbus::kNodeWire, 2, 255, "F01", "", "", 0);                                              // 5: no level
    Element(stationbus::kSsdPrimary, 0, kLevel20kV, "E01", "Q1", "CBR", {1, 2, 3});
    Element(stationbus::kSsdPrimary, 0, kLevel20kV, "E01", "T1", "PTW", {3, 4, 5});
    Element(stationbus::kSsdPrimary, 0, kLevel20kV, "E01", "X1", "", {2});             // no type code
    Element(stationbus::kSsdPrimary, 0, -1, "E01", "X2", "CBR", {2});                  // no level
    Element(stationbus::kSsdOtherDevice, 1, kLevel04kV, "E01.2", "F9", "", {});
    g_errorLines.clear();
  }

  void Node(uint8_t kind, uint8_t group, uint8_t status, const char* name, const char* text2, const char* text3,
            int32_t number) {
    stationbus::NodeEntry n{};
    n.kind = kind;
    n.group = group;
    n.status = status;
    std::snprintf(n.name, sizeof n.name, "%s", name);
    std::snprintf(n.text2, sizeof n.text2, "%s", text2);
    std::snprintf(n.text3, sizeof n.text3, "%s", text3);
    n.number = number;
    n.page = 1;
    stationbus::Topology().nodes.push_back(n);
  }
  void Element(uint8_t flags, uint8_t field, int8_t level, const char* identifier, const char* name, const char* type,
               std::initializer_list<int32_t> nodes) {
    stationbus::SsdElement e{};
    e.flags = flags;
    e.fieldIndex = field;
    e.voltageLevel = level;
    std::snprintf(e.fieldIdentifier, sizeof e.fieldIdentifier, "%s", identifier);
    std::snprintf(e.fieldName, sizeof e.fieldName, "%s", field == 0 ? "Betap" : "Eloszto");
    std::snprintf(e.deviceName, sizeof e.deviceName, "%s", name);
    std::snprintf(e.equipmentType, sizeof e.equipmentType, "%s", type);
    std::snprintf(e.deviceText, sizeof e.deviceText, "%s szoveg", name);
    std::snprintf(e.deviceDescription, sizeof e.deviceDescription, "%s leiras", name);
    int slot = 0;
    for (int32_t r : nodes) {
      e.terminalNode[slot] = r;
      e.terminalPage[slot] = 1;
      ++slot;
    }
    e.symbolPage = 1;
    stationbus::Topology().elements.push_back(e);
  }
  void Export() {
    for (stationbus::NodeEntry& n : stationbus::Topology().nodes) n.rowId = 0;
    for (stationbus::SsdElement& e : stationbus::Topology().elements) e.flags &= static_cast<uint8_t>(~stationbus::kSsdExported);
    stationbus::ExportSsdDataToSql("Mintaprojekt", "Alallomas", "20/0,4 kV");
  }
  sqlite3* Db() { return SqlSlot(0)->connection; }
  // The rows of a query, columns joined by "|", rows by ";".
  std::string Rows(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    EXPECT_EQ(sqlite3_prepare_v2(Db(), sql.c_str(), -1, &st, nullptr), 0) << sql;
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      if (!out.empty()) out += ";";
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        if (c) out += "|";
        const unsigned char* v = sqlite3_column_text(st, c);
        out += v ? reinterpret_cast<const char*>(v) : "NULL";
      }
    }
    sqlite3_finalize(st);
    return out;
  }
  int Count(const std::string& table) { return Scalar(0, "SELECT COUNT(*) FROM " + table); }
  uint8_t Flags(size_t element) const { return stationbus::Topology().elements[element].flags; }
  // The error list's file as it stands, its lines as UTF-8.
  std::string Log() const {
    std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
    return cp1250::ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  void SubstationRowOneRefused() {
    ASSERT_EQ(sqlite3_exec(Db(), "DELETE FROM IEC_S_SUBSTATION; INSERT INTO IEC_S_SUBSTATION (ID, NAME) VALUES (7, 'Mas')",
                           nullptr, nullptr, nullptr),
              0);
  }

  ErrorLogCapture log_{drive_};
};

TEST_F(ModelExportTest, TheModelOfTheFieldIsStoredWithItsLinks) {
  Export();
  EXPECT_EQ(Rows("SELECT ID, NAME, DESCRIPTION, TEXT FROM IEC_S_SUBSTATION"), "1|Mintaprojekt|Alallomas|20/0,4 kV");
  // The two levels in use, each with its values row.
  EXPECT_EQ(Rows("SELECT l.NAME, l.SUBSTATION_ID, v.TYPE, v.VALUE, v.MULTIPLIER FROM IEC_S_VOLTAGELEVEL l "
                 "JOIN IEC_S_VALUES v ON v.ID = l.VALUES_ID ORDER BY l.ID"),
            "J|1|V|20.0|k;N|1|V|0.4|k");
  // The field bay under 20 kV, the busbar's bay with its description in UTF-8, and the
  // 0,4 kV field's bay.
  EXPECT_EQ(Rows("SELECT b.NAME, b.DESCRIPTION, l.NAME FROM IEC_S_BAY b JOIN IEC_S_VOLTAGELEVEL l "
                 "ON l.ID = b.VOLTAGELEVEL_ID ORDER BY b.ID"),
            "E01|Betap|J;S1 20kV|Gyűjtősín|J;E01.2|Eloszto|N");
  EXPECT_EQ(IecBayTableWorking().bay[0].bayRow, Scalar(0, "SELECT ID FROM IEC_S_BAY WHERE NAME='E01'"));
  EXPECT_EQ(IecBayTableWorking().bay[1].bayRow, Scalar(0, "SELECT ID FROM IEC_S_BAY WHERE NAME='E01.2'"));
  EXPECT_EQ(Rows("SELECT n.NAME, n.DESCRIPTION, b.NAME FROM IEC_S_CONNECTIVITYNODE n JOIN IEC_S_BAY b "
                 "ON b.ID = n.BAY_ID ORDER BY n.ID"),
            "L0|E01|E01;L1|E01|E01;B0|S1 20kV|S1 20kV;L0|E01.2|E01.2");
  for (size_t n = 0; n < 4; ++n) EXPECT_GE(stationbus::Topology().nodes[n].rowId, 1) << n;
  EXPECT_EQ(stationbus::Topology().nodes[4].rowId, 0);   // no voltage level: no row
  // The breaker and the transformer under their bay; X1 and X2 have no row.
  EXPECT_EQ(Rows("SELECT e.NAME, e.TYPE, e.TEXT, e.DESCRIPTION, e.ENTITY_TYPE, b.NAME FROM IEC_S_CONDUCTINGEQUIPMENT e "
                 "JOIN IEC_S_BAY b ON b.ID = e.ENTITY_ID"),
            "Q1|CBR|Q1 szoveg|Q1 leiras|BAY|E01");
  EXPECT_EQ(Rows("SELECT e.NAME, e.TYPE, e.ENTITY_TYPE, b.NAME FROM IEC_S_POWERTRANSFORMER e "
                 "JOIN IEC_S_BAY b ON b.ID = e.ENTITY_ID"),
            "T1|PTW|BAY|E01");
  // Only the breaker's first two terminals; each of the transformer's three slots a
  // winding with one terminal, the one on a node without a level with no node row.
  EXPECT_EQ(Rows("SELECT t.NAME, t.DESCRIPTION, t.TEXT, n.NAME FROM IEC_S_TERMINAL t JOIN IEC_S_CONNECTIVITYNODE n "
                 "ON n.ID = t.CONNECTIVITYNODE_ID WHERE t.ENTITY_TYPE='CONDUCTINGEQUIPMENT' ORDER BY t.ID"),
            "B0|S1 20kV|Q1|B0;L0|E01|Q1|L0");
  EXPECT_EQ(Rows("SELECT w.NAME, w.DESCRIPTION, w.TEXT, t.NAME, t.CONNECTIVITYNODE_ID > 0 FROM IEC_S_TRANSFORMERWINDING w "
                 "JOIN IEC_S_TERMINAL t ON t.ENTITY_ID = w.ID AND t.ENTITY_TYPE='TRANSFORMERWINDING' ORDER BY w.ID"),
            "W0|E01|T1|L1|1;W1|E01.2|T1|L0|1;W2|F01|T1|L0|0");
  // The exported elements are marked; the others are not.
  EXPECT_TRUE(Flags(0) & stationbus::kSsdExported);
  EXPECT_TRUE(Flags(1) & stationbus::kSsdExported);
  EXPECT_FALSE(Flags(2) & stationbus::kSsdExported);
  EXPECT_FALSE(Flags(3) & stationbus::kSsdExported);
  EXPECT_FALSE(Flags(4) & stationbus::kSsdExported);
}

TEST_F(ModelExportTest, ASecondExportFindsEveryRowAndARenamedDeviceLeavesNoOldRows) {
  Export();
  const std::string tables[] = {"IEC_S_VOLTAGELEVEL",         "IEC_S_VALUES",           "IEC_S_BAY",
                                "IEC_S_CONDUCTINGEQUIPMENT",  "IEC_S_CONNECTIVITYNODE", "IEC_S_POWERTRANSFORMER",
                                "IEC_S_TERMINAL",             "IEC_S_TRANSFORMERWINDING"};
  std::string before;
  for (const std::string& table : tables) before += table + ":" + Rows("SELECT * FROM " + table) + "\n";
  Export();
  std::string after;
  for (const std::string& table : tables) after += table + ":" + Rows("SELECT * FROM " + table) + "\n";
  EXPECT_EQ(after, before);

  const int breaker = Scalar(0, "SELECT ID FROM IEC_S_CONDUCTINGEQUIPMENT WHERE NAME='Q1'");
  std::snprintf(stationbus::Topology().elements[0].deviceName, 17, "Q2");
  Export();
  EXPECT_EQ(Rows("SELECT NAME FROM IEC_S_CONDUCTINGEQUIPMENT"), "Q2");
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM IEC_S_TERMINAL WHERE ENTITY_TYPE='CONDUCTINGEQUIPMENT' AND ENTITY_ID=" +
                          std::to_string(breaker)),
            0);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM IEC_S_TERMINAL WHERE ENTITY_TYPE='CONDUCTINGEQUIPMENT'"), 2);
  // The model without the 0,4 kV field: its level, values, bay and node go.
  stationbus::Topology().nodes[3].status = 255;
  stationbus::Topology().elements[4].voltageLevel = -1;
  stationbus::Topology().elements[1].terminalPage[1] = 0;   // the transformer keeps its first winding only
  Export();
  EXPECT_EQ(Rows("SELECT NAME FROM IEC_S_VOLTAGELEVEL"), "J");
  EXPECT_EQ(Count("IEC_S_VALUES"), 1);
  EXPECT_EQ(Rows("SELECT NAME FROM IEC_S_BAY ORDER BY ID"), "E01;S1 20kV");
  EXPECT_EQ(Count("IEC_S_CONNECTIVITYNODE"), 3);
  EXPECT_EQ(Rows("SELECT NAME FROM IEC_S_TRANSFORMERWINDING"), "W0");
}

TEST_F(ModelExportTest, AFieldAtTwoLevelsKeepsOneBayUnderTheLevelTakenLast) {
  Element(stationbus::kSsdPrimary, 0, kLevel04kV, "E01", "Q9", "CBR", {4});
  Export();
  EXPECT_EQ(Rows("SELECT b.NAME, l.NAME FROM IEC_S_BAY b JOIN IEC_S_VOLTAGELEVEL l ON l.ID = b.VOLTAGELEVEL_ID "
                 "WHERE b.NAME='E01'"),
            "E01|N");
  EXPECT_EQ(Rows("SELECT e.NAME, b.NAME FROM IEC_S_CONDUCTINGEQUIPMENT e JOIN IEC_S_BAY b ON b.ID = e.ENTITY_ID "
                 "ORDER BY e.ID"),
            "Q1|E01;Q9|E01");
}

TEST_F(ModelExportTest, ASubstationTableWithoutRowOneEndsTheExportAndKeepsTheTables) {
  Export();
  const int bays = Count("IEC_S_BAY");
  SubstationRowOneRefused();
  std::snprintf(stationbus::Topology().elements[0].deviceName, 17, "Q3");
  Export();
  EXPECT_NE(Log().find("System Error [SSD SQL 003] -<Substation> Substation Create/Update Error!"), std::string::npos)
      << Log();
  // Rolled back: the earlier model stands, nothing of this export is marked or numbered.
  EXPECT_EQ(Rows("SELECT ID, NAME FROM IEC_S_SUBSTATION"), "7|Mas");
  EXPECT_EQ(Rows("SELECT NAME FROM IEC_S_CONDUCTINGEQUIPMENT"), "Q1");
  EXPECT_EQ(Count("IEC_S_BAY"), bays);
  EXPECT_FALSE(Flags(0) & stationbus::kSsdExported);
  EXPECT_EQ(stationbus::Topology().nodes[0].rowId, 0);
}

TEST_F(ModelExportTest, ARolledBackExportKeepsTheMarksTheFileWriterSet) {
  // The SSD file marked Q1 and T1 before the database export, which then fails: the
  // designations of the written file must still go back to the drawing.
  SubstationRowOneRefused();
  for (stationbus::NodeEntry& n : stationbus::Topology().nodes) n.rowId = 0;
  stationbus::Topology().elements[0].flags |= stationbus::kSsdExported;
  stationbus::Topology().elements[1].flags |= stationbus::kSsdExported;
  stationbus::ExportSsdDataToSql("Mintaprojekt", "Alallomas", "20/0,4 kV");
  EXPECT_NE(Log().find("[SSD SQL 003]"), std::string::npos) << Log();
  EXPECT_TRUE(Flags(0) & stationbus::kSsdExported);
  EXPECT_TRUE(Flags(1) & stationbus::kSsdExported);
  EXPECT_FALSE(Flags(2) & stationbus::kSsdExported);
  EXPECT_FALSE(Flags(3) & stationbus::kSsdExported);
}

TEST_F(ModelExportTest, WritersRefuseWithoutTheirCurrentRowsAndANodeStoredTwice) {
  // After an export that found no substation row 1 no current row is set: nothing is
  // written, and nothing logged.
  SubstationRowOneRefused();
  Export();
  const std::string refused = Log();
  char name[16] = "";
  EXPECT_EQ(stationbus::VoltageLevelWrite(0, name, sizeof name), 1);
  EXPECT_STREQ(name, "B");
  EXPECT_EQ(stationbus::BayWrite(0, "E01", "", ""), 1);
  EXPECT_EQ(stationbus::ConnectivityNodeWrite(stationbus::Topology().nodes[0]), 1);
  EXPECT_EQ(stationbus::TerminalWrite(stationbus::kOwnerConductingEquipment, 1, 1, "L0", "", ""), 1);
  EXPECT_EQ(Count("IEC_S_VOLTAGELEVEL") + Count("IEC_S_BAY") + Count("IEC_S_TERMINAL"), 0);
  EXPECT_EQ(Log(), refused);
  ASSERT_EQ(sqlite3_exec(Db(), "UPDATE IEC_S_SUBSTATION SET ID=1", nullptr, nullptr, nullptr), 0);
  Export();
  // A node that already has its row is refused with its message.
  EXPECT_EQ(stationbus::ConnectivityNodeWrite(stationbus::Topology().nodes[0]), 1);
  EXPECT_NE(Log().find("System Error [SSD SQL 033] -<ConnectivityNode> ConnectivityNode Already Definied!"),
            std::string::npos);
  // A terminal reference beyond the node list is logged and skipped; the others stay.
  stationbus::SsdElement breaker = stationbus::Topology().elements[0];
  breaker.terminalNode[0] = 99;
  EXPECT_EQ(stationbus::EquipmentTerminalsWrite(breaker), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("System Error [SSD SQL 020]] -<Terminal> Number Error!"), std::string::npos) << log;
  EXPECT_NE(log.find("-<ConductingEquipment>:+E01-Q1"), std::string::npos) << log;
}

}  // namespace
