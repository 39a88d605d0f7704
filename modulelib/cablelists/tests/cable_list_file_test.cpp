// The cable list file: the current version written and read back byte for byte, the four
// older versions converted by their layouts, damaged files refused with the module's
// message, and the growth of the row block.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_memory_faults.h"
#include "win32_system.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class CableListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::copy_file(CABLERUN_RC, drive_.Linux("TarvoWin32/Volmark/CablerunRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\CablerunRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    cablelists::CableListContextGet().currentField = [] { return 2; };
    cablelists::CableListContextGet().fieldInUse = [](int32_t f) { return f == 2; };
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    cablelists::CableList().changed = 0;
  }
  void TearDown() override {
    cablelists::CableListMemoryFree();
    cablelists::CableListContextGet() = cablelists::CableListContext{};
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
  }
  // A fixture file copied into the data folder; its Windows path.
  std::string Fixture(const char* name) {
    fs::copy_file(std::string(TARVO_TEST_FIXTURES) + "/" + name, drive_.Linux(std::string("TarvoWin32/Data/") + name));
    return std::string("C:\\TarvoWin32\\Data\\") + name;
  }
  std::string Written(const char* name, const Bytes& bytes) {
    std::ofstream(drive_.Linux(std::string("TarvoWin32/Data/") + name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return std::string("C:\\TarvoWin32\\Data\\") + name;
  }
  int MessagesShown(const char* text) {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, at + 1))
      ++n;
    return n;
  }
  static void Rows(int n) {
    for (int i = 0; i < n; ++i) {
      cablelists::CableListRecord* r = cablelists::CableListAppend();
      ASSERT_NE(r, nullptr);
      r->origin = static_cast<uint8_t>(i % 3);
      r->serial = static_cast<int16_t>(i + 1);
      std::snprintf(r->designation, sizeof r->designation, "W%i", i + 1);
      r->length = 1.5 * i;
      r->reserved[126] = static_cast<uint8_t>(0xA0 + i);
    }
  }

  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
};

TEST_F(CableListFileTest, ACurrentFileIsWrittenWholeAndReadBackAsItWas) {
  cablelists::CableList().header.fieldGroup = 3;
  cablelists::CableList().header.fieldMarks[4] = 1;
  Rows(3);
  // An unchanged list is not written.
  EXPECT_EQ(cablelists::SaveKabFile("Kabelok"), 0);
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Data/Kabelok.Kab")));
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::SaveKabFile("Kabelok"), 1);
  const Bytes written = FileBytes(drive_.Linux("TarvoWin32/Data/Kabelok.Kab"));
  ASSERT_EQ(written.size(), 427u + 3 * 813);
  EXPECT_EQ(std::memcmp(written.data(), "TarvoCAD VOLMARK V10.0 Kabellist file!", 39), 0);
  EXPECT_EQ(std::memcmp(written.data() + 427, &cablelists::CableListRow(0), 3 * 813), 0);

  cablelists::CableListMemoryFree();
  ASSERT_EQ(cablelists::LoadKabFile("Kabelok"), 1);
  EXPECT_EQ(cablelists::CableListCount(), 3);
  EXPECT_EQ(cablelists::CableList().changed, 0);
  EXPECT_EQ(+cablelists::CableList().header.fieldGroup, 3);
  EXPECT_EQ(+cablelists::CableList().header.fieldMarks[4], 1);
  EXPECT_EQ(std::memcmp(&cablelists::CableListRow(0), written.data() + 427, 3 * 813), 0);
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::SaveKabFile("Kabelok"), 1);
  EXPECT_EQ(FileBytes(drive_.Linux("TarvoWin32/Data/Kabelok.Kab")), written);
  EXPECT_EQ(AutomationLogCount(), 0);
}

TEST_F(CableListFileTest, AnEmptyFileKeepsItsFieldSelection) {
  cablelists::CableList().header.fieldGroup = 65;
  cablelists::CableList().header.fieldMarks[7] = 1;
  ASSERT_EQ(cablelists::WriteKabFile("C:\\TarvoWin32\\Data\\Ures.Kab"), 1);
  cablelists::CableListHeaderReset(false);
  ASSERT_EQ(cablelists::ReadKabFile("C:\\TarvoWin32\\Data\\Ures.Kab"), 1);
  EXPECT_EQ(cablelists::CableListCount(), 0);
  EXPECT_NE(cablelists::CableList().rows, nullptr);
  EXPECT_EQ(+cablelists::CableList().header.fieldGroup, 65);
  EXPECT_EQ(+cablelists::CableList().header.fieldMarks[7], 1);
  EXPECT_EQ(+cablelists::CableList().header.fieldMarks[1], 0);
}

TEST_F(CableListFileTest, OldVersionsAreConvertedFieldByField) {
  ASSERT_EQ(cablelists::ReadKabFile(Fixture("v800_rows.Kab").c_str()), 1);
  EXPECT_EQ(cablelists::CableList().changed, 1);
  ASSERT_EQ(cablelists::CableListCount(), 3);
  EXPECT_EQ(+cablelists::CableList().header.fieldGroup, 2);
  EXPECT_EQ(+cablelists::CableList().header.fieldMarks[0], 1);
  EXPECT_EQ(+cablelists::CableList().header.fieldMarks[2], 1);
  const cablelists::CableListRecord& cable = cablelists::CableListRow(0);
  EXPECT_STREQ(cable.fieldText, "=E01");
  EXPECT_STREQ(cable.type, "NYY-J 4x2,5");
  EXPECT_STREQ(cable.designation, "W1");
  EXPECT_STREQ(cable.construction, "4x2,5 mm2");
  EXPECT_STREQ(cable.name, "Tápkábel"_cp);
  EXPECT_EQ(+cable.endA.cableIndex, 4);
  EXPECT_EQ(+cable.endA.deviceNumber, 9);
  EXPECT_EQ(+cable.endA.deviceValue1, 11);
  EXPECT_EQ(+cable.endA.deviceValue2, 0);
  EXPECT_STREQ(cable.endA.endText, "+H01-X1:1");
  EXPECT_STREQ(cable.endB.description, "Motor");
  EXPECT_EQ(+cable.pathIndex, 2);
  EXPECT_EQ(+cable.lengthFlags, 1);
  EXPECT_EQ(double{cable.pathLength}, 14.5);
  EXPECT_EQ(double{cable.outerDiameter}, 11.0);
  EXPECT_EQ(+cable.cores, 0);   // a V8.00 row ends before the cores
  // Other material keeps 21 bytes of its type text and of its name.
  const cablelists::CableListRecord& other = cablelists::CableListRow(1);
  EXPECT_TRUE(cablelists::IsOtherMaterialRow(other));
  EXPECT_STREQ(other.type, "Kábelcsatorna 60x40 x"_cp);
  EXPECT_STREQ(other.construction, "Fedéllel, szürke, PVC"_cp);
  EXPECT_TRUE(cablelists::IsCommonCableRow(cablelists::CableListRow(2)));
  // The next save writes the list as the current version.
  ASSERT_EQ(cablelists::SaveKabFile("Atirt"), 1);
  const Bytes written = FileBytes(drive_.Linux("TarvoWin32/Data/Atirt.Kab"));
  ASSERT_EQ(written.size(), 427u + 3 * 813);
  EXPECT_EQ(std::memcmp(written.data(), "TarvoCAD VOLMARK V10.0 Kabellist file!", 39), 0);

  ASSERT_EQ(cablelists::ReadKabFile(Fixture("v840_cable.Kab").c_str()), 1);
  ASSERT_EQ(cablelists::CableListCount(), 1);
  const cablelists::CableListRecord& optical = cablelists::CableListRow(0);
  EXPECT_EQ(+optical.endA.deviceNumber, 300);
  EXPECT_EQ(+optical.endA.rail, 1);
  EXPECT_EQ(+optical.endA.deviceValue2, -2);
  EXPECT_EQ(+optical.endB.deviceValue2, -2);
  EXPECT_EQ(+optical.usedCores, 6);
  EXPECT_EQ(+optical.cores, 8);
  EXPECT_EQ(+optical.opticalKind, 3);
  EXPECT_EQ(int32_t{optical.accessory2.number}, -2);
  EXPECT_EQ(+optical.opticalA.word3, 103);
  EXPECT_EQ(+optical.opticalB.word6, 206);
  EXPECT_EQ(+optical.accessoryBits, 5);
  EXPECT_EQ(+optical.endsReversed, 1);
  EXPECT_EQ(+optical.routeMarks, 1);
  EXPECT_EQ(+optical.linkLow, 4);
  EXPECT_EQ(+optical.byte684, 7);
  EXPECT_EQ(optical.pickMark, 0);
  const ManufacturerReference none{};
  EXPECT_EQ(std::memcmp(&optical.accessory1.reference, &none, sizeof none), 0);

  ASSERT_EQ(cablelists::ReadKabFile(Fixture("v600_rows.Kab").c_str()), 1);
  ASSERT_EQ(cablelists::CableListCount(), 2);
  EXPECT_STREQ(cablelists::CableListRow(0).endA.endText, "+H01-X1");
  EXPECT_STREQ(cablelists::CableListRow(0).endB.endText, "+H02-M1");
  EXPECT_STREQ(cablelists::CableListRow(0).endA.fieldText, "=E01");
  EXPECT_STREQ(cablelists::CableListRow(0).endB.fieldText, "=E01");
  EXPECT_EQ(double{cablelists::CableListRow(0).length}, 7.5);
  EXPECT_EQ(cablelists::CableListRow(1).endA.endText[0], 0);
  EXPECT_EQ(cablelists::CableListRow(1).endB.fieldText[0], 0);

  // A V6.00 file of one row is shorter than the current header and still a list.
  const Bytes v600 = FileBytes(drive_.Linux("TarvoWin32/Data/v600_rows.Kab"));
  ASSERT_EQ(cablelists::ReadKabFile(Written("Egysoros.Kab", Bytes(v600.begin(), v600.begin() + 270 + 123)).c_str()), 1);
  EXPECT_EQ(cablelists::CableListCount(), 1);

  ASSERT_EQ(cablelists::ReadKabFile(Fixture("v700_row.Kab").c_str()), 1);
  ASSERT_EQ(cablelists::CableListCount(), 1);
  EXPECT_EQ(+cablelists::CableListRow(0).serial, 5);
  EXPECT_STREQ(cablelists::CableListRow(0).endB.description, "Motor");
  EXPECT_EQ(+cablelists::CableListRow(0).catalogueEntry, 17);
  EXPECT_EQ(+cablelists::CableList().header.fieldMarks[1], 1);
  EXPECT_EQ(AutomationLogCount(), 0);
}

TEST_F(CableListFileTest, DamagedFilesAreRefusedWithTheModulesMessageAndLeaveAnEmptyList) {
  Bytes valid(427, 0);
  std::memcpy(valid.data(), "TarvoCAD VOLMARK V10.0 Kabellist file!", 39);
  Bytes foreign = valid;
  foreign[17] = 'X';
  const Bytes shortHeader(valid.begin(), valid.begin() + 200);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {{"Idegen.Kab", foreign}, {"Rovid.Kab", shortHeader}, {"Ures0.Kab", Bytes{}}};
  for (const auto& c : cases) {
    Rows(2);
    AutomationLogClear();
    const std::string path = Written(c.name, c.bytes);
    EXPECT_EQ(cablelists::ReadKabFile(path.c_str()), 0) << c.name;
    EXPECT_EQ(cablelists::CableListCount(), 0) << c.name;
    EXPECT_EQ(+cablelists::CableList().header.fieldMarks[1], 0) << c.name;
    EXPECT_EQ(MessagesShown(c.name), 1) << c.name;
    EXPECT_EQ(MessagesShown("ismeretlen változatú vagy sérült"), 1) << c.name;
  }
  // A later save of that list writes a valid current file.
  Rows(1);
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::SaveKabFile("Idegen"), 1);
  AutomationLogClear();
  EXPECT_EQ(cablelists::LoadKabFile("Idegen"), 1);
  EXPECT_EQ(cablelists::CableListCount(), 1);

  // A missing file: no message, an empty list made for the current field.
  EXPECT_EQ(cablelists::LoadKabFile("Nincs"), 0);
  EXPECT_EQ(cablelists::CableListCount(), 0);
  EXPECT_EQ(+cablelists::CableList().header.fieldMarks[1], 1);
  EXPECT_EQ(AutomationLogCount(), 0);
}

// The materials module's table gives 755 its list name "Anyagok": the refusal still says
// what happened, from the cable lists' own library.
TEST_F(CableListFileTest, TheRefusalInAModuleThatGivesItsNumberAnotherTextIsTheCableListsOwn) {
  fs::copy_file(MATERIALS_RC, drive_.Linux("TarvoWin32/Volmark/MaterialsRc.dll"));
  fs::copy_file(CABLE_LISTS_RC, drive_.Linux("TarvoWin32/Volmark/CableListsRc.dll"));
  HINSTANCE materials = LoadLibraryA("C:\\TarvoWin32\\Volmark\\MaterialsRc.dll");
  ASSERT_NE(materials, nullptr);
  char listName[32] = "";
  ASSERT_GT(LoadStringA(materials, 755, listName, sizeof listName), 0);
  ASSERT_STREQ(listName, "Anyagok");
  ModuleResourceInstance() = materials;
  Bytes foreign(427, 0);
  std::memcpy(foreign.data(), "TarvoCAD VOLMARK V10.0 Kabellist file!", 39);
  foreign[17] = 'X';
  AutomationLogClear();
  EXPECT_EQ(cablelists::ReadKabFile(Written("Idegen.Kab", foreign).c_str()), 0);
  EXPECT_EQ(MessagesShown("ismeretlen változatú vagy sérült"), 1);
  EXPECT_EQ(MessagesShown("Anyagok"), 0);
  ModuleResourceInstance() = resources_;
  FreeLibrary(materials);
}

TEST_F(CableListFileTest, ACountBeyondTheFileTakesOnlyTheRowsItHolds) {
  Rows(2);
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::SaveKabFile("Ket"), 1);
  Bytes bytes = FileBytes(drive_.Linux("TarvoWin32/Data/Ket.Kab"));
  const struct {
    int32_t count;
    size_t keep;
    int32_t rows;
  } cases[] = {{1000000, bytes.size(), 2}, {2, 427 + 813 + 100, 2}, {-5, bytes.size(), 0}};
  for (const auto& c : cases) {
    Bytes damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.keep));
    std::memcpy(damaged.data() + 39, &c.count, 4);
    const std::string path = Written("Serult.Kab", damaged);
    EXPECT_EQ(cablelists::ReadKabFile(path.c_str()), 1) << c.count;
    ASSERT_EQ(cablelists::CableListCount(), c.rows) << c.count;
    if (c.rows == 2) {
      EXPECT_EQ(+cablelists::CableListRow(1).serial, 2);
      // The cut row keeps what the file held and zeros after it.
      EXPECT_EQ(cablelists::CableListRow(1).reserved[126], c.keep < bytes.size() ? 0 : 0xA1);
      EXPECT_EQ(cablelists::CableListRow(1).designation[0], c.keep < bytes.size() ? 0 : 'W');
    }
  }
}

// Every fixture cut short anywhere or damaged at random is read without running past the
// file or the row block, and leaves a list whose rows are all in its block.
TEST_F(CableListFileTest, CutOrDamagedFilesOfEveryVersionLeaveAUsableList) {
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (const char* name : {"v600_rows.Kab", "v700_row.Kab", "v800_rows.Kab", "v840_cable.Kab"}) {
    const Bytes whole = FileBytes(std::string(TARVO_TEST_FIXTURES) + "/" + name);
    for (int round = 0; round < 40; ++round) {
      Bytes damaged(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(next() % (whole.size() + 1)));
      if (round % 2 && !damaged.empty())
        for (int k = 0; k < 8; ++k) damaged[next() % damaged.size()] = static_cast<uint8_t>(next());
      cablelists::ReadKabFile(Written("Zaj.Kab", damaged).c_str());
      const cablelists::CableListStore& list = cablelists::CableList();
      ASSERT_GE(list.header.count, 0) << name << " " << round;
      ASSERT_NE(list.rows, nullptr) << name << " " << round;
      ASSERT_LT(list.header.count, list.capacity + 1) << name << " " << round;
      EXPECT_EQ(std::memcmp(list.header.signature, "TarvoCAD VOLMARK V10.0 Kabellist file!", 39), 0);
    }
  }
}

TEST_F(CableListFileTest, TheRowBlockGrowsByEightRowsAndKeepsOneSpare) {
  Rows(8);
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::SaveKabFile("Nyolc"), 1);
  ASSERT_EQ(cablelists::LoadKabFile("Nyolc"), 1);
  EXPECT_EQ(cablelists::CableList().capacity, 16);
  const cablelists::CableListRecord* block = cablelists::CableList().rows;
  for (int i = 8; i < 16; ++i) ASSERT_NE(cablelists::CableListAppend(), nullptr);
  EXPECT_EQ(cablelists::CableList().rows, block);
  ASSERT_NE(cablelists::CableListAppend(), nullptr);
  EXPECT_EQ(cablelists::CableList().capacity, 24);
  EXPECT_EQ(cablelists::CableListCount(), 17);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(+cablelists::CableListRow(i).serial, i + 1);
}

// A long list built row by row moves its block a few dozen times, not once per eight
// rows, and keeps every row and the spare one.
TEST_F(CableListFileTest, ALongListGrowsWithoutMovingAtEveryEighthRow) {
  cablelists::CableListMemoryFree();
  int moves = 0;
  const cablelists::CableListRecord* block = nullptr;
  for (int i = 0; i < 20000; ++i) {
    cablelists::CableListRecord* row = cablelists::CableListAppend();
    ASSERT_NE(row, nullptr);
    row->serial = static_cast<decltype(row->serial)>(i + 1);
    if (cablelists::CableList().rows != block) ++moves;
    block = cablelists::CableList().rows;
    ASSERT_LT(cablelists::CableListCount(), cablelists::CableList().capacity + 1);
  }
  EXPECT_LT(moves, 40);
  for (int i = 0; i < 20000; i += 997) EXPECT_EQ(+cablelists::CableListRow(i).serial, i + 1) << i;
  cablelists::CableListMemoryFree();
}

// A growth that gets no memory says so once and leaves the list as it was; the one that
// follows keeps every row, and the rows past the count come cleared as in a new block,
// the spare row a caller may have written too.
TEST_F(CableListFileTest, AGrowthWithoutMemoryLeavesTheListAndTheNextClearsPastTheCount) {
  Rows(16);
  cablelists::CableListStore& list = cablelists::CableList();
  ASSERT_EQ(list.capacity, 16);
  const cablelists::CableListRecord* block = list.rows;
  std::memset(&list.rows[16], 0x5A, sizeof list.rows[16]);
  const size_t alive = MemoryBlocksAlive();
  const int before = AutomationLogCount();
  MemoryAllocationFailAfter(0);
  EXPECT_EQ(cablelists::CableListAppend(), nullptr);
  MemoryAllocationFailAfter(-1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Memory Allocation Error:1", before), -1);
  EXPECT_EQ(list.rows, block);
  EXPECT_EQ(list.capacity, 16);
  EXPECT_EQ(cablelists::CableListCount(), 16);
  EXPECT_EQ(MemoryBlocksAlive(), alive);

  ASSERT_EQ(cablelists::CableListEnsureCapacity(), 0);
  EXPECT_EQ(list.capacity, 24);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(+cablelists::CableListRow(i).serial, i + 1) << i;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&list.rows[16]);
  for (size_t at = 0; at < 9 * sizeof(cablelists::CableListRecord); ++at) ASSERT_EQ(bytes[at], 0) << at;
}

// A session fills the list again and again (each collection empties it first): with the
// allocator as the program's start sets it, a fill after the first finds its memory kept
// and does not fault the list's pages in anew at every growth.
TEST_F(CableListFileTest, AListFilledAgainDoesNotFaultItsPagesInAnew) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's heap";
#endif
  ASSERT_TRUE(PlatformHeapSetup());
  constexpr int32_t kRows = 60000;  // 49 MB, a plant's whole list
  auto fill = [](int32_t rows) {
    cablelists::CableListMemoryFree();
    for (int32_t i = 0; i < rows; ++i) {
      cablelists::CableListRecord* row = cablelists::CableListAppend();
      if (!row) return false;
      row->length = i;
    }
    return true;
  };
  auto faults = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
  };
  // The session's list collected, saved and read back before it is collected again.
  ASSERT_TRUE(fill(kRows));
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::SaveKabFile("Gyujtes"), 1);
  ASSERT_EQ(cablelists::LoadKabFile("Gyujtes"), 1);
  ASSERT_EQ(cablelists::CableListCount(), kRows);
  ASSERT_TRUE(fill(kRows));  // the heap settles after the file's bytes
  const long start = faults();
  for (int round = 0; round < 4; ++round) ASSERT_TRUE(fill(kRows));
  const long again = (faults() - start) / 4;
  const long listPages = static_cast<long>(kRows) * static_cast<long>(sizeof(cablelists::CableListRecord)) / 4096;
  EXPECT_LT(again, listPages / 50) << "faults a fill, of the list's " << listPages << " pages";
  EXPECT_EQ(+cablelists::CableListRow(kRows - 1).length, kRows - 1);
}

}  // namespace
