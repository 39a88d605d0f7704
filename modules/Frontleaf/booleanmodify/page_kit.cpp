// What every page of the Boolean modify dialogs does alike.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "booleanmodify/element_preview.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "drawing_settings_record.h"
#include "fill_dialogs.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "paths.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace modifypage {
namespace {

constexpr int32_t kHistorySize = 128;
constexpr int32_t kAddTip = 15001, kRemoveTip = 15002, kMarkTip = 2021;

std::string UnitText() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  if (!d) return "";
  std::string unit(d->UnitText, strnlen(d->UnitText, sizeof d->UnitText));
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return unit;
}

double Parsed(HWND page, int32_t id) {
  char text[64] = {};
  GetDlgItemTextA(page, id, text, sizeof text);
  return std::strtod(text, nullptr);
}

}  // namespace

void Refresh(HWND page) {
  BooleanElementPreviewPaint(page, kBooleanPreviewControl);
  BooleanElementRubberImage(0);
  if (BooleanModify().frame) BooleanModifyOkUpdate(BooleanModify().frame);
}

void HistoryOpen(HWND page, int32_t combo, const char* section, const char* file, int32_t limit) {
  SendDlgItemMessageA(page, combo, CB_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  ComboHistoryLoad(page, combo, section, file);
}

void HistoryButton(HWND page, int32_t combo, const char* section, const char* file, bool add) {
  int changed = 0;
  if (add) ComboHistoryAddText(page, combo, section, file, kHistorySize, &changed);
  else ComboHistoryRemoveText(page, combo, section, file, kHistorySize, &changed);
}

bool ComboTextRead(HWND page, int32_t combo, int32_t code, int32_t limit, std::string& text) {
  char buffer[256] = {};
  if (code == CBN_SELCHANGE) {
    const LRESULT at = SendDlgItemMessageA(page, combo, CB_GETCURSEL, 0, 0);
    if (at < 0) return false;
    const LRESULT length = SendDlgItemMessageA(page, combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0);
    if (length < 0 || length >= static_cast<LRESULT>(sizeof buffer)) return false;
    SendDlgItemMessageA(page, combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(buffer));
  } else if (code == CBN_EDITCHANGE) {
    GetDlgItemTextA(page, combo, buffer, sizeof buffer);
  } else {
    return false;
  }
  text.assign(buffer, strnlen(buffer, static_cast<size_t>(limit)));
  return true;
}

bool TextStore(char* field, size_t size, const std::string& text) {
  const std::string cut = text.substr(0, size - 1);
  if (std::string(field, strnlen(field, size)) == cut) return false;
  std::memset(field, 0, size);
  std::memcpy(field, cut.data(), cut.size());
  return true;
}

void NumberShow(HWND page, const Number& n, double value, bool on) {
  char text[64] = "";
  if (on) {
    if (n.whole) std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
    else std::snprintf(text, sizeof text, "%.2f %s", value, UnitText().c_str());
  }
  SetDlgItemTextA(page, n.edit, text);
  Enable(page, n.edit, on);
  Enable(page, n.up, on && value < n.high);
  Enable(page, n.down, on && value > n.low);
}

bool NumberTyped(HWND page, const Number& n, double& value) {
  double typed = Parsed(page, n.edit);
  if (n.whole) typed = static_cast<double>(static_cast<int>(typed));
  typed = std::clamp(typed, n.low, n.high);
  Enable(page, n.up, typed < n.high);
  Enable(page, n.down, typed > n.low);
  if (typed == value) return false;
  value = typed;
  return true;
}

void NumberLeft(HWND page, const Number& n, double& value) {
  if (value >= n.low && value <= n.high) return;
  MessageBeep(0);
  value = std::clamp(value, n.low, n.high);
  NumberShow(page, n, value, true);
}

bool NumberStep(HWND page, const Number& n, double& value, bool up) {
  const double next = value + (up ? n.step : -n.step);
  if (next > n.high + 1e-9 || next < n.low - 1e-9) {
    MessageBeep(0);
    return false;
  }
  value = std::clamp(next, n.low, n.high);
  NumberShow(page, n, value, true);
  return true;
}

bool LineEdit(HWND page, LineAttrib& line) {
  BaseState* s = ModuleBaseState();
  if (!s) return false;
  s->LineAttribSetting = line;
  if (SetLineAttrib(page) != 1) return false;
  line = s->LineAttribSetting;
  return true;
}

bool TextEdit(HWND page, TextAttrib& text) {
  BaseState* s = ModuleBaseState();
  if (!s) return false;
  s->TextAttribSetting = text;
  if (SetTextAttrib(page) != 1) return false;
  text = s->TextAttribSetting;
  return true;
}

bool FillEdit(HWND page, BrushAttrib& brush) {
  BaseState* s = ModuleBaseState();
  if (!s) return false;
  s->BrushAttribSetting = brush;
  if (SetFilling(page) != 1) return false;
  brush = s->BrushAttribSetting;
  return true;
}

void LineSample(HWND page, const DRAWITEMSTRUCT* item, const LineAttrib& line, bool on) {
  if (!on) DlgItemAreaClear(page, static_cast<int32_t>(item->CtlID), 1);
  else DlgItemLineSample(page, static_cast<int32_t>(item->CtlID), line, 1);
}

void TextSample(HWND page, const DRAWITEMSTRUCT* item, const TextAttrib& text, const char* characters, bool on) {
  if (!on) {
    DlgItemAreaClear(page, static_cast<int32_t>(item->CtlID), 1);
    return;
  }
  DlgItemTextSample(page, static_cast<int32_t>(item->CtlID), text, characters && characters[0] ? characters : "???", 1);
}

void FillSample(const DRAWITEMSTRUCT* item, const BrushAttrib& brush, bool on) {
  if (!on) {
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  FillSampleDraw(item->hDC, item->rcItem, brush, 1, 1);
}

void MarkDraw(const DRAWITEMSTRUCT* item, int32_t cell) {
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  HBITMAP strip = LoadBitmapA(ModuleResourceInstance(), "Select");
  if (!strip) return;
  BITMAP info{};
  GetObjectA(strip, sizeof info, &info);
  const int32_t size = info.bmHeight;
  HDC memory = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(memory, strip);
  const int32_t x = item->rcItem.right - size;
  const int32_t y = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - size) / 2;
  BitBlt(item->hDC, x, y, size, size, memory, cell * size, 0, SRCAND);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(strip);
}

void Show(HWND page, int32_t id, bool shown) { ShowWindow(GetDlgItem(page, id), shown ? SW_SHOW : SW_HIDE); }
void Enable(HWND page, int32_t id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }
void Check(HWND page, int32_t id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

bool Common(HWND page, UINT message, WPARAM wParam, LPARAM lParam, ToolTipList* tips) {
  if (tips && message != WM_INITDIALOG && DialogToolTipMessage(tips, page, message, wParam, lParam)) return true;
  switch (message) {
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) {
        IncrementButtonTimer(nullptr, page);
        return true;
      }
      return false;
    case WM_DESTROY: KillTimer(page, INCREMENT_BUTTON_TIMER); return false;
    default: return false;
  }
}

INT_PTR PageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, const PageHandlers& h) {
  if (Common(page, message, wParam, lParam, h.tips)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      if (h.open) h.open(page);
      return TRUE;
    case WM_COMMAND: return h.command && h.command(page, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: return h.draw && h.draw(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void TipsCreate(ToolTipList* tips, HWND page, const int32_t* adds, const int32_t* removes, const int32_t* marks) {
  *tips = ToolTipList{};
  for (; adds && *adds; ++adds) SetToolTipWindow(tips, page, *adds, kAddTip, 0);
  for (; removes && *removes; ++removes) SetToolTipWindow(tips, page, *removes, kRemoveTip, 0);
  for (; marks && *marks; ++marks) SetToolTipWindow(tips, page, *marks, kMarkTip, 0);
}

void Help(HWND owner, int32_t topic) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("Baylogic-CoverPage", help, sizeof help);
  HtmlHelpA(owner, help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

std::string ComposedDesignation(const BooleanBlock& b) {
  std::string text = Text(b.Place);
  if (b.PlanSign[0]) text += (text.empty() ? "" : " ") + Text(b.PlanSign);
  return text;
}

}  // namespace modifypage
