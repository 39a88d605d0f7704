// The translation list's tooltip, the translation statistics and the refresh of the
// dictionary marks: the drawing-side pieces that the translation and dictionary
// dialogs call.
#include "translation_tip.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "dictionary.h"
#include "selection_lists.h"
#include "text_internal.h"
#include "translation.h"

using drawbase::Host;

namespace {

constexpr char kTipClass[] = "TarvoTextToolTipWnd";
constexpr int32_t kTextSize = 4097;
constexpr int32_t kDictionaryList = 32015;
constexpr int32_t kLanguageBInUse = 8;

HWND g_Tip = nullptr;
int32_t g_ClassRegistered = 0;
char g_TipText[kTextSize] = {};
HFONT g_TipFont = nullptr;
std::string g_Texts[6];
int32_t g_TextsLoaded = 0;

const std::string& StateText(int32_t id) {
  if (!g_TextsLoaded) {
    for (int32_t k = 0; k < 6; ++k) {
      char text[256] = {};
      drawbase::BaseStringLoad(312 + k, text, sizeof text);
      g_Texts[k] = text;
    }
    g_TextsLoaded = 1;
  }
  return g_Texts[id - 312];
}

LRESULT CALLBACK TipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT r{};
    GetClientRect(window, &r);
    r.left += 4, r.top += 3;
    HGDIOBJ old = g_TipFont ? SelectObject(dc, g_TipFont) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0xFFFFFF);
    DrawTextA(dc, g_TipText, -1, &r, DT_WORDBREAK);
    if (old) SelectObject(dc, old);
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterTipClass() {
  if (g_ClassRegistered) return true;
  WNDCLASSA wc{};
  wc.lpfnWndProc = TipProc;
  wc.hbrBackground = CreateSolidBrush(0x404040);
  wc.lpszClassName = kTipClass;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(kTipClass, nullptr);
    if (!RegisterClassA(&wc)) {
      drawbase::BaseBox(GetFocus(), "Window create ERROR!!!", "Create TarvoTextToolTipWnd", MB_ICONERROR);
      return false;
    }
  }
  g_ClassRegistered = 1;
  return true;
}


HFONT SlotFont(int32_t slot) {
  const DrawingSettings& d = drawbase::Settings();
  if (slot < 0 || slot > 7) slot = 0;
  char face[41] = {};
  std::memcpy(face, d.Fonts[slot].Name, 40);
  return CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, d.Fonts[slot].CharSetWanted, 0, 0, 0, 0, face);
}

// The column under the cursor (1..7), 0 outside all columns.
int32_t ColumnAt(const TranslationListDesc& desc, int32_t x) {
  int32_t right = 0;
  for (int32_t k = 0; k < 7; ++k) {
    const int32_t left = right;
    right += desc.ColumnWidths[k];
    if (x >= left && x < right) return k + 1;
  }
  return 0;
}

// The explanation of the element's translation state.
std::string StateExplanation(const TranslateElem& e) {
  std::string text;
  const bool on = (e.Flags & TRANSLATE_FLAG_TRANSLATE) != 0;
  if (e.Flags & TRANSLATE_FLAG_ON_AT_START) {
    text += StateText(312);
    if (!on) text += StateText(313);
  }
  if (e.Flags & TRANSLATE_FLAG_OFF_AT_START) {
    text += StateText(314);
    if (on) text += StateText(315);
  }
  if (on) {
    if (!(e.Flags & TRANSLATE_FLAG_FOUND)) text += StateText(316);
    if (e.Translated[0]) text += StateText(317);
  }
  return text;
}

std::string FontText(const TranslateElem& e) {
  const DrawingSettings& d = drawbase::Settings();
  const int32_t slot = e.FontSlot < 8 ? e.FontSlot : 0;
  char face[41] = {};
  std::memcpy(face, d.Fonts[slot].Name, 40);
  char text[160];
  std::snprintf(text, sizeof text, "%i. %s %s\n%s %u", slot + 1, static_cast<const char*>("betűtípus:"_cp), face,
                static_cast<const char*>("Karakterkészlet:"_cp), static_cast<unsigned>(d.Fonts[slot].CharSetWanted));
  return text;
}

}  // namespace

namespace drawtext {

int32_t TextTipRowAt(HWND list, POINT* cursor, POINT* inList, RECT* top) {
  GetCursorPos(cursor);
  *inList = *cursor;
  ScreenToClient(list, inList);
  const int32_t first = static_cast<int32_t>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
  top->left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(first), reinterpret_cast<LPARAM>(top))) return -1;
  const int32_t height = top->bottom - top->top;
  if (height <= 0 || inList->y < top->top) return -1;
  return first + (inList->y - top->top) / height;
}

void TextTipClose() {
  if (g_Tip) DestroyWindow(g_Tip);
  g_Tip = nullptr;
  if (g_TipFont) DeleteObject(g_TipFont);
  g_TipFont = nullptr;
}

void TextTipShow(HWND dialog, const char* text, HFONT font, POINT cursor) {
  TextTipClose();
  if (!text || !text[0] || !RegisterTipClass()) {
    if (font) DeleteObject(font);
    return;
  }
  std::snprintf(g_TipText, sizeof g_TipText, "%s", text);
  g_TipFont = font;
  HWND tip = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kTipClass, g_TipText, WS_POPUP | WS_BORDER, 0, 0, 10, 10,
                             dialog, nullptr, nullptr, nullptr);
  if (!tip) return;
  g_Tip = tip;
  HDC dc = GetDC(tip);
  HGDIOBJ old = SelectObject(dc, g_TipFont ? static_cast<HGDIOBJ>(g_TipFont) : static_cast<HGDIOBJ>(Host()->DialogFont));
  // Long texts are wrapped to a part of the widest window the screen allows.
  const int32_t maxWidth = static_cast<int32_t>(GetSystemMetrics(SM_CXMAXTRACK) / 1.6);
  RECT measure{0, 0, maxWidth > 0 ? maxWidth : 640, 0};
  DrawTextA(dc, g_TipText, -1, &measure, DT_WORDBREAK | DT_CALCRECT);
  if (old) SelectObject(dc, old);
  ReleaseDC(tip, dc);
  const int32_t cursorHeight = GetSystemMetrics(SM_CYCURSOR) > 0 ? GetSystemMetrics(SM_CYCURSOR) : 32;
  int32_t placement[4] = {cursor.x, cursor.y + cursorHeight / 2, measure.right - measure.left + 8,
                          measure.bottom - measure.top + 6};
  MoveDialogBoxToPoint_EX(placement);
  MoveWindow(tip, placement[0], placement[1], placement[2], placement[3], FALSE);
  ShowWindow(tip, SW_SHOWNOACTIVATE);
}

}  // namespace drawtext

TARVO_EXPORT HWND TranslationTipWindow(void) { return g_Tip; }

TARVO_EXPORT void TranslationListTip(HWND dialog, HWND list, const TranslationListDesc* desc) {
  KillTimer(dialog, TRANSLATION_TIP_TIMER);
  drawtext::TextTipClose();
  if (!list || !desc) return;
  POINT cursor{}, inList{};
  RECT first{};
  const int32_t row = drawtext::TextTipRowAt(list, &cursor, &inList, &first);
  if (row < 0 || row >= desc->RowCount || row > 255999) return;
  int32_t column = ColumnAt(*desc, inList.x);
  if (column == 0) return;
  const TranslationSettings* settings = Host()->TranslationSettingsRecord;
  if (column >= 5 && !(settings && (settings->Mode & kLanguageBInUse))) ++column;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return;
  const int32_t index = static_cast<int32_t>(item.lParam);
  if (index == TRANSLATION_NO_ELEMENT || index < 0 || index >= GetTranslateElemNumber()) return;
  TranslateElem e{};
  SetNextTranslateElem(index);
  if (!GetNextTranslateElem(&e)) return;
  const bool on = (e.Flags & TRANSLATE_FLAG_TRANSLATE) != 0;
  std::string text;
  HFONT font = nullptr;
  switch (column) {
    case 1: text = e.Text; font = SlotFont(e.FontSlot); break;
    case 2: text = StateExplanation(e); break;
    case 3: if (on) text = e.Translated; font = SlotFont(e.FontSlot); break;
    case 4: if (on) text = e.ColumnA; if (settings) font = SlotFont(settings->FontSlotA); break;
    case 5: if (on) text = e.ColumnB; if (settings) font = SlotFont(settings->FontSlotB); break;
    default: text = FontText(e); break;
  }
  if (text.empty()) {
    if (font) DeleteObject(font);
    return;
  }
  drawtext::TextTipShow(dialog, text.c_str(), font, cursor);
}

TARVO_EXPORT void TranslationStatistics(HWND owner) {
  TranslationStateClear();
  const int32_t n = GetTranslateElemNumber();
  SetNextTranslateElem(0);
  TranslateElem e{};
  for (int32_t k = 0; k < n && GetNextTranslateElem(&e); ++k) TranslationStateCount(e);
  TranslationSummaryShow(owner);
}

TARVO_EXPORT void DictionaryMarksRefresh(char* pending, intptr_t) {
  if (!pending || !*pending || !GetDictionaryFileEnabled()) return;
  const int32_t n = GetDictionaryElemNumber();
  uint8_t* marks = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(n > 0 ? n : 1), 1));
  if (!marks) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const uint8_t mask = static_cast<uint8_t>(*pending);
  if (DictionaryCheckMarks(mask, marks, DICTIONARY_LANGUAGES)) {
    HWND list = GetDlgItem(GetActiveWindow(), kDictionaryList);
    if (list) InvalidateRect(list, nullptr, FALSE);
  }
  std::free(marks);
  *pending = 0;
}
