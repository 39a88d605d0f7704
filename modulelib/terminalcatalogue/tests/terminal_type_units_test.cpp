// The terminal data files of the field's terminal types on a fresh drive: types of one
// manufacturer share one file, a known manufacturer's file serves all its types, each
// file is closed once, and the rows of a type no longer in use carry no manufacturer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "../../../segbase/tests/segbase_fixture.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminalcatalogue/terminal_data_state.h"
#include "terminalcatalogue/terminal_makers.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class TerminalTypeUnitsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Data/Uj.All"));
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Uj");
    kept_ = FieldRecords().terminalTypes;
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
  }
  void TearDown() override {
    terminalcatalogue::TerminalTypeUnitsClose();
    FieldRecords().terminalTypes = kept_;
    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
    SegbaseTest::TearDown();
  }
  static void Type(int t, const char* maker, int32_t item = 20) {
    TerminalTypesRecord& types = FieldRecords().terminalTypes;
    types.typeNumber[t] = 1;
    std::memcpy(&types.catalogueId1[t], &item, sizeof item);
    std::strcpy(types.manufacturer[t], maker);
  }
  static bool Exists(const char* prefix) {
    char path[260] = "";
    return terminalcatalogue::TerminalDataStatePath(prefix, path) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
  }
  TerminalTypesRecord kept_{};
};

TEST_F(TerminalTypeUnitsTest, TypesOfOneManufacturerShareOneFileWhichIsClosedOnce) {
  Type(0, "Sajat gyarto");
  Type(1, "Weidmuller");
  Type(2, "Sajat gyarto");
  Type(3, "Weidmuller");
  Type(4, "Sajat gyarto");
  Type(5, "");
  terminalcatalogue::TerminalTypeMakersBuild();
  terminalcatalogue::TerminalTypeUnitsOpen(nullptr);
  const terminalcatalogue::StripEditorTables& s = terminalcatalogue::StripTables();
  ASSERT_FALSE(Exists("Sajat gyarto")) << "opening the units makes no file";
  for (int t = 0; t < 6; ++t) EXPECT_EQ(s.catalogues[t].stateUnit, -1) << t;

  // The last of the three types of the other manufacturer asks first.
  const int32_t own = terminalcatalogue::TerminalTypeFileOpen(4);
  ASSERT_GT(own, 16);
  EXPECT_TRUE(Exists("Sajat gyarto"));
  for (int t : {0, 2, 4}) EXPECT_EQ(s.catalogues[t].stateUnit, own) << t;
  for (int t : {0, 2, 4}) EXPECT_EQ(terminalcatalogue::TerminalTypeFileOpen(t), -1) << t << ": open already, nothing changes";
  for (int t : {0, 2, 4}) EXPECT_EQ(s.catalogues[t].stateUnit, own) << t;

  const int32_t known = terminalcatalogue::TerminalTypeFileOpen(3);
  ASSERT_GT(known, 16);
  EXPECT_NE(known, own);
  EXPECT_TRUE(Exists("Weidmuller"));
  for (int t : {1, 3}) EXPECT_EQ(s.catalogues[t].stateUnit, known) << t;
  EXPECT_EQ(s.makers[1].stateUnit, known);
  EXPECT_EQ(terminalcatalogue::TerminalTypeFileOpen(1), -1);
  EXPECT_EQ(terminalcatalogue::TerminalTypeFileOpen(5), -1) << "a type without manufacturer has no file";
  EXPECT_EQ(terminalcatalogue::TerminalTypeFileOpen(30), -1);

  terminalcatalogue::TerminalTypeUnitsClose();
  for (int t = 0; t < 6; ++t) EXPECT_EQ(s.catalogues[t].stateUnit, -1) << t;
  EXPECT_EQ(s.makers[1].stateUnit, -1);
  // Both units are free again.
  EXPECT_EQ(GetFirstFreeUnit(), std::min(own, known));
}

// The manufacturer-data flag builds the tables from the field's types as they are now, so
// that the units are then opened over those types and not over the last editor's.
TEST_F(TerminalTypeUnitsTest, TheManufacturerFlagBuildsTheTablesFromTheTypesOfNow) {
  Type(0, "Sajat gyarto");
  Type(1, "WAGO");
  EXPECT_EQ(terminalcatalogue::TerminalTypeMakersUsed(), 1);
  const terminalcatalogue::StripEditorTables& s = terminalcatalogue::StripTables();
  EXPECT_EQ(s.catalogues[0].maker, 0);
  EXPECT_EQ(s.catalogues[1].maker, 2);
  EXPECT_EQ(s.catalogues[1].catalogueUnit, 0) << "in use, its database not opened yet";
  Type(1, "Masik gyarto");
  Type(2, "Sajat gyarto", 0);  // no catalogue item: not in use
  EXPECT_EQ(terminalcatalogue::TerminalTypeMakersUsed(), 0);
  EXPECT_EQ(s.catalogues[1].maker, 0);
  EXPECT_STREQ(s.catalogues[1].database.Name, "Masik gyarto");
  EXPECT_EQ(s.catalogues[2].catalogueUnit, -1);
}

TEST_F(TerminalTypeUnitsTest, TheFilesOnDiskAreOpenedAsTheEditorStartsAndSharedByName) {
  for (const char* prefix : {"Sajat gyarto", "WAGO"}) {
    const int32_t unit = terminalcatalogue::TerminalDataStateOpen(prefix, 1);
    ASSERT_GT(unit, 16) << prefix;
    DataBaseUnitClose(unit);
  }
  Type(0, "WAGO");
  Type(1, "Sajat gyarto");
  Type(2, "WAGO");
  Type(3, "Sajat gyarto");
  Type(4, "Masik gyarto");
  Type(6, "WAGO", 0);  // no catalogue item: not in use
  terminalcatalogue::TerminalTypeMakersBuild();
  terminalcatalogue::TerminalTypeUnitsOpen(nullptr);
  const terminalcatalogue::StripEditorTables& s = terminalcatalogue::StripTables();
  EXPECT_GT(s.catalogues[0].stateUnit, 16);
  EXPECT_EQ(s.catalogues[2].stateUnit, s.catalogues[0].stateUnit);
  EXPECT_EQ(s.makers[2].stateUnit, s.catalogues[0].stateUnit);
  EXPECT_GT(s.catalogues[1].stateUnit, 16) << "a manufacturer outside the known ones has its file read too";
  EXPECT_EQ(s.catalogues[3].stateUnit, s.catalogues[1].stateUnit);
  EXPECT_NE(s.catalogues[1].stateUnit, s.catalogues[0].stateUnit);
  EXPECT_EQ(s.catalogues[3].catalogueUnit, s.catalogues[1].catalogueUnit);
  EXPECT_EQ(s.catalogues[4].stateUnit, -1) << "a missing file is not made";
  EXPECT_EQ(s.catalogues[6].stateUnit, -1);
  EXPECT_EQ(s.catalogues[6].catalogueUnit, -1);
}

TEST_F(TerminalTypeUnitsTest, TheRowsOfATypeNoLongerInUseCarryNoManufacturer) {
  Type(0, "WAGO");
  Type(1, "Phoenix_Contact", 0);
  Type(2, "Phoenix_Contact");
  FieldRecords().terminalTypes.typeNumber[2] = 0;
  auto terminals = std::make_unique<ConnectionPointTable>();
  std::memset(terminals.get(), 0, sizeof *terminals);
  terminals->count = 3;
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  std::memset(list.get(), 0, sizeof *list);
  list->count = 3;
  for (int d = 0; d < 3; ++d) {
    terminals->entries[d].inUse = 1;
    terminals->entries[d].typeCode = static_cast<uint8_t>(d + 2);
    list->rows[d].kind = connectionplace::kRowTerminal;
    list->rows[d].number = static_cast<int16_t>(d);
    list->rows[d].makerNumber = 3;
  }
  terminalcatalogue::StripRowMakersSet(*terminals, *list);
  EXPECT_EQ(list->rows[0].makerNumber, 2);
  EXPECT_EQ(list->rows[1].makerNumber, 0) << "no catalogue item";
  EXPECT_EQ(list->rows[2].makerNumber, 0) << "not in use";
}

// The sizes read while the module runs, then the designer changes the catalogue: a run
// of the editor keeps what it read, the next run reads the catalogue's new sizes.
TEST_F(TerminalTypeUnitsTest, TheTypeSizesHoldForOneRunAndAreReadAnewInTheNext) {
  constexpr int32_t kCatalogue = 9;  // a type without a manufacturer is read from the central catalogue
  const int16_t levels[5] = {4, 16, 16, 16, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kCatalogue, "C:\\Data\\Sorkapocs.Msf", levels), 0);
  auto sizesWrite = [&](float width, float height) {
    terminalcatalogue::TypeDataRecord record{};
    record.size[0] = width;
    record.size[1] = height;
    int count = 0, lengths[8] = {};
    DataBaseGetSegmens(kCatalogue, 2, 6, &count, lengths, 8);
    if (count < 3) {
      ASSERT_EQ(DataBaseSetSegmens(kCatalogue, 2, 6, 3), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(kCatalogue, 2, 6, 3, &record, sizeof record), 0);
  };
  Type(2, "", 6);
  terminalcatalogue::TerminalTypeSizesRelease();  // whatever an earlier test left

  sizesWrite(5.2f, 47.0f);
  terminalcatalogue::TerminalTypeSizesLoad();
  EXPECT_FLOAT_EQ(terminalcatalogue::TerminalTypeWidth(2), 5.2f);
  EXPECT_FLOAT_EQ(terminalcatalogue::TerminalTypeHeight(2), 47.0f);
  EXPECT_EQ(terminalcatalogue::TerminalTypeWidth(0), 0.0) << "a type without a catalogue item has no size";

  sizesWrite(6.1f, 52.5f);
  terminalcatalogue::TerminalTypeSizesLoad();
  EXPECT_FLOAT_EQ(terminalcatalogue::TerminalTypeWidth(2), 5.2f) << "read once while the run lasts";

  // The editor's end closes the run, whether or not the designer accepted.
  terminalcatalogue::StripEditorFinish(0);
  terminalcatalogue::TerminalTypeSizesLoad();
  EXPECT_FLOAT_EQ(terminalcatalogue::TerminalTypeWidth(2), 6.1f);
  EXPECT_FLOAT_EQ(terminalcatalogue::TerminalTypeHeight(2), 52.5f);
  DataBaseUnitClose(kCatalogue);
}

}  // namespace
