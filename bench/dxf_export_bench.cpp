// DXF export of a drawing of 100,000 records (polylines of 2 and 5 points, texts,
// arcs, filled squares) in both releases, beside ezdxf (the Debian python3-ezdxf)
// writing the same entities in the same run: 25,000 two-point and 25,000 five-point
// POLYLINE, 25,000 TEXT, 12,500 ARC and 12,500 SOLID, saved as an R12 and an R2000 file.
// Then the DXF import of the exported R12 file into a new drawing, beside ezdxf
// reading the same file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "checked_run.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings.h"
#include "dxf_import.h"
#include "output_engine.h"
#include "record_api.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "text_draw.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

constexpr int32_t kRecords = 100000;

// `count` records of the drawing's pattern (polylines of 2 and 5 points, texts, arcs,
// filled squares by turns) appended to the drawing; false when one is refused.
bool DrawingRecordsWrite(int32_t count) {
  const LineAttrib line{0, 5, 3};
  TextAttrib text{};
  text.color = 4;
  text.height = 3.5;
  text.width = 2.0;
  const BrushAttrib brush{0, 2, 0, 0};
  for (int32_t i = 0; i < count; ++i) {
    const double x = (i % 400) * 10.0, y = (i / 400) * 10.0;
    int32_t written = 0;
    switch (i % 8) {
      case 0:
      case 4: {
        double p[4] = {x, y, x + 8, y + 3};
        SetLine(&line, 2, p);
        written = record_write(REC_POLYLINE);
        break;
      }
      case 1:
      case 5: {
        double p[10] = {x, y, x + 6, y, x + 6, y + 6, x, y + 6, x, y};
        SetLine(&line, 5, p);
        written = record_write(REC_POLYLINE);
        break;
      }
      case 2:
      case 6: {
        double at[2] = {x, y};
        SetText(&text, 8, at, "X-12 K03");
        written = record_write(REC_TEXT);
        break;
      }
      case 3: {
        double arc[8] = {x, y, x + 6, y + 6, x + 6, y + 3, x, y + 3};
        SetArc(&line, arc);
        written = record_write(REC_ARC);
        break;
      }
      default: {
        double p[10] = {x, y, x + 6, y, x + 6, y + 6, x, y + 6, x, y};
        SetBrush(&brush);
        SetLine(&line, 5, p);
        written = record_write(REC_FILLED_POLYLINE);
      }
    }
    if (written != 1) return false;
  }
  return true;
}

struct Base {
  TempDrive drive;
  ApplDllVezMu host{};
};

Base* Started() {
  static Base* base = [] {
    auto* b = new Base;
    std::filesystem::create_directories(b->drive.Linux("TarvoWin32/Tmp"));
    for (const char* file : {"dxfhdr.ini", "dxfhdr_r14.ini", "dxfEnd_r14.ini", "DxfChr.Ini"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + file,
                                 b->drive.Linux(std::string("TarvoWin32/") + file));
    FILE* ini = std::fopen(b->drive.Linux("TarvoWin32/Q_win.ini").c_str(), "w");
    if (!ini) return static_cast<Base*>(nullptr);
    std::fprintf(ini, "[mem]\r\nRecBuffMem=65536\r\nRajzMem=%d\r\nPasteMem=70000\r\n", 32 << 20);
    std::fclose(ini);
    b->host.RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(b->host.VersionText, APPL_DLL_VEZ_MU_VERSION);
    std::strcpy(b->host.InstallationRoot, "C:\\");
    std::strcpy(b->host.WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
    std::strcpy(b->host.MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
    if (SetSubMainAdress(&b->host) != 0 || GetSystemData() != 0) return static_cast<Base*>(nullptr);
    SetOutputHostRecord(&b->host);
    DrawingDataAdress(1);
    DrawingSettings& d = *b->host.DrawingSettingsRecord;
    // A drawing at 1:1 in millimetres: the header's scaled values are numbers.
    d.UnitFactor = d.ScaleFactor = d.DrawingScale = 1.0;
    std::strcpy(d.Fonts[0].Name, "Arial");
    std::strcpy(d.Layers.Names[0], "Rajz");
    d.Layers.States[0] = 1;
    FontEllenorzes(0);
    SetWriteGrafikType(0);
    SetWriteLayer(1);
    if (!DrawingRecordsWrite(kRecords)) return static_cast<Base*>(nullptr);
    return b;
  }();
  AutomationLogClear();
  return base;
}

// The entities of a DXF file's ENTITIES section, counted as a reader finds them: each
// group 0 in it starts one (a polyline's vertices and its SEQEND are entities of
// their own in R12, so they are left out: they belong to the polyline).
int64_t DxfEntityCount(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  char line[512];
  bool inEntities = false, code0 = false;
  int64_t count = 0;
  for (bool isCode = true; std::fgets(line, sizeof line, f); isCode = !isCode) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    const size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? "" : text.substr(first);
    if (isCode) {
      code0 = text == "0";
      continue;
    }
    if (!code0) {
      if (text == "ENTITIES") inEntities = true;  // the section's name, group 2
      continue;
    }
    if (text == "ENDSEC") inEntities = false;
    else if (inEntities && text != "VERTEX" && text != "SEQEND") ++count;
  }
  std::fclose(f);
  return count;
}

void Export(benchmark::State& state, int32_t release14) {
  Base* b = Started();
  if (!b) {
    state.SkipWithError("the graphic base did not start");
    return;
  }
  const std::string path = b->drive.Linux("TarvoWin32/bench.dxf");
  for (auto _ : state) {
    DxfWriter.release14 = release14;
    std::strcpy(DxfWriter.outputPath, "C:\\TarvoWin32\\bench.dxf");
    DxfExportRun();
  }
  // The same work as ezdxf's: every record written as one entity.
  const int64_t entities = DxfEntityCount(path);
  if (entities != kRecords) {
    const std::string text = "the export wrote " + std::to_string(entities) + " entities for " +
                             std::to_string(kRecords) + " records";
    return state.SkipWithError(text.c_str());
  }
  state.counters["entities"] = double(entities);
  state.counters["records/s"] = benchmark::Counter(double(kRecords) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["MiB"] = double(std::filesystem::file_size(path)) / (1 << 20);
}

void BM_DxfExportR12(benchmark::State& state) { Export(state, 0); }
void BM_DxfExportR14(benchmark::State& state) { Export(state, 1); }

// A field's pages to DXF, one file a page into the field's folder as the documentation
// module writes them: each page's drawing (1,000 records) put into the emptied drawing,
// then written by the output engine's DXF writer (R2000). Every file's entities are
// counted by the reader above. The drawing of 100,000 records is put back afterwards
// for the other cases.
constexpr int32_t kPageRecords = 1000;

// One iteration's pages, apart so that callgrind collects them alone
// (--toggle-collect='*DxfFieldPagesWrite*'); false when a page's drawing was refused.
[[gnu::noinline]] bool DxfFieldPagesWrite(int pages) {
  bool drawn = true;
  for (int page = 1; page <= pages; ++page) {
    all_grafik_layers_clear();
    drawn = DrawingRecordsWrite(kPageRecords) && drawn;
    DxfWriter.release14 = 1;
    std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\Dxf\\MEZO__1\\Aram_%i.Dxf", page);
    DxfExportRun();
  }
  return drawn;
}

void BM_DxfFieldPages(benchmark::State& state) {
  Base* b = Started();
  if (!b) {
    state.SkipWithError("the graphic base did not start");
    return;
  }
  const int pages = static_cast<int>(state.range(0));
  const std::string folder = b->drive.Linux("Dxf/MEZO__1");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  bool drawn = true;
  for (auto _ : state) drawn = DxfFieldPagesWrite(pages) && drawn;
  int64_t entities = 0, bytes = 0;
  for (int page = 1; page <= pages; ++page) {
    const std::string path = folder + "/Aram_" + std::to_string(page) + ".Dxf";
    const int64_t found = DxfEntityCount(path);
    entities += found < 0 ? -int64_t(kPageRecords) * pages : found;
    if (found >= 0) bytes += int64_t(std::filesystem::file_size(path));
  }
  all_grafik_layers_clear();
  if (!DrawingRecordsWrite(kRecords)) drawn = false;
  if (!drawn) return state.SkipWithError("a page's drawing was refused");
  if (entities != int64_t(kPageRecords) * pages) {
    const std::string text = "the pages hold " + std::to_string(entities) + " entities for " +
                             std::to_string(int64_t(kPageRecords) * pages) + " records";
    return state.SkipWithError(text.c_str());
  }
  state.counters["entities"] = double(entities);
  state.counters["MiB"] = double(bytes) / (1 << 20);
}

// ezdxf builds the same entities in memory and saves them, as one child process per
// iteration (its start, about 0.3 s, is measured apart in BM_EzdxfStart).
const char* kEzdxfScript = R"(
import sys, ezdxf
doc = ezdxf.new(sys.argv[1])
msp = doc.modelspace()
for i in range(100000):
    x = (i % 400) * 10.0; y = (i // 400) * 10.0; k = i % 8
    if k in (0, 4): msp.add_polyline2d([(x, y), (x + 8, y + 3)])
    elif k in (1, 5): msp.add_polyline2d([(x, y), (x + 6, y), (x + 6, y + 6), (x, y + 6), (x, y)])
    elif k in (2, 6): msp.add_text('X-12 K03', dxfattribs={'height': 3.5, 'insert': (x, y)})
    elif k == 3: msp.add_arc((x + 3, y + 3), 3, 0, 180)
    else: msp.add_solid([(x, y), (x + 6, y), (x, y + 6), (x + 6, y + 6)])
doc.saveas(sys.argv[2])
)";

void Ezdxf(benchmark::State& state, const char* version, bool work) {
  Base* b = Started();
  if (!b) {
    state.SkipWithError("the graphic base did not start");
    return;
  }
  const std::string script = b->drive.Linux("ezdxf_write.py");
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs(work ? kEzdxfScript : "import ezdxf\n", f);
    std::fclose(f);
  }
  const std::string out = b->drive.Linux("ezdxf.dxf");
  const std::string command = "/usr/bin/python3 '" + script + "' " + version + " '" + out + "'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("ezdxf failed");
  if (work) {
    const int64_t entities = DxfEntityCount(out);
    if (entities != kRecords) return state.SkipWithError("ezdxf did not write every entity");
    state.counters["entities"] = double(entities);
    state.counters["records/s"] = benchmark::Counter(double(kRecords) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["MiB"] = double(std::filesystem::file_size(out)) / (1 << 20);
  }
}

void BM_EzdxfWriteR12(benchmark::State& state) { Ezdxf(state, "R12", true); }
void BM_EzdxfWriteR2000(benchmark::State& state) { Ezdxf(state, "R2000", true); }
void BM_EzdxfStart(benchmark::State& state) { Ezdxf(state, "R12", false); }

// The R12 file both readers read, exported once from the drawing the base made, before
// any import replaces it: whichever reader runs first, alone or after the other, reads
// the same file. False when the export wrote nothing.
bool ImportFileReady(Base* b) {
  static const bool ready = [b] {
    DxfWriter.release14 = 0;
    std::strcpy(DxfWriter.outputPath, "C:\\TarvoWin32\\import.dxf");
    DxfExportRun();
    std::error_code e;
    return std::filesystem::file_size(b->drive.Linux("TarvoWin32/import.dxf"), e) > 0 && !e;
  }();
  return ready;
}

void BM_DxfImportR12(benchmark::State& state) {
  Base* b = Started();
  if (!b || !ImportFileReady(b)) {
    state.SkipWithError("the graphic base did not start or the R12 file was not written");
    return;
  }
  Dxf() = DxfImportState{};
  if (DxfImportBegin(&b->host, nullptr) != 0) {
    state.SkipWithError("the block buffer could not be made");
    return;
  }
  int32_t records = 0;
  for (auto _ : state) {
    Dxf().opt = DxfImportOptions{};
    Dxf().defaultLayer = -1;
    if (DxfImportFile("C:\\TarvoWin32\\import.dxf", "C:\\TarvoWin32\\Tmp\\import.log") != 0)
      state.SkipWithError("the import refused the file");
  }
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) records += t != REC_EMPTY;
  DxfImportEnd();
  // The same work as ezdxf's read: every entity of the file became a record.
  if (records != kRecords) state.SkipWithError("the import did not read every entity");
  state.counters["records"] = records;
  state.counters["records/s"] = benchmark::Counter(double(kRecords) * state.iterations(), benchmark::Counter::kIsRate);
}

// ezdxf's read of the same file; the entities it found are checked against ours.
void BM_EzdxfReadR12(benchmark::State& state) {
  Base* b = Started();
  if (!b || !ImportFileReady(b)) {
    state.SkipWithError("the graphic base did not start or the R12 file was not written");
    return;
  }
  const std::string path = b->drive.Linux("TarvoWin32/import.dxf");
  const std::string counted = b->drive.Linux("ezdxf_read.txt");
  const std::string command = "/usr/bin/python3 -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                              "print(len(d.modelspace()))' '" + path + "' > '" + counted + "'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) return state.SkipWithError("ezdxf failed");
  long entities = -1;
  if (FILE* f = std::fopen(counted.c_str(), "r")) {
    if (std::fscanf(f, "%ld", &entities) != 1) entities = -1;
    std::fclose(f);
  }
  if (entities != kRecords) return state.SkipWithError("ezdxf did not read every entity");
  state.counters["entities"] = double(entities);
  state.counters["records/s"] = benchmark::Counter(double(kRecords) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_DxfExportR12)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxfExportR14)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EzdxfWriteR12)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_EzdxfWriteR2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_EzdxfStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DxfImportR12)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_EzdxfReadR12)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DxfFieldPages)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
