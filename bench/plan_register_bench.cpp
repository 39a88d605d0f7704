// The plan register of a project of 1, 10 and 60 fields: the sample project copied onto
// a drive of the bench's own, its first field's folder (its plans and pages) copied
// over every further field, those fields and no other in use. Timed: the register of all fields in its
// dBASE form (`PlanRegisterWrite`), from the walk over the fields, kinds, places and
// pages to the file's final header. The file's records are counted by a walk over its
// bytes (not by its header's count): they must be the same in every iteration and the
// fields times the records a field adds (a project of two fields against one), beside
// the records of the plans listed once. The growth is read off the three sizes
// (bench/README.md).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "docoutput/doc_output_state.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "docoutput/plan_register.h"
#include "sample_fields.h"
#include "sample_project_open.h"
#include "segbase.h"
#include "temp_drive.h"
#include "win32.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

// The records of a list's dBASE file, walked from the header's length to its end byte
// (0x19, the lists' own): -1 when the file ends inside a record or has no end byte.
long DbfRecordsWalk(const std::string& bytes) {
  if (bytes.size() < 32) return -1;
  const auto word = [&](size_t at) {
    return static_cast<size_t>(static_cast<uint8_t>(bytes[at])) | static_cast<size_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
  };
  const size_t header = word(8), record = word(10);
  if (record == 0) return -1;
  long records = 0;
  size_t at = header;
  for (; at < bytes.size() && bytes[at] != '\x19'; at += record) {
    if (at + record > bytes.size() || (bytes[at] != ' ' && bytes[at] != '*')) return -1;
    ++records;
  }
  return at + 1 == bytes.size() ? records : -1;
}

class Project {
 public:
  explicit Project(int fields) {
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::create_directories(drive_.Linux("Data"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    fs::copy_file(DOC_OUTPUT_RC, drive_.Linux("TarvoWin32/Volmark/ZozazevaroRc.dll"));
    // The dBASE form's texts go through the settings add-on's code page tables.
    for (const char* file : {"Qv_Settings.dll", "1250_852.klp", "852_1250.klp"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + file, drive_.Linux(std::string("TarvoWin32/") + file));
    if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) std::abort();
    const std::string all = drive_.Linux("Data/Mintaprojekt.All");
    SampleProjectPrepare(all, 1);
    // Every field the first one whole (its pages, its connections, its cable files).
    for (int f = 2; f <= fields; ++f) {
      const std::string folder = all + "/" + SampleFieldFolder(f);
      fs::remove_all(folder);
      fs::copy(all + "/MEZO__1", folder, fs::copy_options::recursive);
    }
    if (SampleProjectOpenWritable(*ell_) != 0) std::abort();
    // The sample's own fields beyond the project's size are out of use.
    for (int f = fields + 1; f <= 3; ++f) ProjectFieldTitles().flag[f - 1] = 0;
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\ZozazevaroRc.dll");
    if (!resources_) std::abort();
    ModuleResourceInstance() = resources_;
    SampleFieldsRegister(fields);
    docoutput::DocumentProject() = docoutput::DocumentProjectState{};
    docoutput::DocumentProject().currentField = 1;
  }
  ~Project() {
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    SampleProjectRelease();
    DataBaseStop();
  }
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  const TempDrive& drive() const { return drive_; }

 private:
  TempDrive drive_;
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  HMODULE resources_ = nullptr;
};

Project& ProjectOf(int fields) { return ProjectOfFields<Project>(fields); }

// The records of the register of a project of `fields` fields, counted once.
long RecordsOfFields(int fields) {
  static long records[2] = {-2, -2};
  long& counted = records[fields - 1];
  if (counted == -2) {
    Project& project = ProjectOf(fields);
    WorkerKeepRunningSet(1);
    docoutput::PlanRegisterSettings s;
    s.scope = 2;
    s.output = 2;
    std::strcpy(s.name, "Jegyzek");
    counted = docoutput::PlanRegisterWrite(s, nullptr) == 0
                  ? DbfRecordsWalk(SampleFileBytes(project.drive().Linux("Data/Mintaprojekt.All/Jegyzek.Dbf")))
                  : -1;
  }
  return counted;
}

// The timed run, apart from the run that counts one field's records, so that callgrind
// collects it alone (--toggle-collect='*TimedRegisterWrite*').
[[gnu::noinline]] int TimedRegisterWrite(const docoutput::PlanRegisterSettings& s) { return docoutput::PlanRegisterWrite(s, nullptr); }

void BM_PlanRegister(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  // A field copied adds the records of one field; the plans of the project's common part
  // are listed once whatever the fields.
  const long one = RecordsOfFields(1), two = RecordsOfFields(2);
  const long each = two - one, once = one - each;
  Project& project = ProjectOf(fields);
  docoutput::PlanRegisterSettings s;
  s.scope = 2;
  s.output = 2;
  std::strcpy(s.name, "Jegyzek");
  const std::string linux = project.drive().Linux("Data/Mintaprojekt.All/Jegyzek.Dbf");
  SameOutput output;
  for (auto _ : state) {
    WorkerKeepRunningSet(1);
    const int result = TimedRegisterWrite(s);
    state.PauseTiming();
    output.Take(linux, result == 0);
    state.ResumeTiming();
  }
  const std::string& first = output.first;
  const bool same = output.same;
  const long records = DbfRecordsWalk(first);
  if (!same || first.empty()) {
    state.SkipWithError("the register differs between iterations or the run failed");
  } else if (one < 1 || two < 1 || each < 1 || once < 0 || records != once + each * fields) {
    char why[192];
    std::snprintf(why, sizeof why, "the register holds %ld records (%zu bytes), %i fields of %ld records each and %ld once",
                  records, first.size(), fields, each, once);
    state.SkipWithError(why);
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["bytes"] = static_cast<double>(first.size());
}

}  // namespace

// No fit by Google Benchmark (bench/README.md): the exponent is read off the sizes.
BENCHMARK(BM_PlanRegister)->Arg(1)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ProjectBenchMain<Project>(argc, argv); }
