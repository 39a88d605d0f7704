// Services the electrical modules call when they start and end and while they run:
// switching the menu bar and the electrical toolbar, enabling buttons, one drawing grid
// per module, the last command, a colour picker; and
// the grids, context texts and colour flags the modules share, kept in User.ini.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base_state.h"
#include "host_base_state.h"
#include "drawing_settings.h"
#include "frame/user_settings.h"
#include "grafik_record.h"
#include "platform_profiles.h"
#include "record_api.h"
#include "shell_startup.h"
#include "toolbar_state.h"
#include "markers/marker_state.h"
#include "volmarkmain_menus_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "volmark_toolbars.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

using namespace modulekit;

namespace volmark {
namespace {

// The module entries that need an open project with a plan field.
constexpr int32_t kFieldModules[] = {
    IDM_VOLMARK_DOCUMENTATION,    IDM_VOLMARK_PLAN_ANALYSIS,  IDM_VOLMARK_PLAN_REGISTER,  IDM_VOLMARK_COVER_PAGE,
    IDM_VOLMARK_CIRCUIT_DIAGRAMS, IDM_VOLMARK_CIRCUIT_CHARTS, IDM_VOLMARK_CABINET_LAYOUT, IDM_VOLMARK_FITTING_PLANS,
    IDM_VOLMARK_SINGLE_LINE,      IDM_VOLMARK_TECHNICAL,      IDM_VOLMARK_CABLE_LAYING,   IDM_VOLMARK_CABLE_LISTS,
    IDM_VOLMARK_MATERIALS,        IDM_VOLMARK_DBASE_LISTS};
constexpr int32_t kGridSlots = 12;
constexpr char kGrids[] = "VOLMARK-Grids";

struct Grid {
  double x = 5.0, y = 5.0;
  uint8_t mode = 0;
};
Grid g_Grids[kGridSlots];
Grid g_GridsRead[kGridSlots];
int32_t g_ColourFlags = 0;
int32_t g_ColourFlagsRead = 0;
HMENU g_CurrentBar = nullptr;

struct ColourFlag {
  const char* key;
  int32_t bit;
};
constexpr ColourFlag kColourFlags[] = {
    {"Logical", 1}, {"Singl", 2}, {"Aparat", 4}, {"Board", 8}, {"Dispozition", 16}};

std::string UserIni() {
  char path[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\UserSettings\\User.ini", path, sizeof path);
  return path;
}

double ReadDouble(const char* section, const char* key, double fallback, double low, double high,
                  const std::string& file) {
  char value[32] = {};
  GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
  if (!value[0]) return fallback;
  const double v = std::atof(value);
  return v < low ? low : v > high ? high : v;
}

void WriteNumber(const char* section, const char* key, const char* format, double value, const std::string& file) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  WritePrivateProfileStringA(section, key, text, file.c_str());
}

uint8_t DrawingPointMode() {
  const BaseState* state = HostBaseState(ShellHost());
  return state ? state->PointMod : 0;
}

TextAttrib& ContextAttribute(uint8_t (&slot)[ELL_TEXT_ATTRIBUTE_SIZE]) {
  static_assert(sizeof(TextAttrib) == ELL_TEXT_ATTRIBUTE_SIZE);
  return *reinterpret_cast<TextAttrib*>(slot);
}

TextAttrib ContextAttributeDefault() {
  TextAttrib a{};
  a.color = 2;
  a.alignment = 3;
  a.paperSize = 1;
  a.keepUpsideDown = 1;
  a.width = 1.5;
  a.height = 5.0;
  return a;
}

bool FieldOpen() {
  const int32_t field = CurrentFieldNumber();
  return field >= 1 && field <= 254;
}

}  // namespace

void ModuleGridsLoad() {
  const std::string file = UserIni();
  for (int32_t i = 0; i < kGridSlots; ++i) {
    char key[32];
    Grid& g = g_Grids[i];
    std::snprintf(key, sizeof key, "Grid-X-[%i]", static_cast<int>(i));
    g.x = ReadDouble(kGrids, key, 5.0, 0.0001, 1000000.0, file);
    std::snprintf(key, sizeof key, "Grid-Y-[%i]", static_cast<int>(i));
    g.y = ReadDouble(kGrids, key, 5.0, 0.0001, 1000000.0, file);
    std::snprintf(key, sizeof key, "Point-Mod-[%i]", static_cast<int>(i));
    g.mode = static_cast<uint8_t>(ReadDouble(kGrids, key, DrawingPointMode(), 0, 11, file));
    g_GridsRead[i] = g;
  }
  Ell& ell = EllRecord();
  SettingsFileSet(file.c_str());
  for (int32_t i = 0; i < ELL_CONTEXT_TEXTS; ++i) {
    char section[32];
    std::snprintf(section, sizeof section, "ContextTextAttrib-(%i)", static_cast<int>(i));
    ContextAttribute(ell.ContextAttributes[i]) = ContextAttributeDefault();
    ContextAttribute(ell.ContextAttributesLoaded[i]) = ContextAttributeDefault();
    TextAttribSettingsRead(section, &ContextAttribute(ell.ContextAttributes[i]),
                           &ContextAttribute(ell.ContextAttributesLoaded[i]));
    GetPrivateProfileStringA(section, "ConText", "", ell.ContextTexts[i], ELL_CONTEXT_TEXT_SIZE, file.c_str());
    std::memcpy(ell.ContextTextsLoaded[i], ell.ContextTexts[i], ELL_CONTEXT_TEXT_SIZE);
  }
  for (int32_t i = 0; i < 2; ++i) {
    char section[32];
    std::snprintf(section, sizeof section, "SinglText-(%i)", static_cast<int>(1 - i));
    GetPrivateProfileStringA(section, "SetText", "", ell.SingleTexts[i], ELL_CONTEXT_TEXT_SIZE, file.c_str());
    std::memcpy(ell.SingleTextsLoaded[i], ell.SingleTexts[i], ELL_CONTEXT_TEXT_SIZE);
  }
  g_ColourFlags = 0;
  for (const ColourFlag& f : kColourFlags) {
    char value[4] = {};
    GetPrivateProfileStringA("DataModulColor", f.key, "-", value, sizeof value, file.c_str());
    if (value[0] == '+') g_ColourFlags |= f.bit;
  }
  g_ColourFlagsRead = g_ColourFlags;
  MarkerSettingsLoad();
}

void ModuleGridsSave() {
  const std::string file = UserIni();
  // The grids, texts and colours go into the user's settings in one rewrite, not one a key.
  PlatformProfileBatchBegin();
  for (int32_t i = 0; i < kGridSlots; ++i) {
    char key[32];
    const Grid& g = g_Grids[i];
    Grid& read = g_GridsRead[i];
    if (g.x != read.x) {
      std::snprintf(key, sizeof key, "Grid-X-[%i]", static_cast<int>(i));
      WriteNumber(kGrids, key, "%.4f", g.x, file);
    }
    if (g.y != read.y) {
      std::snprintf(key, sizeof key, "Grid-Y-[%i]", static_cast<int>(i));
      WriteNumber(kGrids, key, "%.4f", g.y, file);
    }
    if (g.mode != read.mode) {
      std::snprintf(key, sizeof key, "Point-Mod-[%i]", static_cast<int>(i));
      WriteNumber(kGrids, key, "%.0f", g.mode, file);
    }
    read = g;
  }
  Ell& ell = EllRecord();
  SettingsFileSet(file.c_str());
  for (int32_t i = 0; i < ELL_CONTEXT_TEXTS; ++i) {
    // An entry without a text is not kept.
    if (!ell.ContextTexts[i][0]) continue;
    char section[32];
    std::snprintf(section, sizeof section, "ContextTextAttrib-(%i)", static_cast<int>(i));
    TextAttribSettingsWrite(section, &ContextAttribute(ell.ContextAttributesLoaded[i]),
                            &ContextAttribute(ell.ContextAttributes[i]));
    std::memcpy(ell.ContextAttributesLoaded[i], ell.ContextAttributes[i], ELL_TEXT_ATTRIBUTE_SIZE);
    if (std::strcmp(ell.ContextTexts[i], ell.ContextTextsLoaded[i]) == 0) continue;
    WritePrivateProfileStringA(section, "ConText", ell.ContextTexts[i], file.c_str());
    std::memcpy(ell.ContextTextsLoaded[i], ell.ContextTexts[i], ELL_CONTEXT_TEXT_SIZE);
  }
  for (int32_t i = 0; i < 2; ++i) {
    if (std::strcmp(ell.SingleTexts[i], ell.SingleTextsLoaded[i]) == 0) continue;
    char section[32];
    std::snprintf(section, sizeof section, "SinglText-(%i)", static_cast<int>(1 - i));
    WritePrivateProfileStringA(section, "SetText", ell.SingleTexts[i], file.c_str());
    std::memcpy(ell.SingleTextsLoaded[i], ell.SingleTexts[i], ELL_CONTEXT_TEXT_SIZE);
  }
  for (const ColourFlag& f : kColourFlags)
    if ((g_ColourFlags ^ g_ColourFlagsRead) & f.bit)
      WritePrivateProfileStringA("DataModulColor", f.key, (g_ColourFlags & f.bit) ? "+" : "-", file.c_str());
  g_ColourFlagsRead = g_ColourFlags;
  MarkerSettingsSave();
  PlatformProfileBatchEnd();
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void CheckVOLMARKMenu(int32_t barKind, int32_t flag, int32_t toolState) {
  SetReveRozaraTools(toolState);
  const bool field = FieldOpen();
  const bool moduleBar = barKind == 1001;
  HMENU bar = moduleBar ? (field ? MenuBars().volmark : MenuBars().sec) : (field ? MenuBars().root : MenuBars().minSec);
  if ((moduleBar && flag == 0) || (!moduleBar && flag != 0)) ModuleMenuEnable();
  if (!bar || !ShellMainWindow()) return;
  g_CurrentBar = bar;
  SetMenu(ShellMainWindow(), bar);
  DrawMenuBar(ShellMainWindow());
}

TARVO_EXPORT void ChangeVOLMARKToolBar(int32_t module, int32_t toolbarId) {
  LayerSubWindow(0);
  ClearVolmarkToolbar();
  if (module) {
    CreateVolmarkToolbar(toolbarId);
    return;
  }
  SetVolmarkROOT_Toolbar(FieldOpen() ? 0 : 1);
  CreateVolmarkROOT_Toolbar();
}

TARVO_EXPORT int32_t GetVOLMARModulGrid(int32_t slot) {
  if (slot < 0 || slot >= kGridSlots || !ShellHost()) return -1;
  const Grid& g = g_Grids[slot];
  if (DrawingSettings* settings = ShellHost()->DrawingSettingsRecord) {
    settings->GridStepX = g.x;
    settings->GridStepY = g.y;
  }
  if (BaseState* state = HostBaseState(ShellHost())) state->PointMod = g.mode;
  return g.mode;
}

TARVO_EXPORT int32_t SetVOLMARModulGrid(int32_t slot) {
  if (slot < 0 || slot >= kGridSlots || !ShellHost()) return -1;
  Grid& g = g_Grids[slot];
  if (const DrawingSettings* settings = ShellHost()->DrawingSettingsRecord) {
    g.x = settings->GridStepX;
    g.y = settings->GridStepY;
  }
  g.mode = DrawingPointMode();
  return g.mode;
}

TARVO_EXPORT void ModuleMenuEnable(void) {
  if (!ShellHost()) return;
  const char* project = reinterpret_cast<const char*>(SystemPathsRecord() + kPathsProjectName);
  const bool open = ProjectNamed(project) && CurrentFieldPlanKind() == 2;
  HMENU popup = MenuBars().root ? GetSubMenu(MenuBars().root, 0) : nullptr;
  const UINT state = MF_BYCOMMAND | (open ? MF_ENABLED : MF_GRAYED);
  if (popup) {
    for (int32_t command : kFieldModules) EnableMenuItem(popup, static_cast<UINT>(command), state);
    if (ShellHost()->SystemOptionBits & 0x400) EnableMenuItem(popup, IDM_VOLMARK_STATION_BUS, state);
  }
  SetVolmarkMainBar(open ? VOLMARK_BAR_ENABLED : VOLMARK_BAR_GREYED);
}
