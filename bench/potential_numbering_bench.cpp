// Numbering the potentials of a 200-page field: on every page each wire gets a sign
// through the potential engine (the wire traced to its stored end point, the
// equipotential's signs looked up, the new row inserted and put into the cell), against
// the same trace, lookups and inserts through the plain SQLite C API with prepared
// statements, on a project database made by the installed schema scripts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "checked_run.h"
#include "anchor_sums.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_log.h"
#include "frame/sql_access.h"
#include "logical/logical_page.h"
#include "logical/potential.h"
#include "potnumbering/potential_signs.h"
#include "potnumbering/potential_tables.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "project_database.h"
#include "temp_drive.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPages = 200, kWiresPerPage = 12, kField = 3;

sqlite3* Db() { return SqlSlot(0)->connection; }
void Exec(const char* sql) { sqlite3_exec(Db(), sql, nullptr, nullptr, nullptr); }

// The wire of row r on every page runs across columns 5-40; its right end is stored for
// the equipotential of page and row.
int32_t WireRow(int w) { return 2 + 4 * w; }
int32_t EqualOf(int page, int w) { return page * 100 + w + 1; }

struct Project {
  TempDrive drive;
  bool ready = false;
};

Project& Bench() {
  static Project p;
  if (p.ready) return p;
  BenchProjectDatabaseOpen(p.drive);
  Exec("BEGIN");
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(Db(),
                     "INSERT INTO POT_WIRE_POINT (PLANTYPE,POS_FIELD,POS_PAGE,POS_X,POS_Y,POT_EQUAL_ID) "
                     "VALUES ('LOGICAL',?,?,?,?,?)",
                     -1, &s, nullptr);
  for (int page = 1; page <= kPages; ++page)
    for (int w = 0; w < kWiresPerPage; ++w) {
      double x = 0, y = 0;
      GridCellToPoint(40, WireRow(w), &x, &y);
      sqlite3_bind_int(s, 1, kField);
      sqlite3_bind_int(s, 2, page);
      sqlite3_bind_double(s, 3, x);
      sqlite3_bind_double(s, 4, y);
      sqlite3_bind_int(s, 5, EqualOf(page, w));
      sqlite3_step(s);
      sqlite3_reset(s);
    }
  sqlite3_finalize(s);
  Exec("COMMIT");
  logical::LogicalPageAllocate();
  CurrentProjectSettings().optionFlags = 1;
  FieldUnit().currentField = kField;
  p.ready = true;
  return p;
}

void PageWires() {
  logical::ClearLogicalPage();
  for (int w = 0; w < kWiresPerPage; ++w)
    for (int32_t c = 5; c < 40; ++c) *logical::LogicalWordRef(2, c, WireRow(w)) |= 2;
}

// Both sides must leave the same signs: one for every wire, at the cell the sign was
// made on, named "-???-" and, as the engine makes a sign whose equipotential has neither
// a sign nor a row of its own, with its equipotential not set (-1).
bool SignsAsExpected() {
  const int64_t expectedEqual = -static_cast<int64_t>(kPages) * kWiresPerPage;
  double expectedY = 0;
  for (int page = 1; page <= kPages; ++page)
    for (int w = 0; w < kWiresPerPage; ++w) {
      double x = 0, y = 0;
      GridCellToPoint(12, WireRow(w), &x, &y);
      expectedY += y;
    }
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(Db(), "SELECT COUNT(*),SUM(POT_EQUAL_ID),SUM(POS_Y),COUNT(DISTINCT POS_X),MIN(NAME),MAX(NAME) FROM POT_POTENTIAL",
                     -1, &s, nullptr);
  bool same = false;
  if (sqlite3_step(s) == SQLITE_ROW) {
    const std::string lowest = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
    const std::string highest = reinterpret_cast<const char*>(sqlite3_column_text(s, 5));
    same = sqlite3_column_int(s, 0) == kPages * kWiresPerPage && sqlite3_column_int64(s, 1) == expectedEqual &&
           std::abs(sqlite3_column_double(s, 2) - expectedY) < 1e-6 && sqlite3_column_int(s, 3) == 1 &&
           lowest == "-???" "-" && highest == lowest;
  }
  sqlite3_finalize(s);
  return same;
}

// One numbering of every page by the engine, in one run of signs (its statements
// prepared once for the run), by a name of its own so that callgrind can count it alone
// (`--toggle-collect=*EngineNumberingTimed*`).
__attribute__((noinline)) void EngineNumberingTimed() {
  Exec("DELETE FROM POT_POTENTIAL");
  Exec("BEGIN");
  const potnumbering::PotentialSignRun run;
  for (int page = 1; page <= kPages; ++page) {
    CurrentFieldState().pageNumber = page;
    PageWires();
    for (int w = 0; w < kWiresPerPage; ++w) potnumbering::CreatePotentialSignAtCell(12, WireRow(w), true);
  }
  Exec("COMMIT");
}

// The far end of the wire that leaves a cell along its own link: the plain walk of
// plane 2 from cell to cell while the link goes on in the direction it left in, as the
// engine traces it, and the cell itself when it has no link of its own.
int32_t PlainTraceEnd(int32_t column, int32_t row, int32_t* endRow) {
  const int32_t links = *logical::LogicalWordRef(2, column, row) & 15;
  const int32_t direction = links & -links;  // the first of its own links
  int32_t c = column, r = row;
  const int32_t dc = direction == 2 || direction == 4 || direction == 8 ? 1 : 0;
  const int32_t dr = direction == 1 || direction == 4 ? 1 : direction == 8 ? -1 : 0;
  while (direction != 0 && c + dc >= 0 && c + dc < logical::kLogicalColumns && r + dr >= 0 && r + dr < logical::kLogicalRows &&
         (*logical::LogicalWordRef(2, c, r) & direction)) {
    c += dc;
    r += dr;
  }
  *endRow = r;
  return c;
}

// Every column of a row read as the entities read theirs: numbers as numbers, texts
// turned into CP1250 strings. What was read goes into the sink.
void PlainRowRead(sqlite3_stmt* s, int64_t* sink) {
  const int columns = sqlite3_column_count(s);
  for (int c = 0; c < columns; ++c) {
    switch (sqlite3_column_type(s, c)) {
      case SQLITE_INTEGER: *sink += sqlite3_column_int(s, c); break;
      case SQLITE_FLOAT: *sink += static_cast<int64_t>(sqlite3_column_double(s, c)); break;
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        const std::string cp = cp1250::FromUtf8(std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(s, c))));
        *sink += static_cast<int64_t>(cp.size());
        break;
      }
      default: break;
    }
  }
}

// The same work through the plain C API with the engine's statements (the entities'
// select lists and INSERT, prepared once): the wire traced from the cell to its end, the
// end point looked up and its row read, the equipotential's signs and, where it has
// none, the equipotential itself, the insert of the sign as the engine makes it (named
// "-???-", no equipotential row giving a name, its equipotential not set, every other
// column as a new sign has it) and the cell given the new row's ID.
class PlainNumbering {
 public:
  PlainNumbering() {
    potnumbering::WirePoint wirePoint;
    const std::string pointSql = "SELECT ID," + wirePoint.SelectList("") +
                                 " FROM POT_WIRE_POINT WHERE POS_FIELD=? AND POS_PAGE=? AND POS_X=? AND POS_Y=?";
    const std::string signsSql = "SELECT T0.ID," + sign_.BaseColumnList("T0") +
                                 OCEntity::OwnColumnList(sign_.columnNames, "T0") +
                                 " FROM POT_POTENTIAL T0 WHERE T0.POT_EQUAL_ID=?";
    const std::string equalSql = "SELECT ID," + logical::EqualPotencial().SelectList("") + " FROM POT_EQUAL WHERE ID=?";
    sqlite3_prepare_v2(Db(), pointSql.c_str(), -1, &point_, nullptr);
    sqlite3_prepare_v2(Db(), signsSql.c_str(), -1, &signsOf_, nullptr);
    sqlite3_prepare_v2(Db(), equalSql.c_str(), -1, &equalOf_, nullptr);
    sqlite3_prepare_v2(Db(), sign_.InsertSql().c_str(), -1, &insert_, nullptr);
    // The end point's equipotential: the last column of its row.
    equalColumn_ = sqlite3_column_count(point_) - 1;
  }
  ~PlainNumbering() {
    for (sqlite3_stmt* s : {point_, signsOf_, equalOf_, insert_}) sqlite3_finalize(s);
  }
  PlainNumbering(const PlainNumbering&) = delete;
  PlainNumbering& operator=(const PlainNumbering&) = delete;

  // One numbering of every page; false when an insert failed.
  bool Run() {
    Exec("DELETE FROM POT_POTENTIAL");
    Exec("BEGIN");
    for (int page = 1; page <= kPages; ++page) {
      PageWires();
      for (int w = 0; w < kWiresPerPage; ++w)
        if (!Sign(page, w)) {
          Exec("ROLLBACK");
          return false;
        }
    }
    Exec("COMMIT");
    return true;
  }
  int64_t sink = 0;

 private:
  bool Sign(int page, int w) {
    int32_t endRow = 0;
    const int32_t endColumn = PlainTraceEnd(12, WireRow(w), &endRow);
    double endX = 0, endY = 0, x = 0, y = 0;
    GridCellToPoint(endColumn, endRow, &endX, &endY);
    GridCellToPoint(12, WireRow(w), &x, &y);
    sqlite3_bind_int(point_, 1, kField);
    sqlite3_bind_int(point_, 2, page);
    sqlite3_bind_double(point_, 3, endX);
    sqlite3_bind_double(point_, 4, endY);
    int equal = 0;
    if (sqlite3_step(point_) == SQLITE_ROW) {
      PlainRowRead(point_, &sink);
      equal = sqlite3_column_int(point_, equalColumn_);
    }
    sqlite3_reset(point_);
    sqlite3_bind_int(signsOf_, 1, equal);
    bool shared = false;
    while (sqlite3_step(signsOf_) == SQLITE_ROW) {
      PlainRowRead(signsOf_, &sink);
      shared = true;
    }
    sqlite3_reset(signsOf_);
    if (!shared) {
      sqlite3_bind_int(equalOf_, 1, equal);
      if (sqlite3_step(equalOf_) == SQLITE_ROW) PlainRowRead(equalOf_, &sink);
      sqlite3_reset(equalOf_);
      // NAME, STATE, PLANTYPE, PLANID, POS_FIELD, POS_PAGE, POS_X, POS_Y, POS_DIR, then
      // the twelve own columns.
      int i = 1;
      sqlite3_bind_text(insert_, i++, "-???" "-", 5, SQLITE_STATIC);  // split: "??-" would be a trigraph
      sqlite3_bind_int(insert_, i++, sign_.STATE);
      sqlite3_bind_text(insert_, i++, "LOGICAL", 7, SQLITE_STATIC);
      sqlite3_bind_int(insert_, i++, 0);
      sqlite3_bind_int(insert_, i++, kField);
      sqlite3_bind_int(insert_, i++, page);
      sqlite3_bind_double(insert_, i++, x);
      sqlite3_bind_double(insert_, i++, y);
      sqlite3_bind_double(insert_, i++, sign_.POS_DIR);
      for (int32_t v : {sign_.POT_EQUAL_ID, sign_.MAIN_GROUP_ID, sign_.SUB_GROUP_ID, sign_.ALPHABETIC_ID, sign_.NUMBER})
        sqlite3_bind_int(insert_, i++, v);
      sqlite3_bind_text(insert_, i++, sign_.PREFIX.data(), static_cast<int>(sign_.PREFIX.size()), SQLITE_STATIC);
      for (int32_t v : {sign_.PREFIX_CODE, sign_.PREFIX_FIELD, sign_.FIXID_CODE, sign_.CONTROL_SWITCH,
                        sign_.PLACE_CODE, sign_.DIRECTION_CODE})
        sqlite3_bind_int(insert_, i++, v);
      if (sqlite3_step(insert_) != SQLITE_DONE) return false;
      sqlite3_reset(insert_);
    }
    *logical::LogicalWordRef(5, 12, WireRow(w)) = static_cast<int32_t>(sqlite3_last_insert_rowid(Db()));
    *logical::LogicalWordRef(2, 12, WireRow(w)) |= potnumbering::kCellPotentialSign;
    return true;
  }

  const logical::Potencial sign_;  // the values of a new sign
  sqlite3_stmt *point_ = nullptr, *signsOf_ = nullptr, *equalOf_ = nullptr, *insert_ = nullptr;
  int equalColumn_ = 0;
};

// The plain numbering by a name of its own, for callgrind (`*PlainNumberingTimed*`).
__attribute__((noinline)) bool PlainNumberingTimed(PlainNumbering& plain) { return plain.Run(); }

// Each iteration numbers the pages through the engine, then, untimed, through the plain
// program; after each side its signs must be the expected ones.
void BM_EngineNumbering(benchmark::State& state) {
  Bench();
  PlainNumbering plain;
  Sums sums;
  int64_t signs = 0;
  for (auto _ : state) {
    const Clock start = Clock::Now();
    EngineNumberingTimed();
    Sums::Add(&sums.ours, start);
    state.PauseTiming();
    const bool engineSame = SignsAsExpected();
    const Clock anchorStart = Clock::Now();
    const bool ran = PlainNumberingTimed(plain);
    Sums::Add(&sums.anchor, anchorStart);
    const bool plainSame = ran && SignsAsExpected();
    state.ResumeTiming();
    if (!engineSame) return state.SkipWithError("the engine left other signs");
    if (!plainSame) return state.SkipWithError("the plain program left other signs");
    signs += kPages * kWiresPerPage;
  }
  benchmark::DoNotOptimize(plain.sink);
  AnchorReport(state, sums);
  state.counters["signs"] = benchmark::Counter(static_cast<double>(signs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineNumbering)->Unit(benchmark::kMillisecond);

// The plain program alone.
void BM_PlainSqlite(benchmark::State& state) {
  Bench();
  PlainNumbering plain;
  int64_t signs = 0;
  for (auto _ : state) {
    if (!PlainNumberingTimed(plain)) return state.SkipWithError("the insert failed");
    signs += kPages * kWiresPerPage;
  }
  benchmark::DoNotOptimize(plain.sink);
  if (!SignsAsExpected()) return state.SkipWithError("the plain program left other signs");
  state.counters["signs"] = benchmark::Counter(static_cast<double>(signs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
