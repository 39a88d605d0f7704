// The objects of an apparatus from the applied IED library, against a project database
// built by the installed scripts.
#include "iec/library_objects.h"

#include <cstring>

#include "../../frame/tests/sql_fixture.h"
#include "iec/dataset_assign.h"
#include "iec/ied_library.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class LibraryObjectsTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    ProjectDatabaseCreate();
    AppliedIedLibraryClear();
    LogicalDeviceWorkingSet().clear();
    std::memset(table_, 0, sizeof table_);
    CurrentDeviceFunctionTable() = table_;
  }
  void TearDown() override {
    AppliedIedLibraryClear();
    IedLibraryTablesEmpty(BrowseIedLibrary());
    LogicalDeviceWorkingSet().clear();
    CurrentDeviceFunctionTable() = nullptr;
    SqlTest::TearDown();
  }
  int Count(const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(SqlSlot(0)->connection, sql, -1, &s, nullptr);
    int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  }
  static LogicalDeviceRow LdRecord(int32_t id, const char* name, int32_t flags = 0) {
    LogicalDeviceRow r{};
    r.id = id;
    RecordTextSet(r.name, name);
    RecordTextSet(r.description, "Vezérlés"_cp);
    r.spare = flags;
    return r;
  }
  static LogicalNodeRow NodeRecord(int32_t id, int32_t ld, int32_t ldNumber, const char* cls, int32_t flags = 0) {
    LogicalNodeRow r{};
    r.id = id;
    r.logicalDeviceId = ld;
    r.logicalDeviceNumber = ldNumber;
    RecordTextSet(r.nodeClass, cls);
    RecordTextSet(r.name, cls);
    r.seq = 1;
    r.spare = flags;
    return r;
  }
  void Entry(int index, const char* code, int32_t ld, int32_t node) {
    DeviceFunctionEntry e{};
    RecordTextSet(e.ansiCode, code);
    RecordTextSet(e.ansiShort, code);
    RecordTextSet(e.nodeName, "PTOC");
    e.logicalDeviceId = ld;
    e.logicalNodeId = node;
    e.positions[0] = 40 + index;
    FunctionEntryPut(table_, index, e);
    const int32_t count = std::max(FunctionTableCount(table_), index + 1);
    std::memcpy(table_, &count, 4);
  }
  uint8_t table_[kFunctionTableSize];
};

TEST_F(LibraryObjectsTest, ANewDeviceGetsTheLibrarysLogicalDevicesWithTheirLln0) {
  EXPECT_EQ(LibraryLogicalDevicesCreate(nullptr, 5), 0);  // no library applied
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE"), 0);
  IedLibraryModel& browse = BrowseIedLibrary();
  browse.logicalDevices = {LdRecord(-1, "CTRL"), LdRecord(-2, "PROT"), LdRecord(-3, "SKIP", kLibraryLeftOut)};
  browse.nodes = {NodeRecord(-1, -1, 1, "LLN0"), NodeRecord(-2, -1, 1, "XCBR"), NodeRecord(-3, -2, 2, "PTOC"),
                  NodeRecord(-4, -3, 3, "LLN0")};
  IedLibraryApply();
  EXPECT_EQ(LibraryLogicalDevicesCreate(nullptr, 5), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE WHERE PHDID=5"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE WHERE NAME='SKIP'"), 0);
  // LPHD and LLN0 for CTRL; PROT has no LLN0 record, so no LPHD either; XCBR waits for
  // its device function.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE"), 2);
  const IedLibraryModel& applied = AppliedIedLibrary();
  EXPECT_GT(applied.logicalDevices[0].id, 0);
  EXPECT_EQ(applied.logicalDevices[0].spare & kLibraryDone, kLibraryDone);
  EXPECT_EQ(+applied.logicalDevices[2].id, -3);
  EXPECT_EQ(+applied.nodes[1].logicalDeviceId, +applied.logicalDevices[0].id);
  EXPECT_GT(applied.nodes[0].id, 0);
  EXPECT_EQ(+applied.nodes[1].id, -2);
}

TEST_F(LibraryObjectsTest, ChangedDataSetsGetTheirMembersAndLoseTheRest) {
  Data data(-1, "Pos", "", "", 1, 1, 0);
  data.Insert();
  int32_t attributes[3];
  for (int i = 0; i < 3; ++i) {
    DataAttribute a;
    a.AssignName(std::string(1, 'a').append(std::to_string(i)));
    a.DATAID = data.ID;
    a.Insert();
    attributes[i] = a.ID;
  }
  for (int i : {0, 1}) {
    DataSetAssign assign;
    assign.DATAATTRIBID = attributes[i];
    assign.DATASETID = 7;
    assign.DATAID = data.ID;
    assign.Insert();
  }
  IedLibraryModel& browse = BrowseIedLibrary();
  LibraryDataSetRecord set{};
  set.id = 7;
  set.flags = kLibraryChanged;
  set.members[0] = attributes[1];
  set.members[5] = attributes[2];
  set.members[6] = 9999;  // no such attribute
  browse.dataSets.push_back(set);
  LibraryDataSetRecord emptied{};
  emptied.id = 8;
  emptied.flags = kLibraryChanged;
  browse.dataSets.push_back(emptied);
  DataSetAssign other;
  other.DATAATTRIBID = attributes[0];
  other.DATASETID = 8;
  other.DATAID = data.ID;
  other.Insert();
  IedLibraryApply();
  LibraryGooseChangesWrite(nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTSET_ASSIGN WHERE DATASETID=7"), 2);
  EXPECT_EQ(Count(("SELECT COUNT(*) FROM IEC61850_DTSET_ASSIGN WHERE DATASETID=7 AND DATAATTRIBID=" +
                   std::to_string(attributes[0])).c_str()), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTSET_ASSIGN WHERE DATASETID=8"), 0);
}

TEST_F(LibraryObjectsTest, SavingTheWorkingSetInsertsUpdatesAndDeletes) {
  LogicalDevice kept(-1, "LD0", "", "LD0", 1, 5);
  kept.Insert();
  LogicalDevice gone(-1, "OLD", "", "OLD", 1, 5);
  gone.Insert();
  ASSERT_FALSE(CreateDefaultLogicalNodes(nullptr, gone.ID));
  LogicalNode ptoc(-1, "PTOC1", "", 1, "", 1, gone.ID, "PTOC");
  ptoc.Insert();
  // One stored logical device alone takes every device function.
  Entry(0, "50", 0, 0);
  Entry(1, "51", -2, 0);
  LogicalDeviceWorkingSet() = {kept};
  ApparatusLogicalDevicesSave(nullptr, 5);
  EXPECT_EQ(+FunctionEntryGet(table_, 1).logicalDeviceId, kept.ID);
  // The removed one went with its LLN0 and LPHD, not with its other nodes.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE"), 1);

  LogicalDevice renamed = kept;
  renamed.DESCRIPTION = std::string("Új"_cp);
  LogicalDevice added(-100, "PROT", "", "PROT", 1, 0);
  LogicalDeviceWorkingSet() = {renamed, added};
  Entry(1, "51", -100, 0);  // the logical devices box's temporary ID of PROT
  ApparatusLogicalDevicesSave(nullptr, 5);
  const LogicalDevice& stored = LogicalDeviceWorkingSet()[1];
  EXPECT_GT(stored.ID, 0);
  EXPECT_EQ(stored.OLDID, -2);
  EXPECT_EQ(+FunctionEntryGet(table_, 1).logicalDeviceId, stored.ID);
  EXPECT_EQ(+FunctionEntryGet(table_, 0).positions[0], 40);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE WHERE DESCRIPTION='Új'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE"), 3);  // PTOC1 + LLN0, LPHD of PROT
}

// Two logical devices made in the logical devices box (-100, -101) and the functions the
// node assignment gave them: each function finds its own device's stored ID, whatever
// the devices' places in the set; a function of the stored device keeps it.
TEST_F(LibraryObjectsTest, FunctionsOfNewLogicalDevicesTakeTheIdsTheirDevicesGetStored) {
  LogicalDevice ld0(-1, "LD0", "", "LD0", 1, 5);
  ld0.Insert();
  LogicalDevice ld1(-100, "LD1", "", "LD1", 1, 0), ld2(-101, "LD2", "", "LD2", 1, 0);
  LogicalDeviceWorkingSet() = {ld0, ld2, ld1};
  Entry(0, "50", -100, 0);
  Entry(1, "51N", -101, 0);
  Entry(2, "52", ld0.ID, 0);
  ApparatusLogicalDevicesSave(nullptr, 5);
  const std::vector<LogicalDevice>& set = LogicalDeviceWorkingSet();
  ASSERT_EQ(set.size(), 3u);
  ASSERT_GT(set[1].ID, 0);
  ASSERT_GT(set[2].ID, 0);
  EXPECT_EQ(+FunctionEntryGet(table_, 0).logicalDeviceId, set[2].ID) << "LD1";
  EXPECT_EQ(+FunctionEntryGet(table_, 1).logicalDeviceId, set[1].ID) << "LD2";
  EXPECT_EQ(+FunctionEntryGet(table_, 2).logicalDeviceId, ld0.ID);
}

TEST_F(LibraryObjectsTest, FunctionNodeContentComesFromTheLibraryOrTheDatabase) {
  Entry(0, "50", 1, 0);
  EXPECT_FALSE(FunctionNodeHasContent(nullptr, 0));  // no logical node: no query
  Entry(1, "51", 1, 77);
  EXPECT_FALSE(FunctionNodeHasContent(nullptr, 1));
  DataSet set(-1, "DS1", "", "", 1, 77);
  set.Insert();
  EXPECT_TRUE(FunctionNodeHasContent(nullptr, 1));
  // With a library applied, the library decides.
  IedLibraryModel& browse = BrowseIedLibrary();
  browse.nodes = {NodeRecord(-5, -1, 1, "PTOC")};
  std::vector<uint8_t> libTable(kFunctionTableSize, 0);
  DeviceFunctionEntry e{};
  RecordTextSet(e.ansiCode, "51");
  RecordTextSet(e.ansiShort, "51");
  e.logicalNodeId = -5;
  FunctionEntryPut(libTable.data(), 0, e);
  const int32_t one = 1;
  std::memcpy(libTable.data(), &one, 4);
  browse.functionTable = libTable.data();
  IedLibraryApply();
  browse.functionTable = nullptr;
  EXPECT_FALSE(FunctionNodeHasContent(nullptr, 1));
  DataRow d{};
  d.logicalNodeId = -5;
  AppliedIedLibrary().data.push_back(d);
  EXPECT_TRUE(FunctionNodeHasContent(nullptr, 1));
  AppliedIedLibrary().data[0].spare = kLibraryLeftOut;
  EXPECT_FALSE(FunctionNodeHasContent(nullptr, 1));
}

TEST_F(LibraryObjectsTest, MergeMatchesLogicalDevicesByNameAndKeepsPositions) {
  IedLibraryModel& browse = BrowseIedLibrary();
  browse.logicalDevices = {LdRecord(-1, "LD0"), LdRecord(-2, "PROT")};
  browse.nodes = {NodeRecord(-1, -1, 1, "LLN0")};
  std::vector<uint8_t> libTable(kFunctionTableSize, 0);
  DeviceFunctionEntry e{};
  RecordTextSet(e.ansiCode, "50");
  RecordTextSet(e.ansiShort, "I>");
  e.logicalDeviceId = -1;
  e.logicalNodeId = -1;
  e.positions[0] = 7;
  FunctionEntryPut(libTable.data(), 0, e);
  const int32_t one = 1;
  std::memcpy(libTable.data(), &one, 4);
  browse.functionTable = libTable.data();
  RecordTextSet(browse.name, "REF615");
  IedLibraryApply();
  browse.functionTable = nullptr;
  LogicalDeviceWorkingSet() = {LogicalDevice(12, "LD0", "", "LD0", 1, 5)};
  DeviceFunctionEntry caller{};
  RecordTextSet(caller.ansiCode, "50");
  RecordTextSet(caller.ansiShort, "I>");
  caller.functionId = 33;
  caller.positions[0] = 99;
  FunctionEntryPut(table_, 0, caller);
  std::memcpy(table_, &one, 4);
  char name[40] = {};
  LibraryWorkingSetMerge(name, table_);
  EXPECT_STREQ(name, "REF615");
  ASSERT_EQ(LogicalDeviceWorkingSet().size(), 2u);
  EXPECT_EQ(LogicalDeviceWorkingSet()[0].OLDID, -1);
  EXPECT_EQ(LogicalDeviceWorkingSet()[1].ID, -2);
  EXPECT_EQ(+AppliedIedLibrary().nodes[0].logicalDeviceId, 12);
  const DeviceFunctionEntry merged = FunctionEntryGet(table_, 0);
  EXPECT_EQ(+merged.logicalDeviceId, 12);
  EXPECT_EQ(+merged.functionId, 33);
  EXPECT_EQ(+merged.positions[0], 99);  // the caller's positions stay
  EXPECT_EQ(FunctionTableCount(table_), 1);
}

}  // namespace
