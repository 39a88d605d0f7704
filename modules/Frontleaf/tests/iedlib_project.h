// Test support of the IED library tests: a project database built by the installed
// schema scripts, the device tables and the library tables emptied around each test,
// message boxes answered and their captions kept.
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/frame/tests/sql_fixture.h"
#include "cp1250.h"
#include "iec/device_tables.h"
#include "iec/device_trees.h"
#include "iec/iec61850_entities.h"
#include "iec/library_objects.h"
#include "iedlib/library_tables.h"
#include "stores/record_text.h"

class IedLibraryProjectTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    Reset();
    DatabaseOpen();
    AutomationSetMessageBoxPolicy(
        [](const char*, const char* caption, UINT, void* context) {
          auto* self = static_cast<IedLibraryProjectTest*>(context);
          self->captions.push_back(caption);
          return self->answer;
        },
        this);
  }
  // The project database of the test on slot 0.
  virtual void DatabaseOpen() { ProjectDatabaseCreate(); }
  void TearDown() override {
    AutomationSetMessageBoxPolicy(nullptr, nullptr);
    Reset();
    SqlTest::TearDown();
  }
  static void Reset() {
    modulelib::IecTablesLoaded() = 1;
    modulelib::IecDeviceTablesReset();
    IedLibraryTablesClear(IedLibrary());
    modulelib::AppliedIedLibraryClear();
    modulelib::LogicalDeviceWorkingSet().clear();
    modulelib::GooseTreeSelected() = modulelib::GooseTreeSelection{};
  }
  int Count(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(modulekit::SqlSlot(0)->connection, sql.c_str(), -1, &s, nullptr);
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  }
  void Sql(const char* sql) { sqlite3_exec(modulekit::SqlSlot(0)->connection, sql, nullptr, nullptr, nullptr); }
  // The device's row in the device tables, as the field loader appends it.
  static size_t DeviceRow(const modulelib::PhysicalDevice& device) {
    modulelib::PhysicalDeviceRow row{};
    row.fieldId = device.FIELDID;
    row.apparatusId = device.APPARATID;
    row.id = device.ID;
    modulekit::RecordTextSet(row.name, device.NAME.c_str());
    modulelib::IecTables().devices.push_back(row);
    return modulelib::IecTables().devices.size() - 1;
  }
  modulelib::PhysicalDevice StoredDevice(int32_t field, int32_t apparatus, const char* name) {
    modulelib::PhysicalDevice device;
    device.AssignName(name);
    device.FIELDID = field;
    device.APPARATID = apparatus;
    device.COMPOUND = 0x20;
    device.Insert();
    return device;
  }

  static modulelib::DataAttribute StoredAttribute(int32_t dataId, const char* name) {
    modulelib::DataAttribute attribute;
    attribute.AssignName(name);
    attribute.DATAID = dataId;
    attribute.Insert();
    return attribute;
  }

  std::vector<std::string> captions;
  int answer = IDOK;
};
