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

#include "checked_run.h"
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
#include "win32_system.h"

using namespace modulekit;
using namespace modulelib;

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
              attr.AssignName(std::string(1, 'a') += std::to_string(a));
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

// The plain walk as a program of its own: the statements prepared and their columns found
// once, then every load of the tables walks the fields in use in the loader's order.
// With `fresh` every query is prepared afresh for its parent, as the entity layer did
// before the connection slots kept their prepared statements.
class PlainTables {
 public:
  explicit PlainTables(bool fresh) : fresh_(fresh) {
    p_.devices = Prepare<PhysicalDevice>("T0.FIELDID=?", " ORDER BY T0.NAME");
    p_.logicalDevices = Prepare<LogicalDevice>("T0.PHDID=?", " ORDER BY T0.NAME");
    p_.nodes = Prepare<LogicalNode>("T0.LDID=?", " ORDER BY T0.NAME");
    p_.blocks = Prepare<GooseControlBlock>("T0.LNID=?", " ORDER BY T0.NAME");
    p_.points = Prepare<DataAttrGocbAssign>("T0.GOCBID=?", "");
    p_.sets = Prepare<DataSet>("T0.LNID=?", " ORDER BY T0.NAME");
    p_.data = Prepare<Data>("T0.LNID=?", " ORDER BY T0.NAME");
    p_.attributes = Prepare<DataAttribute>("T0.DATAID=?", " ORDER BY T0.NAME");
    p_.inputs = Prepare<Input>("T0.LN0ID=?", "");
    cd_ = ColumnsOf(p_.devices, "FIELDID");
    cl_ = ColumnsOf(p_.logicalDevices, "PHDID");
    cn_ = ColumnsOf(p_.nodes, "LDID");
    cb_ = ColumnsOf(p_.blocks, "LNID");
    cg_ = ColumnsOf(p_.points, "GOCBID");
    cs_ = ColumnsOf(p_.sets, "LNID");
    ca_ = ColumnsOf(p_.data, "LNID");
    ct_ = ColumnsOf(p_.attributes, "DATAID");
    ci_ = ColumnsOf(p_.inputs, "LN0ID");
    // The fields in use in the loader's order: the common part first, then the others.
    const FieldTitleTable& titles = ProjectFieldTitles();
    if (titles.flag[254] == 2) fields_.push_back(255);
    for (int index = 0; index < 254; ++index)
      if (titles.flag[index] == 2) fields_.push_back(index + 1);
  }
  ~PlainTables() {
    for (sqlite3_stmt* s : {p_.devices, p_.logicalDevices, p_.nodes, p_.blocks, p_.points, p_.sets, p_.data,
                            p_.attributes, p_.inputs})
      sqlite3_finalize(s);
  }
  PlainTables(const PlainTables&) = delete;
  PlainTables& operator=(const PlainTables&) = delete;
  bool Ready() const {
    return cd_.compound >= 0 && cd_.scdName >= 0 && cn_.groupType >= 0 && cb_.dataSet >= 0 && cg_.attribute >= 0 &&
           cg_.posField >= 0 && ci_.control >= 0 && ci_.posField >= 0;
  }

  void Load(IecDeviceTables& t) {
    t = IecDeviceTables{};
    sqlite3_exec(SqlSlot(0)->connection, "BEGIN", nullptr, nullptr, nullptr);
    for (const int field : fields_) {
      Rows(p_.devices, field, [&](sqlite3_stmt* s) {
        if (!(sqlite3_column_int(s, cd_.compound) & 0x30)) return;
        PhysicalDeviceRow d{};
        d.fieldId = sqlite3_column_int(s, cd_.field);
        d.apparatusId = sqlite3_column_int(s, cd_.apparatus);
        d.id = sqlite3_column_int(s, 0);
        // The device's row comes only with its first logical device.
        int32_t deviceNumber = 0;
        Rows(p_.logicalDevices, d.id, [&](sqlite3_stmt* s2) {
          if (deviceNumber == 0) {
            TextField(d.name, s, cd_.name);
            TextField(d.scdName, s, cd_.scdName);
            TextField(d.description, s, cd_.description);
            t.devices.push_back(d);
            deviceNumber = int32_t(t.devices.size());
          }
          LogicalDeviceRow l{};
          l.id = sqlite3_column_int(s2, 0);
          TextField(l.name, s2, cl_.name);
          TextField(l.description, s2, cl_.description);
          l.deviceFieldId = d.fieldId;
          l.deviceApparatusId = d.apparatusId;
          l.deviceId = d.id;
          l.deviceNumber = deviceNumber;
          t.logicalDevices.push_back(l);
          const int32_t ldNumber = int32_t(t.logicalDevices.size());
          // The nodes of one logical device after its row, as the loader takes them.
          Rows(p_.nodes, l.id, [&](sqlite3_stmt* s3) { Node(t, s3, ldNumber); });
        });
      });
    }
    sqlite3_exec(SqlSlot(0)->connection, "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  template <class Each>
  void Rows(sqlite3_stmt* s, int parent, Each each) {
    sqlite3_stmt* run = s;
    if (fresh_) sqlite3_prepare_v2(SqlSlot(0)->connection, sqlite3_sql(s), -1, &run, nullptr);
    sqlite3_reset(run);
    sqlite3_bind_int(run, 1, parent);
    while (sqlite3_step(run) == SQLITE_ROW) each(run);
    if (fresh_) sqlite3_finalize(run);
  }

  void Node(IecDeviceTables& t, sqlite3_stmt* s3, int32_t ldNumber) {
    LogicalNodeRow n{};
    n.id = sqlite3_column_int(s3, 0);
    TextField(n.nodeClass, s3, cn_.groupType);
    TextField(n.name, s3, cn_.name);
    TextField(n.description, s3, cn_.description);
    n.seq = sqlite3_column_int(s3, cn_.seq);
    n.logicalDeviceId = sqlite3_column_int(s3, cn_.parent);
    n.logicalDeviceNumber = ldNumber;
    t.nodes.push_back(n);
    const int32_t nodeNumber = int32_t(t.nodes.size());
    Rows(p_.blocks, n.id, [&](sqlite3_stmt* s4) {
      GooseControlBlockRow b{};
      b.id = sqlite3_column_int(s4, 0);
      TextField(b.name, s4, cb_.name);
      TextField(b.description, s4, cb_.description);
      b.logicalNodeId = sqlite3_column_int(s4, cb_.parent);
      b.dataSetId = sqlite3_column_int(s4, cb_.dataSet);
      b.logicalNodeNumber = nodeNumber;
      t.controlBlocks.push_back(b);
      const int32_t blockNumber = int32_t(t.controlBlocks.size());
      Rows(p_.points, b.id, [&](sqlite3_stmt* s5) {
        GoosePointRow g{};
        PositionField(g, s5, cg_);
        g.id = sqlite3_column_int(s5, 0);
        g.controlBlockId = sqlite3_column_int(s5, cg_.parent);
        g.dataAttributeId = sqlite3_column_int(s5, cg_.attribute);
        g.controlBlockNumber = blockNumber;
        t.goosePoints.push_back(g);
      });
    });
    Rows(p_.sets, n.id, [&](sqlite3_stmt* s4) {
      DataSetRow r{};
      r.id = sqlite3_column_int(s4, 0);
      TextField(r.name, s4, cs_.name);
      TextField(r.description, s4, cs_.description);
      r.logicalNodeId = sqlite3_column_int(s4, cs_.parent);
      r.logicalNodeNumber = nodeNumber;
      t.dataSets.push_back(r);
    });
    Rows(p_.data, n.id, [&](sqlite3_stmt* s4) {
      DataRow r{};
      r.id = sqlite3_column_int(s4, 0);
      TextField(r.name, s4, ca_.name);
      TextField(r.description, s4, ca_.description);
      r.logicalNodeId = sqlite3_column_int(s4, ca_.parent);
      r.logicalNodeNumber = nodeNumber;
      t.data.push_back(r);
      const int32_t dataNumber = int32_t(t.data.size());
      Rows(p_.attributes, r.id, [&](sqlite3_stmt* s5) {
        DataAttributeRow a{};
        a.id = sqlite3_column_int(s5, 0);
        TextField(a.name, s5, ct_.name);
        a.dataId = sqlite3_column_int(s5, ct_.parent);
        a.dataNumber = dataNumber;
        t.attributes.push_back(a);
      });
    });
    if (std::strcmp(n.name, "LLN0") != 0) return;
    Rows(p_.inputs, n.id, [&](sqlite3_stmt* s4) {
      InputRow i{};
      i.id = sqlite3_column_int(s4, 0);
      i.lln0Id = sqlite3_column_int(s4, ci_.parent);
      i.controlBlockId = sqlite3_column_int(s4, ci_.control);
      i.dataAttributeId = sqlite3_column_int(s4, ci_.attribute);
      i.publisherDevice = i.publisherLogicalDevice = i.publisherNode = i.publisherData = i.publisherAttribute = -1;
      PositionField(i, s4, ci_);
      i.lln0Number = nodeNumber;
      t.inputs.push_back(i);
    });
  }

  bool fresh_;
  Plain p_;
  PlainColumns cd_{}, cl_{}, cn_{}, cb_{}, cg_{}, cs_{}, ca_{}, ct_{}, ci_{};
  std::vector<int> fields_;
};

// One load of each side, by a name of its own, so that callgrind can count it alone
// (`--toggle-collect=PlainTablesTimed*`, `--toggle-collect=LoaderTablesTimed*`).
__attribute__((noinline)) void PlainTablesTimed(PlainTables& plain, IecDeviceTables& t) { plain.Load(t); }
__attribute__((noinline)) void LoaderTablesTimed() {
  IecTablesLoaded() = 1;
  IecDeviceTablesReset();
  IecDevicesLoadAllFields(nullptr);
}

size_t RowsOf(const IecDeviceTables& t) {
  return t.attributes.size() + t.nodes.size() + t.goosePoints.size() + t.inputs.size();
}

// Each iteration loads the tables through the loader, then, untimed, through the plain
// C API; the two must be the same byte for byte.
void BM_EntityWalk(benchmark::State& state) {
  Bench();
  WorkerKeepRunningSet(0);
  PlainTables plain(false);
  if (!plain.Ready()) return state.SkipWithError("a column the tables need is not in the select lists");
  IecDeviceTables theirs;
  Sums sums;
  for (auto _ : state) {
    const Clock start = Clock::Now();
    LoaderTablesTimed();
    Sums::Add(&sums.ours, start);
    benchmark::DoNotOptimize(IecTables().attributes.size());
    state.PauseTiming();
    const Clock anchorStart = Clock::Now();
    PlainTablesTimed(plain, theirs);
    Sums::Add(&sums.anchor, anchorStart);
    const char* differs = TablesDiffer(theirs, IecTables());
    state.ResumeTiming();
    if (differs) {
      static char text[96];
      std::snprintf(text, sizeof text, "the anchor's tables differ from the loader's in %s", differs);
      return state.SkipWithError(text);
    }
  }
  AnchorReport(state, sums);
  state.counters["rows"] = static_cast<double>(RowsOf(IecTables()));
}

// The plain walk alone; range(0) 1: every query prepared afresh.
void BM_PlainWalk(benchmark::State& state) {
  Bench();
  PlainTables plain(state.range(0) != 0);
  if (!plain.Ready()) return state.SkipWithError("a column the tables need is not in the select lists");
  IecDeviceTables t;
  for (auto _ : state) {
    PlainTablesTimed(plain, t);
    benchmark::DoNotOptimize(t.attributes.size());
  }
  // The loader's tables, made once more after the timed walks, must be the anchor's.
  WorkerKeepRunningSet(0);
  LoaderTablesTimed();
  if (const char* differs = TablesDiffer(t, IecTables())) {
    static char text[96];
    std::snprintf(text, sizeof text, "the anchor's tables differ from the loader's in %s", differs);
    return state.SkipWithError(text);
  }
  state.counters["rows"] = static_cast<double>(RowsOf(t));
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

// The rows of the bulk device as the insert left them, for both sides to compare: how
// many, and a digest of every column of every row in the order of their IDs (each
// value's type and bytes), so that a text stored otherwise, a NULL for an empty text or
// another ID shows.
struct BulkRows {
  int64_t count = 0;
  uint64_t digest = 0;
  bool operator==(const BulkRows&) const = default;
};
BulkRows BulkRowsOf(int32_t ld) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(SqlSlot(0)->connection,
                     "SELECT ID,NAME,DESCRIPTION,SEQ,REF,STATE,LDID,LN_GRP_TYPE FROM IEC61850_LNODE WHERE LDID=? "
                     "ORDER BY ID",
                     -1, &s, nullptr);
  sqlite3_bind_int(s, 1, ld);
  BulkRows rows{0, 1469598103934665603ull};
  auto add = [&rows](const void* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) rows.digest = (rows.digest ^ static_cast<const uint8_t*>(bytes)[i]) * 1099511628211ull;
  };
  while (sqlite3_step(s) == SQLITE_ROW) {
    ++rows.count;
    for (int c = 0; c < sqlite3_column_count(s); ++c) {
      const int type = sqlite3_column_type(s, c);
      add(&type, sizeof type);
      if (type == SQLITE_INTEGER) {
        const int64_t v = sqlite3_column_int64(s, c);
        add(&v, sizeof v);
      } else if (type == SQLITE_TEXT) {
        const int n = sqlite3_column_bytes(s, c);
        add(sqlite3_column_text(s, c), static_cast<size_t>(n));
        add(&n, sizeof n);
      }
    }
  }
  sqlite3_finalize(s);
  return rows;
}

// One side's insert of the bulk rows inside a transaction, the insert alone timed into
// `sum` (when given), and the rows it left read before the rollback. Each side's rows are
// inserted by a function of its own name, so that callgrind can count it alone
// (`--toggle-collect=*EntityInsertTimed*`, `--toggle-collect=*PlainInsertTimed*`).
template <class Insert>
BulkRows InsertRolledBack(int32_t ld, Clock* sum, Insert insert) {
  Exec("BEGIN");
  const Clock start = Clock::Now();
  insert();
  if (sum) Sums::Add(sum, start);
  const BulkRows rows = BulkRowsOf(ld);
  Exec("ROLLBACK");
  return rows;
}

__attribute__((noinline)) void EntityInsertTimed(int32_t ld) {
  for (int i = 0; i < kBulkRows; ++i) {
    LogicalNode node(-1, NodeName(i), "Védelmi funkció"_cp.c_str(), i, "", 1, ld, "PTOC");
    node.Insert();
  }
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

__attribute__((noinline)) bool PlainInsertTimed(PlainInserter& plain) {
  bool failed = false;
  for (int i = 0; i < kBulkRows; ++i) failed |= !plain.Row(i);
  return !failed;
}

// Each iteration inserts the rows through the entity class, then, untimed, through the
// plain C API; both must leave the same rows, every column of every row. The ratio's
// times are those of the two inserts alone, without the transaction around them and
// the reading of the rows.
void BM_EntityInsert(benchmark::State& state) {
  Bench();
  const int32_t ld = BulkLogicalDevice("BULKWRITE");
  PlainInserter plain(ld);
  Sums sums;
  for (auto _ : state) {
    const BulkRows ours = InsertRolledBack(ld, &sums.ours, [ld] { EntityInsertTimed(ld); });
    state.PauseTiming();
    bool failed = false;
    const BulkRows theirs = InsertRolledBack(ld, &sums.anchor, [&] { failed = !PlainInsertTimed(plain); });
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
    const BulkRows rows = InsertRolledBack(ld, nullptr, [&] { failed = !PlainInsertTimed(plain); });
    if (failed) return state.SkipWithError("insert failed");
    // Its rows are compared with the entities' in BM_EntityInsert; here they must all be there.
    if (rows.count != kBulkRows) return state.SkipWithError("the plain insert left another number of rows");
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

// Each side's read by a name of its own, for callgrind (`*EntityQueryTimed*`,
// `*PlainQueryTimed*`).
__attribute__((noinline)) std::vector<LogicalNode> EntityQueryTimed(int32_t ld) {
  LogicalNode proto;
  proto.SetOrderBy("NAME");
  return proto.QueryByLogicalDevice(ld);
}
__attribute__((noinline)) std::vector<PlainNode> PlainQueryTimed(PlainReader& plain, int32_t ld) {
  return plain.Rows(ld);
}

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
    std::vector<LogicalNode> nodes = EntityQueryTimed(ld);
    Sums::Add(&sums.ours, start);
    benchmark::DoNotOptimize(nodes.data());
    state.PauseTiming();
    const Clock anchorStart = Clock::Now();
    std::vector<PlainNode> theirs = PlainQueryTimed(plain, ld);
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
  // Its rows are compared with the entities' in BM_EntityQuery; here they must all be read.
  if (rows != kBulkRows) state.SkipWithError("the plain read holds another number of rows");
}

BENCHMARK(BM_EntityWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

}  // namespace

// The allocator set as the program sets it at its start, for both sides alike.
int main(int argc, char** argv) {
  if (!PlatformHeapSetup()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  return status;
}
