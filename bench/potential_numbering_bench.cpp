// Numbering the potentials of a 200-page field: on every page each wire gets a sign
// through the potential engine (the wire traced to its stored end point, the
// equipotential's signs looked up, the new row inserted and put into the cell), against
// the same lookups and inserts through the plain SQLite C API with prepared statements,
// on a project database made by the installed schema scripts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "frame/frame_utils.h"
#include "frame/module_log.h"
#include "frame/sql_access.h"
#include "logical_page.h"
#include "potential.h"
#include "potnumbering/potential_signs.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "project_database.h"
#include "temp_drive.h"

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
  LogicalPageAllocate();
  CurrentProjectSettings().optionFlags = 1;
  FieldUnit().currentField = kField;
  p.ready = true;
  return p;
}

void PageWires() {
  ClearLogicalPage();
  for (int w = 0; w < kWiresPerPage; ++w)
    for (int32_t c = 5; c < 40; ++c) *LogicalWordRef(2, c, WireRow(w)) |= 2;
}

void BM_EngineNumbering(benchmark::State& state) {
  Bench();
  int64_t signs = 0;
  for (auto _ : state) {
    Exec("DELETE FROM POT_POTENTIAL");
    Exec("BEGIN");
    for (int page = 1; page <= kPages; ++page) {
      CurrentFieldState().pageNumber = page;
      PageWires();
      for (int w = 0; w < kWiresPerPage; ++w) {
        circuit::CreatePotentialSignAtCell(12, WireRow(w), true);
        ++signs;
      }
    }
    Exec("COMMIT");
  }
  state.counters["signs"] = benchmark::Counter(static_cast<double>(signs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineNumbering)->Unit(benchmark::kMillisecond);

// The same work with three prepared statements: the end point of the wire, the
// equipotential's first sign, the insert; the cell gets the new row's ID.
void BM_PlainSqlite(benchmark::State& state) {
  Bench();
  sqlite3_stmt *point = nullptr, *signsOf = nullptr, *insert = nullptr;
  sqlite3_prepare_v2(Db(),
                     "SELECT POT_EQUAL_ID FROM POT_WIRE_POINT WHERE POS_FIELD=? AND POS_PAGE=? AND POS_X=? AND POS_Y=?",
                     -1, &point, nullptr);
  sqlite3_prepare_v2(Db(), "SELECT ID FROM POT_POTENTIAL WHERE POT_EQUAL_ID=? ORDER BY ID LIMIT 1", -1, &signsOf,
                     nullptr);
  sqlite3_prepare_v2(Db(),
                     "INSERT INTO POT_POTENTIAL (PLANTYPE,NAME,POT_EQUAL_ID,POS_FIELD,POS_PAGE,POS_X,POS_Y) "
                     "VALUES ('LOGICAL','?\?\?',?,?,?,?,?)",
                     -1, &insert, nullptr);
  int64_t signs = 0;
  for (auto _ : state) {
    Exec("DELETE FROM POT_POTENTIAL");
    Exec("BEGIN");
    for (int page = 1; page <= kPages; ++page) {
      PageWires();
      for (int w = 0; w < kWiresPerPage; ++w) {
        double endX = 0, endY = 0, x = 0, y = 0;
        GridCellToPoint(40, WireRow(w), &endX, &endY);
        GridCellToPoint(12, WireRow(w), &x, &y);
        sqlite3_bind_int(point, 1, kField);
        sqlite3_bind_int(point, 2, page);
        sqlite3_bind_double(point, 3, endX);
        sqlite3_bind_double(point, 4, endY);
        const int equal = sqlite3_step(point) == SQLITE_ROW ? sqlite3_column_int(point, 0) : 0;
        sqlite3_reset(point);
        sqlite3_bind_int(signsOf, 1, equal);
        const bool shared = sqlite3_step(signsOf) == SQLITE_ROW;
        sqlite3_reset(signsOf);
        if (!shared) {
          sqlite3_bind_int(insert, 1, equal);
          sqlite3_bind_int(insert, 2, kField);
          sqlite3_bind_int(insert, 3, page);
          sqlite3_bind_double(insert, 4, x);
          sqlite3_bind_double(insert, 5, y);
          sqlite3_step(insert);
          sqlite3_reset(insert);
        }
        *LogicalWordRef(5, 12, WireRow(w)) = static_cast<int32_t>(sqlite3_last_insert_rowid(Db()));
        *LogicalWordRef(2, 12, WireRow(w)) |= circuit::kCellPotentialSign;
        ++signs;
      }
    }
    Exec("COMMIT");
  }
  sqlite3_finalize(point);
  sqlite3_finalize(signsOf);
  sqlite3_finalize(insert);
  state.counters["signs"] = benchmark::Counter(static_cast<double>(signs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
