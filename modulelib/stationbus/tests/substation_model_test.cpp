// The substation model tables in a project database made by the installed schema
// scripts: the columns the scripts create against those the classes read and write,
// rows stored through the classes and found again by name and owner, the list queries,
// the failure texts, and a database older than the tables.
#include "../substation_model.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "../../frame/tests/sql_fixture.h"
#include "cp1250.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SubstationModelTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    InstallProjectScripts();
  }
  // A project database of the newest version, or of version 2 (before the tables).
  void Open(bool newest = true) {
    ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 1));
    std::vector<const char*> scripts = {"Potential"};
    if (newest) scripts.insert(scripts.end(), {"iec61850-V3", "links-V5"});
    for (const char* script : scripts) ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, script), 1) << script;
    int32_t version = 0;
    ASSERT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 0);
    ASSERT_EQ(version, newest ? 5 : 2);
    g_logLines.clear();
    g_errorLines.clear();
  }
  sqlite3* Db() { return SqlSlot(0)->connection; }
  void Raw(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(Db(), sql.c_str(), nullptr, nullptr, nullptr), 0) << sql;
  }
  // "name type" of every column of a table, in table order.
  std::vector<std::string> TableColumns(const std::string& table) {
    std::vector<std::string> columns;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(Db(), "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", -1, &st, nullptr), 0);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
      columns.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return columns;
  }
  std::string Text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(Db(), sql.c_str(), -1, &st, nullptr) == 0 && sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        if (c) out += "|";
        const unsigned char* v = sqlite3_column_text(st, c);
        out += v ? reinterpret_cast<const char*>(v) : "NULL";
      }
    }
    sqlite3_finalize(st);
    return out;
  }
};

// The column names the class selects, in its order, with ID first.
std::vector<std::string> ClassColumns(const OCEntity& e) {
  std::vector<std::string> names = {"ID"};
  const std::string list = e.SelectList("");
  size_t start = 0;
  while (start < list.size()) {
    const size_t comma = list.find(',', start);
    names.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return names;
}

TEST_F(SubstationModelTest, TheScriptsMakeTheNineTablesWithTheColumnsOfTheirClasses) {
  Open();
  const stationbus::IEC_Substation substation;
  const stationbus::IEC_Values values;
  const stationbus::IEC_VoltageLevel level;
  const stationbus::IEC_Bay bay;
  const stationbus::IEC_ConnectivityNode node;
  const stationbus::IEC_ConductingEquipment equipment;
  const stationbus::IEC_PowerTransformer transformer;
  const stationbus::IEC_TransformerWinding winding;
  const stationbus::IEC_Terminal terminal;
  const struct {
    const OCEntity& entity;
    const char* table;
    std::vector<std::string> columns;
  } cases[] = {
      {substation, "IEC_S_SUBSTATION", {"ID INTEGER", "NAME TEXT", "DESCRIPTION TEXT", "TEXT TEXT"}},
      {values, "IEC_S_VALUES", {"ID INTEGER", "TYPE TEXT", "VALUE REAL", "MULTIPLIER TEXT"}},
      {level, "IEC_S_VOLTAGELEVEL",
       {"ID INTEGER", "NAME TEXT", "DESCRIPTION TEXT", "TEXT TEXT", "SUBSTATION_ID INTEGER", "VALUES_ID INTEGER"}},
      {bay, "IEC_S_BAY", {"ID INTEGER", "NAME TEXT", "DESCRIPTION TEXT", "TEXT TEXT", "VOLTAGELEVEL_ID INTEGER"}},
      {node, "IEC_S_CONNECTIVITYNODE", {"ID INTEGER", "NAME TEXT", "DESCRIPTION TEXT", "TEXT TEXT", "BAY_ID INTEGER"}},
      {equipment, "IEC_S_CONDUCTINGEQUIPMENT",
       {"ID INTEGER", "NAME TEXT", "DESCRIPTION TEXT", "TEXT TEXT", "TYPE TEXT", "ENTITY_TYPE TEXT",
        "ENTITY_ID INTEGER", "VIRTUAL INTEGER"}},
      {transformer, "IEC_S_POWERTRANSFORMER",
       {"ID INTEGER", "NAME TEXT", "DESCRIPTION TEXT", "TEXT TEXT", "TYPE TEXT", "ENTITY_TYPE TEXT",
        "ENTITY_ID INTEGER", "VIRTUAL INTEGER"}},
      {winding, "IEC_S_TRANSFORMERWINDING",
       {"ID INTEGER", "NAME TEXT", "DESCRIPTION TEXT", "TEXT TEXT", "TYPE TEXT", "POWERTRANSFORMER_ID INTEGER",
        "TAPCHARGER_ID INTEGER", "VIRTUAL INTEGER"}},
      {terminal, "IEC_S_TERMINAL",
       {"ID INTEGER", "NAME TEXT", "DESCRIPTION TEXT", "TEXT TEXT", "ENTITY_TYPE TEXT", "ENTITY_ID INTEGER",
        "NEUTRALPOINT INTEGER", "CONNECTIVITYNODE_ID INTEGER"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(c.entity.table, c.table);
    EXPECT_EQ(c.entity.minimumVersion, 3);
    EXPECT_EQ(TableColumns(c.table), c.columns);
    std::vector<std::string> names;
    for (const std::string& column : c.columns) names.push_back(column.substr(0, column.find(' ')));
    EXPECT_EQ(ClassColumns(c.entity), names);
  }
  EXPECT_EQ(values.InsertSql(), "INSERT INTO IEC_S_VALUES(ID,TYPE,VALUE,MULTIPLIER) VALUES (NULL,?,?,?)");
  EXPECT_EQ(substation.UpdateSql(), "UPDATE IEC_S_SUBSTATION SET  NAME=?, DESCRIPTION=?, TEXT=? WHERE ID=?");
  EXPECT_EQ(terminal.OwnColumns(), "ENTITY_TYPE,ENTITY_ID,NEUTRALPOINT,CONNECTIVITYNODE_ID");
  EXPECT_EQ(substation.OwnColumns(), "");
}

TEST_F(SubstationModelTest, NewObjectsCarryTheirDefaults) {
  const stationbus::IEC_VoltageLevel level;
  EXPECT_EQ(level.ID, -1);
  EXPECT_EQ(level.SUBSTATION_ID, -1);
  EXPECT_EQ(level.VALUES_ID, -1);
  const stationbus::IEC_TransformerWinding winding;
  EXPECT_EQ(winding.POWERTRANSFORMER_ID, -1);
  EXPECT_EQ(winding.TAPCHARGER_ID, -1);
  EXPECT_FALSE(winding.VIRTUAL);
  stationbus::IEC_Terminal terminal(7, "T1", "d", "t", "BAY", 3, 1, 9);
  terminal.Clear();
  EXPECT_EQ(terminal.ID, -1);
  EXPECT_EQ(terminal.NAME, "");
  EXPECT_EQ(terminal.ENTITY_TYPE, "");
  EXPECT_EQ(terminal.ENTITY_ID, -1);
  EXPECT_EQ(terminal.NEUTRALPOINT, 0);
  EXPECT_EQ(terminal.CONNECTIVITYNODE_ID, 0);
  // A copy keeps its own column names when the source is gone.
  auto* source = new stationbus::IEC_ConductingEquipment(1, "Q1", "", "", "CBR", "BAY", 2, true);
  const stationbus::IEC_ConductingEquipment copy(*source);
  delete source;
  EXPECT_EQ(copy.OwnColumns(), "ENTITY_TYPE,ENTITY_ID,VIRTUAL");
  EXPECT_EQ(copy.columnNames[2], "VIRTUAL");
  EXPECT_EQ(copy.TYPE, "CBR");
  EXPECT_TRUE(copy.VIRTUAL);
}

// One substation built through the classes as the model building stores it, each row
// found again by its name and the key of its parent or owner, then changed in place.
TEST_F(SubstationModelTest, RowsAreStoredAndFoundByNameAndOwner) {
  Open();
  stationbus::IEC_Substation substation;
  substation.AssignName("Állomás"_cp.c_str());
  substation.SetDescription("Kelenföld");
  substation.Insert();
  ASSERT_EQ(substation.ID, 1);
  stationbus::IEC_Substation loaded;
  loaded.Select("ID=1");
  EXPECT_EQ(loaded.ID, 1);
  EXPECT_EQ(loaded.NAME, "Állomás"_cp.view());
  EXPECT_EQ(loaded.DESCRIPTION, "Kelenföld");

  stationbus::IEC_Values voltage;
  voltage.VALUE = 0.4;
  voltage.SetMultiplier("k");
  voltage.SetType("V");
  voltage.Insert();
  stationbus::IEC_VoltageLevel level(-1, "E1", "400 kV", "", substation.ID, voltage.ID);
  level.Insert();
  stationbus::IEC_Bay bay(-1, "Mező 1"_cp.c_str(), "", "", level.ID);
  bay.Insert();
  stationbus::IEC_ConnectivityNode node;
  node.AssignName("L1");
  node.BAY_ID = bay.ID;
  node.Insert();
  stationbus::IEC_ConductingEquipment breaker(-1, "Q'1", "", "", "CBR", stationbus::kOwnerBay, bay.ID, true);
  breaker.Insert();
  stationbus::IEC_PowerTransformer transformer(-1, "T1", "", "", "PTR", stationbus::kOwnerBay, bay.ID, false);
  transformer.Insert();
  stationbus::IEC_TransformerWinding winding(-1, "W1", "", "", "PTW", transformer.ID, 4, true);
  winding.Insert();
  stationbus::IEC_Terminal terminal(-1, "T'a", "", "", stationbus::kOwnerConductingEquipment, breaker.ID, 0, node.ID);
  terminal.Insert();
  for (const OCEntity* e : std::vector<const OCEntity*>{&voltage, &level, &bay, &node, &breaker, &transformer,
                                                        &winding, &terminal})
    EXPECT_GT(e->ID, 0) << e->table;
  EXPECT_EQ(Text("SELECT TYPE, typeof(VALUE), VALUE, MULTIPLIER FROM IEC_S_VALUES"), "V|real|0.4|k");
  EXPECT_EQ(Text("SELECT NAME, ENTITY_TYPE, VIRTUAL FROM IEC_S_CONDUCTINGEQUIPMENT"), "Q'1|BAY|1");
  EXPECT_EQ(Text("SELECT VIRTUAL FROM IEC_S_POWERTRANSFORMER"), "0");

  stationbus::IEC_Values v;
  v.Select("ID=?", {SqlValue::Of(voltage.ID)});
  EXPECT_DOUBLE_EQ(v.VALUE, 0.4);
  EXPECT_EQ(v.MULTIPLIER, "k");
  EXPECT_EQ(v.TYPE, "V");
  stationbus::IEC_VoltageLevel l;
  l.SelectByName("E1", substation.ID);
  EXPECT_EQ(l.ID, level.ID);
  EXPECT_EQ(l.VALUES_ID, voltage.ID);
  EXPECT_EQ(l.DESCRIPTION, "400 kV");
  l.SelectByName("E1", substation.ID + 1);  // another substation's level
  EXPECT_EQ(l.ID, -1);
  stationbus::IEC_Bay b;
  b.Select("ID=?", {SqlValue::Of(bay.ID)});
  EXPECT_EQ(b.NAME, "Mező 1"_cp.view());
  EXPECT_EQ(b.VOLTAGELEVEL_ID, level.ID);
  stationbus::IEC_ConnectivityNode n;
  n.SelectByName("L1", bay.ID);
  EXPECT_EQ(n.ID, node.ID);
  stationbus::IEC_ConductingEquipment q;
  q.SelectByName("Q'1", stationbus::kOwnerBay, bay.ID);
  EXPECT_EQ(q.ID, breaker.ID);
  EXPECT_EQ(q.TYPE, "CBR");
  EXPECT_TRUE(q.VIRTUAL);
  q.SelectByName("Q'1", stationbus::kOwnerTransformerWinding, bay.ID);  // same ID, other owner kind
  EXPECT_EQ(q.ID, -1);
  stationbus::IEC_PowerTransformer t;
  t.SelectByName("T1", stationbus::kOwnerBay, bay.ID);
  EXPECT_EQ(t.ID, transformer.ID);
  EXPECT_FALSE(t.VIRTUAL);
  stationbus::IEC_TransformerWinding w;
  w.SelectByName("W1", transformer.ID);
  EXPECT_EQ(w.ID, winding.ID);
  EXPECT_EQ(w.TAPCHARGER_ID, 4);
  EXPECT_EQ(w.TYPE, "PTW");
  stationbus::IEC_Terminal found;
  found.SelectByOwner(node.ID, stationbus::kOwnerConductingEquipment, breaker.ID);
  EXPECT_EQ(found.ID, terminal.ID);
  EXPECT_EQ(found.NAME, "T'a");

  // Changed in place: the same row, no second one.
  found.NEUTRALPOINT = 1;
  found.SetText("csillagpont");
  found.Update();
  EXPECT_EQ(Text("SELECT COUNT(*), NEUTRALPOINT, TEXT FROM IEC_S_TERMINAL"), "1|1|csillagpont");
  w.VIRTUAL = false;
  w.Update();
  EXPECT_EQ(Text("SELECT VIRTUAL FROM IEC_S_TRANSFORMERWINDING"), "0");
  EXPECT_TRUE(g_errorLines.empty());
}

TEST_F(SubstationModelTest, QueriesListTheTableByTheirTail) {
  Open();
  Raw("INSERT INTO IEC_S_CONNECTIVITYNODE (NAME, DESCRIPTION, TEXT, BAY_ID) VALUES "
      "('N2', 'b', '', 5), ('N1', 'a', '', 5), ('N1', 'second', '', 5), ('N3', '', '', 6)");
  stationbus::IEC_ConnectivityNode prototype;
  EXPECT_EQ(prototype.Query("").size(), 4u);
  prototype.SetOrderBy("NAME DESC");
  const auto ordered = prototype.Query("WHERE BAY_ID=?", {SqlValue::Of(5)});
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[0].NAME, "N2");
  EXPECT_EQ(ordered[2].NAME, "N1");
  EXPECT_EQ(ordered[0].DESCRIPTION, "b");
  EXPECT_EQ(ordered[0].BAY_ID, 5);
  // Two nodes of one name under one bay: the first the database delivers.
  stationbus::IEC_ConnectivityNode node;
  node.SelectByName("N1", 5);
  EXPECT_EQ(node.DESCRIPTION, "a");

  // A VIRTUAL above 0 is set, any other value is not.
  Raw("INSERT INTO IEC_S_CONDUCTINGEQUIPMENT (NAME, ENTITY_TYPE, ENTITY_ID, VIRTUAL) VALUES "
      "('A', 'BAY', 1, -1), ('B', 'BAY', 1, 0), ('C', 'BAY', 1, 1), ('D', 'BAY', 1, 2)");
  stationbus::IEC_ConductingEquipment equipment;
  equipment.SetOrderBy("NAME");
  std::vector<bool> flags;
  for (const auto& e : equipment.Query("")) flags.push_back(e.VIRTUAL);
  EXPECT_EQ(flags, (std::vector<bool>{false, false, true, true}));

  Raw("INSERT INTO IEC_S_TERMINAL (NAME, DESCRIPTION, TEXT, ENTITY_TYPE, ENTITY_ID, NEUTRALPOINT, "
      "CONNECTIVITYNODE_ID) VALUES ('T', 'd', 'x', 'TRANSFORMERWINDING', 8, 1, 3)");
  stationbus::IEC_Terminal prototypeTerminal;
  const auto terminals = prototypeTerminal.Query("WHERE ENTITY_TYPE='TRANSFORMERWINDING'");
  ASSERT_EQ(terminals.size(), 1u);
  stationbus::IEC_Terminal single;
  single.Select("ID=?", {SqlValue::Of(terminals[0].ID)});
  for (const stationbus::IEC_Terminal* t : std::vector<const stationbus::IEC_Terminal*>{&terminals[0], &single}) {
    EXPECT_EQ(t->NAME, "T");
    EXPECT_EQ(t->DESCRIPTION, "d");
    EXPECT_EQ(t->TEXT, "x");
    EXPECT_EQ(t->ENTITY_TYPE, "TRANSFORMERWINDING");
    EXPECT_EQ(t->ENTITY_ID, 8);
    EXPECT_EQ(t->NEUTRALPOINT, 1);
    EXPECT_EQ(t->CONNECTIVITYNODE_ID, 3);
  }
  stationbus::IEC_Values values;
  EXPECT_TRUE(values.Query("WHERE ID=1").empty());
}

// A statement that does not prepare throws the class's label with SQLite's text; the
// object of the single read keeps what it had. A missing row is reported only when
// the object asks for it.
TEST_F(SubstationModelTest, FailuresThrowTheLabelOfTheirRead) {
  Open();
  stationbus::IEC_Bay bay(-1, "B", "", "", 1);
  bay.Insert();
  stationbus::IEC_Bay missing;
  missing.notFoundReport = 1;
  missing.Select("ID=?", {SqlValue::Of(99)});
  EXPECT_EQ(missing.ID, -1);
  ASSERT_EQ(g_errorLines.size(), 1u);
  EXPECT_EQ(g_errorLines[0],
            "202 Entity not found: SELECT ID,NAME,DESCRIPTION,TEXT,VOLTAGELEVEL_ID FROM IEC_S_BAY WHERE ID=?");
  // The substation has no own columns: no comma before FROM.
  stationbus::IEC_Substation noSubstation;
  noSubstation.notFoundReport = 1;
  noSubstation.Select("ID=1");
  ASSERT_EQ(g_errorLines.size(), 2u);
  EXPECT_EQ(g_errorLines[1], "202 Entity not found: SELECT ID,NAME,DESCRIPTION,TEXT FROM IEC_S_SUBSTATION WHERE ID=1");
  Raw("DROP TABLE IEC_S_BAY");
  Raw("DROP TABLE IEC_S_CONNECTIVITYNODE");
  stationbus::IEC_Bay kept(5, "kept", "", "", 2);
  try {
    kept.Select("ID=1");
    ADD_FAILURE() << "no throw";
  } catch (const std::string& text) {
    EXPECT_EQ(text, "Query Error: IEC_Bay_02: SQL error or missing database");
  }
  EXPECT_EQ(kept.ID, 5);
  EXPECT_EQ(kept.NAME, "kept");
  const struct {
    std::function<void()> run;
    const char* text;
  } cases[] = {
      {[] { stationbus::IEC_Bay().Query(""); }, "Query Error: IEC_Bay_01: SQL error or missing database"},
      {[] { stationbus::IEC_ConnectivityNode().Query(""); }, "Query Error:ConnectivityNode_02: SQL error or missing database"},
      {[] { stationbus::IEC_ConnectivityNode().SelectByName("x", 1); },
       "Query Error: ConnectivityNode_01: SQL error or missing database"},
  };
  for (const auto& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << "no throw: " << c.text;
    } catch (const std::string& text) {
      EXPECT_EQ(text, c.text);
    }
  }
}

// Before version 3 the tables do not exist and count as absent: nothing runs, nothing
// is reported.
TEST_F(SubstationModelTest, AnOlderProjectDatabaseHasNoModel) {
  Open(false);
  stationbus::IEC_Bay bay(-1, "B", "", "", 1);
  bay.Insert();
  EXPECT_EQ(bay.ID, -1);
  stationbus::IEC_Terminal terminal(4, "T", "", "", "BAY", 2, 1, 3);
  terminal.Update();
  terminal.Select("ID=4");
  EXPECT_EQ(terminal.ID, -1);
  EXPECT_EQ(terminal.NAME, "");
  EXPECT_EQ(terminal.ENTITY_ID, -1);
  stationbus::IEC_VoltageLevel level(3, "E", "", "", 1, 1);
  level.SelectByName("E", 1);
  EXPECT_EQ(level.ID, -1);
  EXPECT_EQ(level.SUBSTATION_ID, -1);
  EXPECT_TRUE(stationbus::IEC_Values().Query("").empty());
  EXPECT_TRUE(stationbus::IEC_PowerTransformer().Query("WHERE ID=1").empty());
  EXPECT_EQ(Text("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'IEC_S_%'"), "0");
  EXPECT_TRUE(g_errorLines.empty());
  EXPECT_TRUE(g_logLines.empty());
}

}  // namespace
