// The gate dialog of the Boolean editor.
#include "boolean/gate_dialog.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "attribute_dialogs.h"
#include "boolean/editor_state.h"
#include "boolean/gate_insert.h"
#include "boolean/gate_templates.h"
#include "boolean/pin_list.h"
#include "boolean/settings_dialog.h"
#include "boolean/wire_command.h"
#include "designation.h"
#include "floating_menus.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "frame/xml_file.h"
#include "moduleentry/dialog_tips.h"
#include "line_draw.h"
#include "numeric_fields.h"
#include "output_targets.h"
#include "paths.h"
#include "record_render.h"
#include "shape_builders.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kResetCommand = 397, kResetText = 1536, kHelpButton = 2082, kHelpTopic = 501;
constexpr uint32_t kGooseBit = 0x400;

struct ElementButton {
  int32_t id;
  const char* bitmap;
};
constexpr ElementButton kButtons[17] = {
    {12001, "BmpPhisycalIn"}, {12002, "BmpGooseIn"}, {12003, "BmpInBoardIn"}, {12011, "BmpAND"},
    {12012, "BmpOR"},         {12013, "BmpNOT"},     {12014, "BmpNAND"},      {12015, "BmpNOR"},
    {12016, "BmpXOR"},        {12017, "BmpXNOR"},    {12018, "BmpImp"},       {12019, "BmpPick"},
    {12031, "BmpPhisycalOut"}, {12032, "BmpGooseOut"}, {12033, "BmpInBoardOut"}, {12040, "BmpBoak"},
    {kGateWireButton, "BmpWire"}};

// The tooltip texts of the palette's controls, by control id.
constexpr int32_t kTips[][2] = {
    {12001, 4201}, {12002, 4202}, {12003, 4203}, {12011, 4204}, {12012, 4205}, {12013, 4206}, {12014, 4207},
    {12015, 4208}, {12016, 4209}, {12017, 4210}, {12018, 4211}, {12019, 4212}, {12031, 4213}, {12032, 4214},
    {12033, 4215}, {12040, 4216}, {kGateTemplateOpenButton, 4217}, {kGateTemplateButton, 4218},
    {kGateWireButton, 4219}, {kGateLineSample, 4220}, {kGateSettingsButton, 4221}, {IDOK, 4222}, {2082, 4223}};

struct GateDialogState {
  ToolTipList tips{};
  bool busy = false;
  RECT created{};
  HBITMAP bitmaps[17]{};
  LineAttrib savedLine{};
};
GateDialogState& D() {
  static GateDialogState state;
  return state;
}

bool IsElementButton(int32_t id) {
  return (id >= 12001 && id <= 12003) || (id >= 12011 && id <= 12019) || (id >= 12031 && id <= 12033) ||
         id == 12040;
}

bool ProjectOpen() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed != 0;
}

void Help(HWND dialog) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("Baylogic-CoverPage", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, kHelpTopic);
}

void Layout(HWND dialog) {
  const BooleanSettings& s = BooleanEditor().settings;
  if (s.PointX == kBooleanUnset || s.PointY == kBooleanUnset || s.SizeX == kBooleanUnset || s.SizeY == kBooleanUnset)
    return;
  DialogRestoreLayoutEx(dialog, kGateSettingsButton, 0, 0, 0, s.PointX, s.PointY, s.SizeX, s.SizeY);
}

// The template named in the settings read into the loaded template (cleared when its
// file is gone) and its picture rendered.
void TemplateLoad(HWND dialog) {
  const BooleanSettings& s = BooleanEditor().settings;
  BooleanElementRecord& t = GateDialogTemplate();
  if (s.ClcName[0]) {
    char path[MAX_PATH];
    TemplatePathMake(s.ClcPath, s.ClcName, path);
    if (xml::FileExists(path)) {
      TemplateRead(dialog, path, t);
    } else {
      t = BooleanElementRecord{};
    }
  }
  TemplatePreviewRender(t);
}

void InitDialog(HWND dialog) {
  GateDialogState& d = D();
  HINSTANCE resources = ModuleResourceInstance();
  for (int i = 0; i < 17; ++i) {
    d.bitmaps[i] = LoadBitmapA(resources, kButtons[i].bitmap);
    if (!d.bitmaps[i]) continue;
    SetBmpBackColor(dialog, d.bitmaps[i]);
    SendDlgItemMessageA(dialog, kButtons[i].id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(d.bitmaps[i]));
  }
  GetWindowRect(dialog, &d.created);
  Layout(dialog);
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    char text[128] = {};
    ElSysString(kResetText, text, sizeof text);
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kResetCommand, text);
    InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  }
  const bool open = ProjectOpen();
  const ApplDllVezMu* host = ModuleHost();
  const bool goose = open && host && (host->SystemOptionBits & kGooseBit);
  for (const ElementButton& b : kButtons)
    EnableWindow(GetDlgItem(dialog, b.id), (b.id == 12002 || b.id == 12032) ? goose : open);
  SetModulRc(resources);
  for (const auto& tip : kTips) SetToolTipWindow(&d.tips, dialog, tip[0], tip[1], 0);
  TemplateLoad(dialog);
}

// The modal dialogs the palette starts, one at a time.
template <class Run>
void Modal(HWND dialog, int32_t button, Run run) {
  GateDialogState& d = D();
  SendDlgItemMessageA(dialog, button, BM_SETSTATE, 1, 0);
  if (!d.busy) {
    d.busy = true;
    EnableWindow(dialog, FALSE);
    run();
    EnableWindow(dialog, TRUE);
    d.busy = false;
  }
  SendDlgItemMessageA(dialog, button, BM_SETSTATE, 0, 0);
}

void LineAttribEdit(HWND dialog) {
  GateDialogState& d = D();
  BaseState* base = ModuleBaseState();
  if (!base) return;
  Modal(dialog, kGateLineSample, [&] {
    BooleanSettings& s = BooleanEditor().settings;
    d.savedLine = base->LineAttribSetting;
    const LineAttrib drawn = s.WireLine;
    CopyMemoryBlock(&base->LineAttribSetting, &s.WireLine, sizeof(LineAttrib));
    if (SetLineAttrib(ModuleMainWindow()) == IDOK) {
      s.WireLine = base->LineAttribSetting;
      InvalidateRect(GetDlgItem(dialog, kGateLineSample), nullptr, TRUE);
    }
    if (GateInsert().pressedButton != kGateWireButton) base->LineAttribSetting = d.savedLine;
    // A wire being drawn shows the new attribute at once.
    else WireRestyledRedraw(drawn);
  });
}

void SettingsEdit(HWND dialog) {
  Modal(dialog, kGateSettingsButton, [&] {
    DialogAnchorControl() = GetDlgItem(dialog, kGateSettingsButton);
    const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "BooleanSetDialogBox", ModuleMainWindow(),
                                           BooleanSettingsDlgProc, 0);
    if (result == 1 && BooleanDialogDock(1)) Layout(dialog);
  });
}

// A template chosen in the open dialog becomes the loaded one; from 12041 also the
// current element.
void TemplateOpen(HWND dialog, int32_t button, bool makeCurrent) {
  Modal(dialog, button, [&] {
    if (!TemplateOpenDialog(ModuleMainWindow())) return;
    const BooleanSettings& s = BooleanEditor().settings;
    char path[MAX_PATH];
    TemplatePathMake(s.ClcPath, s.ClcName, path);
    BooleanElementRecord& t = GateDialogTemplate();
    TemplateRead(dialog, path, t);
    TemplatePreviewRender(t);
    InvalidateRect(GetDlgItem(dialog, kGateTemplateButton), nullptr, TRUE);
    if (!makeCurrent) return;
    BooleanElementRecord& e = CurrentBooleanElement();
    e.boolean = t.boolean;
    e.graphic = t.graphic;
    e.inputNames = t.inputNames;
    e.outputNames = t.outputNames;
    e.description = t.description;
  });
}

void SystemReset(HWND dialog) {
  const RECT& c = D().created;
  MoveWindow(dialog, c.left, c.top, c.right - c.left, c.bottom - c.top, TRUE);
  BooleanSettings& s = BooleanEditor().settings;
  s.PointX = s.PointY = s.SizeX = s.SizeY = kBooleanUnset;
  s.Fixid = 0;
  BooleanDialogDock(1);
}

void ExitSizeMove() {
  BooleanEditorState& e = BooleanEditor();
  BooleanSettings& s = e.settings;
  ApplDllVezMu* host = ModuleHost();
  if (!host || !s.Fixid || !e.docked || !(host->SystemOptionBits & kDockedPanelBit) || s.SizeX == kBooleanUnset)
    return;
  HWND main = ModuleMainWindow();
  RECT window{};
  GetWindowRect(main, &window);
  const RECT& work = host->WorkAreaRect;
  RECT mine{};
  GetWindowRect(e.dialog, &mine);
  host->SidePanelWidth = mine.right - mine.left;
  s.SizeX = host->SidePanelWidth;
  s.PointX = window.left + 2 * GetSystemMetrics(SM_CXBORDER) + work.left;
  s.PointY = window.top + 3 * GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYMENU) +
             GetSystemMetrics(SM_CYCAPTION) + work.top;
  s.SizeY = work.bottom - work.top;
  PostMessageA(main, WM_SIZE, SIZE_RESTORED, 0);
  InvalidateRect(main, nullptr, TRUE);
}

void Command(HWND dialog, int32_t id) {
  if (IsElementButton(id)) {
    GateKindSelect(id);
    return;
  }
  switch (id) {
    case kGateTemplateOpenButton: TemplateOpen(dialog, id, true); break;
    case kGateTemplateButton:
      if (GateDialogTemplate().boolean.ElementType == kBooleanBox && ProjectOpen()) GateKindSelect(id);
      else TemplateOpen(dialog, id, false);
      break;
    case kGateWireButton: WireButton(id); break;
    case kGateLineSample: LineAttribEdit(dialog); break;
    case kGateSettingsButton: SettingsEdit(dialog); break;
    case kHelpButton: Help(dialog); break;
    case IDOK:
    case IDCANCEL:
      DestroyRunningCommand();
      BooleanDialogClose();
      break;
    default: break;
  }
}

}  // namespace

BooleanElementRecord& GateDialogTemplate() {
  static BooleanElementRecord record;
  return record;
}

void GateKindSelect(int32_t kindId) {
  GateInsertState& g = GateInsert();
  HWND dialog = BooleanEditor().dialog;
  if (g.pressedButton && g.pressedButton != kindId) {
    if (dialog) SendDlgItemMessageA(dialog, g.pressedButton, BM_SETSTATE, 0, 0);
    g.pressedButton = 0;
  }
  if (g.runningKind == kindId) return;
  DesignationWindowClear(0);
  DestroyRunningCommand();
  PinList().clear();
  RefreshScreenGrafiks();
  GateInsertPrepare(kindId, 1, 4001, GateInsertStep, GateInsertRubber);
}

INT_PTR CALLBACK BooleanGateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  GateDialogState& d = D();
  BooleanSettings& s = BooleanEditor().settings;
  if (message != WM_INITDIALOG && DialogToolTipMessage(&d.tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      BooleanEditor().dialog = dialog;
      InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kGateLineSample) LineExampleDraw(dialog, kGateLineSample, &s.WireLine, 0);
      else if (item->CtlID == kGateTemplateButton) TemplateButtonPaint(dialog, kGateTemplateButton);
      return TRUE;
    }
    case WM_MOVE: {
      // The frame's first place, heard while it is made, is not one the user chose.
      if (BooleanEditor().dialog != dialog) return FALSE;
      int32_t at[2] = {0, 0};
      WindowTopLeftGet(dialog, at);
      s.PointX = at[0];
      s.PointY = at[1];
      return FALSE;
    }
    case WM_SIZE: {
      // Laying the controls out sizes the dialog again: that size is already stored.
      static bool laying = false;
      if (laying || BooleanEditor().dialog != dialog) return FALSE;
      int32_t size[2] = {0, 0};
      WindowMinSizeCalcRect(dialog, d.created.left, d.created.top, d.created.right, d.created.bottom, size);
      s.SizeX = size[0];
      s.SizeY = size[1];
      laying = true;
      Layout(dialog);
      laying = false;
      return FALSE;
    }
    case WM_SYSCOMMAND:
      if (wParam == kResetCommand) {
        SystemReset(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_EXITSIZEMOVE:
      ExitSizeMove();
      return FALSE;
    case WM_ACTIVATEAPP:
    case WM_ACTIVATE: {
      const GateInsertState& g = GateInsert();
      const ApplDllVezMu* host = ModuleHost();
      const bool hook = message == WM_ACTIVATEAPP || (host && host->CommandClearedHook);
      if (g.pressedButton && hook) SendDlgItemMessageA(dialog, g.pressedButton, BM_SETSTATE, 1, 0);
      return FALSE;
    }
    case WM_HELP:
      Help(dialog);
      return TRUE;
    case WM_DESTROY:
      PinList().clear();
      for (HBITMAP& b : d.bitmaps)
        if (b) {
          DeleteObject(b);
          b = nullptr;
        }
      return FALSE;
    default: return FALSE;
  }
}
