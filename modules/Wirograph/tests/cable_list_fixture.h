// Test support for the cable list editor: a project of two fields on a test drive, each
// with a cable file written through the module library's cable file routines, three
// mounting places (1 and 3 belong to field 1, 2 to field 2), and the file bytes for the
// checks that a file stayed as it was.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cables/cable_edit_table.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "temp_drive.h"
#include "win32_automation.h"

struct CableSpec {
  int field, place1, place2;
  const char* designation;
  int cores = 4;
  int usedCores = 4;
  int spares = 0;
};

class CableListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    modulekit::FieldProject() = modulekit::FieldProjectState{};
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Proj\\");
    std::strcpy(modulekit::FieldProject().projectName, "P");
    modulekit::FieldProject().versionCode = modulekit::kCurrentProjectVersion;
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::FieldUnit().fieldWritable = 1;
    modulekit::FieldUnit().currentField = 1;
    modulekit::ProjectFieldNames().indent[0] = 100;
    modulekit::ProjectFieldNames().indent[1] = 200;
    std::strcpy(modulekit::ProjectFieldNames().designation[0], "=A1");
    std::strcpy(modulekit::ProjectFieldNames().designation[1], "=B2");
    modulekit::PlaceStore& places = modulekit::Places();
    places.records.assign(4, modulekit::PlaceRecord{});
    for (int p = 0; p < 3; ++p) {
      places.records[static_cast<size_t>(p)].order = p + 1;
      places.records[static_cast<size_t>(p)].field = static_cast<uint8_t>(p == 1 ? 2 : 1);
    }
    places.count = 3;
    circuit::CableEdits() = circuit::CableEditTable{};
    circuit::CablesSet() = circuit::CablesSetSettings{};
  }
  void TearDown() override { circuit::CableEditTableFree(); }

  // Writes the fields' cable files; the cables of a field take its index entries in turn.
  void Write(const std::vector<CableSpec>& cables) {
    for (int field : {1, 2}) {
      std::filesystem::create_directories(drive_.Linux("Proj/P.All/MEZO__" + std::to_string(field)));
      Folder(field);
      modulekit::CableFileRead(field);  // makes the empty file
      int index = 0;
      for (const CableSpec& c : cables) {
        if (c.field != field) continue;
        modulekit::Cables().index[index] = modulekit::CableIndexEntry{0, static_cast<int16_t>(c.place1), 0, static_cast<int16_t>(c.place2), 0, {}};
        modulekit::CableRecordDefaults();
        modulekit::CableRecord& r = modulekit::Cables().record;
        std::snprintf(r.fieldText, sizeof r.fieldText, "%s", c.designation);
        r.coreCount = static_cast<uint8_t>(c.cores);
        r.spareCores = static_cast<uint8_t>(c.spares);
        r.length = 10;
        for (int k = 0; k < c.usedCores; ++k) r.core[k].inUse = 1;
        ASSERT_EQ(modulekit::CableRecordWrite(index++, 2), 2);
      }
      ASSERT_EQ(modulekit::CableFileCreate(), 2);
    }
    Folder(1);
    modulekit::CableFileRead(1);  // the current field's file, as the module holds it
  }
  static void Folder(int field) {
    char folder[MAX_PATH] = "";
    modulekit::DataDirectoryGet(2, field, folder);
    std::string path = folder;
    if (!path.empty() && path.back() == '\\') path.pop_back();
    modulekit::Cables().folder = path;
  }
  std::string FileOf(int field) {
    std::ifstream in(drive_.Linux("Proj/P.All/MEZO__" + std::to_string(field) + "/Kabelok." + std::to_string(field)),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Replace(int field, const std::string& bytes) {
    std::ofstream(drive_.Linux("Proj/P.All/MEZO__" + std::to_string(field) + "/Kabelok." + std::to_string(field)),
                  std::ios::binary | std::ios::trunc)
        << bytes;
  }
  // Index of the table entry of cable `index` of `field`, -1 when none.
  static int EntryOf(int field, int index) {
    const auto& entries = circuit::CableEdits().entries;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].entryState == circuit::kEntryCable && entries[i].fieldIndex + 1 == field &&
          entries[i].cableIndex == index)
        return static_cast<int>(i);
    return -1;
  }
  static circuit::CableEditEntry& Entry(int field, int index) {
    return circuit::CableEdits().entries[static_cast<size_t>(EntryOf(field, index))];
  }
  static int Boxes() {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", at + 1))
      ++n;
    return n;
  }
  TempDrive drive_;
};
