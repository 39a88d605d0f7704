// The materials of a section listed from the project's material catalogue into the text
// list: equal elements merged in the order of their first occurrence, a material without
// its number left out with message 751 or written as "-", a number beginning with "X"
// reported unless quiet and written as "-" on request; and the project catalogue that
// cannot be opened ends the run.
#include "../pages/list_databases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_output.h"
#include "../material_collections.h"
#include "materialsedit/materials_list_file.h"
#include "plans/error_log.h"
#include "stores/catalogues.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

class ListDatabasesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->KeepRunning = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    WorkerKeepRunningSet(1);
    materialsedit::ListTextsLoad();
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    materialsedit::ListOutput().linesPerPage = materialsedit::kListNotPaged;
    std::strcpy(Catalogues().dataDirectory, "C:\\Data\\");
    CatalogueMake();
    materialsedit::ListOutput().textFile = CreateFileA("C:\\Data\\Lista.Txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(materialsedit::ListOutput().textFile, INVALID_HANDLE_VALUE);
    materialsedit::ListOutputReset();
    materialsedit::ListOutput().lineCount = 0;
    materialsedit::CollectionsClear();
  }
  void TearDown() override {
    if (materialsedit::ListOutput().textFile != INVALID_HANDLE_VALUE) CloseHandle(materialsedit::ListOutput().textFile);
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    materialsedit::CollectionsClear();
    std::strcpy(Catalogues().dataDirectory, "TarvoWin32\\Data\\");
    ModuleGlobalsRecord().ell = nullptr;
    SegbaseTest::TearDown();
  }
  // Materials 1 "A-1", 2 without a number, 3 "X-9", each in group 1.
  static void CatalogueMake() {
    const int16_t levels[] = {2, 4, 8, 8, 0};
    ASSERT_EQ(MsfDataBaseCreate(10, "C:\\Data\\", "Anyagok", levels, "MaterialDataBase for TarvoCAD VOLMARK V9.3"), 0);
    const char* numbers[] = {"A-1", "?", "X-9"};
    for (int e = 1; e <= 3; ++e) {
      char number[15] = {};
      std::memcpy(number, numbers[e - 1], std::strlen(numbers[e - 1]));
      const int16_t group = 1;
      ASSERT_EQ(DataBaseSetSegmens(10, 3, e, 3), 0);
      ASSERT_EQ(DataBaseSegmensWrite(10, 3, e, 1, number, sizeof number), 0);
      ASSERT_EQ(DataBaseSegmensWrite(10, 3, e, 2, &group, sizeof group), 0);
    }
    DataBaseUnitClose(10);
  }
  static void Add(int32_t element, double counted) {
    materialsedit::MaterialEntry m{};
    m.element = element;
    m.counted = m.everyStatus = counted;
    materialsedit::Collections().materials.push_back(m);
  }
  std::string Written() {
    CloseHandle(materialsedit::ListOutput().textFile);
    materialsedit::ListOutput().textFile = INVALID_HANDLE_VALUE;
    std::ifstream in(Linux("Lista.Txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  std::unique_ptr<Ell> ell_;
};

TEST_F(ListDatabasesTest, EqualElementsAreMergedAndMissingNumbersLeftOut) {
  Add(1, 2);
  Add(2, 1);
  Add(3, 4);
  Add(1, 3);
  ASSERT_EQ(materialsedit::MaterialDatabasesList(), 0);
  const std::string list = Written();
  EXPECT_EQ(Count(list, "\r\n     A-1"), 1) << list;
  EXPECT_NE(list.find(cp1250::FromUtf8(" Mennyiség=            5  ")), std::string::npos) << "both records of the first material";
  EXPECT_EQ(Count(list, "\r\n     X-9"), 1) << "a number beginning with X is written";
  EXPECT_EQ(Count(list, "\r\n     ?"), 0) << "a material without its number is left out";
  EXPECT_LT(list.find("A-1"), list.find("X-9")) << "the order of first occurrence";
}

TEST_F(ListDatabasesTest, DashesStandForMissingAndUnknownNumbersOnRequest) {
  materialsedit::MaterialsList().list.MissingNumbersAsDash = 1;
  materialsedit::MaterialsList().list.UnknownNumbersAsDash = 1;
  materialsedit::MaterialsList().list.QuietUnknownNumbers = 1;
  Add(2, 1);
  Add(3, 4);
  ASSERT_EQ(materialsedit::MaterialDatabasesList(), 0);
  const std::string list = Written();
  EXPECT_EQ(Count(list, "\r\n     -\r\n"), 2) << list;
  EXPECT_EQ(Count(list, "X-9"), 0);
}

// A catalogue element that names no group (material) or type (device nominal value) in
// its segment 2 cannot be listed: the run tells it once, passes over its duplicates and
// lists the items after it.
TEST_F(ListDatabasesTest, AnElementWithoutItsGroupOrTypeIsToldOnceAndTheListGoesOn) {
  const int16_t levels[] = {2, 4, 8, 8, 8};
  ASSERT_EQ(MsfDataBaseCreate(2, "C:\\Data\\", "Keszulek", levels, "AparatDataBase for TarvoCAD VOLMARK V9.3"), 0);
  ASSERT_EQ(DataBaseSetSegmens(2, 3, 1, 2), 0);
  ASSERT_EQ(DataBaseNameWrite(2, 3, 1, "VD4"), 0);
  const char* numbers[] = {"D-1", "D-2"};
  for (int e = 1; e <= 2; ++e) {
    char number[15] = {};
    std::memcpy(number, numbers[e - 1], 3);
    ASSERT_EQ(DataBaseSetSegmens(2, 4, e, 3), 0);
    ASSERT_EQ(DataBaseNameWrite(2, 4, e, "630 A\t24 kV"), 0);
    ASSERT_EQ(DataBaseSegmensWrite(2, 4, e, 1, number, sizeof number), 0);
  }
  const int16_t type = 1;
  ASSERT_EQ(DataBaseSegmensWrite(2, 4, 2, 2, &type, sizeof type), 0);
  DataBaseUnitClose(2);
  ASSERT_GE(DataBaseUnitOpen(10, "C:\\Data\\Anyagok.Msf", 1), 0);
  const int16_t none = 0;
  ASSERT_EQ(DataBaseSegmensWrite(10, 3, 3, 2, &none, sizeof none), 0);
  DataBaseUnitClose(10);

  struct Case {
    const char* what;
    int (*list)();
    void (*add)(int32_t);
    int32_t refused, listed;  // elements without and with their group or type
    const char* refusedNumber;
    const char* listedNumber;
  };
  const Case cases[] = {
      {"devices", materialsedit::DeviceDatabasesList,
       [](int32_t e) {
         materialsedit::DeviceEntry d{};
         d.element = e;
         d.counted = d.everyStatus = 1;
         materialsedit::Collections().devices.push_back(d);
       },
       1, 2, "D-1", "D-2"},
      {"materials", materialsedit::MaterialDatabasesList, [](int32_t e) { Add(e, 1); }, 3, 1, "X-9", "A-1"},
  };
  for (const Case& c : cases) {
    if (materialsedit::ListOutput().textFile != INVALID_HANDLE_VALUE) CloseHandle(materialsedit::ListOutput().textFile);
    materialsedit::ListOutput().textFile = CreateFileA("C:\\Data\\Lista.Txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    materialsedit::ListOutputReset();
    materialsedit::ListOutput().lineCount = 0;
    materialsedit::CollectionsClear();
    const int32_t errorsBefore = ErrorLog().errorCount;
    c.add(c.refused);
    c.add(c.refused);
    c.add(c.listed);
    EXPECT_EQ(c.list(), 0) << c.what << ": the run goes on";
    const std::string list = Written();
    EXPECT_EQ(Count(list, c.refusedNumber), 0) << c.what << list;
    EXPECT_EQ(Count(list, c.listedNumber), 1) << c.what << list;
    EXPECT_EQ(ErrorLog().errorCount - errorsBefore, 1) << c.what << ": told once";
  }
}

TEST_F(ListDatabasesTest, AProjectCatalogueThatCannotBeOpenedEndsTheRun) {
  fs::remove(Linux("Anyagok.Msf"));
  Add(1, 2);
  EXPECT_EQ(materialsedit::MaterialDatabasesList(), 1);
}

}  // namespace
