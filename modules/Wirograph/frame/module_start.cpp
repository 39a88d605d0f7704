// Module start and end of the circuit diagram module: the resource library and help
// name, the nine block buttons that take over slots 27-35 of the host toolbar, the
// module toolbar and menu, the project and field data, the module texts and working
// memory, the redraw hook; and the end that undoes all of it. A failing start posts
// the shared "finished" command, which makes the dispatcher end the module again.
#include "boxes/box_display.h"
#include "boxes/box_model.h"
#include "iec/cross_links.h"
#include "raster/base/module_run.h"
#include "raster/base/module_texts.h"
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "blockfiles/block_redirect.h"
#include "blocks/redirect_catalogue.h"
#include "attributes/selection_commands.h"
#include "attributes/tool_windows.h"
#include "raster/connections/link_jump.h"
#include "devices/multi_part_placing.h"
#include "devices/symbol_position.h"
#include "raster/wires/page_links.h"
#include "raster/wires/circuit_pages.h"
#include "frame/wirograph_field_selection.h"
#include "raster/connections/field_switch.h"
#include "raster/wires/page_renumber.h"
#include "raster/wires/raster_point_input.h"
#include "frame/circuit_module.h"
#include "frame/module_shell.h"
#include "frame/frame_utils.h"
#include "frame/module_data_start.h"
#include "moduleentry/module_entry.h"
#include "frame/module_toolbar.h"
#include "frame/raster_redraw.h"
#include "raster/wires/bus_wires.h"
#include "raster/wires/marks.h"
#include "marked_plans.h"
#include "frame/user_settings.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/logical_page_store.h"
#include "message_box.h"
#include "optical_data.h"
#include "parts/part_move.h"
#include "paths.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module.h"
#include "plans/page_lock.h"
#include "plandata/plan_data.h"
#include "plans/device_placement.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/project_database.h"
#include "logical/symbol_buffer.h"
#include "stores/field_records.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/field_page_offsets.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_graphics.h"
#include "toolbar_state.h"
#include "undo.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "wirograph.h"
#include "frame/application_hook.h"
#include "templates/plan_mark_order.h"
#include "raster/wires/raster_symbols.h"
#include "wirecommands/drawn_wire_commands.h"
#include "raster/wires/logical_symbols.h"
#include "ui/field_buttons.h"

using namespace modulekit;
using namespace modulelib;

const BlockIconEntry kBlockIconTable[kBlockButtons] = {
    {"AramTot", 25001, 0},  {"AramArea", 25002, 0}, {"AramLock", 25005, 0},
    {"AramSave", 25004, 0}, {"AramLoad", 25003, 1}, {"AramCopy", 25007, 1},
    {"AramMove", 25006, 1}, {"AramDel", 25009, 1},  {"AramMozg", 25008, 1},
};

namespace {

constexpr UINT kFinished = 21002;
constexpr int32_t kToolWindowKeptBit = 0x100;
constexpr int32_t kWorkBlockBytes = 27036;
constexpr int32_t kDeviceBlockBytes = 128000;
constexpr int32_t kUndoBufferMark = 700;
constexpr int32_t kModuleGridSlot = 2;
constexpr int32_t kCircuitMenuNumber = 2;
constexpr int32_t kPageLimit = 512;
constexpr uint32_t kStopIcon = 16;

// The module toolbar: page work, then the placements of the circuit diagram. Bitmap ids
// of the resource library; 0 is a separator.
constexpr int32_t kBarCommands[] = {13003, 13004, 13005, 1003,  0,     13019, 13027, 13020,
                                    13022, 13023, 13024, 13017, 0,     13030, 13031, 13042};
constexpr int32_t kBarBitmaps[] = {301, 302, 303, 304, 0, 305, 306, 307,
                                   308, 309, 310, 311, 0, 312, 313, 314};
static_assert(sizeof kBarCommands == sizeof kBarBitmaps);

// Items of the devices pull-down (position 1) that need an open field, by position.
constexpr int32_t kDeviceItemPositions[] = {1, 2, 3, 4, 5, 9, 22, 11, 24, 25};
constexpr int32_t kBlockEditItems[] = {25003, 25006, 25007, 25008, 25009};

RootIconEntry* HostSlot(int32_t slot) {
  ApplDllVezMu* host = ModuleHost();
  if (!host || !host->RootIconTable || slot < 0 || slot >= ROOT_ICON_COUNT) return nullptr;
  return static_cast<RootIconEntry*>(host->RootIconTable) + slot;
}

void PostFinished() {
  if (HWND main = ModuleMainWindow()) PostMessageA(main, WM_COMMAND, kFinished, 0);
}

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

void EnableItem(HMENU menu, UINT item, UINT by, bool enabled) {
  EnableMenuItem(menu, item, by | (enabled ? MF_ENABLED : MF_GRAYED));
}

void FieldDataRelease() {
  DataBaseUnitCloseQuiet(raster::kLogicalSymbolUnit);
  raster::LogicalSymbolDataBaseUnit() = -1;
  logical::SymbolDatabaseUnit() = -1;
  CloseQualifiedDataBase_Symbol(ModuleMainWindow(), 0);
}

int32_t LoadDataAndPages() {
  HWND main = ModuleMainWindow();
  ApplDllVezMu* host = ModuleHost();
  char dataPath[sizeof(ApplDllVezMu::InstallationRoot) + 16] = "";
  std::snprintf(dataPath, sizeof dataPath, "%sTarvoWin32\\", host ? host->InstallationRoot : "");
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", dataPath) < 0) return 1;
  CircuitModuleState& m = CircuitModule();
  if (!TarvoMemLock(&m.workBlock, kWorkBlockBytes)) return 1;
  if (AllocDeviceMemory() != 0) return 1;
  if (ModuleDataOpen() != 0) return 1;
  if (WirographDataStart() != 0) return 1;
  raster::CircuitPageServicesInstall(true);
  raster::CircuitPageMovesInstall(true);
  CircuitFieldSelectionInstall(true);
  raster::CircuitFieldSwitchInstall(true);
  raster::CircuitTextsLoad();
  // The text attributes of placed symbols and device labels, of the project's database
  // display settings.
  SymbolTextSettingsLoad();
  if (!StampMemoryAlloc(kCircuitMenuNumber)) return 1;
  // The module's title block spills into a file of its own, by which the page print
  // library also knows it; no other module's title block shares it.
  if (RecordBufferDesc& stamp = Stamp().buffer; !stamp.spillOpen)
    std::snprintf(stamp.spillName, sizeof stamp.spillName, "%s", "Ziradad.tmp");
  if (!LoadOpticalDataBase(main)) return 1;
  std::memset(m.pickPositions, 0, sizeof m.pickPositions);
  StampFileLoad(CurrentFieldState().pageKind, CurrentPage(), 1);
  NumberMapRead();
  PageCountsLoad();
  FieldPageNumberOffsetsLoad();
  LoadPlanDataList();
  if (IsDiffrent(4)) {
    if (host && (host->ModuleOptionBits & 0x20)) FieldUnit().fieldOpen = 0;
    DifferencePagesScan();
  }
  // Whether the page may be edited: the field is open and, in difference mode, the
  // difference is not shown read-only.
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(FieldOpenFlag())));
  PageTitlesLoad();
  CurrentPageSet(CurrentPage());
  CurrentFieldNameTake(CurrentProjectSettings());
  // The field states are the project's, kept in the project data file.
  FieldStatesRead(0);
  raster::LoadFieldLinks("CURRENT-LOGICAL", FieldUnit().currentField);
  return 0;
}

void SettingsRead() {
  BoxSwitches& box = BoxModuleSwitches();
  int32_t saved = 0;
  SettingIntRead("AnimateCursor", "IsAnimate", &box.animateCursor, &saved, 0, 1);
  SettingIntRead("BoxConnectMod", "IsBoxConnect", &box.boxConnect, &saved, 0, 1);
  raster::BusWireModesLoadSave(1);
  DevicePartMoveSettings(1);
  LoadBoxDisplaySettings();
  PlanSignOrderSettingsRead();
}

void HooksInstall() {
  if (ApplDllVezMu* host = ModuleHost()) {
    host->PostRedrawHook = RasterPageRedraw;
    host->PreRedrawHook = PageRedrawPreHook;
  }
  CircuitApplicationHookInstall(true);
  if (Ell* ell = ModuleEll()) ell->SelectionMenuProc = BuildSelectionContextMenu;
  raster::RasterDrawnWires() = raster::RasterDrawnWireHooks{DrawnWiresRelayBetween, DrawnWireJoin};
  // The device routines erase and draw a device's parts on the page through its cells.
  DeviceCellMarkHookSet(logical::LogicalCellRedraw);
  if (ApplDllVezMu* host = ModuleHost(); host && PositionEchoOn(*host)) host->CoordinateTextProc = raster::AramutPozicioEcho;
}

void HooksRemove() {
  ApplDllVezMu* host = ModuleHost();
  if (host && host->PostRedrawHook == RasterPageRedraw) host->PostRedrawHook = nullptr;
  if (host && host->PreRedrawHook == PageRedrawPreHook) host->PreRedrawHook = nullptr;
  CircuitApplicationHookInstall(false);
  raster::RasterDrawnWires() = raster::RasterDrawnWireHooks{};
  if (Ell* ell = ModuleEll(); ell && ell->SelectionMenuProc == BuildSelectionContextMenu) ell->SelectionMenuProc = nullptr;
  DeviceCellMarkHookSet(nullptr);
  // The echo lives in this module: the graphic base must not call it once it is gone.
  if (host && host->CoordinateTextProc == raster::AramutPozicioEcho) host->CoordinateTextProc = nullptr;
}

}  // namespace

void CurrentFieldNameTake(ProjectSettingsRecord& settings) {
  const int32_t field = settings.currentField;
  if (field <= 0) return;
  constexpr size_t kEntry = sizeof settings.generalFieldText;
  RecordTextCopyChars(settings.generalFieldText, kEntry, settings.fieldTexts + kEntry * (field - 1), kEntry - 1);
}

bool PositionEchoOn(const ApplDllVezMu& host) {
  return raster::ElectricalRasterMode(host);
}

std::vector<int32_t> CircuitToolbarCommands() {
  std::vector<int32_t> commands(std::begin(kBarCommands), std::end(kBarCommands));
  for (const BlockIconEntry& button : kBlockIconTable) commands.push_back(button.command);
  return commands;
}

// What the module's data open set up, released in the reverse order: the host's hooks
// into the module first, so that nothing reaches it while it is taken down, then the
// marks and the settings the module keeps, then its data.
void CircuitModuleRelease() {
  HooksRemove();
  CircuitToolWindowsClose();
  raster::ClearMarkList();
  raster::BusWireModesLoadSave(0);
  DevicePartMoveSettings(0);
  SaveBoxDisplaySettings();
  CircuitModuleState& m = CircuitModule();
  CloseCircuitModuleData();
  raster::CircuitPageServicesInstall(false);
  raster::CircuitPageMovesInstall(false);
  CircuitFieldSelectionInstall(false);
  raster::CircuitFieldSwitchInstall(false);
  logical::LogicalPageFree();
  StampMemoryFree();
  DataBaseStop();
  LinkListClear();
  RemoveModuleMenu();
  SetVOLMARModulGrid(kModuleGridSlot);
  FreeDeviceMemory();
  // The field records of the last pasted block stay for its redirection until the next
  // block is read; the module's end is the last chance to give them back.
  circuit::BlockRecordsFree();
  TarvoMemFree(&m.workBlock);
  ChangeVOLMARKToolBar(0, 0);
  CheckVOLMARKMenu(0, 1, -1);
  m.ready = 0;
}

namespace {

void ToolbarSlotsRestore() {
  CircuitModuleState& m = CircuitModule();
  for (int32_t i = 0; i < kBlockButtons; ++i) {
    const SavedToolbarSlot& saved = m.savedSlots[i];
    int32_t command = 0;
    uint8_t flag = 0;
    SwapToolbarButton(kFirstBlockSlot + i, saved.icon, saved.command, saved.flag, &command, &flag);
    if (m.blockIcons[i]) DestroyIcon(m.blockIcons[i]);
    m.blockIcons[i] = nullptr;
  }
}

}  // namespace

// The difference entries after the module's pull-downs, so that the pull-downs keep the
// positions their enabling goes by. The shared routine puts them before the module's
// close entry, which this menu does not have: a passing anchor stands for it, and its
// separator, which would end the menu, goes before the entries instead.
void DifferenceItemsAppend(HMENU menu) {
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, kFinished, "");
  InsertDifferenceMenuItems(menu);
  DeleteMenu(menu, kFinished, MF_BYCOMMAND);
  const int count = GetMenuItemCount(menu);
  if (count > 0 && GetMenuItemID(menu, count - 1) == 0) DeleteMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION);
}

void PageRedrawPreHook(HDC dc) {
  if (!ProjectState().projectOpen) return;
  ModulePreRedraw(dc);
}

void CloseCircuitModuleData() {
  if (!ProjectState().projectOpen) return;
  // What was placed on the page since it was last stored is not lost with the module.
  PageNumberRegister(CurrentPage());
  NumberMapWrite();
  ProjectStateSave(CurrentProjectSettings());
  FieldDataRelease();
  ModuleDataClose();
}

CircuitModuleState& CircuitModule() {
  static CircuitModuleState state;
  return state;
}

int32_t FieldOpenFlag() { return FieldUnit().fieldOpen ? 1 : 0; }

// The module's part of the end, run by the module kit's shutdown while the module is
// started (the tool window, the option bit and the running command come first there).
void CircuitRelease() {
  if (!raster::CircuitRun().started) return;
  raster::CircuitRun().started = 0;
  CircuitModuleRelease();
  ToolbarSlotsRestore();
  PaintMainWindow();
}

void CircuitUnloadDetach() {
  HooksRemove();
  if (ApplDllVezMu* host = ModuleHost()) {
    // The paste redraw of a floating dialog left open.
    if (host->PostRedrawHook == SymbolPasteRedrawHook || host->PostRedrawHook == MultiPartPasteRedrawHook)
      host->PostRedrawHook = nullptr;
  }
  circuit::BlockRecordsFree();
  ModuleUnloadDetach();
}

void PaintMainWindow() {
  if (HWND main = ModuleMainWindow()) SendMessageA(main, WM_PAINT, 0, 0);
}

HICON SwapToolbarButton(int32_t slot, HICON icon, int32_t command, uint8_t flag, int32_t* oldCommand,
                        uint8_t* oldFlag) {
  RootIconEntry* entry = HostSlot(slot);
  if (!entry) return nullptr;
  HICON old = entry->Icon;
  if (oldCommand) *oldCommand = entry->CommandId;
  if (oldFlag) *oldFlag = entry->Greyable;
  entry->Icon = icon;
  entry->CommandId = command;
  entry->Greyable = flag;
  if (entry->Button) InvalidateRect(entry->Button, nullptr, TRUE);
  return old;
}

int32_t AllocDeviceMemory() {
  DeviceWorkBlock& device = CircuitModule().device;
  device.handle = GlobalAlloc(GMEM_FIXED, kDeviceBlockBytes);
  if (!device.handle) {
    BaseMessageBox(GetFocus(), "KeszMemLock 01", "ERROR", kStopIcon);
    return 1;
  }
  device.data = static_cast<uint8_t*>(GlobalLock(device.handle));
  if (!device.data) {
    BaseMessageBox(GetFocus(), "KeszMemLock 02", "ERROR", kStopIcon);
    return 1;
  }
  device.used = 0;
  device.undo = CreateUndoBuffer();
  int32_t mark = 0;
  if (device.undo) std::memcpy(&mark, device.undo, sizeof mark);
  return device.undo && mark == kUndoBufferMark ? 0 : 1;
}

void FreeDeviceMemory() {
  DeviceWorkBlock& device = CircuitModule().device;
  if (device.handle) {
    GlobalUnlock(device.handle);
    GlobalFree(device.handle);
  }
  if (device.undo) ReleaseUndoBuffer(device.undo);
  device = DeviceWorkBlock{};
}

void StartModule() {
  CircuitModuleState& m = CircuitModule();
  char path[260];
  SetSystemRcName("\\TarvoWin32\\Volmark\\Wirograph", path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  if (!resources) {
    BaseMessageBox(ModuleMainWindow(), path, "LoadLibrary ERROR", kStopIcon);
    PostFinished();
    return;
  }
  ModuleResourceInstance() = resources;
  SetModulRc(resources);
  SetSystemHelpName("Logical", raster::CircuitRun().helpFile, sizeof raster::CircuitRun().helpFile);
  for (int32_t i = 0; i < kBlockButtons; ++i) m.blockIcons[i] = LoadIconA(resources, kBlockIconTable[i].name);
  for (int32_t i = 0; i < kBlockButtons; ++i) {
    SavedToolbarSlot& saved = m.savedSlots[i];
    saved.icon = SwapToolbarButton(kFirstBlockSlot + i, m.blockIcons[i], kBlockIconTable[i].command,
                                   kBlockIconTable[i].flag, &saved.command, &saved.flag);
  }
  PaintMainWindow();
  raster::CircuitRun().started = 1;
  ModuleDataSetUp() = 1;
  if (InitCircuitModule() != 0) {
    PostFinished();
    return;
  }
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits &= ~kToolWindowKeptBit;
}

int32_t InitCircuitModule() {
  CheckVOLMARKMenu(1001, 0, 1);
  ChangeVOLMARKToolBar(1, 0);
  AddVOLMARKToolBar(ModuleResourceInstance(), kBarCommands, kBarBitmaps,
                    static_cast<int32_t>(sizeof kBarCommands / sizeof kBarCommands[0]));
  LoadModuleMenu();
  GetVOLMARModulGrid(kModuleGridSlot);
  if (LoadDataAndPages() != 0) return 1;
  SettingsRead();
  HooksInstall();
  UpdateModuleToolbar();
  EnabledToolBarAll();
  // The translation buttons need the host's translation table.
  PageModuleTranslationButtonsSet();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  QualifiedVersionsRecord versions{};
  CheckPlanQualifiedVersions(ModuleMainWindow(), 0, -1, -1, FieldUnit().unit, &versions);
  CircuitModule().ready = 1;
  return 0;
}

void EndCircuitModule() {
  // The kit's shutdown closes the tool window, keeps it open for the next module, ends
  // the running command, runs the module's release while it is started and frees the
  // resource library.
  circuit::RedirectCacheRelease();
  ModuleShutdown();
  SetModulRc(nullptr);
}

void LoadModuleMenu() {
  HWND main = ModuleMainWindow();
  HMENU bar = GetMenu(main);
  ModuleHostMenuBar() = bar;
  HMENU menu = LoadMenuA(ModuleResourceInstance(), "AramMenu");
  ModuleMenu() = menu;
  if (!menu || !bar) return;
  if (IsDiffrent(4)) DifferenceItemsAppend(menu);
  MadeVOLMARKOwnerDrawMenu(menu, kCircuitMenuNumber);
  char title[257] = "";
  LoadStringA(ModuleResourceInstance(), 17, title, 256);
  InsertMenuA(bar, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(menu), title);
  DrawMenuBar(main);
}

void EnableModuleMenuItems(int32_t position) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const bool field = FieldOpenFlag() != 0;
  CheckRootModulMenu(menu, field ? 1 : 0, CurrentPage(), PageList().currentCount, kPageLimit);
  const bool potentials = field && PotentialsOn();
  switch (position) {
    case 1:
      if (HMENU devices = GetSubMenu(menu, 1)) {
        for (int32_t item : kDeviceItemPositions) EnableItem(devices, static_cast<UINT>(item), MF_BYPOSITION, field);
        EnableItem(devices, 14655, MF_BYCOMMAND, potentials);
      }
      if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
      CheckMarkeredModulMenu(menu);
      break;
    case 2: EnableItem(menu, 14656, MF_BYCOMMAND, potentials); break;
    case 4: EnableItem(menu, 14657, MF_BYCOMMAND, potentials); break;
    case 6:
      for (int32_t item : kBlockEditItems) EnableItem(menu, static_cast<UINT>(item), MF_BYCOMMAND, field);
      break;
    case 7: EnableItem(menu, 14658, MF_BYCOMMAND, PotentialsOn() != 0); break;
    default: break;
  }
}

BOOL circuit::ModuleDllEntry(HINSTANCE instance, DWORD reason, void* reserved) {
  modulelib::ModuleDllEntry(instance, reason, reserved);
  return TRUE;
}
