// The IEC 61850 device tables loaded field by field through the entity classes
// (IecDevicesLoadAllFields) against the same walk through the plain SQLite C API: the
// same statements (the entities' own select lists), the same order and the same rows,
// every field filled and every text turned into CP1250 as the loader does, on one
// project database of 100 devices; the anchor's tables must equal the loader's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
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

// The plain walk: one prepared statement per query kind, rebound for every parent, each
// column found by its name once when the statement is prepared, the texts turned from
// UTF-8 into CP1250 straight into the rows' fields, and every field of the rows filled
// as the loader fills it: the tables it makes must equal the loader's byte for byte.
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

// The column of a prepared statement by its name; -1 when it has none.
int ColumnOf(sqlite3_stmt* s, const char* name) {
  for (int i = 0; s && i < sqlite3_column_count(s); ++i)
    if (std::strcmp(sqlite3_column_name(s, i), name) == 0) return i;
  return -1;
}

// CP1250 bytes of the code points below U+2200 (the code page has none above), made once.
const std::array<int16_t, 0x2200>& Cp1250Bytes() {
  static const std::array<int16_t, 0x2200> table = [] {
    std::array<int16_t, 0x2200> t;
    t.fill(-1);
    for (int b = 0; b < 256; ++b)
      if (cp1250::kToUnicode[size_t(b)] < 0x2200) t[cp1250::kToUnicode[size_t(b)]] = int16_t(b);
    return t;
  }();
  return table;
}

// A text column into a fixed field: UTF-8 turned into CP1250 ('?' for what the code page
// lacks), cut to the field, which keeps its zero, the rest zero-filled.
template <size_t N>
void TextField(char (&out)[N], sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  const std::string_view utf8(text ? text : "", text ? size_t(sqlite3_column_bytes(s, column)) : 0);
  const std::array<int16_t, 0x2200>& bytes = Cp1250Bytes();
  size_t n = 0;
  for (size_t i = 0; i < utf8.size() && n < N - 1;) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out[n++] = static_cast<char>(c);
      ++i;
      continue;
    }
    const char32_t cp = cp1250::DecodeUtf8(utf8, i);
    const int b = cp < 0x2200 ? bytes[cp] : -1;
    out[n++] = static_cast<char>(b < 0 ? '?' : b);
  }
  std::memset(out + n, 0, N - n);
}

// The columns each row takes, found once.
struct PlainColumns {
  int name, description, field, apparatus, scdName, compound, groupType, seq, parent, dataSet, attribute,
      control, posField, posPage, posX, posY;
};

PlainColumns ColumnsOf(sqlite3_stmt* s, const char* parent) {
  return PlainColumns{ColumnOf(s, "NAME"),      ColumnOf(s, "DESCRIPTION"), ColumnOf(s, "FIELDID"),
                      ColumnOf(s, "APPARATID"), ColumnOf(s, "SCD_NAME"),    ColumnOf(s, "COMPOUND"),
                      ColumnOf(s, "LN_GRP_TYPE"), ColumnOf(s, "SEQ"),       ColumnOf(s, parent),
                      ColumnOf(s, "DSID"),      ColumnOf(s, "DATAATTRIBID"), ColumnOf(s, "GOCBID"),
                      ColumnOf(s, "POS_FIELD"), ColumnOf(s, "POS_PAGE"),    ColumnOf(s, "POS_X"),
                      ColumnOf(s, "POS_Y")};
}

// The position of a drawn object, taken only when it has one.
template <class Row>
void PositionField(Row& row, sqlite3_stmt* s, const PlainColumns& c) {
  if (c.posField < 0 || sqlite3_column_int(s, c.posField) <= 0) return;
  row.posField = sqlite3_column_int(s, c.posField);
  row.posPage = sqlite3_column_int(s, c.posPage);
  row.posX = sqlite3_column_double(s, c.posX);
  row.posY = sqlite3_column_double(s, c.posY);
  row.state = kIecPlaced;
}

template <class Row>
bool SameRows(const std::vector<Row>& a, const std::vector<Row>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Row)) == 0);
}

// The anchor's tables against the loader's, table by table; the first that differs named.
const char* TablesDiffer(const IecDeviceTables& a, const IecDeviceTables& b) {
  if (!SameRows(a.devices, b.devices)) return "the physical devices";
  if (!SameRows(a.logicalDevices, b.logicalDevices)) return "the logical devices";
  if (!SameRows(a.nodes, b.nodes)) return "the logical nodes";
  if (!SameRows(a.controlBlocks, b.controlBlocks)) return "the control blocks";
  if (!SameRows(a.goosePoints, b.goosePoints)) return "the GOOSE points";
  if (!SameRows(a.dataSets, b.dataSets)) return "the data sets";
  if (!SameRows(a.data, b.data)) return "the data";
  if (!SameRows(a.attributes, b.attributes)) return "the data attributes";
  if (!SameRows(a.inputs, b.inputs)) return "the inputs";
  return nullptr;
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
  const PlainColumns cd = ColumnsOf(p.devices, "FIELDID"), cl = ColumnsOf(p.logicalDevices, "PHDID"),
                     cn = ColumnsOf(p.nodes, "LDID"), cb = ColumnsOf(p.blocks, "LNID"),
                     cg = ColumnsOf(p.points, "GOCBID"), cs = ColumnsOf(p.sets, "LNID"),
                     ca = ColumnsOf(p.data, "LNID"), ct = ColumnsOf(p.attributes, "DATAID"),
                     ci = ColumnsOf(p.inputs, "LN0ID");
  if (cd.compound < 0 || cd.scdName < 0 || cn.groupType < 0 || cb.dataSet < 0 || cg.attribute < 0 ||
      cg.posField < 0 || ci.control < 0 || ci.posField < 0)
    return state.SkipWithError("a column the tables need is not in the select lists");
  IecDeviceTables t;
  auto rows = [fresh](sqlite3_stmt* s, int parent, auto each) {
    sqlite3_stmt* run = s;
    if (fresh) sqlite3_prepare_v2(SqlSlot(0)->connection, sqlite3_sql(s), -1, &run, nullptr);
    sqlite3_reset(run);
    sqlite3_bind_int(run, 1, parent);
    while (sqlite3_step(run) == SQLITE_ROW) each(run);
    if (fresh) sqlite3_finalize(run);
  };
  auto node = [&](sqlite3_stmt* s3, int32_t ldNumber) {
    LogicalNodeRow n{};
    n.id = sqlite3_column_int(s3, 0);
    TextField(n.nodeClass, s3, cn.groupType);
    TextField(n.name, s3, cn.name);
    TextField(n.description, s3, cn.description);
    n.seq = sqlite3_column_int(s3, cn.seq);
    n.logicalDeviceId = sqlite3_column_int(s3, cn.parent);
    n.logicalDeviceNumber = ldNumber;
    t.nodes.push_back(n);
    const int32_t nodeNumber = int32_t(t.nodes.size());
    rows(p.blocks, n.id, [&](sqlite3_stmt* s4) {
      GooseControlBlockRow b{};
      b.id = sqlite3_column_int(s4, 0);
      TextField(b.name, s4, cb.name);
      TextField(b.description, s4, cb.description);
      b.logicalNodeId = sqlite3_column_int(s4, cb.parent);
      b.dataSetId = sqlite3_column_int(s4, cb.dataSet);
      b.logicalNodeNumber = nodeNumber;
      t.controlBlocks.push_back(b);
      const int32_t blockNumber = int32_t(t.controlBlocks.size());
      rows(p.points, b.id, [&](sqlite3_stmt* s5) {
        GoosePointRow g{};
        PositionField(g, s5, cg);
        g.id = sqlite3_column_int(s5, 0);
        g.controlBlockId = sqlite3_column_int(s5, cg.parent);
        g.dataAttributeId = sqlite3_column_int(s5, cg.attribute);
        g.controlBlockNumber = blockNumber;
        t.goosePoints.push_back(g);
      });
    });
    rows(p.sets, n.id, [&](sqlite3_stmt* s4) {
      DataSetRow r{};
      r.id = sqlite3_column_int(s4, 0);
      TextField(r.name, s4, cs.name);
      TextField(r.description, s4, cs.description);
      r.logicalNodeId = sqlite3_column_int(s4, cs.parent);
      r.logicalNodeNumber = nodeNumber;
      t.dataSets.push_back(r);
    });
    rows(p.data, n.id, [&](sqlite3_stmt* s4) {
      DataRow r{};
      r.id = sqlite3_column_int(s4, 0);
      TextField(r.name, s4, ca.name);
      TextField(r.description, s4, ca.description);
      r.logicalNodeId = sqlite3_column_int(s4, ca.parent);
      r.logicalNodeNumber = nodeNumber;
      t.data.push_back(r);
      const int32_t dataNumber = int32_t(t.data.size());
      rows(p.attributes, r.id, [&](sqlite3_stmt* s5) {
        DataAttributeRow a{};
        a.id = sqlite3_column_int(s5, 0);
        TextField(a.name, s5, ct.name);
        a.dataId = sqlite3_column_int(s5, ct.parent);
        a.dataNumber = dataNumber;
        t.attributes.push_back(a);
      });
    });
    if (std::strcmp(n.name, "LLN0") != 0) return;
    rows(p.inputs, n.id, [&](sqlite3_stmt* s4) {
      InputRow i{};
      i.id = sqlite3_column_int(s4, 0);
      i.lln0Id = sqlite3_column_int(s4, ci.parent);
      i.controlBlockId = sqlite3_column_int(s4, ci.control);
      i.dataAttributeId = sqlite3_column_int(s4, ci.attribute);
      i.publisherDevice = i.publisherLogicalDevice = i.publisherNode = i.publisherData = i.publisherAttribute = -1;
      PositionField(i, s4, ci);
      i.lln0Number = nodeNumber;
      t.inputs.push_back(i);
    });
  };
  // The fields in use in the loader's order: the common part first, then the others.
  std::vector<int> fields;
  const FieldTitleTable& titles = ProjectFieldTitles();
  if (titles.flag[254] == 2) fields.push_back(255);
  for (int index = 0; index < 254; ++index)
    if (titles.flag[index] == 2) fields.push_back(index + 1);
  for (auto _ : state) {
    t = IecDeviceTables{};
    sqlite3_exec(SqlSlot(0)->connection, "BEGIN", nullptr, nullptr, nullptr);
    for (const int field : fields) {
      rows(p.devices, field, [&](sqlite3_stmt* s) {
        if (!(sqlite3_column_int(s, cd.compound) & 0x30)) return;
        PhysicalDeviceRow d{};
        d.fieldId = sqlite3_column_int(s, cd.field);
        d.apparatusId = sqlite3_column_int(s, cd.apparatus);
        d.id = sqlite3_column_int(s, 0);
        // The device's row comes only with its first logical device.
        int32_t deviceNumber = 0, ldNumber = 0;
        rows(p.logicalDevices, d.id, [&](sqlite3_stmt* s2) {
          if (deviceNumber == 0) {
            TextField(d.name, s, cd.name);
            TextField(d.scdName, s, cd.scdName);
            TextField(d.description, s, cd.description);
            t.devices.push_back(d);
            deviceNumber = int32_t(t.devices.size());
          }
          LogicalDeviceRow l{};
          l.id = sqlite3_column_int(s2, 0);
          TextField(l.name, s2, cl.name);
          TextField(l.description, s2, cl.description);
          l.deviceFieldId = d.fieldId;
          l.deviceApparatusId = d.apparatusId;
          l.deviceId = d.id;
          l.deviceNumber = deviceNumber;
          t.logicalDevices.push_back(l);
          ldNumber = int32_t(t.logicalDevices.size());
          // The nodes of one logical device after its row, as the loader takes them.
          rows(p.nodes, l.id, [&](sqlite3_stmt* s3) { node(s3, ldNumber); });
        });
      });
    }
    sqlite3_exec(SqlSlot(0)->connection, "COMMIT", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(t.attributes.size());
  }
  for (sqlite3_stmt* s : {p.devices, p.logicalDevices, p.nodes, p.blocks, p.points, p.sets, p.data,
                          p.attributes, p.inputs})
    sqlite3_finalize(s);
  // The loader's tables, made once more after the timed walks, must be the anchor's.
  WorkerKeepRunningSet(0);
  IecTablesLoaded() = 1;
  IecDeviceTablesReset();
  IecDevicesLoadAllFields(nullptr);
  if (const char* differs = TablesDiffer(t, IecTables())) {
    static char text[96];
    std::snprintf(text, sizeof text, "the anchor's tables differ from the loader's in %s", differs);
    return state.SkipWithError(text);
  }
  state.counters["rows"] = static_cast<double>(t.attributes.size() + t.nodes.size() + t.goosePoints.size() +
                                               t.inputs.size());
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
