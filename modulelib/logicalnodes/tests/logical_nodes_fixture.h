// Test support of the logical nodes' storage: a project database made by the installed
// schema scripts, the module's function state of one IEC 61850 apparatus, message boxes
// answered and their captions kept, and the rows read back with plain SQL.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "../../frame/tests/sql_fixture.h"
#include "logicalnodes/apparatus_functions.h"
#include "iec/iec61850_entities.h"
#include "iec/library_objects.h"
#include "stores/record_text.h"

class LogicalNodesTest : public SqlTest {
 protected:
  static constexpr int32_t kField = 2, kApparatus = 7;

  void SetUp() override {
    SqlTest::SetUp();
    ProjectDatabaseCreate();
    logicalnodes::PlanwiseFunctions() = logicalnodes::PlanwiseFunctionState{};
    WorkListReset();
    modulelib::LogicalDeviceWorkingSet().clear();
    AutomationSetMessageBoxPolicy(
        [](const char*, const char* caption, UINT, void* context) {
          auto* self = static_cast<LogicalNodesTest*>(context);
          self->captions.push_back(caption);
          return self->answer;
        },
        this);
  }
  void TearDown() override {
    AutomationSetMessageBoxPolicy(nullptr, nullptr);
    modulelib::LogicalDeviceWorkingSet().clear();
    logicalnodes::PlanwiseFunctions() = logicalnodes::PlanwiseFunctionState{};
    SqlTest::TearDown();
  }
  static void WorkListReset() {
    logicalnodes::PlanwiseFunctions().list.count = 0;
    logicalnodes::PlanwiseFunctions().list.capacity = logicalnodes::kFunctionListCapacity;
  }
  // The stored physical device of the apparatus.
  modulelib::PhysicalDevice Device(int32_t compound = logicalnodes::kCompoundDeviceBit) {
    modulelib::PhysicalDevice device;
    device.SetName("=H02-F7");
    device.FIELDID = kField;
    device.APPARATID = kApparatus;
    device.COMPOUND = compound;
    device.Insert();
    return device;
  }
  static modulelib::LogicalDevice StoredLogicalDevice(int32_t physicalDeviceId, const char* name) {
    modulelib::LogicalDevice device(-1, name, "", "", 1, physicalDeviceId);
    device.Insert();
    return device;
  }
  static modulelib::LogicalNode StoredNode(int32_t ldId, const char* name, const char* nodeClass, int32_t seq = 0) {
    modulelib::LogicalNode node(-1, name, "", seq, "", 1, ldId, nodeClass);
    node.Insert();
    return node;
  }
  // Entry `index` of the device table, the record counting it.
  static logicalnodes::FunctionTypeEntry& Function(int32_t index, const char* code, const char* nodeClass,
                                     const char* text = "") {
    logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
    logicalnodes::FunctionTypeEntry& e = s.device.entries[index];
    modulekit::RecordTextSet(e.ANSICode, code);
    modulekit::RecordTextSet(e.IEClNode, nodeClass);
    modulekit::RecordTextSet(e.Text, text);
    if (logicalnodes::DeviceFunctionCount(s.record) <= index) logicalnodes::DeviceFunctionCount(s.record) = static_cast<uint8_t>(index + 1);
    return e;
  }
  int Count(const std::string& sql) { return Scalar(0, sql); }
  void Sql(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(modulekit::SqlSlot(0)->connection, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Every row of a query, its columns joined by "|", for a whole-table comparison.
  std::vector<std::string> Rows(const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(modulekit::SqlSlot(0)->connection, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const unsigned char* text = sqlite3_column_text(st, c);
        row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
  }
  int Changes() { return sqlite3_total_changes(modulekit::SqlSlot(0)->connection); }

  std::vector<std::string> captions;
  int answer = IDOK;
};
