// "Boolean.ini" and the gate dialog's open, dock and close.
#include "boolean/editor_state.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "menu/frontleaf_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "boolean/gate_dialog.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "record_api.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "Boolean";
constexpr int32_t kGateCommand = IDM_FRONTLEAF_BOOLEAN_EDITOR;
constexpr int32_t kGateMemoryBytes = 128000;
constexpr const char* kSetNames[4] = {"Gate", "InBoard", "Physical", "Goose"};

struct FlagKey {
  const char* key;
  uint32_t bit;
  char fallback;
};
constexpr FlagKey kFlagKeys[] = {
    {"OwnAttrib", 0x400, '-'},        {"Header", 0x800, '+'},          {"HeaderFill", 0x1000, '+'},
    {"BodyFill", 0x2000, '+'},        {"XSizeFixid", 0x4000, '+'},     {"ArrowAppear", 0x8000, '+'},
    {"ArrowOwn", 0x10000, '+'},       {"ArrowText", 0x20000, '-'},     {"ArrowLink", 0x40000, '-'},
    {"Descrition", 0x80000, '+'},     {"InputOutput", 0x100000, '+'},  {"OutSideGate", 0x200000, '-'},
    {"GooseLD0", 0x100000, '+'},      {"GooseLLN0", 0x200000, '+'},    {"GooseILN0inst", 0x400000, '+'},
    {"GooseDesc", 0x800000, '+'},     {"GooseDescLong", 0x1000000, '-'}, {"GooseLNode", 0x2000000, '+'},
    {"GooseLNodeinst", 0x4000000, '+'}, {"GooseLNOdeDesc", 0x8000000, '+'}, {"GooseLNOdeLong", 0x10000000, '-'},
    {"WiewFunction", 0x1, '-'},       {"WiewType", 0x2, '+'},          {"WiewSign", 0x4, '+'},
    {"WiewField", 0x8, '+'},          {"WiewPlace", 0x10, '+'},        {"Standard", 0x20, '-'},
};

constexpr const char* kLineSections[4] = {"Boolean-BoardLine", "Boolean-HeaderLine", "Boolean-SLine",
                                          "Boolean-SignLine"};
constexpr const char* kTextSections[10] = {"Boolean-FunctionText", "Boolean-TypeText",     "Boolean-PlanSignText",
                                           "Boolean-HeaderText",   "Boolean-InputText",    "Boolean-OutputText",
                                           "Boolean-LnodeText",    "Boolean-DataObjectText", "Boolean-NumberText",
                                           "Boolean-ConnectText"};

std::string Section(int set, const char* part) { return std::string(kSetNames[set]) + "-" + part; }

LineAttrib* Lines(GraphicBlock& g) { return &g.BoardLine; }
TextAttrib* Texts(GraphicBlock& g) { return &g.FunctionText; }

void SettingsFileSelect() {
  char path[400];
  std::snprintf(path, sizeof path, "%sTarvoWin32\\UserSettings\\Boolean.ini", ModuleInstallRoot());
  SettingsFileSet(path);
  SettingsForceWriteOff();
}

void MainRead(BooleanSettings& s, BooleanSettings& r) {
  const int32_t width = GetSystemMetrics(SM_CXMAXTRACK), height = GetSystemMetrics(SM_CYMAXTRACK);
  SettingIntRead(kSection, "Point.X", &s.PointX, &r.PointX, kBooleanUnset, width);
  SettingIntRead(kSection, "Point.Y", &s.PointY, &r.PointY, kBooleanUnset, height);
  SettingIntRead(kSection, "Size.X", &s.SizeX, &r.SizeX, kBooleanUnset, width);
  SettingIntRead(kSection, "Size.Y", &s.SizeY, &r.SizeY, kBooleanUnset, height);
  SettingIntRead(kSection, "LineStyle", &s.WireLine.lineType, &r.WireLine.lineType, 0, 128);
  SettingIntRead(kSection, "LineColor", &s.WireLine.color, &r.WireLine.color, 0, 32);
  SettingIntRead(kSection, "LineWidht", &s.WireLine.width, &r.WireLine.width, 0, 7);
  SettingIntRead(kSection, "Open", &s.Open, &r.Open, 0, 1);
  SettingIntRead(kSection, "Fixid", &s.Fixid, &r.Fixid, 0, 1);
  SettingIntRead(kSection, "InputXFix", &s.InputXFix, &r.InputXFix, 0, 1);
  SettingIntRead(kSection, "OutputXFix", &s.OutputXFix, &r.OutputXFix, 0, 1);
  SettingDoubleRead(kSection, "InputXFixData", &s.InputXFixData, &r.InputXFixData, 20, 210);
  SettingDoubleRead(kSection, "OutputXFixData", &s.OutputXFixData, &r.OutputXFixData, 210, 400);
  SettingIntRead(kSection, "InputSetData", &s.InputSetData, &r.InputSetData, 0, 1);
  SettingIntRead(kSection, "OutputSetData", &s.OutputSetData, &r.OutputSetData, 0, 1);
  SettingTextRead(kSection, "ClcName", s.ClcName, r.ClcName, 260);
  SettingTextRead(kSection, "ClcPath", s.ClcPath, r.ClcPath, 260);
  SettingTextRead(kSection, "SavePath", s.SavePath, r.SavePath, 260);
  // A window off the virtual screen, or a negative size, takes the default place.
  if (s.PointX < GetSystemMetrics(SM_XVIRTUALSCREEN)) s.PointX = kBooleanUnset;
  if (s.PointY < GetSystemMetrics(SM_YVIRTUALSCREEN)) s.PointY = kBooleanUnset;
  if (s.SizeX < 0) s.SizeX = kBooleanUnset;
  if (s.SizeY < 0) s.SizeY = kBooleanUnset;
}

void MainWrite(BooleanSettings& s, BooleanSettings& r) {
  SettingIntWrite(kSection, "Point.X", r.PointX, s.PointX);
  SettingIntWrite(kSection, "Point.Y", r.PointY, s.PointY);
  SettingIntWrite(kSection, "Size.X", r.SizeX, s.SizeX);
  SettingIntWrite(kSection, "Size.Y", r.SizeY, s.SizeY);
  SettingIntWrite(kSection, "LineStyle", r.WireLine.lineType, s.WireLine.lineType);
  SettingIntWrite(kSection, "LineColor", r.WireLine.color, s.WireLine.color);
  SettingIntWrite(kSection, "LineWidht", r.WireLine.width, s.WireLine.width);
  SettingIntWrite(kSection, "Open", r.Open, s.Open);
  SettingIntWrite(kSection, "Fixid", r.Fixid, s.Fixid);
  SettingIntWrite(kSection, "InputXFix", r.InputXFix, s.InputXFix);
  SettingIntWrite(kSection, "OutputXFix", r.OutputXFix, s.OutputXFix);
  SettingDoubleWrite(kSection, "InputXFixData", r.InputXFixData, s.InputXFixData);
  SettingDoubleWrite(kSection, "OutputXFixData", r.OutputXFixData, s.OutputXFixData);
  SettingIntWrite(kSection, "InputSetData", r.InputSetData, s.InputSetData);
  SettingIntWrite(kSection, "OutputSetData", r.OutputSetData, s.OutputSetData);
  SettingTextWrite(kSection, "ClcName", r.ClcName, s.ClcName);
  SettingTextWrite(kSection, "ClcPath", r.ClcPath, s.ClcPath);
  SettingTextWrite(kSection, "SavePath", r.SavePath, s.SavePath);
  r = s;
}

void SetExchange(int set, GraphicBlock& g, GraphicBlock& r, bool read) {
  const std::string main = Section(set, "Boolean");
  for (const FlagKey& f : kFlagKeys) {
    // A key is written only for a bit that changed since it was read: a bit that two
    // keys share would otherwise be written at every save of a fresh file.
    if (!read && ((g.Flags ^ r.Flags) & f.bit) == 0) continue;
    int32_t bits = static_cast<int32_t>(g.Flags);
    SettingFlagExchange(main.c_str(), f.key, f.fallback, &bits, read ? 0 : 1, static_cast<int32_t>(f.bit));
    g.Flags = static_cast<uint32_t>(bits);
  }
  const std::string body = Section(set, "Boolean-BodyBrush"), header = Section(set, "Boolean-HeaderBrush");
  if (read) {
    r.Flags = g.Flags;
    SettingDoubleRead(main.c_str(), "Grid", &g.Grid, &r.Grid, 0.5, 10);
    SettingIntRead(main.c_str(), "XSize", &g.XSize, &r.XSize, 4, 50);
    SettingIntRead(main.c_str(), "HeaderY", &g.HeaderY, &r.HeaderY, 1, 10);
    for (int i = 0; i < 4; ++i) LineAttribSettingsRead(Section(set, kLineSections[i]).c_str(), &Lines(g)[i], &Lines(r)[i]);
    for (int i = 0; i < 10; ++i) TextAttribSettingsRead(Section(set, kTextSections[i]).c_str(), &Texts(g)[i], &Texts(r)[i]);
    BrushAttribSettingsRead(header.c_str(), &g.HeaderBrush, &r.HeaderBrush);
    BrushAttribSettingsRead(body.c_str(), &g.BodyBrush, &r.BodyBrush);
    SettingIntRead(body.c_str(), "ArrowDistance", &g.ArrowDistance, &r.ArrowDistance, 0, 50);
    SettingDoubleRead(body.c_str(), "ArrowXSize", &g.ArrowXSize, &r.ArrowXSize, 0.5, 20);
    SettingDoubleRead(body.c_str(), "ArrowYSize", &g.ArrowYSize, &r.ArrowYSize, 0.5, 20);
    return;
  }
  SettingDoubleWrite(main.c_str(), "Grid", r.Grid, g.Grid);
  SettingIntWrite(main.c_str(), "XSize", r.XSize, g.XSize);
  SettingIntWrite(main.c_str(), "HeaderY", r.HeaderY, g.HeaderY);
  for (int i = 0; i < 4; ++i) LineAttribSettingsWrite(Section(set, kLineSections[i]).c_str(), &Lines(r)[i], &Lines(g)[i]);
  for (int i = 0; i < 10; ++i) TextAttribSettingsWrite(Section(set, kTextSections[i]).c_str(), &Texts(r)[i], &Texts(g)[i]);
  BrushAttribSettingsWrite(header.c_str(), &r.HeaderBrush, &g.HeaderBrush);
  BrushAttribSettingsWrite(body.c_str(), &r.BodyBrush, &g.BodyBrush);
  SettingIntWrite(body.c_str(), "ArrowDistance", r.ArrowDistance, g.ArrowDistance);
  SettingDoubleWrite(body.c_str(), "ArrowXSize", r.ArrowXSize, g.ArrowXSize);
  SettingDoubleWrite(body.c_str(), "ArrowYSize", r.ArrowYSize, g.ArrowYSize);
  r = g;
}

void Read(BooleanEditorState& e) {
  e.settings = e.settingsRead = BooleanSettingsFactory();
  SettingsFileSelect();
  MainRead(e.settings, e.settingsRead);
  for (int set = 0; set < 4; ++set) {
    e.sets[set] = e.setsRead[set] = BooleanGraphicFactory();
    SetExchange(set, e.sets[set], e.setsRead[set], true);
  }
  SettingsFileSet(nullptr);
}

ApplDllVezMu* Host() { return ModuleHost(); }

}  // namespace

BooleanSettings BooleanSettingsFactory() {
  BooleanSettings s{};
  s.PointX = s.PointY = s.SizeX = s.SizeY = kBooleanUnset;
  s.WireLine = {0, 0, 3};
  s.Fixid = 1;
  s.InputXFix = s.OutputXFix = 1;
  s.InputXFixData = 60.0;
  s.OutputXFixData = 335.0;
  return s;
}

BooleanEditorState& BooleanEditor() {
  static BooleanEditorState state;
  return state;
}

const GraphicBlock& BooleanAttribSetOf(int32_t elementType, int32_t kind) {
  const BooleanEditorState& e = BooleanEditor();
  if (elementType != kBooleanInput && elementType != kBooleanOutput) return e.sets[kSetGate];
  return e.sets[kind == 0 ? kSetPhysical : kind == 1 ? kSetGoose : kSetInBoard];
}

void BooleanStateLoad() {
  BooleanEditorState& e = BooleanEditor();
  if (e.loaded) return;
  e.loaded = true;
  Read(e);
  if (e.settings.Open == 1) {
    BooleanDialogDock(1);
    BooleanDialogOpen();
  }
}

void BooleanStateReset() {
  BooleanEditorState& e = BooleanEditor();
  e.loaded = false;
  Read(e);
}

void BooleanStateSave() {
  BooleanEditorState& e = BooleanEditor();
  SettingsFileSelect();
  MainWrite(e.settings, e.settingsRead);
  for (int set = 0; set < 4; ++set) SetExchange(set, e.sets[set], e.setsRead[set], false);
  SettingsFileSet(nullptr);
}

void BooleanDialogOpen() {
  BooleanEditorState& e = BooleanEditor();
  if (e.open) {
    MessageBeep(0);
    return;
  }
  BooleanDialogDock(1);
  if (LockPageMemoryAll(&e.gateMemory, "BooleanGate", 1, kGateMemoryBytes, 0) != 0) return;
  e.gateMemoryReserved = true;
  PressedToolBar(-kGateCommand);
  HWND main = ModuleMainWindow();
  e.dialog = CreateDialogParamA(ModuleResourceInstance(), "BooleanDialogBox", main, BooleanGateDlgProc, 0);
  if (!e.dialog) {
    UnLockPageMemoryAll(&e.gateMemory);
    e.gateMemoryReserved = false;
    EnabledToolBarExact(-kGateCommand);
    return;
  }
  e.open = true;
  if (ApplDllVezMu* host = Host()) host->SystemOptionBits |= kGateDialogOpenBit;
  ShowWindow(e.dialog, SW_SHOW);
}

void BooleanDialogClose() {
  BooleanEditorState& e = BooleanEditor();
  BooleanStateSave();
  BooleanDialogDock(0);
  if (!e.open) return;
  HWND dialog = e.dialog;
  e.dialog = nullptr;
  e.open = false;
  if (dialog) DestroyWindow(dialog);
  if (ApplDllVezMu* host = Host()) host->SystemOptionBits &= ~kGateDialogOpenBit;
  EnabledToolBarExact(-kGateCommand);
  if (e.gateMemoryReserved) {
    UnLockPageMemoryAll(&e.gateMemory);
    e.gateMemoryReserved = false;
  }
}

int BooleanDialogDock(int flag) {
  BooleanEditorState& e = BooleanEditor();
  BooleanSettings& s = e.settings;
  ApplDllVezMu* host = Host();
  if (!host) return 0;
  HWND main = ModuleMainWindow();
  if (flag == 1 && s.Fixid == 1 && !e.docked) {
    host->SystemOptionBits |= kDockedPanelBit;
    host->SidePanelWidth = s.SizeX != kBooleanUnset ? s.SizeX : 100;
    if (s.SizeX != kBooleanUnset) {
      RECT window{};
      GetWindowRect(main, &window);
      const RECT& work = host->WorkAreaRect;
      // The host keeps the panel's strip on the side away from its tool bar: on the
      // right for placements 3 and 4, else on the left.
      const bool right = host->RootIconPlacement == 3 || host->RootIconPlacement == 4;
      int32_t x = right ? window.left + work.right - s.SizeX + 18 : window.left + work.left;
      int32_t y = window.top + work.top + GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYCAPTION);
      x += GetSystemMetrics(SM_CXFRAME);
      y += 2 * GetSystemMetrics(SM_CYFRAME);
      s.PointX = x;
      s.PointY = y;
      s.SizeY = work.bottom - work.top;
    }
    e.docked = true;
    PostMessageA(main, WM_SIZE, SIZE_RESTORED, 0);
    InvalidateRect(main, nullptr, TRUE);
    return 1;
  }
  if ((flag == 0 || s.Fixid == 0) && e.docked) {
    host->SystemOptionBits &= ~kDockedPanelBit;
    host->SidePanelWidth = 0;
    e.docked = false;
    SendMessageA(main, WM_SIZE, SIZE_RESTORED, 0);
    InvalidateRect(main, nullptr, TRUE);
    return 1;
  }
  return 0;
}

bool BooleanEditorBusy() {
  const ApplDllVezMu* host = Host();
  return BooleanEditor().open || !host || host->EditAllowed == 0;
}
