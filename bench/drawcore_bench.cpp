// Drawcore32's record store and drawing file against plain copies of the same bytes.
// One buffer of 1,000,000 mixed records (polylines of 2 and 5 points, texts, arcs) is
// appended, walked and compacted twice: held whole in memory, and with 16 MB of memory
// so that most of it, the tail, lies in the buffer's spill file. A drawing of 100,000
// such records is saved as a ".Raj" file and loaded back. Each case has a baseline in the
// same run that moves the same bytes sequentially: memcpy for the memory part, write or
// read of a file of the Linux file system for the spilled part and the drawing file.
// The drawing is then redrawn into a 1920x1080 virtual display, beside plain cairo
// drawing the same figures and texts into an image of that size: whole (the texts too
// small to read, drawn as the short strokes of their frames) and at four times the
// scale (the texts drawn in their letters). The drawing file is also packed by QvHuf
// beside zlib level 1 (gzip -1) in-process. The program frees the base, its buffers,
// window and files before it ends, and removes its temporary drive.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fcntl.h>
#include <stdlib.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "checked_run.h"
#include "anchor_sums.h"
#include "appl_dll_vez_mu.h"
#include "equal_ink.h"
#include "base_state.h"
#include "drawing_file.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "output_targets.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "text_draw.h"
#include "view.h"
#include "window_redraw.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area.h"
#include "qv_compress.h"
#include "qv_expand.h"
#include "shell_startup.h"
#include "zlib_anchor.h"

namespace {

constexpr int32_t kRecords = 1000000;
constexpr int32_t kDrawingRecords = 100000;
constexpr int32_t kWholeMemory = 160 << 20;   // more than the 1,000,000 records take
constexpr int32_t kSpillMemory = 16 << 20;  // the memory part of the spilled buffer
constexpr int32_t kDrawingMemory = 96 << 20;  // the drawing buffer: up to 1,000,000 records
constexpr int kWidth = 1920;   // the redraw's window
constexpr int kHeight = 1080;

int AnswerBoxes(const char*, const char*, UINT type, void*) {
  return (type & 7) == MB_YESNO || (type & 7) == MB_YESNOCANCEL ? IDYES : IDOK;
}

struct Base {
  TempDrive drive;
  ApplDllVezMu host{};
  DrawingDataPage page{};
  RecordBufferDesc memory{};  // the whole buffer in memory
  RecordBufferDesc spilled{};  // a quarter in memory, the rest in its spill file
  bool buffersLocked = false;
  bool systemUp = false;
  HWND window = nullptr;  // of the redraw, with its virtual display
};

Base* g_base = nullptr;

Base* Started() {
  static Base* base = [] {
    auto* b = g_base = new Base;
    std::filesystem::create_directories(b->drive.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(b->drive.Linux("Rajz"));
    FILE* ini = std::fopen(b->drive.Linux("TarvoWin32/Q_win.ini").c_str(), "w");
    if (!ini) return static_cast<Base*>(nullptr);
    std::fprintf(ini, "[mem]\r\nRecBuffMem=65536\r\nRajzMem=%d\r\nPasteMem=70000\r\n", kDrawingMemory);
    std::fclose(ini);
    AutomationSetMessageBoxPolicy(AnswerBoxes, nullptr);
    b->host.RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(b->host.VersionText, APPL_DLL_VEZ_MU_VERSION);
    std::strcpy(b->host.WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
    std::strcpy(b->host.MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
    std::strcpy(b->host.DrawingFolder, "C:\\Rajz\\");
    std::strcpy(b->host.DrawingFileName, "bench.RAJ");
    std::strcpy(b->host.DrawingPath, "C:\\Rajz\\bench.RAJ");
    if (SetSubMainAdress(&b->host) != 0 || GetSystemData() != 0) return static_cast<Base*>(nullptr);
    b->systemUp = true;
    b->host.DrawingDataPage = &b->page;
    b->buffersLocked = true;
    if (LockPageMemoryAll(&b->memory, "BenchM", 1, kWholeMemory, 0) != 0 ||
        LockPageMemoryAll(&b->spilled, "BenchS", 2, kSpillMemory, 0) != 0)
      return static_cast<Base*>(nullptr);
    DrawingDataAdress(1);
    // The window of the redraw has its size from the start: a drawing loaded before the
    // window was sized would fit its sheet into the view at the first redraw instead.
    const int32_t window[4] = {0, 0, kWidth, kHeight};
    std::memcpy(b->host.BaseStateRecord->WindowRect, window, sizeof window);
    DefaultDrawingSettings();
    FontEllenorzes(0);
    SetWriteGrafikType(0);
    SetDbElemHosszEllFlag(0);
    return b;
  }();
  AutomationLogClear();
  return base;
}

// The inputs of `count` mixed records, made before anything is timed: each record's kind
// (a polyline of 2 or of 5 points, a text, an arc) and layer, and the coordinates of all
// records one after the other (a text's position, an arc's eight values).
struct MixedInputs {
  struct Record {
    uint8_t kind;  // 0 and 1 the polylines, 2 the text, 3 the arc
    uint8_t layer;
  };
  std::vector<Record> records;
  std::vector<double> coordinates;
};

MixedInputs MakeMixedInputs(int32_t count) {
  MixedInputs in;
  in.records.reserve(static_cast<size_t>(count));
  in.coordinates.reserve(static_cast<size_t>(count) * 6);
  for (int32_t i = 0; i < count; ++i) {
    // Each record in a cell of its own, 400 cells to a row.
    const double x = (i % 400) * 10.0, y = (i / 400) * 10.0;
    const auto kind = static_cast<uint8_t>(i % 4);
    in.records.push_back({kind, static_cast<uint8_t>(1 + i % 8)});
    switch (kind) {
      case 0: in.coordinates.insert(in.coordinates.end(), {x, y, x + 8, y + 3}); break;
      case 1: in.coordinates.insert(in.coordinates.end(), {x, y, x + 6, y, x + 6, y + 6, x, y + 6, x, y}); break;
      case 2: in.coordinates.insert(in.coordinates.end(), {x, y}); break;
      default: in.coordinates.insert(in.coordinates.end(), {x, y, x + 6, y + 6, x + 6, y + 3, x, y + 3});  // a half circle
    }
  }
  return in;
}

// Appends the records of `in` to the current buffer as a module writes them, through the
// work area: 1 when all were written.
int32_t AppendInputs(const MixedInputs& in) {
  LineAttrib line{2, 5, 3};
  TextAttrib text{};
  text.color = 4;
  text.height = 3.5;
  text.width = 2.0;
  const double* p = in.coordinates.data();
  for (const MixedInputs::Record r : in.records) {
    SetWriteLayer(r.layer);
    int32_t written = 0;
    switch (r.kind) {
      case 0:
        SetLine(&line, 2, p);
        written = record_write(REC_POLYLINE);
        p += 4;
        break;
      case 1:
        SetLine(&line, 5, p);
        written = record_write(REC_POLYLINE);
        p += 10;
        break;
      case 2:
        SetText(&text, 8, p, "X-12 K03");
        written = record_write(REC_TEXT);
        p += 2;
        break;
      default:
        SetArc(&line, p);
        written = record_write(REC_ARC);
        p += 8;
    }
    if (written != 1) return 0;
  }
  return 1;
}

// Clears the current buffer in the write context's first layer: the buffer's start record
// carries the layer written last, so that each fill from the same inputs lays out the
// same bytes.
void ClearedForInputs() {
  SetWriteLayer(1);
  grafik_layers_clear();
}

// Appends `count` mixed records to the current buffer: 1 when all were written.
int32_t AppendMixed(int32_t count) { return AppendInputs(MakeMixedInputs(count)); }

// Selects the buffer of a case: 0 the one in memory, 1 the spilled one.
RecordBufferDesc* Select(Base* b, int64_t spilled) {
  RecordBufferDesc* d = spilled ? &b->spilled : &b->memory;
  DrawingDataAdressExt(d, 0);
  return d;
}

RecordBufferDesc* Filled(Base* b, int64_t spilled, int32_t count) {
  RecordBufferDesc* d = Select(b, spilled);
  grafik_layers_clear();
  return AppendMixed(count) ? d : nullptr;
}

int32_t Walk() {
  int32_t n = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t != REC_EMPTY) ++n;
  return n;
}

// The bytes of the filled buffer of a case: in memory, and in the spill file.
struct Split {
  int64_t memory = 0;
  int64_t file = 0;
};
Split Layout(const RecordBufferDesc* d) {
  const int64_t end = d->position->end;
  const int64_t inMemory = std::min<int64_t>(end, d->memoryLimit);
  return {inMemory, end - inMemory};
}

void Report(benchmark::State& state, Split s, int64_t items) {
  state.SetBytesProcessed(state.iterations() * (s.memory + s.file));
  state.SetItemsProcessed(state.iterations() * items);
  state.counters["MB_memory"] = static_cast<double>(s.memory) / 1e6;
  state.counters["MB_file"] = static_cast<double>(s.file) / 1e6;
}

// The spill file of a buffer, by its name in the base's work folder.
std::string SpillFilePath(Base* b, const RecordBufferDesc* d) {
  std::error_code e;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(b->drive.Linux("TarvoWin32/Tmp"), e))
    if (strcasecmp(entry.path().filename().c_str(), d->spillName) == 0) return entry.path().string();
  return {};
}

// The anchor of a case: the same bytes moved without records, the memory part by
// memcpy, the spilled part written to (reading false) or read from a file of the Linux
// file system in 64 KB pieces. A reading anchor reads the buffer's own spill file, the
// bytes the walk reads: a file written a record at a time lies in the page cache in
// pages of its own, which the kernel copies out at half the speed of one written in
// large pieces. The fresh anchor reads a file of the same size written in 64 KB pieces,
// the anchor of the figures before 2026-12-31, for comparison. An anchor may read in
// pieces of another size: the walk reads the spill file in pieces of its window's size.
class Anchor {
 public:
  enum class Source { Written, SpillFile, FreshFile };
  Anchor(Base* b, Split s, Source source, const RecordBufferDesc* d = nullptr, size_t piece = 65536)
      : s_(s), source_(source), target_(static_cast<size_t>(s.memory)), piece_(piece, 0x5A),
        path_(source == Source::SpillFile ? SpillFilePath(b, d) : b->drive.Linux("TarvoWin32/Tmp/anchor.dat")) {
    if (source_ == Source::FreshFile && s_.file > 0) Move(false, nullptr);  // the file the reads take
  }
  ~Anchor() {
    if (source_ != Source::SpillFile) std::remove(path_.c_str());
  }
  // One anchor run over the bytes of a buffer: false when its file fails or holds fewer
  // bytes than the buffer's spilled part.
  bool Run(const RecordBufferDesc* d) { return Run(d->data); }
  // The same, the memory part copied from `memory`.
  bool Run(const uint8_t* memory) { return Move(source_ != Source::Written, memory); }
  // The bytes the last run copied.
  const uint8_t* Copied() const { return target_.data(); }

 private:
  bool Move(bool reading, const uint8_t* memory) {
    if (memory) {
      std::memcpy(target_.data(), memory, static_cast<size_t>(s_.memory));
      benchmark::DoNotOptimize(target_.data());
    }
    if (s_.file == 0) return true;
    const int fd = reading ? open(path_.c_str(), O_RDONLY) : open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    int64_t left = s_.file;
    while (left > 0) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(piece_.size())));
      const ssize_t done = reading ? read(fd, piece_.data(), n) : write(fd, piece_.data(), n);
      if (done <= 0) break;
      left -= done;
    }
    close(fd);
    return left == 0;
  }

  Split s_;
  Source source_;
  std::vector<uint8_t> target_;
  std::vector<uint8_t> piece_;
  std::string path_;
};

// One untimed run of the anchor after an iteration, its time added to the sums.
template <class Source>
bool AnchorRun(benchmark::State& state, Anchor& anchor, const Source* source, Sums* sums) {
  state.PauseTiming();
  const Clock start = Clock::Now();
  const bool ok = anchor.Run(source);
  Sums::Add(&sums->anchor, start);
  state.ResumeTiming();
  return ok;
}

// Each iteration appends the records to the cleared buffer, then runs its anchor untimed
// beside it. Both sides take inputs made before the timed region: ours the records'
// kinds, layers and coordinates, the anchor the bytes of the memory part as the first
// (untimed) append laid them out, which it copies by memcpy (the spilled part it writes
// to a file). After each iteration the memory part of the buffer must hold byte for
// byte what the anchor copied.
void BM_RecordAppend(benchmark::State& state) {
  Base* b = Started();
  if (!b) return state.SkipWithError("the base does not start");
  const MixedInputs inputs = MakeMixedInputs(kRecords);
  RecordBufferDesc* d = Select(b, state.range(0));
  ClearedForInputs();
  if (!AppendInputs(inputs)) return state.SkipWithError("an append failed");
  const Split split = Layout(d);
  const std::vector<uint8_t> laidOut(d->data, d->data + split.memory);
  Anchor anchor(b, split, Anchor::Source::Written);
  Sums sums;
  for (auto _ : state) {
    state.PauseTiming();
    ClearedForInputs();
    state.ResumeTiming();
    const Clock start = Clock::Now();
    if (!AppendInputs(inputs)) return state.SkipWithError("an append failed");
    Sums::Add(&sums.ours, start);
    if (!AnchorRun(state, anchor, laidOut.data(), &sums)) return state.SkipWithError("no anchor file");
    state.PauseTiming();
    const bool same = Layout(d).memory == split.memory && Layout(d).file == split.file &&
                      std::memcmp(d->data, anchor.Copied(), static_cast<size_t>(split.memory)) == 0;
    state.ResumeTiming();
    if (!same) return state.SkipWithError("the appended records differ from the anchor's copy");
  }
  Report(state, split, kRecords);
  AnchorReport(state, sums);
}

// The piece the walk reads the spill file in going forward: its window's size.
constexpr size_t kWalkPiece = 512 << 10;

// Each iteration walks all records forward, then runs its anchors (the same bytes by
// memcpy, the spilled part by read) untimed beside it: the buffer's own spill file in 64
// KB pieces (ratio) and in the walk's pieces (wide_ratio), and a file written in 64 KB
// pieces (fresh_ratio).
void BM_RecordWalk(benchmark::State& state) {
  Base* b = Started();
  if (!b) return state.SkipWithError("the base does not start");
  RecordBufferDesc* d = Filled(b, state.range(0), kRecords);
  if (!d) return state.SkipWithError("an append failed");
  Anchor anchor(b, Layout(d), Anchor::Source::SpillFile, d);
  Anchor wide(b, Layout(d), Anchor::Source::SpillFile, d, kWalkPiece);
  Anchor fresh(b, Layout(d), Anchor::Source::FreshFile);
  Sums sums, wideSums, freshSums;
  for (auto _ : state) {
    const Clock start = Clock::Now();
    if (Walk() != kRecords) return state.SkipWithError("the walk lost records");
    Sums::Add(&sums.ours, start);
    if (!AnchorRun(state, anchor, d, &sums)) return state.SkipWithError("no anchor file");
    if (Layout(d).file > 0 && !AnchorRun(state, wide, d, &wideSums)) return state.SkipWithError("no anchor file");
    if (Layout(d).file > 0 && !AnchorRun(state, fresh, d, &freshSums)) return state.SkipWithError("no fresh file");
  }
  Report(state, Layout(d), kRecords);
  AnchorReport(state, sums);
  if (Layout(d).file > 0) {
    const auto against = [&](const char* name, const Sums& another) {
      state.counters[std::string(name) + "_anchor_ms"] =
          benchmark::Counter(another.anchor.wall, benchmark::Counter::kAvgIterations);
      state.counters[std::string(name) + "_ratio"] = another.anchor.wall > 0 ? sums.ours.wall / another.anchor.wall : 0;
    };
    against("wide", wideSums);
    against("fresh", freshSums);
  }
}

// A third of the records deleted, then the buffer compacted.
void BM_RecordCompact(benchmark::State& state) {
  Base* b = Started();
  if (!b) return state.SkipWithError("the base does not start");
  RecordBufferDesc* d = nullptr;
  Split before;
  for (auto _ : state) {
    state.PauseTiming();
    d = Filled(b, state.range(0), kRecords);
    if (!d) return state.SkipWithError("an append failed");
    before = Layout(d);
    std::vector<int32_t> addresses;
    addresses.reserve(kRecords);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t != REC_EMPTY) addresses.push_back(get_record_adress(1002));
    for (size_t i = 0; i < addresses.size(); i += 3) set_record_sign(0, addresses[i]);
    state.ResumeTiming();
    grafik_data_order();
  }
  if (Walk() != kRecords - (kRecords + 2) / 3) return state.SkipWithError("the compaction lost records");
  Report(state, before, kRecords);
  const Split after = Layout(d);
  state.counters["MB_after"] = static_cast<double>(after.memory + after.file) / 1e6;
}

// The same bytes moved without records: the memory part by memcpy, the spill part
// written to (0) or read from (1) a file in 64 KB pieces, as the spill file is.
void BM_BaselineCopy(benchmark::State& state) {
  Base* b = Started();
  if (!b) return state.SkipWithError("the base does not start");
  RecordBufferDesc* d = Filled(b, state.range(0), kRecords);
  if (!d) return state.SkipWithError("an append failed");
  const Split s = Layout(d);
  Anchor anchor(b, s, state.range(1) != 0 ? Anchor::Source::SpillFile : Anchor::Source::Written, d);
  for (auto _ : state)
    if (!anchor.Run(d)) return state.SkipWithError("no baseline file");
  Report(state, s, kRecords);
}

int64_t FileSize(const std::string& path) {
  std::error_code e;
  const auto size = std::filesystem::file_size(path, e);
  return e ? -1 : static_cast<int64_t>(size);
}

// The drawing buffer holding the 100,000 records, saved once as bench.RAJ.
bool DrawingReady(Base* b) {
  static const bool ready = [b] {
    DrawingDataAdress(1);
    grafik_layers_clear();
    return AppendMixed(kDrawingRecords) == 1 && SaveDrawingData() == 0;
  }();
  DrawingDataAdress(1);
  return ready;
}

void FileReport(benchmark::State& state, int64_t bytes) {
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * kDrawingRecords);
  state.counters["MB_file"] = static_cast<double>(bytes) / 1e6;
}

// The drawing's file as the save left it, which its baseline writes and reads too.
int64_t DrawingFileSize(Base* b) { return FileSize(b->drive.Linux("Rajz/bench.RAJ")); }

void BM_DrawingSave(benchmark::State& state) {
  Base* b = Started();
  if (!b || !DrawingReady(b)) return state.SkipWithError("no drawing");
  const int64_t size = DrawingFileSize(b);
  for (auto _ : state)
    if (SaveDrawingData() != 0) return state.SkipWithError("the save failed");
  // The same bytes as the baseline writes: the file of the same size.
  if (DrawingFileSize(b) != size) return state.SkipWithError("the save wrote another file");
  FileReport(state, size);
}

// What a load changes of the view: the window's view, its scales and the layers shown.
struct ViewKept {
  double view[4];
  double xScale, yScale;
  int16_t layers[LAYER_COUNT];
  static ViewKept Take(Base* b) {
    ViewKept k{};
    const BaseState& s = *b->host.BaseStateRecord;
    std::memcpy(k.view, s.ViewRect, sizeof k.view);
    k.xScale = s.XScale;
    k.yScale = s.YScale;
    std::memcpy(k.layers, b->host.DrawingSettingsRecord->Layers.States, sizeof k.layers);
    return k;
  }
  void Restore(Base* b) const {
    BaseState& s = *b->host.BaseStateRecord;
    std::memcpy(s.ViewRect, view, sizeof view);
    s.XScale = xScale;
    s.YScale = yScale;
    std::memcpy(b->host.DrawingSettingsRecord->Layers.States, layers, sizeof layers);
  }
};

int32_t RecordCount() {
  rewind_record();
  int32_t n = 0;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) n += t != REC_EMPTY;
  return n;
}

// Each load reads the whole file and lays out all its records; the view the drawing
// was shown in is given back afterwards, so the redraws that follow show what they say.
void BM_DrawingLoad(benchmark::State& state) {
  Base* b = Started();
  if (!b || !DrawingReady(b)) return state.SkipWithError("no drawing");
  const int32_t end = DrawingDataAdress(1)->position->end;
  const ViewKept kept = ViewKept::Take(b);
  for (auto _ : state) {
    LoadDrawingData();
    if (DrawingDataAdress(1)->position->end != end) return state.SkipWithError("the load failed");
  }
  kept.Restore(b);
  // The same work as the baseline's read: every record of the file in the buffer.
  if (RecordCount() != kDrawingRecords) return state.SkipWithError("the load lost records");
  FileReport(state, DrawingFileSize(b));
}

// The drawing file's bytes written beside it and renamed over it (0), as the save
// replaces a drawing, or read in 64 KB pieces (1).
void BM_DrawingFileBaseline(benchmark::State& state) {
  Base* b = Started();
  if (!b || !DrawingReady(b)) return state.SkipWithError("no drawing");
  const std::string path = b->drive.Linux("Rajz/bench.RAJ");
  const std::string beside = b->drive.Linux("Rajz/baseline.tmp");
  const std::string copy = b->drive.Linux("Rajz/baseline.RAJ");
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
  const int64_t size = FileSize(path);
  std::vector<uint8_t> piece(65536, 0x5A);
  const bool reading = state.range(0) != 0;
  for (auto _ : state) {
    const int fd = reading ? open(copy.c_str(), O_RDONLY) : open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return state.SkipWithError("no baseline file");
    for (int64_t left = size; left > 0;) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(left, 65536));
      const ssize_t done = reading ? read(fd, piece.data(), n) : write(fd, piece.data(), n);
      if (done <= 0) break;
      left -= done;
    }
    // The save syncs the new file before it replaces the old one: so does its baseline.
    if (!reading && fsync(fd) != 0) return state.SkipWithError("the baseline's sync failed");
    close(fd);
    if (!reading) std::rename(beside.c_str(), copy.c_str());
  }
  if (FileSize(copy) != size) return state.SkipWithError("the baseline moved other bytes");
  FileReport(state, size);
}

constexpr double kView[4] = {-10.0, -10.0, 4010.0, 2510.0};  // the whole drawing

LRESULT CALLBACK BenchWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// Share of the pixels (every 4th in both directions) that differ from the top-left one,
// of an image of the window's size, pixel(x, y) giving each pixel's colour.
template <class Pixel>
double InkedShare(Pixel pixel) {
  const uint32_t background = pixel(0, 0);
  int inked = 0, all = 0;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4, ++all) inked += pixel(x, y) != background;
  return 100.0 * inked / all;
}

// A new or loaded drawing shows only its first two layers; the records use eight.
void ShowAllLayers(Base* b) {
  for (int layer = 0; layer < 8; ++layer) b->host.DrawingSettingsRecord->Layers.States[layer] = 1;
}

// The share of pixels a redraw of the view in force inks, drawn through a memory DC.
double RedrawInked(Base* b) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  b->host.ModuleDrawDC = dc;
  WindowRedrawExt();
  b->host.ModuleDrawDC = nullptr;
  const double share = InkedShare([dc](int x, int y) { return static_cast<uint32_t>(GetPixel(dc, x, y)); });
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return share;
}

// The drawing of 100,000 records shown whole in a 1920x1080 main window with its
// virtual display: false when the base gives no window.
bool RedrawReady(Base* b) {
  static const bool ready = [b] {
    if (!DrawingReady(b)) return false;
    WNDCLASSA wc{};
    wc.lpfnWndProc = BenchWindowProc;
    wc.lpszClassName = "DrawcoreBench";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, "DrawcoreBench", "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             nullptr, nullptr);
    if (!w) return false;
    b->window = w;
    static HWND active = w;
    b->host.MainWindowHandle = w;
    b->host.ActiveWindowRef = &active;
    b->host.WorkAreaRect = RECT{0, 0, kWidth, kHeight};
    BaseState& s = *b->host.BaseStateRecord;
    const int32_t rect[4] = {0, 0, kWidth, kHeight};
    std::memcpy(s.WindowRect, rect, sizeof rect);
    s.DrawMode = R2_COPYPEN;
    CreateNewVirtualDisplay();
    return true;
  }();
  DrawingDataAdress(1);
  if (ready) ShowAllLayers(b);
  return ready;
}

// The view of the scaled-up redraw: a quarter of the drawing's width from its
// bottom left corner, where the 3.5 mm texts are about 7 pixels high.
constexpr double kCloseView[4] = {-10.0, -10.0, 995.0, 620.0};

// Plain cairo drawing the redraw's figures and texts into an image of the window's size,
// at the pixel positions of the view in force, each record as one path. Texts too
// small to read are the stroke of their frame's lower edge, as the redraw shows them;
// at the close view they are drawn in Liberation Sans (the redraw's Arial) at their
// pixel height. Lines and arcs are dotted, as the records' pen is. Every record is handed to cairo, as the redraw takes every record: cairo
// itself passes over what lies outside the image.
class CairoScene {
  static constexpr double kDots[2] = {3.0, 3.0};

 public:
  explicit CairoScene(Base* b) {
    const BaseState& s = *b->host.BaseStateRecord;
    v0_ = s.ViewRect[0], v3_ = s.ViewRect[3], sx_ = s.XScale, sy_ = s.YScale;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr_, 1);
    cairo_select_font_face(cr_, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    textHeight_ = 3.5 / sy_, textWidth_ = 8 * 2.0 / sx_;  // "X-12 K03" in pixels
    // The redraw's rule: letters once both the height and the width of a character
    // are above the smallest readable size.
    letters_ = textHeight_ > b->host.MinKarakterSize && 2.0 / sx_ > b->host.MinKarakterSize;
    // Drawn as the base draws a text: its letters as high as the text's height and the
    // whole text as wide as its characters' widths.
    cairo_set_font_size(cr_, 1.0);
    cairo_text_extents_t unit;
    cairo_text_extents(cr_, "X-12 K03", &unit);
    cairo_matrix_t font;
    cairo_matrix_init_scale(&font, unit.x_advance > 0 ? textWidth_ / unit.x_advance : textHeight_, textHeight_);
    cairo_set_font_matrix(cr_, &font);
  }
  ~CairoScene() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  void Draw() {
    auto px = [&](double x) { return (x - v0_) / sx_ + 0.5; };
    auto py = [&](double y) { return (v3_ - y) / sy_ + 0.5; };
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0.5);
    // The records' line type 2 is the dotted pen: 3 pixels on, 3 off.
    cairo_set_dash(cr_, kDots, 2, 0);
    for (int32_t i = 0; i < kDrawingRecords; ++i) {
      const double x = (i % 400) * 10.0, y = (i / 400) * 10.0;
      switch (i % 4) {
        case 0:
          cairo_move_to(cr_, px(x), py(y));
          cairo_line_to(cr_, px(x + 8), py(y + 3));
          break;
        case 1: {
          // Each side its own sub-path: the redraw starts the pen's dots at each side.
          const double corners[5][2] = {{x, y}, {x + 6, y}, {x + 6, y + 6}, {x, y + 6}, {x, y}};
          for (int k = 0; k < 4; ++k) {
            cairo_move_to(cr_, px(corners[k][0]), py(corners[k][1]));
            cairo_line_to(cr_, px(corners[k + 1][0]), py(corners[k + 1][1]));
          }
          break;
        }
        case 2:
          cairo_move_to(cr_, px(x), py(y));
          if (letters_) {
            cairo_show_text(cr_, "X-12 K03");
            continue;
          }
          cairo_line_to(cr_, px(x) + textWidth_, py(y));
          cairo_set_dash(cr_, nullptr, 0, 0);
          cairo_stroke(cr_);
          cairo_set_dash(cr_, kDots, 2, 0);
          continue;
        default:
          cairo_new_sub_path(cr_);
          cairo_arc_negative(cr_, px(x + 3), py(y + 3), 3 / sx_, 0, -3.14159265358979);
      }
      cairo_stroke(cr_);
    }
    cairo_surface_flush(surface_);
  }
  double Inked() const {
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return InkedShare([&](int x, int y) {
      uint32_t p;
      std::memcpy(&p, data + static_cast<size_t>(y) * stride + 4 * x, 4);
      return p & 0xFFFFFFu;
    });
  }
  bool Letters() const { return letters_; }

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  double v0_, v3_, sx_, sy_, textHeight_, textWidth_;
  bool letters_ = false;
};

// Both sides of a redraw case must ink about the same pixels, or the ratio of their
// times compares different work: the redraw through the base and the cairo scene at
// the same view, each drawn once untimed. The shares differ by the letters' shapes
// (two font engines) and the ends of lines; a close-up where the other side saw the
// whole drawing, layers not shown or a view not set differ by far more.
bool EqualInk(benchmark::State& state, Base* b) {
  const double ours = RedrawInked(b);
  CairoScene scene(b);
  scene.Draw();
  return InkAgrees(state, ours, scene.Inked());
}

void BM_WindowRedraw(benchmark::State& state) {
  Base* b = Started();
  if (!b || !RedrawReady(b)) return state.SkipWithError("the redraw does not draw");
  SetWindowRect(state.range(0) ? kCloseView : kView);
  if (!EqualInk(state, b)) return;
  for (auto _ : state) WindowRedraw();
  state.SetItemsProcessed(state.iterations() * kDrawingRecords);
  SetWindowRect(kView);
}

void BM_CairoBaseline(benchmark::State& state) {
  Base* b = Started();
  if (!b || !RedrawReady(b)) return state.SkipWithError("the redraw does not draw");
  SetWindowRect(state.range(0) ? kCloseView : kView);
  if (!EqualInk(state, b)) return;
  CairoScene scene(b);
  SetWindowRect(kView);
  for (auto _ : state) scene.Draw();
  state.SetItemsProcessed(state.iterations() * kDrawingRecords);
  state.counters["letters"] = scene.Letters();
}

// The drawing file packed and unpacked by QvHuf (file to file) and by zlib level 1
// in-process through the same 16 KB pieces: 0 QvHuf, 1 zlib.
void BM_DrawingFileCompress(benchmark::State& state) {
  Base* b = Started();
  if (!b || !DrawingReady(b)) return state.SkipWithError("no drawing");
  const bool zlib = state.range(0) != 0;
  const std::string source = b->drive.Linux("Rajz/bench.RAJ");
  const std::string target = b->drive.Linux(zlib ? "Rajz/bench.gz" : "Rajz/bench.RA_");
  for (auto _ : state) {
    const bool ok = zlib ? zlib_anchor::Compress(source, target)
                         : QvCompress("C:\\Rajz\\bench.RAJ", "C:\\Rajz\\bench.RA_") == 0;
    if (!ok) return state.SkipWithError("the packing failed");
  }
  FileReport(state, FileSize(source));
  state.counters["ratio"] = static_cast<double>(FileSize(target)) / static_cast<double>(FileSize(source));
}

// The file calls of QvExpandFileRename alone, without the decoding: the packed file read
// in 1 MB pieces (as many as the expansion reads, spread over the output as it reads
// them) and the source's bytes written in 1 MB pieces over the earlier target, cut at
// their end, through the same platform calls. The floor under the QvHuf expansion.
bool ExpansionFileCalls(const char* packed, const char* target, const std::vector<uint8_t>& bytes) {
  const HANDLE in = CreateFileA(packed, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  const HANDLE out = CreateFileA(target, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = out != INVALID_HANDLE_VALUE;
  const uint64_t packedSize = GetFileSize(in, nullptr);
  constexpr size_t kPiece = size_t{1} << 20;
  std::vector<uint8_t> piece(kPiece);
  uint64_t readSoFar = 0;
  for (size_t written = 0; ok && written < bytes.size();) {
    const size_t n = std::min(kPiece, bytes.size() - written);
    for (DWORD got = 1; got != 0 && readSoFar * bytes.size() < (written + n) * packedSize; readSoFar += got)
      ok = ReadFile(in, piece.data(), kPiece, &got, nullptr) != 0;
    DWORD put = 0;
    ok = ok && WriteFile(out, bytes.data() + written, static_cast<DWORD>(n), &put, nullptr) && put == n;
    written += n;
  }
  ok = ok && SetEndOfFile(out);
  CloseHandle(in);
  return out != INVALID_HANDLE_VALUE && CloseHandle(out) && ok;
}

// The drawing file expanded by QvHuf (0) and by zlib (1), and the floor's file calls
// (2), each into the same target, which the run replaces by writing over it as each
// side does. Each side's output is compared with the drawing file after its loop.
void BM_DrawingFileExpand(benchmark::State& state) {
  Base* b = Started();
  if (!b || !DrawingReady(b)) return state.SkipWithError("no drawing");
  const std::string source = b->drive.Linux("Rajz/bench.RAJ");
  const std::vector<uint8_t> bytes = zlib_anchor::FileBytes(source);
  if (bytes.empty() || static_cast<int64_t>(bytes.size()) != FileSize(source))
    return state.SkipWithError("the drawing file cannot be read");
  const bool zlib = state.range(0) == 1;
  const std::string packed = b->drive.Linux(zlib ? "Rajz/bench.gz" : "Rajz/bench.RA_");
  if (zlib ? !zlib_anchor::Compress(source, packed)
           : QvCompress("C:\\Rajz\\bench.RAJ", "C:\\Rajz\\bench.RA_") != 0)
    return state.SkipWithError("the packing failed");
  const char* const packedPath = "C:\\Rajz\\bench.RA_";
  const char* const targetPath = "C:\\Rajz\\unpacked.RAJ";
  const std::string target = b->drive.Linux("Rajz/unpacked.RAJ");
  for (auto _ : state) {
    const bool ok = state.range(0) == 2 ? ExpansionFileCalls(packedPath, targetPath, bytes)
                    : zlib              ? zlib_anchor::Expand(packed, target)
                                        : QvExpandFileRename(packedPath, targetPath) == 0;
    if (!ok) return state.SkipWithError("the unpacking failed");
  }
  if (zlib_anchor::FileBytes(target) != bytes)
    return state.SkipWithError("the expansion differs from the drawing file");
  FileReport(state, static_cast<int64_t>(bytes.size()));
}

// Drawings of 10^3 to 10^6 records of the same mix, each saved as its own file: the
// zoom-all redraw, the first redraw after a load, the load and the save, to show how
// they grow with the drawing. They replace the drawing of 100,000 records, so they run
// last.
struct ScaleDrawing {
  int32_t records = 0;
  std::string dosPath, linuxPath;
};

// The drawing of `records` records in the drawing buffer, saved once under its own name,
// shown whole; false when it cannot be made.
bool ScaleReady(Base* b, int32_t records, ScaleDrawing* out) {
  static int32_t filled = 0;
  if (!RedrawReady(b)) return false;
  out->records = records;
  out->dosPath = "C:\\Rajz\\scale" + std::to_string(records) + ".RAJ";
  out->linuxPath = b->drive.Linux("Rajz/scale" + std::to_string(records) + ".RAJ");
  std::strcpy(b->host.DrawingPath, out->dosPath.c_str());
  DrawingDataAdress(1);
  if (filled != records) {
    grafik_layers_clear();
    if (!AppendMixed(records) || SaveDrawingData() != 0) return false;
    filled = records;
  }
  ShowAllLayers(b);
  const double rows = (records + 399) / 400;
  const double whole[4] = {-10.0, -10.0, 4010.0, rows * 10.0 + 10.0};
  SetWindowRect(whole);
  return RecordCount() == records;
}

void ScaleDone(Base* b) { std::strcpy(b->host.DrawingPath, "C:\\Rajz\\bench.RAJ"); }

// 0 the zoom-all redraw, 1 the first redraw after a load (the load untimed), 2 the load,
// 3 the save.
void BM_DrawingScale(benchmark::State& state) {
  Base* b = Started();
  ScaleDrawing d;
  if (!b || !ScaleReady(b, static_cast<int32_t>(state.range(0)), &d)) {
    if (b) ScaleDone(b);
    return state.SkipWithError("the drawing could not be made");
  }
  const ViewKept kept = ViewKept::Take(b);
  const int64_t what = state.range(1);
  for (auto _ : state) {
    if (what == 1) {
      state.PauseTiming();
      LoadDrawingData();
      kept.Restore(b);
      state.ResumeTiming();
    }
    if (what <= 1) WindowRedraw();
    else if (what == 2) LoadDrawingData();
    else if (SaveDrawingData() != 0) return state.SkipWithError("the save failed");
  }
  kept.Restore(b);
  const bool whole = RecordCount() == d.records;
  ScaleDone(b);
  if (!whole) return state.SkipWithError("records were lost");
  state.SetItemsProcessed(state.iterations() * d.records);
  state.counters["MB_file"] = static_cast<double>(FileSize(d.linuxPath)) / 1e6;
}

// Lets go of everything the benchmarks made: the window and its virtual display, the
// record buffers and their spill files, the base's memory, and the temporary drive.
void TearDown() {
  Base* b = g_base;
  if (!b) return;
  if (b->window) {
    CloseNewVirtualDisplay(0);
    DestroyWindow(b->window);
    b->host.MainWindowHandle = nullptr;
  }
  if (b->buffersLocked) {
    UnLockPageMemoryAll(&b->memory);
    UnLockPageMemoryAll(&b->spilled);
  }
  if (b->systemUp) SystemShutdown();
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  delete b;
  g_base = nullptr;
}

}  // namespace

// Argument: 0 the buffer in memory, 1 with its tail spilled.
BENCHMARK(BM_RecordAppend)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BaselineCopy)->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineCopy)->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordCompact)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrawingSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingFileBaseline)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingFileBaseline)->Arg(1)->Unit(benchmark::kMillisecond);
// Argument: 0 the whole drawing, 1 the close view with readable texts.
BENCHMARK(BM_WindowRedraw)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoBaseline)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRedraw)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoBaseline)->Arg(1)->Unit(benchmark::kMillisecond);
// Argument: 0 QvHuf, 1 zlib level 1; for the expansion 2 its file calls alone.
BENCHMARK(BM_DrawingFileCompress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingFileExpand)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
// Arguments: the records, then 0 redraw, 1 first redraw after a load, 2 load, 3 save.
BENCHMARK(BM_DrawingScale)
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  TearDown();
  return status;
}
