// The IEC 61850 device tables loaded field by field through the entity classes
// (IecDevicesLoadAllFields) against the same walk through the plain SQLite C API: the
// same statements (the entities' own select lists), the same order and the same
// copies into the packed rows, on one project database of 100 devices.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "anchor_sums.h"
#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "iec/device_tables.h"
#include "iec/iec61850_entities.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "project_database.h"
#include "temp_drive.h"

namespace {

constexpr int kFields = 4, kDevicesPerField = 25, kLogicalDevices = 2, kNodes = 5, kData = 2,
              kAttributes = 4, kPoints = 4;

struct Project {
  TempDrive drive;
  bool ready = false;
};

void Exec(const char* sql) { sqlite3_exec(SqlSlot(0)->connection, sql, nullptr, nullptr, nullptr); }

Project& Bench() {
  static Project p;
  if (p.ready) return p;
  BenchProjectDatabaseOpen(p.drive);
  Exec("BEGIN");
  for (int field = 1; field <= kFields; ++field) {
    ProjectFieldTitles().flag[field - 1] = 2;
    for (int d = 0; d < kDevicesPerField; ++d) {
      PhysicalDevice device;
      device.AssignName("IED_" + std::to_string(field) + "_" + std::to_string(d));
      device.FIELDID = field;
      device.COMPOUND = 0x10;
      device.Insert();
      for (int l = 0; l < kLogicalDevices; ++l) {
        LogicalDevice ld(-1, "LD" + std::to_string(l), "Logikai eszköz", "", 1, device.ID);
        ld.Insert();
        int32_t lln0 = 0;
        for (int n = 0; n < kNodes; ++n) {
          LogicalNode node(-1, n == 0 ? "LLN0" : "PTOC" + std::to_string(n), "Csomópont", n, "", 1, ld.ID,
                           n == 0 ? "LLN0" : "PTOC");
          node.Insert();
          if (n == 0) lln0 = node.ID;
          GooseControlBlock block(-1, "GCB" + std::to_string(n), "", "", 1, node.ID, 0);
          block.Insert();
          DataSet set(-1, "DS" + std::to_string(n), "", "", 1, node.ID);
          set.Insert();
          int32_t attribute = 0;
          for (int i = 0; i < kData; ++i) {
            Data data(-1, "Op" + std::to_string(i), "Működés", "", 1, node.ID, 0);
            data.Insert();
            for (int a = 0; a < kAttributes; ++a) {
              DataAttribute attr;
              attr.AssignName("a" + std::to_string(a));
              attr.DATAID = data.ID;
              attr.Insert();
              attribute = attr.ID;
            }
          }
          for (int p2 = 0; p2 < kPoints; ++p2) {
            DataAttrGocbAssign point;
            point.GOCBID = block.ID;
            point.DATAATTRIBID = attribute;
            point.POS_FIELD = field;
            point.Insert();
          }
          Input input;
          input.LN0ID = lln0;
          input.GOCBID = block.ID;
          input.DATAATTRIBID = attribute;
          input.Insert();
        }
      }
    }
  }
  Exec("COMMIT");
  p.ready = true;
  return p;
}

void BM_EntityWalk(benchmark::State& state) {
  Bench();
  WorkerKeepRunningSet(0);
  for (auto _ : state) {
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    IecDevicesLoadAllFields(nullptr);
    benchmark::DoNotOptimize(IecTables().attributes.size());
  }
  state.counters["rows"] = static_cast<double>(IecTables().attributes.size() + IecTables().nodes.size() +
                                               IecTables().goosePoints.size() + IecTables().inputs.size());
}

// The plain walk: one prepared statement per query kind, rebound for every parent.
struct Plain {
  sqlite3_stmt* devices = nullptr;
  sqlite3_stmt* logicalDevices = nullptr;
  sqlite3_stmt* nodes = nullptr;
  sqlite3_stmt* blocks = nullptr;
  sqlite3_stmt* points = nullptr;
  sqlite3_stmt* sets = nullptr;
  sqlite3_stmt* data = nullptr;
  sqlite3_stmt* attributes = nullptr;
  sqlite3_stmt* inputs = nullptr;
};

template <class Entity>
sqlite3_stmt* Prepare(const char* condition, const char* order) {
  Entity e;
  const std::string sql = "SELECT T0.ID," + e.SelectList("T0") + " FROM " + e.TableName() + " T0 WHERE " +
                          condition + order;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(SqlSlot(0)->connection, sql.c_str(), -1, &s, nullptr);
  return s;
}

template <size_t N>
void TextCopy(char (&out)[N], sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  std::memset(out, 0, N);
  if (text) std::strncpy(out, reinterpret_cast<const char*>(text), N - 1);
}

// range(0) 1: every query is prepared afresh for its parent, as the entity layer did before
// the connection slots kept their prepared statements.
void BM_PlainWalk(benchmark::State& state) {
  Bench();
  const bool fresh = state.range(0) != 0;
  Plain p;
  p.devices = Prepare<PhysicalDevice>("T0.FIELDID=?", " ORDER BY T0.NAME");
  p.logicalDevices = Prepare<LogicalDevice>("T0.PHDID=?", " ORDER BY T0.NAME");
  p.nodes = Prepare<LogicalNode>("T0.LDID=?", " ORDER BY T0.NAME");
  p.blocks = Prepare<GooseControlBlock>("T0.LNID=?", " ORDER BY T0.NAME");
  p.points = Prepare<DataAttrGocbAssign>("T0.GOCBID=?", "");
  p.sets = Prepare<DataSet>("T0.LNID=?", " ORDER BY T0.NAME");
  p.data = Prepare<Data>("T0.LNID=?", " ORDER BY T0.NAME");
  p.attributes = Prepare<DataAttribute>("T0.DATAID=?", " ORDER BY T0.NAME");
  p.inputs = Prepare<Input>("T0.LN0ID=?", "");
  IecDeviceTables t;
  auto rows = [fresh](sqlite3_stmt* s, int parent, auto each) {
    sqlite3_stmt* run = s;
    if (fresh) sqlite3_prepare_v2(SqlSlot(0)->connection, sqlite3_sql(s), -1, &run, nullptr);
    sqlite3_reset(run);
    sqlite3_bind_int(run, 1, parent);
    while (sqlite3_step(run) == SQLITE_ROW) each(run);
    if (fresh) sqlite3_finalize(run);
  };
  for (auto _ : state) {
    t = IecDeviceTables{};
    sqlite3_exec(SqlSlot(0)->connection, "BEGIN", nullptr, nullptr, nullptr);
    for (int field = 1; field <= kFields; ++field) {
      rows(p.devices, field, [&](sqlite3_stmt* s) {
        PhysicalDeviceRow d{};
        d.id = sqlite3_column_int(s, 0);
        TextCopy(d.name, s, 1);
        t.devices.push_back(d);
        rows(p.logicalDevices, d.id, [&](sqlite3_stmt* s2) {
          LogicalDeviceRow l{};
          l.id = sqlite3_column_int(s2, 0);
          TextCopy(l.name, s2, 1);
          t.logicalDevices.push_back(l);
          rows(p.nodes, l.id, [&](sqlite3_stmt* s3) {
            LogicalNodeRow n{};
            n.id = sqlite3_column_int(s3, 0);
            TextCopy(n.name, s3, 1);
            t.nodes.push_back(n);
            rows(p.blocks, n.id, [&](sqlite3_stmt* s4) {
              GooseControlBlockRow b{};
              b.id = sqlite3_column_int(s4, 0);
              TextCopy(b.name, s4, 1);
              t.controlBlocks.push_back(b);
              rows(p.points, b.id, [&](sqlite3_stmt* s5) {
                GoosePointRow g{};
                g.id = sqlite3_column_int(s5, 0);
                t.goosePoints.push_back(g);
              });
            });
            rows(p.sets, n.id, [&](sqlite3_stmt* s4) {
              DataSetRow r{};
              r.id = sqlite3_column_int(s4, 0);
              TextCopy(r.name, s4, 1);
              t.dataSets.push_back(r);
            });
            rows(p.data, n.id, [&](sqlite3_stmt* s4) {
              DataRow r{};
              r.id = sqlite3_column_int(s4, 0);
              TextCopy(r.name, s4, 1);
              t.data.push_back(r);
              rows(p.attributes, r.id, [&](sqlite3_stmt* s5) {
                DataAttributeRow a{};
                a.id = sqlite3_column_int(s5, 0);
                TextCopy(a.name, s5, 1);
                t.attributes.push_back(a);
              });
            });
            if (std::strcmp(n.name, "LLN0") != 0) return;
            rows(p.inputs, n.id, [&](sqlite3_stmt* s4) {
              InputRow i{};
              i.id = sqlite3_column_int(s4, 0);
              t.inputs.push_back(i);
            });
          });
        });
      });
    }
    sqlite3_exec(SqlSlot(0)->connection, "COMMIT", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(t.attributes.size());
  }
  for (sqlite3_stmt* s : {p.devices, p.logicalDevices, p.nodes, p.blocks, p.points, p.sets, p.data,
                          p.attributes, p.inputs})
    sqlite3_finalize(s);
}

// 100,000 logical nodes of one logical device: inserted (and rolled back) through the
// entity class against the same INSERT prepared once through the C API, and, kept in a
// second logical device made once, read back whole through the entity query against
// the same SELECT stepped through the C API into plain rows.
constexpr int kBulkRows = 100000;

int32_t BulkLogicalDevice(const char* name) {
  LogicalDevice probe;
  probe.Select("NAME=?", {SqlValue::Of(std::string(name))});
  if (probe.ID != -1) return probe.ID;
  PhysicalDevice device;
  device.AssignName(std::string("BULK_") + name);
  device.FIELDID = 1;
  device.Insert();
  LogicalDevice ld(-1, name, "Tömeges"_cp.c_str(), "", 1, device.ID);
  ld.Insert();
  return ld.ID;
}

std::string NodeName(int i) { return "PTOC" + std::to_string(i); }

int32_t BulkRead() {
  static int32_t ld = 0;
  if (ld) return ld;
  ld = BulkLogicalDevice("BULKREAD");
  Exec("BEGIN");
  for (int i = 0; i < kBulkRows; ++i) {
    LogicalNode node(-1, NodeName(i), "Védelmi funkció"_cp.c_str(), i, "", 1, ld, "PTOC");
    node.Insert();
  }
  Exec("COMMIT");
  return ld;
}

// The rows of the bulk device as the insert left them, for both sides to compare.
struct BulkRows {
  int64_t count = 0, seqSum = 0, nameBytes = 0;
  bool operator==(const BulkRows&) const = default;
};
BulkRows BulkRowsOf(int32_t ld) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(SqlSlot(0)->connection,
                     "SELECT COUNT(*),SUM(SEQ),SUM(LENGTH(NAME)+LENGTH(DESCRIPTION)+LENGTH(REF)+LENGTH(LN_GRP_TYPE)) "
                     "FROM IEC61850_LNODE WHERE LDID=?",
                     -1, &s, nullptr);
  sqlite3_bind_int(s, 1, ld);
  BulkRows rows;
  if (sqlite3_step(s) == SQLITE_ROW)
    rows = {sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2)};
  sqlite3_finalize(s);
  return rows;
}

// One side's insert of the bulk rows inside a transaction, the rows it left read
// before the rollback.
template <class Insert>
BulkRows InsertRolledBack(int32_t ld, Insert insert) {
  Exec("BEGIN");
  for (int i = 0; i < kBulkRows; ++i) insert(i);
  const BulkRows rows = BulkRowsOf(ld);
  Exec("ROLLBACK");
  return rows;
}

void EntityInsertRow(int32_t ld, int i) {
  LogicalNode node(-1, NodeName(i), "Védelmi funkció"_cp.c_str(), i, "", 1, ld, "PTOC");
  node.Insert();
}

// The same INSERT prepared once through the C API, its texts bound as UTF-8.
class PlainInserter {
 public:
  explicit PlainInserter(int32_t ld) : ld_(ld) {
    sqlite3_prepare_v2(SqlSlot(0)->connection, LogicalNode().InsertSql().c_str(), -1, &insert_, nullptr);
  }
  ~PlainInserter() { sqlite3_finalize(insert_); }
  bool Row(int i) {
    const std::string name = NodeName(i);
    // NAME, DESCRIPTION, SEQ, REF, STATE, LDID, LN_GRP_TYPE
    sqlite3_bind_text(insert_, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 2, description_.data(), static_cast<int>(description_.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert_, 3, i);
    sqlite3_bind_text(insert_, 4, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert_, 5, 1);
    sqlite3_bind_int(insert_, 6, ld_);
    sqlite3_bind_text(insert_, 7, "PTOC", 4, SQLITE_TRANSIENT);
    const bool done = sqlite3_step(insert_) == SQLITE_DONE;
    sqlite3_reset(insert_);
    benchmark::DoNotOptimize(sqlite3_last_insert_rowid(SqlSlot(0)->connection));
    return done;
  }

 private:
  int32_t ld_;
  sqlite3_stmt* insert_ = nullptr;
  const std::string description_ = "V\xC3\xA9" "delmi funkci\xC3\xB3";
};

// Each iteration inserts the rows through the entity class, then, untimed, through the
// plain C API; both must leave the same rows.
void BM_EntityInsert(benchmark::State& state) {
  Bench();
  const int32_t ld = BulkLogicalDevice("BULKWRITE");
  PlainInserter plain(ld);
  Sums sums;
  for (auto _ : state) {
    const Clock start = Clock::Now();
    const BulkRows ours = InsertRolledBack(ld, [ld](int i) { EntityInsertRow(ld, i); });
    Sums::Add(&sums.ours, start);
    state.PauseTiming();
    const Clock anchorStart = Clock::Now();
    bool failed = false;
    const BulkRows theirs = InsertRolledBack(ld, [&](int i) { failed |= !plain.Row(i); });
    Sums::Add(&sums.anchor, anchorStart);
    state.ResumeTiming();
    if (failed) return state.SkipWithError("the plain insert failed");
    if (!(ours == theirs) || ours.count != kBulkRows) return state.SkipWithError("the two inserts left other rows");
  }
  AnchorReport(state, sums);
  state.counters["rows"] = kBulkRows;
}

void BM_PlainInsert(benchmark::State& state) {
  Bench();
  const int32_t ld = BulkLogicalDevice("BULKWRITE");
  PlainInserter plain(ld);
  for (auto _ : state) {
    bool failed = false;
    InsertRolledBack(ld, [&](int i) { failed |= !plain.Row(i); });
    if (failed) return state.SkipWithError("insert failed");
  }
  state.counters["rows"] = kBulkRows;
}

// The plain rows: the same columns held as the entity holds them, texts in CP1250.
struct PlainNode {
  int32_t id, seq, state, ldid;
  std::string name, description, ref, groupType;
};

std::string Cp1250Column(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  return text ? cp1250::FromUtf8(std::string_view(reinterpret_cast<const char*>(text),
                                                  static_cast<size_t>(sqlite3_column_bytes(s, column))))
              : std::string();
}

// The same SELECT prepared once through the C API, stepped into plain rows.
class PlainReader {
 public:
  PlainReader() {
    LogicalNode proto;
    const std::string sql = "SELECT T0.ID," + proto.SelectList("T0") + " FROM " + proto.TableName() +
                            " T0 WHERE LDID=? ORDER BY NAME";
    sqlite3_prepare_v2(SqlSlot(0)->connection, sql.c_str(), -1, &select_, nullptr);
  }
  ~PlainReader() { sqlite3_finalize(select_); }
  std::vector<PlainNode> Rows(int32_t ld) {
    std::vector<PlainNode> nodes;
    sqlite3_bind_int(select_, 1, ld);
    while (sqlite3_step(select_) == SQLITE_ROW) {
      PlainNode n;
      n.id = sqlite3_column_int(select_, 0);
      n.name = Cp1250Column(select_, 1);
      n.description = Cp1250Column(select_, 2);
      n.seq = sqlite3_column_int(select_, 3);
      n.ref = Cp1250Column(select_, 4);
      n.state = sqlite3_column_int(select_, 5);
      n.ldid = sqlite3_column_int(select_, 6);
      n.groupType = Cp1250Column(select_, 7);
      nodes.push_back(std::move(n));
    }
    sqlite3_reset(select_);
    return nodes;
  }

 private:
  sqlite3_stmt* select_ = nullptr;
};

// Each iteration reads the rows through the entity query, then, untimed, through the
// plain C API; both must hold the same rows in the same order.
void BM_EntityQuery(benchmark::State& state) {
  Bench();
  const int32_t ld = BulkRead();
  PlainReader plain;
  Sums sums;
  size_t rows = 0;
  for (auto _ : state) {
    const Clock start = Clock::Now();
    std::vector<LogicalNode> nodes;
    {
      LogicalNode proto;
      proto.SetOrderBy("NAME");
      nodes = proto.QueryByLogicalDevice(ld);
    }
    Sums::Add(&sums.ours, start);
    benchmark::DoNotOptimize(nodes.data());
    state.PauseTiming();
    const Clock anchorStart = Clock::Now();
    std::vector<PlainNode> theirs = plain.Rows(ld);
    Sums::Add(&sums.anchor, anchorStart);
    benchmark::DoNotOptimize(theirs.data());
    bool same = nodes.size() == theirs.size() && nodes.size() == kBulkRows;
    for (size_t i = 0; same && i < nodes.size(); ++i) {
      const LogicalNode& a = nodes[i];
      const PlainNode& b = theirs[i];
      same = a.ID == b.id && a.SEQ == b.seq && a.STATE == b.state && a.LDID == b.ldid && a.NAME == b.name &&
             a.DESCRIPTION == b.description && a.REF == b.ref && a.LN_GRP_TYPE == b.groupType;
    }
    rows = nodes.size();
    // Both sets of rows are destroyed untimed, as the anchor's always were.
    nodes = {};
    theirs = {};
    state.ResumeTiming();
    if (!same) return state.SkipWithError("the two reads hold other rows");
  }
  AnchorReport(state, sums);
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_PlainQuery(benchmark::State& state) {
  Bench();
  const int32_t ld = BulkRead();
  PlainReader plain;
  size_t rows = 0;
  for (auto _ : state) {
    const std::vector<PlainNode> nodes = plain.Rows(ld);
    rows = nodes.size();
    benchmark::DoNotOptimize(nodes.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_EntityWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
