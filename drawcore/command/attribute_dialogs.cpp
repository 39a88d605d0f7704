// The line and text attribute dialogs with their six stored standards, and the entry
// of a new text. The dialogs work on copies; OK writes the attribute, the standard index
// and the standards back to the base state, Cancel writes nothing.
#include "attribute_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../render/line_patterns.h"
#include "../render/render.h"
#include "base_utils.h"
#include "line_draw.h"
#include "line_pattern_file.h"
#include "markers.h"
#include "packed_field.h"
#include "text_draw.h"
#include "coordinate_dialog.h"
#include "dialog_place.h"
#include "measurement.h"
#include "message_box.h"
#include "onscreen_keyboard.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "../render/dialog_tooltip_slots.h"
#include "command_answers.h"
#include "command_upper_hooks.h"
#include "drawing_commands.h"
#include "selection_lists.h"

namespace drawcmd {
namespace {

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

constexpr int32_t kLineButton = 301;
constexpr int32_t kTextButton = 302;
constexpr int32_t kStore = 2100;
constexpr int32_t kFirstStandard = 2101;

// The sample widths the line samples draw with (pixels), which the host record shows.
int32_t g_SampleWidths[8] = {1, 2, 3, 4, 6, 8, 10, 14};

template <typename Attrib>
struct Working {
  Attrib attrib;
  int32_t standard;
  Attrib standards[6];
  bool open;
  bool initialising;
};
Working<LineAttrib> g_Line{};
Working<TextAttrib> g_Text{};
double g_SampleScale = 0.2;
bool g_KeepProportions = false;
double g_Ratio = 1.0;
bool g_SizeGuard = false;
char g_LastText[MAX_TEXT_CHARS] = {};
int32_t g_StandardChosen = 1;

bool SameLine(const LineAttrib& a, const LineAttrib& b) {
  return a.lineType == b.lineType && a.color == b.color && a.width == b.width;
}
bool SameText(const TextAttrib& a, const TextAttrib& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The standard that equals the working attribute, or the last one negated.
template <typename Attrib, typename Same>
void StandardMatch(Working<Attrib>& w, Same same) {
  if (w.initialising) return;
  for (int32_t i = 0; i < 6; ++i) {
    if (same(w.attrib, w.standards[i])) {
      w.standard = i + 1;
      return;
    }
  }
  if (w.standard > 0) w.standard = -w.standard;
}

void StandardButtonsShow(HWND dialog, int32_t standard) {
  for (int32_t i = 0; i < 6; ++i) {
    HWND button = GetDlgItem(dialog, kFirstStandard + i);
    if (!button) continue;
    SendMessageA(button, BM_SETCHECK, standard == i + 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    InvalidateRect(button, nullptr, FALSE);
  }
}

// "SetStandard": the slot to store into, 1..6.
INT_PTR CALLBACK ChooseStandardSlotProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, 2101, 2106, 2100 + (g_StandardChosen >= 1 && g_StandardChosen <= 6 ? g_StandardChosen : 1));
      DialogBoxKozepre(GetParent(dialog) ? GetParent(dialog) : Host()->MainWindowHandle, dialog);
      return TRUE;
    case WM_HELP: drawbase::HelpTopicShow("ReveRozara", 203); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= 2101 && id <= 2106) g_StandardChosen = id - 2100;
      if (id == IDOK) EndDialog(dialog, g_StandardChosen);
      if (id == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    }
    default: return FALSE;
  }
}

int32_t StandardSlotAsk(HWND dialog, int32_t current) {
  g_StandardChosen = current < 0 ? -current : current;
  if (g_StandardChosen < 1 || g_StandardChosen > 6) g_StandardChosen = 1;
  const INT_PTR slot = DialogBoxParamA(Host()->BaseResourceInstance, "SetStandard", dialog, ChooseStandardSlotProc, 0);
  return slot >= 1 && slot <= 6 ? static_cast<int32_t>(slot) : 0;
}

void FillBox(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A horizontal line in the attribute across the box; the special types of the line
// pattern file go through the pattern drawing.
void LineSamplePaint(HDC dc, RECT r, const LineAttrib& a, int32_t pixelWidth) {
  FillBox(dc, r, State().BackgroundColor);
  const COLORREF color = a.color >= 0 && a.color < 32 ? State().ColorsInUse[a.color] : State().ColorsInUse[0];
  const int y = (r.top + r.bottom) / 2;
  const int width = pixelWidth < 1 ? 1 : pixelWidth;
  if (a.lineType >= LINE_PATTERN_FIRST_TYPE && a.lineType < LINE_PATTERN_FIRST_TYPE + drawrender::PatternCount()) {
    const double x0 = r.left + 4, x1 = r.right - 4, yy = y;
    RestartLinePattern();
    DrawSpecialPatternSegment(static_cast<int16_t>(a.lineType), a.color, static_cast<int16_t>(width), dc, &x0, &yy,
                              &x1, &yy);
    return;
  }
  static const int kStyles[5] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  const int style = a.lineType >= 0 && a.lineType < 5 ? kStyles[a.lineType] : PS_SOLID;
  HPEN pen = CreatePen(width > 1 ? PS_SOLID : style, width, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, r.left + 4, y, nullptr);
  LineTo(dc, r.right - 4, y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void DashedFrame(HDC dc, RECT r, COLORREF color) {
  HPEN pen = CreatePen(PS_DASH, 1, color);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (int i = 0; i < 3; ++i) Rectangle(dc, r.left + i, r.top + i, r.right - i, r.bottom - i);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

int32_t SampleWidth(int32_t widthIndex) {
  const int32_t w = g_SampleWidths[widthIndex >= 0 && widthIndex < 8 ? widthIndex : 0];
  return static_cast<int32_t>(w / 7.0 / (g_SampleScale > 0 ? g_SampleScale : 0.2));
}

// --- the line dialog --------------------------------------------------------------------

void LineTypeName(int32_t type, char* out, size_t size) {
  static const char* const kBasic[5] = {"Folytonos", "Szaggatott", "Pontozott", "Pont-vonal", "Pont-pont-vonal"};
  if (type >= 0 && type < 5) {
    std::snprintf(out, size, "%s", kBasic[type]);
    return;
  }
  SpecVonalNevOlv(type, out, static_cast<int32_t>(size));
}

void LineListsFill(HWND dialog) {
  HWND types = GetDlgItem(dialog, 2011);
  HWND colors = GetDlgItem(dialog, 2401);
  SendMessageA(types, LB_RESETCONTENT, 0, 0);
  SendMessageA(colors, LB_RESETCONTENT, 0, 0);
  auto add = [](HWND list, int32_t data, bool selected) {
    const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, data);
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
    if (selected) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  };
  for (int32_t t = 0; t < 5; ++t) add(types, t, g_Line.attrib.lineType == t);
  const int32_t special = drawrender::PatternCount();
  for (int32_t t = 0; t < special; ++t)
    add(types, LINE_PATTERN_FIRST_TYPE + t, g_Line.attrib.lineType == LINE_PATTERN_FIRST_TYPE + t);
  for (int32_t c = 0; c < 32; ++c) add(colors, c, g_Line.attrib.color == c);
}

void LineWidthTextsShow(HWND dialog) {
  for (int32_t i = 0; i < 8; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f", Settings().LineWidths[i]);
    SetDlgItemTextA(dialog, 2028 + i, text);
  }
}

void LineRefresh(HWND dialog) {
  StandardMatch(g_Line, SameLine);
  StandardButtonsShow(dialog, g_Line.standard);
  char name[64] = {}, text[160];
  LineTypeName(g_Line.attrib.lineType, name, sizeof name);
  std::snprintf(text, sizeof text, "%s %s", drawbase::BaseString(161), name);
  SetDlgItemTextA(dialog, 161, text);
  InvalidateRect(GetDlgItem(dialog, 2110), nullptr, FALSE);
  for (int32_t i = 0; i < 8; ++i) InvalidateRect(GetDlgItem(dialog, 2020 + i), nullptr, FALSE);
}

void LineDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  const BaseState& s = State();
  if (id == 2011 || id == 2401) {
    if (item->itemID == static_cast<UINT>(-1)) return;
    const int32_t data = static_cast<int32_t>(item->itemData);
    LineAttrib a = g_Line.attrib;
    if (id == 2011) a.lineType = data;
    else a.color = data;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // The selection is taken as the list draws its selected item.
    if (selected) {
      if (id == 2011) g_Line.attrib.lineType = data;
      else g_Line.attrib.color = data;
    }
    // A wider pen draws every basic type solid: the type list shows its types thin.
    LineSamplePaint(item->hDC, item->rcItem, a, id == 2011 ? 1 : 2);
    if (selected) DashedFrame(item->hDC, item->rcItem, s.BackgroundColor == 0 ? 0xFFFFFF : 0x000000);
    if (selected) LineRefresh(dialog);
    return;
  }
  if (id >= 2020 && id <= 2027) {
    LineAttrib a = g_Line.attrib;
    a.width = id - 2020;
    LineSamplePaint(item->hDC, item->rcItem, a, SampleWidth(a.width) > 0 ? SampleWidth(a.width) : 1);
    if (a.width == g_Line.attrib.width) DashedFrame(item->hDC, item->rcItem, g_Line.standard > 0 ? 0x000000 : 0x0000FF);
    return;
  }
  if (id >= kFirstStandard && id <= kFirstStandard + 5) {
    const LineAttrib& a = g_Line.standards[id - kFirstStandard];
    LineSamplePaint(item->hDC, item->rcItem, a, 1);
    if (g_Line.standard == id - 2100) DashedFrame(item->hDC, item->rcItem, 0x000000);
    else if (g_Line.standard < 0 && -g_Line.standard == id - 2100) DashedFrame(item->hDC, item->rcItem, 0x0000FF);
    return;
  }
  if (id == 2110) LineSamplePaint(item->hDC, item->rcItem, g_Line.attrib, SampleWidth(g_Line.attrib.width));
}

void LineCommand(HWND dialog, int id, int code) {
  if (id >= 2020 && id <= 2027) {
    g_Line.attrib.width = id - 2020;
    LineRefresh(dialog);
    return;
  }
  if (id >= kFirstStandard && id <= kFirstStandard + 5) {
    g_Line.attrib = g_Line.standards[id - kFirstStandard];
    g_Line.standard = id - 2100;
    LineListsFill(dialog);
    LineRefresh(dialog);
    return;
  }
  switch (id) {
    case 2011:
    case 2401:
      if (code == LBN_SELCHANGE) {
        HWND list = GetDlgItem(dialog, id);
        const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
        if (at >= 0) {
          const int32_t data = static_cast<int32_t>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
          if (id == 2011) g_Line.attrib.lineType = data;
          else g_Line.attrib.color = data;
          LineRefresh(dialog);
        }
      }
      return;
    case 2036:
      g_SampleScale = g_SampleScale > 0.12 ? g_SampleScale / 1.2 : 0.1;
      LineRefresh(dialog);
      return;
    case 2037:
      g_SampleScale = g_SampleScale < 0.5 ? g_SampleScale * 1.2 : 0.6;
      LineRefresh(dialog);
      return;
    case kStore: {
      const int32_t slot = StandardSlotAsk(dialog, g_Line.standard);
      if (slot == 0) return;
      g_Line.standards[slot - 1] = g_Line.attrib;
      g_Line.standard = slot;
      LineRefresh(dialog);
      return;
    }
    case IDOK: {
      BaseState& s = State();
      s.LineAttribSetting = g_Line.attrib;
      s.LineStandard = g_Line.standard;
      std::memcpy(s.LineStandards, g_Line.standards, sizeof s.LineStandards);
      EndDialog(dialog, 1);
      return;
    }
    case IDCANCEL: EndDialog(dialog, 0); return;
    default: return;
  }
}

// --- the text dialog --------------------------------------------------------------------

const char* SizeUnit() { return g_Text.attrib.paperSize ? "[mm]" : nullptr; }

void SizeShow(HWND dialog, int id, double value) {
  char unit[8];
  if (SizeUnit()) std::snprintf(unit, sizeof unit, "%s", SizeUnit());
  else std::snprintf(unit, sizeof unit, "%.2s", Settings().UnitText);
  char text[64];
  std::snprintf(text, sizeof text, "%6.2f %s", value, unit);
  g_SizeGuard = true;
  SetDlgItemTextA(dialog, id, text);
  g_SizeGuard = false;
}

void AngleShow(HWND dialog) {
  char unit[32] = {}, text[64];
  drawrender::AngleUnitText(unit, sizeof unit);
  std::snprintf(text, sizeof text, "%.2f %s", g_Text.attrib.angle, unit);
  g_SizeGuard = true;
  SetDlgItemTextA(dialog, 2040, text);
  g_SizeGuard = false;
}

bool TranslationOn() {
  const TranslationSettings* t = Host()->TranslationSettingsRecord;
  return t && t->On != 0;
}

void TextChecksShow(HWND dialog) {
  const TextAttrib& a = g_Text.attrib;
  CheckDlgButton(dialog, 2036, a.italic ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 2037, a.underline ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dialog, 2038, 2039, a.bold ? 2039 : 2038);
  CheckDlgButton(dialog, 2067, a.opaque ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 2112, a.keepUpsideDown == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 2066, a.paperSize ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 2111, g_KeepProportions ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 16102, a.translation ? BST_CHECKED : BST_UNCHECKED);
}

void TextRefresh(HWND dialog) {
  StandardMatch(g_Text, SameText);
  StandardButtonsShow(dialog, g_Text.standard);
  TextChecksShow(dialog);
  InvalidateRect(GetDlgItem(dialog, 2049), nullptr, FALSE);
  InvalidateRect(GetDlgItem(dialog, 2050), nullptr, FALSE);
}

void TextFieldsShow(HWND dialog) {
  SizeShow(dialog, 2030, g_Text.attrib.height);
  SizeShow(dialog, 2033, g_Text.attrib.width);
  AngleShow(dialog);
}

void FontSlotsFill(HWND dialog) {
  const DrawingSettings& d = Settings();
  HWND combo = GetDlgItem(dialog, 16101);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  int32_t slots = 0;
  for (; slots < 8 && d.Fonts[slots].Name[0] != 0; ++slots) {
    char line[96];
    std::snprintf(line, sizeof line, "%.40s -%d", d.Fonts[slots].Name, slots + 1);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  if (g_Text.attrib.fontSlot >= slots) g_Text.attrib.fontSlot = 0;
  SendMessageA(combo, CB_SETCURSEL, g_Text.attrib.fontSlot, 0);
}

void TextInit(HWND dialog) {
  g_Text.initialising = true;
  g_KeepProportions = false;
  FontSlotsFill(dialog);
  if (!TranslationOn()) g_Text.attrib.translation = 0;
  AngleListFill(GetDlgItem(dialog, 2040));
  TextFieldsShow(dialog);
  SendDlgItemMessageA(dialog, 2401, LB_RESETCONTENT, 0, 0);
  for (int32_t c = 0; c < 32; ++c) {
    const LRESULT at = SendDlgItemMessageA(dialog, 2401, LB_ADDSTRING, 0, c);
    SendDlgItemMessageA(dialog, 2401, LB_SETITEMDATA, static_cast<WPARAM>(at), c);
  }
  SendDlgItemMessageA(dialog, 2401, LB_SETCURSEL, static_cast<WPARAM>(g_Text.attrib.color & 31), 0);
  g_Text.initialising = false;
  TextRefresh(dialog);
}

double ReadValue(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return qv_atof(text);
}

void SizeTyped(HWND dialog, int id) {
  if (g_SizeGuard) return;
  const double value = ReadValue(dialog, id);
  if (!(value > 0.0)) return;
  if (id == 2030) g_Text.attrib.height = value;
  else g_Text.attrib.width = value;
  if (g_KeepProportions && g_Ratio > 0.0) {
    if (id == 2030) {
      g_Text.attrib.width = g_Text.attrib.height * g_Ratio;
      SizeShow(dialog, 2033, g_Text.attrib.width);
    } else {
      g_Text.attrib.height = g_Text.attrib.width / g_Ratio;
      SizeShow(dialog, 2030, g_Text.attrib.height);
    }
  }
  TextRefresh(dialog);
}

// The height and width buttons step by 0.5 within 1..127. The size is a field of the
// packed attribute: it is copied by its bytes.
void SizeStep(HWND dialog, void* size, int id, double step) {
  const double value = std::clamp(PackedLoad<double>(size) + step, 1.0, 127.0);
  PackedStore<double>(size, value);
  SizeShow(dialog, id, value);
  TextRefresh(dialog);
}

void PaperSizeToggle(HWND dialog) {
  TextAttrib& a = g_Text.attrib;
  const double scale = Settings().DrawingScale;
  a.paperSize = a.paperSize ? 0 : 1;
  if (scale > 0.0) {
    const double f = a.paperSize ? scale : 1.0 / scale;
    a.width *= f;
    a.height *= f;
  }
  TextFieldsShow(dialog);
  TextRefresh(dialog);
}

void AlignmentPaint(const DRAWITEMSTRUCT* item) {
  RECT r = item->rcItem;
  FillBox(item->hDC, r, 0xC0C0C0);
  HPEN pen = CreatePen(PS_DOT, 1, State().ColorsInUse[0]);
  HGDIOBJ old = SelectObject(item->hDC, pen);
  MoveToEx(item->hDC, (r.left + r.right) / 2, r.top, nullptr);
  LineTo(item->hDC, (r.left + r.right) / 2, r.bottom);
  MoveToEx(item->hDC, r.left, (r.top + r.bottom) / 2, nullptr);
  LineTo(item->hDC, r.right, (r.top + r.bottom) / 2);
  SelectObject(item->hDC, old);
  DeleteObject(pen);
}

void AlignmentButtonPaint(const DRAWITEMSTRUCT* item, int32_t alignment) {
  FillBox(item->hDC, item->rcItem, alignment == g_Text.attrib.alignment ? 0x000000 : 0xFFFFFF);
}

void TextSamplePaint(const DRAWITEMSTRUCT* item) {
  const BaseState& s = State();
  RECT r = item->rcItem;
  FillBox(item->hDC, r, s.BackgroundColor);
  const TextAttrib& a = g_Text.attrib;
  const double scale = a.paperSize ? 1.0 : (Settings().DrawingScale > 0 ? Settings().DrawingScale : 1.0);
  int32_t height = static_cast<int32_t>(a.height * scale * 3.0);
  const int32_t limit = (r.bottom - r.top) / 4 > 4 ? (r.bottom - r.top) / 4 : 4;
  if (height > limit) height = limit;
  if (height < 4) height = 4;
  HFONT font = CreateHfontForDlgBoxControl(0, height, a.bold ? 700 : 400, static_cast<int8_t>(a.fontSlot));
  HGDIOBJ old = SelectObject(item->hDC, font);
  SetTextColor(item->hDC, s.ColorsInUse[a.color & 31]);
  SetBkMode(item->hDC, TRANSPARENT);
  const int col = a.alignment % 3, row = a.alignment / 3;
  const int x = col == 0 ? r.left + 8 : (col == 1 ? (r.left + r.right) / 2 : r.right - 8);
  const int y = row == 0 ? r.bottom - 8 : (row == 1 ? (r.top + r.bottom) / 2 : r.top + 8);
  SetTextAlign(item->hDC, (col == 0 ? TA_LEFT : col == 1 ? TA_CENTER : TA_RIGHT) | TA_BASELINE);
  TextOutA(item->hDC, x, y, s.TextCharacters, s.CharacterCount > 0 && s.CharacterCount < MAX_TEXT_CHARS ? s.CharacterCount : 0);
  SelectObject(item->hDC, old);
  DeleteObject(font);
  DrawScreenPointMarker(item->hDC, x, y, 1);
}

void TextDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  if (id == 2050) {
    AlignmentPaint(item);
    return;
  }
  if (id >= 2051 && id <= 2059) {
    AlignmentButtonPaint(item, id - 2051);
    return;
  }
  if (id == 2049) {
    TextSamplePaint(item);
    return;
  }
  if (id == 2401 && item->itemID != static_cast<UINT>(-1)) {
    const int32_t c = static_cast<int32_t>(item->itemData);
    FillBox(item->hDC, item->rcItem, State().ColorsInUse[c & 31]);
    if (item->itemState & ODS_SELECTED) {
      g_Text.attrib.color = c;
      DashedFrame(item->hDC, item->rcItem, 0x000000);
      TextRefresh(dialog);
    }
    return;
  }
  if (id >= 2031 && id <= 2035 && id != 2033) {
    CheckIncrementButton(item, id == 2031 || id == 2034 ? 1 : 2, dialog);
    return;
  }
  if (id == 2061 || id == 2062) CheckIncrementButton(item, id == 2061 ? 1 : 2, dialog);
}

void TextCommand(HWND dialog, int id, int code) {
  TextAttrib& a = g_Text.attrib;
  if (id >= 2051 && id <= 2059) {
    a.alignment = id - 2051;
    for (int i = 2050; i <= 2059; ++i) InvalidateRect(GetDlgItem(dialog, i), nullptr, FALSE);
    TextRefresh(dialog);
    return;
  }
  if (id >= kFirstStandard && id <= kFirstStandard + 5) {
    a = g_Text.standards[id - kFirstStandard];
    g_Text.standard = id - 2100;
    g_Text.initialising = true;
    FontSlotsFill(dialog);
    TextFieldsShow(dialog);
    g_Text.initialising = false;
    TextRefresh(dialog);
    return;
  }
  switch (id) {
    case 2030:
    case 2033: if (code == EN_CHANGE) SizeTyped(dialog, id); return;
    case 2031: SizeStep(dialog, &a.height, 2030, 0.5); return;
    case 2032: SizeStep(dialog, &a.height, 2030, -0.5); return;
    case 2034: SizeStep(dialog, &a.width, 2033, 0.5); return;
    case 2035: SizeStep(dialog, &a.width, 2033, -0.5); return;
    case 2040:
      if (g_SizeGuard) return;
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
        char text[64] = {};
        if (code == CBN_SELCHANGE) {
          const LRESULT at = SendDlgItemMessageA(dialog, 2040, CB_GETCURSEL, 0, 0);
          if (at < 0) return;
          SendDlgItemMessageA(dialog, 2040, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
        } else {
          GetDlgItemTextA(dialog, 2040, text, sizeof text);
        }
        a.angle = qv_atof(text);
        TextRefresh(dialog);
      }
      return;
    case 2061: a.angle += 0.5; AngleShow(dialog); TextRefresh(dialog); return;
    case 2062: a.angle -= 0.5; AngleShow(dialog); TextRefresh(dialog); return;
    case 2063: {
      double value = 0.0;
      if (MeresBufferLekerdezes(dialog, 0, &value, id)) {
        a.angle = value;
        AngleShow(dialog);
        TextRefresh(dialog);
      }
      return;
    }
    case 2064:
    case 2065: {
      double value = 0.0;
      if (MeresBufferLekerdezes(dialog, 1, &value, id) && value > 0.0) {
        (id == 2064 ? a.width : a.height) = value;
        TextFieldsShow(dialog);
        TextRefresh(dialog);
      }
      return;
    }
    case 2036: a.italic = a.italic ? 0 : 1; TextRefresh(dialog); return;
    case 2037: a.underline = a.underline ? 0 : 1; TextRefresh(dialog); return;
    case 2039: a.bold = a.bold ? 0 : 1; TextRefresh(dialog); return;
    case 2067: a.opaque = a.opaque ? 0 : 1; TextRefresh(dialog); return;
    case 2112: a.keepUpsideDown = a.keepUpsideDown ? 0 : 1; TextRefresh(dialog); return;
    case 2066: PaperSizeToggle(dialog); return;
    case 2111:
      g_KeepProportions = !g_KeepProportions;
      if (g_KeepProportions && a.height > 0.0) g_Ratio = a.width / a.height;
      TextRefresh(dialog);
      return;
    case 16101:
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, 16101, CB_GETCURSEL, 0, 0);
        if (at >= 0 && at < 8) a.fontSlot = static_cast<uint8_t>(at);
        TextRefresh(dialog);
      }
      return;
    case 16102:
      if (TranslationOn()) a.translation = a.translation ? 0 : 1;
      TextRefresh(dialog);
      return;
    case kStore: {
      const int32_t slot = StandardSlotAsk(dialog, g_Text.standard);
      if (slot == 0) return;
      g_Text.standards[slot - 1] = a;
      g_Text.standard = slot;
      TextRefresh(dialog);
      return;
    }
    case 2082: drawbase::HelpTopicShow("ReveRozara", 100); return;
    case IDOK: {
      BaseState& s = State();
      s.TextAttribSetting = a;
      s.ElementTextAttrib = a;
      s.TextStandard = g_Text.standard;
      std::memcpy(s.TextStandards, g_Text.standards, sizeof s.TextStandards);
      EndDialog(dialog, 1);
      return;
    }
    case IDCANCEL: EndDialog(dialog, 0); return;
    default: return;
  }
}

// --- the text entry ---------------------------------------------------------------------

HFONT g_EntryFont = nullptr;

void EntryFontSet(HWND dialog) {
  const DrawingSettings& d = Settings();
  const uint8_t slot = State().ElementTextAttrib.fontSlot < 8 ? State().ElementTextAttrib.fontSlot : 0;
  const bool symbols = std::strcmp(d.Fonts[slot].Name, "Wingdings") == 0 || std::strcmp(d.Fonts[slot].Name, "Webdings") == 0;
  HFONT font = CreateHfontForDlgBoxControl(symbols ? 14 : 0, 16, 300, static_cast<int8_t>(slot));
  SendDlgItemMessageA(dialog, 305, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (g_EntryFont) DeleteObject(g_EntryFont);
  g_EntryFont = font;
}

void HistoryKey(char* out, size_t size) {
  const DrawingSettings& d = Settings();
  const uint8_t slot = State().ElementTextAttrib.fontSlot < 8 ? State().ElementTextAttrib.fontSlot : 0;
  std::snprintf(out, size, "SetTextString-%.40s.%i", d.Fonts[slot].Name, d.Fonts[slot].CharSetFound);
}

// At the remembered place when that lies inside the drawing window, else centred.
void EntryPlace(HWND dialog) {
  HWND main = Host()->MainWindowHandle;
  const BaseState& s = State();
  RECT client{};
  POINT at{s.TextEntryPosition[0], s.TextEntryPosition[1]};
  if (main && GetClientRect(main, &client) && at.x >= client.left && at.x < client.right && at.y >= client.top &&
      at.y < client.bottom) {
    ClientToScreen(main, &at);
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  DialogBoxKozepre(main, dialog);
}

void EntryPositionStore(HWND dialog) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  HWND main = Host()->MainWindowHandle;
  RECT r{};
  if (!main || !GetWindowRect(dialog, &r)) return;
  POINT at{r.left, r.top};
  ScreenToClient(main, &at);
  BaseState& s = State();
  s.TextEntryPosition[0] = at.x;
  s.TextEntryPosition[1] = at.y;
}

HBITMAP g_EntryKeyboard = nullptr;

void EntryInit(HWND dialog) {
  BaseState& s = State();
  ApplDllVezMu* host = Host();
  SendDlgItemMessageA(dialog, 305, CB_LIMITTEXT, MAX_TEXT_CHARS - 1, 0);
  char key[96];
  HistoryKey(key, sizeof key);
  ComboTextHistoryLoad(dialog, 305, key, "User.ini");
  SetDlgItemTextA(dialog, 305, g_LastText);
  EntryFontSet(dialog);
  g_EntryKeyboard = LoadBitmapA(static_cast<HINSTANCE>(host->BaseResourceInstance), "KeyBoard");
  if (g_EntryKeyboard)
    SendDlgItemMessageA(dialog, 16103, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_EntryKeyboard));
  const bool translated = TranslationOn() && s.ElementTextAttrib.translation;
  CheckDlgButton(dialog, 16102, translated ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, 16104), translated);
  for (const auto& [control, text] : {std::pair{653, 19041}, {652, 19040}, {16103, 188}, {16104, 189}})
    drawrender::DialogToolTipAdd(dialog, control, text);
  EntryPlace(dialog);
  // The user confirms with Enter or a click where the mouse already is.
  RECT ok{};
  if (GetWindowRect(GetDlgItem(dialog, IDOK), &ok)) SetCursorPos((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
}

// 16104: the edited text replaced by the one taken from the dictionary.
void EntryFromDictionary(HWND dialog) {
  char text[TRANSLATE_TEXT_SIZE] = {};
  GetDlgItemTextA(dialog, 305, text, sizeof text);
  UpperHooks().translationTable(dialog, 16104, text);
}

void EntryCommand(HWND dialog, int id) {
  BaseState& s = State();
  char key[96];
  HistoryKey(key, sizeof key);
  int32_t changed = 0;
  switch (id) {
    case 652: ComboTextHistoryAdd(dialog, 305, key, "User.ini", MAX_TEXT_CHARS - 1, &changed); return;
    case 653: ComboTextHistoryStore(dialog, 305, key, "User.ini", MAX_TEXT_CHARS - 1, &changed); return;
    case 16103: UsedVirtualKeyBord(dialog, s.ElementTextAttrib.fontSlot, 16103, 305, -1); return;
    case 16102:
      if (!TranslationOn()) return;
      s.ElementTextAttrib.translation = s.ElementTextAttrib.translation ? 0 : 1;
      CheckDlgButton(dialog, 16102, s.ElementTextAttrib.translation ? BST_CHECKED : BST_UNCHECKED);
      EnableWindow(GetDlgItem(dialog, 16104), s.ElementTextAttrib.translation != 0);
      return;
    case 16104:
      if (TranslationOn() && s.ElementTextAttrib.translation) EntryFromDictionary(dialog);
      return;
    case kStore: {
      const uint8_t slot = s.ElementTextAttrib.fontSlot;
      SetTextAttrib(dialog);
      if (s.ElementTextAttrib.fontSlot != slot) {
        EntryFontSet(dialog);
        HistoryKey(key, sizeof key);
        SendDlgItemMessageA(dialog, 305, CB_RESETCONTENT, 0, 0);
        ComboTextHistoryLoad(dialog, 305, key, "User.ini");
      }
      return;
    }
    case IDOK: {
      char text[MAX_TEXT_CHARS] = {};
      GetDlgItemTextA(dialog, 305, text, sizeof text);
      const int32_t count = static_cast<int32_t>(strnlen(text, MAX_TEXT_CHARS - 1));
      std::memset(s.TextCharacters, 0, sizeof s.TextCharacters);
      std::memcpy(s.TextCharacters, text, static_cast<size_t>(count));
      s.CharacterCount = count;
      std::memcpy(g_LastText, text, sizeof g_LastText);
      EndDialog(dialog, 1);
      return;
    }
    case IDCANCEL: EndDialog(dialog, 0); return;
    default: return;
  }
}

}  // namespace
}  // namespace drawcmd

void drawcmd::EntryFromDictionaryTaken(HWND dialog, const char* text) { SetDlgItemTextA(dialog, 305, text); }

using namespace drawcmd;

TARVO_EXPORT INT_PTR CALLBACK ChooseStandardSlot(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ChooseStandardSlotProc(dialog, message, wParam, lParam);
}

TARVO_EXPORT INT_PTR CALLBACK SetLineAttribBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_Line.initialising = true;
      LineListsFill(dialog);
      LineWidthTextsShow(dialog);
      g_Line.initialising = false;
      LineRefresh(dialog);
      drawbase::DialogButtonIconSet(dialog, 2037, "NagyitIcon");
      drawbase::DialogButtonIconSet(dialog, 2036, "KicsinyitIcon");
      DialogBoxKozepre(Host()->MainWindowHandle, dialog);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      RECT a{}, b{};
      GetWindowRect(GetDlgItem(dialog, 2001), &a);
      GetWindowRect(GetDlgItem(dialog, 2002), &b);
      if (item) item->itemHeight = static_cast<UINT>(b.top - a.top > 8 ? b.top - a.top : 16);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      LineDrawItem(dialog, item);
      return TRUE;
    }
    case WM_COMMAND: LineCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: drawbase::HelpTopicShow("ReveRozara", 202); return TRUE;
    default: return FALSE;
  }
}

TARVO_EXPORT int32_t SetLineAttrib(HWND owner) {
  if (g_Line.open) {
    BoxMessage(121);
    return 0;
  }
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  g_Line.open = true;
  PressedToolBar(kLineButton);
  for (int32_t i = 0; i < 8; ++i) {
    const double w = Settings().LineWidths[i] * 7.0;
    g_SampleWidths[i] = std::isfinite(w) && w > 0 && w < 1000 ? static_cast<int32_t>(w) : g_SampleWidths[i];
  }
  host->LineWidthTable = g_SampleWidths;
  g_Line.attrib = s.LineAttribSetting;
  g_Line.standard = s.LineStandard;
  std::memcpy(g_Line.standards, s.LineStandards, sizeof g_Line.standards);
  if (g_SampleScale < 0.1) g_SampleScale = 0.1;
  const INT_PTR result = DialogBoxParamA(host->BaseResourceInstance, "SetLineAttribBox", owner, SetLineAttribBox, 0);
  EnabledToolBarExact(kLineButton);
  g_Line.open = false;
  return result == 1 ? 1 : 0;
}

TARVO_EXPORT INT_PTR CALLBACK SetTextAttribBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      TextInit(dialog);
      DialogBoxKozepre(Host()->MainWindowHandle, dialog);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item) item->itemHeight = 14;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      TextDrawItem(dialog, item);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_COMMAND: TextCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: drawbase::HelpTopicShow("ReveRozara", 100); return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      if (Settings().Fonts[g_Text.attrib.fontSlot & 7].Name[0] == 0) g_Text.attrib.fontSlot = 0;
      if (!TranslationOn()) g_Text.attrib.translation = 0;
      return FALSE;
    default: return FALSE;
  }
}

TARVO_EXPORT int32_t SetTextAttrib(HWND owner) {
  if (g_Text.open) {
    BoxMessage(121);
    return 0;
  }
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  g_Text.open = true;
  PressedToolBar(kTextButton);
  g_Text.attrib = s.TextAttribSetting;
  g_Text.standard = s.TextStandard;
  std::memcpy(g_Text.standards, s.TextStandards, sizeof g_Text.standards);
  // The sample shows "Abcdef" in place of the work-area text, which comes back after.
  char savedText[MAX_TEXT_CHARS];
  std::memcpy(savedText, s.TextCharacters, sizeof savedText);
  const int32_t savedCount = s.CharacterCount;
  std::memset(s.TextCharacters, 0, sizeof s.TextCharacters);
  std::memcpy(s.TextCharacters, "Abcdef", 6);
  s.CharacterCount = 6;
  const char* name = TranslationOn() ? "SetTextAttribBoxTranslate" : "SetTextAttribBox";
  const INT_PTR result = DialogBoxParamA(host->BaseResourceInstance, name, owner, SetTextAttribBox, 0);
  std::memcpy(s.TextCharacters, savedText, sizeof savedText);
  s.CharacterCount = savedCount;
  EnabledToolBarExact(kTextButton);
  g_Text.open = false;
  return result == 1 ? 1 : 0;
}

TARVO_EXPORT INT_PTR CALLBACK SetTextStringBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR relayed = FALSE;
  if (drawrender::DialogToolTipRelay(dialog, message, wParam, lParam, &relayed)) return relayed;
  switch (message) {
    case WM_INITDIALOG: EntryInit(dialog); return TRUE;
    case WM_COMMAND: EntryCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_MOVE: EntryPositionStore(dialog); return FALSE;
    case WM_HELP: drawbase::HelpTopicShow("ReveRozara", BuiltinToolbarId); return TRUE;
    case WM_DESTROY:
      drawrender::DialogToolTipMessage(dialog, message, wParam, lParam);
      if (g_EntryFont) DeleteObject(g_EntryFont);
      g_EntryFont = nullptr;
      if (g_EntryKeyboard) DeleteObject(g_EntryKeyboard);
      g_EntryKeyboard = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

TARVO_EXPORT int32_t OpenTextEntry(void) {
  ApplDllVezMu* host = Host();
  MessageLine(114, host->BaseResourceInstance);
  const char* name = TranslationOn() ? "SetTextStringBoxTranslate" : "SetTextStringBox";
  const INT_PTR result = DialogBoxParamA(host->BaseResourceInstance, name, host->MainWindowHandle, SetTextStringBox, 0);
  return result == 1 ? 1 : 0;
}
