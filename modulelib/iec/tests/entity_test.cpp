// The entity classes against a project database built by the installed scripts:
// statement texts, every class's rows stored and read back, bound values, the new
// row's own ID, checked steps, the version guard and the failure texts.
#include <cmath>
#include <filesystem>
#include <thread>
#include <tuple>

#include "../../frame/tests/sql_fixture.h"
#include "cp1250.h"
#include "iec/dataset_assign.h"
#include "iec/device_functions.h"
#include "iec/entity_columns.h"
#include "iec/entity_query.h"
#include "iec/iec61850_entities.h"
#include "frame/sql_statement.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class EntityTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    ProjectDatabaseCreate();
  }
  void Raw(const char* sql) {
    ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, sql, nullptr, nullptr, nullptr), 0) << sql;
  }
};

TEST_F(EntityTest, StatementTextsCarryParametersInTheColumnOrder) {
  LogicalDevice ld;
  EXPECT_EQ(ld.InsertSql(),
            "INSERT INTO IEC61850_LDEVICE(ID,NAME,DESCRIPTION,REF,STATE,PHDID) VALUES (NULL,?,?,?,?,?)");
  EXPECT_EQ(ld.UpdateSql(),
            "UPDATE IEC61850_LDEVICE SET  NAME=?, DESCRIPTION=?, REF=?, STATE=?,PHDID=? WHERE ID=?");
  Input input;
  EXPECT_EQ(input.OwnColumns(), "LN0ID,GOCBID,DATAATTRIBID");
  EXPECT_EQ(input.InsertSql(),
            "INSERT INTO IEC61850_INPUT(ID,STATE,PLANTYPE,PLANID,POS_FIELD,POS_PAGE,POS_X,POS_Y,"
            "POS_DIR,LN0ID,GOCBID,DATAATTRIBID) VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?)");
  EXPECT_EQ(input.PositionUpdateSql(),
            "UPDATE IEC61850_INPUT SET PLANTYPE=?,PLANID=?,POS_FIELD=?,POS_PAGE=?,POS_X=?,"
            "POS_Y=?,POS_DIR=? WHERE ID=?");
  DeviceFunctionPosition link;
  EXPECT_EQ(link.InsertSql(), "INSERT INTO PLANWISE_DF_POS(ID,POSID,DFID) VALUES (NULL,?,?)");
  OCEntity bare;
  bare.table = "T";
  bare.useSTATE = true;
  EXPECT_EQ(bare.UpdateSql(), "UPDATE T SET  STATE=? WHERE ID=?");
  bare.useSTATE = false;
  EXPECT_EQ(bare.InsertSql(), "INSERT INTO T(ID) VALUES (NULL)");
  EXPECT_EQ(ld.BaseColumnList("T0"), "T0.NAME,T0.DESCRIPTION,T0.REF,T0.STATE,");
  ld.SetOrderBy("NAME");
  EXPECT_EQ(ld.OrderByClause(), " ORDER BY NAME");
}

// The INSERT text is kept for the next entity of the same columns: any change of the
// table, its schema, the base columns in use or the class gives a text of its own.
TEST_F(EntityTest, TheKeptInsertTextFollowsEveryChangeOfItsColumns) {
  const std::string device =
      "INSERT INTO IEC61850_LDEVICE(ID,NAME,DESCRIPTION,REF,STATE,PHDID) VALUES (NULL,?,?,?,?,?)";
  LogicalDevice ld;
  EXPECT_EQ(ld.InsertSql(), device);
  ld.useSTATE = false;
  EXPECT_EQ(ld.InsertSql(),
            "INSERT INTO IEC61850_LDEVICE(ID,NAME,DESCRIPTION,REF,PHDID) VALUES (NULL,?,?,?,?)");
  LogicalDevice other;
  other.schema = "aux";
  EXPECT_EQ(other.InsertSql(), "INSERT INTO aux." + device.substr(12));
  other.schema.clear();
  other.table = "IEC61850_LDEVICE_COPY";
  EXPECT_EQ(other.InsertSql(), "INSERT INTO IEC61850_LDEVICE_COPY" + device.substr(28));
  DataSet set;  // the same base columns and one own column, of another class
  set.table = "IEC61850_LDEVICE";
  EXPECT_EQ(set.InsertSql(), "INSERT INTO IEC61850_LDEVICE(ID,NAME,DESCRIPTION,REF,STATE,LNID) "
                             "VALUES (NULL,?,?,?,?,?)");
  EXPECT_EQ(LogicalDevice().InsertSql(), device);
  OCEntity bare;
  bare.table = "T";
  EXPECT_EQ(bare.InsertSql(), "INSERT INTO T(ID) VALUES (NULL)");
  bare.table = "U";
  EXPECT_EQ(bare.InsertSql(), "INSERT INTO U(ID) VALUES (NULL)");
  // Rows inserted one after another through alternating classes land in their tables.
  PhysicalDevice phd;
  phd.AssignName("IED");
  phd.Insert();
  for (int i = 0; i < 3; ++i) {
    LogicalDevice row(-1, "LD" + std::to_string(i), "", "", 1, phd.ID);
    row.Insert();
    LogicalNode node(-1, "LLN0", "", 0, "", 1, row.ID, "LLN0");
    node.Insert();
    EXPECT_GT(node.ID, 0);
  }
  EXPECT_EQ(LogicalDevice().Query("1=1").size(), 3u);
  EXPECT_EQ(LogicalNode().Query("").size(), 3u);
}

// Stores a filled entity, reads it back by ID into a fresh one and compares the columns.
template <class T>
void RoundTrip(T& stored, const std::function<void(const T&, const T&)>& same) {
  stored.Insert();
  ASSERT_GT(stored.ID, 0);
  T loaded;
  loaded.Select("ID=?", {SqlValue::Of(stored.ID)});
  ASSERT_EQ(loaded.ID, stored.ID);
  same(stored, loaded);
  // An update of every column reads back too.
  stored.STATE = 7;
  stored.Update();
  loaded.Select("ID=?", {SqlValue::Of(stored.ID)});
  EXPECT_EQ(loaded.STATE, stored.useSTATE ? 7 : 1);
  std::vector<T> all = T().Query(std::is_same_v<T, LogicalDevice> || std::is_same_v<T, DataSet> ||
                                         std::is_same_v<T, GooseControlBlock> ||
                                         std::is_same_v<T, PhysicalDevice>
                                     ? "1=1"
                                     : "");
  ASSERT_EQ(all.size(), 1u);
  same(stored, all[0]);
  stored.Delete();
  EXPECT_EQ(stored.ID, -1);
  loaded.Select("ID=?", {SqlValue::Of(loaded.ID)});
  EXPECT_EQ(loaded.ID, -1);
}

const std::string kTricky = "O'Brien's \"Ütés\"; DROP TABLE PHDEVICE; --"_cp.c_str();

TEST_F(EntityTest, EveryClassRoundTripsItsRows) {
  PhysicalDevice pd;
  pd.AssignName(kTricky);
  pd.DESCRIPTION = "Védelem"_cp.c_str();
  pd.FIELDID = 3; pd.APPARATID = 17; pd.FITTINGPLACEID = 2; pd.FITTINGPANELID = 4; pd.COMPOUND = 1;
  pd.SetScdName("IED_T1");
  pd.SetIpAddress("10.0.0.7");
  RoundTrip<PhysicalDevice>(pd, [](const PhysicalDevice& a, const PhysicalDevice& b) {
    EXPECT_EQ(b.NAME, a.NAME);
    EXPECT_EQ(b.DESCRIPTION, a.DESCRIPTION);
    EXPECT_EQ(b.FIELDID, 3);
    EXPECT_EQ(b.APPARATID, 17);
    EXPECT_EQ(b.SCD_NAME, "IED_T1");
    EXPECT_EQ(b.FITTINGPLACEID, 2);
    EXPECT_EQ(b.FITTINGPANELID, 4);
    EXPECT_EQ(b.COMPOUND, 1);
    EXPECT_EQ(b.IPADDRESS, "10.0.0.7");
  });
  LogicalDevice ld(-1, "LD0", "Vezérlés"_cp.c_str(), "", 1, 5);
  EXPECT_EQ(ld.REF, "LD0");
  RoundTrip<LogicalDevice>(ld, [](const LogicalDevice& a, const LogicalDevice& b) {
    EXPECT_EQ(b.NAME, "LD0"); EXPECT_EQ(b.DESCRIPTION, a.DESCRIPTION); EXPECT_EQ(b.REF, "LD0");
    EXPECT_EQ(b.PHDID, 5);
  });
  LogicalNode ln(-1, "XCBR1", "", 3, "XCBR1ref", 1, 9, "Kapcsoló 'A'"_cp.c_str());
  RoundTrip<LogicalNode>(ln, [](const LogicalNode& a, const LogicalNode& b) {
    EXPECT_EQ(b.REF, "XCBR1ref"); EXPECT_EQ(b.SEQ, 3); EXPECT_EQ(b.LDID, 9);
    EXPECT_EQ(b.LN_GRP_TYPE, a.LN_GRP_TYPE);
  });
  Data data(-1, "Pos", "", "", 1, 5, 1);
  RoundTrip<Data>(data, [](const Data&, const Data& b) {
    EXPECT_EQ(b.NAME, "Pos"); EXPECT_EQ(b.REF, "Pos"); EXPECT_EQ(b.LNID, 5); EXPECT_EQ(b.PRESENCE, 1);
  });
  DataSet ds(-1, "DS1", "Adatkészlet"_cp.c_str(), "", 1, 6);
  RoundTrip<DataSet>(ds, [](const DataSet& a, const DataSet& b) {
    EXPECT_EQ(b.DESCRIPTION, a.DESCRIPTION); EXPECT_EQ(b.LNID, 6);
  });
  GooseControlBlock gcb(-1, "GCB1", "", "", 1, 6, 2);
  RoundTrip<GooseControlBlock>(gcb, [](const GooseControlBlock&, const GooseControlBlock& b) {
    EXPECT_EQ(b.LNID, 6); EXPECT_EQ(b.DSID, 2);
  });
  Input in;
  in.LN0ID = 1; in.GOCBID = 2; in.DATAATTRIBID = 3;
  in.PLANTYPE = "CURRENT-COVER"; in.PLANID = 4; in.POS_FIELD = 3; in.POS_PAGE = 2;
  in.POS_X = 12.345678901234; in.POS_Y = -0.000012345; in.POS_DIR = 90;
  RoundTrip<Input>(in, [](const Input& a, const Input& b) {
    EXPECT_EQ(b.LN0ID, 1); EXPECT_EQ(b.GOCBID, 2); EXPECT_EQ(b.DATAATTRIBID, 3);
    EXPECT_EQ(b.PLANTYPE, "CURRENT-COVER"); EXPECT_EQ(b.PLANID, 4);
    EXPECT_EQ(b.POS_FIELD, 3); EXPECT_EQ(b.POS_PAGE, 2);
    EXPECT_EQ(b.POS_X, a.POS_X);  // whole doubles, not six digits
    EXPECT_EQ(b.POS_Y, a.POS_Y);
    EXPECT_EQ(b.POS_DIR, 90);
  });
  DataAttrGocbAssign assign;
  assign.DATAATTRIBID = 8; assign.GOCBID = 9; assign.POS_X = 1.5;
  RoundTrip<DataAttrGocbAssign>(assign, [](const DataAttrGocbAssign&, const DataAttrGocbAssign& b) {
    EXPECT_EQ(b.DATAATTRIBID, 8); EXPECT_EQ(b.GOCBID, 9); EXPECT_EQ(b.POS_X, 1.5);
  });
  DataAttribute da;
  da.AssignName("stVal");
  da.DATAID = 11;
  RoundTrip<DataAttribute>(da, [](const DataAttribute&, const DataAttribute& b) {
    EXPECT_EQ(b.NAME, "stVal"); EXPECT_EQ(b.DATAID, 11);
  });
  DataSetAssign member;
  member.SEQ = 2; member.DATAATTRIBID = 3; member.DATASETID = 4; member.DATAID = 5;
  RoundTrip<DataSetAssign>(member, [](const DataSetAssign&, const DataSetAssign& b) {
    EXPECT_EQ(b.SEQ, 2); EXPECT_EQ(b.DATAATTRIBID, 3); EXPECT_EQ(b.DATASETID, 4); EXPECT_EQ(b.DATAID, 5);
  });
  DeviceFunction df;
  df.DESCRIPTION = "Túláramvédelem"_cp.c_str();
  df.SEQ = 1; df.PHDID = 3; df.LNID = 0;
  df.SetAnsiCode("50/51");
  df.SetAnsiDesc("I>");
  RoundTrip<DeviceFunction>(df, [](const DeviceFunction& a, const DeviceFunction& b) {
    EXPECT_EQ(b.DESCRIPTION, a.DESCRIPTION); EXPECT_EQ(b.GetAnsiCode(), "50/51");
    EXPECT_EQ(b.GetAnsiDesc(), "I>"); EXPECT_EQ(b.PHDID, 3);
  });
  DeviceFunctionPosition dfp;
  dfp.POSID = 4; dfp.DFID = 5;
  RoundTrip<DeviceFunctionPosition>(dfp, [](const DeviceFunctionPosition&, const DeviceFunctionPosition& b) {
    EXPECT_EQ(b.POSID, 4); EXPECT_EQ(b.DFID, 5);
  });
  Position pos;
  pos.SEQ = 11; pos.PLANTYPE = "CURRENT-COVER"; pos.POS_X = 100.25;
  pos.SetElementType("PHD");
  pos.ELEMENTID = 3;
  RoundTrip<Position>(pos, [](const Position&, const Position& b) {
    EXPECT_EQ(b.SEQ, 11); EXPECT_EQ(b.ELEMENTTYPE, "PHD"); EXPECT_EQ(b.ELEMENTID, 3);
    EXPECT_EQ(b.POS_X, 100.25);
  });
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM sqlite_master WHERE name='PHDEVICE'"), 1);
}

TEST_F(EntityTest, TextsAreStoredAsUtf8) {
  PhysicalDevice pd;
  pd.AssignName("Árvíztűrő"_cp.c_str());
  pd.Insert();
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM PHDEVICE WHERE NAME='Árvíztűrő'"), 1);
  // Texts with accents around the length that is converted on the stack, of signs of
  // three bytes in UTF-8 (the euro sign), stored whole and read back the same.
  for (const size_t length : {1u, 127u, 128u, 129u, 400u}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += i % 2 ? 'a' : '\x80';
    PhysicalDevice device;
    device.AssignName(std::string(1, 'D') += std::to_string(length));
    device.DESCRIPTION = text;
    device.Insert();
    EXPECT_EQ(Scalar(0, ("SELECT LENGTH(CAST(DESCRIPTION AS BLOB)) FROM PHDEVICE WHERE ID=" +
                         std::to_string(device.ID)).c_str()),
              static_cast<int>(length / 2 + 3 * (length - length / 2)))
        << length;
    PhysicalDevice back;
    back.Select("ID=?", {SqlValue::Of(device.ID)});
    EXPECT_EQ(back.DESCRIPTION, text) << length;
  }
}

// A statement made of the value pieces carries only marks: a text that would end an SQL
// literal is stored as it stands and the table stays whole.
TEST_F(EntityTest, ValuePiecesBindWhatTheyAreGiven) {
  const std::string hostile = "x'); DROP TABLE PHDEVICE; --";
  SqlText set;
  SqlAssignText(set, "NAME", hostile);
  SqlAssignInt(set, "STATE", 7);
  SqlAssignReal(set, "POS_X", 2.5);
  SqlQuotedValue(set, "a");
  SqlIntValue(set, 3);
  SqlRealValue(set, 0.5);
  EXPECT_EQ(set.text, "NAME=?,STATE=?,POS_X=?,?,?,?,");
  ASSERT_EQ(set.values.size(), 6u);
  EXPECT_EQ(set.values[0].text, hostile);
  EXPECT_EQ(set.values[1].integer, 7);
  EXPECT_EQ(set.values[3].text, "a");
  EXPECT_EQ(set.values[5].real, 0.5);
  PhysicalDevice pd;
  pd.AssignName("P1");
  pd.Insert();
  SqlText update;
  SqlAssignText(update, "NAME", hostile);
  update.text.pop_back();
  update.values.push_back(SqlValue::Of(pd.ID));
  pd.ExecuteSql("UPDATE PHDEVICE SET " + update.text + " WHERE ID=?", update.values);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM PHDEVICE WHERE NAME='x''); DROP TABLE PHDEVICE; --'"), 1);
  pd.UpdateState(4);
  EXPECT_EQ(Scalar(0, "SELECT STATE FROM PHDEVICE"), 4);
  for (const auto& [text, doubled] : std::vector<std::pair<std::string, std::string>>{
           {"", ""}, {"abc", "abc"}, {"it's", "it''s"}, {"''", "''''"}, {"'a'", "''a''"}})
    EXPECT_EQ(SqlQuoteDouble(text), doubled) << text;
}

TEST_F(EntityTest, NewRowTakesItsOwnIdEvenWhenATriggerAddsAnother) {
  Raw("CREATE TRIGGER SHADOW AFTER INSERT ON IEC61850_DATAATTRIB WHEN NEW.NAME <> 'shadow' "
      "BEGIN INSERT INTO IEC61850_DATAATTRIB (NAME) VALUES ('shadow'); END;");
  DataAttribute da;
  da.AssignName("q");
  da.Insert();
  DataAttribute back;
  back.Select("ID=?", {SqlValue::Of(da.ID)});
  EXPECT_EQ(back.NAME, "q");
  EXPECT_EQ(Scalar(0, "SELECT MAX(ID) FROM IEC61850_DATAATTRIB"), da.ID + 1);
  // Insert without force leaves a stored entity alone; with force it is another row.
  const int32_t first = da.ID;
  da.Insert();
  EXPECT_EQ(da.ID, first);
  da.Insert(true);
  EXPECT_GT(da.ID, first);
}

TEST_F(EntityTest, FailuresAreReportedAndThrownWithTheirTags) {
  Raw("CREATE TRIGGER NO_STATE_9 BEFORE UPDATE ON IEC61850_LDEVICE WHEN NEW.STATE = 9 "
      "BEGIN SELECT RAISE(ABORT, 'no'); END;");
  LogicalDevice ld(-1, "LD0", "", "", 1, 1);
  ld.Insert();
  ld.STATE = 9;
  try {
    ld.Update();
    FAIL() << "a refused update passed";
  } catch (const std::string& text) {
    EXPECT_EQ(text, "Statement Error: [006]: Abort due to constraint violation");
  }
  try {
    ld.Select("NOT VALID ((");
    FAIL();
  } catch (const std::string& text) {
    EXPECT_EQ(text, "Query Error: LD_01: SQL error or missing database");
  }
  try {
    ld.Query("NOT VALID ((");
    FAIL();
  } catch (const std::string& text) {
    EXPECT_EQ(text, "Query Error: LD_02: SQL error or missing database");
  }
  DeviceFunctionPosition dfp;
  try {
    dfp.Query("WHERE ((");
    FAIL();
  } catch (const std::string& text) {
    EXPECT_EQ(text, "Lekérdezési PLANWISE_FCN_POS_02: SQL error or missing database"_cp.view());
  }
  // With the report switch the failure also reaches the error list (code 100).
  ld.reportSwitch = true;
  ld.throwSwitch = false;
  g_errorLines.clear();
  ld.ExecuteSql("UPDATE NOSUCH SET X=1");
  ASSERT_EQ(g_errorLines.size(), 1u);
  EXPECT_EQ(g_errorLines[0], "100 Query Error: [008]: SQL error or missing database");
  bool logged = false;
  for (const auto& line : g_logLines) logged |= line.find("UPDATE NOSUCH SET X=1") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(EntityTest, OlderDatabaseRunsNoStatement) {
  LogicalDevice ld(-1, "LD0", "", "", 1, 1);
  ld.Insert();
  const int32_t id = ld.ID;
  SqlSlot(0)->versionNumber = 0;
  LogicalDevice other(-1, "LD1", "", "", 1, 1);
  other.Insert();
  EXPECT_EQ(other.ID, -1);
  ld.Select("this is not SQL");
  EXPECT_EQ(ld.ID, -1);
  EXPECT_TRUE(LogicalDevice().Query("neither").empty());
  SqlSlot(0)->versionNumber = 5;
  ld.LoadById(id);
  EXPECT_EQ(ld.ID, id);
}

TEST_F(EntityTest, QueriesFollowTheRelationsInOrder) {
  PhysicalDevice pd;
  pd.AssignName("IED1");
  pd.FIELDID = 3;
  pd.APPARATID = 17;
  pd.Insert();
  LogicalDevice ld1(-1, "LD1", "", "", 1, pd.ID), ld0(-1, "LD0", "", "", 1, pd.ID);
  ld1.Insert();
  ld0.Insert();
  LogicalNode lln0(-1, "LLN0", "", 0, "", 1, ld0.ID, "");
  LogicalNode xcbr(-1, "XCBR1", "", 1, "", 1, ld1.ID, "");
  lln0.Insert();
  xcbr.Insert();
  Raw("UPDATE IEC61850_LNODE SET REF='' WHERE NAME='XCBR1'");
  LogicalDevice proto;
  proto.SetOrderBy("NAME");
  const auto lds = proto.QueryByPhysicalDevice(pd.ID);
  ASSERT_EQ(lds.size(), 2u);
  EXPECT_EQ(lds[0].NAME, "LD0");
  EXPECT_EQ(lds[1].NAME, "LD1");
  LogicalNode nodeProto;
  nodeProto.SetOrderBy("T0.NAME");  // the join brings further NAME columns
  const auto nodes = nodeProto.QueryOfDevice(pd.ID);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[1].NAME, "XCBR1");
  EXPECT_EQ(nodes[1].REF, "XCBR1");      // an empty REF gives the NAME in a query
  LogicalNode one;
  one.Select("NAME='XCBR1'");
  EXPECT_EQ(one.REF, "");                // the single-row select keeps it empty
  one.SelectLln0(ld0.ID);
  EXPECT_EQ(one.ID, lln0.ID);
  LogicalDevice found;
  found.SelectLd0(pd.ID);
  EXPECT_EQ(found.ID, ld0.ID);
  PhysicalDevice byPlace;
  byPlace.LoadByFieldApparat(3, 17);
  EXPECT_EQ(byPlace.ID, pd.ID);
  byPlace.LoadByFieldApparat(3, 18);
  EXPECT_EQ(byPlace.ID, -1);
  EXPECT_EQ(byPlace.NAME, "");

  Position p0, p1;
  p0.SetElementType("PHD"); p0.ELEMENTID = pd.ID; p0.SEQ = 0; p0.Insert();
  p1.SetElementType("PHD"); p1.ELEMENTID = pd.ID; p1.SEQ = 1; p1.Insert();
  DeviceFunction df;
  df.PHDID = pd.ID;
  df.Insert();
  DeviceFunctionPosition link;
  link.POSID = p1.ID;
  link.DFID = df.ID;
  link.Insert();
  Position proto2;
  proto2.SetOrderBy("SEQ");
  const auto shown = proto2.QueryOfDeviceFunction(df.ID, pd.ID);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].SEQ, 1);
  EXPECT_EQ(proto2.QueryOfElement("PHD", pd.ID).size(), 2u);
  Position byseq;
  byseq.SelectByElementSeq("PHD", pd.ID, 0);
  EXPECT_EQ(byseq.ID, p0.ID);
  DeviceFunctionPosition pair;
  pair.SelectByPair(p1.ID, df.ID);
  EXPECT_EQ(pair.ID, link.ID);
  EXPECT_EQ(DeviceFunction().QueryOfDevice(pd.ID).size(), 1u);

  DataSetAssign m1, m2;
  m1.DATASETID = m2.DATASETID = 4;
  m1.Insert();
  m2.Insert();
  auto members = QueryDataSetAssignsOfDataSet(4);
  EXPECT_EQ(members.size(), 2u);
  const size_t room = members.capacity();
  EntityVectorClear(members);
  EXPECT_TRUE(members.empty());
  EXPECT_EQ(members.capacity(), room);
  // A select that finds nothing leaves a new entity, its own columns cleared too.
  DeviceFunction none = df;
  none.Select("ID=?", {SqlValue::Of(-5)});
  EXPECT_EQ(none.ID, -1);
  EXPECT_EQ(none.PHDID, 0);
  EXPECT_EQ(none.ANSICODE, "");
  Position cleared = byseq;
  cleared.Clear();
  EXPECT_EQ(cleared.ID, -1);
  EXPECT_EQ(cleared.ELEMENTID, 0);
  EXPECT_EQ(cleared.ELEMENTTYPE, "");
  EXPECT_TRUE(QueryDataSetAssignsOfDataSet(5).empty());
}

}  // namespace

namespace {

// A hold keeps a query's statement for the next parent: the rows are those of a query
// without it, the statement stays out of the connection's cache while the hold lives and
// goes back to it when the hold ends; a hold on another thread is not this one's.
TEST_F(EntityTest, AHeldQueryGivesTheSameRowsAndReturnsItsStatementAtTheEnd) {
  PhysicalDevice device;
  device.AssignName("IED_HOLD");
  device.FIELDID = 1;
  device.Insert();
  std::vector<int32_t> ids;
  for (const char* name : {"LD_B", "LD_A", "Elosztó"_cp.c_str()}) {
    LogicalDevice ld(-1, name, "", "", 1, device.ID);
    ld.Insert();
    ids.push_back(ld.ID);
  }
  auto names = [&](int32_t parent) {
    LogicalDevice proto;
    proto.SetOrderBy("NAME");
    std::vector<std::string> out;
    for (const LogicalDevice& ld : proto.QueryByPhysicalDevice(parent)) out.push_back(ld.NAME);
    return out;
  };
  const std::vector<std::string> plain = names(device.ID);
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain[0], "Elosztó"_cp.c_str());
  EXPECT_EQ(plain[2], "LD_B");
  SqlStatementCacheClear(0);
  {
    EntityStatementHold hold;
    EXPECT_EQ(names(device.ID), plain);
    EXPECT_EQ(names(-5), std::vector<std::string>{});  // the same statement, rebound
    EXPECT_EQ(names(device.ID), plain);
    EXPECT_EQ(SqlStatementCacheSize(0), 0);
    // A statement in use by this hold is none of another thread's.
    std::thread other([] { EXPECT_EQ(EntityStatementHold::Statement(0, "SELECT 1"), nullptr); });
    other.join();
  }
  EXPECT_EQ(SqlStatementCacheSize(0), 1);
  EXPECT_EQ(names(device.ID), plain);
}

}  // namespace

namespace {

// Within one hold a statement is found by its text and its connection slot only: two
// texts that differ by one word each keep their own, a slot without a connection gets
// none, and a held statement that no longer fits the schema fails as a fresh one would
// and fits it again when the table is back.
TEST_F(EntityTest, AHeldStatementServesOnlyItsOwnTextAndOutlivesSchemaChanges) {
  PhysicalDevice device;
  device.AssignName("IED_TEXTS");
  device.FIELDID = 1;
  device.Insert();
  for (const char* name : {"LD_B", "LD_C", "LD_A"}) LogicalDevice(-1, name, "", "", 1, device.ID).Insert();
  auto names = [&](const char* order) {
    LogicalDevice proto;
    proto.SetOrderBy(order);
    std::string out;
    for (const LogicalDevice& ld : proto.QueryByPhysicalDevice(device.ID)) out += ld.NAME + " ";
    return out;
  };
  auto others = [&](const char* condition) {
    LogicalDevice proto;
    proto.SetOrderBy("NAME");
    std::string out;
    for (const LogicalDevice& ld : proto.Query(condition, {SqlValue::Of(device.ID)})) out += ld.NAME + " ";
    return out;
  };
  EntityStatementHold hold;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(names("NAME"), "LD_A LD_B LD_C ");
    EXPECT_EQ(names("NAME DESC"), "LD_C LD_B LD_A ");
    EXPECT_EQ(others("PHDID=? AND NAME<>'LD_B'"), "LD_A LD_C ");
    EXPECT_EQ(others("PHDID=? AND NAME<>'LD_C'"), "LD_A LD_B ");
  }
  EXPECT_NE(EntityStatementHold::Statement(0, "SELECT 1"), nullptr);
  for (const int slot : {1, -1, 4}) EXPECT_EQ(EntityStatementHold::Statement(slot, "SELECT 1"), nullptr) << slot;

  Raw("ALTER TABLE IEC61850_LDEVICE RENAME TO LDEVICE_AWAY");
  EXPECT_THROW(names("NAME"), std::string);
  Raw("ALTER TABLE LDEVICE_AWAY RENAME TO IEC61850_LDEVICE");
  EXPECT_EQ(names("NAME"), "LD_A LD_B LD_C ");
  // A column added under the held statement: the rows still come whole.
  Raw("ALTER TABLE IEC61850_LDEVICE ADD COLUMN EXTRA INTEGER");
  EXPECT_EQ(names("NAME DESC"), "LD_C LD_B LD_A ");
}

// Every row QueryEach hands over is the query's row of the same place, by the fields
// `fields` ties together.
template <class E, class Fields>
void EachMatchesQuery(const char* condition, int32_t parent, Fields fields) {
  const std::vector<E> rows = E().Query(condition, {SqlValue::Of(parent)});
  size_t n = 0;
  E().QueryEach(condition, {SqlValue::Of(parent)}, [&](const E& e) {
    EXPECT_EQ(fields(e), fields(rows.at(n++))) << n;
    return true;
  });
  EXPECT_EQ(n, rows.size());
}

// The rows handed one by one in one reused entity are the query's rows field by field:
// a long accented text followed by a short and an empty one, positions on some rows
// only, and a walk that leaves the rows early fails nothing and leaves the statement
// ready for the next parent.
TEST_F(EntityTest, RowsHandedOneByOneAreTheQueryRows) {
  Raw("INSERT INTO IEC61850_DATAATTRIB (NAME,STATE,DATAID) VALUES ('hosszú működési érték',1,7)");
  Raw("INSERT INTO IEC61850_DATAATTRIB (NAME,STATE,DATAID) VALUES ('b',2,7)");
  Raw("INSERT INTO IEC61850_DATAATTRIB (NAME,STATE,DATAID) VALUES ('',3,7)");
  Raw("INSERT INTO IEC61850_DATAATTRIB (NAME,STATE,DATAID) VALUES ('x',1,8)");
  Raw("INSERT INTO IEC61850_INPUT (STATE,LN0ID,GOCBID,DATAATTRIBID,PLANTYPE,POS_FIELD,POS_PAGE,POS_X,POS_Y) "
      "VALUES (1,5,6,7,'Áramút',2,3,1.5,2.5)");
  Raw("INSERT INTO IEC61850_INPUT (STATE,LN0ID,GOCBID,DATAATTRIBID) VALUES (1,5,6,8)");
  EntityStatementHold hold;
  for (int pass = 0; pass < 2; ++pass) {
    const auto attributes = DataAttribute().Query("WHERE T0.DATAID=?", {SqlValue::Of(7)});
    ASSERT_EQ(attributes.size(), 3u);
    EXPECT_EQ(attributes[0].NAME, "hosszú működési érték"_cp.c_str());
    EXPECT_EQ(attributes[2].NAME, "");
    EachMatchesQuery<DataAttribute>("WHERE T0.DATAID=?", 7, [](const DataAttribute& a) {
      return std::tie(a.ID, a.NAME, a.STATE, a.DATAID, a.REF);
    });
    const auto inputs = Input().Query("WHERE T0.LN0ID=?", {SqlValue::Of(5)});
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].PLANTYPE, "Áramút"_cp.c_str());
    EXPECT_EQ(inputs[1].PLANTYPE, "");
    EXPECT_EQ(inputs[1].POS_FIELD, 0);
    EachMatchesQuery<Input>("WHERE T0.LN0ID=?", 5, [](const Input& i) {
      return std::tie(i.ID, i.PLANTYPE, i.POS_FIELD, i.POS_PAGE, i.POS_X, i.POS_Y, i.DATAATTRIBID);
    });
    DataAttribute early;
    size_t n = 0;
    early.QueryEach("WHERE T0.DATAID=?", {SqlValue::Of(7)}, [&](const DataAttribute&) { return ++n < 2; });
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(early.lastResult, SQLITE_ROW);
    std::vector<std::string> other;
    DataAttribute().QueryEach("WHERE T0.DATAID=?", {SqlValue::Of(8)}, [&](const DataAttribute& a) {
      other.push_back(a.NAME);
      return true;
    });
    EXPECT_EQ(other, std::vector<std::string>{"x"});
  }
  // A text read into a member that held a longer one, and NULL, which reads as empty.
  SqlStatement row(0, "SELECT NULL, 'Tűz', 'ab'");
  ASSERT_EQ(row.Step(), SQLITE_ROW);
  std::string text = "hosszú régi szöveg"_cp.c_str();
  row.ColumnTextTo(1, text);
  EXPECT_EQ(text, "Tűz"_cp.c_str());
  row.ColumnTextTo(2, text);
  EXPECT_EQ(text, "ab");
  row.ColumnTextTo(0, text);
  EXPECT_EQ(text, "");
}

// A walk that names the columns it reads gets them as the query has them, and every other
// field as a new entity holds it; a name the class does not know loads every column.
TEST_F(EntityTest, AWalkLoadsTheColumnsItChoosesAndLeavesTheOthersNew) {
  Raw("INSERT INTO IEC61850_INPUT (STATE,LN0ID,GOCBID,DATAATTRIBID,PLANTYPE,POS_FIELD,POS_PAGE,POS_X,POS_Y) "
      "VALUES (2,5,6,7,'Áramút',2,3,1.5,2.5)");
  Raw("INSERT INTO IEC61850_INPUT (STATE,LN0ID,GOCBID,DATAATTRIBID,POS_FIELD,POS_X) VALUES (3,5,9,8,4,7.5)");
  const auto rows = Input().Query("WHERE T0.LN0ID=?", {SqlValue::Of(5)});
  ASSERT_EQ(rows.size(), 2u);
  const Input fresh;
  auto all = [](const Input& i) {
    return std::tie(i.ID, i.STATE, i.LN0ID, i.GOCBID, i.DATAATTRIBID, i.PLANTYPE, i.POS_FIELD, i.POS_PAGE,
                    i.POS_X, i.POS_Y);
  };
  EntityStatementHold hold;
  for (int pass = 0; pass < 2; ++pass) {
    size_t n = 0;
    Input().QueryEach("WHERE T0.LN0ID=?", {SqlValue::Of(5)}, [&](const Input& i) {
      const Input& row = rows.at(n++);
      EXPECT_EQ(std::tie(i.ID, i.GOCBID, i.POS_X), std::tie(row.ID, row.GOCBID, row.POS_X)) << n;
      EXPECT_EQ(std::tie(i.STATE, i.LN0ID, i.DATAATTRIBID, i.PLANTYPE, i.POS_FIELD, i.POS_PAGE, i.POS_Y),
                std::tie(fresh.STATE, fresh.LN0ID, fresh.DATAATTRIBID, fresh.PLANTYPE, fresh.POS_FIELD,
                         fresh.POS_PAGE, fresh.POS_Y)) << n;
      return true;
    }, EntityColumnsChosen<Input>({"GOCBID", "POS_X"}));
    EXPECT_EQ(n, 2u);
    n = 0;
    Input().QueryEach("WHERE T0.LN0ID=?", {SqlValue::Of(5)}, [&](const Input& i) {
      EXPECT_EQ(all(i), all(rows.at(n++))) << n;
      return true;
    }, EntityColumnsChosen<Input>({"GOCBID", "NO_SUCH_COLUMN"}));
    EXPECT_EQ(n, 2u);
  }
}

// A walk made once and run for one parent after another gives each parent the rows the
// class's query gives it, in the same order, with the chosen columns loaded and the
// others new (REF following NAME); a run left early, a run begun inside a run of the same
// walk and a row's work that throws all leave the walk ready for the next parent; a
// walk whose query does not prepare reports and throws under the class's query tag at
// every run.
TEST_F(EntityTest, AWalkRunForManyParentsGivesEachTheQueryRows) {
  Raw("INSERT INTO IEC61850_DATA (NAME,DESCRIPTION,REF,STATE,LNID) VALUES ('b','Működés','rb',1,7)");
  Raw("INSERT INTO IEC61850_DATA (NAME,DESCRIPTION,REF,STATE,LNID) VALUES ('a','','',2,7)");
  Raw("INSERT INTO IEC61850_DATA (NAME,DESCRIPTION,REF,STATE,LNID) VALUES ('c','Tűz','rc',3,8)");
  Data ordered;
  ordered.SetOrderBy("NAME");
  EntityRowWalk<Data> walk(ordered, Data::kQueryShape, Data().LogicalNodeCondition(),
                           EntityColumnsChosen<Data>({"NAME", "DESCRIPTION", "LNID"}));
  const Data fresh;
  auto names = [&](int32_t parent) {
    std::string seen;
    const std::vector<Data> rows = ordered.Query(Data().LogicalNodeCondition(), {SqlValue::Of(parent)});
    walk.Run(parent, [&](const Data& d) {
      const Data& row = rows.at(seen.size() / 2);
      EXPECT_EQ(std::tie(d.ID, d.NAME, d.DESCRIPTION, d.LNID), std::tie(row.ID, row.NAME, row.DESCRIPTION, row.LNID));
      EXPECT_EQ(d.REF, d.NAME);  // not chosen: follows NAME, as a new object's does
      EXPECT_EQ(std::tie(d.STATE, d.PRESENCE), std::tie(fresh.STATE, fresh.PRESENCE));
      seen += d.NAME + " ";
      return true;
    });
    return seen;
  };
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(names(7), "a b ");
    EXPECT_EQ(names(8), "c ");
    EXPECT_EQ(names(9), "");
    EXPECT_EQ(walk.LastResult(), SQLITE_DONE);
  }
  size_t n = 0;
  walk.Run(7, [&](const Data&) { return ++n < 1; });
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(walk.LastResult(), SQLITE_ROW);
  std::string inner;
  walk.Run(7, [&](const Data& outer) {
    if (outer.NAME == "a") walk.Run(8, [&](const Data& d) { return inner += d.NAME, true; });
    inner += outer.NAME;
    return true;
  });
  EXPECT_EQ(inner, "cab");
  EXPECT_THROW(walk.Run(7, [](const Data&) -> bool { throw std::string("row"); }), std::string);
  EXPECT_EQ(names(7), "a b ");

  EntityRowWalk<Data> broken(Data(), Data::kQueryShape, "WHERE T0.NO_SUCH_COLUMN=?");
  for (int run = 0; run < 2; ++run) {
    try {
      broken.Run(7, [](const Data&) { return true; });
      ADD_FAILURE() << "no throw";
    } catch (const std::string& text) {
      EXPECT_EQ(text.rfind("Query Error: DT_02: ", 0), 0u) << text;
    }
  }
}

}  // namespace
