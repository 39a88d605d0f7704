// The hover tooltip of the search and replace result lists: after the mouse rests on a
// cell the tip shows what the cell cannot, the whole text in its own font, what a
// replacement state means, the font of the text or what its colour cell stands for.
#include <cstring>
#include <string>

#include "../base/context.h"
#include "element_edit.h"
#include "text_internal.h"
#include "text_list_draw.h"
#include "text_search.h"
#include "translation.h"

namespace drawtext {
namespace {

POINT g_LastCursor{-32768, -32768};

// The text of the host's text table at a byte offset; empty without a table.
std::string BaseText(int32_t offset) {
  const char* table = static_cast<const char*>(drawbase::Host()->BaseTextTable);
  return table ? std::string(table + offset) : std::string();
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The visible column under x (1-7), 0 outside them: a point on a boundary belongs to
// the later column.
int32_t VisibleColumn(const ListControlDesc& d, int32_t left, int32_t x) {
  int32_t right = left;
  for (int32_t v = 1; v <= 7 && v <= d.columnCount; ++v) {
    right += d.currentWidths[v - 1];
    if (x < right) return v;
  }
  return 0;
}

// The kind of cell a visible column shows: 1 text, 2 replacement state, 3 replacement,
// 4 font, 6 colour, 7 translated mark; 0 none worth a tip.
int32_t CellKind(int32_t v, bool replace, bool translation) {
  if (!translation) {
    if (replace) return v <= 6 ? v : 0;
    if (v == 1) return 1;
    return v <= 5 ? v + 2 : 0;
  }
  if (replace) {
    if (v <= 3) return v;
    return v == 4 ? 7 : v - 1;
  }
  if (v == 1) return 1;
  if (v == 2) return 7;
  return v <= 5 ? v + 1 : 0;
}

}  // namespace
}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT void TextToolTipStop(HWND dialog) {
  KillTimer(dialog, FOUND_TEXT_TIP_TIMER);
  TextTipClose();
}

TARVO_EXPORT void TextToolTipArm(HWND dialog, HWND list, HWND underCursor, LPARAM hitMessage) {
  if (LOWORD(hitMessage) != HTCLIENT || HIWORD(hitMessage) != WM_MOUSEMOVE) return;
  if (!list || underCursor != list) {
    TextToolTipStop(dialog);
    return;
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  if (cursor.x == g_LastCursor.x && cursor.y == g_LastCursor.y) return;
  g_LastCursor = cursor;
  TextToolTipStop(dialog);
  SetTimer(dialog, FOUND_TEXT_TIP_TIMER, static_cast<UINT>(drawbase::Host()->ToolWindowDelay), nullptr);
}

TARVO_EXPORT void FoundTextToolTip(HWND dialog, HWND list, ListControlDesc* desc, int32_t replaceList,
                                   int32_t ownFonts) {
  TextToolTipStop(dialog);
  if (!list || !desc) return;
  POINT cursor{}, at{};
  RECT r{};
  const int32_t row = TextTipRowAt(list, &cursor, &at, &r);
  if (row < 0 || at.x < r.left || at.x > r.right || row >= desc->rowCount) return;
  const int32_t kind = CellKind(VisibleColumn(*desc, r.left, at.x), replaceList != 0, TranslationSwitchedOn());
  if (kind == 0) return;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return;
  const int32_t index = static_cast<int32_t>(item.lParam);
  if (index == kNoTextEntry || index < 0 || index >= GetTextsElemNumber()) return;
  static TextsElem e;  // 8 kB: kept off the stack of the dialog procedure
  if (!TextEntryRead(index, &e)) return;
  std::string text;
  HFONT font = nullptr;
  switch (kind) {
    case 1:
    case 3: {
      if (kind == 3 && (e.ReplaceMark < 1 || e.ReplaceMark > 3)) return;
      TextsElem& shown = e;
      if (kind == 3) std::memcpy(shown.Text, e.NewText, sizeof shown.Text);
      text = TextEntryCell(shown);
      font = TextEntryFont(e, ownFonts != 0);
      break;
    }
    case 2: {
      static const int32_t kStates[5] = {0, 641, 755, 782, 820};
      if (e.ReplaceMark < 1 || e.ReplaceMark > 4) return;
      text = BaseText(kStates[e.ReplaceMark]);
      break;
    }
    case 4:
    case 5: {
      const int32_t slot = e.FontSlot & 7;
      const std::string face = ownFonts ? Field(e.Name2, sizeof e.Name2)
                                        : Field(drawbase::Settings().Fonts[slot].Name, sizeof drawbase::Settings().Fonts[slot].Name);
      const std::string name = ownFonts ? Field(e.Name3, sizeof e.Name3)
                                        : Field(drawbase::Host()->FontSlotScripts[slot], 32);
      text = BaseText(863) + face + "\n" + BaseText(899) + name;
      break;
    }
    case 6:
      text = BaseText(e.Kind == 2 ? 934 : 984);
      break;
    default:
      text = BaseText((e.Kind & 4) ? 1025 : 1056);
      break;
  }
  TextTipShow(dialog, text.c_str(), font, cursor);
}

namespace drawtext {

bool TextToolTipMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, ListControlDesc* desc,
                        int32_t replaceList) {
  switch (message) {
    case WM_SETCURSOR:
      TextToolTipArm(dialog, GetDlgItem(dialog, desc->controlId), reinterpret_cast<HWND>(wParam), lParam);
      return false;
    case WM_MOUSEACTIVATE:
      TextToolTipStop(dialog);
      return false;
    case WM_TIMER:
      if (wParam != FOUND_TEXT_TIP_TIMER) return false;
      FoundTextToolTip(dialog, GetDlgItem(dialog, desc->controlId), desc, replaceList, TextServiceMode() == 1);
      return true;
    default:
      return false;
  }
}

}  // namespace drawtext
