// The DXF export run: writer state, line output and number format, the header template
// with its keyword lines, the handle counters and seed, the record walk and dispatch,
// the end of the file, and the small dialogs of the export dialogs (file choice,
// progress spinner, about box).
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "dialog_place.h"
#include "drawing_settings.h"
#include "host_base_state.h"
#include "message_box.h"
#include "numeric_fields.h"
#include "platform_files.h"
#include "platform_paths.h"
#include "base_utils.h"
#include "cp1250.h"
#include "dxf_job_reads.h"
#include "output_engine.h"
#include "record_api.h"
#include "record_render.h"
#include "shape_draw.h"
#include "shell_startup.h"
#include "user_transform.h"
#include "win32.h"

// Exports the drawing to DXF in two walks over its records, sharing one global state reached
// through `W()`. DxfExportRun sets the scale factors and layer entries, runs a counting walk, then
// writes the header from a template, the entities and the closing lines. Output lines are built in
// the shared `line` buffer, gathered in `g_Pending` and flushed in blocks to a temporary file,
// which FinishDxfFile renames to the target. Counting has to precede the header, whose handle
// start and layer colours come from it. Write errors are not returned line by line: the first is
// remembered and decides the result at the end.
DxfWriterState DxfWriter = [] {
  DxfWriterState w{};
  w.release14 = 1;
  w.widths = 1;
  w.scale = 1.0;
  const double widths[8] = {0.1, 0.2, 0.4, 0.6, 0.8, 1.0, 1.5, 2.0};
  std::memcpy(w.widthTable, widths, sizeof widths);
  w.file = INVALID_HANDLE_VALUE;
  // -1 stands for "no seed line found", since 0 would be a valid file offset.
  w.seedPosition = -1;
  std::strcpy(w.fileName, "TarvoCAD.Dxf");
  return w;
}();

namespace {

DxfWriterState& W() { return DxfWriter; }
ApplDllVezMu& Host() { return *OutputHostRecord(); }

constexpr char kVersionText[] = "V10.1.220410";
char g_AboutText[128];

// The module texts the writer shows, used when the module's resource library has none.
struct ModuleText {
  int32_t id;
  const char* text;
};
const ModuleText kTexts[] = {
    {1002, "A DXF sablonfájl nem nyitható meg:\n%s"_cp},
    {1003, "A DXF fájl nem hozható létre:\n%s"_cp},
    {1005, "DXF fájl mentése"_cp},
    {1007, "A DxfChr.Ini fájlban hiányzik vagy hibás az R12 karakterarány (XArany, YArany).\n"
           "Az export 1,0 arányokkal folytatódik."_cp},
    {1008, "A DxfChr.Ini fájlban hiányzik vagy hibás az R14 karakterarány (XArany, YArany).\n"
           "Az export 1,0 arányokkal folytatódik."_cp},
    {1009, "DXF export"_cp},
    {1010, "A rajz méretaránya (%s) nem használható: nullánál nagyobb szám kell.\n"
           "A DXF fájl nem készült el. Állítsa be a rajz méretarányát a rajz beállításaiban."_cp},
    {1011, "A DXF fájl már létezik:\n%s\nFelülírja?"_cp},
    {1012, "A fájl nem írható:\n%s\nA korábbi fájl változatlan maradt."_cp},
};

// The loaded text is itself the format string, so a text in the resource library must take the
// same single %s as its entry in `kTexts`.
void ShowModuleText(int32_t id, const char* argument) {
  char format[256], text[600];
  DxfModuleText(id, format, sizeof format);
  std::snprintf(text, sizeof text, format, PlatformShownArgument(argument).c_str());
  char caption[64];
  DxfModuleText(1009, caption, sizeof caption);
  BaseMessageBox(Host().MainWindowHandle, text, caption, 0x10);
}

// The spinner turns at the start of a drawing's records and then at most every 100 ms:
// the progress window may belong to another thread, and a turn a record made one round
// trip to it for each record of the drawing.
void Spin(bool start = false) {
  static const char* const kSteps[4] = {"--", "\\", "|", "/"};
  static std::chrono::steady_clock::time_point last;
  if (!W().progressWindow) return;
  const auto now = std::chrono::steady_clock::now();
  if (!start && now - last < std::chrono::milliseconds(100)) return;
  last = now;
  SetDlgItemTextA(W().progressWindow, 10211, kSteps[W().spinner & 3]);
  W().spinner = (W().spinner + 1) & 3;
}

// The file is written in blocks: a system call per group line would cost more than
// the formatting of the whole drawing.
std::string g_Pending;
int64_t g_Written = 0;  // bytes handed to the file before the pending ones
bool g_WriteFailed = false;
DWORD g_WriteError = 0;  // the first failed call's
constexpr size_t kBlock = 1 << 16;

// The file is written beside its name ("<name>.<pid>.<n>.tmp") and put in its place
// only when all of it was written: a full disk, a stop or a kill keeps the old drawing.
std::string g_Beside;

// Keeps only the first failure, since later ones are usually its consequences. Callers clear the
// last error before the system call. A call that fails without setting a code, such as a short
// write, is then reported with `fallback` and not with a stale code from earlier.
void WriteFailure(DWORD fallback) {
  if (!g_WriteFailed) g_WriteError = GetLastError() != 0 ? GetLastError() : fallback;
  g_WriteFailed = true;
}

// CREATE_NEW makes the creation itself the test for a free name, and the static counter gives each
// attempt a new one. Only a name already taken leads to another try. Any other error returns at
// once with the last error intact for WriteDxfHeader to read.
HANDLE BesideCreate(const char* path) {
  static unsigned counter = 0;
  PlatformStaleTemporariesRemove(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char end[48];
    std::snprintf(end, sizeof end, ".%lu.%u.tmp", static_cast<unsigned long>(GetCurrentProcessId()), counter++);
    g_Beside = std::string(path) + end;
    SetLastError(0);
    const HANDLE file =
        CreateFileA(g_Beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}


void Flush() {
  if (g_Pending.empty()) return;
  DWORD written = 0;
  SetLastError(0);
  // After a failure the pending bytes are dropped without another write, so the rest of the export
  // runs through quickly and FinishDxfFile reports the first error.
  if (!g_WriteFailed && (!WriteFile(W().file, g_Pending.data(), static_cast<DWORD>(g_Pending.size()), &written,
                                    nullptr) ||
                         written != g_Pending.size()))
    WriteFailure(ERROR_DISK_FULL);
  g_Written += written;
  g_Pending.clear();
}

// Appends to the file; the number of bytes taken.
size_t WriteRaw(const char* text, size_t length) {
  // With no file open the text is dropped and 0 returned, so lines formatted before the header has
  // opened a file go nowhere.
  if (!W().fileOpen || W().file == INVALID_HANDLE_VALUE) return 0;
  g_Pending.append(text, length);
  // The size is tested after the append, so a block can exceed 65536 bytes: 65000 pending plus 600
  // new go out as one write of 65600. The returned length means accepted, not yet on disk.
  if (g_Pending.size() >= kBlock) Flush();
  return length;
}

void WriteExtents() {
  // The names are in the order in which SetDxfExtents stores its four points; changing one list
  // without the other would swap corners.
  static const char* const kNames[4] = {"$EXTMIN", "$EXTMAX", "$LIMMIN", "$LIMMAX"};
  for (int i = 0; i < 4; ++i) {
    DxfPrintf("  9\r\n%s\r\n", kNames[i]);
    DxfWriteNumber(" 10", W().extents[i][0]);
    DxfWriteNumber(" 20", W().extents[i][1]);
  }
}

void WriteViewport() {
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  const BaseState& s = *HostBaseState(&Host());
  const double scale = d.DrawingScale > 0 ? d.DrawingScale : 1.0;
  // The view centre is the middle of the sheet in drawing units. With origin 0, paper width 420
  // and scale 0.01 it is 420 / 0.01 / 2 = 21000.
  DxfWriteNumber(" 12", d.OriginX + d.PaperWidth / scale / 2);
  DxfWriteNumber(" 22", d.OriginY + d.PaperHeight / scale / 2);
  const double heightPixels = s.WindowRect[3] - s.WindowRect[1];
  const double widthPixels = s.WindowRect[2] - s.WindowRect[0];
  DxfWriteNumber(" 40", heightPixels * s.YScale);
  // Group 41 is the width to height ratio of the view: a window of 800 by 600 pixels gives 1.3333.
  // A window without height gets 1.0, which avoids the division by zero.
  DxfWriteNumber(" 41", heightPixels > 0 ? widthPixels / heightPixels : 1.0);
}

// Writes the number of a "#NYUJT " line multiplied by the run's factor, so lengths in the template
// follow the drawing's scale. With factor 100, "#NYUJT 2.5" becomes "250.". The first 7 characters
// are the keyword and its space; a line without a number gives 0.
void WriteNyujt(const char* line) {
  const char* p = line + 7;
  while (*p && !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == '.')) ++p;
  const double v = *p ? qv_atof(p) : 0.0;
  FormatNumberSafe(W().line, "%16.14f", v * W().nyujt);
  TrimDxfNumber();
  std::strcat(W().line, "\r\n");
  WriteDxfLine();
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Reads a whole template; false when it cannot be opened.
bool ReadTemplate(const char* path, std::string& out) {
  HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  char block[16384];
  DWORD got = 0;
  out.clear();
  while (ReadFile(f, block, sizeof block, &got, nullptr) && got > 0) out.append(block, got);
  CloseHandle(f);
  // The byte 255 is the reader's end mark.
  const size_t end = out.find('\xFF');
  if (end != std::string::npos) out.resize(end);
  return true;
}

// The template's lines without CR and form feed.
std::vector<std::string> TemplateLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r' && c != '\f') {
      line += c;
    }
  }
  // A last line without a line feed is still kept; a text that ends in one adds no empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The template's lines at `path`, read once a job; null when it cannot be opened.
// `own` holds them outside a job.
const std::vector<std::string>* TemplateLinesRead(const char* path, std::vector<std::string>& own) {
  if (const std::vector<std::string>* kept = dxfjob::TemplateLines(path)) return kept;
  std::string text;
  if (!ReadTemplate(path, text)) return nullptr;
  own = TemplateLines(text);
  return dxfjob::TemplateLinesKeep(path, own);
}

void TemplatePath(const char* name, char* out) {
  // The limits fit the 261 bytes that callers provide: 240 for the folder, 20 for the name and the
  // final zero.
  std::snprintf(out, 261, "%.240s%.20s", W().templateFolder, name);
}

// Both the counting and the writing walk come through here, so they visit the same records in the
// same order. Group marks and empty records never reach the dispatch. The record's data has to be
// read before DxfRecordDispatch, which works from the current record's attributes.
void WalkRecords() {
  set_draw_maszk(1);
  rewind_record();
  Spin(true);
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_EMPTY || t == REC_GROUP_START || t == REC_GROUP_END) continue;
    record_data_read(t);
    DxfRecordDispatch(t);
    Spin();
  }
}

}  // namespace

void FlushDxfOutput(void) {
  if (W().fileOpen && W().file != INVALID_HANDLE_VALUE) Flush();
}

void DxfModuleText(int32_t id, char* out, int32_t size) {
  // An id found neither in the resource library nor in the table leaves an empty string, so `size`
  // must be at least 1.
  out[0] = 0;
  if (W().texts && LoadStringA(W().texts, static_cast<UINT>(id), out, size) > 0) return;
  for (const ModuleText& t : kTexts)
    if (t.id == id) {
      std::snprintf(out, size_t(size), "%s", t.text);
      return;
    }
}

int32_t WriteDxfLine(void) {
  return static_cast<int32_t>(WriteRaw(W().line, strnlen(W().line, DXF_LINE_BUFFER)));
}

// Formats into the shared line buffer, cutting the text to DXF_LINE_BUFFER - 1 characters.
// Arguments must not point into that buffer, because it is being overwritten while they are read.
int32_t DxfPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(W().line, DXF_LINE_BUFFER, format, args);
  va_end(args);
  return WriteDxfLine();
}

// Removes trailing zeros after the decimal point from the number in the line buffer but keeps the
// point: "2.5000" becomes "2.5" and "250.000" becomes "250.". A text without a point is left
// alone, so the zeros of a whole number such as "100" survive.
void TrimDxfNumber(void) {
  char* s = W().line;
  char* dot = std::strchr(s, '.');
  if (!dot) return;
  // Only the digits of the number: a trailing line end is not part of it.
  size_t end = std::strlen(s);
  while (end > 0 && (s[end - 1] == '\r' || s[end - 1] == '\n')) --end;
  size_t last = end;
  while (last > size_t(dot - s) + 1 && s[last - 1] == '0') --last;
  // Moves the line end, with its final zero, up against the last digit kept; the + 1 covers that
  // zero.
  std::memmove(s + last, s + end, std::strlen(s + end) + 1);
}

void DxfWriteNumber(const char* group, double value) {
  DxfPrintf("%s\r\n", group);
  FormatNumberSafe(W().line, "%16.14f", value);
  TrimDxfNumber();
  std::strcat(W().line, "\r\n");
  WriteDxfLine();
}

// Clears what belongs to one file: layers, extents and seed position. It therefore has to run
// before AddDxfLayer and SetDxfExtents, whose entries it would wipe. Options such as `release14`,
// `skipHidden` and `widths` are not touched and keep what was set earlier.
void DxfWriterInit(const char* folder, const char* outputPath, double nyujt) {
  InsertDriveName(folder, W().templateFolder, sizeof W().templateFolder - 1);
  std::snprintf(W().outputPath, sizeof W().outputPath, "%.260s", outputPath);
  std::memset(W().layerMap, 0, sizeof W().layerMap);
  std::memset(W().layers, 0, sizeof W().layers);
  std::memset(W().layerColourCount, 0, sizeof W().layerColourCount);
  W().layers[0].color = 1;
  // Entry 0 is the fallback layer and is always present, so the count starts at 1 and not at 0.
  W().layerCount = 1;
  std::memset(W().extents, 0, sizeof W().extents);
  W().nyujt = nyujt;
  // Each run finds its own handle seed line; a position from an earlier file would
  // patch this one at a stale offset.
  W().seedPosition = -1;
  W().seedLength = 0;
  std::snprintf(W().fontMapPath, sizeof W().fontMapPath, "%.240sDxfChr.Ini", W().templateFolder);
}

void SetDxfTransform(double offsetX, double offsetY, double scale) {
  W().offsetX = offsetX;
  W().offsetY = offsetY;
  W().scale = scale;
}

void SetDxfExtents(const double* extMin, const double* extMax, const double* limMin, const double* limMax) {
  const double* all[4] = {extMin, extMax, limMin, limMax};
  for (int i = 0; i < 4; ++i) {
    W().extents[i][0] = all[i][0];
    W().extents[i][1] = all[i][1];
  }
}

void SetDxfLayer(uint8_t layer) { W().layer = layer; }

// Reads the template before creating the output, so a missing template leaves no temporary file
// behind. Ordinary lines are copied; keyword lines are replaced by generated groups. Returns 0
// after telling the user when either file cannot be opened. A 1 says only that writing has begun,
// because write errors surface in FinishDxfFile.
int32_t WriteDxfHeader(void) {
  DxfWriterState& w = W();
  // Entities of a layer without an entry of their own land on the first named layer,
  // or on layer "0" when no layer is named.
  std::memcpy(w.layers[0].name, w.layers[1].name, sizeof w.layers[0].name);
  if (w.layerCount <= 1 || w.layers[0].name[0] == 0) std::strcpy(w.layers[0].name, "0");
  ReadDxfRatios();
  w.handleP = 8192;
  // Each counted entity reserves four handles above the start at `handleP`, with 100 to spare: 10
  // counted give 40 + 8292 = 8332. `counted` must be final by now.
  w.handleH = w.counted * 4 + 8292;
  char path[261];
  TemplatePath(w.release14 ? "dxfhdr_r14.ini" : "dxfhdr.ini", path);
  std::vector<std::string> own;
  const std::vector<std::string>* lines = TemplateLinesRead(path, own);
  if (!lines) {
    ShowModuleText(1002, path);
    w.fileOpen = 0;
    return 0;
  }
  w.file = BesideCreate(w.outputPath);
  if (w.file == INVALID_HANDLE_VALUE) {
    // The code is taken first because the calls that follow may change the last error.
    const DWORD error = GetLastError();
    g_Beside.clear();
    if (error == ERROR_PATH_NOT_FOUND) ShowModuleText(1003, PlatformShownPlace(w.outputPath).c_str());
    else DxfWriteFailureShow(w.outputPath, error != 0 ? error : ERROR_ACCESS_DENIED);
    w.fileOpen = 0;
    return 0;
  }
  w.fileOpen = 1;
  // These reset what an earlier export left, so its pending bytes or failure cannot carry over
  // into this file.
  g_Pending.clear();
  g_Written = 0;
  g_WriteFailed = false;
  g_WriteError = 0;
  int32_t position = 0;
  for (const std::string& line : *lines) {
    if (line == "#HEADER_CLOSE") break;
    // The offset in the finished file is the bytes already written plus those still pending;
    // `g_Written` alone would be short by up to a block.
    position = static_cast<int32_t>(g_Written + int64_t(g_Pending.size()));
    if (line == "#EXT_LIM") {
      WriteExtents();
    } else if (line == "#LAYER_LIST") {
      WriteDxfLayerTable();
    } else if (StartsWith(line, "#FONTSYLE_LIST ")) {
      WriteDxfStyleTable();
    } else if (StartsWith(line, "#NYUJT ")) {
      WriteNyujt(line.c_str());
    } else if (StartsWith(line, "#VIEWPORTSET ")) {
      WriteViewport();
    } else {
      // The placeholder is written out like an ordinary line. Its 42 bytes reserve the room that
      // FixDxfHandSeed overwrites once the last handle is known.
      if (line == "#HANDSEED_________________________________") {
        w.seedPosition = position;
        w.seedLength = 42;
      }
      WriteRaw(line.data(), line.size());
      WriteRaw("\r\n", 2);
    }
  }
  return 1;
}

// Puts the next free handle into the header after the entities are written. With `handleH` 8332
// the text is "208d", a line end and " 999" with its line end, 12 bytes in all. The 30 placeholder
// bytes left over become the value of that 999 group, which DXF readers take as a comment, so the
// file length and later offsets do not change.
void FixDxfHandSeed(void) {
  DxfWriterState& w = W();
  if (!w.fileOpen) return;
  if (w.seedPosition < 0) {
    if (w.release14) MessageBeep(0);
    return;
  }
  char seed[64];
  const int n = std::snprintf(seed, sizeof seed, "%x\r\n 999\r\n", static_cast<unsigned>(w.handleH + 1));
  // The text replaces the start of the placeholder line only; it can never reach past it.
  if (n > w.seedLength) return;
  // Pending bytes have to go out first, as WriteFile writes at the file pointer, which is about to
  // move back into the header.
  Flush();
  if (g_WriteFailed) return;
  DWORD written = 0;
  SetLastError(0);
  if (SetFilePointer(w.file, w.seedPosition, nullptr, FILE_BEGIN) != static_cast<DWORD>(w.seedPosition) ||
      !WriteFile(w.file, seed, static_cast<DWORD>(n), &written, nullptr) || written != static_cast<DWORD>(n))
    WriteFailure(ERROR_WRITE_FAULT);
  // Returns to the end, or the closing lines written next would overwrite the header after the
  // seed.
  SetFilePointer(w.file, 0, nullptr, FILE_END);
}

// Writes the closing lines, forces the data to disk, closes the file and only then renames it.
// Each step is skipped or ignored once one has failed, so the first error is the one shown.
// Without an open file it returns false and shows nothing.
bool FinishDxfFile(void) {
  DxfWriterState& w = W();
  if (!w.fileOpen) return false;
  if (w.release14) {
    char path[261];
    TemplatePath("dxfEnd_r14.ini", path);
    std::vector<std::string> own;
    const std::vector<std::string>* lines = TemplateLinesRead(path, own);
    if (!lines) {
      ShowModuleText(1002, path);
    } else {
      for (const std::string& line : *lines) {
        WriteRaw(line.data(), line.size());
        WriteRaw("\r\n", 2);
      }
    }
  } else {
    DxfPrintf("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  }
  Flush();
  SetLastError(0);
  if (!g_WriteFailed && !FlushFileBuffers(w.file)) WriteFailure(ERROR_WRITE_FAULT);
  SetLastError(0);
  // The close stands first in the condition so that it happens even after a failure. The file was
  // opened without sharing, and an open handle would block both the rename and the delete below.
  if (!CloseHandle(w.file) && !g_WriteFailed) WriteFailure(ERROR_WRITE_FAULT);
  w.file = INVALID_HANDLE_VALUE;
  w.fileOpen = 0;
  SetLastError(0);
  if (!g_WriteFailed && !MoveFileExA(g_Beside.c_str(), w.outputPath, MOVEFILE_REPLACE_EXISTING))
    WriteFailure(ERROR_ACCESS_DENIED);
  // A file the disk did not take whole is never put in the drawing's place.
  const bool written = !g_WriteFailed;
  if (g_WriteFailed) {
    DeleteFileA(g_Beside.c_str());
    DxfWriteFailureShow(w.outputPath, g_WriteError);
  }
  g_Beside.clear();
  return written;
}

// Sends the current record to its converter, in the counting walk as well as in the writing one.
// Records on skipped layers return before the colour count, so they do not influence a layer's
// colour. Layer 0 has no state entry and is never skipped; layer n uses index n - 1. Types without
// a case, pictures among them, write nothing.
void DxfRecordDispatch(int32_t type) {
  DxfWriterState& w = W();
  w.layer = get_record_layer();
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  if (w.layer != 0) {
    const int16_t state = d.Layers.States[w.layer - 1];
    if (w.skipHidden && state == 0) return;
    if (w.skipBackground && state == 2) return;
  }
  BaseState& s = *HostBaseState(&Host());
  if (w.countMode) {
    const uint8_t t = uint8_t(type & 0xFF);
    // The colour comes from the attribute set that belongs to the record's kind; the others may
    // still hold values of an earlier record.
    const int32_t color = t == REC_POINT_SYMBOL || t == REC_SYMBOL ? s.ElementSymbolAttrib.color
                          : t == REC_TEXT                           ? s.ElementTextAttrib.color
                          : t == REC_FILLED_POLYLINE || t == REC_FILLED_ARC || t == REC_FILLED_ELLIPSE
                              ? s.ElementBrushAttrib.color
                              : s.ElementLineAttrib.color;
    if (t != REC_PICTURE) CountDxfLayerColour(w.layer, color);
  }
  switch (type & 0xFF) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      const double zero = 0;
      SetTranszform(0, &zero, &zero, &zero);
      SymbolRecordToDxf();
      break;
    }
    case REC_POLYLINE: PolylineToDxf(); break;
    case REC_ARC: ArcToDxf(); break;
    case REC_FILLED_POLYLINE: FilledPolylineToDxf(); break;
    case REC_FILLED_ARC: FilledArcToDxf(); break;
    case REC_TEXT: TextElementToDxf(); break;
    case REC_ELLIPSE: {
      const int32_t wi = s.ElementLineAttrib.width;
      // An ellipse is first turned into a polyline in the work area, which PolylineToDxf then
      // writes. A pen number outside 0 to 7 uses entry 0, so 9 cannot index past the table.
      MadeLineFromEllipse(s.ScreenPenWidths[wi < 0 || wi > 7 ? 0 : wi], 0);
      PolylineToDxf();
      break;
    }
    case REC_FILLED_ELLIPSE:
      MadeLineFromEllipse(1, s.ElementBrushAttrib.arcFillMode);
      FilledPolylineToDxf();
      break;
    default: break;
  }
}

void CountDxfEntities(void) {
  // Zeroed here and not in DxfWriterInit, so every counting walk starts afresh, and anything
  // counted before this call is lost.
  W().counted = 0;
  W().countMode = 1;
  WalkRecords();
  W().countMode = 0;
}

void WriteDxfEntities(void) {
  W().countMode = 0;
  WalkRecords();
}

bool DxfExportRun(void) {
  DxfWriterState& w = W();
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  // Every length of the file is divided by the scale: with none that can divide, the
  // header would carry "1****" and the entities infinities, so no file is begun.
  if (!(d.DrawingScale > 0) || !std::isfinite(d.DrawingScale)) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", d.DrawingScale);
    ShowModuleText(1010, shown);
    return false;
  }
  // Converts paper lengths to drawing units: scale 0.01 gives 100, so a pen of 0.2 is entered as
  // 20.
  const double f = 1.0 / d.DrawingScale;
  for (int i = 0; i < 8; ++i) w.widthTable[i] = f * d.LineWidths[i];
  char path[261];
  // The copy is needed because DxfWriterInit prints its argument into `w.outputPath`; passing that
  // buffer itself would make source and target overlap.
  std::snprintf(path, sizeof path, "%.260s", w.outputPath);
  DxfWriterInit("\\TarvoWin32\\", path, f);
  const BaseState& s = *HostBaseState(&Host());
  const double low[2] = {s.DrawingExtent[0], s.DrawingExtent[1]};
  const double high[2] = {s.DrawingExtent[2], s.DrawingExtent[3]};
  SetDxfExtents(low, high, low, high);
  for (int layer = 1; layer <= LAYER_COUNT; ++layer) {
    // One byte longer than the stored name, so a name that fills its whole field is still
    // terminated.
    char name[LAYER_NAME_SIZE + 1] = {};
    std::memcpy(name, d.Layers.Names[layer - 1], LAYER_NAME_SIZE);
    if (!name[0]) continue;
    // A negative colour marks a layer as switched off in DXF, so a layer with state 0 stays hidden
    // in the reader.
    AddDxfLayer(layer, name, 0, d.Layers.States[layer - 1] == 0 ? -1 : 1);
  }
  CountDxfEntities();
  // The extra content is counted after CountDxfEntities, which zeroes the count, and before the
  // colours and the header, which use the totals.
  if (w.content) {
    w.countMode = 1;
    w.content();
    w.countMode = 0;
  }
  MapDxfColours();
  SetDxfLayerColours();
  if (!WriteDxfHeader()) return false;
  if (w.content) w.content();
  WriteDxfEntities();
  FixDxfHandSeed();
  return FinishDxfFile();
}

// Returns 0 and leaves the remembered folder and file as they were when the dialog is cancelled.
// Otherwise it stores both, shows them in the owner's controls and returns 1.
int32_t ChooseDxfFile(HWND owner) {
  DxfWriterState& w = W();
  char file[261];
  std::snprintf(file, sizeof file, "%.128s", w.fileName);
  char title[128];
  DxfModuleText(1005, title, sizeof title);
  // Pairs of shown text and pattern; the string literal's own final zero supplies the second zero
  // that must end the list.
  static const char kFilter[] = "*.DXF\0*.DXF\0*.*\0*.*\0";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = w.folder[0] ? w.folder : nullptr;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = "DXF";
  ofn.Flags = OFN_HIDEREADONLY;
  // The file dialog can change the process's current directory, so it is saved and put back
  // whether or not a file was chosen.
  char current[261] = {};
  GetCurrentDirectoryA(sizeof current, current);
  const BOOL ok = GetOpenFileNameA(&ofn);
  SetCurrentDirectoryA(current);
  if (!ok) return 0;
  std::string path = file;
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("\\/");
  // A dot counts as an extension only after the last separator: "C:\a.b\plan" has none and becomes
  // "C:\a.b\plan.DXF". A different extension is kept and added to, so "plan.dwg" becomes
  // "plan.dwg.DXF".
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const bool isDxf = hasExt && (path.size() - dot == 4) && (path[dot + 1] | 0x20) == 'd' &&
                     (path[dot + 2] | 0x20) == 'x' && (path[dot + 3] | 0x20) == 'f';
  if (!isDxf && path.size() + 4 < 256) path += ".DXF";
  const size_t cut = path.find_last_of("\\/");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // The folder keeps its trailing separator, so folder and name can be joined directly.
  const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  std::snprintf(w.fileName, sizeof w.fileName, "%.128s", name.c_str());
  std::snprintf(w.folder, sizeof w.folder, "%.260s", folder.c_str());
  SetDlgItemTextA(owner, 2002, w.folder);
  SetDlgItemTextA(owner, 2001, w.fileName);
  return 1;
}

// Stores the window handle at initialisation, which is what makes Spin start showing steps. No
// other message is handled here, so closing the window is up to the code that opened it.
INT_PTR CALLBACK DxfProgressDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  W().progressWindow = dialog;
  W().spinner = 0;
  SetDlgItemTextA(dialog, 2001, W().outputPath);
  return 1;
}

void ShowAboutBox(HWND owner, HINSTANCE instance, int32_t textId, const char* extra) {
  char text[64] = {};
  LoadStringA(instance, static_cast<UINT>(textId), text, sizeof text);
  std::snprintf(g_AboutText, sizeof g_AboutText, "%.*s %s", 62, text, extra ? extra : "");
  // Limits the whole text to 63 characters, so a long `extra` is cut: after a 40 character text
  // and the space, 22 of its characters remain.
  g_AboutText[63] = 0;
  // The dialog gets no parameter. It picks up `g_AboutText` while it initialises, so the text must
  // be complete before this call.
  DialogBoxParamA(instance, "AboutBox", owner, AboutDlgProc, 0);
}

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      SetDlgItemTextA(dialog, 3204, g_AboutText);
      HINSTANCE instance = W().texts;
      char one[128] = {};
      LoadStringA(instance, 1, one, sizeof one);
      SetDlgItemTextA(dialog, 3202, one);
      char own[128] = {}, base[64] = {}, line[256];
      // The control's own text from the dialog template is read first and written back with the
      // base system version after it.
      GetDlgItemTextA(dialog, 1902, own, sizeof own);
      GetBaseSystemVersion(base, sizeof base);
      std::snprintf(line, sizeof line, "%s %s", own, base);
      SetDlgItemTextA(dialog, 1902, line);
      std::snprintf(line, sizeof line, "%s %s", one, kVersionText);
      SetDlgItemTextA(dialog, 1903, line);
      DialogBoxKozepre(Host().MainWindowHandle, dialog);
      return 1;
    }
    case WM_CLOSE:
    // Any command closes the box, whichever control sent it.
    case WM_COMMAND:
      EndDialog(dialog, 0);
      return 1;
    default: return 0;
  }
}

// The path and the reason are joined into one argument because text 1012 has a single %s. Its
// statement that the old file is unchanged holds because the target is touched only by the final
// rename.
void DxfWriteFailureShow(const char* path, DWORD error) {
  char why[160];
  PlatformWriteFailureReason(error, why, sizeof why);
  ShowModuleText(1012, (PlatformShownPlace(path) + "\n" + why).c_str());
}
