// Segbase against SQLite on one workload: 10,000 elements of 5 segments of 2 KB each,
// written into one fresh database and read back. SQLite keeps the same data in one
// table with a BLOB column, inserted in one transaction through a prepared statement.
// Writing is measured at equal durability twice: /1 with syncs (SQLite at its
// default, whose commit syncs the journal and the database; Segbase's file synced
// once after the batch with fdatasync, as SQLite syncs on Linux, or with fsync at /2)
// and /0 without (SQLite with synchronous=OFF; Segbase as the system runs it, which
// never syncs). The "per_segment" counter is the time of one segment write or read;
// BM_PlainPatternWrite is the floor under the Segbase write.
// Both sides write the same bytes (seven patterns in turn, so that a segment put in
// another's place shows) and every run checks that each side gives back, segment by
// segment, what was written.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "checked_run.h"
#include "bench_folder.h"
#include "segbase.h"
#include "win32.h"

namespace {

constexpr int kElements = 10000;
constexpr int kSegments = 5;
constexpr int kSegmentSize = 2048;
constexpr int kLevel = 4;

// The databases lie in a private folder (Segbase reaches it as Z:), removed with its
// 200 MB of databases when the program ends.
const std::string& Folder() { return BenchFolder("segbase-bench"); }

// The bytes of a segment: one of seven patterns, made once.
constexpr int kPatterns = 7;
const uint8_t* SegmentData(int element, int segment) {
  static const std::vector<std::vector<uint8_t>> patterns = [] {
    std::vector<std::vector<uint8_t>> made(kPatterns, std::vector<uint8_t>(kSegmentSize));
    for (int p = 0; p < kPatterns; ++p)
      for (int i = 0; i < kSegmentSize; ++i) made[p][i] = static_cast<uint8_t>(p * 37 + i * 7 + i / 251);
    return made;
  }();
  return patterns[(element * kSegments + segment) % kPatterns].data();
}

bool SegmentIs(int element, int segment, const void* data, int length) {
  return length == kSegmentSize && std::memcmp(data, SegmentData(element, segment), kSegmentSize) == 0;
}

void PerSegment(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kElements * kSegments);
  state.counters["per_segment"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kElements * kSegments),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

bool StartSegbase() {
  static const bool started = DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") == 0;
  return started;
}

std::string SegbasePath() { return "Z:" + Folder() + "bench.Msf"; }

// The one sync of a batch: the file's data and size on the disk. SQLite syncs its
// files with fdatasync on Linux (its unix VFS, seen with strace: fdatasync of the
// journal, its folder and the database at each commit), which writes the size of a
// file that grew as well; fsync (/2) also writes the times.
bool Synced(int fd, int64_t kind) { return kind == 2 ? fsync(fd) == 0 : fdatasync(fd) == 0; }

bool SyncFile(const std::string& path, int64_t kind) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool synced = Synced(fd, kind);
  close(fd);
  return synced;
}

int WriteSegbase() {
  int16_t sizes[5] = {};
  sizes[kLevel] = kElements;
  if (DataBaseUnitNewOpen(1, SegbasePath().c_str(), sizes) != 0) return -1;
  for (int element = 1; element <= kElements; ++element) {
    if (DataBaseSetSegmens(1, kLevel, element, kSegments) != 0) return -1;
    for (int segment = 1; segment <= kSegments; ++segment)
      if (DataBaseSegmensWrite(1, kLevel, element, segment, SegmentData(element, segment), kSegmentSize) != 0)
        return -1;
  }
  return DataBaseUnitClose(1);
}

// Reads every segment of the unit file back; false unless each is what was written.
bool SegbaseHoldsTheData() {
  if (DataBaseUnitOpen(1, SegbasePath().c_str(), 0) != 0) return false;
  std::vector<uint8_t> buffer(kSegmentSize + 1);
  bool same = true;
  for (int element = 1; element <= kElements && same; ++element) {
    int count = 0;
    same = DataBaseGetSegmens(1, kLevel, element, &count, nullptr, 0) == 0 && count == kSegments;
    for (int segment = 1; segment <= kSegments && same; ++segment) {
      int length = 0;
      same = DataBaseSegmensRead(1, kLevel, element, segment, buffer.data(), kSegmentSize + 1, &length) == 0 &&
             SegmentIs(element, segment, buffer.data(), length);
    }
  }
  DataBaseUnitClose(1);
  return same;
}

void BM_SegbaseWrite(benchmark::State& state) {
  if (!StartSegbase()) return state.SkipWithError("Segbase does not start");
  for (auto _ : state) {
    state.PauseTiming();
    unlink((Folder() + "bench.Msf").c_str());
    state.ResumeTiming();
    if (WriteSegbase() != 0) return state.SkipWithError("Segbase write failed");
    if (state.range(0) && !SyncFile(Folder() + "bench.Msf", state.range(0))) return state.SkipWithError("sync failed");
  }
  if (!SegbaseHoldsTheData()) return state.SkipWithError("Segbase gives back other data");
  PerSegment(state);
}

void BM_SegbaseRead(benchmark::State& state) {
  if (!StartSegbase()) return state.SkipWithError("Segbase does not start");
  unlink((Folder() + "bench.Msf").c_str());
  if (WriteSegbase() != 0) return state.SkipWithError("Segbase write failed");
  std::vector<uint8_t> buffer(kSegmentSize);
  for (auto _ : state) {
    if (DataBaseUnitOpen(1, SegbasePath().c_str(), 0) != 0) return state.SkipWithError("open failed");
    for (int element = 1; element <= kElements; ++element) {
      for (int segment = 1; segment <= kSegments; ++segment) {
        int length = 0;
        DataBaseSegmensRead(1, kLevel, element, segment, buffer.data(), kSegmentSize, &length);
        if (!SegmentIs(element, segment, buffer.data(), length)) return state.SkipWithError("Segbase read other data");
      }
    }
    DataBaseUnitClose(1);
  }
  PerSegment(state);
}

// The floor's file: the header of a Segbase file with its element slots, then per element
// its record and its segments one after the other.
constexpr int64_t kHeader = 237, kRecord = 290 + 8 * kSegments;

// The floor under the Segbase write: as many bytes at the same places through plain
// pwrite (the records left zero), in as few calls as the file's layout allows when
// every call of the workload must have reached the file before it returns: per
// element the record appended and its slot, the first segment with the record in
// front of it, then each further segment and the record again; and one sync.
int WritePlainPattern(int64_t sync) {
  const std::string path = Folder() + "plain.Msf";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1;
  std::vector<uint8_t> start(kHeader + 4 * kElements, 0);
  bool ok = pwrite(fd, start.data(), start.size(), 0) == static_cast<ssize_t>(start.size());
  int64_t end = static_cast<int64_t>(start.size());
  std::vector<uint8_t> joined(kRecord + kSegmentSize, 0);
  for (int element = 1; element <= kElements && ok; ++element) {
    const int64_t record = end;
    const int32_t slot = static_cast<int32_t>(record);
    ok = pwrite(fd, joined.data(), kRecord, record) == kRecord &&
         pwrite(fd, &slot, 4, kHeader + 4 * (element - 1)) == 4;
    std::memcpy(joined.data() + kRecord, SegmentData(element, 1), kSegmentSize);
    ok = ok && pwrite(fd, joined.data(), joined.size(), record) == static_cast<ssize_t>(joined.size());
    end += static_cast<int64_t>(joined.size());
    for (int segment = 2; segment <= kSegments && ok; ++segment) {
      ok = pwrite(fd, SegmentData(element, segment), kSegmentSize, end) == kSegmentSize &&
           pwrite(fd, joined.data(), kRecord, record) == kRecord;
      end += kSegmentSize;
    }
  }
  ok = ok && (!sync || Synced(fd, sync));
  return close(fd) == 0 && ok ? 0 : -1;
}

// The floor's file read back where its layout put each element's segments: every one
// must be the segment written.
bool PlainPatternHolds() {
  const int fd = open((Folder() + "plain.Msf").c_str(), O_RDONLY);
  if (fd < 0) return false;
  std::vector<uint8_t> buffer(kSegmentSize);
  bool same = true;
  for (int element = 1; element <= kElements && same; ++element) {
    const int64_t record = kHeader + 4 * kElements + (element - 1) * (kRecord + kSegments * kSegmentSize);
    for (int segment = 1; segment <= kSegments && same; ++segment) {
      const ssize_t got = pread(fd, buffer.data(), kSegmentSize, record + kRecord + (segment - 1) * kSegmentSize);
      same = SegmentIs(element, segment, buffer.data(), static_cast<int>(got));
    }
  }
  close(fd);
  return same;
}

void BM_PlainPatternWrite(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    unlink((Folder() + "plain.Msf").c_str());
    state.ResumeTiming();
    if (WritePlainPattern(state.range(0)) != 0) return state.SkipWithError("plain write failed");
  }
  if (!PlainPatternHolds()) return state.SkipWithError("the plain file holds other segments than were written");
  PerSegment(state);
}

std::string SqlitePath() { return Folder() + "bench.sqlite"; }

int WriteSqlite(bool sync) {
  sqlite3* db = nullptr;
  if (sqlite3_open(SqlitePath().c_str(), &db) != SQLITE_OK) return -1;
  int rc = sync ? SQLITE_OK : sqlite3_exec(db, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db,
                        "CREATE TABLE segment(element INTEGER, number INTEGER, data BLOB,"
                        " PRIMARY KEY(element, number)); BEGIN;",
                        nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db, "INSERT INTO segment VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
  for (int element = 1; element <= kElements && rc == SQLITE_OK; ++element) {
    for (int segment = 1; segment <= kSegments && rc == SQLITE_OK; ++segment) {
      sqlite3_bind_int(insert, 1, element);
      sqlite3_bind_int(insert, 2, segment);
      sqlite3_bind_blob(insert, 3, SegmentData(element, segment), kSegmentSize, SQLITE_STATIC);
      rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
      sqlite3_reset(insert);
    }
  }
  sqlite3_finalize(insert);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc == SQLITE_OK ? 0 : -1;
}

// Reads every row back in key order; false unless each segment is there once and is
// what was written.
bool SqliteHoldsTheData() {
  sqlite3* db = nullptr;
  bool same = sqlite3_open_v2(SqlitePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  sqlite3_stmt* select = nullptr;
  same = same && sqlite3_prepare_v2(db, "SELECT element, number, data FROM segment ORDER BY element, number",
                                    -1, &select, nullptr) == SQLITE_OK;
  for (int element = 1; element <= kElements && same; ++element) {
    for (int segment = 1; segment <= kSegments && same; ++segment) {
      same = sqlite3_step(select) == SQLITE_ROW && sqlite3_column_int(select, 0) == element &&
             sqlite3_column_int(select, 1) == segment &&
             SegmentIs(element, segment, sqlite3_column_blob(select, 2), sqlite3_column_bytes(select, 2));
    }
  }
  same = same && sqlite3_step(select) == SQLITE_DONE;
  sqlite3_finalize(select);
  sqlite3_close(db);
  return same;
}

void BM_SqliteWrite(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    unlink(SqlitePath().c_str());
    state.ResumeTiming();
    if (WriteSqlite(state.range(0) != 0) != 0) return state.SkipWithError("SQLite write failed");
  }
  if (!SqliteHoldsTheData()) return state.SkipWithError("SQLite gives back other data");
  PerSegment(state);
}

void BM_SqliteRead(benchmark::State& state) {
  unlink(SqlitePath().c_str());
  if (WriteSqlite(false) != 0) return state.SkipWithError("SQLite write failed");
  std::vector<uint8_t> buffer(kSegmentSize);
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(SqlitePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT data FROM segment WHERE element = ?1 AND number = ?2", -1,
                       &select, nullptr);
    for (int element = 1; element <= kElements; ++element) {
      for (int segment = 1; segment <= kSegments; ++segment) {
        sqlite3_bind_int(select, 1, element);
        sqlite3_bind_int(select, 2, segment);
        if (sqlite3_step(select) != SQLITE_ROW || sqlite3_column_bytes(select, 0) != kSegmentSize)
          return state.SkipWithError("SQLite read failed");
        std::memcpy(buffer.data(), sqlite3_column_blob(select, 0), kSegmentSize);
        if (!SegmentIs(element, segment, buffer.data(), kSegmentSize)) return state.SkipWithError("SQLite read other data");
        sqlite3_reset(select);
      }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
  PerSegment(state);
}

BENCHMARK(BM_SegbaseWrite)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SqliteWrite)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainPatternWrite)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SegbaseRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SqliteRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
