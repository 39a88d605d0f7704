// Shared set-up of the Drawcore32 fuzz targets: a base started once per process on a
// private temporary drive, without a window (host record, main ini with small buffers so
// that larger drawings reach the spill file, work folder), with every box answered, and
// the walk that reads back whatever a reader left in the current buffer.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_size.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "seed_corpus.h"
#include "system_memory.h"
#include "text_draw.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area.h"

namespace drawcore_fuzz {

inline int AnswerBoxes(const char*, const char*, UINT type, void*) {
  return (type & 7) == MB_YESNO || (type & 7) == MB_YESNOCANCEL ? IDNO : IDOK;
}

struct Base {
  TempDrive drive;
  ApplDllVezMu host{};
  DrawingDataPage page{};
};

// The started base; the drive is removed when the process ends.
inline Base& Started() {
  static Base* base = [] {
    auto* b = new Base;
    if (b->drive.folder().empty()) abort();
    std::filesystem::create_directories(b->drive.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(b->drive.Linux("Rajz"));
    FILE* ini = std::fopen(b->drive.Linux("TarvoWin32/Q_win.ini").c_str(), "w");
    if (!ini) abort();
    std::fputs("[mem]\r\nRecBuffMem=20000\r\nRajzMem=70000\r\nPasteMem=70000\r\n", ini);
    std::fclose(ini);
    AutomationSetMessageBoxPolicy(AnswerBoxes, nullptr);
    b->host.RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(b->host.VersionText, APPL_DLL_VEZ_MU_VERSION);
    std::strcpy(b->host.WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
    std::strcpy(b->host.MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
    std::strcpy(b->host.DrawingFolder, "C:\\Rajz\\");
    if (SetSubMainAdress(&b->host) != 0 || GetSystemData() != 0) abort();
    b->host.DrawingDataPage = &b->page;
    b->host.BitmapSliceSize = 1 << 20;
    b->host.BmpNeed = 2.0;
    b->host.WorkAreaRect = RECT{0, 0, 100, 80};
    DrawingDataAdress(1);
    SetWriteGrafikType(0);
    SetWriteLayer(1);
    SetDbElemHosszEllFlag(0);
    // The font check starts the system's font configuration, whose one-time tables
    // live as long as the process: started here, before any input is counted.
    DefaultDrawingSettings();
    FontEllenorzes(0);
    std::atexit([] { delete base; });
    return b;
  }();
  // The boxes and beeps of refused files pile up in the log otherwise.
  AutomationLogClear();
  return *base;
}

// Writes `size` bytes as the drive-relative file and returns false when it cannot.
inline bool WriteDriveFile(const std::string& relative, const uint8_t* data, size_t size) {
  FILE* out = std::fopen(Started().drive.Linux(relative).c_str(), "wb");
  if (!out) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, out) == size;
  return std::fclose(out) == 0 && ok;
}

// Reads every record of the current buffer forwards and backwards with its content, as
// the rendering and the modules do after a load. The walk must end: a loaded buffer
// whose records do not chain up is a reader fault.
inline void WalkBuffer() {
  RecordBufferDesc* d = DrawingDataAdress(1);
  if (!d || !d->position) return;
  const int32_t end = d->position->end;
  if (end < 0) abort();
  int32_t steps = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at < 0 || at > end) abort();
    if (++steps > end) abort();  // every record takes at least one byte
    if (t == REC_EMPTY) continue;
    get_record_layer();
    get_record_bytes(t);
    record_data_read(t);
  }
  steps = 0;
  for (uint8_t t = next_record(252, -1); t != 0; t = next_record(252, -1))
    if (++steps > end) abort();
}

inline void CopyToCorpus(const std::string& corpus, const std::string& relative, const char* seedName) {
  CopyFileToCorpus(corpus, Started().drive.Linux(relative), seedName);
}

// A few records of every common kind on layers 1-3 of the drawing buffer.
inline void WriteSampleRecords(int count) {
  for (int i = 0; i < count; ++i) {
    double pts[8] = {1.0 * i, 2.0, 3.0 + i, 4.0, 5.0, 6.0 * i, 7.0, 8.0};
    LineAttrib a{2, 5, 3};
    SetLine(&a, 2 + i % 3, pts);
    SetWriteLayer(1 + i % 3);
    record_write(REC_POLYLINE);
    TextAttrib ta{};
    ta.color = 4;
    ta.height = 3.5;
    ta.width = 2.0;
    double pos[2] = {10.0 + i, 20.0};
    const char text[] = "Mez\xF5 1";
    SetText(&ta, static_cast<int32_t>(std::strlen(text)), pos, text);
    record_write(REC_TEXT);
  }
}

}  // namespace drawcore_fuzz

// The font configuration's tables are never given back by the library itself.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
