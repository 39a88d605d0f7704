// The dialog "SetAktivLayer": the layers of the drawing in an owner-drawn list, the
// active one chosen, OK only on a layer above 3; OK makes the chosen layer active (and
// shown), Cancel keeps layer 2 or 3, the give-up button ends the placing.
#include "channels/active_layer.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base/cablerun_module_state.h"
#include "db_elem_group.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "drawing_scale.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "layer_dialogs.h"
#include "layers.h"
#include "list_control.h"
#include "toolbar_state.h"
#include "window_redraw.h"

using namespace modulekit;

namespace {

constexpr int32_t kText = 1704, kList = 1651, kGiveUp = 7, kHelpButton = 2082;
constexpr int32_t kQuestionText = 9402, kTitles = 22221, kHelpTopic = 220;
constexpr COLORREF kBackground = 0xEAEAEA, kRed = 0x0000C8;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct ActiveLayerDialog {
  HBRUSH brush = nullptr;
  HBITMAP pictures = nullptr;
  HWND list = nullptr;
  ListControlDesc record{};
  bool recordMade = false;
};
ActiveLayerDialog& Dialog() {
  static ActiveLayerDialog d;
  return d;
}

// The chosen row: layer row + 1.
uint8_t& ChosenRow() {
  static uint8_t row = 0;
  return row;
}

DrawingSettings* Drawing() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

const char* LayerName(int layer) {
  static char name[LAYER_NAME_SIZE + 1];
  std::memset(name, 0, sizeof name);
  if (const DrawingSettings* d = Drawing()) std::memcpy(name, d->Layers.Names[layer - 1], LAYER_NAME_SIZE);
  return name;
}

void OkEnable(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), ChosenRow() > 2 ? TRUE : FALSE); }

void RowSelected(HWND dialog, intptr_t row) {
  ChosenRow() = static_cast<uint8_t>(row);
  OkEnable(dialog);
}

void Ok(HWND dialog) {
  const int layer = ChosenRow() + 1;
  if (DrawingSettings* d = Drawing()) {
    d->ActiveLayer = static_cast<int16_t>(layer);
    if (d->Layers.States[layer - 1] != 1) {
      d->Layers.States[layer - 1] = 1;
      WindowRedraw();
    }
  }
  SetActiveWriteLayer(layer);
  SetAktivLayerText();
  EndDialog(dialog, 0);
}

void RowDoubleClicked(HWND dialog) {
  if (ChosenRow() > 2)
    Ok(dialog);
  else
    MessageBeep(0);
}

void Init(HWND dialog) {
  ActiveLayerDialog& d = Dialog();
  if (ApplDllVezMu* host = ModuleHost()) DialogBoxKozepre(host->MainWindowHandle, dialog);
  d.brush = CreateSolidBrush(kBackground);
  d.pictures = LoadBitmapA(ModuleResourceInstance(), "LayerSet");
  ChosenRow() = static_cast<uint8_t>(ActiveLayerGet() - 1);
  char format[256] = "";
  if (LoadStringA(ModuleResourceInstance(), kQuestionText, format, sizeof format) <= 0) format[0] = 0;
  char text[512];
  std::snprintf(text, sizeof text, format, LayerName(2), LayerName(3));
  SetDlgItemTextA(dialog, kText, text);
  OkEnable(dialog);
  LatszikBufBeallit();
  SetDrawingMod(3);
  IniUresRtgFl();
  if (!d.recordMade) {
    const int32_t widths[3] = {84, 50, 190};
    d.record = ListCtrlRecordMake("ListCntAktLayer", 3, kTitles, kList, widths);
    d.recordMade = true;
  }
  SetLayerDlgList(&d.record, 0);
  d.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &d.record, kUserList);
  if (d.list) ListCtrlRowsReset(d.list, &d.record, d.record.rowCount, ChosenRow());
}

void Close() {
  ActiveLayerDialog& d = Dialog();
  if (d.list) ListCtrlColumnWidthsSave(&d.list, &d.record, kUserList);
  if (d.brush) DeleteObject(d.brush);
  if (d.pictures) DeleteObject(d.pictures);
  d.brush = nullptr;
  d.pictures = nullptr;
  d.list = nullptr;
}

void Help() { HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); }

}  // namespace

INT_PTR CALLBACK ActiveLayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ActiveLayerDialog& d = Dialog();
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM:
      if (wParam != kList) return FALSE;
      DrawLayerListItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), d.list, &d.record, d.pictures);
      return TRUE;
    case WM_NOTIFY:
      ListControlNotify(dialog, kList, reinterpret_cast<const NMHDR*>(lParam), &d.record, RowSelected, nullptr,
                        nullptr, RowDoubleClicked, nullptr, 0);
      return FALSE;
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != kText) return FALSE;
      SetTextColor(reinterpret_cast<HDC>(wParam), kRed);
      SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
      return reinterpret_cast<INT_PTR>(d.brush);
    case WM_HELP: Help(); return TRUE;
    case WM_DESTROY: Close(); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: Ok(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kGiveUp: EndDialog(dialog, 1); return TRUE;
        case kHelpButton: Help(); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int32_t AskActiveLayer(void (*rubber)(int32_t), int32_t button) {
  const int32_t layer = ActiveLayerGet();
  if (layer != 2 && layer != 3) return 0;
  MessageBeep(0);
  if (button) PressedToolBar(button);
  if (rubber) rubber(0);
  const ApplDllVezMu* host = ModuleHost();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetAktivLayer",
                                         host ? host->MainWindowHandle : nullptr, ActiveLayerDlgProc, 0);
  if (rubber) rubber(0);
  EnabledToolBarAll();
  return static_cast<int32_t>(result);
}
