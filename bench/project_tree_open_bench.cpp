// Opening a circuit diagram page through the project tree in a field of 10 pages and in
// a field of 1,000: the program started on the sample project with the tree at its
// start, filled on its worker, and the page opened from the tree's page list, against
// the same start without the open. Each size is a copy of the installation with the
// sample project in its projects folder, field =H01 made as large by the generator of
// the sample's pages, opened once by the project manager so that every run starts on it.
// The cost of the open is the difference of the two; it must not grow with the field.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "checked_run.h"
#include "bench_folder.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

const char* const kDesigner =
    "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
    "answer dialog VolmarkBox click 1\n";
const char* const kTreeTitle = "\"A létesítmény valamennyi tervlapja\"";

struct Field {
  fs::path root;   // the installation root of this size
  fs::path work;   // the program's current folder
  int diagramRow;  // a circuit diagram page's row in the tree's page list
  bool ready = false;
};

std::string Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path.string();
}

ProgramOutcome Run(const Field& f, const std::string& script) {
  return RunProgram({TARVO_WIN_PROGRAM, "--root", f.root.string(), "--width", "1024", "--height", "768",
                     "--script", script},
                    (f.work / "stderr.txt").string(), f.work.string());
}

// The installation with a field of `pages` circuit pages, opened once.
const Field& FieldOf(int pages) {
  static std::map<int, Field> made;
  Field& f = made[pages];
  if (f.ready || !f.root.empty()) return f;
  const fs::path base = fs::path(BenchFolder("project-tree-open-bench")) / std::to_string(pages);
  f.root = base / "root";
  f.work = base / "work";
  fs::create_directories(f.work / "build/out");
  fs::copy(TARVO_BUILD_ROOT, f.root, fs::copy_options::recursive);
  const fs::path system = f.root / "TarvoWin32";
  fs::remove_all(system / "Projects/Mintaprojekt.All");
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  const std::string gen = std::string(TARVO_MANY_PAGES_GEN) + " '" + (system / "Projects/Mintaprojekt.All").string() +
                          "' 1 " + std::to_string(pages) + " > /dev/null";
  if (std::system(gen.c_str()) != 0) return f;
  // Two diagram pages to a cover page: the covers come first in the list, then the
  // diagrams; the middle one of these is opened.
  const int diagrams = std::min(512, pages * 2 / 3);
  f.diagramRow = (pages - diagrams) + diagrams / 2;
  const std::string open = Write(f.work / "open_project.script",
                                 std::string(kDesigner) +
                                     "answer dialog ApplDialogBox768 select 2006 0 select 2025 1 click 1\n"
                                     "answer dialog ApplDialogBox1024 select 2006 0 select 2025 1 click 1\n"
                                     "command 32100\nwait idle\n");
  f.ready = Run(f, open).exitCode == 0;
  return f;
}

// The tree's start alone, or with the page opened from its list.
std::string Script(const Field& f, bool openPage) {
  std::string steps = kDesigner;
  if (openPage)
    steps += std::string("window ") + kTreeTitle + " select 1651 " + std::to_string(f.diagramRow) +
             " click 7\nwait idle\n";
  return Write(f.work / (openPage ? "open_page.script" : "tree.script"), steps);
}

// Both runs do what they are for: the tree run shows no message, the open run leaves
// the circuit module running on the page (its refusal to close is the one message).
bool DidItsWork(const ProgramOutcome& run, bool openPage) {
  if (run.exitCode != 0 || run.log.find("TreePagesBox") == std::string::npos) return false;
  const size_t boxes = LogCount(run.log, "[message box]");
  if (!openPage) return boxes == 0;
  return boxes == 1 && run.log.find("Amíg egy modul fut") != std::string::npos;
}

void BM_ProjectTree(benchmark::State& state, bool openPage) {
  const Field& f = FieldOf(static_cast<int>(state.range(0)));
  if (!f.ready) {
    state.SkipWithError("the installation with the large field could not be made");
    return;
  }
  const std::string script = Script(f, openPage);
  for (auto _ : state) {
    const ProgramOutcome run = Run(f, script);
    if (!DidItsWork(run, openPage)) {
      state.SkipWithError(("the run did not do its work:\n" + run.log).c_str());
      return;
    }
  }
}

void BM_TreeStart(benchmark::State& state) { BM_ProjectTree(state, false); }
void BM_TreeStartAndOpen(benchmark::State& state) { BM_ProjectTree(state, true); }

BENCHMARK(BM_TreeStart)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TreeStartAndOpen)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
