// The facility's list files against files written from the list layout by
// fixtures/make_devices_lists.py: the current list read and written byte for byte, the
// "V6.00" list converted item by item, and the files that are refused.
#include "materialsedit/devices_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "cp1250.h"
#include "materialsedit/devices_list_edit.h"
#include "frame/ell.h"
#include "failing_allocation.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "materialsedit/materials_work_data.h"
#include "temp_drive.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Text(const char* field, size_t size) { return cp1250::ToUtf8(std::string(field, strnlen(field, size))); }

class DevicesListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const auto& entry : fs::directory_iterator(MATERIALS_LIST_FIXTURES))
      if (entry.path().extension() == ".Kes" || entry.path().extension() == ".Mis")
        fs::copy_file(entry.path(), drive_.Linux("TarvoWin32/Data/" + entry.path().filename().string()));
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectWritable = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    ASSERT_EQ(materialsedit::MaterialsWorkDataOpen(), 0);
  }
  void TearDown() override {
    materialsedit::MaterialsWorkDataClose();
    ModuleGlobalsRecord().ell = nullptr;
  }
  std::string Fixture(const char* name) { return Bytes(fs::path(MATERIALS_LIST_FIXTURES) / name); }
  std::string Data(const char* name) { return Bytes(drive_.Linux(std::string("TarvoWin32/Data/") + name)); }
  bool DataExists(const char* name) { return fs::exists(drive_.Linux(std::string("TarvoWin32/Data/") + name)); }
  static const materialsedit::DevicesListItem& Item(int i) { return materialsedit::MaterialsWork().items[i]; }

  TempDrive drive_;
  std::unique_ptr<Ell> ell_;
};

TEST_F(DevicesListFileTest, AListFileIsReadAndWrittenByteForByte) {
  materialsedit::DevicesListEdit().current = 2;
  ASSERT_EQ(materialsedit::ReadDevicesListFile("Keszulekek", ".Kes"), 1);
  ASSERT_EQ(materialsedit::MaterialsWork().itemCount, 3);
  EXPECT_EQ(materialsedit::DevicesListEdit().current, 0);
  EXPECT_EQ(Text(Item(0).type, 37), "3RV2011-1EA10 motorvédő");
  EXPECT_EQ(Text(Item(0).maker.Name, 24), "Siemens");
  EXPECT_EQ(Item(0).quantity, 2.0);
  EXPECT_EQ(Item(1).number2, 7);
  EXPECT_EQ(Text(Item(2).kindMark, 17), "!Egyéb..");
  EXPECT_EQ(Item(2).number2, 44);

  // Unchanged, nothing is written, not even a missing file.
  materialsedit::WriteDevicesListFile("Uj", ".Kes");
  EXPECT_FALSE(DataExists("Uj.Kes"));
  materialsedit::MaterialsWork().itemsModified = 1;
  ell_->ProjectWritable = 0;
  materialsedit::WriteDevicesListFile("Uj", ".Kes");
  EXPECT_FALSE(DataExists("Uj.Kes")) << "a read-only project writes no list";
  ell_->ProjectWritable = 1;
  materialsedit::WriteDevicesListFile("Uj", ".Kes");
  EXPECT_EQ(Data("Uj.Kes"), Fixture("Keszulekek.Kes"));
  EXPECT_EQ(materialsedit::MaterialsWork().itemsModified, 1) << "only a place list's save clears the changed flag";

  // An emptied list is written as a header alone.
  materialsedit::MaterialsWork().itemCount = 0;
  materialsedit::WriteDevicesListFile("Ures", ".Mis");
  const std::string empty = Data("Ures.Mis");
  ASSERT_EQ(empty.size(), 175u);
  EXPECT_EQ(empty.substr(0, 43), std::string(materialsedit::kDevicesListText, 43));
  EXPECT_EQ(empty.substr(43), std::string(132, '\0'));
  EXPECT_EQ(materialsedit::ReadDevicesListFile("Nincs", ".Kes"), 0) << "a missing file is an empty list";
  EXPECT_EQ(materialsedit::MaterialsWork().itemCount, 0);
}

TEST_F(DevicesListFileTest, AListThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  ASSERT_EQ(materialsedit::ReadDevicesListFile("Keszulekek", ".Kes"), 1);
  materialsedit::MaterialsWork().itemsModified = 1;
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("TarvoWin32/Data/Keszulekek.Kes"), "Keszulekek.Kes", 200,
                                  [] { materialsedit::WriteDevicesListFile("Keszulekek", ".Kes"); });
}

// Memory that runs out anywhere in the read, the file's opening too, is never taken for
// a missing or empty list: the read either gives the whole list or throws.
TEST_F(DevicesListFileTest, MemoryThatRunsOutIsNoMissingList) {
  int failures = 0;
  for (long failAt = 1; failAt <= 400; ++failAt) {
    SCOPED_TRACE(failAt);
    int result = -1;
    t_failAt = failAt;
    try {
      result = materialsedit::ReadDevicesListFile("Keszulekek", ".Kes");
    } catch (const std::bad_alloc&) {
      ++failures;
      continue;
    }
    const bool reached = t_failAt == 0;
    t_failAt = 0;
    EXPECT_EQ(result, 1);
    EXPECT_EQ(materialsedit::MaterialsWork().itemCount, 3);
    if (!reached) break;  // the read made fewer allocations than that: all were tried
  }
  t_failAt = 0;
  EXPECT_GT(failures, 0);
}

TEST_F(DevicesListFileTest, AnOlderListIsTakenOverItemByItem) {
  ASSERT_EQ(materialsedit::ReadDevicesListFile("Regi", ".Mis"), 1);
  ASSERT_EQ(materialsedit::MaterialsWork().itemCount, 3);
  const materialsedit::DevicesListItem& device = Item(0);
  EXPECT_EQ(Text(device.kindMark, 17), "K:   1");
  EXPECT_EQ(Text(device.type, 37), "Kontaktor 3 pólusú");
  EXPECT_EQ(Text(device.data1, 21), "230 V");
  EXPECT_EQ(Text(device.data2, 21), "AC3");
  EXPECT_EQ(Text(device.data3, 21), "9 A");
  EXPECT_EQ(Text(device.unit, 11), "db");
  EXPECT_EQ(device.status, 2);
  EXPECT_EQ(device.number1, 21);
  EXPECT_EQ(device.number2, 22);
  // An other item's second text is taken with the 21 bytes it runs on over.
  const materialsedit::DevicesListItem& other = Item(1);
  EXPECT_EQ(other.origin, 1);
  EXPECT_EQ(Text(other.type, 37), "Kábelsaru 16 mm2");
  EXPECT_EQ(Text(other.data2, 21), "KS16-ABCDEFGHIJKLMNO");
  EXPECT_EQ(Text(other.data1, 21), "");
  EXPECT_EQ(Text(other.data3, 21), "");
  EXPECT_EQ(other.quantity, 6.0);
  EXPECT_EQ(other.number2, 9);
  // A terminal goes through the old terminal tables; this project has none, so it has
  // no maker and no numbers, and keeps its texts.
  const materialsedit::DevicesListItem& terminal = Item(2);
  EXPECT_EQ(Text(terminal.kindMark, 17), ":Sorkapocs..");
  EXPECT_EQ(Text(terminal.type, 37), "WDU 2.5");
  EXPECT_EQ(Text(terminal.data2, 21), "102000");
  EXPECT_EQ(terminal.status, 3);
  EXPECT_EQ(terminal.quantity, 10.0);
  EXPECT_EQ(Text(terminal.maker.Name, 24), "");
  EXPECT_EQ(terminal.number1, 0);
  EXPECT_EQ(terminal.number2, 0);

  // Saved again, the list has the current layout.
  materialsedit::MaterialsWork().itemsModified = 1;
  materialsedit::WriteDevicesListFile("Regi", ".Mis");
  const std::string saved = Data("Regi.Mis");
  ASSERT_EQ(saved.size(), 175u + 3 * 176u);
  EXPECT_EQ(saved.substr(0, 43), std::string(materialsedit::kDevicesListText, 43));
  EXPECT_EQ(materialsedit::ReadDevicesListFile("Regi", ".Mis"), 1);
  EXPECT_EQ(Text(Item(1).data2, 21), "KS16-ABCDEFGHIJKLMNO");
}

TEST_F(DevicesListFileTest, AFileOfAnotherKindOrCutShortLeavesAnEmptyList) {
  for (const char* name : {"Ismeretlen", "Csonka", "Fej"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(materialsedit::ReadDevicesListFile("Keszulekek", ".Kes"), 1);
    EXPECT_EQ(materialsedit::ReadDevicesListFile(name, ".Kes"), 0);
    EXPECT_EQ(materialsedit::MaterialsWork().itemCount, 0);
    EXPECT_EQ(materialsedit::MaterialsWork().items[0].type[0], 0) << "nothing of the file is left in the table";
    EXPECT_EQ(std::string(materialsedit::DevicesListStore().header.text, 43), std::string(materialsedit::kDevicesListText, 43));
  }
}

}  // namespace
