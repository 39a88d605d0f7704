// An opened IED library applied to a device of the sample project lying in another
// field than the current one: the apparatus record becomes a compound device named
// after the library, the PHDEVICE row follows it, the template's logical devices and
// functions are taken over, and the other field's unit is opened for the routine only.
// A cancelled error box and a field that cannot be opened change nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "functions/function_types.h"
#include "iedlib/library_apply.h"
#include "iedlib/template_objects.h"
#include "iedlib_project.h"
#include "planwise/element_graphics.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDeviceField = 1, kDeviceApparatus = 3, kCurrentField = 2;

class LibraryApplyTest : public IedLibraryProjectTest {
 protected:
  void DatabaseOpen() override {
    namespace fs = std::filesystem;
    fs::create_directories(drive_.Linux("Data"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    fs::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All", drive_.Linux("Data/Mintaprojekt.All"),
             fs::copy_options::recursive);
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.sqlite", "C:\\", "iec61850", 0, 0));
    int32_t version = 0;
    ASSERT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 0);
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Mintaprojekt");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = kCurrentField;
    CurrentProjectSettings().currentField = kCurrentField;
    ASSERT_EQ(FieldDataFileOpen(nullptr, 0), 0);
    CurrentFieldState().pageNumber = 4;
    logicalnodes::PlanwiseFunctions() = logicalnodes::PlanwiseFunctionState{};
    FunctionListReset(logicalnodes::PlanwiseFunctions().list);
    PlanwiseDialog() = PlanwiseElementDialog{};
    PhysicalDevice f1;
    f1.LoadByFieldApparat(kDeviceField, kDeviceApparatus);
    ASSERT_GT(f1.ID, 0);
    device_ = DeviceRow(f1);
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    IedLibraryProjectTest::TearDown();
    FieldUnit() = FieldUnitState{};
    DataBaseStop();
  }
  // The library the user accepted: its IED name, a logical device of the same name as
  // the device's own, a new one, and two functions.
  static void TemplateOpened() {
    IedLibraryTables& t = ApparatusTemplate();
    t.applied = 1;
    RecordTextSet(t.name, "REF615");
    LogicalDeviceRow ld0{}, prot{};
    ld0.id = -1;
    RecordTextSet(ld0.name, "LD0");
    RecordTextSet(ld0.description, "Vezérlés"_cp.c_str());
    prot.id = -2;
    RecordTextSet(prot.name, "PROT");
    t.logicalDevices = {ld0, prot};
    static uint8_t table[kFunctionTableSize];
    std::memset(table, 0, sizeof table);
    const char* codes[2] = {"50", "51N"};
    for (int i = 0; i < 2; ++i) {
      DeviceFunctionEntry e{};
      RecordTextSet(e.ansiCode, codes[i]);
      RecordTextSet(e.nodeName, "PTOC");
      e.logicalDeviceId = -2;
      FunctionEntryPut(table, i, e);
    }
    const int32_t count = 2;
    std::memcpy(table, &count, sizeof count);
    t.functionTable = table;
  }
  // The device's record as its field stores it.
  ApparatusRecord StoredRecord() {
    const FieldUnitState kept = FieldUnit();
    FieldUnit().currentField = kDeviceField;
    FieldUnit().unit = 126;
    EXPECT_EQ(FieldDataFileOpen(nullptr, 0), 0);
    ApparatusRecordRead(126, kDeviceApparatus, 0, 0);
    DataBaseUnitClose(126);
    FieldUnit() = kept;
    return Apparatus().record;
  }
  bool OtherUnitOpen() {
    char name[65] = {};
    return DataBaseNameRead(kOtherFieldUnit, 0, 1, name, 64) == 0;
  }
  void ExpectFieldRestored() {
    EXPECT_EQ(FieldUnit().currentField, kCurrentField);
    EXPECT_EQ(+CurrentProjectSettings().currentField, kCurrentField);
    EXPECT_EQ(FieldUnit().unit, 1);
    EXPECT_EQ(FieldUnit().fieldOpen, 1);
    EXPECT_FALSE(OtherUnitOpen());
  }
  size_t device_ = 0;
};

TEST_F(LibraryApplyTest, TheDeviceBecomesACompoundDeviceNamedAfterTheLibrary) {
  TemplateOpened();
  const ApparatusRecord before = StoredRecord();
  ASSERT_NE(std::string(before.comment), "REF615");
  EXPECT_EQ(IedLibraryApplyToDevice(Owner(), static_cast<int32_t>(device_)), 0);
  EXPECT_TRUE(captions.empty());

  const ApparatusRecord after = StoredRecord();
  EXPECT_STREQ(after.comment, "REF615");
  EXPECT_EQ(after.placementBits & logicalnodes::kCompoundDeviceBit, logicalnodes::kCompoundDeviceBit);
  EXPECT_STREQ(after.compoundMark, "Compound V8.50");
  EXPECT_EQ(+after.deviceFunctionsMark, 2);
  EXPECT_STREQ(after.designation, before.designation);  // the rest of the record stays

  PhysicalDevice stored;
  stored.LoadByFieldApparat(kDeviceField, kDeviceApparatus);
  EXPECT_EQ(stored.DESCRIPTION, "REF615");
  EXPECT_EQ(stored.NAME, "F1");
  EXPECT_EQ(stored.COMPOUND, +after.placementBits);
  EXPECT_EQ(stored.FITTINGPLACEID, +after.place);

  // The template's functions and logical devices were taken over: the stored LD0 with
  // the library's description, PROT as a new one.
  const logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  EXPECT_EQ(s.list.count, 2);
  EXPECT_STREQ(s.device.entries[1].ANSICode, "51N");
  const std::vector<LogicalDevice>& edited = LogicalDeviceWorkingSet();
  ASSERT_EQ(edited.size(), 2u);
  EXPECT_EQ(edited[0].NAME, "LD0");
  EXPECT_EQ(edited[0].DESCRIPTION, "Vezérlés"_cp.c_str());
  EXPECT_GT(edited[0].ID, 0);
  EXPECT_EQ(edited[1].NAME, "PROT");
  // The element state is preset for a template device.
  EXPECT_STREQ(PlanwiseDialog().designation, "REF615");
  EXPECT_EQ(PlanwiseDialog().modifyMode, 2);
  EXPECT_STREQ(PlanwiseDialog().templateDesignation, "F1");
  // Another field: its unit was opened for the routine only, the current page stays.
  ExpectFieldRestored();
  EXPECT_EQ(CurrentFieldState().pageNumber, 4);
  EXPECT_NE(sqlite3_get_autocommit(SqlSlot(0)->connection), 0);
  // The library's logical nodes are stored: PROT with its LLN0 and LPHD, one PTOC node
  // per function in PROT, named in entry order; the functions carry them.
  const int32_t prot = Count("SELECT ID FROM IEC61850_LDEVICE WHERE NAME='PROT' AND PHDID=" + std::to_string(stored.ID));
  ASSERT_GT(prot, 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE WHERE LDID=" + std::to_string(prot) +
                  " AND LN_GRP_TYPE IN ('LLN0','LPHD')"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE WHERE LDID=" + std::to_string(prot) +
                  " AND LN_GRP_TYPE='PTOC' AND NAME IN ('PTOC_1','PTOC_2')"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PLANWISE_DEVICE_FUNCTION F JOIN IEC61850_LNODE N ON N.ID=F.LNID "
                  "WHERE F.PHDID=" + std::to_string(stored.ID) + " AND N.LDID=" + std::to_string(prot) +
                  " AND ((F.ANSICODE='50' AND F.SEQ=0) OR (F.ANSICODE='51N' AND F.SEQ=1))"), 2);
  EXPECT_EQ(s.device.entries[0].LDID, prot);
  EXPECT_STREQ(s.device.entries[1].lNodeName, "PTOC_2");
}

TEST_F(LibraryApplyTest, CancellingTheLogicalDeviceErrorWritesNothing) {
  TemplateOpened();
  const ApparatusRecord before = StoredRecord();
  Sql("DROP TABLE IEC61850_LDEVICE");
  answer = IDCANCEL;
  EXPECT_EQ(IedLibraryApplyToDevice(Owner(), static_cast<int32_t>(device_)), 1);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], "Set Logical Devices [002]");
  const ApparatusRecord after = StoredRecord();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  PhysicalDevice stored;
  stored.LoadByFieldApparat(kDeviceField, kDeviceApparatus);
  EXPECT_NE(stored.DESCRIPTION, "REF615");
  ExpectFieldRestored();
}

TEST_F(LibraryApplyTest, AFieldThatCannotBeOpenedChangesNothing) {
  TemplateOpened();
  IecTables().devices[device_].fieldId = 9;  // no such field folder
  EXPECT_EQ(IedLibraryApplyToDevice(Owner(), static_cast<int32_t>(device_)), 1);
  ExpectFieldRestored();
  EXPECT_TRUE(LogicalDeviceWorkingSet().empty());
  EXPECT_EQ(IedLibraryApplyToDevice(Owner(), 7), 1);  // no such row
}

// A device whose apparatus record cannot be read is refused: an emptied record must
// not be written over it, nor a PHDEVICE row made for it.
TEST_F(LibraryApplyTest, ADeviceWhoseRecordCannotBeReadIsRefused) {
  TemplateOpened();
  IecTables().devices[device_].apparatusId = 999;
  EXPECT_EQ(IedLibraryApplyToDevice(Owner(), static_cast<int32_t>(device_)), 1);
  ExpectFieldRestored();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PHDEVICE WHERE APPARATID=999"), 0);
  FieldUnit().currentField = kDeviceField;
  FieldUnit().unit = 126;
  ASSERT_EQ(FieldDataFileOpen(nullptr, 0), 0);
  int segments = 0, lengths[4] = {};
  EXPECT_FALSE(DataBaseGetSegmens(126, 3, 999, &segments, lengths, 4) == 0 && segments > 0);
  DataBaseUnitClose(126);
  FieldUnit().currentField = kCurrentField;
  FieldUnit().unit = 1;
}

// F1's own library read back: its LD0 with LLN0, the protection node PTOC_1 that its
// function names and the breaker node XCBR_1 that no function names, with its position
// data. The device keeps the breaker node and its data; the sample's own XCBR1, which no
// function named either, is not left beside it.
TEST_F(LibraryApplyTest, ALogicalNodeThatNoFunctionNamesIsKeptFromTheLibrary) {
  IedLibraryTables& t = ApparatusTemplate();
  t.applied = 1;
  RecordTextSet(t.name, "F1");
  LogicalDeviceRow ld0{};
  ld0.id = -1;
  RecordTextSet(ld0.name, "LD0");
  t.logicalDevices = {ld0};
  const char* classes[3] = {"LLN0", "PTOC", "XCBR"};
  const char* names[3] = {"LLN0", "PTOC_1", "XCBR_1"};
  for (int i = 0; i < 3; ++i) {
    LogicalNodeRow node{};
    node.id = -(i + 1);
    RecordTextSet(node.nodeClass, classes[i]);
    RecordTextSet(node.name, names[i]);
    node.seq = i == 0 ? 0 : 1;
    node.logicalDeviceId = -1;
    node.logicalDeviceNumber = 1;
    t.nodes.push_back(node);
  }
  DataRow pos{};
  pos.id = -1;
  RecordTextSet(pos.name, "Pos");
  pos.logicalNodeId = -3;
  t.data = {pos};
  DataAttributeRow stVal{};
  stVal.id = -1;
  RecordTextSet(stVal.name, "stVal");
  stVal.dataId = -1;
  t.attributes = {stVal};
  static uint8_t table[kFunctionTableSize];
  std::memset(table, 0, sizeof table);
  DeviceFunctionEntry e{};
  RecordTextSet(e.ansiCode, "50/51");
  RecordTextSet(e.ansiShort, "I>");
  RecordTextSet(e.nodeName, "PTOC");
  RecordTextSet(e.nodeText, "PTOC_1");
  e.logicalDeviceId = -1;
  e.logicalNodeId = -2;
  FunctionEntryPut(table, 0, e);
  const int32_t count = 1;
  std::memcpy(table, &count, sizeof count);
  t.functionTable = table;
  TemplateObjectsInstall();

  EXPECT_EQ(IedLibraryApplyToDevice(Owner(), static_cast<int32_t>(device_)), 0);
  TemplateObjectsRemove();
  EXPECT_TRUE(captions.empty());
  const std::string nodesOfF1 = "FROM IEC61850_LNODE N JOIN IEC61850_LDEVICE D ON D.ID=N.LDID WHERE D.PHDID=1";
  EXPECT_EQ(Count("SELECT COUNT(*) " + nodesOfF1 + " AND N.LN_GRP_TYPE='XCBR' AND N.SEQ=1"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) " + nodesOfF1 + " AND N.LN_GRP_TYPE='PTOC'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) " + nodesOfF1 + " AND N.LN_GRP_TYPE IN ('LLN0','LPHD')"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DATA T JOIN IEC61850_LNODE N ON N.ID=T.LNID "
                  "JOIN IEC61850_DATAATTRIB A ON A.DATAID=T.ID WHERE N.LN_GRP_TYPE='XCBR' AND T.NAME='Pos' "
                  "AND A.NAME='stVal'"), 1);
}

}  // namespace
