// One DXF import: the settings it reads and writes, the drawing prepared for it (new
// drawing, units and scale), the log, the reading of the file and the drawing limits
// afterwards. A file that cannot be read to its end is refused before anything of it
// reaches the drawing.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_utils.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "dxf_import.h"
#include "platform_files.h"
#include "platform_paths.h"
#include "output_engine.h"
#include "record_api.h"
#include "shell_startup.h"
#include "text_draw.h"
#include "undo.h"
#include "view.h"
#include "window_redraw.h"
#include "layers.h"

namespace {

DxfImportState g_State;

double IniReal(const char* section, const char* key, const char* def) {
  char path[MAX_PATH], buffer[64];
  DxfImportIniPath(path, sizeof path);
  GetPrivateProfileStringA(section, key, def, buffer, sizeof buffer, path);
  const double v = qv_atof(buffer);
  return std::isfinite(v) ? v : qv_atof(def);
}

int32_t IniFlag(const char* section, const char* key, int32_t def) {
  char path[MAX_PATH];
  DxfImportIniPath(path, sizeof path);
  return int32_t(GetPrivateProfileIntA(section, key, def, path));
}

void PrepareNewDrawing(const char* dxfPath) {
  DxfImportState& g = Dxf();
  ApplDllVezMu& h = *g.host;
  char path[MAX_PATH];
  DxfImportIniPath(path, sizeof path);
  const int32_t color = int32_t(IniReal("DxfImput", "LayDefLine_Szin", "0"));
  const int32_t type = int32_t(IniReal("DxfImput", "LayDefLine_Tip", "0"));
  const int32_t width = int32_t(IniReal("DxfImput", "LayDefLine_Vtg", "0"));
  OriginalDrawingData();
  if (g.drawOnScreen) {
    ViewSet();
    SetSrollButtom();
    WindowRedraw();
  }
  // The drawing is named after the DXF file: its name up to the last "." and ".Raj".
  const char* slash = std::strrchr(dxfPath, '\\');
  const char* base = slash ? slash + 1 : dxfPath;
  char name[260];
  std::snprintf(name, sizeof name, "%s", base);
  if (char* dot = std::strrchr(name, '.')) *dot = 0;
  std::snprintf(h.DrawingFileName, sizeof h.DrawingFileName, "%.250s.Raj", name);
  std::snprintf(h.DrawingPath, sizeof h.DrawingPath, "%.200s%.59s", h.WorkFolderPrefix, h.DrawingFileName);
  DrawingSettings& d = *h.DrawingSettingsRecord;
  std::memset(d.Layers.Names, 0, sizeof d.Layers.Names);
  std::memset(d.Layers.States, 0, sizeof d.Layers.States);
  d.ActiveLayer = 1;
  for (DxfLayerRecord& l : g.layers) l = DxfLayerRecord{type, color, width};
  g.hasExtMin = g.hasExtMax = false;
  g.pdSize = 5.0, g.pdMode = -1, g.textSize = 10.0;
  char style[64];
  GetPrivateProfileStringA("DxfImput", "AlapertKarakterStilus", "Standard", style, sizeof style, path);
  std::snprintf(g.defaultStyle, sizeof g.defaultStyle, "%.30s", style);
  g.layersInUse = 0;
  g.defaultLayer = -1;
}

void UnitAndScale() {
  DxfImportState& g = Dxf();
  DrawingSettings& d = *g.host->DrawingSettingsRecord;
  double scale = 1.0;
  bool known = false;
  for (const DxfScaleEntry& e : DxfScaleList())
    if (std::strncmp(e.text, g.opt.scaleText, 8) == 0) scale = e.factor, known = true;
  if (known) {
    std::memset(d.ScaleText, 0, sizeof d.ScaleText);
    std::memcpy(d.ScaleText, g.opt.scaleText, 8);
    d.ScaleFactor = scale;
  }
  if (std::strcmp(g.opt.unitText, "mm") == 0) d.UnitFactor = 1.0;
  else if (std::strcmp(g.opt.unitText, "cm") == 0) d.UnitFactor = 10.0;
  else if (std::strcmp(g.opt.unitText, "m") == 0 || std::strcmp(g.opt.unitText, "m ") == 0) d.UnitFactor = 1000.0;
  if (d.UnitFactor == 1.0 || d.UnitFactor == 10.0 || d.UnitFactor == 1000.0) {
    const char* unit = d.UnitFactor == 1.0 ? "mm" : d.UnitFactor == 10.0 ? "cm" : "m ";
    std::memcpy(d.UnitText, unit, 3);
  }
  if (!(d.UnitFactor > 0)) d.UnitFactor = 1.0;
  if (!(d.ScaleFactor > 0)) d.ScaleFactor = 1.0;
  d.DrawingScale = d.UnitFactor * d.ScaleFactor;
  g.paperFactor = d.DrawingScale;
  d.Modified = 1;
}

void DrawingLimits() {
  DxfImportState& g = Dxf();
  DrawingSettings& d = *g.host->DrawingSettingsRecord;
  double mn[2], mx[2];
  if (RajzHatarKeres(mn, mx, g.host->MainWindowHandle, 10) == 0) return;
  const double margin = 5.0;
  d.OriginX = mn[0] - margin / g.paperFactor;
  d.OriginY = mn[1] - margin / g.paperFactor;
  auto size = [&](double range) {
    const double v = std::floor(range * d.ScaleFactor * d.UnitFactor + 0.5) + std::floor(margin + margin);
    return int16_t(std::fmax(-32768.0, std::fmin(32767.0, v)));
  };
  d.PaperWidth = size(mx[0] - mn[0]);
  d.PaperHeight = size(mx[1] - mn[1]);
  if (g.drawOnScreen) SetDrawingSize();
}

}  // namespace

DxfImportState& Dxf() { return g_State; }

const std::vector<DxfScaleEntry>& DxfScaleList() {
  static const std::vector<DxfScaleEntry> kList = {
      {"M=5:1   ", 5.0},      {"M=2:1   ", 2.0},       {"M=1:1   ", 1.0},      {"M=1:2   ", 0.5},
      {"M=1:5   ", 0.2},      {"M=1:10  ", 0.1},       {"M=1:15  ", 0.066666}, {"M=1:20  ", 0.05},
      {"M=1:25  ", 0.04},     {"M=1:50  ", 0.02},      {"M=1:75  ", 0.01333},  {"M=1:100 ", 0.01},
      {"M=1:200 ", 0.005},    {"M=1:250 ", 0.004},     {"M=1:500 ", 0.002},    {"M=1:720 ", 0.001388888},
      {"M=1:1000", 0.001},    {"M=1:1440", 0.000694444}, {"M=1:2000", 0.0005}, {"M=1:2880", 0.00034722222},
      {"M=1:4000", 0.00025},  {"M=1:5000", 0.0002},    {"M1:10000", 0.0001}};
  return kList;
}

void DxfErrorBox(int32_t id, const char* detail) {
  DxfImportState& g = Dxf();
  char caption[128] = "DXF import", text[512] = "";
  if (g.resources) {
    LoadStringA(g.resources, 10002, caption, sizeof caption);
    LoadStringA(g.resources, UINT(id), text, sizeof text);
  }
  std::string message = text;
  message += "\n";
  message += detail;
  MessageBoxA(g.host ? g.host->MainWindowHandle : nullptr, message.c_str(), caption, MB_OK | MB_ICONSTOP);
}

void DxfImportIniPath(char* buffer, int32_t size) { InsertDriveName("\\TarvoWin32\\DxfImport.Ini", buffer, size); }
void DxfSharedIniPath(char* buffer, int32_t size) {
  InsertDriveName("\\TarvoWin32\\DxfExport-Import.ini", buffer, size);
}

void DxfLog(int32_t id, const char* detail) {
  DxfImportState& g = Dxf();
  if (id) g.messages.push_back(id);
  if (g.log == INVALID_HANDLE_VALUE) return;
  std::string line;
  if (id) {
    char text[512] = "";
    if (!g.resources || LoadStringA(g.resources, UINT(id), text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "[%i] ", int(id));
    line = text;
  }
  line += detail;
  if (id) line += "\r\n";
  DWORD written = 0;
  SetLastError(0);
  if ((!WriteFile(g.log, line.data(), DWORD(line.size()), &written, nullptr) || written != line.size()) &&
      g.logError == 0)
    g.logError = GetLastError() ? GetLastError() : ERROR_DISK_FULL;
}

void DxfLogf(int32_t id, const char* format, ...) {
  char detail[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(detail, sizeof detail, format, args);
  va_end(args);
  DxfLog(id, detail);
}

void ReadDxfImportOptions(void) {
  DxfImportState& g = Dxf();
  DxfImportOptions& o = g.opt;
  char shared[MAX_PATH];
  DxfSharedIniPath(shared, sizeof shared);
  o.fillingMissOut = int32_t(GetPrivateProfileIntA("DxfImport", "FillingMissOut", 0, shared));
  o.newDrawing = IniFlag("DxfImputFlags", "DxfUjRajzFl", 1);
  o.blockAsElement = IniFlag("DxfImputFlags", "DxfBlokkDbe", 1);
  o.readTables = IniFlag("DxfImputFlags", "TblMostFl", 1);
  o.setOrigin = IniFlag("DxfImputFlags", "ROrigoFl", 1);
  o.skipEmptyLayers = IniFlag("DxfImputFlags", "UresRetegAtlepFl", 0);
  o.straightClosing = IniFlag("DxfImputFlags", "lwpliZaroKihajlasNincsFl", 0);
  o.bulgeStepDegrees = IniReal("DxfImput", "KihajlasIvLepesFok", "5.");
  if (!(o.bulgeStepDegrees >= 0.1 && o.bulgeStepDegrees <= 90)) o.bulgeStepDegrees = 5.0;
  o.faceLines = int32_t(IniReal("DxfImput", "3DFACE_VonalRajzol", "1"));
  o.faceFills = int32_t(IniReal("DxfImput", "3DFACE_KitoltesRajzol", "0"));
  o.maxBlockPasses = int32_t(IniReal("DxfImput", "MaxBlokkEgymasbaAgyaz", "3"));
  // Each pass reads the whole BLOCKS section again: a hostile setting must not make
  // the import endless.
  if (o.maxBlockPasses < 0) o.maxBlockPasses = 0;
  if (o.maxBlockPasses > 32) o.maxBlockPasses = 32;
  o.mtextWidth = IniReal("DxfImput", "iniMtextXArany", "1.0");
  o.paperFactorSetting = IniReal("DxfImput", "PapirSzorzo", "1.0");
  o.userX = IniReal("DxfImputUser", "UserXPoint", "0.0");
  o.userY = IniReal("DxfImputUser", "UserYPoint", "0.0");
  o.userRateX = IniReal("DxfImputUser", "UserXRate", "1.0");
  o.userRateY = IniReal("DxfImputUser", "UserYRate", "1.0");
}

void WriteDxfImportFlags(void) {
  const DxfImportOptions& o = Dxf().opt;
  char path[MAX_PATH], v[16];
  DxfImportIniPath(path, sizeof path);
  const struct {
    const char* key;
    int32_t value;
  } flags[] = {{"DxfUjRajzFl", o.newDrawing}, {"DxfBlokkDbe", o.blockAsElement}, {"TblMostFl", o.readTables},
               {"ROrigoFl", o.setOrigin}, {"UresRetegAtlepFl", o.skipEmptyLayers}};
  for (const auto& f : flags) {
    std::snprintf(v, sizeof v, "%i", int(f.value));
    WritePrivateProfileStringA("DxfImputFlags", f.key, v, path);
  }
}

int32_t DxfImportBegin(ApplDllVezMu* host, HINSTANCE resources) {
  DxfImportState& g = Dxf();
  g.host = host;
  g.resources = resources;
  g.conversionLock = true;
  g.tablesBuilt = false;
  g.defaultLayer = -1;
  DrawingDataAdress(1);
  g.systemDrawing = DrawingDataAdressExt(nullptr, 0);
  g.systemPaste = GetPasteDataAdress();
  BuildDxfColourMap();
  ReadDxfLineTypeMap();
  if (!host->BlockLayerTableNames) {
    g.savedBlockLayerNames = host->BlockLayerTableNames;
    host->BlockLayerTableNames = g.blockLayerNames;
    g.blockLayerNamesLent = true;
  }
  return DxfBlockBufferCreate();
}

void FreeDxfTables(void) {
  DxfImportState& g = Dxf();
  for (const DxfBlockEntry& e : g.blocks) {
    if (!e.file[0]) continue;
    char path[MAX_PATH + 32];
    std::snprintf(path, sizeof path, "%s%s", g.host->WorkFolderPrefix, e.file);
    DeleteFileA(path);
  }
  g.blocks.clear();
  g.styles.clear();
  g.styleCount = g.blockCount = 0;
  g.defaultStyleLooked = false;
  g.defaultStyleIndex = -1;
  g.conversionLock = true;
  g.tablesBuilt = false;
}

void DxfImportEnd(void) {
  FreeDxfTables();
  DxfBlockBufferFree();
  if (Dxf().blockLayerNamesLent && Dxf().host) {
    Dxf().host->BlockLayerTableNames = Dxf().savedBlockLayerNames;
    Dxf().blockLayerNamesLent = false;
  }
  Dxf().lineTypes.clear();
  Dxf().host = nullptr;
}

namespace {

bool LogOpen(const char* logPath) {
  static unsigned counter = 0;
  DxfImportState& g = Dxf();
  g.logError = 0;
  PlatformStaleTemporariesRemove(logPath);
  const int n = std::snprintf(g.logTemporary, sizeof g.logTemporary, "%s.%lu.%u.tmp", logPath,
                              static_cast<unsigned long>(GetCurrentProcessId()), counter++);
  if (n <= 0 || static_cast<size_t>(n) >= MAX_PATH) return false;
  g.log = CreateFileA(g.logTemporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return g.log != INVALID_HANDLE_VALUE;
}

// The log put in its place; a log that could not be written whole is told by its name
// and why, and the one before it stays.
void LogClose(const char* logPath) {
  DxfImportState& g = Dxf();
  if (g.log == INVALID_HANDLE_VALUE) return;
  DWORD error = g.logError;
  SetLastError(0);
  if (!FlushFileBuffers(g.log) && error == 0) error = GetLastError();
  if (!CloseHandle(g.log) && error == 0) error = GetLastError();
  g.log = INVALID_HANDLE_VALUE;
  if (error == 0 && MoveFileExA(g.logTemporary, logPath, MOVEFILE_REPLACE_EXISTING)) return;
  if (error == 0) error = GetLastError();
  DeleteFileA(g.logTemporary);
  char why[160], kept[160] = "";
  PlatformWriteFailureReason(error, why, sizeof why);
  if (g.resources) LoadStringA(g.resources, 10151, kept, sizeof kept);
  // The log is named by its place on this computer.
  DxfErrorBox(10150, (PlatformShownPlace(logPath) + "\n" + why + "\n" + kept).c_str());
}

}  // namespace

int32_t DxfImportFile(const char* dxfPath, const char* logPath) {
  DxfImportState& g = Dxf();
  ApplDllVezMu& h = *g.host;
  g.messages.clear();
  g.suppliedEofLogged = false;
  g.degenerateFaces = 0;
  g.release14 = true;
  g.utf8 = false;
  g.codePage = 0;
  g.drawOnScreen = IsWindow(h.MainWindowHandle) != FALSE;

  g.file = CreateFileA(dxfPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (g.file == INVALID_HANDLE_VALUE) {
    DxfErrorBox(10103, dxfPath);
    return 1;
  }
  DWORD high = 0;
  const DWORD low = GetFileSize(g.file, &high);
  g.fileSize = (int64_t(high) << 32) | low;
  ReadDxfFontMap();
  if (!LogOpen(logPath)) {
    CloseHandle(g.file);
    g.file = INVALID_HANDLE_VALUE;
    DxfErrorBox(10104, logPath);
    return 1;
  }
  DxfLogf(10105, "%s\r\n\r\n", dxfPath);

  // The whole file is read once before anything is written: a file that cannot be
  // read to its end is refused while the drawing is still as it was.
  if (CheckDxfFile() != 0) {
    CloseHandle(g.file);
    g.file = INVALID_HANDLE_VALUE;
    DxfLog(10106, "");
    LogClose(logPath);
    // The box names the fault the log holds: an empty file, a line too long, a table
    // too large, else a bad pair.
    int32_t shown = 10107;
    for (const int32_t id : {10127, 10146, 10118, 10119})
      if (std::find(g.messages.begin(), g.messages.end(), id) != g.messages.end()) shown = id;
    DxfErrorBox(shown, dxfPath);
    return 1;
  }

  // The check has read the release: texts are sized by the export's ratios of it.
  char ratios[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\DxfChr.Ini", ratios, sizeof ratios);
  ReadDxfTextRatios(ratios, g.release14 ? 1 : 0, &g.opt.textWidthRatio, &g.opt.textHeightRatio,
                    &g.opt.textDescender);

  DrawingDataAdress(1);
  g.systemDrawing = DrawingDataAdressExt(nullptr, 0);
  g.systemPaste = GetPasteDataAdress();
  if (g.opt.newDrawing) PrepareNewDrawing(dxfPath);
  EnsureDxfDefaultLayer();
  CommandTypeChange();
  UnitAndScale();
  BuildDxfWidthClasses();
  const int16_t activeBefore = h.DrawingSettingsRecord->ActiveLayer;
  const int32_t r = ReadDxfSections(g.owner);
  DxfNormalMode();
  CloseHandle(g.file);
  g.file = INVALID_HANDLE_VALUE;
  DrawingSettings& d = *h.DrawingSettingsRecord;
  // Drawing goes on on the import's own layer, or where it was when the file needed none.
  const int32_t active = g.defaultLayer >= 0 ? g.defaultLayer + 1 : activeBefore;
  d.ActiveLayer = int16_t(active);
  SetWriteLayer(active);
  if (g.drawOnScreen) {
    SetAktivLayerText();
    FontEllenorzes(0);
  }
  if (g.cancelled) all_grafik_layers_clear();
  if (r == 0 && g.opt.setOrigin && !g.cancelled) DrawingLimits();
  LogClose(logPath);
  return r;
}
