// The save of the edited cable list: a record whose cores did not grow is written in its
// place, one with more cores at the end of the file with the index after it, the fields
// one after the other; a save that stops or fails in a field leaves that field's file as
// it was, and the settings of the editor are written when they changed.
#include "cablelist/cable_list_save.h"

#include <gtest/gtest.h>

#include "cable_list_fixture.h"
#include "cablelist/cable_changes.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"

using namespace modulekit;

namespace {

using namespace circuit;

class CableListSaveTest : public CableListFixture {
 protected:
  void Load() {
    ASSERT_EQ(CableEditTableBuild(CableEdits(), 1, nullptr), 0);
  }
  static CableRecord Stored(int field, int index) {
    Folder(field);
    EXPECT_NE(CableFileRead(field), -1);
    EXPECT_EQ(CableRecordRead(index, 2), 2);
    return Cables().record;
  }
  static int32_t Offset(int field, int index) {
    Folder(field);
    CableFileRead(field);
    return Cables().index[index].offset;
  }
};

int g_probes = 0, g_stopAt = 0;
bool Stop() { return ++g_probes == g_stopAt; }

const std::vector<CableSpec> kCables = {{1, 1, 3, "W1"}, {1, 1, 2, "W2"}, {2, 2, 2, "X1"}};

TEST_F(CableListSaveTest, ALengthIsWrittenInPlaceAndMoreCoresAtTheEnd) {
  Write(kCables);
  Load();
  const size_t size = FileOf(1).size();
  const int32_t offset = Offset(1, 0);
  Entry(1, 0).current.length = 42.5;
  CableEditEntry& grown = Entry(1, 1);
  grown.current.coreCount = 7;
  grown.current.core[6].inUse = 1;
  CableChangesDetectIn(CableEdits());
  ASSERT_EQ(CableListSaveTable(CableEdits(), nullptr, nullptr), kSaveDone);
  EXPECT_EQ(Offset(1, 0), offset) << "in its place";
  EXPECT_EQ(Stored(1, 0).length, 42.5);
  EXPECT_EQ(Stored(1, 0).coreCount, 4) << "its cores untouched";
  EXPECT_EQ(static_cast<size_t>(Offset(1, 1)), size) << "the grown record follows the old end of the file";
  EXPECT_EQ(FileOf(1).size(), size + 1003 + 7 * 100);
  EXPECT_EQ(Stored(1, 1).coreCount, 7);
  EXPECT_EQ(Stored(1, 1).core[6].inUse, 1);
  EXPECT_EQ(Entry(1, 1).changeFlags, 0u) << "what was written is the record as read now";
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Proj/P.All/MEZO__1/Kabelok.0"))) << "no scratch file left";
}

TEST_F(CableListSaveTest, CoresWhoseNamesChangedAreWrittenWithTheRecord) {
  Write(kCables);
  Load();
  const int32_t offset = Offset(1, 0);
  std::strcpy(Entry(1, 0).current.typeName, "4x10");  // a picked type names the cores
  std::strcpy(Entry(1, 0).current.core[0].designation, "L1");
  CableChangesDetectIn(CableEdits());
  ASSERT_EQ(CableListSaveTable(CableEdits(), nullptr, nullptr), kSaveDone);
  EXPECT_EQ(Offset(1, 0), offset);
  EXPECT_STREQ(Stored(1, 0).core[0].designation, "L1");
  EXPECT_STREQ(Stored(1, 0).typeName, "4x10");
}

TEST_F(CableListSaveTest, FieldsAreWrittenOneAfterTheOther) {
  Write(kCables);
  Load();
  std::strcpy(Entry(1, 1).current.fieldText, "W2-new");
  std::strcpy(Entry(2, 0).current.fieldText, "X1-new");
  CableChangesDetectIn(CableEdits());
  ASSERT_EQ(CableListSaveTable(CableEdits(), nullptr, nullptr), kSaveDone);
  EXPECT_STREQ(Stored(1, 1).fieldText, "W2-new");
  EXPECT_STREQ(Stored(1, 0).fieldText, "W1");
  EXPECT_STREQ(Stored(2, 0).fieldText, "X1-new");
}

TEST_F(CableListSaveTest, AStopInAFieldLeavesItsFileAsItWas) {
  Write(kCables);
  Load();
  Entry(1, 0).current.length = 1;
  Entry(1, 1).current.coreCount = 9;
  Entry(2, 0).current.length = 3;
  CableChangesDetectIn(CableEdits());
  const std::string field1 = FileOf(1), field2 = FileOf(2);
  // Stopped before the second cable of field 1: field 1 keeps its file whole.
  g_probes = 0;
  g_stopAt = 2;
  EXPECT_EQ(CableListSaveTable(CableEdits(), Stop, nullptr), kSaveStopped);
  EXPECT_EQ(FileOf(1), field1);
  EXPECT_EQ(FileOf(2), field2);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Proj/P.All/MEZO__1/Kabelok.0")));
  // Stopped in field 2: field 1 was written whole before, field 2 stays.
  g_probes = 0;
  g_stopAt = 3;
  EXPECT_EQ(CableListSaveTable(CableEdits(), Stop, nullptr), kSaveStopped);
  EXPECT_NE(FileOf(1), field1);
  EXPECT_EQ(Stored(1, 1).coreCount, 9);
  EXPECT_EQ(FileOf(2), field2);
}

TEST_F(CableListSaveTest, AFailedWriteLeavesTheFieldsFileAsItWas) {
  Write(kCables);
  Load();
  Entry(1, 0).current.length = 1;
  Entry(1, 1).current.length = 2;
  CableChangesDetectIn(CableEdits());
  // The second cable's index entry lost its ends in the file: its record cannot be
  // written after the first one was.
  std::string bytes = FileOf(1);
  std::memset(&bytes[kCableHeaderBytes + sizeof(CableIndexEntry) + 4], 0, 8);
  Replace(1, bytes);
  const int before = Boxes();
  EXPECT_EQ(CableListSaveTable(CableEdits(), nullptr, nullptr), kSaveFailed);
  EXPECT_EQ(Boxes(), before + 1) << "the user is told";
  EXPECT_EQ(FileOf(1), bytes);
  EXPECT_NE(Entry(1, 0).changeFlags, 0u) << "nothing counts as saved";
}

TEST_F(CableListSaveTest, AForeignFileIsToldAndNotWritten) {
  Write(kCables);
  Load();
  Entry(2, 0).current.length = 3;
  CableChangesDetectIn(CableEdits());
  const std::string foreign = "Some other program's file, long enough for a header text.";
  Replace(2, foreign);
  const int before = Boxes();
  EXPECT_EQ(CableListSaveTable(CableEdits(), nullptr, nullptr), kSaveFailed);
  EXPECT_EQ(Boxes(), before + 1);
  EXPECT_EQ(FileOf(2), foreign);
}

TEST_F(CableListSaveTest, AFileOfTheOlderKindIsWrittenInTheCurrentKind) {
  Write(kCables);
  std::filesystem::copy_file(std::string(TARVO_TEST_FIXTURES) + "/cables/Kabelok_win95.003",
                             drive_.Linux("Proj/P.All/MEZO__2/Kabelok.2"),
                             std::filesystem::copy_options::overwrite_existing);
  Load();
  ASSERT_NE(EntryOf(2, 1), -1) << "cable 2 of the older file";
  ASSERT_NE(EntryOf(2, 4), -1) << "cable 5 of the older file";
  const std::string other = Entry(2, 4).current.fieldText;
  Entry(2, 1).current.length = 77;
  CableChangesDetectIn(CableEdits());
  ASSERT_EQ(CableListSaveTable(CableEdits(), nullptr, nullptr), kSaveDone);
  EXPECT_EQ(FileOf(2).substr(0, 40), "TarvoCAD_VOLMARK Windows XP V8.00 Kabel:");
  EXPECT_EQ(Stored(2, 1).length, 77.0);
  EXPECT_EQ(std::string(Stored(2, 4).fieldText), other) << "the cable not edited is kept";
}

TEST_F(CableListSaveTest, TheEditorsSettingsAreWrittenWhenChanged) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  ModuleInstallRootSet("C:\\");
  SettingsFileSet("");
  CablesSetLoad();
  EXPECT_EQ(CablesSet().cableLongSet, 0);
  EXPECT_EQ(CablesSet().pointX, -16384);
  CablesSet().cableLongSet = 1;
  CablesSet().pointX = 40;
  CableListSettingsWrite();
  CablesSet() = CablesSetSettings{};
  CablesSetLoad();
  EXPECT_EQ(CablesSet().cableLongSet, 1);
  EXPECT_EQ(CablesSet().pointX, 40);
  EXPECT_EQ(CablesSet().pointY, -16384);
}

}  // namespace
