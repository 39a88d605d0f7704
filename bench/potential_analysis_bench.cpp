// The potential run of the plan analysis on a generated field: every page has twelve
// wires between stop marks, each with a sign and a branch from a junction point down to a
// stop mark of its own, and the first wire of each page runs into a page connector that
// joins it to the next page, so one network crosses the whole field.
// Measured: the page collection (every collection checked against the pages the
// generator drew, and every side of a field against the first to collect it), and the
// closing steps (merge, naming, numbering, save)
// through the module's entity classes against the same forming with the save's
// statements through the plain SQLite C API, at 50, 100, 200 and 400 pages.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "checked_run.h"
#include "anchor_sums.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "potentials/potential_analysis.h"
#include "project_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "base/analysis_fields.h"

using namespace modulekit;

namespace {

constexpr int kWiresPerPage = 12, kField = 3, kJunctionColumn = 30, kBranchRows = 2;

sqlite3* Db() { return SqlSlot(0)->connection; }
void Exec(const char* sql) { sqlite3_exec(Db(), sql, nullptr, nullptr, nullptr); }
int32_t Row(int w) { return 2 + 4 * w; }
int32_t SignId(int page, int w) { return page * 100 + w + 1; }

struct Project {
  TempDrive drive;
  int rowsFor = 0;
};

Project& Bench(int pages) {
  static Project p;
  static bool open = false;
  if (!open) {
    BenchProjectDatabaseOpen(p.drive);
    Exec("INSERT INTO POT_SUB_GROUP (ID, NAME, GROUPS_ID, IFIRST, IDELTA) VALUES (90, 'B', 2, 1, 100000)");
    logical::LogicalPageAllocate();
    CurrentProjectSettings().optionFlags = 1;
    FieldUnit().currentField = kField;
    ProjectFieldTitles().flag[kField - 1] = 2;
    AnalysisFieldMarks()[kField - 1] = 1;
    WorkerKeepRunningSet(1);
    open = true;
  }
  if (p.rowsFor != pages) {
    Exec("DELETE FROM POT_POTENTIAL");
    Exec("BEGIN");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(Db(),
                       "INSERT INTO POT_POTENTIAL (ID, NAME, POS_FIELD, POS_PAGE, MAIN_GROUP_ID, SUB_GROUP_ID) "
                       "VALUES (?, '', ?, ?, 2, 90)",
                       -1, &s, nullptr);
    for (int page = 1; page <= pages; ++page)
      for (int w = 0; w < kWiresPerPage; ++w) {
        sqlite3_bind_int(s, 1, SignId(page, w));
        sqlite3_bind_int(s, 2, kField);
        sqlite3_bind_int(s, 3, page);
        sqlite3_step(s);
        sqlite3_reset(s);
      }
    sqlite3_finalize(s);
    Exec("COMMIT");
    p.rowsFor = pages;
  }
  return p;
}

// Page p's raster: the wires, their signs and branches, and the connector to page p + 1.
// A junction point is a free cell with the stop mark and type code 0, as the circuit
// module places one where a branch leaves a wire.
void PageMade(int page, int pages) {
  logical::ClearLogicalPage();
  for (int w = 0; w < kWiresPerPage; ++w) {
    const int r = Row(w);
    *logical::LogicalWordRef(1, 5, r) = 0x10000;
    for (int c = 5; c < 40; ++c) *logical::LogicalWordRef(2, c, r) |= 2;
    if (w == 0 && page < pages) {
      *logical::LogicalWordRef(1, 40, r) = 0x1 | 0x20000;
      *logical::LogicalWordRef(3, 40, r) = 253 << 1;
      *logical::LogicalWordRef(4, 40, r) = kField | ((page + 1) << 7) | (5 << 16) | (r << 24);
    } else {
      *logical::LogicalWordRef(1, 40, r) = 0x10000;
    }
    *logical::LogicalWordRef(2, 20, r) |= 0x20;
    *logical::LogicalWordRef(5, 20, r) = SignId(page, w);
    *logical::LogicalWordRef(1, kJunctionColumn, r) = 0x10000 | (1 << 2);
    for (int b = r; b < r + kBranchRows; ++b) *logical::LogicalWordRef(2, kJunctionColumn, b) |= 1;
    *logical::LogicalWordRef(1, kJunctionColumn, r + kBranchRows) = 0x10000;
  }
}

void Collect(int pages) {
  EndPotentialAnalysis();
  StartPotentialAnalysis();
  PotentialLists().signs.clear();
  for (int page = 1; page <= pages; ++page) {
    PageMade(page, pages);
    CollectPagePotentials(page);
  }
}

// What a collection found, page by page: the IDs of each page's signs in the order
// found, each page's points, the links of each kind, and the signs whose wire does not
// have two ends of its own page.
struct CollectedPages {
  std::map<int32_t, std::vector<int32_t>> signs;
  std::map<int32_t, int32_t> points;
  std::map<std::string, int32_t> links;
  int32_t signsOffWire = 0;
  bool operator==(const CollectedPages&) const = default;
};

CollectedPages PagesOf(const PotentialAnalysisLists& l) {
  CollectedPages c;
  for (const PotentialPoint& p : l.points) ++c.points[p.field == kField ? p.page : -p.page];
  for (const PotentialLink& k : l.links) ++c.links[k.kind];
  auto onPage = [&](int32_t point, int32_t page) {
    return point >= 0 && static_cast<size_t>(point) < l.points.size() && l.points[point].page == page;
  };
  for (const AnalysisSign& s : l.signs) {
    const int32_t page = s.record.posField == kField ? s.record.posPage : -s.record.posPage;
    c.signs[page].push_back(s.record.id);
    if (!onPage(s.firstEnd, page) || !onPage(s.secondEnd, page) || s.firstEnd == s.secondEnd) ++c.signsOffWire;
  }
  return c;
}

// Empty when the collection holds the field as PageMade drew it, else what it lacks.
// Each wire brings four points (its two stop marks, the junction and the branch's end),
// three raster traces between stop marks (the wire's two halves and the branch) and its
// sign; each page but the last one arrow from its connector to the next page's first wire.
std::string GeneratorPagesMissing(const CollectedPages& c, int pages) {
  std::vector<int32_t> ids;
  for (int page = 1; page <= pages; ++page) {
    ids.clear();
    for (int w = 0; w < kWiresPerPage; ++w) ids.push_back(SignId(page, w));
    const auto signs = c.signs.find(page);
    if (signs == c.signs.end() || signs->second != ids)
      return "page " + std::to_string(page) + " was not collected with its signs";
    const auto points = c.points.find(page);
    if (points == c.points.end() || points->second != 4 * kWiresPerPage)
      return "page " + std::to_string(page) + " was not collected with its points";
  }
  if (c.signs.size() != static_cast<size_t>(pages) || c.points.size() != static_cast<size_t>(pages))
    return "the collection holds pages the field does not have";
  if (c.signsOffWire != 0) return std::to_string(c.signsOffWire) + " signs were collected without their wire's ends";
  const std::map<std::string, int32_t> links{{"BASE", 3 * kWiresPerPage * pages}, {"ARROW", pages - 1}};
  if (c.links != links) {
    std::string found;
    for (const auto& [kind, count] : c.links) found += " " + kind + " " + std::to_string(count);
    return "the collection holds other links than the field's wires and connectors:" + found;
  }
  return {};
}

// Every case that collects the field checks what it collected against the generator's
// pages, and against what the first case of the same field collected: the sides of a
// comparison must start from the same pages.
bool CollectionHeld(benchmark::State& state, int pages) {
  static std::map<int, CollectedPages> noted;
  const CollectedPages c = PagesOf(PotentialLists());
  if (const std::string missing = GeneratorPagesMissing(c, pages); !missing.empty()) {
    state.SkipWithError(missing.c_str());
    return false;
  }
  if (noted.emplace(pages, c).first->second != c) {
    state.SkipWithError("the sides collected other pages");
    return false;
  }
  return true;
}

// Each timed collection must find the pages the untimed one found.
void BM_CollectPages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  Bench(pages);
  Collect(pages);
  if (!CollectionHeld(state, pages)) return;
  const CollectedPages first = PagesOf(PotentialLists());
  for (auto _ : state) {
    Collect(pages);
    state.PauseTiming();
    const bool same = PagesOf(PotentialLists()) == first;
    state.ResumeTiming();
    if (!same) return state.SkipWithError("a timed collection found other pages than the untimed one");
  }
  state.counters["links"] = static_cast<double>(PotentialLists().links.size());
  state.counters["points"] = static_cast<double>(PotentialLists().points.size());
}

// The collected lists of a field, kept so that each closing run starts from the same.
struct Collected {
  std::vector<PotentialPoint> points;
  std::vector<PotentialLink> links;
  std::vector<AnalysisSign> signs;
};
bool CollectedOf(benchmark::State& state, int pages, Collected* c) {
  Collect(pages);
  if (!CollectionHeld(state, pages)) return false;
  *c = {PotentialLists().points, PotentialLists().links, PotentialLists().signs};
  return true;
}
void Restore(const Collected& c) {
  EndPotentialAnalysis();
  StartPotentialAnalysis();
  PotentialLists().points = c.points;
  PotentialLists().links = c.links;
  PotentialLists().signs = c.signs;
}

// What a closing run left in the four tables, every row in ID order: a hash of the
// texts of their columns.
uint64_t TablesDigest() {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const char* sql :
       {"SELECT ID, NAME, STATE, MAIN_GROUP_ID FROM POT_EQUAL ORDER BY ID",
        "SELECT ID, POS_FIELD, POS_PAGE, POS_X, POS_Y, POT_EQUAL_ID FROM POT_WIRE_POINT ORDER BY ID",
        "SELECT ID, NAME, FIRST_POINT_ID, END_POINT_ID FROM POT_WIRE ORDER BY ID",
        "SELECT ID, NAME, STATE, POS_FIELD, POS_PAGE, POS_X, POS_Y, POT_EQUAL_ID, NUMBER FROM POT_POTENTIAL "
        "ORDER BY ID"}) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(Db(), sql, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const unsigned char* text = sqlite3_column_text(s, c);
        for (const unsigned char* t = text ? text : reinterpret_cast<const unsigned char*>(""); ; ++t) {
          h = (h ^ *t) * 0x100000001b3ull;
          if (*t == 0) break;
        }
      }
    sqlite3_finalize(s);
  }
  return h;
}

// Each closing run starts from the same collected field. Both sides of a field must
// leave the same tables: the first to run notes what it left, the other compares.
void FinishRuns(benchmark::State& state, void (*finish)()) {
  static std::unordered_map<int, uint64_t> leftFor;
  const int pages = static_cast<int>(state.range(0));
  Bench(pages);
  Collected c;
  if (!CollectedOf(state, pages, &c)) return;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(c);
    state.ResumeTiming();
    finish();
  }
  const uint64_t left = TablesDigest();
  const auto noted = leftFor.emplace(pages, left).first->second;
  if (noted != left) return state.SkipWithError("the two sides left other tables");
  state.counters["tables"] = static_cast<double>(left & 0xffffffffu);
  state.counters["signs"] = static_cast<double>(c.signs.size());
}


// The same closing steps in the same order, the save's statements prepared once each and
// run through the C API.
void PlainSave() {
  const PotentialAnalysisLists& l = PotentialLists();
  Exec("BEGIN");
  for (const char* t : {"POT_WIRE_POINT", "POT_WIRE", "POT_EQUAL"}) {
    Exec((std::string("DELETE FROM ") + t).c_str());
    Exec((std::string("DELETE FROM SQLITE_SEQUENCE WHERE NAME='") + t + "'").c_str());
  }
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(Db(), "SELECT ID, STATE, NAME, POS_FIELD, POS_PAGE, POS_X, POS_Y, POT_EQUAL_ID, NUMBER FROM POT_POTENTIAL",
                     -1, &rows, nullptr);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(Db(),
                     "UPDATE POT_POTENTIAL SET NAME=?, STATE=?, POS_FIELD=?, POS_PAGE=?, POS_X=?, POS_Y=?, "
                     "POT_EQUAL_ID=?, NUMBER=? WHERE ID=?",
                     -1, &update, nullptr);
  // The first sign of each row ID, as the module finds it.
  std::unordered_map<int32_t, const AnalysisSign*> signOfRow;
  for (const AnalysisSign& s : l.signs) signOfRow.emplace(int32_t{s.record.id}, &s);
  // The rows are read first, as the module loads them, then brought up to date: an
  // update under a select still stepping through the table would move its cursor.
  std::vector<int> ids;
  while (sqlite3_step(rows) == SQLITE_ROW) ids.push_back(sqlite3_column_int(rows, 0));
  sqlite3_reset(rows);
  for (const int id : ids) {
    if (const auto found = signOfRow.find(id); found != signOfRow.end()) {
      const AnalysisSign& s = *found->second;
      sqlite3_bind_text(update, 1, s.record.name, -1, SQLITE_STATIC);
      sqlite3_bind_int(update, 2, s.record.state);
      sqlite3_bind_int(update, 3, s.record.posField);
      sqlite3_bind_int(update, 4, s.record.posPage);
      sqlite3_bind_double(update, 5, s.record.posX);
      sqlite3_bind_double(update, 6, s.record.posY);
      sqlite3_bind_int(update, 7, s.record.equalId);
      sqlite3_bind_int(update, 8, s.record.number);
      sqlite3_bind_int(update, 9, id);
      sqlite3_step(update);
      sqlite3_reset(update);
    }
  }
  sqlite3_finalize(rows);
  sqlite3_finalize(update);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(Db(), "INSERT INTO POT_EQUAL (NAME, STATE, MAIN_GROUP_ID) VALUES (?, 0, ?)", -1, &s, nullptr);
  for (const EqualPotentialEntry& e : l.equals) {
    sqlite3_bind_text(s, 1, e.name, -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 2, e.origin);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_prepare_v2(Db(),
                     "INSERT INTO POT_WIRE_POINT (STATE, PLANTYPE, PLANID, POS_FIELD, POS_PAGE, POS_X, POS_Y, POS_DIR, "
                     "POT_EQUAL_ID) VALUES (0, 'LOGICAL', 0, ?, ?, ?, ?, 0, ?)",
                     -1, &s, nullptr);
  for (const PotentialPoint& p : l.points) {
    sqlite3_bind_int(s, 1, p.field);
    sqlite3_bind_int(s, 2, p.page);
    sqlite3_bind_double(s, 3, p.x);
    sqlite3_bind_double(s, 4, p.y);
    sqlite3_bind_int(s, 5, p.equal + 1);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_prepare_v2(Db(), "INSERT INTO POT_WIRE (NAME, STATE, FIRST_POINT_ID, END_POINT_ID) VALUES (?, 0, ?, ?)", -1, &s,
                     nullptr);
  for (const PotentialLink& k : l.links) {
    sqlite3_bind_text(s, 1, k.kind, -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 2, k.first + 1);
    sqlite3_bind_int(s, 3, k.second + 1);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  Exec("COMMIT");
}

void PlainFinish() {
  PotentialAnalysisLists& l = PotentialLists();
  FormingIndex forming(l);
  for (size_t k = 0; k < l.links.size(); ++k) MergeNamedLink(static_cast<int32_t>(k), forming);
  for (size_t k = 0; k < l.links.size(); ++k) MergeLink(static_cast<int32_t>(k), forming);
  NameUnnamedEqualPotentials();
  for (AnalysisSign& s : l.signs) {
    const int32_t p = s.record.equalId;
    s.record.equalId = p >= 0 && static_cast<size_t>(p) < l.points.size() ? l.points[p].equal + 1 : 0;
  }
  const SignIndex signIndex(l.signs);
  for (size_t i = 0; i < l.signs.size(); ++i) {
    const logical::PotentialDisplayRecord& r = l.signs[i].record;
    if ((r.mainGroup == 1 || r.mainGroup == 2) && r.number == 0 && !(r.state & kSignNumbered))
      AnalyzePotentialNumbers(static_cast<int32_t>(i), signIndex);
  }
  for (AnalysisSign& s : l.signs) s.record.state &= ~kSignNumbered;
  for (size_t e = 0; e < l.equals.size(); ++e) ChooseEqualPotentialName(static_cast<int32_t>(e), signIndex);
  MakeEqualPotentialNamesUnique();
  CheckFullNameClashes();
  PlainSave();
  EndPotentialAnalysis();
}

void BM_FinishPlainSqlite(benchmark::State& state) { FinishRuns(state, PlainFinish); }

// Each iteration closes the field through the module, then, untimed by the benchmark but
// summed apart, through the plain statements: the ratio of the two in the same minutes
// (cpu_ratio, ratio). After each side the tables must be the same.
void BM_FinishThroughEntities(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  Bench(pages);
  Collected c;
  if (!CollectedOf(state, pages, &c)) return;
  Sums sums;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(c);
    state.ResumeTiming();
    const Clock start = Clock::Now();
    FinishPotentialAnalysis();
    Sums::Add(&sums.ours, start);
    state.PauseTiming();
    const uint64_t module = TablesDigest();
    Restore(c);
    const Clock anchorStart = Clock::Now();
    PlainFinish();
    Sums::Add(&sums.anchor, anchorStart);
    const uint64_t plain = TablesDigest();
    state.ResumeTiming();
    if (module != plain) return state.SkipWithError("the two sides left other tables");
  }
  AnchorReport(state, sums);
  state.counters["signs"] = static_cast<double>(c.signs.size());
  sqlite3_stmt* equal = nullptr;
  sqlite3_prepare_v2(Db(), "SELECT COUNT(*) FROM POT_EQUAL", -1, &equal, nullptr);
  if (sqlite3_step(equal) == SQLITE_ROW) state.counters["equal"] = sqlite3_column_int(equal, 0);
  sqlite3_finalize(equal);
}

// No fit by Google Benchmark: its fit (1.7.1) ends the program with a segmentation fault
// inside the run when a case of the fitted family ended with an error, so a failed check
// would show as a crash instead of its message; the growth is read off the sizes instead.
BENCHMARK(BM_CollectPages)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinishThroughEntities)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinishPlainSqlite)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
