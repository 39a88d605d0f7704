// A field database with the logical pages of three circuit pages (page 3 shown) and
// the field's connection-points file, one mounting place of ordinary kind; strips and
// page cells written as the strip editors' tests need them.
#pragma once

#include <array>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "pointfiles/field_settings.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "pointfiles/point_files.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "terminals/strip_tables.h"
#include "terminals/terminal_cell_words.h"

class StripFieldTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    std::filesystem::create_directories(Linux("Minta.All/MEZO__7"));
    modulekit::FieldProject() = modulekit::FieldProjectState{};
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(modulekit::FieldProject().projectName, "Minta");
    modulekit::FieldProject().versionCode = 39;
    modulekit::FieldUnit().currentField = 7;
    modulekit::FieldUnit().fieldWritable = 1;
    modulekit::ProjectState().projectWritable = 1;
    modulelib::FieldSettingsDefaults(modulelib::CurrentFieldSettings());
    modulekit::PlaceStore& places = modulekit::Places();
    places.count = 1;
    places.records.assign(1, modulekit::PlaceRecord{});
    places.records[0].order = 1;
    places.records[0].valueA = 4;  // its element in the connection files
    places.currentPlace = 1;
    modulekit::PageList().currentCount = 3;
    modulekit::PageList().firstPage = 0;
    modulekit::CurrentFieldState().pageNumber = 3;
    Create(13, "Minta.All\\MEZO__7\\Conection.Inf", {2, 8, 0, 8, 0});
    ASSERT_EQ(DataBaseNameWrite(13, 0, 1, "Conection points for TarvoCAD VOLMARK V8.4"), 0);
    ASSERT_EQ(modulelib::OpenConnectionWireFile(10), -1);
  }
  void TearDown() override {
    StripEditorFree();
    for (int unit : {10, 13, 1}) DataBaseUnitClose(unit);
    LogicalPageFieldTest::TearDown();
  }
  // A strip (number from 1) of `count` terminals of type code 2 on `pages`; entry i
  // carries 100 + i to be recognised.
  static void StripWrite(int strip, int count, std::initializer_list<int> pages) {
    modulelib::ConnectionPointTable& table = modulelib::ConnectionPoints();
    std::memset(&table, 0, sizeof table);
    std::memcpy(table.version, "V10.0", 6);
    table.count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
      modulelib::ConnectionPointEntry& e = table.entries[i];
      e.inUse = 1;
      e.typeCode = 2;
      e.value10 = 100 + i;
      for (int level = 0; level < 4; ++level) e.sub[level].potential = -1;
      int w = 0;
      for (int page : pages) e.sub[0].values9[w++] = static_cast<int16_t>(page);
    }
    ASSERT_EQ(modulelib::WriteFieldConnectionPoints(1, strip, 1), 0);
  }
  static void Cell(int column, int row, int strip, int number, int type = 2) {
    CellWordSet(kFlagPlane, column, row, kFlagConnectionPoint | (1u << 2));
    CellWordSet(kContentPlane, column, row,
                (static_cast<uint32_t>(type) << kContentTypeShift) |
                    (static_cast<uint32_t>(number) << kContentNumberShift) |
                    (static_cast<uint32_t>(strip - 1) << kContentStripShift) | kContentFixed);
  }
  static void PageStore(int page, std::initializer_list<std::array<int, 4>> cells) {
    logical::ClearLogicalPage();
    for (const auto& c : cells) Cell(c[0], c[1], c[2], c[3]);
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(page), -1);
  }
  static uint32_t Content(int page, int column, int row) {
    EXPECT_EQ(logical::LogicalPageRead(page), -1);
    return CellWord(kContentPlane, column, row);
  }
  static int Number(uint32_t content) { return static_cast<int>((content & kContentNumber) >> kContentNumberShift); }
  static int StripOf(uint32_t content) { return static_cast<int>((content & kContentStrip) >> kContentStripShift) + 1; }
  static const modulelib::ConnectionPointTable& Stored(int strip) {
    modulelib::ReadFieldConnectionPoints(13, 1, strip);
    return modulelib::ConnectionPoints();
  }
  static int Mark(int strip, StripChangeMark mark) {
    int marks[4] = {};
    modulelib::ReadStripChangeMarks(1, strip - 1, &marks[0], &marks[1], &marks[2], &marks[3]);
    return marks[mark];
  }
};

