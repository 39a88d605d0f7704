// The analysis module's state file, its texts and the start and end of its work.
#include "analysis_state.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_data.h"
#include "pageprint/page_post_redraw.h"
#include "base/analysis_run.h"
#include "diradar_page_redraw.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/main_window_title.h"
#include "qualified_db.h"
#include "raster/wires/circuit_data.h"
#include "raster/wires/circuit_pages.h"
#include "raster/wires/raster_page_check.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kSoundSection[] = "Sounds";
constexpr char kSoundKey[] = "Analyze";
constexpr int32_t kAnalysisToolButton = 32103;
constexpr int kTitleBlockPlanKind = 12;

template <size_t N>
void Default(char (&buffer)[N], const char* utf8) {
  std::snprintf(buffer, N, "%s", cp1250::FromUtf8(utf8).c_str());
}

template <size_t N>
void FromShell(int32_t id, char (&buffer)[N]) {
  char text[N + 1] = "";
  ElSysString(id, text, static_cast<int32_t>(N));
  if (text[0]) std::snprintf(buffer, N, "%s", text);
}

template <size_t N>
void FromPlanTexts(int32_t id, char (&buffer)[N]) {
  char text[N + 1] = "";
  PlanString(id, text, static_cast<int32_t>(N));
  if (text[0]) std::snprintf(buffer, N, "%s", text);
}

template <size_t N>
void FromModule(int32_t id, char (&buffer)[N]) {
  const std::string text = ModuleString(id, buffer, static_cast<int32_t>(N));
  std::snprintf(buffer, N, "%s", text.c_str());
}

const char* const kModuleDefaults[31] = {
    "Hely", "Kábelek alaphelyzetbe állítása", "Kábel elemzés", "Kábel sorszámozás",
    "Kábel Alfanumerikus azonosítók", "Kábel poziciók", "Lapkapcsolat alaphelyzet",
    "Lap és mező kapcsolat elemzés", "Körvezeték referencia alaphelyzet", "Körvezeték referencia elemzés",
    "Szerelésihelyek alaphelyzet", "Szerelésihelyek kigyüjtése", "Körvezeték lista alaphelyzet",
    "Körvezeték kigyüjtése", "Átkötéspontok alaphelyzet", "Átkötéspont elemzés",
    "Átkötéspont optimalizálása", "Készülék referencia alaphelyzet", "Készülék referencia elemzés",
    "Kábel referencia elemzés", "Készülék szerelésihelyre gyüjtése", "Hibás mező!", "Csatlakozó mező",
    "Mezőkapcsolat: Mező", "- (?/?) Lapot/mezőt elhagyó!!!", "Ahová mutat  : Mező", "Honnan", "Hová", "Ér",
    "Sorszám", "Mező"};
const char* const kTerminalDefaults[10] = {
    "Sorkapocs alaphelyzet", "Sorkapocs elemzés", "Sorkapocs optimalizál", "Hely=%s, Léc=%s, Sorkapocs=%i",
    "Rögzitve", "Prioritás", "    Első  sorkapocshely", "Következő sorkapocshely", "Régi név", "  Új név"};

std::string UserIniPath() {
  const ApplDllVezMu* host = ModuleHost();
  return std::string(host ? host->InstallationRoot : "C:\\") + "TarvoWin32\\UserSettings\\User.ini";
}

void WorkBlocksFree() {
  DiradarModuleState& m = Diradar();
  for (int i = 0; i < kWorkBlockCount; ++i) {
    if (m.blocks[i]) TarvoMemFree(&m.blocks[i]);
    m.blockData[i] = nullptr;
  }
}

int WorkBlocksAllocate() {
  DiradarModuleState& m = Diradar();
  for (size_t i = 0; i < sizeof kAnalysisWorkBlockSizes / sizeof kAnalysisWorkBlockSizes[0]; ++i) {
    m.blockData[i] = static_cast<uint8_t*>(TarvoMemLock(&m.blocks[i], kAnalysisWorkBlockSizes[i]));
    if (!m.blockData[i]) return 1;
    std::memset(m.blockData[i], 0, kAnalysisWorkBlockSizes[i]);
  }
  return 0;
}

}  // namespace

const size_t kAnalysisWorkBlockSizes[10] = {27036, 1188734, 346120, 285702, 36726,
                                            631414, 149850, 983044, 36800, 335224};

DiradarModuleState& Diradar() {
  static DiradarModuleState state;
  return state;
}

std::string AnalysisText(int32_t id, const char* utf8) { return ModuleString(id, cp1250::FromUtf8(utf8).c_str()); }

int32_t SettingsWord(int offset) {
  const uint8_t* s = ModuleSettingsRecord();
  if (!s) return 0;
  int32_t value;
  std::memcpy(&value, s + offset, sizeof value);
  return value;
}

void SettingsWordSet(int offset, int32_t value) {
  uint8_t* s = ModuleSettingsRecord();
  if (!s || SettingsWord(offset) == value) return;
  std::memcpy(s + offset, &value, sizeof value);
  s[0] = 1;
}

uint8_t SettingsByte(int offset) {
  const uint8_t* s = ModuleSettingsRecord();
  return s ? s[offset] : 0;
}

void SettingsByteSet(int offset, uint8_t value) {
  uint8_t* s = ModuleSettingsRecord();
  if (!s || s[offset] == value) return;
  s[offset] = value;
  s[0] = 1;
}

bool TerminalPotentialCheck() { return (SettingsByte(kTerminalOptionByte) & 1) != 0; }
bool StrictTerminalNames() { return (SettingsByte(kTerminalOptionByte) & 2) != 0; }

int32_t TerminalSymbolCapacity(int32_t symbol) {
  if (symbol < 2 || symbol > 5) return 1;
  const int32_t capacity = SettingsByte(kTerminalCapacityBytes + symbol - 2);
  return capacity >= 1 && capacity <= 4 ? capacity : 1;
}

std::string DiradarSysStaPath() {
  const ApplDllVezMu* host = ModuleHost();
  return std::string(host ? host->InstallationRoot : "C:\\") + "TarvoWin32\\Volmark\\DiradarSys.Sta";
}

int DiradarSysStaRead(DiradarSysSta& record, const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  // One byte more than the record shows a longer file: neither is this record.
  uint8_t bytes[sizeof(DiradarSysSta) + 1];
  DWORD got = 0;
  const BOOL read = ReadFile(file, bytes, sizeof bytes, &got, nullptr);
  CloseHandle(file);
  if (!read || got != sizeof(DiradarSysSta)) return 1;
  std::memcpy(&record, bytes, sizeof record);
  record.state = kSysStaUnchanged;
  return 0;
}

int DiradarSysStaWrite(const DiradarSysSta& record, const std::string& path) {
  if (record.state == kSysStaUnchanged) return 0;
  DiradarSysSta copy = record;
  SaveDataState(path.c_str(), &copy, sizeof copy);
  return copy.state == kSysStaUnchanged ? 0 : 1;
}

void AnalysisSoundRead() {
  DiradarModuleState& m = Diradar();
  // Without the key the sound is on.
  m.soundFlag = m.soundSaved = 1;
  SettingsFileSet(UserIniPath().c_str());
  SettingIntRead(kSoundSection, kSoundKey, &m.soundFlag, &m.soundSaved, 0, 1);
  SettingsFileSet(nullptr);
}

void AnalysisSoundWrite() {
  DiradarModuleState& m = Diradar();
  SettingsFileSet(UserIniPath().c_str());
  SettingIntWrite(kSoundSection, kSoundKey, m.soundSaved, m.soundFlag);
  SettingsFileSet(nullptr);
  m.soundSaved = m.soundFlag;
}

void AnalysisTextsDefaults(AnalysisTexts& t) {
  Default(t.none, "Nincs");
  Default(t.unnamed, "Nincs elnevezve");
  Default(t.noType, "Típus nélkül");
  Default(t.typeless, "Nincs tipusa");
  Default(t.shown, "Megjelenített");
  Default(t.panel, "Paneles");
  Default(t.smallPanel, "Kispaneles");
  Default(t.planned, "Tervezett");
  Default(t.rail, "léc");
  Default(t.fieldLabel, "Mező:");
  Default(t.front, "eleje");
  Default(t.back, "vége");
  Default(t.pageSave, "Lap mentés!");
  Default(t.pageLoad, "Lap betöltés!");
  Default(t.cable, "Kábel");
  Default(t.core, "ér");
  Default(t.device, "Készülék");
  Default(t.type, "Típus");
  Default(t.data, "Adat");
  Default(t.word7, ".......");
  Default(t.existing, "Meglévő");
  Default(t.used, "Felhasznált");
  Default(t.dismantle, "Bontandó");
  Default(t.replace, "Cserélendő");
  Default(t.fieldWord, "mező");
  Default(t.fieldLeaving, "Mezőt el.:");
  Default(t.pageLeaving, "Lapot el.:");
  Default(t.place, "Hely");
  for (int i = 0; i < 31; ++i) Default(t.moduleTexts[i], kModuleDefaults[i]);
  for (int i = 0; i < 10; ++i) Default(t.terminalTexts[i], kTerminalDefaults[i]);
  for (auto& w : t.stateWords) Default(w, "................");
  Default(t.normal, "Alap");
  Default(t.reversed, "Fordított");
}

void FillAnalysisPhaseTexts() {
  AnalysisTexts& t = Diradar().texts;
  for (int i = 0; i < 31; ++i) FromModule(168 + i, t.moduleTexts[i]);
  for (int i = 0; i < 10; ++i) FromModule(401 + i, t.terminalTexts[i]);
  for (int i = 0; i < 3; ++i) FromModule(25 + i, t.stateWords[i]);
  FromModule(1719, t.normal);
  FromModule(1720, t.reversed);
  std::memcpy(t.place, t.moduleTexts[0], sizeof t.place - 1);
  t.place[sizeof t.place - 1] = 0;
}

namespace {

// The bit of the host's second option word that turns the selection display off: the
// analysis edits nothing on the screen.
constexpr int32_t kSelectionDisplayOff = 0x2;

void RasterDamagedToErrorList(int32_t page) { ErrorListAddMessage(kAnalysisRasterDamaged, page, 0, 0); }

}  // namespace

void AnalysisPageServicesInstall(bool install) {
  raster::CircuitPageServicesInstall(install);
  raster::RasterPageDamageReportSet(install ? RasterDamagedToErrorList : nullptr);
}

int LoadAnalysisSysState() {
  DiradarModuleState& m = Diradar();
  CheckVOLMARKToolBar(kAnalysisToolButton, 0);
  SetProjectPagesProhibid(1);
  DiradarSysStaRead(m.sta, DiradarSysStaPath());
  ApplDllVezMu* host = ModuleHost();
  HWND main = ModuleMainWindow();
  const std::string folder = std::string(host ? host->InstallationRoot : "C:\\") + "TarvoWin32\\";
  std::snprintf(m.installFolder, sizeof m.installFolder, "%s", folder.c_str());
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  AnalysisTexts& t = m.texts;
  AnalysisTextsDefaults(t);
  const struct {
    int32_t id;
    char* buffer;
    int32_t size;
  } shell[] = {{121, t.none, sizeof t.none},         {122, t.unnamed, sizeof t.unnamed},
               {139, t.noType, sizeof t.noType},     {109, t.typeless, sizeof t.typeless},
               {146, t.shown, sizeof t.shown},       {147, t.panel, sizeof t.panel},
               {148, t.smallPanel, sizeof t.smallPanel}, {200, t.planned, sizeof t.planned},
               {180, t.rail, sizeof t.rail},         {106, t.fieldLabel, sizeof t.fieldLabel},
               {229, t.front, sizeof t.front},       {230, t.back, sizeof t.back},
               {150, t.pageSave, sizeof t.pageSave}, {149, t.pageLoad, sizeof t.pageLoad},
               {161, t.cable, sizeof t.cable},       {232, t.core, sizeof t.core},
               {158, t.device, sizeof t.device},     {163, t.type, sizeof t.type},
               {194, t.data, sizeof t.data},         {254, t.word7, sizeof t.word7},
               {140, t.existing, sizeof t.existing}, {141, t.used, sizeof t.used},
               {255, t.dismantle, sizeof t.dismantle}, {519, t.replace, sizeof t.replace}};
  for (const auto& s : shell) {
    char text[64] = "";
    ElSysString(s.id, text, s.size);
    if (text[0]) std::snprintf(s.buffer, static_cast<size_t>(s.size), "%s", text);
  }
  FromPlanTexts(124, t.fieldWord);
  FromPlanTexts(143, t.fieldLeaving);
  FromPlanTexts(144, t.pageLeaving);
  FillAnalysisPhaseTexts();
  if (WorkBlocksAllocate() != 0) return 1;
  if (ModuleDataOpen() != 0) return 1;
  if (host) host->MouseModeBits |= kSelectionDisplayOff;
  if (StampMemoryAlloc(kTitleBlockPlanKind) == 0) return 1;
  // The current field's mounting places, which the circuit data open reads with the rest.
  if (FieldUnit().fieldOpen) {
    const FieldStateRecord& state = CurrentFieldState();
    if (PlacesRead(state.placeNumber, state.placeMark) == -1) return 1;
  }
  if (raster::CircuitDataOpen() != 0) return 1;
  AnalysisPageServicesInstall(true);
  if (host) {
    host->PostRedrawHook = pageprint::PagePostRedraw;
    host->PreRedrawHook = PagePreRedraw;
  }
  AnalysisTitleBlockLoad(CurrentFieldState().pageKind, CurrentFieldState().pageNumber);
  PageCountsLoad();
  LoadPlanDataList();
  FieldStatesRead(0);
  SetMainWindowTitle(0);
  AnalysisSoundRead();
  return 0;
}

void SaveAnalysisSysState() {
  DiradarModuleState& m = Diradar();
  // The planning time of a changed field is saved by the project's close below, once.
  // The analysis edits no page on the screen: the drawing holds the last page a run or a
  // total generation loaded, drew or cleared, which is no drawing of the designer's. The
  // project's close must not store it as the field's current page, and the clearing of
  // the drawing at the module's end must leave nothing for the program's close to offer
  // to save.
  ApplDllVezMu* host = ModuleHost();
  auto drawingUnchanged = [host] {
    if (host && host->DrawingPositionRecord) host->DrawingPositionRecord->changed = 0;
  };
  if (host) {
    host->PostRedrawHook = nullptr;
    host->PreRedrawHook = nullptr;
  }
  drawingUnchanged();
  // The project's settings, which the dialogs edited (phases, log options, cable
  // identifiers, field marks), are written while the project is still open.
  ProjectStateSave(CurrentProjectSettings());
  AnalysisPageServicesInstall(false);
  ModuleDataClose();
  StampMemoryFree();
  SetMainWindowTitle(0);
  all_grafik_layers_clear();
  drawingUnchanged();
  CloseAllQualifiedDataBase(ModuleMainWindow());
  DataBaseStop();
  DiradarSysStaWrite(m.sta, DiradarSysStaPath());
  AnalysisSoundWrite();
  WorkBlocksFree();
  CheckVOLMARKToolBar(kAnalysisToolButton, 1);
  SetProjectPagesProhibid(0);
}
