// The ten pages of the user profile box: colour pairs, switches, size, time, real and
// integer fields with their spin buttons and trackbars, the samples, and the rules that
// enable them. Every change ends in the profile's comparison, so that OK follows it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_utils.h"
#include "cp1250.h"
#include "settings_frame.h"
#include "spin_buttons.h"
#include "user_profile.h"
#include "win32_commctrl.h"

namespace {

enum Page { A, B, C, D, E, F, G, H, I, J };

struct ColourPair {
  int button, swatch;
  COLORREF* value;
};
struct Switch {
  int id;
  int32_t* word;
  int32_t mask;  // 0: the word is itself the switch
};
// A value with spin buttons: size and time fields (a trackbar, typed values taken at
// once) and real and integer fields (taken when the field loses the focus).
struct Field {
  int edit, trackbar, up, down;
  int32_t* integer;
  double* real;
  double min, max, step;
  const char* format;
  bool immediate;  // size and time fields
  int pageSize;
};

UserProfileValues& W() { return ProfileWorking(); }
bool Bit(int32_t word, int32_t mask) { return (word & mask) != 0; }
bool FloatingMenu() { return Bit(W().mouseBits, PROFILE_FLOATING_MENU); }
bool ProjectOption() { return SettingsHost() && (SettingsHost()->SystemOptionBits & 1) != 0; }

// The tables of the open page.
std::vector<ColourPair> g_Colours;
std::vector<Switch> g_Switches;
std::vector<Field> g_Fields;
int g_Page = A;
int g_TrackShown = 0;  // page E: the pair the sample shows
COLORREF g_SavedCustom[16] = {};

Field SizeField(int edit, int trackbar, int down, int up, int32_t* value, int min, int max) {
  return Field{edit, trackbar, up, down, value, nullptr, double(min), double(max), 1, "%i", true, 1};
}
Field TimeField(int32_t* value, int max) {
  return Field{4008, 4012, 4009, 4010, value, nullptr, 10, double(max), 5, "%i", true, 50};
}
Field RealField(int edit, int up, int down, double* value, double min, double max, const char* format = "%3.1f") {
  return Field{edit, 0, up, down, nullptr, value, min, max, 0.1, format, false, 0};
}
Field IntField(int edit, int up, int down, int32_t* value, double min, double max, double step = 1) {
  return Field{edit, 0, up, down, value, nullptr, min, max, step, "%i", false, 0};
}

double FieldValue(const Field& f) { return f.integer ? *f.integer : *f.real; }
void FieldStore(const Field& f, double v) {
  if (f.integer)
    *f.integer = static_cast<int32_t>(std::lround(v));
  else
    *f.real = v;
}

// The cursor field of page D is the size or the rate, by the radio.
void CursorFieldBind() {
  for (Field& f : g_Fields)
    if (f.edit == 2028 && g_Page == D) f.integer = Bit(W().mouseBits, PROFILE_CURSOR_RATE) ? &W().cursorRate : &W().cursorSize;
}

void TablesBuild(int page) {
  UserProfileValues& w = W();
  g_Colours.clear();
  g_Switches.clear();
  g_Fields.clear();
  switch (page) {
    case A:
      for (int i = 0; i < 7; ++i) g_Colours.push_back({2001 + i, 2020 + i, &w.screen[i]});
      g_Switches = {{2030, &w.pageASwitch[0], 0}, {2031, &w.pageASwitch[1], 0}};
      break;
    case B:
      g_Colours = {{2001, 2020, &w.screen[7]}, {2002, 2021, &w.screen[8]}};
      g_Switches = {{13008, &w.windowC, 0}};
      break;
    case C:
      g_Switches = {{394, &w.pageCSwitch[0], 0}, {396, &w.thinLines, 0}, {370, &w.pageCSwitch[1], 0},
                    {380, &w.pageCSwitch[2], 0}, {514, &w.wheelZoom, 0}, {515, &w.mouseBits, PROFILE_FLOATING_MENU},
                    {516, &w.mouseBits, PROFILE_FLOATING_BMP}, {517, &w.interactionBits, PROFILE_CURSOR_TO_PREVIOUS},
                    {4007, &w.mouseBits, PROFILE_DESIGNATION_TOOL}, {4014, &w.mouseBits, PROFILE_FIND_TOOL}};
      g_Fields = {TimeField(&w.findTime, 8000)};
      g_Colours = {{2001, 2020, &w.findBrush}};
      break;
    case D:
      g_Fields = {SizeField(2028, 4002, 2120, 2220, &w.cursorSize, 2, 100),
                  SizeField(2029, 4003, 2121, 2221, &w.cursorTrack, 2, 20), TimeField(&w.pointToolTime, 2000)};
      g_Switches = {{4007, &w.mouseBits, PROFILE_POINT_TOOL}};
      g_Colours = {{2001, 2020, &w.pointBrush}, {2002, 2021, &w.pointText}};
      CursorFieldBind();
      break;
    case E:
      g_Fields = {SizeField(2028, 4003, 2120, 2220, &w.trackSize, 2, 20), TimeField(&w.trackTime, 2000)};
      for (int i = 0; i < 8; ++i) g_Colours.push_back({2001 + i, 2020 + i, &w.track[i]});
      break;
    case F:
      g_Fields = {SizeField(2028, 4003, 2120, 2220, &w.snapSize, 2, 20)};
      g_Colours = {{2001, 2020, &w.snapColor}};
      break;
    case G:
      g_Fields = {RealField(2070, 2090, 2110, &w.minPixelPerMm, 0.1, 5),
                  RealField(2071, 2091, 2109, &w.minSymbolHeight, 0.1, 5),
                  IntField(2073, 2092, 2108, &w.minCharSize, 1, 10),
                  IntField(2074, 2093, 2107, &w.bmpSlice, 200, 6000),
                  RealField(2075, 2094, 2106, &w.bmpNeed, 4, 10000, "%.1f")};
      g_Switches = {{2072, &w.quickText, 0}, {2076, &w.quickBmp, 0}, {2083, &w.zeroLines, 0}};
      break;
    case H:
      g_Fields = {IntField(2078, 2095, 2105, &w.drawingMemory, 128000, 128000000, 1000),
                  IntField(4015, 4016, 4017, &w.pasteMemory, 128000, 128000000, 1000)};
      g_Switches = {{2077, &w.tmpFile, 0}};
      break;
    case I:
      g_Switches = {{4007, &w.mouseBits, PROFILE_TOOL_WINDOW}};
      g_Fields = {TimeField(&w.toolTime, 2000), RealField(2079, 2096, 2104, &w.windowZoom, 1.1, 10),
                  IntField(2126, 2097, 2103, &w.recentDrawings, 4, 10)};
      g_Colours = {{2001, 2020, &w.toolBrush}, {2002, 2021, &w.toolText}};
      break;
    default:
      break;
  }
}

void FieldShow(HWND page, const Field& f) {
  char text[40];
  if (f.integer)
    std::snprintf(text, sizeof text, f.format, *f.integer);
  else
    std::snprintf(text, sizeof text, f.format, *f.real);
  SetDlgItemTextA(page, f.edit, text);
  if (f.trackbar) {
    const int range = static_cast<int>(f.max - f.min);
    SendDlgItemMessageA(page, f.trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, range));
    SendDlgItemMessageA(page, f.trackbar, TBM_SETPAGESIZE, 0, f.pageSize);
    TrackbarPosSet(page, f.trackbar, *f.integer, static_cast<int32_t>(f.min), static_cast<int32_t>(f.max));
  }
}

// The spin buttons follow the value: up while a step stays inside the maximum, down
// while a step stays above the minimum.
void SpinsEnable(HWND page, const Field& f, bool on) {
  const double v = FieldValue(f);
  const double slack = f.real ? 0.0000001 : 0;
  DlgEnable(page, f.up, on && v + f.step - slack <= f.max);
  DlgEnable(page, f.down, on && v - f.step + slack >= f.min);
  DlgEnable(page, f.edit, on);
  if (f.trackbar) DlgEnable(page, f.trackbar, on);
}

bool FieldEnabled(int page, const Field& f) {
  const UserProfileValues& w = W();
  switch (page) {
    case C: return Bit(w.mouseBits, PROFILE_FIND_TOOL) || (Bit(w.mouseBits, PROFILE_DESIGNATION_TOOL) && FloatingMenu());
    // The cursor's fields follow the floating menu, the point tool's time the tool.
    case D: return f.edit == 4008 ? Bit(w.mouseBits, PROFILE_POINT_TOOL) : FloatingMenu();
    case E: return FloatingMenu();
    case I: return f.edit != 4008 || Bit(w.mouseBits, PROFILE_TOOL_WINDOW);
    default: return true;
  }
}

bool ColoursEnabled(int page, const ColourPair& c) {
  const UserProfileValues& w = W();
  switch (page) {
    case A: return ProjectOption() || (c.button != 2004 && c.button != 2007);
    case B: return w.messageLine > 0;
    case C: return Bit(w.mouseBits, PROFILE_FIND_TOOL) || (Bit(w.mouseBits, PROFILE_DESIGNATION_TOOL) && FloatingMenu());
    case E: return FloatingMenu();
    case I: return Bit(w.mouseBits, PROFILE_TOOL_WINDOW);
    default: return true;
  }
}

// Page B: the layout switches and the message line.
int LayoutBBase() { return SettingsHost() && SettingsHost()->RootIconPlacement == 2 ? 5 : 1; }

void PageBShow(HWND page) {
  const UserProfileValues& w = W();
  const int base = LayoutBBase(), extra = w.layoutB > 0 ? w.layoutB - base : -1;
  DlgTick(page, 13001, w.layoutB > 0);
  DlgTick(page, 13002, extra == 1 || extra == 3);
  DlgTick(page, 13003, extra == 2 || extra == 3);
  DlgEnable(page, 13002, w.layoutB > 0);
  DlgEnable(page, 13003, w.layoutB > 0);
  CheckRadioButton(page, 13004, 13006, w.layoutA == 0 ? 13006 : w.layoutA <= 2 ? 13004 : 13005);
  DlgTick(page, 13007, w.layoutA == 1 || w.layoutA == 3);
  DlgEnable(page, 13007, w.layoutA > 0);
  DlgTick(page, 13009, (w.messageLine & 1) != 0);
  DlgTick(page, 13010, (w.messageLine & 2) != 0);
  DlgTick(page, 13011, (w.firstOptions & 1) && (w.firstOptions & 4));
  DlgEnable(page, 13011, ProjectOption());
  DlgEnable(page, 4024, w.messageLine > 0);
  DlgEnable(page, 4025, w.messageLine > 0);
}

bool PageBCommand(int id) {
  UserProfileValues& w = W();
  const int base = LayoutBBase();
  int extra = w.layoutB > 0 ? w.layoutB - base : 0;
  switch (id) {
    case 13001: w.layoutB = w.layoutB > 0 ? 0 : base; return true;
    case 13002:
    case 13003:
      if (w.layoutB <= 0) return true;
      extra ^= id == 13002 ? 1 : 2;
      w.layoutB = base + extra;
      return true;
    case 13004: w.layoutA = w.layoutA == 3 ? 1 : (w.layoutA == 1 ? 1 : 2); return true;
    case 13005: w.layoutA = w.layoutA == 1 ? 3 : (w.layoutA == 3 ? 3 : 4); return true;
    case 13006: w.layoutA = 0; return true;
    case 13007:
      if (w.layoutA == 0) w.layoutA = 1;
      else if (w.layoutA <= 2) w.layoutA = w.layoutA == 1 ? 2 : 1;
      else w.layoutA = w.layoutA == 3 ? 4 : 3;
      return true;
    case 13009: w.messageLine ^= 1; return true;
    case 13010: w.messageLine ^= 2; return true;
    case 13011:
      if (w.firstOptions & 4) w.firstOptions &= ~4;
      else w.firstOptions |= 4;
      return true;
    default: return false;
  }
}

// Page J: two presets and the defaults.
void PageJ(int id) {
  UserProfileValues& w = W();
  struct Preset {
    double pixels, symbol;
    int quick, minChar, slice, drawing, paste;
    double need;
  };
  const Preset fast{1.5, 2, 1, 3, 1096, 512000, 256000, 9.1};
  const Preset fine{1, 1.5, 0, 1, 8192, 8192000, 4096000, 5};
  if (id == 4001) {
    UserProfileDefaults();
    return;
  }
  const Preset& p = id == 2080 ? fast : fine;
  w.minPixelPerMm = p.pixels, w.minSymbolHeight = p.symbol;
  w.zeroLines = w.quickText = w.quickBmp = p.quick;
  w.minCharSize = p.minChar, w.bmpSlice = p.slice, w.drawingMemory = p.drawing, w.pasteMemory = p.paste;
  w.bmpNeed = p.need;
}

void Refresh(HWND page) {
  for (const Switch& s : g_Switches) DlgTick(page, s.id, s.mask ? Bit(*s.word, s.mask) : *s.word != 0);
  for (const ColourPair& c : g_Colours) {
    const bool on = ColoursEnabled(g_Page, c);
    DlgEnable(page, c.button, on);
    DlgEnable(page, c.swatch, on);
    InvalidateRect(GetDlgItem(page, c.swatch), nullptr, TRUE);
  }
  for (const Field& f : g_Fields) SpinsEnable(page, f, FieldEnabled(g_Page, f));
  const UserProfileValues& w = W();
  switch (g_Page) {
    case A:
      for (int id : {4024, 2031, 4025}) DlgEnable(page, id, ProjectOption());
      break;
    case B: PageBShow(page); break;
    case C: {
      const bool wheel = w.wheelZoom != 0, menu = wheel && FloatingMenu();
      DlgEnable(page, 515, wheel);
      DlgEnable(page, 516, menu);
      DlgEnable(page, 4007, FloatingMenu());
      DlgTick(page, 4007, Bit(w.mouseBits, PROFILE_DESIGNATION_TOOL) && FloatingMenu());
      const bool tool = Bit(w.mouseBits, PROFILE_FIND_TOOL) || (Bit(w.mouseBits, PROFILE_DESIGNATION_TOOL) && FloatingMenu());
      for (int id : {4011, 4018, 4019, 4021}) DlgEnable(page, id, tool);
      break;
    }
    case D: {
      const bool menu = FloatingMenu();
      for (int id : {4005, 4006, 4013, 4004, 4022}) DlgEnable(page, id, menu);
      DlgShow(page, 4023, !menu);
      CheckRadioButton(page, 4005, 4006, Bit(w.mouseBits, PROFILE_CURSOR_RATE) ? 4006 : 4005);
      SetDlgItemTextA(page, 4013, Bit(w.mouseBits, PROFILE_CURSOR_RATE)
                                      ? "[ % ]"
                                      : SettingsText(3036, 14, "[kép pont]..."_cp.c_str()));
      break;
    }
    case E:
      DlgShow(page, 4023, !FloatingMenu());
      DlgEnable(page, 4004, FloatingMenu());
      for (int i = 0; i < 4; ++i) SetDlgItemTextA(page, 4014 + i, i == g_TrackShown ? "*" : " ");
      break;
    case I:
      for (int id : {4018, 4019, 4020, 4021, 4011}) DlgEnable(page, id, Bit(w.mouseBits, PROFILE_TOOL_WINDOW));
      break;
    default:
      break;
  }
  for (int id : {4004, 4011}) InvalidateRect(GetDlgItem(page, id), nullptr, TRUE);
}

void Changed(HWND page) {
  Refresh(page);
  UserProfileApply(UserProfileBox(), 0);
}

void FieldsShow(HWND page) {
  for (const Field& f : g_Fields) FieldShow(page, f);
}

// A typed value: size and time fields take an in-range value at once; the others (and
// these on losing the focus) clamp with a beep.
void FieldTyped(HWND page, const Field& f, int code) {
  char text[32] = "";
  GetDlgItemTextA(page, f.edit, text, sizeof text);
  // A text that is no number ("nan", "inf") counts as the lowest value, so that the
  // clamp below always has a number to hold.
  double typed = f.integer ? std::atof(text) : qv_atof(text);
  if (!std::isfinite(typed)) typed = f.min - 1;
  if (code == EN_CHANGE && f.immediate) {
    if (typed >= f.min && typed <= f.max && typed != FieldValue(f)) {
      FieldStore(f, typed);
      if (f.trackbar) TrackbarPosSet(page, f.trackbar, *f.integer, static_cast<int32_t>(f.min), static_cast<int32_t>(f.max));
      Changed(page);
    }
    return;
  }
  if (code != EN_KILLFOCUS) return;
  ValueClampBeep(&typed, f.min, f.max);
  if (typed != FieldValue(f)) FieldStore(f, typed);
  FieldShow(page, f);
  Changed(page);
}

void FieldStepped(HWND page, const Field& f, int direction) {
  double v = FieldValue(f) + direction * f.step;
  if (f.real) v = std::round(v * 10) / 10;
  ValueClampBeep(&v, f.min, f.max);
  FieldStore(f, v);
  FieldShow(page, f);
  Changed(page);
}

// Either control of the pair opens the chooser beside the pair's button.
void ColourChosen(HWND page, const ColourPair& c) {
  ControlAnchorRemember(page, c.button);
  ColorChooserCurrent() = *c.value;
  if (ColorChooseDlg(page) != 1 || ColorChooserCurrent() == *c.value) return;
  *c.value = ColorChooserCurrent();
  if (g_Page == E) g_TrackShown = static_cast<int>(&c - g_Colours.data()) / 2;
  Changed(page);
}

void Command(HWND page, int id, int code) {
  for (const Field& f : g_Fields) {
    if (id == f.edit) return FieldTyped(page, f, code);
    if (id == f.up) return FieldStepped(page, f, 1);
    if (id == f.down) return FieldStepped(page, f, -1);
  }
  for (const ColourPair& c : g_Colours)
    if (id == c.button || id == c.swatch) return ColourChosen(page, c);
  for (const Switch& s : g_Switches)
    if (id == s.id) {
      if (s.mask)
        *s.word ^= s.mask;
      else
        *s.word = !*s.word;
      return Changed(page);
    }
  if (g_Page == B && PageBCommand(id)) return Changed(page);
  if (g_Page == D && (id == 4005 || id == 4006)) {
    if (id == 4006) W().mouseBits |= PROFILE_CURSOR_RATE;
    else W().mouseBits &= ~PROFILE_CURSOR_RATE;
    CursorFieldBind();
    FieldsShow(page);
    return Changed(page);
  }
  if (g_Page == J && (id == 2080 || id == 2081 || id == 4001)) {
    PageJ(id);
    return Changed(page);
  }
}

void Scrolled(HWND page, HWND trackbar) {
  for (const Field& f : g_Fields)
    if (f.trackbar && GetDlgItem(page, f.trackbar) == trackbar) {
      const int32_t value = TrackbarPosGet(page, f.trackbar, static_cast<int32_t>(f.min), static_cast<int32_t>(f.max));
      FieldStore(f, value);
      DlgItemIntSet(page, f.edit, value);
      Changed(page);
    }
}

// Page E: the track sample also follows the colour pair under the mouse. The pair's
// controls are subclassed while the page lives, as buttons take the mouse from it.
struct HoverControl {
  HWND control;
  WNDPROC previous;
  int pair;
};
std::vector<HoverControl> g_Hover;

void TrackPairShow(HWND page, int pair) {
  if (pair == g_TrackShown) return;
  g_TrackShown = pair;
  for (int i = 0; i < 4; ++i) SetDlgItemTextA(page, 4014 + i, i == g_TrackShown ? "*" : " ");
  InvalidateRect(GetDlgItem(page, 4004), nullptr, TRUE);
}

LRESULT CALLBACK HoverProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const HoverControl& h : g_Hover) {
    if (h.control != control) continue;
    if (message == WM_MOUSEMOVE && g_Page == E) TrackPairShow(GetParent(control), h.pair);
    return CallWindowProcA(h.previous, control, message, wParam, lParam);
  }
  return DefWindowProcA(control, message, wParam, lParam);
}

void HoverInstall(HWND page) {
  for (size_t i = 0; i < g_Colours.size(); ++i)
    for (int id : {g_Colours[i].button, g_Colours[i].swatch}) {
      HWND control = GetDlgItem(page, id);
      if (!control) continue;
      const WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC));
      g_Hover.push_back({control, previous, static_cast<int>(i) / 2});
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HoverProc));
    }
}

void HoverRemove() {
  for (const HoverControl& h : g_Hover)
    SetWindowLongPtrA(h.control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(h.previous));
  g_Hover.clear();
}

// --- the samples ----------------------------------------------------------------------

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Swatch(const DRAWITEMSTRUCT* item, COLORREF colour) {
  Fill(item->hDC, item->rcItem, IsWindowEnabled(item->hwndItem) ? colour : RGB(128, 128, 128));
  FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// Arms towards the centre as long as the size (or that percentage of the view's width),
// and the corners of the track square, inverted over screen colour 1.
void CrossSampleDraw(const DRAWITEMSTRUCT* item) {
  const UserProfileValues& w = W();
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  Fill(dc, r, w.screen[0]);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  int arm = w.cursorSize;
  if (Bit(w.mouseBits, PROFILE_CURSOR_RATE) && SettingsHost()) {
    const RECT& view = SettingsHost()->WorkAreaRect;
    arm = (view.right - view.left) * w.cursorRate / 100;
  }
  const int old = SetROP2(dc, R2_NOT);
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Line(dc, cx - arm, cy, cx - 1, cy);
  Line(dc, cx + arm, cy, cx + 1, cy);
  Line(dc, cx, cy - arm, cx, cy - 1);
  Line(dc, cx, cy + arm, cx, cy + 1);
  const int t = w.cursorTrack, c = std::max(1, t / 2);
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      Line(dc, cx + sx * t, cy + sy * t, cx + sx * (t - c), cy + sy * t);
      Line(dc, cx + sx * t, cy + sy * t, cx + sx * t, cy + sy * (t - c));
    }
  SelectObject(dc, pen);
  SetROP2(dc, old);
}

void BoxSampleDraw(const DRAWITEMSTRUCT* item, int size, COLORREF colour) {
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  Fill(dc, r, W().screen[0]);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  HPEN pen = CreatePen(PS_SOLID, 2, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, cx - size, cy - size, cx + size + 1, cy + size + 1);
  SelectObject(dc, brush);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void TrackSampleDraw(const DRAWITEMSTRUCT* item) {
  const UserProfileValues& w = W();
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  Fill(dc, r, w.screen[0]);
  const COLORREF brushColour = w.track[2 * g_TrackShown], lineColour = w.track[2 * g_TrackShown + 1];
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, s = w.trackSize;
  HBRUSH brush = CreateSolidBrush(brushColour);
  HPEN pen = CreatePen(PS_SOLID, 1, lineColour);
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  Rectangle(dc, cx - s, cy - s, cx + s + 1, cy + s + 1);
  HPEN cross = CreatePen(PS_SOLID, 1, brushColour == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255));
  SelectObject(dc, cross);
  Line(dc, cx - s + 1, cy, cx + s, cy);
  Line(dc, cx, cy - s + 1, cx, cy + s);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(cross);
  DeleteObject(pen);
  DeleteObject(brush);
}

void TextBoxSampleDraw(const DRAWITEMSTRUCT* item, bool on, const char* text, COLORREF background, COLORREF fill,
                       COLORREF textColour) {
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  Fill(dc, r, background);
  if (!on) return;
  RECT box{r.left + 6, r.top + 6, r.right - 6, r.bottom - 6};
  Fill(dc, box, fill);
  HPEN pen = CreatePen(PS_SOLID, 2, textColour);
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  RECT inner{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColour);
  // The font the base's tool windows write in, so that the sample looks like them.
  HFONT font = SettingsHost() ? SettingsHost()->DialogFont : nullptr;
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  DrawTextA(dc, text, -1, &inner, DT_LEFT | DT_TOP);
  if (font) SelectObject(dc, oldFont);
}

void DrawItem(const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  const bool up = (id >= 2090 && id <= 2099) || id == 2220 || id == 2221 || id == 4009 || id == 4016;
  const bool down = (id >= 2100 && id <= 2110) || id == 2120 || id == 2121 || id == 4010 || id == 4017;
  if (up || down) return CheckIncrementButton(item, up ? 1 : 2, GetParent(item->hwndItem));
  for (const ColourPair& c : g_Colours)
    if (id == c.swatch) return Swatch(item, *c.value);
  const UserProfileValues& w = W();
  const bool enabled = IsWindowEnabled(item->hwndItem) != 0;
  if (id == 4004 && enabled) {
    if (g_Page == D) CrossSampleDraw(item);
    if (g_Page == E) TrackSampleDraw(item);
    if (g_Page == F) BoxSampleDraw(item, w.snapSize, w.snapColor);
  } else if (id == 4011) {
    // The tool windows float over the drawing: their samples stand on its background. The
    // element tool window writes in the tool window's text colour on its own brush.
    const COLORREF background = w.screen[0];
    if (g_Page == C)
      TextBoxSampleDraw(item, enabled, SettingsText(3035, 26, "Szín   :Kék\nKövér:Igen..."_cp.c_str()), background,
                        w.findBrush, w.toolText);
    if (g_Page == D) TextBoxSampleDraw(item, enabled, "dX=100.00cm\ndY=300.00cm", background, w.pointBrush, w.pointText);
    if (g_Page == I)
      TextBoxSampleDraw(item, enabled && Bit(w.mouseBits, PROFILE_TOOL_WINDOW),
                        SettingsText(3034, 30, "Rövid leírás\na funkcióról...."_cp.c_str()), background, w.toolBrush,
                        w.toolText);
  } else if (id == 4004) {
    Fill(item->hDC, item->rcItem, GetSysColor(COLOR_BTNFACE));
  }
}

void Init(HWND page, int k) {
  g_Page = k;
  g_TrackShown = 0;
  TablesBuild(k);
  if (k == H)
    for (int id : {2078, 4015}) SendDlgItemMessageA(page, id, EM_LIMITTEXT, 9, 0);
  FieldsShow(page);
  if (k == E) {
    // The chooser offers the eight track colours while the track page is open.
    std::memcpy(g_SavedCustom, ColorChooserCustom(), sizeof g_SavedCustom);
    for (int i = 0; i < 16; ++i) ColorChooserCustom()[i] = i < 8 ? W().track[i] : RGB(128 + 8 * i, 128 + 8 * i, 128 + 8 * i);
    HoverInstall(page);
  }
  Refresh(page);
}

}  // namespace

bool ValueClampBeep(double* value, double min, double max) {
  const double clamped = std::clamp(*value, min, max);
  if (clamped == *value) return false;
  MessageBeep(MB_OK);
  *value = clamped;
  return true;
}

int32_t TrackbarPosGet(HWND page, int32_t id, int32_t min, int32_t max) {
  const int32_t pos = static_cast<int32_t>(SendDlgItemMessageA(page, id, TBM_GETPOS, 0, 0));
  return std::clamp(pos + min, min, max);
}

void TrackbarPosSet(HWND page, int32_t id, int32_t value, int32_t min, int32_t max) {
  SendDlgItemMessageA(page, id, TBM_SETPOS, TRUE, std::clamp(value - min, 0, max - min));
}

void DlgItemIntSet(HWND page, int32_t id, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  SetDlgItemTextA(page, id, text);
}

INT_PTR CALLBACK UserProfilePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(page, static_cast<int>(lParam));
      return TRUE;
    case WM_COMMAND:
      Command(page, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      Scrolled(page, reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_DRAWITEM:
      DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 4023) {
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      }
      return FALSE;
    case WM_TIMER:
      IncrementButtonTimer(nullptr, page);
      return TRUE;
    case WM_DESTROY:
      KillTimer(page, INCREMENT_BUTTON_TIMER);
      if (g_Page == E) {
        std::memcpy(ColorChooserCustom(), g_SavedCustom, sizeof g_SavedCustom);
        HoverRemove();
      }
      return FALSE;
    default:
      return FALSE;
  }
}
