// The graphic base of the redraw benchmarks: started on a temporary drive that holds the
// installation's line patterns, symbol table and base resources, with one drawing loaded
// and shown whole in a pop-up window of the given size; message boxes answered Yes or OK.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_file.h"
#include "output_targets.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "shell_startup.h"
#include "symbol_table.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "text_draw.h"
#include "view.h"
#include "win32.h"
#include "win32_automation.h"
#include "window_redraw.h"
#include "work_area.h"

struct BenchBase {
  TempDrive drive;
  ApplDllVezMu host{};
  DrawingDataPage page{};
  HWND window = nullptr;
  bool up = false;
};

namespace bench_base {
inline int AnswerBoxes(const char*, const char*, UINT type, void*) {
  return (type & 7) == MB_YESNO || (type & 7) == MB_YESNOCANCEL ? IDYES : IDOK;
}
inline LRESULT CALLBACK WindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }
}  // namespace bench_base

// `source`: the drawing's path below the installation's TarvoWin32 folder (TARVO_BUILD_ROOT);
// it is loaded as C:\TarvoWin32\Drawings\<its file name>, as a drawing file, or as a plan
// page file of the electrical modules under `pageSignature`. False when the base does not
// start.
inline bool BenchBaseStart(BenchBase& b, const std::string& source, int width, int height,
                           const char* pageSignature = nullptr) {
  namespace fs = std::filesystem;
  fs::create_directories(b.drive.Linux("TarvoWin32/Tmp"));
  fs::create_directories(b.drive.Linux("TarvoWin32/Drawings"));
  const std::string root = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/";
  const std::string name = fs::path(source).filename().string();
  for (const char* file : {"Vminta.bin", "QvSymbl.dat", "Drawcore32Rc.dll"})
    fs::copy_file(root + file, b.drive.Linux(std::string("TarvoWin32/") + file));
  fs::copy_file(root + source, b.drive.Linux("TarvoWin32/Drawings/" + name));
  FILE* ini = std::fopen(b.drive.Linux("TarvoWin32/Q_win.ini").c_str(), "w");
  if (!ini) return false;
  std::fprintf(ini, "[mem]\r\nRecBuffMem=200000\r\nRajzMem=4000000\r\nPasteMem=1000000\r\n");
  std::fclose(ini);
  AutomationSetMessageBoxPolicy(bench_base::AnswerBoxes, nullptr);
  ApplDllVezMu& h = b.host;
  h.RecordLength = APPL_DLL_VEZ_MU_LENGTH;
  std::strcpy(h.VersionText, APPL_DLL_VEZ_MU_VERSION);
  std::strcpy(h.InstallationRoot, "C:\\");
  std::strcpy(h.WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
  std::strcpy(h.MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
  std::strcpy(h.DrawingFolder, "C:\\TarvoWin32\\Drawings\\");
  std::snprintf(h.DrawingFileName, sizeof h.DrawingFileName, "%s", name.c_str());
  std::snprintf(h.DrawingPath, sizeof h.DrawingPath, "C:\\TarvoWin32\\Drawings\\%s", name.c_str());
  // The installation's smallest readable character, and the resources holding the
  // fills' pattern bitmaps.
  h.MinKarakterSize = 1;
  h.BaseResourceInstance = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
  if (!h.BaseResourceInstance || SetSubMainAdress(&h) != 0 || GetSystemData() != 0) return false;
  b.up = true;
  // The symbol file a started program reads: the sample's electrical symbols are there.
  if (LoadTarvoSimbolTable("C:\\TarvoWin32\\QvSymbl.dat") != 0) return false;
  h.DrawingDataPage = &b.page;
  WNDCLASSA wc{};
  wc.lpfnWndProc = bench_base::WindowProc;
  wc.lpszClassName = "RedrawBenchWindow";
  RegisterClassA(&wc);
  b.window = CreateWindowExA(0, "RedrawBenchWindow", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                             nullptr);
  if (!b.window) return false;
  static HWND active = b.window;
  h.MainWindowHandle = b.window;
  h.ActiveWindowRef = &active;
  h.WorkAreaRect = RECT{0, 0, width, height};
  BaseState& s = *h.BaseStateRecord;
  const int32_t rect[4] = {0, 0, width, height};
  std::memcpy(s.WindowRect, rect, sizeof rect);
  s.DrawMode = R2_COPYPEN;
  DrawingDataAdress(1);
  if (!pageSignature) LoadDrawingData();
  else if (LoadVolmarkTervlap(0, pageSignature, "C:\\TarvoWin32\\Drawings\\", name.c_str(), 0, 0) != 1) return false;
  FontEllenorzes(0);
  CreateNewVirtualDisplay();
  SetWindowTotal();
  return true;
}

inline void BenchBaseStop(BenchBase& b) {
  if (b.window) {
    CloseNewVirtualDisplay(0);
    DestroyWindow(b.window);
    b.host.MainWindowHandle = nullptr;
  }
  if (b.up) SystemShutdown();
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
}
