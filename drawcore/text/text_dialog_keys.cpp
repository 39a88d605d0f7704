// What the search and replace dialogs share besides their lists: the keyboard picture
// on the buttons of the on-screen keyboard, the tooltips of their buttons, and the
// keyboard opened in the font of the text the user works on.
#include <algorithm>
#include <cstring>

#include "../base/context.h"
#include "../render/dialog_tooltip_slots.h"
#include "onscreen_keyboard.h"
#include "text_draw.h"
#include "text_internal.h"
#include "text_search.h"

namespace drawtext {

// The same bitmap goes to each listed button, and BM_SETIMAGE does not hand it over, so it must
// stay alive while the buttons show it; the returned handle lets the caller delete it afterwards.
// When the load fails the buttons stay as they are, the tooltips are still added and the result is
// null.
HBITMAP TextDialogDecorate(HWND dialog, std::initializer_list<int32_t> keyboards,
                           std::initializer_list<std::pair<int32_t, int32_t>> tips) {
  HBITMAP picture = LoadBitmapA(static_cast<HINSTANCE>(drawbase::Host()->BaseResourceInstance), "KeyBoardChar");
  if (picture)
    for (int32_t id : keyboards)
      SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  for (const auto& [control, text] : tips) drawrender::DialogToolTipAdd(dialog, control, text);
  return picture;
}

int32_t TextDialogKeyboard(HWND dialog, int32_t button, int32_t field, int32_t notify, int32_t entry) {
  // Static, so after a failed read it may still hold an earlier entry; the uses below therefore
  // test known first.
  static TextsElem e;
  const bool known = TextEntryRead(entry, &e);
  // The slot number is capped at 7, the last of the eight font slots, and an unread entry falls
  // back to slot 0.
  if (TextServiceMode() != 1) return UsedVirtualKeyBord(dialog, known ? std::min<int32_t>(e.FontSlot, 7) : 0, button, field, notify);
  // Page-wide the texts bring their own face: the selected one's, else the first slot's.
  if (known && e.Name2[0]) {
    // The extra zeroed byte ends the name even when it fills its whole field.
    char face[sizeof e.Name2 + 1] = {};
    std::copy_n(e.Name2, sizeof e.Name2, face);
    return KeyboardForFont(dialog, button, field, notify, face, e.Byte2);
  }
  const FontSlot& slot = drawbase::Settings().Fonts[0];
  char face[sizeof slot.Name + 1] = {};
  std::copy_n(slot.Name, sizeof slot.Name, face);
  return KeyboardForFont(dialog, button, field, notify, face, slot.CharSetWanted);
}

namespace {
HFONT g_EntryFont = nullptr;
}  // namespace

// Gives the fields the face of the entry. When the entry cannot be read or has no face, the fields
// keep the font they have.
void TextDialogEntryFont(HWND dialog, int32_t entry, std::initializer_list<int32_t> fields) {
  static TextsElem e;
  if (!TextEntryRead(entry, &e)) return;
  HFONT font = TextEntryFont(e, TextServiceMode() == 1);
  if (!font) return;
  for (int32_t id : fields) SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  // The previous font is deleted only now, after the fields have been given the new one, so that
  // none of them is left with a deleted handle.
  TextDialogEntryFontFree();
  g_EntryFont = font;
}

// Finds the column from the present cursor position, so it belongs in the handling of the click
// itself. The row is the focused one and is stored even when the result is -1.
int32_t TextListClickColumn(HWND list, int32_t* row) {
  *row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  if (*row < 0) return -1;
  RECT bounds{};
  // LVM_GETITEMRECT reads in left which rectangle is wanted, then overwrites it with the answer.
  bounds.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(*row), reinterpret_cast<LPARAM>(&bounds));
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(list, &at);
  // Measured from the row's own left edge, which moves with horizontal scrolling.
  int32_t x = at.x - bounds.left;
  if (x < 0) return -1;
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  // Each width passed is taken off x: with columns of 100 and 50 pixels, x = 120 becomes 20 and
  // gives column 1. The message fails past the last column, which ends the loop.
  for (int32_t c = 0; SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column)); ++c) {
    if (x < column.cx) return c;
    x -= column.cx;
  }
  return -1;
}

// May be called repeatedly, as the handle is cleared. The fields that use the font must be
// finished with it or have received another.
void TextDialogEntryFontFree() {
  if (g_EntryFont) DeleteObject(g_EntryFont);
  g_EntryFont = nullptr;
}

// The array needs room for eight handles. Every element is written, with null for a slot without a
// face, so FontSlotFontsFree can take the array as it stands.
void FontSlotFontsCreate(HFONT* fonts) {
  const DrawingSettings& settings = drawbase::Settings();
  for (int32_t slot = 0; slot < 8; ++slot) {
    fonts[slot] = nullptr;
    const char* face = settings.Fonts[slot].Name;
    if (!face[0]) continue;
    const bool symbols = std::strcmp(face, "Wingdings") == 0 || std::strcmp(face, "Webdings") == 0;
    fonts[slot] = CreateHfontForDlgBoxControl(symbols ? 14 : 6, 16, 300, static_cast<int8_t>(slot));
  }
}

void FontSlotFontsFree(HFONT* fonts) {
  for (int32_t slot = 0; slot < 8; ++slot) {
    if (fonts[slot]) DeleteObject(fonts[slot]);
    fonts[slot] = nullptr;
  }
}

}  // namespace drawtext
