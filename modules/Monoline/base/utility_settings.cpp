// The QXV-PELO utility settings and the voltage-level colours in "QXV-Monolineas.Ini".
#include "base/utility_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/combo_history.h"
#include "frame/module_globals.h"
#include "frame/user_settings.h"
#include "paths.h"
#include "single_line_stamp.h"

using namespace modulekit;

namespace {

// Offsets of the system paths record under `Ell`: the system's data folder.
constexpr int32_t kPathsDataFolder = 18;
constexpr int32_t kPathsFolderSize = 64;

// The device states' sections in the central file, as stored (CP1250).
const char* const kStateSections[kUtilityDeviceStates] = {"Új"_cp, "Meglévő"_cp, "Felhasznált"_cp, "Bontandó"_cp};
const char kPlanSignSection[] = "Tervjel";
const char* const kPlanSignKey = "Üzemviteli"_cp;
const char* const kColourKeys[3] = {"R-Value", "G-Value", "B-Value"};

const char* const kLevelSections[kUtilityVoltageLevels] = {"750kV", "400kV", "220kV", "120kV", "66kV", "45kV",
                                                           "30kV",  "20kV",  "10kV",  "6kV",   "3kV",  "0,4kV"};
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr uint32_t kLevelColours[kUtilityVoltageLevels] = {
    Rgb(176, 0, 176), Rgb(108, 166, 254), Rgb(174, 136, 68), Rgb(255, 0, 0),   Rgb(0, 128, 128), Rgb(0, 128, 0),
    Rgb(241, 138, 44), Rgb(0, 196, 0),    Rgb(0, 0, 196),    Rgb(204, 204, 0), Rgb(114, 255, 255), Rgb(120, 120, 120)};

UtilitySettings g_live;
UtilitySettings g_defaults;
int32_t g_defaultsTaken = 0;
uint32_t g_colours[kUtilityVoltageLevels] = {};
uint32_t g_written[kUtilityVoltageLevels] = {};
uint32_t g_atOpen[kUtilityVoltageLevels] = {};
bool g_coloursInitialised = false;

void ColoursInit() {
  if (g_coloursInitialised) return;
  std::copy(std::begin(kLevelColours), std::end(kLevelColours), g_colours);
  std::copy(std::begin(kLevelColours), std::end(kLevelColours), g_written);
  std::copy(std::begin(kLevelColours), std::end(kLevelColours), g_atOpen);
  g_coloursInitialised = true;
}

std::string FolderWithBackslash(std::string folder) {
  if (!folder.empty() && folder[0] == '\\') {
    char path[MAX_PATH] = "";
    InsertDriveName(folder.c_str(), path, sizeof path);
    folder = path;
  }
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// The colour's three bytes exchanged under R-, G- and B-Value, each 0-255.
void ColourExchange(const char* file, const char* section, uint32_t fallback, uint32_t* colour, int32_t read) {
  int32_t parts[3];
  for (int i = 0; i < 3; ++i) parts[i] = static_cast<int32_t>(*colour >> (8 * i) & 0xFF);
  for (int i = 0; i < 3; ++i)
    IniIntExchange(file, section, kColourKeys[i], static_cast<int32_t>(fallback >> (8 * i) & 0xFF), &parts[i], 0, 255,
                   read);
  if (read) *colour = Rgb(static_cast<uint32_t>(parts[0]), static_cast<uint32_t>(parts[1]), static_cast<uint32_t>(parts[2]));
}

DrawingSettings* DrawingColours() {
  const ApplDllVezMu* host = ModuleGlobalsRecord().host;
  return host ? host->DrawingSettingsRecord : nullptr;
}

RECT ScreenRect() {
  const ApplDllVezMu* host = ModuleGlobalsRecord().host;
  if (host && host->WorkAreaScreenRect.right > host->WorkAreaScreenRect.left) return host->WorkAreaScreenRect;
  RECT work{0, 0, 1024, 768};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

// The list folder has a key of its own, "List" "Folder". A file written before it keeps
// the folder under "List" "Path", the key of the list log name, so that key is read while
// "Folder" is absent; "Folder" is then written as soon as the next read would differ.
void ListFolderExchange(const char* file, const UtilitySettings& d, UtilitySettings& s, int read) {
  static constexpr char kAbsent[] = "\x01";
  char stored[260] = "";
  GetPrivateProfileStringA("List", "Folder", kAbsent, stored, sizeof stored, file);
  const bool present = std::strcmp(stored, kAbsent) != 0;
  if (read) {
    if (!present) {
      IniTextExchange(file, "List", "Path", d.listPath, s.listPath, sizeof s.listPath, 1);
      return;
    }
    std::snprintf(s.listPath, sizeof s.listPath, "%s", stored[0] ? stored : d.listPath);
    return;
  }
  if (!present) GetPrivateProfileStringA("List", "Path", "", stored, sizeof stored, file);
  if (std::strcmp(stored, s.listPath) != 0) WritePrivateProfileStringA("List", "Folder", s.listPath, file);
}

}  // namespace

UtilitySettings& UtilitySettingsLive() { return g_live; }
const UtilitySettings& UtilitySettingsDefaults() { return g_defaults; }

std::string UtilityCentralSettingsFile() {
  const Ell* ell = ModuleGlobalsRecord().ell;
  std::string folder;
  if (ell && ell->UtilityCentreFolder[0])
    folder.assign(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder));
  else if (ell && ell->SystemPaths) {
    const char* data = reinterpret_cast<const char*>(ell->SystemPaths + kPathsDataFolder);
    folder.assign(data, strnlen(data, kPathsFolderSize));
  }
  return FolderWithBackslash(folder) + kUtilitySettingsFileName;
}

std::string UtilityUserSettingsFile() { return UserSettingsPath(kUtilitySettingsFileName); }

void UtilitySettingsExchange(int32_t read) {
  if (!g_defaultsTaken) {
    if (!read) return;
    g_defaultsTaken = 1;
    g_defaults = g_live;
  } else if (read) {
    return;  // both files are read once per module load
  }
  UtilitySettings& s = g_live;
  const UtilitySettings& d = g_defaults;
  const std::string central = UtilityCentralSettingsFile();
  const char* c = central.c_str();
  IniFlagExchange(c, kPlanSignSection, kPlanSignKey, d.planSignOperating, &s.planSignOperating, read);
  for (int i = 0; i < kUtilityDeviceStates; ++i)
    ColourExchange(c, kStateSections[i], d.stateColours[i], &s.stateColours[i], read);

  const std::string user = UtilityUserSettingsFile();
  const char* u = user.c_str();
  IniIntExchange(u, "List", "PathMod", d.listPathMode, &s.listPathMode, 0, 2, read);
  IniTextExchange(u, "Check", "FileName", d.listFileName, s.listFileName, sizeof s.listFileName, read);
  IniFlagExchange(u, "Check", "Graphics", d.checkGraphics, &s.checkGraphics, read);
  IniFlagExchange(u, "Check", "Message", d.checkMessage, &s.checkMessage, read);
  IniFlagExchange(u, "Check", "WindowClose", d.checkWindowClose, &s.checkWindowClose, read);
  IniFlagExchange(u, "Check", "Error", d.checkError, &s.checkError, read);
  IniTextExchange(u, "Check", "Path", d.checkLogName, s.checkLogName, sizeof s.checkLogName, read);
  IniFlagExchange(u, "Check", "WriteErrorMap", d.checkWriteErrorMap, &s.checkWriteErrorMap, read);
  IniFlagExchange(u, "Check", "NewErrorMap", d.checkNewErrorMap, &s.checkNewErrorMap, read);
  IniFlagExchange(u, "List", "Message", d.listMessage, &s.listMessage, read);
  IniFlagExchange(u, "List", "Error", d.listError, &s.listError, read);
  IniTextExchange(u, "List", "Path", d.listLogName, s.listLogName, sizeof s.listLogName, read);
  ListFolderExchange(u, d, s, read);
  IniFlagExchange(u, "List", "WriteErrorMap", d.listWriteErrorMap, &s.listWriteErrorMap, read);
  IniFlagExchange(u, "List", "NewErrorMap", d.listNewErrorMap, &s.listNewErrorMap, read);
  IniFlagExchange(u, "Refresh", "RefreshAlways", d.refreshAlways, &s.refreshAlways, read);
  IniFlagExchange(u, "Refresh", "RefreshDiffrent", d.refreshDifferent, &s.refreshDifferent, read);
  IniFlagExchange(u, "Refresh", "Message", d.refreshMessage, &s.refreshMessage, read);
  IniFlagExchange(u, "Refresh", "Error", d.refreshError, &s.refreshError, read);
  IniTextExchange(u, "Refresh", "Path", d.refreshLogName, s.refreshLogName, sizeof s.refreshLogName, read);
  IniFlagExchange(u, "Refresh", "WriteErrorMap", d.refreshWriteErrorMap, &s.refreshWriteErrorMap, read);
  IniFlagExchange(u, "Refresh", "NewErrorMap", d.refreshNewErrorMap, &s.refreshNewErrorMap, read);
  const RECT screen = ScreenRect();
  const int32_t maxX = std::max<int32_t>(0, screen.right - 50), maxY = std::max<int32_t>(0, screen.bottom - 20);
  struct Position {
    const char* x;
    const char* y;
    int32_t UtilitySettings::*fieldX;
    int32_t UtilitySettings::*fieldY;
  };
  static const Position kPositions[] = {
      {"MainDlgPoint.X", "MainDlgPoint.Y", &UtilitySettings::mainDlgX, &UtilitySettings::mainDlgY},
      {"GenDlgPoint.X", "GenDlgPoint.Y", &UtilitySettings::checkDlgX, &UtilitySettings::checkDlgY},
      {"GenDlgPointL.X", "GenDlgPointL.Y", &UtilitySettings::listDlgX, &UtilitySettings::listDlgY},
      {"GenDlgPointF.X", "GenDlgPointF.Y", &UtilitySettings::refreshDlgX, &UtilitySettings::refreshDlgY}};
  for (const Position& p : kPositions) {
    IniIntExchange(u, "DlgPoz", p.x, d.*p.fieldX, &(s.*p.fieldX), 0, maxX, read);
    IniIntExchange(u, "DlgPoz", p.y, d.*p.fieldY, &(s.*p.fieldY), 0, maxY, read);
  }
  IniIntExchange(u, "TABTool", "QXVTABTool", d.lastPage, &s.lastPage, 0, 4, read);
}

bool UtilitySettingsDifferFromDefaults() {
  UtilitySettings live = g_live;
  live.mainDlgX = g_defaults.mainDlgX;
  live.mainDlgY = g_defaults.mainDlgY;
  return std::memcmp(&live, &g_defaults, sizeof live) != 0;
}

void UtilitySettingsDefaultsRestore() {
  const int32_t x = g_live.mainDlgX, y = g_live.mainDlgY;
  g_live = g_defaults;
  g_live.mainDlgX = x;
  g_live.mainDlgY = y;
}

void UtilitySettingsForget() {
  g_defaultsTaken = 0;
  g_live = UtilitySettings{};
  g_defaults = UtilitySettings{};
  g_coloursInitialised = false;
  ColoursInit();
}

uint32_t* VoltageColours() {
  ColoursInit();
  return g_colours;
}
uint32_t* VoltageColoursWritten() {
  ColoursInit();
  return g_written;
}
uint32_t* VoltageColoursAtOpen() {
  ColoursInit();
  return g_atOpen;
}
uint32_t VoltageColourBuiltIn(int32_t level) {
  return level >= 0 && level < kUtilityVoltageLevels ? kLevelColours[level] : 0;
}
const char* VoltageColourSection(int32_t level) {
  return level >= 0 && level < kUtilityVoltageLevels ? kLevelSections[level] : "";
}

void VoltageColoursRead() {
  ColoursInit();
  const std::string central = UtilityCentralSettingsFile();
  for (int i = 0; i < kUtilityVoltageLevels; ++i) {
    uint32_t colour = g_written[i];
    ColourExchange(central.c_str(), kLevelSections[i], g_written[i], &colour, 1);
    g_written[i] = g_colours[i] = g_atOpen[i] = colour;
  }
}

void VoltageColoursWrite() {
  ColoursInit();
  DrawingSettings* drawing = DrawingColours();
  int32_t slots[kVoltageLevelCount];
  bool differs[kUtilityVoltageLevels] = {};
  for (int i = 0; i < kUtilityVoltageLevels; ++i) {
    const int32_t slot = drawing ? drawing->Colors[kVoltageColourSlot + i] : static_cast<int32_t>(g_written[i]);
    differs[i] = static_cast<uint32_t>(slot) != g_colours[i];
    slots[i] = static_cast<int32_t>(g_colours[i]);
  }
  // The drawing's slots (and the difference display's copy) take the live colours.
  VoltageColoursApply(slots);
  const std::string central = UtilityCentralSettingsFile();
  for (int i = 0; i < kUtilityVoltageLevels; ++i) {
    if (!differs[i]) continue;
    uint32_t colour = g_colours[i];
    ColourExchange(central.c_str(), kLevelSections[i], g_written[i], &colour, 0);
    g_written[i] = g_colours[i];
    g_atOpen[i] = g_colours[i];
  }
}

int32_t VoltageColoursChanged() {
  ColoursInit();
  return std::equal(std::begin(g_colours), std::end(g_colours), std::begin(g_atOpen)) ? 0 : 1;
}

void VoltageColoursAtOpenTake() {
  ColoursInit();
  if (const DrawingSettings* drawing = DrawingColours())
    for (int i = 0; i < kUtilityVoltageLevels; ++i)
      g_colours[i] = static_cast<uint32_t>(drawing->Colors[kVoltageColourSlot + i]);
  std::copy(std::begin(g_colours), std::end(g_colours), g_atOpen);
}

void VoltageColoursBuiltInRestore() {
  std::copy(std::begin(kLevelColours), std::end(kLevelColours), g_written);
  std::copy(std::begin(kLevelColours), std::end(kLevelColours), g_colours);
  g_coloursInitialised = true;
}

bool VoltageColoursDifferFromBuiltIn() {
  ColoursInit();
  return !std::equal(std::begin(g_colours), std::end(g_colours), std::begin(kLevelColours));
}
