// The symbol window: its start and end around the base's borrowed drawing machinery,
// its menu, toolbar, floating and step menus, and the commands that load, add and save
// symbols.
#include "symbol_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base_command_ids.h"
#include "base_state.h"
#include "clipboard.h"
#include "cp1250.h"
#include "designation.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "floating_menus.h"
#include "host_base_state.h"
#include "message_box.h"
#include "page_memory_ext.h"
#include "paths.h"
#include "point_input.h"
#include "record_api.h"
#include "status_line.h"
#include "symbol_codec.h"
#include "symbol_command_ids.h"
#include "symbol_dialogs.h"
#include "symbol_table.h"
#include "undo.h"
#include "view.h"
#include "window_redraw.h"
#include "work_area_window.h"
#include "win32_commctrl.h"
#include "win32_ini.h"

namespace {

constexpr char kClass[] = "SzimbolCreate";
constexpr UINT kWindowEnded = WM_USER + 50;
constexpr int32_t kDrawingBytes = 128000;
constexpr int kToolbarId = 1998;
constexpr uint32_t kOwnerDrawnMenus = 0x4;  // the host's mouse mode word: menus drawn by the host

struct ToolButton {
  int command, bitmap;  // command 0: a separator
};
constexpr ToolButton kToolbar[25] = {{IDM_SYMBOL_WINDOW_OPEN, 501},
                                     {IDM_SYMBOL_WINDOW_REPLACE, 508},
                                     {IDM_SYMBOL_WINDOW_ADD, 509},
                                     {IDM_SYMBOL_WINDOW_SAVE, 733},
                                     {0, 0},
                                     {IDM_BASE_POLYLINE, 102},
                                     {IDM_BASE_RECTANGLE, 106},
                                     {0, 0},
                                     {IDM_BASE_CIRCLE_CENTRE, 201},
                                     {IDM_BASE_CIRCLE_TWO_POINTS, 202},
                                     {IDM_BASE_CIRCLE_THREE_POINTS, 203},
                                     {IDM_BASE_ARC_CENTRE, 204},
                                     {IDM_BASE_ARC_THREE_POINTS, 205},
                                     {0, 0},
                                     {IDM_BASE_FILLED_AREA, 402},
                                     {0, 0},
                                     {IDM_BASE_POLYLINE_DELETE, 114},
                                     {IDM_BASE_ARC_DELETE, 211},
                                     {IDM_BASE_FILL_DELETE, 407},
                                     {IDM_BASE_DRAWING_CLEAR, 765},
                                     {0, 0},
                                     {IDM_BASE_UNDO, 769},
                                     {IDM_BASE_REDO, 770},
                                     {0, 0},
                                     {IDM_SYMBOL_WINDOW_VIEW_FIT, 707}};
// The commands grayed while the host does not let the drawing be edited.
constexpr int kEditCommands[] = {IDM_SYMBOL_WINDOW_REPLACE,  IDM_SYMBOL_WINDOW_ADD,        IDM_SYMBOL_WINDOW_SAVE,
                                 IDM_BASE_POLYLINE,          IDM_BASE_RECTANGLE,           IDM_BASE_CIRCLE_CENTRE,
                                 IDM_BASE_CIRCLE_TWO_POINTS, IDM_BASE_CIRCLE_THREE_POINTS, IDM_BASE_ARC_CENTRE,
                                 IDM_BASE_ARC_THREE_POINTS,  IDM_BASE_FILLED_AREA,         IDM_BASE_POLYLINE_DELETE,
                                 IDM_BASE_ARC_DELETE,        IDM_BASE_FILL_DELETE,         IDM_BASE_DRAWING_CLEAR};
// The base's drawing, editing and undo commands, which the window hands to the base.
// The base has no command 102 of its own; the window hands it on all the same.
constexpr int kBaseCommands[] = {102,
                                 IDM_BASE_POLYLINE,
                                 IDM_BASE_CIRCLE_CENTRE,
                                 IDM_BASE_RECTANGLE,
                                 IDM_BASE_FILLED_AREA,
                                 IDM_BASE_ARC_CENTRE,
                                 IDM_BASE_CIRCLE_TWO_POINTS,
                                 IDM_BASE_CIRCLE_THREE_POINTS,
                                 IDM_BASE_ARC_THREE_POINTS,
                                 IDM_BASE_POLYLINE_DELETE,
                                 IDM_BASE_ARC_DELETE,
                                 IDM_BASE_FILL_DELETE,
                                 IDM_BASE_DRAWING_CLEAR,
                                 IDM_BASE_UNDO,
                                 IDM_BASE_REDO,
                                 IDM_BASE_REPEAT_LAST,
                                 IDM_STEP_POINT_DELETE,
                                 IDM_STEP_CLOSE_CONTINUE,
                                 IDM_STEP_CLOSE_EXIT,
                                 IDM_STEP_CLOSE_NEW_LINE,
                                 IDM_STEP_END_NEW_LINE,
                                 IDM_STEP_END_EXIT,
                                 IDM_STEP_DISCARD_NEW_LINE,
                                 IDM_STEP_DISCARD,
                                 IDM_BASE_UNDO_KEY,
                                 IDM_BASE_REDO_KEY,
                                 IDM_BASE_REPEAT_KEY};

struct Saved {
  HWND drawingWindow = nullptr;
  HostMenuHook floatingMenu = nullptr, stepMenu = nullptr;
  HostVoidHook toolbarCommand = nullptr;
  HostIntIntHook elementTool = nullptr;
  HostDcHook preRedraw = nullptr;
  HostVoidHook postRedraw = nullptr;
  uint8_t baseState[SYSTEM_STATE_IMAGE_SIZE] = {};
  uint8_t drawingSettings[sizeof(DrawingSettings)] = {};
  RecordPosition drawingPosition{}, pastePosition{};
  int32_t writeLayer = 1;
  char drawingFileName[260] = "";
  RECT workArea{}, workAreaScreen{}, cursorClip{};
  RecordBufferDesc* systemDrawing = nullptr;
  RecordBufferDesc* systemPaste = nullptr;
  HDC moduleDrawDC = nullptr;
};

struct Module {
  ApplDllVezMu* host = nullptr;
  HINSTANCE resources = nullptr;
  HINSTANCE self = nullptr;
  char help[260] = "";
  HWND window = nullptr;
  HWND toolbar = nullptr;
  // The window's device context, which the base draws the symbol's drawing into while the
  // window is open (the base's screen drawing goes to the main window otherwise).
  HDC drawDc = nullptr;
  bool open = false;
  int32_t kind = 0, number = 1;              // the symbol edited
  int32_t sourceKind = 0, sourceNumber = 1;  // the symbol last loaded
  bool changed = false;
  bool paintAllowed = false;
  bool optionBit2 = false;
  RecordBufferDesc drawing{}, paste{};
  bool buffersMade = false;
  Saved saved;
  std::vector<MenuEntry> menuEntries;
  char stepTexts[9][40] = {};
  bool stepTextsLoaded = false;
  int32_t grid = 5, brushPie = 0;
  // The toolbar's tooltip texts are longer than the notice's own 80 bytes.
  char tooltip[144] = "";
};

Module g;

HINSTANCE SelfInstance() {
  static int anchor = 0;
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&anchor), &module);
  return module;
}

BaseState& State() { return *HostBaseState(g.host); }
BaseSymbolTable* Table() { return static_cast<BaseSymbolTable*>(g.host->BaseSymbolTable); }
bool EditAllowed() { return g.host->EditAllowed != 0; }

std::string ResourceString(int id, const char* fallback) {
  char text[300] = "";
  if (g.resources && LoadStringA(g.resources, static_cast<UINT>(id), text, sizeof text) > 0) return text;
  return fallback;
}

// String 1 formats the title with the kind (1..6) and the number.
std::string Caption() {
  char text[300];
  std::snprintf(text, sizeof text, ResourceString(1, "Szimbólum szerkesztése: %i. csoport %i. szimbólum").c_str(),
                g.kind + 1, g.number);
  return text;
}

void TitleShow() { SetWindowTextA(g.window, Caption().c_str()); }

void Redraw() {
  InvalidateRect(g.window, nullptr, FALSE);
  if (g.paintAllowed) WindowRedrawExt();
}

// --- the borrowed drawing ---------------------------------------------------------

void WorkAreaTake() {
  RECT client{}, frame{};
  GetClientRect(g.window, &client);
  GetWindowRect(g.window, &frame);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  RECT area{client.left + caption, client.top + 2 * caption, client.right - caption, client.bottom - caption};
  g.host->WorkAreaRect = area;
  g.host->WorkAreaScreenRect = frame;
  if (g.drawDc) {
    HRGN clip = CreateRectRgn(area.left, area.top, area.right - 1, area.bottom - 1);
    SelectClipRgn(g.drawDc, clip);
    DeleteObject(clip);
  }
}

void ScreenDcTake() {
  g.saved.moduleDrawDC = g.host->ModuleDrawDC;
  g.drawDc = GetDC(g.window);
  WorkAreaTake();
  g.host->ModuleDrawDC = g.drawDc;
}

void ScreenDcGiveBack() {
  if (!g.drawDc) return;
  g.host->ModuleDrawDC = g.saved.moduleDrawDC;
  ReleaseDC(g.window, g.drawDc);
  g.drawDc = nullptr;
}

void SymbolWindowPrepareHooks() {
  Saved& s = g.saved;
  s.drawingWindow = g.host->ActiveWindowRef ? *g.host->ActiveWindowRef : nullptr;
  s.floatingMenu = g.host->FloatingMenuHook;
  s.stepMenu = g.host->PointInputMenuHook;
  s.toolbarCommand = g.host->ToolbarCommandProc;
  s.elementTool = g.host->ElementCommandHook;
  s.preRedraw = g.host->PreRedrawHook;
  s.postRedraw = g.host->PostRedrawHook;
  s.workArea = g.host->WorkAreaRect;
  s.workAreaScreen = g.host->WorkAreaScreenRect;
  GetClipCursor(&s.cursorClip);
}

int32_t SymbolFloatingMenu(HMENU popup);
int32_t SymbolStepMenu(HMENU popup);
void SymbolToolbarRestore();

int32_t SymbolWindowPrepare() {
  SymbolWindowPrepareHooks();
  char prefix[300];
  std::snprintf(prefix, sizeof prefix, "%sSYM", g.host->WorkFolderPrefix);
  if (LockPageMemoryAllExt(&g.drawing, prefix, 1, kDrawingBytes, 1, "SYM01 Gr", "SYM02 Gr Lock") != 0) return 0;
  if (LockPageMemoryAllExt(&g.paste, prefix, 2, kDrawingBytes, 1, "SYM01 Gr", "SYM02 Gr Lock") != 0) {
    UnLockPageMemoryAll(&g.drawing);
    return 0;
  }
  g.buffersMade = true;
  Saved& s = g.saved;
  std::memcpy(s.baseState, HostBaseState(g.host), sizeof s.baseState);
  std::memcpy(s.drawingSettings, g.host->DrawingSettingsRecord, sizeof s.drawingSettings);
  if (g.host->DrawingPositionRecord) s.drawingPosition = *g.host->DrawingPositionRecord;
  if (g.host->PastePositionRecord) s.pastePosition = *g.host->PastePositionRecord;
  s.writeLayer = GetWriteLayer();
  std::memcpy(s.drawingFileName, g.host->DrawingFileName, sizeof s.drawingFileName);
  // The private drawing: a 200 x 200 page around its origin, a grid of 5.
  BaseState& state = State();
  DrawingSettings& settings = *g.host->DrawingSettingsRecord;
  state.GridStepX = state.GridStepY = g.grid;
  settings.GridStepX = settings.GridStepY = g.grid;
  settings.PaperWidth = settings.PaperHeight = 200;
  settings.OriginType = 1;
  settings.OriginX = settings.OriginY = -100;
  std::memset(settings.Title, 0, sizeof settings.Title);
  std::strcpy(settings.Title, "SZIMBOL");
  std::memset(g.host->DrawingFileName, 0, sizeof g.host->DrawingFileName);
  std::strcpy(g.host->DrawingFileName, "SZIMBOL");
  SetWriteLayer(1);
  g.kind = std::clamp(state.SymbolAttribSetting.kind, 0, 5);
  g.number = std::clamp(state.SymbolAttribSetting.number, 1, 36);
  g.sourceKind = g.kind, g.sourceNumber = g.number;
  g.host->PreRedrawHook = nullptr;
  g.host->PostRedrawHook = nullptr;
  g.host->FloatingMenuHook = SymbolFloatingMenu;
  g.host->PointInputMenuHook = SymbolStepMenu;
  g.host->ToolbarCommandProc = SymbolToolbarRestore;
  g.host->ElementCommandHook = nullptr;
  s.systemPaste = PasteDataAdressExt(&g.paste, 1);
  all_grafik_layers_clear();
  s.systemDrawing = DrawingDataAdressExt(&g.drawing, 1);
  all_grafik_layers_clear();
  return 1;
}

void SymbolWindowRestore() {
  Saved& s = g.saved;
  if (g.buffersMade) {
    PasteDataAdressExt(s.systemPaste, 1);
    DrawingDataAdressExt(s.systemDrawing, 1);
    std::memcpy(HostBaseState(g.host), s.baseState, sizeof s.baseState);
    std::memcpy(g.host->DrawingSettingsRecord, s.drawingSettings, sizeof s.drawingSettings);
    if (g.host->DrawingPositionRecord) *g.host->DrawingPositionRecord = s.drawingPosition;
    if (g.host->PastePositionRecord) *g.host->PastePositionRecord = s.pastePosition;
    SetWriteLayer(s.writeLayer);
    std::memcpy(g.host->DrawingFileName, s.drawingFileName, sizeof s.drawingFileName);
    UnLockPageMemoryAll(&g.paste);
    UnLockPageMemoryAll(&g.drawing);
    g.buffersMade = false;
    // The symbol last edited becomes the base's chosen one.
    State().SymbolAttribSetting.kind = g.kind;
    State().SymbolAttribSetting.number = g.number;
  }
  g.host->FloatingMenuHook = s.floatingMenu;
  g.host->PointInputMenuHook = s.stepMenu;
  g.host->ToolbarCommandProc = s.toolbarCommand;
  g.host->ElementCommandHook = s.elementTool;
  g.host->PreRedrawHook = s.preRedraw;
  g.host->PostRedrawHook = s.postRedraw;
  if (g.host->ActiveWindowRef) *g.host->ActiveWindowRef = s.drawingWindow;
  PaintMessageArea();
  SetSrollButtom();
}

// The page (-origin .. page - origin) widened by a and b, at one scale on both axes.
void SymbolViewFit(double a, double b) {
  const DrawingSettings& settings = *g.host->DrawingSettingsRecord;
  const double x0 = settings.OriginX - a, x1 = settings.OriginX + settings.PaperWidth + a;
  const double y0 = settings.OriginY - b, y1 = settings.OriginY + settings.PaperHeight + b;
  const RECT& area = g.host->WorkAreaRect;
  const double width = std::max<LONG>(1, area.right - area.left), height = std::max<LONG>(1, area.bottom - area.top);
  const double scale = std::max((x1 - x0) / width, (y1 - y0) / height);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double view[4] = {cx - scale * width / 2, cy - scale * height / 2, cx + scale * width / 2,
                          cy + scale * height / 2};
  SetWindowRect(view);
  SetLineViewWidht();
}

void SymbolLoad(bool add) {
  SymbolDecode(Table(), g.sourceKind, g.sourceNumber, add);
  g.changed = add || g.sourceKind != g.kind || g.sourceNumber != g.number ? g.changed : false;
  Redraw();
  g.paintAllowed = true;
}

// --- toolbar, menus ------------------------------------------------------------------

void ToolbarEnable(int command, bool on) { SendMessageA(g.toolbar, TB_ENABLEBUTTON, command, MAKELONG(on ? 1 : 0, 0)); }

void ToolbarReset() {
  if (!g.toolbar) return;
  for (const ToolButton& b : kToolbar)
    if (b.command) {
      SendMessageA(g.toolbar, TB_PRESSBUTTON, b.command, MAKELONG(0, 0));
      ToolbarEnable(b.command, true);
    }
  const bool edit = EditAllowed();
  const bool drawingChanged = g.host->DrawingPositionRecord && g.host->DrawingPositionRecord->changed;
  ToolbarEnable(IDM_SYMBOL_WINDOW_SAVE, (g.changed || drawingChanged) && edit);
  ToolbarEnable(IDM_BASE_UNDO, edit && Is_Undo_Command(1));
  ToolbarEnable(IDM_BASE_REDO, edit && Is_Undo_Command(2));
  if (!edit)
    for (int c : kEditCommands) ToolbarEnable(c, false);
}

void SymbolToolbarRestore() { ToolbarReset(); }

void ToolbarPress(int command) { SendMessageA(g.toolbar, TB_PRESSBUTTON, command, MAKELONG(1, 0)); }

void ToolbarCreate() {
  TBBUTTON buttons[25] = {};
  int image = 0;
  for (int i = 0; i < 25; ++i) {
    buttons[i].idCommand = kToolbar[i].command;
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = kToolbar[i].command ? TBSTYLE_BUTTON : TBSTYLE_SEP;
    buttons[i].iBitmap = kToolbar[i].command ? image++ : 0;
  }
  g.toolbar = CreateToolbarEx(g.window, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kToolbarId, 0, nullptr, 0, buttons,
                              25, 16, 16, 16, 16, sizeof(TBBUTTON));
  for (const ToolButton& b : kToolbar) {
    if (!b.command) continue;
    TBADDBITMAP bitmap{g.resources, static_cast<UINT_PTR>(b.bitmap)};
    SendMessageA(g.toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&bitmap));
  }
}

// The main ini's "BaseSymbol" settings of the window.
void SettingsRead() {
  const char* ini = g.host->MainIniPath;
  g.grid = std::clamp(static_cast<int32_t>(GetPrivateProfileIntA("BaseSymbol", "Grid", 5, ini)), 1, 10);
  g.brushPie = std::clamp(static_cast<int32_t>(GetPrivateProfileIntA("BaseSymbol", "BrushPie", 0, ini)), 0, 1);
}

void SettingsWrite() {
  const char* ini = g.host->MainIniPath;
  char text[16];
  const int grid = static_cast<int>(State().GridStepX);
  if (static_cast<int>(GetPrivateProfileIntA("BaseSymbol", "Grid", 5, ini)) != grid) {
    std::snprintf(text, sizeof text, "%i", grid);
    WritePrivateProfileStringA("BaseSymbol", "Grid", text, ini);
  }
  if (static_cast<int>(GetPrivateProfileIntA("BaseSymbol", "BrushPie", 0, ini)) != g.brushPie)
    WritePrivateProfileStringA("BaseSymbol", "BrushPie", g.brushPie ? "1" : "0", ini);
}

void BrushPieSet(int32_t mode) {
  g.brushPie = mode;
  BaseState& s = State();
  BrushAttrib brush{};
  std::memcpy(&brush, reinterpret_cast<uint8_t*>(&s) + offsetof(BaseState, BrushAttribSetting), sizeof brush);
  brush.arcFillMode = mode;
  std::memcpy(reinterpret_cast<uint8_t*>(&s) + offsetof(BaseState, BrushAttribSetting), &brush, sizeof brush);
}

// The popups 0, 2, 3, 4 and 5 of the window's menu drawn by the base's menu painter.
void OwnerDrawMenuMake() {
  HMENU bar = GetMenu(g.window);
  if (!bar) return;
  size_t count = 0;
  for (int popup : {0, 2, 3, 4, 5}) count += static_cast<size_t>(std::max(0, GetMenuItemCount(GetSubMenu(bar, popup))));
  g.menuEntries.assign(count, MenuEntry{});
  if (g.menuEntries.size() != count) {
    BaseMessageBox(GetFocus(), "Menu Memory Allocation Error:1", "ERROR", MB_ICONSTOP);
    return;
  }
  size_t at = 0;
  for (int popup : {0, 2, 3, 4, 5}) {
    HMENU menu = GetSubMenu(bar, popup);
    const int items = GetMenuItemCount(menu);
    for (int i = 0; i < items && at < count; ++i, ++at) {
      MenuEntry& e = g.menuEntries[at];
      const UINT id = GetMenuItemID(menu, i);
      char text[128] = "";
      GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      e.Id = static_cast<int16_t>(id == static_cast<UINT>(-1) ? 0 : id);
      std::string label = text, key;
      const size_t tab = label.find('\t');
      if (tab != std::string::npos) {
        key = label.substr(label.find_first_not_of(' ', tab + 1) == std::string::npos ? label.size()
                                                                                       : label.find_first_not_of(' ', tab + 1));
        label = label.substr(0, tab);
      }
      std::snprintf(e.Text, sizeof e.Text, "%s", label.c_str());
      std::snprintf(e.KeyLabel, sizeof e.KeyLabel, "%s", key.c_str());
      for (const ToolButton& b : kToolbar)
        if (b.command && static_cast<UINT>(b.command) == id)
          e.Picture = LoadBitmapA(g.resources, MAKEINTRESOURCEA(b.bitmap));
      e.PictureWidth = e.PictureHeight = 16;
      const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      ModifyMenuA(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_OWNERDRAW | (state & (MF_GRAYED | MF_CHECKED)),
                  id, reinterpret_cast<LPCSTR>(&e));
    }
  }
}

void OwnerDrawMenuFree() {
  for (MenuEntry& e : g.menuEntries)
    if (e.Picture) DeleteObject(e.Picture);
  g.menuEntries.clear();
}

void StepTextsLoad() {
  if (g.stepTextsLoaded) return;
  g.stepTextsLoaded = true;
  const char* fallback[9] = {"Utolsó pont törlése", "Vonal Zár   ", "Folytat   ", "Új vonal   ", "Kilépés   ",
                             "Vonal Vége   ", "Eldob   ", "Eldob", "Kilépés"};
  for (int i = 0; i < 9; ++i) {
    const std::string text = ResourceString(167 + i, cp1250::FromUtf8(fallback[i]).c_str());
    std::snprintf(g.stepTexts[i], sizeof g.stepTexts[i], "%s", text.c_str());
  }
}

std::string Trimmed(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The key name follows the text after a tab when the host draws its menus itself.
void StepItem(HMENU popup, int id, const std::string& text, const char* key) {
  std::string label = text;
  if ((static_cast<uint32_t>(g.host->MouseModeBits) & kOwnerDrawnMenus) && key) label += std::string("\t") + key;
  AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(id), label.c_str());
}

int32_t SymbolStepMenu(HMENU popup) {
  StepTextsLoad();
  const bool edit = EditAllowed();
  AddBaseMenu(popup, IDM_BASE_UNDO, edit && Is_Undo_Command(1));
  AddBaseMenu(popup, IDM_BASE_REDO, edit && Is_Undo_Command(2));
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  const BaseState& s = State();
  const bool polyline = s.PointInputRunning && s.PointMod != 0;
  const int points = s.InputPointCount;
  const std::string close = Trimmed(g.stepTexts[1]), end = Trimmed(g.stepTexts[5]), drop = Trimmed(g.stepTexts[6]);
  if (!polyline) {
    StepItem(popup, IDM_STEP_DISCARD, Trimmed(g.stepTexts[8]), "Esc");
    return 0;
  }
  if (points >= 2) StepItem(popup, IDM_STEP_POINT_DELETE, Trimmed(g.stepTexts[0]), "Delete");
  if (points >= 3) {
    StepItem(popup, IDM_STEP_CLOSE_CONTINUE, close + " + " + Trimmed(g.stepTexts[2]), nullptr);
    StepItem(popup, IDM_STEP_CLOSE_NEW_LINE, close + " + " + Trimmed(g.stepTexts[3]), nullptr);
    StepItem(popup, IDM_STEP_CLOSE_EXIT, close + " + " + Trimmed(g.stepTexts[4]), nullptr);
  }
  if (points >= 2) {
    StepItem(popup, IDM_STEP_END_NEW_LINE, end + " + " + Trimmed(g.stepTexts[3]), "Insert");
    StepItem(popup, IDM_STEP_END_EXIT, end + " + " + Trimmed(g.stepTexts[4]), "End");
  }
  if (points >= 1) StepItem(popup, IDM_STEP_DISCARD_NEW_LINE, drop + " + " + Trimmed(g.stepTexts[3]), "Home");
  StepItem(popup, IDM_STEP_DISCARD, Trimmed(g.stepTexts[7]), "Esc");
  return 0;
}

// The entries for one selected line or arc that the base offers for that element and its
// picked point: the base's own menu is built aside and the entries it holds are taken.
void BaseElementEntries(HMENU popup) {
  HMENU offered = CreatePopupMenu();
  if (!offered) return;
  DesignationMenu(offered, 0);
  for (int id : {8027, 8028, 8029, 8030, 8045, 8054, 8055}) {
    const UINT state = GetMenuState(offered, static_cast<UINT>(id), MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1)) AddFloatingMenu(popup, id, (state & MF_GRAYED) ? 0 : 1);
  }
  DestroyMenu(offered);
}

int32_t SymbolFloatingMenu(HMENU popup) {
  CheckCommandRepeat(popup, 0);
  int32_t counts[11] = {};
  const int32_t selected = DesignationKindCount(counts);
  // The base knows the format its drawing data go to the clipboard under.
  const bool clipboard = IsDataInBaseClipboard() != 0;
  const bool edit = EditAllowed();
  if (selected > 0) {
    for (int id : {IDM_BASE_COPY, IDM_BASE_CUT}) AddBaseMenu(popup, id, 1);
    AddBaseMenu(popup, IDM_BASE_PASTE, clipboard ? 1 : 0);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    for (int id : {IDM_SELECTION_MOVE, IDM_SELECTION_COPY_REPEATED, IDM_SELECTION_DELETE}) AddBaseMenu(popup, id, 1);
    if (selected == 1 && (counts[1] || counts[2] || counts[5] || counts[6])) BaseElementEntries(popup);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AddBaseMenu(popup, IDM_SELECTION_END, 1);
    return 0;
  }
  AddBaseMenu(popup, IDM_BASE_PASTE, clipboard ? 1 : 0);
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  for (int id : {IDM_BASE_POLYLINE, IDM_BASE_RECTANGLE, IDM_BASE_CIRCLE_CENTRE, IDM_BASE_CIRCLE_TWO_POINTS, IDM_BASE_FILLED_AREA})
    AddBaseMenu(popup, id, edit);
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  for (int id : {IDM_BASE_POLYLINE_DELETE, IDM_BASE_ARC_DELETE, IDM_BASE_FILL_DELETE}) AddBaseMenu(popup, id, edit);
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  AddBaseMenu(popup, IDM_BASE_UNDO, edit && Is_Undo_Command(1));
  AddBaseMenu(popup, IDM_BASE_REDO, edit && Is_Undo_Command(2));
  return 0;
}

// Asks to save a changed symbol (Yes saves).
void SymbolSaveQuestion() {
  if (!g.changed) return;
  const std::string text = ResourceString(2, "A szimbólum megváltozott! Menti?");
  if (BaseMessageBox(GetFocus(), text.c_str(), Caption().c_str(), MB_YESNO | MB_ICONHAND) == IDYES) SymbolSave();
}

void MenuInitPopup(HMENU popup, int index) {
  const bool edit = EditAllowed();
  if (index == 1)
    for (int i = 1; i <= 10; ++i)
      CheckMenuItem(popup, static_cast<UINT>(IDM_SYMBOL_WINDOW_GRID_BASE + i),
                    State().GridStepX == i && State().GridStepY == i ? MF_CHECKED : MF_UNCHECKED);
  if (index == 4) {
    CheckMenuItem(popup, IDM_SYMBOL_WINDOW_ARC_FILL_CHORD, g.brushPie == 0 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(popup, IDM_SYMBOL_WINDOW_ARC_FILL_PIE, g.brushPie == 1 ? MF_CHECKED : MF_UNCHECKED);
  }
  if (index == 5) {
    EnableMenuItem(popup, IDM_BASE_UNDO, Is_Undo_Command(1) && edit ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(popup, IDM_BASE_REDO, Is_Undo_Command(2) && edit ? MF_ENABLED : MF_GRAYED);
  }
  if (!edit)
    for (int c : {IDM_SYMBOL_WINDOW_REPLACE, IDM_SYMBOL_WINDOW_ADD, IDM_SYMBOL_WINDOW_SAVE, IDM_BASE_POLYLINE,
                  IDM_BASE_RECTANGLE, IDM_BASE_CIRCLE_CENTRE, IDM_BASE_CIRCLE_TWO_POINTS, IDM_BASE_CIRCLE_THREE_POINTS,
                  IDM_BASE_ARC_CENTRE, IDM_BASE_ARC_THREE_POINTS, IDM_BASE_POLYLINE_DELETE, IDM_BASE_ARC_DELETE,
                  IDM_BASE_FILL_DELETE, IDM_BASE_DRAWING_CLEAR})
      EnableMenuItem(popup, static_cast<UINT>(c), MF_GRAYED);
}

void SymbolChoose(int command) {
  DestroyRunningCommand();
  ToolbarPress(command);
  if (command == IDM_SYMBOL_WINDOW_OPEN) SymbolSaveQuestion();
  if (SetSimbolNumber(g.window) != 1) {
    ToolbarReset();
    return;
  }
  const int32_t kind = std::clamp(State().SymbolAttribSetting.kind, 0, 5);
  const int32_t number = std::clamp(State().SymbolAttribSetting.number, 1, 36);
  if (command == IDM_SYMBOL_WINDOW_OPEN) {
    g.kind = g.sourceKind = kind;
    g.number = g.sourceNumber = number;
    SymbolViewFit(20, 20);
    TitleShow();
    SymbolLoad(false);
    g.changed = false;
  } else if (kind != g.kind || number != g.number) {
    g.sourceKind = kind, g.sourceNumber = number;
    SymbolLoad(command == IDM_SYMBOL_WINDOW_ADD);
    g.changed = true;
  }
  all_command_arrow_clear();
  ToolbarReset();
}

void Command(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id != 2 && id != 4 && id != 1105 && id != 1107) DesignationWindowClear(id);
  if (std::find(std::begin(kBaseCommands), std::end(kBaseCommands), id) != std::end(kBaseCommands)) {
    MenuWndProc(g.host->MainWindowHandle, WM_COMMAND, wParam, lParam);
    return;
  }
  switch (id) {
    case 2: ToolbarPress(LOWORD(lParam)); break;
    case 4: ToolbarReset(); break;
    case IDM_BASE_PASTE: CopyDataFromClipboard(g.host->MainWindowHandle, 0, 1); break;
    case IDM_SYMBOL_WINDOW_EXIT:
      DestroyRunningCommand();
      SymbolSaveQuestion();
      g.changed = false;
      DestroyWindow(g.window);
      break;
    case IDM_SYMBOL_WINDOW_OPEN:
    case IDM_SYMBOL_WINDOW_REPLACE:
    case IDM_SYMBOL_WINDOW_ADD: SymbolChoose(id); break;
    case IDM_SYMBOL_WINDOW_SAVE:
      DestroyRunningCommand();
      ToolbarPress(IDM_SYMBOL_WINDOW_SAVE);
      SymbolSave();
      ToolbarReset();
      break;
    case IDM_SYMBOL_WINDOW_VIEW_FIT:
      SymbolViewFit(20, 20);
      Redraw();
      break;
    case IDM_SYMBOL_WINDOW_ARC_FILL_CHORD:
    case IDM_SYMBOL_WINDOW_ARC_FILL_PIE: BrushPieSet(id - IDM_SYMBOL_WINDOW_ARC_FILL_CHORD); break;
    default:
      if (id >= IDM_SYMBOL_WINDOW_GRID_1 && id <= IDM_SYMBOL_WINDOW_GRID_10) {
        State().GridStepX = State().GridStepY = id - IDM_SYMBOL_WINDOW_GRID_BASE;
        Redraw();
      }
      break;
  }
}

void WindowEnd() {
  OwnerDrawMenuFree();
  SettingsWrite();
  g.open = false;
  ScreenDcGiveBack();
  SymbolWindowRestore();
  HINSTANCE resources = g.resources;
  g.resources = nullptr;
  if (resources) FreeLibrary(resources);
  SetFocus(g.host->MainWindowHandle);
  ClipCursor(&g.saved.cursorClip);
  g.host->WorkAreaRect = g.saved.workArea;
  g.host->WorkAreaScreenRect = g.saved.workAreaScreen;
  // The main window's cursor limits reach over its scroll bars when they are shown.
  SetCursorRect(g.host->ScrollBarsShown);
  if (g.optionBit2) g.host->SystemOptionBits |= 2;
  g.window = nullptr;
  g.toolbar = nullptr;
  PostMessageA(g.host->MainWindowHandle, kWindowEnded, reinterpret_cast<WPARAM>(g.self), 0);
}

}  // namespace

int32_t SymbolCurrentKind() { return g.kind; }
int32_t SymbolCurrentNumber() { return g.number; }
bool SymbolChanged() { return g.changed; }

int32_t SymbolSave() {
  if (SymbolEncode(Table(), g.kind, g.number) != 0) {
    BaseMessageBox(GetFocus(), ResourceString(3, "A szimbólum nem fér el a szimbólum táblában!").c_str(),
                   Caption().c_str(), MB_ICONSTOP);
    return 1;
  }
  SaveTarvoSimbolTable();
  g.changed = false;
  if (g.host->DrawingPositionRecord) g.host->DrawingPositionRecord->changed = 0;
  return 0;
}

extern "C" TARVO_EXPORT HWND SzimbolMain(ApplDllVezMu* host) {
  g = Module{};
  g.host = host;
  SymbolCodecHost(host);
  g.self = SelfInstance();
  if (!host || host->RecordLength != APPL_DLL_VEZ_MU_LENGTH ||
      std::strncmp(host->VersionText, APPL_DLL_VEZ_MU_VERSION, sizeof host->VersionText) != 0) {
    BoxQuestion(142, "SzimbolMain", 16);
    if (host) PostMessageA(host->MainWindowHandle, WM_COMMAND, 104, 0);
    return nullptr;
  }
  g.optionBit2 = (host->SystemOptionBits & 2) != 0;
  host->SystemOptionBits &= ~2;
  char path[260] = "";
  SetSystemRcName("\\TarvoWin32\\Qv_Symbol", path, sizeof path);
  g.resources = LoadLibraryA(path);
  if (!g.resources) {
    if (g.optionBit2) host->SystemOptionBits |= 2;
    BaseMessageBox(host->MainWindowHandle, path, "LoadLibrary ERROR", 0);
    return nullptr;
  }
  SetSystemHelpName("ReveRozara", g.help, sizeof g.help);
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = SzimbolWndProc;
  wc.hInstance = g.self;
  wc.hIcon = LoadIconA(g.resources, "TarvoWin");
  wc.hbrBackground = reinterpret_cast<HBRUSH>(1);
  wc.lpszClassName = kClass;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(kClass, g.self);
    RegisterClassA(&wc);
  }
  g.open = true;
  SettingsRead();
  const int32_t prepared = SymbolWindowPrepare();
  RECT main{};
  GetWindowRect(host->MainWindowHandle, &main);
  const int w = main.right - main.left, h = main.bottom - main.top;
  const int width = static_cast<int>(std::floor(h * 2.0 / 3)), height = static_cast<int>(std::floor(h * 0.68));
  const int left = main.left + w / 4, top = main.top + static_cast<int>(std::floor((h - 0.68 * h) / 2));
  g.window = CreateWindowExA(0, kClass, kClass, WS_BORDER | WS_SYSMENU | WS_CAPTION, left, top, width, height,
                             host->MainWindowHandle, LoadMenuA(g.resources, "SzimbolMenu"), g.self, nullptr);
  if (!g.window || !prepared) {
    if (g.window) DestroyWindow(g.window);
    g.window = nullptr;
    if (g.optionBit2) host->SystemOptionBits |= 2;
    SymbolWindowRestore();
    UnregisterClassA(kClass, g.self);
    FreeLibrary(g.resources);
    g.resources = nullptr;
    g.open = false;
    SetCursorRect(host->ScrollBarsShown);
    PostMessageA(host->MainWindowHandle, kWindowEnded, reinterpret_cast<WPARAM>(g.self), 0);
    return nullptr;
  }
  ToolbarCreate();
  BrushPieSet(g.brushPie);
  OwnerDrawMenuMake();
  TitleShow();
  PaintMessageArea();
  WorkAreaTake();
  RECT frame{};
  GetWindowRect(g.window, &frame);
  ClipCursor(&frame);
  if (host->ActiveWindowRef) *host->ActiveWindowRef = g.window;
  ScreenDcTake();
  ShowWindow(g.window, SW_SHOW);
  UpdateWindow(g.window);
  SetFocus(g.window);
  SetCursorRect(0);
  SymbolViewFit(20, 20);
  SymbolLoad(false);
  g.changed = false;
  all_command_arrow_clear();
  ToolbarReset();
  return g.window;
}

extern "C" TARVO_EXPORT LRESULT CALLBACK SzimbolWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      if (g.open) WindowEnd();
      UnregisterClassA(kClass, g.self);
      return 0;
    case WM_MOVE:
      if (g.window) WorkAreaTake();
      SetCursorRect(0);
      return 0;
    case WM_PAINT: {
      ValidateRect(window, nullptr);
      if (g.paintAllowed) WindowRedrawExt();
      return 0;
    }
    case WM_CLOSE:
      DesignationWindowClear(0);
      DestroyRunningCommand();
      SymbolSaveQuestion();
      g.changed = false;
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_DRAWITEM:
      return MenuBarOwnerDraw(wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
      return MeasureMenuBar(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_NOTIFY: {
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
      if (info->hdr.code != TTN_NEEDTEXTA) return 0;
      int text = 3;
      for (const ToolButton& b : kToolbar)
        if (b.command && static_cast<UINT_PTR>(b.command) == info->hdr.idFrom) text = b.bitmap;
      if (!g.resources || LoadStringA(g.resources, static_cast<UINT>(text), g.tooltip, sizeof g.tooltip) <= 0)
        g.tooltip[0] = 0;
      info->lpszText = g.tooltip;
      return 0;
    }
    case WM_HELP: {
      int32_t counts[11] = {};
      HtmlHelpA(GetDesktopWindow(), g.help, HH_HELP_CONTEXT, DesignationKindCount(counts) > 0 ? 331 : 332);
      return 1;
    }
    case WM_NCMOUSEMOVE: {
      RECT frame{};
      GetWindowRect(window, &frame);
      ClipCursor(&frame);
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_KILLFOCUS:
    case WM_CHAR: return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: SetFocus(window); return 1;
    case WM_INITMENU:
      if (!EditAllowed()) EnableMenuItem(reinterpret_cast<HMENU>(wParam), 313, MF_GRAYED);
      return 0;
    case WM_INITMENUPOPUP:
      MenuInitPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDM_SYMBOL_WINDOW_HELP) {
        int32_t counts[11] = {};
        HtmlHelpA(GetDesktopWindow(), g.help, HH_HELP_CONTEXT, DesignationKindCount(counts) > 0 ? 331 : 332);
        return 0;
      }
      Command(wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      SetFocus(window);
      [[fallthrough]];
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
      return MenuWndProc(g.host->MainWindowHandle, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
