// The text-block command and its dialogs: the text and placement dialog with its edit
// window, the attribute dialog of numeric fields, switches and positions, and the
// template box that saves and chooses up to 16 attribute templates. The block is placed
// with the mouse, then its pointer when it has one, and the command starts again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "base_utils.h"
#include "block_commands.h"
#include "command_sequencer.h"
#include "db_elem.h"
#include "message_box.h"
#include "output_targets.h"
#include "packed_field.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "selection_lists.h"
#include "text.h"
#include "text_block_internal.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

namespace drawtext {
namespace {

constexpr int32_t kEditWindowId = 12000;
// The item value of the extra "new" row. Template rows carry their index, which stays below 16, so
// the two can never be confused in TemplateSelect.
constexpr LPARAM kNewTemplateRow = 256000;

int32_t g_Button = 0;
int32_t g_Modify = 0;
// The placement point taken by PlaceStep. PointerRubber and PointerStep subtract it from later
// points, so the pointer's target is held relative to the block.
double g_Place[2] = {};
int32_t g_SavedLayerMode = 0;
TextBlokkAttrib* g_DialogAttrib = nullptr;  // the record the attribute dialog edits
const char* g_DialogSample = nullptr;
// The template box works on this copy of the store. Deleting and inserting change it alone, and OK
// copies it back, so Cancel loses the edits without touching the stored templates.
TextBlokkTemplates g_Working{};
int32_t g_BoxMode = 0;  // 0 save, 1 choose
// True while the template box runs on top of the attribute dialog. The dialog then takes no typed
// values, because its fields may still show the record as it was before the box changed it.
bool g_BoxOpen = false;

HINSTANCE Resources() { return static_cast<HINSTANCE>(drawbase::Host()->BaseResourceInstance); }

// --- Numeric fields of the attribute dialog ---------------------------------------

struct Field {
  // Control ids of the edit field and of its two spin buttons, which Spin uses to find the row.
  int32_t edit, up, down;
  double TextBlokkAttrib::*value;
  double lower;
  int32_t decimals;
};
// Marks a field without a lower limit. An entry that cannot be used then becomes 0, since falling
// back to this huge negative number would be useless.
constexpr double kNone = -1e300;
const Field kFields[] = {
    {15000, 15001, 15002, &TextBlokkAttrib::width, 0, 1},
    {15030, 15031, 15032, &TextBlokkAttrib::indent, kNone, 2},
    {15018, 15019, 15020, &TextBlokkAttrib::marginLeft, 0, 2},
    {15021, 15022, 15023, &TextBlokkAttrib::marginRight, 0, 2},
    {15024, 15025, 15026, &TextBlokkAttrib::marginTop, 0, 2},
    {15027, 15028, 15029, &TextBlokkAttrib::marginBottom, 0, 2},
    {15009, 15010, 15011, &TextBlokkAttrib::lineGap, -10, 2},
    {15012, 15013, 15014, &TextBlokkAttrib::spaceBefore, -10, 2},
    {15015, 15016, 15017, &TextBlokkAttrib::spaceAfter, 0, 2},
    {15041, 15042, 15043, &TextBlokkAttrib::radius, 0, 1},
};
// The tab step is kept out of kFields because its limits are not constants: they depend on the
// character width of the record, from 2 to 100 widths.
constexpr int32_t kTabField = 15035;

// The radius is limited to half of the largest double, so that twice the radius is still a finite
// number.
double Upper(const Field& f) { return f.edit == 15041 ? 0.5 * 1.7976931348623157e308 : 1.7976931348623157e308; }

// The format itself is printed first: 2 decimals give "%4.2f", so 1.5 is shown as "1.50", and 1
// decimal gives "%3.1f". TakeAll builds the same format to detect typed changes, so the two must
// be changed together.
void ShowValue(HWND dialog, int32_t id, double value, int32_t decimals) {
  char format[16], text[64];
  std::snprintf(format, sizeof format, "%%%i.%if", static_cast<int>(decimals + 2), static_cast<int>(decimals));
  std::snprintf(text, sizeof text, format, value);
  SetDlgItemTextA(dialog, id, text);
}

void EnableField(HWND dialog, const Field& f, bool on) {
  for (int32_t id : {f.edit, f.up, f.down}) EnableWindow(GetDlgItem(dialog, id), on);
}

// A check box that is not usable is shown empty, but its flag in the record is left alone.
// Switching the outline off and on again therefore brings back the earlier pointer and rounding
// choices.
void RefreshEnabled(HWND dialog) {
  TextBlokkAttrib& a = *g_DialogAttrib;
  CheckDlgButton(dialog, 15034, a.wordWrap ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 15005, a.outline ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 15033, a.fill ? BST_CHECKED : BST_UNCHECKED);
  // A fill of kind 3 does not carry a pointer by itself; an outline does. PlaceStep repeats this
  // condition to decide whether to ask for a target, so both places have to agree.
  const bool pointerUsable = a.outline || (a.fill && a.fillAttrib.kind != 3);
  EnableWindow(GetDlgItem(dialog, 15006), pointerUsable);
  CheckDlgButton(dialog, 15006, pointerUsable && a.pointer ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, 15038), a.fill != 0);
  EnableWindow(GetDlgItem(dialog, 15008), a.outline != 0);
  EnableWindow(GetDlgItem(dialog, 15040), a.outline || a.fill);
  CheckDlgButton(dialog, 15040, (a.outline || a.fill) && a.rounded ? BST_CHECKED : BST_UNCHECKED);
}

void ShowAll(HWND dialog) {
  TextBlokkAttrib& a = *g_DialogAttrib;
  const double G = a.text.width;
  for (const Field& f : kFields) {
    bool shown = true;
    // The width has a meaning only with word wrap, and the radius only with rounded corners on an
    // outline or a fill. Otherwise the field shows dashes and is disabled, which also makes
    // TakeAll pass over it.
    if (f.edit == 15000) shown = a.wordWrap != 0;
    if (f.edit == 15041) shown = a.rounded && (a.outline || a.fill);
    if (shown)
      ShowValue(dialog, f.edit, PackedGet(a, f.value), f.decimals);
    else
      SetDlgItemTextA(dialog, f.edit, " --- ");
    EnableField(dialog, f, shown);
  }
  // This corrects the record, not just the display. With a character width of 2, a step of 1
  // becomes 4 and a step of 500 becomes 200. The inner max keeps the upper limit from falling
  // below the lower one, which clamp requires.
  a.tabs[0].step = std::clamp(a.tabs[0].step, 2 * G, std::max(2 * G, 100 * G));
  ShowValue(dialog, kTabField, a.tabs[0].step, 2);
  // The list has two entries, so every nonzero unit mode selects the second one.
  SendDlgItemMessageA(dialog, 15003, CB_SETCURSEL, static_cast<WPARAM>(a.unitMode != 0), 0);
  char kind[32];
  std::snprintf(kind, sizeof kind, "%i", static_cast<int>(std::clamp(a.tabs[0].kind, 0, 4)));
  static const char* const kTabIcons[5] = {"TabEleje", "TabKozepe", "TabVege", "TabTizedesP", "TabTizedesV"};
  HICON icon = LoadIconA(Resources(), kTabIcons[std::clamp(a.tabs[0].kind, 0, 4)]);
  if (icon) SendDlgItemMessageA(dialog, 15039, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  // The nine position buttons have consecutive ids from 2051, matching alignment 0 to 8. The
  // command handler does the reverse, so 2055 means alignment 4.
  for (int32_t p = 0; p < 9; ++p)
    CheckDlgButton(dialog, 2051 + p, a.text.alignment == p ? BST_CHECKED : BST_UNCHECKED);
  RefreshEnabled(dialog);
  // The sample is owner drawn: invalidating it brings a WM_DRAWITEM, and the dialog procedure
  // paints it from the changed record.
  InvalidateRect(GetDlgItem(dialog, 2049), nullptr, FALSE);
}

// A value typed into a field, taken when the field loses the focus.
void TakeField(HWND dialog, int32_t id) {
  TextBlokkAttrib& a = *g_DialogAttrib;
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  char* end = nullptr;
  double v = qv_strtod(text, &end);
  // Nothing could be read as a number, so the record keeps its value.
  if (end == text) return;
  double lower = kNone, upper = 1.7976931348623157e308;
  void* target = nullptr;  // a field of the packed attribute, written by its bytes
  int32_t decimals = 2;
  if (id == kTabField) {
    // Limits follow the present character width, the same range that ShowAll enforces.
    lower = 2 * a.text.width;
    upper = 100 * a.text.width;
    target = &a.tabs[0].step;
  } else {
    const Field* f = nullptr;
    for (const Field& c : kFields)
      if (c.edit == id) f = &c;
    if (!f) {
      // An id that belongs to no field is reported with its number and nothing is stored.
      char message[128], title[64], format[128];
      drawbase::BaseStringLoad(15052, format, sizeof format);
      drawbase::BaseStringLoad(15053, title, sizeof title);
      std::snprintf(message, sizeof message, format, static_cast<int>(id));
      BaseMessageBox(dialog, message, title, 0x10);
      return;
    }
    lower = f->lower;
    upper = Upper(*f);
    target = &(a.*f->value);
    decimals = f->decimals;
  }
  if (!std::isfinite(v) || v < lower || v > upper) {
    // A finite value that is too large goes to the upper limit; anything else goes to the lower
    // one, or to 0 without a lower limit. A width of -3 becomes 0, a line gap of -12 becomes -10,
    // and an infinite entry also ends at the lower limit. The field is rewritten so that it shows
    // what is stored.
    v = std::isfinite(v) && v > upper ? upper : (lower == kNone ? 0 : lower);
    MessageBeep(MB_OK);
    ShowValue(dialog, id, v, decimals);
  }
  PackedStore<double>(target, v);
  // Runs after the store, so that the check sees the new value in the record.
  TextBlokkWidthCheck(&a, dialog);
  InvalidateRect(GetDlgItem(dialog, 2049), nullptr, FALSE);
}

// Every field whose text is not the one shown is taken.
void TakeAll(HWND dialog) {
  for (const Field& f : kFields) {
    // A disabled field holds dashes or a value that does not apply, not an entry.
    if (!IsWindowEnabled(GetDlgItem(dialog, f.edit))) continue;
    char text[64] = {};
    GetDlgItemTextA(dialog, f.edit, text, sizeof text);
    char shown[64] = {};
    char format[16];
    std::snprintf(format, sizeof format, "%%%i.%if", static_cast<int>(f.decimals + 2), static_cast<int>(f.decimals));
    std::snprintf(shown, sizeof shown, format, PackedGet(*g_DialogAttrib, f.value));
    // Comparing texts protects the digits that are not displayed. A stored 1.234 is shown as
    // "1.23"; reading the untouched field back would cut the record to 1.23.
    if (std::strcmp(text, shown) != 0) TakeField(dialog, f.edit);
  }
}

// A spin button adds or takes its step from the field's value.
void Spin(HWND dialog, int32_t id) {
  for (const Field& f : kFields) {
    if (id != f.up && id != f.down) continue;
    TextBlokkAttrib& a = *g_DialogAttrib;
    // The step is one whole unit whatever the number of decimals. A width of 0.5 stepped down
    // would give -0.5 and is held at 0 with a beep. An id that matches no spin button passes
    // through the loop without effect, which the last branch of the dialog procedure relies on.
    double v = (a.*f.value) + (id == f.up ? 1.0 : -1.0);
    if (v < f.lower) {
      v = f.lower;
      MessageBeep(MB_OK);
    }
    a.*f.value = v;
    TextBlokkWidthCheck(&a, dialog);
    ShowAll(dialog);
  }
}

// Records are compared byte by byte, so a difference in any field counts, even one this dialog
// does not show. The index is written only on a match, and the first match wins; callers that need
// only the answer pass null.
bool SameAsTemplate(const TextBlokkAttrib& a, const TextBlokkTemplates& t, int32_t* index) {
  for (int32_t i = 0; i < std::clamp(t.count, 0, TEXT_BLOKK_MAX_TEMPLATES); ++i)
    if (std::memcmp(&t.items[i], &a, sizeof a) == 0) {
      if (index) *index = i;
      return true;
    }
  return false;
}

// Choosing needs at least one template, and saving makes sense only for attributes that are not
// yet stored. The store's selection is set to the matching template or to -1, so that a box opened
// next starts on the right row.
void TextBlokkSablonButtons(HWND dialog, const TextBlokkAttrib& a) {
  TextBlokkTemplates& t = *TextBlokkTemplateStore();
  t.count = std::clamp(t.count, 0, TEXT_BLOKK_MAX_TEMPLATES);
  int32_t index = -1;
  const bool same = SameAsTemplate(a, t, &index);
  t.selected = same ? index : -1;
  EnableWindow(GetDlgItem(dialog, 15045), t.count > 0);
  EnableWindow(GetDlgItem(dialog, 15044), !same);
}

INT_PTR CALLBACK TemplateBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The template box: 1 when OK changed the current attributes or the store.
int32_t TextBlokkSablonDlg(HWND owner, int32_t mode, TextBlokkAttrib* attrib) {
  g_Working = *TextBlokkTemplateStore();
  g_BoxMode = mode;
  // The box may be opened from the attribute dialog, which goes on using this pointer afterwards,
  // so it is put back once the box has closed.
  TextBlokkAttrib* keep = g_DialogAttrib;
  g_DialogAttrib = attrib;
  const INT_PTR r = DialogBoxParamA(Resources(), "TextBlokkSablonBox", owner, TemplateBoxProc, 0);
  g_DialogAttrib = keep;
  return r == IDOK;
}

// Builds the whole list again from the working copy; deleting and inserting go through here
// instead of patching single rows.
void TemplateRows(HWND dialog) {
  HWND list = GetDlgItem(dialog, 2100);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  char title[64] = {};
  drawbase::BaseStringLoad(260, title, sizeof title);
  const int32_t count = std::clamp(g_Working.count, 0, TEXT_BLOKK_MAX_TEMPLATES);
  int32_t row = 0;
  // Rows are inserted in order from 0, so the row number of a template equals its index. The
  // selection below depends on that.
  auto insert = [&](char* text, LPARAM value) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row++;
    item.pszText = text;
    item.lParam = value;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  };
  for (int32_t i = 0; i < count; ++i) {
    char text[96];
    // Templates are named by their position, A for index 0 and P for index 15. Deleting one
    // therefore renames those after it.
    std::snprintf(text, sizeof text, "%s:  %c", title, 'A' + i);
    insert(text, i);
  }
  // The extra row appears only when saving, when no template already equals the attributes and
  // there is room for one more.
  if (g_BoxMode == 0 && !SameAsTemplate(*g_DialogAttrib, g_Working, nullptr) && count < TEXT_BLOKK_MAX_TEMPLATES) {
    char text[128] = {};
    drawbase::BaseStringLoad(259, text, sizeof text);
    insert(text, kNewTemplateRow);
  }
  if (g_Working.selected >= 0 && g_Working.selected < count) {
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // The list answers a newly selected row with LVN_ITEMCHANGED during this call, so
    // TemplateSelect runs before it returns.
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(g_Working.selected), reinterpret_cast<LPARAM>(&state));
  }
  EnableWindow(GetDlgItem(dialog, IDOK),
               g_BoxMode == 1 ? count > 0
                              : std::memcmp(&g_Working, TextBlokkTemplateStore(), sizeof g_Working) != 0);
}

// Closes the gap in the working copy; the store stays as it is until OK.
void TemplateDelete(HWND dialog, int32_t index) {
  const int32_t count = std::clamp(g_Working.count, 0, TEXT_BLOKK_MAX_TEMPLATES);
  if (index < 0 || index >= count) {
    MessageBeep(MB_OK);
    return;
  }
  for (int32_t i = index; i + 1 < count; ++i) g_Working.items[i] = g_Working.items[i + 1];
  // The freed slot is zeroed because the whole structure is compared byte by byte with the store,
  // and old contents would count as a difference.
  std::memset(&g_Working.items[count - 1], 0, sizeof(TextBlokkAttrib));
  g_Working.count = count - 1;
  // Keeps the selection inside the shorter list. With three templates and the last one selected
  // and deleted, it moves from 2 to 1; deleting the only template gives -1, no selection.
  g_Working.selected = std::min(g_Working.selected, g_Working.count - 1);
  TemplateRows(dialog);
}

void TemplateInsert(HWND dialog, int32_t before) {
  const int32_t count = std::clamp(g_Working.count, 0, TEXT_BLOKK_MAX_TEMPLATES);
  int32_t existing = -1;
  // A full list is tested first, and then no search is made and the selection stays. If the
  // attributes are already stored, that template is selected instead of adding a duplicate.
  if (count >= TEXT_BLOKK_MAX_TEMPLATES || SameAsTemplate(*g_DialogAttrib, g_Working, &existing)) {
    MessageBeep(MB_OK);
    if (existing >= 0) g_Working.selected = existing;
    TemplateRows(dialog);
    return;
  }
  before = std::clamp(before, 0, count);
  // Moves from the end backwards so that nothing is overwritten before it is copied. Inserting
  // before index 1 in A, B, C gives A, new, B, C.
  for (int32_t i = count; i > before; --i) g_Working.items[i] = g_Working.items[i - 1];
  g_Working.items[before] = *g_DialogAttrib;
  g_Working.count = count + 1;
  g_Working.selected = before;
  TemplateRows(dialog);
}

void TemplateSelect(HWND dialog, LPARAM value) {
  const int32_t count = std::clamp(g_Working.count, 0, TEXT_BLOKK_MAX_TEMPLATES);
  if (value == kNewTemplateRow) {
    TemplateInsert(dialog, count);
    return;
  }
  const int32_t index = static_cast<int32_t>(value);
  if (index < 0 || index >= count) {
    MessageBeep(MB_OK);
    return;
  }
  if (g_BoxMode == 0) {
    int32_t same = -1;
    // OK in save mode writes the attributes over the selected template. If another template
    // already holds them, that would make two equal ones, so the selection is sent back to the
    // existing one.
    if (SameAsTemplate(*g_DialogAttrib, g_Working, &same) && same != index) {
      MessageBeep(MB_OK);
      g_Working.selected = same;
      TemplateRows(dialog);
      return;
    }
  }
  g_Working.selected = index;
  // When saving, OK is also enabled if the selected template differs from the attributes, because
  // confirming will overwrite it even though the working copy has not changed yet.
  EnableWindow(GetDlgItem(dialog, IDOK),
               g_BoxMode == 1 || std::memcmp(&g_Working, TextBlokkTemplateStore(), sizeof g_Working) != 0 ||
                   std::memcmp(&g_Working.items[index], g_DialogAttrib, sizeof(TextBlokkAttrib)) != 0);
}

INT_PTR CALLBACK TemplateBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND list = GetDlgItem(dialog, 2100);
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      char title[64] = {};
      drawbase::BaseStringLoad(260, title, sizeof title);
      column.pszText = title;
      column.cx = 120;
      SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
      column.cx = 240;
      SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
      TemplateRows(dialog);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* h = reinterpret_cast<const NMHDR*>(lParam);
      if (!h || h->idFrom != 2100) break;
      if (h->code == LVN_ITEMCHANGED) {
        const auto* v = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Reacts only when a row becomes selected; the notice for the row that loses the
        // selection, or for a mere focus change, is passed over.
        if ((v->uNewState & LVIS_SELECTED) && !(v->uOldState & LVIS_SELECTED)) {
          LVITEMA item{};
          item.mask = LVIF_PARAM;
          item.iItem = v->iItem;
          SendMessageA(h->hwndFrom, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
          // The row is identified by its stored value, not by its number, so that the "new" row is
          // recognized.
          TemplateSelect(dialog, item.lParam);
        }
      } else if (h->code == LVN_KEYDOWN) {
        const auto* k = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
        if (k->wVKey == VK_DELETE) TemplateDelete(dialog, g_Working.selected);
        // The new template goes before the selected one, or to the front when none is selected.
        if (k->wVKey == VK_INSERT && g_BoxMode == 0) TemplateInsert(dialog, std::max(g_Working.selected, 0));
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          TextBlokkTemplates& store = *TextBlokkTemplateStore();
          const int32_t sel = g_Working.selected;
          const int32_t count = std::clamp(g_Working.count, 0, TEXT_BLOKK_MAX_TEMPLATES);
          if (g_BoxMode == 1) {
            // Choosing copies the template into the attributes, while saving copies the attributes
            // into the template. The working copy is stored in both modes, so templates deleted
            // while choosing are gone after OK as well.
            if (sel >= 0 && sel < count) *g_DialogAttrib = g_Working.items[sel];
          } else if (sel >= 0 && sel < count) {
            g_Working.items[sel] = *g_DialogAttrib;
          }
          store = g_Working;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case 2082:
          return TRUE;
      }
      break;
  }
  return FALSE;
}

INT_PTR CALLBACK TxtBlkAttrDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char text[64];
      // The order of the two entries is the meaning of the unit mode: 0 for the first, nonzero for
      // the second. They must be present before ShowAll selects one.
      for (int32_t id : {15055, 15056}) {
        drawbase::BaseStringLoad(id, text, sizeof text);
        SendDlgItemMessageA(dialog, 15003, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      }
      TextBlokkSablonButtons(dialog, *g_DialogAttrib);
      ShowAll(dialog);
      return TRUE;
    }
    case WM_DRAWITEM:
      if (wParam == 2049) {
        TxtBlkSampleDraw(dialog, 2049, g_DialogAttrib, g_DialogSample);
        return TRUE;
      }
      break;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      TextBlokkAttrib& a = *g_DialogAttrib;
      if (HIWORD(wParam) == EN_KILLFOCUS) {
        if (!g_BoxOpen) TakeField(dialog, id);
        TextBlokkSablonButtons(dialog, a);
        return TRUE;
      }
      // ShowAll also causes this notice by writing the fields, so nothing is taken from a text
      // that is just changing.
      if (HIWORD(wParam) == EN_CHANGE) return TRUE;
      // A field still being typed in counts as left when a button is used.
      if (HIWORD(wParam) == BN_CLICKED && id != IDCANCEL && !g_BoxOpen) TakeAll(dialog);
      // Only clicks and a new choice in the unit list go on. Enter arrives as IDOK with the code
      // of a click, so a value still being typed has been taken by then too.
      if (HIWORD(wParam) != BN_CLICKED && !(id == 15003 && HIWORD(wParam) == CBN_SELCHANGE)) return TRUE;
      if (id >= 2051 && id <= 2059) {
        a.text.alignment = id - 2051;
      } else if (id == 15005) {
        a.outline = !a.outline;
      } else if (id == 15006) {
        a.pointer = !a.pointer;
      } else if (id == 15033) {
        a.fill = !a.fill;
      } else if (id == 15040) {
        a.rounded = !a.rounded;
      } else if (id == 15034) {
        a.wordWrap = !a.wordWrap;
        TextBlokkWidthCheck(&a, dialog);
      } else if (id == 15003 && HIWORD(wParam) == CBN_SELCHANGE) {
        TextBlokkUnitConvert(&a, static_cast<int32_t>(SendDlgItemMessageA(dialog, 15003, CB_GETCURSEL, 0, 0)));
      } else if (id == 15039) {
        // Steps through the five kinds in a circle: 3 goes to 4, and 4 back to 0. An out-of-range
        // value is clamped first, so 9 counts as 4 and also gives 0.
        a.tabs[0].kind = (std::clamp(a.tabs[0].kind, 0, 4) + 1) % 5;
      } else if (id == 15044 || id == 15045) {
        // The fields show the old values until the box has closed: a field that loses
        // the focus meanwhile is not taken.
        g_BoxOpen = true;
        // The result is not needed, since the fields and buttons are refreshed below whether or
        // not the box changed the record.
        TextBlokkSablonDlg(dialog, id == 15045 ? 1 : 0, &a);
        g_BoxOpen = false;
      } else if (id == 15004) {
        RefreshEnabled(dialog);
        return TRUE;
      } else if (id == 15007 || id == 15008 || id == 15038) {
        // The text, line and fill attribute dialogs are their own commands' dialogs.
        MessageBeep(MB_OK);
        return TRUE;
      } else if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
        return TRUE;
      } else if (id == 2082) {
        return TRUE;
      } else {
        // Every remaining id is offered to Spin, which refreshes the fields itself when it finds a
        // match.
        Spin(dialog, id);
        TextBlokkSablonButtons(dialog, a);
        return TRUE;
      }
      ShowAll(dialog);
      TextBlokkSablonButtons(dialog, a);
      return TRUE;
    }
  }
  return FALSE;
}

// --- The text and placement dialog ------------------------------------------------

LRESULT CALLBACK EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The edit control is a child of this frame window, so its notices come here and not to the
  // dialog. Each change copies the text to the shared edit buffer and repaints the sample, so OK
  // has nothing left to read.
  if (message == WM_COMMAND && LOWORD(wParam) == kEditWindowId && HIWORD(wParam) == EN_CHANGE) {
    GetWindowTextA(reinterpret_cast<HWND>(lParam), TextBlokkEditText(), TEXT_BLOKK_MAX_TEXT + 1);
    InvalidateRect(GetDlgItem(GetParent(window), 2049), nullptr, FALSE);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND TextBlokkWndCreate(HWND dialog) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = EditWindowProc;
    wc.lpszClassName = "TextBlokkWnd";
    registered = RegisterClassA(&wc) != 0;
    // The first attempt can fail when a class of this name is still registered, so it is removed
    // and registration is tried once more.
    if (!registered) {
      UnregisterClassA("TextBlokkWnd", nullptr);
      registered = RegisterClassA(&wc) != 0;
    }
    if (!registered) {
      BaseMessageBox(dialog, "Window create ERROR!!!", "Create TextBlokkWnd", 16);
      return nullptr;
    }
  }
  HWND place = GetDlgItem(dialog, 305);
  RECT r{};
  GetWindowRect(place, &r);
  POINT corner{r.left, r.top};
  // GetWindowRect gives screen coordinates, but a child window is positioned in the client area of
  // its parent.
  ScreenToClient(dialog, &corner);
  HWND frame = CreateWindowExA(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE, "TextBlokkWnd", "", WS_CHILD | WS_VISIBLE,
                               corner.x, corner.y, r.right - r.left, r.bottom - r.top, dialog, nullptr, nullptr,
                               nullptr);
  if (!frame) return nullptr;
  HWND edit = CreateWindowExA(0, "EDIT", TextBlokkEditText(),
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0,
                              0, r.right - r.left, r.bottom - r.top, frame,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditWindowId)), nullptr, nullptr);
  // The limit matches the shared buffer, which has one more byte for the closing zero.
  SendMessageA(edit, EM_LIMITTEXT, TEXT_BLOKK_MAX_TEXT, 0);
  // The whole text is selected, so typing replaces the suggested text at once.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  return frame;
}

INT_PTR CALLBACK MadeBlkAttrDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // Holds the frame, not the edit control inside it. Disabling or destroying the frame takes the
  // edit control along as its child.
  static HWND s_Edit = nullptr;
  switch (message) {
    case WM_INITDIALOG:
      if (g_Modify) {
        char title[128] = {};
        drawbase::BaseStringLoad(218, title, sizeof title);
        if (title[0]) SetWindowTextA(dialog, title);
      }
      s_Edit = TextBlokkWndCreate(dialog);
      TextBlokkSablonButtons(dialog, *TextBlokkCurrentAttrib());
      // FALSE keeps Windows from moving the focus, which TextBlokkWndCreate has already given to
      // the edit control.
      return FALSE;
    case WM_DRAWITEM:
      if (wParam == 2049) {
        TxtBlkSampleDraw(dialog, 2049, TextBlokkCurrentAttrib(), TextBlokkEditText());
        return TRUE;
      }
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 2100: {
          TextBlokkAttrib saved = *TextBlokkCurrentAttrib();
          if (s_Edit) EnableWindow(s_Edit, FALSE);
          if (!SetTxtBlkAttr(dialog, TextBlokkCurrentAttrib(), TextBlokkEditText()))
            *TextBlokkCurrentAttrib() = saved;
          if (s_Edit) EnableWindow(s_Edit, TRUE);
          TextBlokkSablonButtons(dialog, *TextBlokkCurrentAttrib());
          InvalidateRect(GetDlgItem(dialog, 2049), nullptr, FALSE);
          return TRUE;
        }
        case 15044:
        case 15045:
          TextBlokkSablonDlg(dialog, LOWORD(wParam) == 15045 ? 1 : 0, TextBlokkCurrentAttrib());
          TextBlokkSablonButtons(dialog, *TextBlokkCurrentAttrib());
          InvalidateRect(GetDlgItem(dialog, 2049), nullptr, FALSE);
          return TRUE;
        case IDOK:
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case 2082:
          return TRUE;
      }
      break;
    case WM_DESTROY:
      if (s_Edit) DestroyWindow(s_Edit);
      s_Edit = nullptr;
      break;
  }
  return FALSE;
}

// --- The command ------------------------------------------------------------------

// The caller opens the undo step, so that a block replacing others is undone with them.
void PlaceAt(double x, double y, double angle = 0) {
  ApplDllVezMu* h = drawbase::Host();
  // The layer pairing mode is changed just for this paste and restored at the end, so the setting
  // of the host stays as it was.
  g_SavedLayerMode = h->BlockLayerPairingMode;
  h->BlockLayerPairingMode = 1;
  set_draw_maszk(1);
  ScreenON();
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  // The placed group keeps the text block's graphic type, by which the selection and
  // its grips know it again.
  SetWriteGrafikType(TEXT_BLOKK_GRAPHIC_TYPE);
  PastePlaceDraw(1, 1, 1);
  // Reset at once, so that elements drawn later are not marked as text blocks.
  SetWriteGrafikType(0);
  ScreenOFF();
  DrawingDataAdress(1);
  h->BlockLayerPairingMode = g_SavedLayerMode;
}

int32_t CommandEnd() {
  ProcessClear();
  MessageLine(114, Resources());
  return 0;
}

// The pointer follows the mouse: the screen is restored, the block rebuilt with its
// target at the rubber point and drawn at its placement point.
void PointerRubber(int32_t flags) {
  if (flags & 4) rubber_paste_draw(4);
  if (!(flags & 2)) return;
  double rubber[2] = {};
  GetRubPoint(rubber);
  TextBlokkPoint* p = TextBlokkCurrentPoint();
  p->defaultTarget = 0;
  // With the block placed at 10, 20 and the mouse at 15, 26 the target is 5, 6. The block's
  // elements are then made again, because they contain the pointer.
  p->targetX = rubber[0] - g_Place[0];
  p->targetY = rubber[1] - g_Place[1];
  MadeTextBlokkElem();
  const double angle = 0;
  SetTranszform(0, &g_Place[0], &g_Place[1], &angle);
  ScreenON();
  DrawingDataAdress(0);
  PasteRedraw(2, 0, 252);
  DrawingDataAdress(1);
  ScreenOFF();
}

int32_t PointerStep() {
  BaseState& s = drawbase::State();
  // Any status but 1 means that no point was given; the command ends and nothing is placed.
  if (s.PointStatus != 1) return CommandEnd();
  TextBlokkPoint* p = TextBlokkCurrentPoint();
  p->defaultTarget = 0;
  p->targetX = s.PointHistory[0] - g_Place[0];
  p->targetY = s.PointHistory[1] - g_Place[1];
  MadeTextBlokkElem();
  CommandTypeChange();
  drawdb::RecordStampPrepare();
  // The undo step has been opened above, and the block already contains the final target, so this
  // only has to paste it.
  PlaceAt(g_Place[0], g_Place[1]);
  ProcessClear();
  return MadeTextBlokk(drawbase::Host()->MainWindowHandle, g_Button);
}

int32_t PlaceStep() {
  BaseState& s = drawbase::State();
  if (s.PointStatus != 1) return CommandEnd();
  g_Place[0] = s.PointHistory[0];
  g_Place[1] = s.PointHistory[1];
  const TextBlokkAttrib& last = *TextBlokkLastUsedAttrib();
  // The pointer flag can stay set while neither an outline nor a suitable fill is present. Such a
  // block is placed at once, without asking for a target.
  if (last.pointer && (last.outline || (last.fill && last.fillAttrib.kind != 3))) {
    TextBlokkCurrentPoint()->defaultTarget = 0;
    ProcessClear();
    // The finished steps are replaced by a second pair: a point that PointerRubber accompanies on
    // the screen, then PointerStep, which uses the point.
    ProcessItem(Point, PointerRubber, 15061, Resources(), 0);
    ProcessItem(PointerStep, nullptr, 0, nullptr, 0);
    ProcessParam(10);
    return CommandProcessing();
  }
  CommandTypeChange();
  // Without a pointer the elements that MadeTextBlokk built before the placement are still valid
  // and are pasted as they are.
  PlaceAt(g_Place[0], g_Place[1]);
  ProcessClear();
  MessageLine(114, Resources());
  return MadeTextBlokk(drawbase::Host()->MainWindowHandle, g_Button);
}

}  // namespace

// The attribute dialog over a record: 1 when confirmed (the record keeps the edits).
int32_t AttribDialog(HWND parent, TextBlokkAttrib* attrib, const char* sample) {
  // The dialog edits a copy, so Cancel leaves the caller's record unchanged. The previous record
  // and sample pointers are put back before the result is looked at.
  TextBlokkAttrib working = *attrib;
  TextBlokkAttrib* keep = g_DialogAttrib;
  const char* keepSample = g_DialogSample;
  g_DialogAttrib = &working;
  g_DialogSample = sample;
  const INT_PTR r = DialogBoxParamA(Resources(), "TxtBlkAttrDlgBox", parent, TxtBlkAttrDlgProc, 0);
  g_DialogAttrib = keep;
  g_DialogSample = keepSample;
  if (r != IDOK) return 0;
  *attrib = working;
  return 1;
}

}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT int32_t SetTxtBlkAttr(HWND parent, TextBlokkAttrib* attrib, const char* sample) {
  if (!attrib) return 0;
  return AttribDialog(parent, attrib, sample);
}

// With zero in the second argument the attributes of the current block are edited with its own
// text as sample. Otherwise the last used attributes, which new blocks start from, are edited and
// the toolbar button is shown pressed meanwhile.
TARVO_EXPORT int32_t TxtBlkAttrDlg(HWND parent, int32_t defaults) {
  if (!defaults) return SetTxtBlkAttr(parent, TextBlokkCurrentAttrib(), TextBlokkEditText());
  PressedToolBar(621);
  const int32_t ok = SetTxtBlkAttr(parent, TextBlokkLastUsedAttrib(), SampleText());
  EnabledToolBarAll();
  return ok;
}

TARVO_EXPORT int32_t MadeTextBlokk(HWND parent, int32_t buttonId) {
  g_Button = buttonId;
  PressedToolBar(buttonId);
  g_Modify = 0;
  TextBlokkLastAttrib(0);
  // The dialog starts with the text of the previous block, or with the sample text when there is
  // none.
  CopyText(TextBlokkEditText(), TEXT_BLOKK_MAX_TEXT + 1,
           TextBlokkCurrentText()[0] ? TextBlokkCurrentText() : SampleText());
  TextBlokkPoint* p = TextBlokkCurrentPoint();
  *p = TextBlokkPoint{};
  // A new block has no target of its own yet; the flag is cleared when the user comes to point at
  // one.
  p->defaultTarget = 1;
  if (DialogBoxParamA(Resources(), "MadeBlkAttrDlgBox", parent, MadeBlkAttrDlgProc, 0) != 1) {
    EnabledToolBarAll();
    MessageLine(114, Resources());
    return 0;
  }
  SetTextBlokkText(TextBlokkEditText());
  TextBlokkLastAttrib(1);
  MadeTextBlokkElem();
  // The frame is known only after the elements have been made, and the rubber rectangle for the
  // placement takes its size from it.
  const double* frame = TextBlokkFrame();
  SetBlokkRubberSize(frame[0], frame[1], frame[2], frame[3]);
  ProcessClear();
  PressedToolBar(buttonId);
  // Order matters: the point is asked for first, then PlaceStep reads it from the point history.
  ProcessItem(Point, rubber_paste, 28, Resources(), 0);
  ProcessItem(PlaceStep, nullptr, 0, nullptr, 0);
  ProcessParam(10);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  return CommandProcessing();
}

TARVO_EXPORT void TxtBlkSampleDraw(HWND dialog, int32_t controlId, TextBlokkAttrib* attrib, const char* text) {
  HWND control = GetDlgItem(dialog, controlId);
  // Leaves before the drawing data are switched, so there is nothing to restore.
  if (!control || !attrib) return;
  // The block with its marks is made in the paste buffer and its records are painted
  // into the control, scaled to fit with a margin.
  TextBlokkPoint point{};
  point.defaultTarget = 1;
  point.keepExtent = 1;
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(0);
  grafik_layers_clear();
  // The generator works on a copy, so painting a sample cannot change the attributes being edited.
  TextBlokkAttrib a = *attrib;
  TxtBlkGrafikaGen(&a, &point, text ? text : SampleText(), 1, 0);
  const double* frame = TextBlokkFrame();
  HDC dc = GetDC(control);
  RECT r{};
  GetClientRect(control, &r);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The frame with the pointer's reach (10 % beyond it) fills the control.
  const double w = (frame[2] - frame[0]) * 1.2, h = (frame[3] - frame[1]) * 1.2;
  // Four pixels stay free on each side. A frame of 100 by 50 counts as 120 by 60; in a control of
  // 248 by 188 the ratios are 2 and 3, and the smaller one is used so that both directions fit. An
  // empty frame gives 0 and leaves the control white.
  const double scale = (w > 0 && h > 0) ? std::min((r.right - 8) / w, (r.bottom - 8) / h) : 0;
  auto px = [&](double x) { return static_cast<int>(4 + (x - frame[0] + 0.05 * w) * scale); };
  // The drawing's y grows upwards and the control's downwards, so heights are subtracted from the
  // bottom edge. In the same example the lower edge of the frame lands at 188 - 4 - 6 = 178.
  auto py = [&](double y) { return static_cast<int>(r.bottom - 4 - (y - frame[1] + 0.05 * h) * scale); };
  if (scale > 0) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    LOGFONTA lf{};
    // The drawing's texts have a character width of their own (G) beside the height.
    lf.lfHeight = -std::max(1, static_cast<int>(a.text.height * scale));
    lf.lfWidth = std::max(1, static_cast<int>(a.text.width * scale));
    CopyText(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t == REC_POLYLINE || t == REC_FILLED_POLYLINE) {
        record_data_read(t);
        LineAttrib line{};
        int32_t n = 0;
        // Static because of its size; the contents are overwritten by each polyline record.
        static double pts[2 * MAX_WORK_POINTS];
        GetLine(&line, &n, pts);
        for (int32_t i = 0; i < n; ++i) {
          if (i == 0)
            MoveToEx(dc, px(pts[0]), py(pts[1]), nullptr);
          else
            LineTo(dc, px(pts[2 * i]), py(pts[2 * i + 1]));
        }
      } else if (t == REC_TEXT) {
        record_data_read(t);
        TextAttrib ta{};
        int32_t n = 0;
        double pos[2] = {};
        char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
        GetText(&ta, &n, pos, chars);
        SetTextAlign(dc, TA_LEFT | TA_BASELINE);
        TextOutA(dc, px(pos[0]), py(pos[1]), chars, std::clamp<int32_t>(n, 0, MAX_RECORD_TEXT_CHARS));
      }
    }
    // The former font and pen are selected back first, since a GDI object must not be deleted
    // while a device context still uses it.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  DrawingDataAdress(1);
  ReleaseDC(control, dc);
}

namespace drawtext {
namespace {

// A text record gathered into the block: the first text gives the attributes (the
// block keeps its own position), the next ones follow after a line end while the whole
// stays within 4095 characters. false when a text no longer fits.
bool Gather(std::string& text, bool& first, bool& fontTaken) {
  TextAttrib a{};
  int32_t n = 0;
  double pos[2] = {};
  char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
  GetText(&a, &n, pos, chars);
  n = std::clamp<int32_t>(n, 0, MAX_RECORD_TEXT_CHARS);
  TextBlokkAttrib& block = *TextBlokkCurrentAttrib();
  // The font slot comes from the first text read, even an empty one. The full attributes follow
  // from the first text that has characters.
  if (!fontTaken) {
    block.text.fontSlot = a.fontSlot;
    fontTaken = true;
  }
  if (n == 0) return true;
  if (first) {
    // Taking over the text's attributes would also replace the alignment, which in the block is
    // the position chosen in the dialog, so it is carried across.
    const int32_t position = block.text.alignment;
    block.text = a;
    block.text.alignment = position;
    text.assign(chars, static_cast<size_t>(n));
    first = false;
    return true;
  }
  // The two characters of the line end count as well. After 4000 characters a text of 93 still
  // fits with exactly 4095, and one of 94 is refused.
  if (text.size() + 2 + static_cast<size_t>(n) > TEXT_BLOKK_MAX_TEXT) return false;
  text += "\r\n";
  text.append(chars, static_cast<size_t>(n));
  return true;
}

void BlockBuildAndPlace(const std::string& text, double x, double y) {
  SetTextBlokkText(text.c_str());
  MadeTextBlokkElem();
  PlaceAt(x, y);
}

// Clears what an earlier block may have left, its text and its target, so that a converted text
// starts with the last attributes and the default target.
void StartFromDefaults() {
  TextBlokkLastAttrib(0);
  TextBlokkPoint* p = TextBlokkCurrentPoint();
  *p = TextBlokkPoint{};
  p->defaultTarget = 1;
  SetTextBlokkText("");
}

}  // namespace
}  // namespace drawtext

TARVO_EXPORT int32_t TextBlokkFromSelection(void) {
  double reference[2] = {};
  int32_t index = 0;
  // Returns 1 without any change when nothing is selected or the selection has no reference point.
  if (GetDesignationElemNumber() <= 0 || !GetDesignationReference(reference, &index)) return 1;
  StartFromDefaults();
  CommandTypeChange();
  // The addresses are collected before any record is read or removed, so the walk through the
  // selection is not disturbed by either.
  std::vector<int32_t> texts;
  uint8_t kind = 0;
  int32_t address = 0;
  GetDesignationElemNumber();
  while (GetNextDesignationElem(&kind, &address))
    if (kind == REC_TEXT) texts.push_back(address);
  std::string text;
  bool first = true, fontTaken = false;
  for (int32_t at : texts) {
    if (!set_record_adress(at) || get_record_type(at) != REC_TEXT) continue;
    record_data_read(REC_TEXT);
    // A text that no longer fits stays in the drawing, and so do the ones after it.
    if (!Gather(text, first, fontTaken)) break;
    // The old text is removed only after Gather has taken it into the block.
    set_record_sign(0, at);
  }
  BlockBuildAndPlace(text, reference[0], reference[1]);
  return 0;
}

// The placement point comes as two doubles (the original passed them as four int32).
TARVO_EXPORT int32_t TextBlokkFromText(int32_t address, double x, double y) {
  if (!set_record_adress(address) || get_record_type(address) != REC_TEXT) return 1;
  record_data_read(REC_TEXT);
  TextAttrib a{};
  int32_t n = 0;
  double pos[2] = {};
  char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
  GetText(&a, &n, pos, chars);
  // An empty text is refused before the current block is reset, so the call then leaves everything
  // as it was.
  if (n <= 0) return 1;
  StartFromDefaults();
  std::string text;
  bool first = true, fontTaken = false;
  // The answer needs no check: for a first text Gather always returns true. It reads the same
  // record again, which is still the loaded one.
  Gather(text, first, fontTaken);
  CommandTypeChange();
  set_record_sign(0, address);
  BlockBuildAndPlace(text, x, y);
  return 0;
}

TARVO_EXPORT int32_t TextBlokkModify(HWND parent, double x, double y, double angle, int32_t loaded) {
  // A nonzero last argument means that the block's data are already in place. The dialog then
  // changes just those data, and the drawing is left to the caller.
  if (!loaded && !ReadTextBlokkData()) return 0;
  g_Modify = 1;
  const INT_PTR result = DialogBoxParamA(Resources(), "MadeBlkAttrDlgBox", parent, MadeBlkAttrDlgProc, 0);
  g_Modify = 0;
  if (result != 1) {
    MessageLine(114, Resources());
    return 0;
  }
  SetTextBlokkText(TextBlokkEditText());
  TextBlokkLastAttrib(1);
  if (!loaded) {
    // The block identified in the drawing is replaced by the edited one.
    CommandTypeChange();
    // Deleting the old block and placing the new one fall into the same undo step, so one undo
    // brings the old block back.
    DbEDelFromDraw(252);
    MadeTextBlokkElem();
    PlaceAt(x, y, -angle);
  }
  return 1;
}

namespace drawtext {
namespace {

int32_t g_MoveGroup = 0;
// Reference point x and y, then the angle of the block. Like the group address it is kept here
// because PointerMoveStep runs later and receives no arguments.
double g_MoveReference[3] = {};

// The pointer's new target: relative to the block's reference point, turned back by
// the block's angle; the block is built again in its place as one undo step.
int32_t PointerMoveStep() {
  BaseState& s = drawbase::State();
  if (s.PointStatus != 1) return CommandEnd();
  // For a block at 100, 50 and a point at 130, 50 this gives 30, 0. The turn that follows makes
  // the target independent of the block's angle, which PlaceAt applies again to the whole block.
  double tx = s.PointHistory[0] - g_MoveReference[0], ty = s.PointHistory[1] - g_MoveReference[1];
  const double origin = 0, angle = g_MoveReference[2];
  UserPointTransz(&tx, &ty, &origin, &origin, &angle);
  TextBlokkPoint* p = TextBlokkCurrentPoint();
  p->defaultTarget = 0;
  p->targetX = tx;
  p->targetY = ty;
  CommandTypeChange();
  // The old group is deleted by the address saved at the start. Its attributes and text were read
  // then too, so the rebuild needs nothing more from it.
  DbElemDeleteAt(g_MoveGroup);
  MadeTextBlokkElem();
  PlaceAt(g_MoveReference[0], g_MoveReference[1], -g_MoveReference[2]);
  return CommandEnd();
}

}  // namespace
}  // namespace drawtext

TARVO_EXPORT int32_t TextBlokkPointerMove(int32_t groupAddress) {
  if (!DbElemReadAt(groupAddress) || !ReadTextBlokkData()) return 0;
  // A block without a pointer has nothing to move; the user hears a warning and no step is
  // started.
  if (!TextBlokkCurrentAttrib()->pointer) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  double frame[4] = {};
  DbElemFrameGet(frame, g_MoveReference);
  g_MoveGroup = groupAddress;
  ProcessClear();
  ProcessItem(Point, nullptr, 15061, Resources(), 0);
  ProcessItem(PointerMoveStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
  // Reports that the command has started, not that the pointer has moved.
  return 1;
}
