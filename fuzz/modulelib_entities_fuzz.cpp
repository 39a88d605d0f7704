// Fuzzes the entity readers of the IEC 61850 model: the input fills the entity tables
// of an in-memory project database with values of any type (NULLs, texts where
// numbers belong, huge and unterminated texts, blobs), then the device tables are
// loaded from it field by field, the inputs resolved, the trees' rows walked and every
// class queried whole. Whatever the rows, each reader must end with rows whose texts
// are terminated and positions that lie inside their tables.
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/module_log.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "iec/dataset_assign.h"
#include "iec/device_functions.h"
#include "iec/device_tables.h"
#include "iec/iec61850_entities.h"
#include "iec/cross_links.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

template <size_t N>
void CheckText(const char (&text)[N]) {
  if (std::memchr(text, 0, N) == nullptr) __builtin_trap();
}

template <class Rows>
void CheckPosition(int32_t position, const Rows& rows) {
  if (position < -1 || (position >= 0 && static_cast<size_t>(position) >= rows.size())) __builtin_trap();
}

struct Table {
  std::string name;
  std::vector<std::string> columns;
};

template <class Entity>
Table TableOf() {
  Entity e;
  Table t{e.TableName(), {"ID"}};
  std::string list = e.SelectList("");
  size_t start = 0;
  while (start < list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (comma > start) t.columns.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return t;
}

std::vector<Table>& Tables() {
  static std::vector<Table> tables = {
      TableOf<PhysicalDevice>(), TableOf<LogicalDevice>(),      TableOf<LogicalNode>(),
      TableOf<GooseControlBlock>(), TableOf<DataAttrGocbAssign>(), TableOf<DataSet>(),
      TableOf<Data>(),            TableOf<DataAttribute>(),     TableOf<Input>(),
      TableOf<Link>(),            TableOf<DataSetAssign>(),     TableOf<DeviceFunction>()};
  return tables;
}

sqlite3* Open() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  for (const Table& t : Tables()) {
    std::string sql = "CREATE TABLE " + t.name + "(ID INTEGER PRIMARY KEY";
    for (size_t c = 1; c < t.columns.size(); ++c) sql += "," + t.columns[c];
    sql += ")";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  return db;
}

// Reads the input as rows: a table byte, then per column a kind byte and its value.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool More() const { return p_ < end_; }
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  int64_t Integer() {
    int64_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<int32_t>(v) % 64;  // small values: rows refer to each other
  }
  std::string Bytes() {
    size_t n = Byte();
    if (n == 255) n = 4000;  // longer than any field of the tables
    std::string s;
    for (size_t i = 0; i < n && More(); ++i) s += static_cast<char>(Byte());
    while (s.size() < n) s += 'x';
    return s;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

void Fill(sqlite3* db, const uint8_t* data, size_t size) {
  Input in(data, size);
  while (in.More()) {
    const Table& t = Tables()[in.Byte() % Tables().size()];
    std::string sql = "INSERT INTO " + t.name + " VALUES (?";
    for (size_t c = 1; c < t.columns.size(); ++c) sql += ",?";
    sql += ")";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return;
    for (size_t c = 0; c < t.columns.size(); ++c) {
      const int column = static_cast<int>(c + 1);
      switch (in.Byte() % 5) {
        case 0: sqlite3_bind_null(s, column); break;
        case 1: sqlite3_bind_int64(s, column, in.Integer()); break;
        case 2: sqlite3_bind_double(s, column, static_cast<double>(in.Integer()) / 3.0); break;
        case 3: {
          const std::string text = in.Bytes();
          sqlite3_bind_text(s, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
          break;
        }
        default: {
          const std::string blob = in.Bytes();
          sqlite3_bind_blob(s, column, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
          break;
        }
      }
    }
    sqlite3_step(s);
    sqlite3_finalize(s);
  }
}

void Check() {
  const IecDeviceTables& t = IecTables();
  for (const PhysicalDeviceRow& r : t.devices) {
    CheckText(r.name);
    CheckText(r.scdName);
    CheckText(r.description);
  }
  for (const LogicalDeviceRow& r : t.logicalDevices) CheckText(r.description);
  for (const LogicalNodeRow& r : t.nodes) {
    CheckText(r.name);
    if (r.logicalDeviceNumber < 1 || static_cast<size_t>(r.logicalDeviceNumber) > t.logicalDevices.size())
      __builtin_trap();
  }
  for (const DataAttributeRow& r : t.attributes) CheckText(r.name);
  for (const InputRow& r : t.inputs) {
    CheckPosition(r.publisherDevice, t.devices);
    CheckPosition(r.publisherLogicalDevice, t.logicalDevices);
    CheckPosition(r.publisherNode, t.nodes);
    CheckPosition(r.publisherData, t.data);
    CheckPosition(r.publisherAttribute, t.attributes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sqlite3* db = [] {
    ModuleSystemLogSet([](const char*, const char*) {});
    ModuleErrorListSet([](int, const char*) {});
    sqlite3* opened = Open();
    SqlSlot(0)->connection = opened;
    SqlSlot(0)->versionNumber = 5;
    std::memset(ProjectFieldTitles().flag, 2, sizeof ProjectFieldTitles().flag);
    return opened;
  }();
  for (const Table& t : Tables()) sqlite3_exec(db, ("DELETE FROM " + t.name).c_str(), nullptr, nullptr, nullptr);
  Fill(db, data, size);
  AutomationLogClear();  // the loader's boxes would pile up over a run
  WorkerKeepRunningSet(0);
  IecTablesLoaded() = 1;
  IecDeviceTablesReset();
  IecDevicesLoadAllFields(nullptr);
  InputRowsResolve();
  Check();
  try {
    PhysicalDevice().Query("ID>?", {SqlValue::Of(-100)});
    LogicalNode().Query("WHERE T0.ID>?", {SqlValue::Of(-100)});
    Link().Query("");
    DataSetAssign().Query("");
    DeviceFunction().Query("");
  } catch (const std::string&) {
  }
  return 0;
}
