// The text search of the base over a drawing of 200,000 text records, as the user runs
// it: the search dialog opens, its worker collects every text of the drawing under the
// progress dialog, and the list shows the texts that hold the search text; the dialog
// is then closed. The anchor is a byte scan with memmem over the same texts, held in
// memory one after the other. Both must find as many texts as hold the search text. The program frees the base and removes its temporary
// drive before it ends.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "checked_run.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "shell_startup.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "text_services.h"
#include "user_state.h"
#include "win32.h"
#include "win32_automation.h"
#include "text_draw.h"
#include "work_area.h"

namespace {

constexpr int32_t kTexts = 200000;
constexpr int32_t kDrawingMemory = 48 << 20;
// About one text in a hundred holds it.
constexpr char kNeedle[] = "-K17 ";

int AnswerBoxes(const char*, const char*, UINT type, void*) {
  return (type & 7) == MB_YESNO || (type & 7) == MB_YESNOCANCEL ? IDYES : IDOK;
}

int LetItRun(HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }

int32_t g_Rows = 0;

// The list is filled after the dialog's first paint: the messages run until then, the
// rows are counted and the dialog closed.
int CountAndClose(HWND dialog, const char*, void*) {
  for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&m);
  g_Rows = static_cast<int32_t>(SendDlgItemMessageA(dialog, 32015, LVM_GETITEMCOUNT, 0, 0));
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The text of record k: device, terminal and a word, as a plan's texts are.
std::string TextOf(int32_t k) {
  static const char* const words[] = {"kapcsolo", "megszakito", "biztosito", "sorkapocs", "rele"};
  char text[64];
  std::snprintf(text, sizeof text, "Q%d-K%d %s", k % 997, k % 113, words[k % 5]);
  return text;
}

struct Base {
  TempDrive drive;
  ApplDllVezMu host{};
  DrawingDataPage page{};
  HINSTANCE resources = nullptr;
  std::vector<std::string> texts;
  bool up = false;
};

Base* g_base = nullptr;

Base* Started() {
  static Base* base = [] {
    auto* b = g_base = new Base;
    std::filesystem::create_directories(b->drive.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(b->drive.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               b->drive.Linux("TarvoWin32/Drawcore32Rc.dll"));
    FILE* ini = std::fopen(b->drive.Linux("TarvoWin32/Q_win.ini").c_str(), "w");
    if (!ini) return static_cast<Base*>(nullptr);
    std::fprintf(ini, "[mem]\r\nRecBuffMem=65536\r\nRajzMem=%d\r\nPasteMem=70000\r\n", kDrawingMemory);
    std::fclose(ini);
    AutomationSetMessageBoxPolicy(AnswerBoxes, nullptr);
    b->host.RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(b->host.VersionText, APPL_DLL_VEZ_MU_VERSION);
    std::strcpy(b->host.InstallationRoot, "C:\\");
    std::strcpy(b->host.WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
    std::strcpy(b->host.MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
    b->resources = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    b->host.BaseResourceInstance = b->resources;
    if (!b->resources || SetSubMainAdress(&b->host) != 0 || GetSystemData() != 0) return static_cast<Base*>(nullptr);
    b->up = true;
    b->host.DrawingDataPage = &b->page;
    DrawingDataAdress(1);
    DefaultDrawingSettings();
    FontEllenorzes(0);
    TextAttrib attrib{};
    attrib.height = 3.5;
    attrib.width = 2.0;
    for (int32_t k = 0; k < kTexts; ++k) {
      b->texts.push_back(TextOf(k));
      const double at[2] = {(k % 400) * 10.0, (k / 400) * 10.0};
      SetText(&attrib, static_cast<int32_t>(b->texts.back().size()), at, b->texts.back().c_str());
      SetWriteLayer(1);
      if (record_write(REC_TEXT) != 1) return static_cast<Base*>(nullptr);
    }
    AutomationAnswerDialog("MadeTextReplaceing", LetItRun, nullptr);
    AutomationAnswerDialog("TextSearchBox", CountAndClose, nullptr);
    return b;
  }();
  AutomationLogClear();
  return base;
}

int32_t ExpectedRows(const Base* b) {
  int32_t n = 0;
  for (const std::string& t : b->texts)
    if (t.find(kNeedle) != std::string::npos) ++n;
  return n;
}

void BM_TextSearch(benchmark::State& state) {
  Base* b = Started();
  if (!b) {
    state.SkipWithError("the base did not start");
    return;
  }
  for (auto _ : state) {
    // The dialog opens with the search text the user state keeps.
    char needle[128] = {};
    std::memcpy(needle, kNeedle, sizeof kNeedle - 1);
    UserState_String("TextSearch", "Text", needle, sizeof needle, 1);
    g_Rows = 0;
    TextSearchCommand();
    benchmark::DoNotOptimize(g_Rows);
  }
  if (g_Rows != ExpectedRows(b) || g_Rows == 0) state.SkipWithError("the search found other texts than the scan");
  state.counters["found"] = g_Rows;
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TextSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same texts one after the other with their terminators, scanned with memmem text
// by text as the list filter compares them.
void BM_MemmemScan(benchmark::State& state) {
  Base* b = Started();
  if (!b) {
    state.SkipWithError("the base did not start");
    return;
  }
  std::vector<char> bytes;
  std::vector<size_t> starts;
  for (const std::string& t : b->texts) {
    starts.push_back(bytes.size());
    bytes.insert(bytes.end(), t.begin(), t.end());
    bytes.push_back('\0');
  }
  int32_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (size_t k = 0; k < starts.size(); ++k) {
      const size_t length = (k + 1 < starts.size() ? starts[k + 1] : bytes.size()) - starts[k] - 1;
      if (memmem(bytes.data() + starts[k], length, kNeedle, sizeof kNeedle - 1)) ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  // The scan must find the texts the search's list shows.
  if (found != ExpectedRows(b) || found == 0) state.SkipWithError("the scan found other texts than the drawing holds");
  state.counters["found"] = found;
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_MemmemScan)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  if (g_base) {
    if (g_base->up) SystemShutdown();
    if (g_base->resources) FreeLibrary(g_base->resources);
    delete g_base;
  }
  return status;
}
