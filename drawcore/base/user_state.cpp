// The user state keys of the main ini file and the system state file.
#include "user_state.h"
#include "main_window_place.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstring>

#include "message_box.h"
#include "base_messages.h"
#include "context.h"
#include "paths.h"
#include "platform_profiles.h"
#include "system_state_file.h"
#include "base.h"
#include "base_hooks.h"
#include "file_replacement.h"

using namespace drawbase;

namespace drawbase {
namespace {

UserStateValues g_Values{};
bool g_LoadedSaveFlag = true;

const char* Ini() { return Host()->MainIniPath; }

int32_t StateSaveFlag() { return State().StateSaveFlag; }
void SetStateSaveFlag(int32_t flag) { State().StateSaveFlag = flag; }

// Numbers are written as the formats give them; a value whose integer part has more
// than 20 digits is written as "1****".
void FormatDouble(char* out, size_t size, const char* format, double value) {
  if (std::fabs(value) >= 1e20) {
    std::snprintf(out, size, "1****");
    return;
  }
  std::snprintf(out, size, format, value);
}

void Colour(const char* group, const char* prefix, int defaultR, int defaultG, int defaultB,
            COLORREF* target, int32_t mode) {
  const char* names[3] = {"R-Value", "G-Value", "B-Value"};
  const int defaults[3] = {defaultR, defaultG, defaultB};
  int32_t parts[3] = {static_cast<int32_t>(*target & 0xFF),
                      static_cast<int32_t>((*target >> 8) & 0xFF),
                      static_cast<int32_t>((*target >> 16) & 0xFF)};
  for (int i = 0; i < 3; ++i) {
    char key[40];
    std::snprintf(key, sizeof key, "%s%s", prefix, names[i]);
    UserState_Int(group, key, "%i", defaults[i], &parts[i], mode, 0, 255);
  }
  if (mode == 0)
    *target = static_cast<COLORREF>(parts[0] | (parts[1] << 8) | (parts[2] << 16));
}

// The four keys of the main window's place, each limited to the virtual screen.
void WindowSizeSync(RECT& r, int32_t mode) {
  const int32_t top = GetSystemMetrics(SM_YVIRTUALSCREEN) - 16;
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN) - 16;
  const int32_t maxTrackW = GetSystemMetrics(SM_CXMAXTRACK);
  const int32_t maxTrackH = GetSystemMetrics(SM_CYMAXTRACK);
  int32_t values[4] = {r.top, r.bottom, r.left, r.right};
  UserState_Int("WindowSize", "Top", "%i", 0, &values[0], mode, top, maxTrackH + 16);
  UserState_Int("WindowSize", "Bottom", "%i", 0, &values[1], mode, top, maxTrackH + 16);
  UserState_Int("WindowSize", "Left", "%i", 0, &values[2], mode, left, maxTrackW + 16);
  UserState_Int("WindowSize", "Right", "%i", 0, &values[3], mode, left, maxTrackW + 16);
  r = RECT{values[2], values[0], values[3], values[1]};
}

// A saved window that lies off every monitor, or is too small to use, opens maximised.
RECT WindowSizeFit(RECT r) {
  const int fx = GetSystemMetrics(SM_CXFRAME);
  const int fy = GetSystemMetrics(SM_CYFRAME);
  POINT probe{r.left + 2 * fx + 1, r.top + 2 * fy + 1};
  HMONITOR monitor = MonitorFromPoint(probe, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor && GetMonitorInfoA(monitor, &info) && !(probe.x >= info.rcMonitor.left && probe.x < info.rcMonitor.right &&
                                                    probe.y >= info.rcMonitor.top && probe.y < info.rcMonitor.bottom))
    r = RECT{-2 * fx, -2 * fy, -2 * fx, -2 * fy};
  // The maximised window's frame lies just outside the work area, one frame width on
  // every side, so that its client area fills the work area (a doubled frame would put
  // the client's left and top edges off the screen and stop it short of the right).
  if (r.right - r.left <= 200 || r.bottom - r.top <= 200)
    r = RECT{-fx, -fy, GetSystemMetrics(SM_CXMAXIMIZED) - fx, GetSystemMetrics(SM_CYMAXIMIZED) - fy};
  return r;
}

void BitmapSliceSync(int32_t mode) {
  // One key for reading and writing, so that a written value is read back.
  static int32_t valueRead = 0;
  char text[31] = {};
  GetPrivateProfileStringA("BMP", "BMP_Szelet", "MIN_BMP_SZELET_MERET", text, sizeof text, Ini());
  long value = std::strtol(text, nullptr, 10);
  if (value < 200000) value = 200000;
  if (value > INT32_MAX) value = INT32_MAX;
  ApplDllVezMu* host = Host();
  if (mode == 0) {
    valueRead = static_cast<int32_t>(value);
    host->BitmapSliceSize = valueRead;
    return;
  }
  if (host->BitmapSliceSize != static_cast<int32_t>(value)) {
    std::snprintf(text, sizeof text, "%li", static_cast<long>(host->BitmapSliceSize));
    WritePrivateProfileStringA("BMP", "BMP_Szelet", text, Ini());
  }
}

void StateFilePath(char* path, int32_t size) {
  InsertDriveName("\\TarvoWin32\\TarvoWin32.Ini", path, size);
}

}  // namespace

UserStateValues& UserValues() { return g_Values; }

// Read here, not taken from the user state, which the graphic base reads only at the
// main window's first paint, after the start picture has been placed.
TARVO_EXPORT void MainWindowOpenRect(RECT* rect) {
  if (!rect) return;
  RECT saved{};
  WindowSizeSync(saved, 0);
  *rect = WindowSizeFit(saved);
}

void UserStateStartRead() {
  SystemStateLoad();
  UserStateSync(0);
}

void UserStateFinalWrite() {
  SystemStateSave();
  if (StateSaveFlag() != 0) UserStateSync(1);
}



}  // namespace drawbase

TARVO_EXPORT void UserState_Flag(const char* group, const char* key, char defaultChar,
                                 int32_t* flags, int32_t mode, int32_t bit) {
  if (!flags) return;
  char text[3] = {};
  GetPrivateProfileStringA(group, key, "", text, sizeof text, Ini());
  const char stored = text[0] ? text[0] : defaultChar;
  if (mode == 0) {
    if (stored == '+')
      *flags |= bit;
    else
      *flags &= ~bit;
    return;
  }
  if (stored == '-' && (*flags & bit)) WritePrivateProfileStringA(group, key, "+", Ini());
  if (stored == '+' && !(*flags & bit)) WritePrivateProfileStringA(group, key, "-", Ini());
}

TARVO_EXPORT void UserState_Int(const char* group, const char* key, const char* format,
                                int32_t defaultValue, int32_t* target, int32_t mode,
                                int32_t minimum, int32_t maximum) {
  if (!target) return;
  char text[31] = {};
  GetPrivateProfileStringA(group, key, "", text, sizeof text, Ini());
  long value = text[0] ? std::strtol(text, nullptr, 10) : defaultValue;
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  if (mode == 0) {
    *target = static_cast<int32_t>(value);
    return;
  }
  if (*target != value) {
    char out[40];
    std::snprintf(out, sizeof out, format ? format : "%i", *target);
    WritePrivateProfileStringA(group, key, out, Ini());
  }
}

TARVO_EXPORT void UserState_Double(const char* group, const char* key, const char* format,
                                   double defaultValue, double* target, int32_t mode,
                                   double minimum, double maximum) {
  if (!target) return;
  char text[31] = {};
  GetPrivateProfileStringA(group, key, "", text, sizeof text, Ini());
  double value = text[0] ? std::strtod(text, nullptr) : defaultValue;
  if (!std::isfinite(value)) value = 0.0;
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  if (mode == 0) {
    *target = value;
    return;
  }
  if (*target != value) {
    char out[64];
    FormatDouble(out, sizeof out, format ? format : "%f", *target);
    WritePrivateProfileStringA(group, key, out, Ini());
  }
}

TARVO_EXPORT void UserState_String(const char* group, const char* key, char* buffer,
                                   int32_t size, int32_t mode) {
  if (!buffer || size <= 0) return;
  char text[261] = {};
  GetPrivateProfileStringA(group, key, "", text, sizeof text, Ini());
  if (mode == 0) {
    std::memset(buffer, 0, static_cast<size_t>(size));
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
    return;
  }
  if (std::strcmp(buffer, text) != 0) WritePrivateProfileStringA(group, key, buffer, Ini());
}

TARVO_EXPORT void UserState_Char(const char* group, const char* key, char defaultLetter,
                                 int32_t mode, int32_t* letter) {
  if (!letter) return;
  if (*letter == 0) *letter = '-';
  char text[3] = {};
  GetPrivateProfileStringA(group, key, "", text, sizeof text, Ini());
  const char stored = text[0] ? text[0] : defaultLetter;
  if (mode == 0) {
    *letter = static_cast<uint8_t>(stored);
  } else if (static_cast<uint8_t>(stored) != *letter) {
    const char out[2] = {static_cast<char>(*letter), 0};
    WritePrivateProfileStringA(group, key, out, Ini());
  }
  if (*letter == '-') *letter = 0;
}

TARVO_EXPORT void UserStateSync(int32_t mode) {
  ApplDllVezMu* h = Host();
  UserStateValues& v = g_Values;
  const int32_t maxTrackW = GetSystemMetrics(SM_CXMAXTRACK);
  const int32_t maxTrackH = GetSystemMetrics(SM_CYMAXTRACK);
  const int32_t none = INT_MIN, all = INT_MAX;
  // What changed goes into the file in one rewrite, not one a key.
  if (mode) PlatformProfileBatchBegin();

  UserState_Flag("UserState", "AllLinesThin", '-', &h->AllLinesThin, mode, 1);
  UserState_Flag("Grafika", "GyorsSzoveg", '-', &h->GyorsSzoveg, mode, 1);
  UserState_Double("Grafika", "MinPixelPerMm", "%3.1f", 0.7, &h->MinPixelPerMm, mode, 0.1, 5);
  UserState_Double("Grafika", "JelMinYPixelMeret", "%3.1f", 0.5, &h->JelMinYPixelMeret, mode,
                   0.1, 100);
  UserState_Flag("Grafika", "GyorsBmp", '-', &h->GyorsBmp, mode, 1);
  UserState_Double("Grafika", "WindowZoom", "%3.2f", 1.5, &h->WindowZoom, mode, 1.1, 10);
  UserState_Flag("Grafika", "MagPerSzelAllando", '-', &v.MagPerSzelAllando, mode, 1);
  UserState_Flag("Grafika", "UsingTmpFileSign", '-', &h->UsingTmpFileSign, mode, 1);
  static const char* const kLayerFlags[13] = {
      "RetegVonalModSzinFl",     "RetegVonalModTipusFl",     "RetegVonalModVtgFl",
      "RetegFeliratModSzinFl",   "RetegFeliratModMeretFl",   "RetegFeliratModIranyFl",
      "RetegFeliratModDoltFl",   "RetegFeliratModAlahuzFl",  "RetegFeliratModKoverFl",
      "RetegFeliratModRajzlapFl", "RetegFeliratModTakarFl",  "RetegFeliratModTalpraFl",
      "RetegFeliratModRerenciaFl"};
  for (int i = 0; i < 13; ++i)
    UserState_Flag("Grafika", kLayerFlags[i], '-', &v.LayerModFlags[i], mode, 1);
  UserState_Flag("Grafika", "NullaHosszuVonalElhagy", '-', &h->NullaHosszuVonalElhagy, mode, 1);
  UserState_Flag("Blokk", "Vagas", '-', &h->BlokkVagas, mode, 1);
  UserState_Int("Blokk", "FeliratBlokkba", "%i", 0, &h->BlokkFeliratBlokkba, mode, 0, 2);
  UserState_Int("Blokk", "SzimbolBlokkba", "%i", 0, &h->BlokkSzimbolBlokkba, mode, 0, 2);
  UserState_Int("Blokk", "BmpBlokkba", "%i", 0, &h->BlokkBmpBlokkba, mode, 0, 2);
  UserState_Int("Blokk", "AdatbazisBlokkba", "%i", 0, &h->BlokkAdatbazisBlokkba, mode, 0, 2);
  UserState_Int("Blokk", "AktivRetegre", "%i", 0, &h->BlockLayerPairingMode, mode, 0, 2);
  UserState_Flag("UserState", "RelativPointInput", '-', &v.RelativPointInput, mode, 1);
  if (v.BlokkRotation > 360) v.BlokkRotation -= 360;
  if (v.BlokkRotation < -360) v.BlokkRotation += 360;
  UserState_Double("UserState", "BlokkRotation", "%f", 0, &v.BlokkRotation, mode, -360, 360);
  if (mode == 0) v.BlokkRotationNegated = -v.BlokkRotation;
  UserState_Int("UserState", "BlokkPozSupport", "%i", 0, &v.BlokkPozSupport, mode, 0, 1);
  RECT window{v.WindowLeft, v.WindowTop, v.WindowRight, v.WindowBottom};
  WindowSizeSync(window, mode);
  if (mode == 0) window = WindowSizeFit(window);
  v.WindowLeft = window.left;
  v.WindowTop = window.top;
  v.WindowRight = window.right;
  v.WindowBottom = window.bottom;
  UserState_Double("BMP", "BMP-Need", "%3.1f", 5, &h->BmpNeed, mode, 0.1, 100);
  BitmapSliceSync(mode);
  UserState_Int("UserState", "MinKarakterSize", "%i", 1, &h->MinKarakterSize, mode, 1, 1024);
  UserState_Flag("PontMegad", "OrtoDlgBig", '-', &v.OrtoDlgBig, mode, 1);
  UserState_Flag("PontMegad", "OrtoDlgPozVez", '-', &v.OrtoDlgPozVez, mode, 1);
  UserState_Int("PontMegad", "OrtoIniMod", "%i", 0, &v.OrtoIniMod, mode, none, all);
  UserState_Double("PontMegad", "LepTavX", "%3.2f", 0.5, &v.LepTavX, mode, 0.5, 2000000);
  UserState_Double("PontMegad", "LepTavY", "%3.2f", 0.5, &v.LepTavY, mode, 0.5, 2000000);
  UserState_Double("PontMegad", "OrtoUPontRelX", "%3.2f", 0.5, &v.OrtoUPontRelX, mode, 0, 2000000);
  UserState_Double("PontMegad", "OrtoUPontRelY", "%3.2f", 0.5, &v.OrtoUPontRelY, mode, 0, 2000000);
  UserState_Int("PontMegad", "OrtoDlgUtolsoPozX", "%i", 0, &v.OrtoDlgUtolsoPozX, mode, none, all);
  UserState_Int("PontMegad", "OrtoDlgUtolsoPozY", "%i", 0, &v.OrtoDlgUtolsoPozY, mode, none, all);
  UserState_Int("PontMegad", "PMegadDlgUtolsoPozX", "%i", 0, &v.PMegadDlgUtolsoPozX, mode, none,
                all);
  UserState_Int("PontMegad", "PMegadDlgUtolsoPozY", "%i", 0, &v.PMegadDlgUtolsoPozY, mode, none,
                all);
  UserState_Flag("PrintSet", "BackColorUsed", '-', &h->BackColorUsed, mode, 1);
  UserState_Double("VStilBeall", "VonalMintaArany", "%04.3f", 0.4, &v.VonalMintaArany, mode, 0.1,
                   1e300);
  static const char* const kModeKeys[11] = {
      "ModSzabad", "ModRacs",   "ModMeglevo",   "ModFoirany", "ModFoiranyRacs", "ModFelezo",
      "ModMeroleges", "ModMetszes", "ModOrtogonal", "ModMegad", "ModElkap"};
  static const char kModeLetters[11] = {'S', 'R', 'M', 'I', 'G', 'F', 'T', 'X', 'O', 'P', 'E'};
  for (int i = 0; i < 11; ++i)
    UserState_Char("PontMod", kModeKeys[i], kModeLetters[i], mode, &v.PointModeKeys[i]);
  UserState_Int("EgerKezeles", "GorgetoKerekZoom", "%i", 1, &h->GorgetoKerekZoom, mode, none, all);
  if (mode == 0)
    h->CaptureListBits = static_cast<int32_t>(GetPrivateProfileIntA("PontElkap", "ListaBits", 25, Ini()));
  UserState_Double("PtElkap", "AktPTav", "%04.3f", 1, &v.AktPTav, mode, -1e300, 1e300);
  static const char* const kSnapKeys[9] = {"MeglevoPt",    "FelezoPt", "MerolegesFl",
                                           "MetszoPtFl",   "KorKozeppont", "KorErinto",
                                           "Parhuzamos",   "FoIranyba", "Racs"};
  static const char kSnapDefaults[9] = {'+', '+', '+', '+', '-', '+', '+', '-', '-'};
  for (int i = 0; i < 9; ++i)
    UserState_Flag("PtElkap", kSnapKeys[i], kSnapDefaults[i], &v.SnapFlags[i], mode, 1);
  UserState_Flag("EgerKezeles", "FloatingMenu", '+', &h->MouseModeBits, mode, 0x1);
  UserState_Flag("EgerKezeles", "FloatingBmp", '+', &h->MouseModeBits, mode, 0x4);
  UserState_Flag("EgerKezeles", "KurzorSizeRate", '-', &h->MouseModeBits, mode, 0x8);
  UserState_Flag("EgerKezeles", "KurzorElozoPontra", '-', &h->InteractionBits, mode, 0x1);
  UserState_String("TextReplace", "From", h->TextReplaceFrom, sizeof h->TextReplaceFrom, mode);
  UserState_String("TextReplace", "To", h->TextReplaceTo, sizeof h->TextReplaceTo, mode);
  UserState_Int("TextReplace", "Wiew", "%i", 1, &h->TextReplaceWiew, mode, 0, 1);
  UserState_Int("TextReplace", "Sort", "%i", 0, &h->TextReplaceSort, mode, 0, 4);
  static const char* const kPlaced[3] = {"TextReplace", "TextSearch", "TextBlokk"};
  static const char* const kPlaceKeys[4] = {"DlgPozX", "DlgPozY", "DlgSizeX", "DlgSizeY"};
  for (int d = 0; d < 3; ++d)
    for (int k = 0; k < 4; ++k)
      UserState_Int(kPlaced[d], kPlaceKeys[k], "%i", -16384, &v.DialogPlacement[d][k], mode,
                    -16384, k % 2 == 0 ? maxTrackW : maxTrackH);
  UserState_String("TextSearch", "Text", h->TextSearchText, sizeof h->TextSearchText, mode);
  drawbase::UpperHooks().textBlockStateSync(mode);
  UserState_Flag("BlokkMirror", "Mirror-X", '-', &h->BlockMirrorFlags, mode, 0x1);
  UserState_Flag("BlokkMirror", "Mirror-Y", '-', &h->BlockMirrorFlags, mode, 0x2);
  Colour("ModificColor", "", 128, 128, 128, &h->ModificationColor, mode);
  Colour("ModificSecColor", "", 180, 180, 180, &h->ModificationColor2, mode);
  UserState_Int("Cursor", "CursorSize", "%i", 16, &h->CursorSize, mode, 4, maxTrackH);
  UserState_Int("Cursor", "CursorSizeRate", "%i", 100, &h->CursorSizeRate, mode, 1, 100);
  UserState_Int("Cursor", "CursorTrack", "%i", 5, &h->CursorTrack, mode, 4, maxTrackH);
  UserState_Int("Snap", "SnapSize", "%i", 5, &h->SnapSize, mode, 4, maxTrackH);
  Colour("Snap", "", 255, 128, 64, &h->SnapColor, mode);
  UserState_Int("Track", "Size", "%i", 5, &h->TrackSize, mode, 4, maxTrackH);
  UserState_Int("Track", "Time", "%i", 500, &h->TrackTime, mode, 10, 2000);
  static const char* const kTrackPrefixes[8] = {"Brush-",    "Line-",    "BrushSet-",
                                                "LineSet-",  "BrushRef-", "LineRef-",
                                                "BrushRefSet-", "LineRefSet-"};
  static const int kTrackDefaults[8][3] = {{0, 0, 255},     {0, 0, 128}, {255, 128, 128},
                                           {128, 64, 64},   {0, 255, 0}, {0, 128, 0},
                                           {255, 0, 0},     {128, 0, 0}};
  for (int i = 0; i < 8; ++i)
    Colour("Track", kTrackPrefixes[i], kTrackDefaults[i][0], kTrackDefaults[i][1],
           kTrackDefaults[i][2], &h->TrackColors[i], mode);
  UserState_Flag("PointTool", "On-Off", '+', &h->MouseModeBits, mode, 0x10);
  UserState_Int("PointTool", "Time", "%i", 120, &h->PointToolTime, mode, 10, 2000);
  Colour("PointTool", "Brush-", 255, 255, 185, &h->PointToolBrush, mode);
  Colour("PointTool", "Text-", 0, 0, 0, &h->PointToolTextColor, mode);
  UserState_Flag("Tool", "On-Off", '+', &h->MouseModeBits, mode, 0x20);
  UserState_Int("Tool", "Time", "%i", 750, &h->ToolWindowDelay, mode, 10, 2000);
  Colour("Tool", "Brush-", 248, 252, 252, &h->ToolWindowBrush, mode);
  Colour("Tool", "Text-", 156, 0, 0, &h->ToolWindowTextColor, mode);
  UserState_Flag("GrfTool", "Find-On-Off", '+', &h->MouseModeBits, mode, 0x40);
  UserState_Flag("GrfTool", "Designat-On-Off", '+', &h->MouseModeBits, mode, 0x80);
  UserState_Int("GrfTool", "Time", "%i", 1200, &h->FindToolDelay, mode, 10, 8000);
  Colour("GrfTool", "Brush-", 255, 255, 185, &h->FindToolBrush, mode);
  if (mode) PlatformProfileBatchEnd();
}

TARVO_EXPORT int32_t SystemStateLoad(void) {
  char path[MAX_PATH];
  StateFilePath(path, sizeof path);
  const SystemStateFileResult read = SystemStateFileRead(path, State());
  if (read == SystemStateFileResult::Loaded) {
    g_LoadedSaveFlag = StateSaveFlag() != 0;
    return 0;
  }
  if (read == SystemStateFileResult::Missing) ReplacementOpenFailedTell(path);
  SetStateSaveFlag(1);
  g_LoadedSaveFlag = true;
  SystemStateSave();
  return 1;
}

TARVO_EXPORT int32_t SystemStateSave(void) {
  char path[MAX_PATH];
  StateFilePath(path, sizeof path);
  if (StateSaveFlag() == 0) {
    if (!g_LoadedSaveFlag) return 0;
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) {
      if (!SystemStateFileSaveFlagClear(path)) return 1;
      g_LoadedSaveFlag = false;
      return 0;
    }
  }
  return SystemStateFileWrite(path, State()) ? 0 : 1;
}
