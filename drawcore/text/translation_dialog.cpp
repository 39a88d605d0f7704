// The translation command: the drawing's texts collected into a list with their
// translation state, looked up in the dictionary and sorted; the dialog where the user
// switches translation on or off, picks a replacement from the dictionary and sees what
// would change; on confirmation the changed texts are written back as one undo step.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "confirm_report.h"
#include "translation_columns.h"
#include "translation_filter.h"
#include "translation_layout.h"
#include "drawing_name.h"
#include "message_box.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "text.h"
#include "text_draw.h"
#include "text_internal.h"
#include "text_search.h"
#include "text_services.h"
#include "../render/dialog_tooltip_slots.h"
#include "onscreen_keyboard.h"
#include "list_control.h"
#include "numeric_fields.h"
#include "../command/command.h"
#include "toolbar_state.h"
#include "translation.h"
#include "translation_tip.h"
#include "text_list_draw.h"
#include "undo.h"
#include "user_state.h"
#include "window_redraw.h"
#include "work_area.h"

namespace drawtext {
namespace {

constexpr int32_t kNoEntry = 256000;
constexpr int32_t kMaxEntries = 256000;
constexpr int32_t kList = 32015;
constexpr UINT kFirstWork = 3205;

struct Counters {
  int32_t total, initiallyOn, switchedOff, switchedOn, replaced, errors;
};

bool g_Busy = false;
int32_t g_Type = 0;
int32_t g_Current = kNoEntry;
int32_t g_Order = 0;
int32_t g_Filter = 0;
char g_Search[3][TRANSLATE_TEXT_SIZE] = {};
Counters g_Count{};
const char* g_Group = "Translation";
int32_t g_Size[2] = {-16384, -16384};
int32_t g_Position[2] = {-16384, -16384};
// The documentation dialog's preview share of the width, thousandths of a percent.
int32_t g_SizeProcent = 20000;
// The window rectangle last seen, and whether the controls may be laid out yet.
RECT g_Last{};
bool g_LayoutReady = false;

HINSTANCE Resources() { return static_cast<HINSTANCE>(drawbase::Host()->BaseResourceInstance); }

// The source language's font and one per drawing font slot: each text is shown and
// searched in the font it is written in.
HFONT g_SourceFont = nullptr;
HFONT g_SlotFonts[8] = {};
HBITMAP g_Keyboard = nullptr;
// The state pictures of the rows: translated, switched off, switched on.
HBITMAP g_RowStates[3] = {};

HFONT SlotFont(int32_t slot) { return g_SlotFonts[std::clamp<int32_t>(slot, 0, 7)]; }

void SetFontOf(HWND dialog, int32_t id, HFONT font) {
  if (font) SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

bool WithB() {
  const TranslationSettings* t = Translation();
  return t && (t->Mode & 0x8);
}

std::vector<TranslateElem> Entries() {
  std::vector<TranslateElem> out;
  TranslateElem e{};
  GetTranslateElemNumber();
  while (GetNextTranslateElem(&e)) out.push_back(e);
  return out;
}

void EntryChange(int32_t index, const char* replacement, uint8_t flags) {
  SetNextTranslateElem(index);
  SetTranslateElemChange(replacement, flags);
}

void TranslationElemLookup(int32_t index) {
  const TranslationSettings* t = Translation();
  const int32_t a = t ? t->LanguageA : 0;
  const int32_t b = WithB() ? t->LanguageB : -1;
  // Index 0 stands for all entries, as -1 does.
  TranslateElemLookup(nullptr, index, a, b);
}

// One entry looked up again on the window thread after the user changed it. The first
// entry is looked up with all the others, which stops on the workers' stop word: the last
// worker left it set, and no progress dialog is open to stop this one.
void EntryLookupNow(int32_t index) {
  drawcmd::TextServicesStopFlag() = 0;
  TranslationElemLookup(index);
}

void TranslationCountElem(const TranslateElem& e) {
  ++g_Count.total;
  const bool onNow = e.Flags & TRANSLATE_FLAG_TRANSLATE;
  if (e.Flags & TRANSLATE_FLAG_ON_AT_START) {
    ++g_Count.initiallyOn;
    if (!onNow) {
      ++g_Count.switchedOff;
      return;
    }
  } else if (!onNow) {
    return;
  } else {
    ++g_Count.switchedOn;
  }
  if (e.Translated[0]) ++g_Count.replaced;
  if (!(e.Flags & TRANSLATE_FLAG_FOUND)) ++g_Count.errors;
}

std::string Formatted(int32_t id, int32_t a, int32_t b = 0) {
  char format[256] = {}, out[512];
  drawbase::BaseStringLoad(id, format, sizeof format);
  std::snprintf(out, sizeof out, format, a, b);
  return out;
}

void SummaryShow(HWND dialog) {
  std::string text;
  if (g_Count.total == 0) {
    char t[256] = {};
    drawbase::BaseStringLoad(291, t, sizeof t);
    text = t;
  } else {
    text = Formatted(292, g_Count.total, g_Count.initiallyOn);
    if (g_Count.switchedOff || g_Count.switchedOn || g_Count.replaced || g_Count.errors) {
      text += "\n";
      if (g_Count.switchedOff) text += Formatted(293, g_Count.switchedOff);
      if (g_Count.switchedOn) text += Formatted(294, g_Count.switchedOn);
      if (g_Count.replaced) text += Formatted(295, g_Count.replaced);
      if (g_Count.errors) text += Formatted(296, g_Count.errors);
    }
  }
  if (!dialog) return;
  SetDlgItemTextA(dialog, 32017, text.c_str());
  EnableWindow(GetDlgItem(dialog, IDOK), g_Count.switchedOff || g_Count.switchedOn || g_Count.replaced);
  ShowWindow(GetDlgItem(dialog, 1002), g_Count.errors ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, 1003), !g_Count.errors && g_Count.total ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, 1001), !g_Count.total ? SW_SHOW : SW_HIDE);
}

void TranslationRecount(HWND dialog) {
  TranslationStateClear();
  for (const TranslateElem& e : Entries()) TranslationStateCount(e);
  TranslationSummaryShow(dialog);
}

// The text record at the current address, read into the work area and out of it.
struct TextRecord {
  TextAttrib a{};
  int32_t n = 0;
  double pos[2] = {};
  char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
};
TextRecord TextRecordRead() {
  TextRecord r;
  record_data_read(REC_TEXT);
  GetText(&r.a, &r.n, r.pos, r.chars);
  r.n = std::clamp<int32_t>(r.n, 0, MAX_RECORD_TEXT_CHARS);
  r.chars[r.n] = '\0';
  return r;
}

// The texts of the drawing: one entry per live text record.
void Collect() {
  TranslateElemListaReset();
  const DictionaryState& d = drawdb::Dictionary();
  const DrawingSettings& settings = drawbase::Settings();
  rewind_record();
  const int64_t size = std::max<int32_t>(get_record_adress(1001), 0);
  int32_t count = 0;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (TextServiceStopped()) return;
    const int32_t address = get_record_adress(1002);
    TextServiceProgress(address, size);
    if (t != REC_TEXT) continue;
    const TextRecord r = TextRecordRead();
    const TextAttrib& a = r.a;
    const double* pos = r.pos;
    const char* chars = r.chars;
    if (count >= kMaxEntries) {
      char text[256] = {};
      drawbase::BaseStringLoad(298, text, sizeof text);
      BaseMessageBox(nullptr, text, BASE_MESSAGE_CAPTION, 0x10);
      break;
    }
    TranslateElem e{};
    e.Address = address;
    CopyText(e.Text, sizeof e.Text, chars);
    e.Layer = get_record_layer();
    e.FontSlot = a.fontSlot;
    e.Angle = a.angle;
    e.Color = static_cast<uint8_t>(a.color);
    e.Position[0] = pos[0];
    e.Position[1] = pos[1];
    const FontSlot& f = settings.Fonts[std::min<int>(a.fontSlot, 7)];
    if (std::strncmp(f.Name, d.SourceFace, sizeof d.SourceFace) == 0 && f.CharSetWanted == d.SourceCharSet)
      e.Flags |= TRANSLATE_FLAG_TRANSLATION_FONT;
    e.Flags |= a.translation ? (TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE) : TRANSLATE_FLAG_OFF_AT_START;
    TranslateElemListaAdd(e);
    ++count;
  }
}

// The sort of the chosen order; on the worker its title goes to the progress dialog.
void Sort(bool titled = false) {
  if (g_Order >= 1 && g_Order <= 6) {
    if (titled) {
      std::string title = HostFormat(1825, "Rendezés a szövegek szerint..."_cp.c_str(), 0);
      if (g_Order == 3 || g_Order == 4) title += HostFormat(1715, " (1. fordítás)"_cp.c_str(), 0);
      if (g_Order == 5 || g_Order == 6) title += HostFormat(1747, " (2. fordítás)"_cp.c_str(), 0);
      TextServiceTitle(title.c_str());
    }
    SortTranslateElem(nullptr, g_Order);
  }
  if (g_Order == 7 || g_Order == 8) {
    if (titled) TextServiceTitle(HostFormat(1778, "Rendezés a hely szerint..."_cp.c_str(), 0).c_str());
    SortTranslateElemByPlace(nullptr, g_Order == 7);
  }
}

void LookupTitled() {
  TextServiceTitle(HostFormat(1685, "Keresés a szótárban..."_cp.c_str(), 0).c_str());
  TextServiceProgress(0, 1);
  TranslationElemLookup(0);
}

bool Passes(const TranslateElem& e) {
  const bool on = e.Flags & TRANSLATE_FLAG_TRANSLATE;
  if (g_Filter == 1 && !on) return false;
  if (g_Filter == 2 && !(on && !(e.Flags & TRANSLATE_FLAG_FOUND))) return false;
  const char* fields[3] = {e.Text, e.ColumnA, e.ColumnB};
  for (int32_t k = 0; k < (WithB() ? 3 : 2); ++k)
    if (g_Search[k][0] && !std::strstr(fields[k], g_Search[k])) return false;
  return g_Type != 2 || TranslationFilterPasses(e);
}

void SetCell(HWND list, int32_t row, int32_t column, const char* text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void TranslationStateButtonSet(HWND dialog, uint8_t flags, bool none) {
  static const char* const kNames[5] = {"CheckedNot", "Checked", "CheckedDel", "CheckedNew", "CheckedNo"};
  int32_t which = 0;
  if (!none) {
    const bool was = flags & TRANSLATE_FLAG_ON_AT_START, now = flags & TRANSLATE_FLAG_TRANSLATE;
    which = was ? (now ? 1 : 2) : (now ? 3 : 4);
  }
  HBITMAP bitmap = LoadBitmapA(Resources(), kNames[which]);
  SendDlgItemMessageA(dialog, 16011, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  SetWindowLongPtrA(GetDlgItem(dialog, 16011), GWLP_USERDATA, which);
}

void TranslationListSelect(HWND dialog, int32_t index) {
  g_Current = index;
  TranslateElem e{};
  const bool none = index == kNoEntry || !(SetNextTranslateElem(index), GetNextTranslateElem(&e));
  if (none) g_Current = kNoEntry;
  if (!none) {
    SetFontOf(dialog, 16008, SlotFont(e.FontSlot));
    SetFontOf(dialog, 305, SlotFont(e.FontSlot));
  }
  SetDlgItemTextA(dialog, 16008, none ? "" : e.Text);
  SetDlgItemTextA(dialog, 305, none ? "" : e.Translated);
  TranslationStateButtonSet(dialog, e.Flags, none);
  EnableWindow(GetDlgItem(dialog, 16010), !none && (e.Flags & TRANSLATE_FLAG_TRANSLATE) && e.Translated[0]);
  for (int32_t id : {16011, 16104, 16105}) EnableWindow(GetDlgItem(dialog, id), !none);
}

// A name of the caller's name table (null when it has none or the index is past it).
const char* FieldName(int32_t index) {
  const TextPointer* table = TextPointerTable();
  if (!table || index < 0 || index >= TEXT_POINTER_FIELDS) return nullptr;
  return table->FieldNames[index];
}

const char* PageKindName(int32_t index) {
  const TextPointer* table = TextPointerTable();
  if (!table || index < 0 || index >= TEXT_POINTER_PAGE_KINDS) return nullptr;
  return table->PageKindNames[index];
}

std::string Bounded(const char* text, size_t size) { return text ? std::string(text, strnlen(text, size)) : ""; }

void RowTexts(HWND list, int32_t row, const TranslateElem& e) {
  const bool on = e.Flags & TRANSLATE_FLAG_TRANSLATE;
  const bool was = e.Flags & TRANSLATE_FLAG_ON_AT_START;
  const DrawingSettings& s = drawbase::Settings();
  const int32_t slot = std::min<int>(e.FontSlot, 7);
  const std::string unit = g_Type == 0 ? "" : std::string(1, ' ').append(Bounded(e.Code, sizeof e.Code));
  const bool metre = g_Type == 0 ? s.DrawingScale == 1000 : std::strncmp(e.Code, "m ", 2) == 0;
  const std::vector<TranslationColumn>& columns = TranslationColumns(g_Type, WithB());
  for (size_t c = 1; c < columns.size(); ++c) {
    char text[256] = {};
    std::string cell;
    switch (columns[c]) {
      case TranslationColumn::State: cell = std::string(was ? (on ? "+" : "-") : (on ? "*" : "")); break;
      case TranslationColumn::Replacement: cell = on ? e.Translated : ""; break;
      case TranslationColumn::TranslationA: cell = on ? e.ColumnA : ""; break;
      case TranslationColumn::TranslationB: cell = on ? e.ColumnB : ""; break;
      case TranslationColumn::Face: cell = Bounded(s.Fonts[slot].Name, sizeof s.Fonts[slot].Name); break;
      case TranslationColumn::Script: cell = Bounded(drawbase::Host()->FontSlotScripts[slot], 32); break;
      case TranslationColumn::Colour: cell = std::to_string(e.Color); break;
      case TranslationColumn::Name:
        cell = g_Type == 0 ? Bounded(s.Layers.Names[e.Layer % LAYER_COUNT], LAYER_NAME_SIZE)
                           : Bounded(e.LayerName, sizeof e.LayerName);
        break;
      case TranslationColumn::Field:
        if (const char* name = FieldName(e.FieldIndex))
          cell = std::string(1, '=').append(Bounded(name, TEXT_POINTER_FIELD_SIZE));
        break;
      case TranslationColumn::PageKind: cell = Bounded(PageKindName(e.SortKey2), TEXT_POINTER_PAGE_KIND_SIZE); break;
      case TranslationColumn::Designation: cell = Bounded(e.PageName, sizeof e.PageName); break;
      case TranslationColumn::Page:
        std::snprintf(text, sizeof text, "%3i. %s", e.PageNumber + e.Word602, drawbase::BaseString(19179));
        cell = text;
        break;
      case TranslationColumn::X:
      case TranslationColumn::Y:
        FormatNumberSafe(text, metre ? "%.2f" : "%.1f", e.Position[columns[c] == TranslationColumn::X ? 0 : 1]);
        cell = text + unit;
        break;
      case TranslationColumn::Angle:
        FormatNumberSafe(text, "%.1f\xB0", e.Angle);
        cell = text;
        break;
      default: break;
    }
    SetCell(list, row, static_cast<int32_t>(c), cell.c_str());
  }
}

void TranslationListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  g_Count = Counters{};
  int32_t row = 0, currentRow = -1;
  const std::vector<TranslateElem> all = Entries();
  for (size_t i = 0; i < all.size(); ++i) {
    const TranslateElem& e = all[i];
    TranslationCountElem(e);
    if (!Passes(e)) continue;
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<char*>(e.Text);
    item.lParam = static_cast<LPARAM>(i);
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    RowTexts(list, row, e);
    if (static_cast<int32_t>(i) == g_Current) currentRow = row;
    ++row;
  }
  if (currentRow < 0) {
    TranslationListSelect(dialog, kNoEntry);
  } else {
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(currentRow), reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(currentRow), FALSE);
  }
  SummaryShow(dialog);
}

void TranslationFilterSet(HWND dialog, int32_t packed) {
  if (TranslationFilterKeep(packed)) TranslationListFill(dialog);
}

// The entries of the selected rows.
std::vector<int32_t> SelectedEntries(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  std::vector<int32_t> out;
  for (int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
       row >= 0; row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    out.push_back(static_cast<int32_t>(item.lParam));
  }
  return out;
}

void RowRefresh(HWND dialog, int32_t index) {
  HWND list = GetDlgItem(dialog, kList);
  LVFINDINFOA find{};
  find.flags = LVFI_PARAM;
  find.lParam = index;
  const int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
  TranslateElem e{};
  SetNextTranslateElem(index);
  if (row >= 0 && GetNextTranslateElem(&e)) RowTexts(list, row, e);
}

// mode -1 toggles, 1 switches on, 0 off; a switch-off drops the replacement.
void TranslationSwitchSelected(HWND dialog, int32_t mode) {
  for (int32_t index : SelectedEntries(dialog)) {
    TranslateElem e{};
    SetNextTranslateElem(index);
    if (!GetNextTranslateElem(&e)) continue;
    const bool on = e.Flags & TRANSLATE_FLAG_TRANSLATE;
    bool turnOn;
    if (mode == -1)
      turnOn = !on;
    else if (mode == 1 && !on)
      turnOn = true;
    else if (mode == 0 && on)
      turnOn = false;
    else
      continue;
    if (turnOn)
      EntryChange(index, e.Translated, static_cast<uint8_t>(e.Flags | TRANSLATE_FLAG_TRANSLATE));
    else
      EntryChange(index, "", static_cast<uint8_t>(e.Flags & ~TRANSLATE_FLAG_TRANSLATE));
    EntryLookupNow(index);
    RowRefresh(dialog, index);
    if (index == g_Current) TranslationListSelect(dialog, index);
  }
  TranslationRecount(dialog);
}

void TranslationUndoChangeSelected(HWND dialog) {
  for (int32_t index : SelectedEntries(dialog)) {
    TranslateElem e{};
    SetNextTranslateElem(index);
    if (!GetNextTranslateElem(&e) || !e.Translated[0]) continue;
    EntryChange(index, "", e.Flags);
    EntryLookupNow(index);
    RowRefresh(dialog, index);
    if (index == g_Current) TranslationListSelect(dialog, index);
  }
  TranslationRecount(dialog);
}

void TranslationListLookup(HWND dialog);

void TranslationChangeFromDictionary(HWND dialog) {
  TranslateElem e{};
  if (g_Current == kNoEntry || !(SetNextTranslateElem(g_Current), GetNextTranslateElem(&e))) {
    MessageBeep(MB_OK);
    return;
  }
  char text[TRANSLATE_TEXT_SIZE];
  CopyText(text, sizeof text, e.Translated[0] ? e.Translated : e.Text);
  const int32_t result = TranslationTable(dialog, 16104, text);
  if (!result) return;
  const char* replacement = std::strcmp(text, e.Text) == 0 ? "" : text;
  EntryChange(g_Current, replacement, static_cast<uint8_t>(e.Flags | TRANSLATE_FLAG_TRANSLATE));
  if (result == 3)
    TranslationListLookup(dialog);
  else
    EntryLookupNow(g_Current);
  if (result == 3)
    TranslationListFill(dialog);
  else
    RowRefresh(dialog, g_Current);
  TranslationListSelect(dialog, g_Current);
  TranslationRecount(dialog);
}

// The menu of the selected rows: switch on, off, undo the replacement, replace from
// the dictionary, find on page; each greyed when no selected entry allows it.
void TranslationListContextMenu(HWND dialog) {
  int32_t off = 0, on = 0, replaced = 0;
  for (int32_t index : SelectedEntries(dialog)) {
    TranslateElem e{};
    SetNextTranslateElem(index);
    if (!GetNextTranslateElem(&e)) continue;
    if (e.Flags & TRANSLATE_FLAG_TRANSLATE) {
      ++on;
      replaced += e.Translated[0] != 0;
    } else {
      ++off;
    }
  }
  auto text = [](int32_t id, const char* key) {
    char t[128] = {};
    drawbase::BaseStringLoad(id, t, sizeof t);
    return std::string(t) + (key ? std::string("\t") + key : std::string());
  };
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | (off ? 0 : MF_GRAYED), 32044, text(286, "./Insert").c_str());
  AppendMenuA(menu, MF_STRING | (on ? 0 : MF_GRAYED), 32043, text(287, "./Delete").c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | (replaced ? 0 : MF_GRAYED), 16010, text(288, nullptr).c_str());
  AppendMenuA(menu, MF_STRING, 16104, text(289, nullptr).c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, 16105, text(290, nullptr).c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

// The changed texts written back into the drawing as one undo step.
bool g_Applied = false;

void Apply() {
  bool& changed = g_Applied;
  changed = false;
  const std::vector<TranslateElem> all = Entries();
  for (size_t i = 0; i < all.size(); ++i) {
    if (TextServiceStopped()) break;
    TextServiceProgress(static_cast<int64_t>(i), static_cast<int64_t>(all.size()));
    const TranslateElem& e = all[i];
    const bool was = e.Flags & TRANSLATE_FLAG_ON_AT_START, now = e.Flags & TRANSLATE_FLAG_TRANSLATE;
    const bool replace = now && e.Translated[0];
    if (was == now && !replace) continue;
    if (!changed) CommandTypeChange();
    changed = true;
    if (!set_record_adress(e.Address) || get_record_type(e.Address) != REC_TEXT) continue;
    TextRecord r = TextRecordRead();
    TextAttrib& a = r.a;
    int32_t& n = r.n;
    char* chars = r.chars;
    set_record_sign(0, e.Address);
    set_command_arrow();  // the delete goes into the undo step with the new record
    if (was != now) a.translation = now ? 1 : 0;
    if (replace) {
      CopyText(r.chars, sizeof r.chars, e.Translated);
      n = static_cast<int32_t>(std::strlen(chars));
    }
    SetText(&a, n, r.pos, chars);
    SetWriteLayer(e.Layer);
    record_write(REC_TEXT);
  }
}

// --- The jobs on the text-service worker ------------------------------------------

DWORD WINAPI TranslationCollectWorker(LPVOID) {
  if (g_Type == 0) Collect();
  if (!TextServiceStopped()) LookupTitled();
  if (!TextServiceStopped()) Sort(true);
  return TextServiceWorkerEnd();
}

DWORD WINAPI TranslationLookupWorker(LPVOID) {
  LookupTitled();
  return TextServiceWorkerEnd();
}

DWORD WINAPI TranslationSortWorker(LPVOID) {
  Sort(true);
  return TextServiceWorkerEnd();
}

DWORD WINAPI TranslationApplyWorker(LPVOID) {
  char title[256] = {};
  drawbase::BaseStringLoad(328, title, sizeof title);
  TextServiceTitle(title);
  Apply();
  return TextServiceWorkerEnd();
}

void WorkerRun(HWND dialog, LPTHREAD_START_ROUTINE worker) {
  drawcmd::TextServicesStopFlag() = 0;
  TextServiceWorkerSet(worker, 0, 0);
  TextServiceWorkStart(dialog, 0);
}

// Short lists are done at once under the wait cursor, long ones on the worker.
constexpr int32_t kAtOnce = 500;

// A job done at once on the window thread. The stop word is the workers': the last
// worker left it set when it ended, and with no progress dialog open nobody can ask
// this job to stop, so it starts clear (else the sort and the lookup would refuse).
template <class Job>
void AtOnce(Job job) {
  drawcmd::TextServicesStopFlag() = 0;
  HourGlassOn();
  job();
  HourGlassOff();
}

void TranslationListSort(HWND dialog) {
  if (GetTranslateElemNumber() > kAtOnce) {
    WorkerRun(dialog, TranslationSortWorker);
    return;
  }
  AtOnce([] { Sort(); });
}

void TranslationListLookup(HWND dialog) {
  if (GetTranslateElemNumber() > kAtOnce) {
    WorkerRun(dialog, TranslationLookupWorker);
    return;
  }
  AtOnce([] { TranslationElemLookup(0); });
}

// --- Confirmation -----------------------------------------------------------------

std::string StringText(int32_t id) {
  char text[256] = {};
  drawbase::BaseStringLoad(id, text, sizeof text);
  return text;
}

// What the confirmation shows: the counts, the switches and replacements in their
// groups, the errors in red, and the changes to be made with the question.
Report TranslationReport() {
  Report r;
  auto line = [&](int32_t id, int32_t count, COLORREF colour = RGB(0, 0, 0)) {
    ReportLine l;
    l.label = StringText(id);
    l.count = count;
    l.colour = colour;
    r.lines.push_back(l);
  };
  auto separator = [&] {
    ReportLine l;
    l.separator = true;
    r.lines.push_back(l);
  };
  separator();
  line(320, g_Count.total);
  ReportLine heading;
  heading.label = HostFormat(1194, "Ebből:"_cp.c_str(), 0);
  heading.dialogFont = true;
  r.lines.push_back(heading);
  line(321, g_Count.initiallyOn, RGB(0, 0, 255));
  separator();
  if (g_Count.switchedOn > 0) line(322, g_Count.switchedOn);
  if (g_Count.switchedOff > 0) line(323, g_Count.switchedOff);
  if (g_Count.replaced > 0) line(324, g_Count.replaced);
  separator();
  if (g_Count.errors > 0) {
    line(325, g_Count.errors, RGB(255, 0, 0));
    separator();
  }
  const int32_t changes = g_Count.switchedOn + g_Count.switchedOff + g_Count.replaced;
  if (changes > 0) {
    ReportLine count;
    count.label = Formatted(326, changes);
    count.colour = RGB(0, 0, 255);
    count.centred = true;
    r.lines.push_back(count);
    ReportLine ask;
    ask.label = StringText(327);
    ask.centred = true;
    ask.gapBefore = 4;
    r.lines.push_back(ask);
    r.closingIcon = "IconQuest";
  }
  return r;
}

INT_PTR CALLBACK TranslationConfirmDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      char title[256] = {}, text[512] = {}, format[512] = {};
      drawbase::BaseStringLoad(318, title, sizeof title);
      SetWindowTextA(dialog, title);
      if (g_Type == 0) {
        char folder[260] = {}, name[260] = {};
        GetDrawingName(folder, sizeof folder, name, sizeof name);
        drawbase::BaseStringLoad(319, format, sizeof format);
        std::snprintf(text, sizeof text, format, name);
      } else {
        drawbase::BaseStringLoad(19184, text, sizeof text);
      }
      SetDlgItemTextA(dialog, 34101, text);
      ConfirmReportOpen(dialog, TranslationReport);
      return TRUE;
    }
    default:
      break;
  }
  return ConfirmBoxCommon(dialog, message, wParam, lParam);
}

// --- Search histories -------------------------------------------------------------

constexpr int32_t kSearchCombos[3] = {16001, 34122, 34123};
constexpr int32_t kStoreButtons[3] = {16002, 34222, 34223};
constexpr int32_t kAddButtons[3] = {16003, 34322, 34323};

// The history section of a search combo: the source language's font, or the font slot
// the target language is shown in.
std::string HistorySection(int32_t k) {
  char section[160];
  if (k == 0) {
    const DictionaryState& d = drawdb::Dictionary();
    std::snprintf(section, sizeof section, "Translation-Search-Base-%.40s.%i", d.SourceFace,
                  static_cast<int>(d.SourceCharSet));
  } else {
    const TranslationSettings* t = Translation();
    const int32_t slot = std::min<int>(t ? (k == 1 ? t->FontSlotA : t->FontSlotB) : 0, 7);
    const FontSlot& f = drawbase::Settings().Fonts[slot];
    std::snprintf(section, sizeof section, "Translation-Search-%i-%.40s.%i", static_cast<int>(k), f.Name,
                  static_cast<int>(f.CharSetWanted));
  }
  return section;
}

// The font a search combo shows its texts in: the source language's, or that of the
// font slot of its target language.
HFONT SearchFont(int32_t k) {
  const TranslationSettings* t = Translation();
  if (k == 0) return g_SourceFont;
  return SlotFont(t ? (k == 1 ? t->FontSlotA : t->FontSlotB) : k - 1);
}

// The rows of a search combo's history, and its field, in the combo's font. The field
// shows the text the list is searched for, which a history row picked before may no
// longer be.
void SearchComboDraw(const DRAWITEMSTRUCT* item, int32_t k) {
  if (!(item->itemState & ODS_COMBOBOXEDIT)) {
    ComboOwnerDrawItem(item, kSearchCombos[k], SearchFont(k));
    return;
  }
  char text[TRANSLATE_TEXT_SIZE] = {};
  GetWindowTextA(item->hwndItem, text, sizeof text);
  ListCellFill(item->hDC, item->rcItem, GetSysColor(IsWindowEnabled(item->hwndItem) ? COLOR_WINDOW : COLOR_BTNFACE));
  ListCellText(item->hDC, item->rcItem, SearchFont(k), text, 0x000000);
}

// A new search text of combo k: the combo shows it (the keyboard and a pasted text set
// it without a repaint of the field) and the list is narrowed to it.
void SearchTextTake(HWND dialog, int32_t k, const char* picked) {
  if (picked)
    CopyText(g_Search[k], sizeof g_Search[k], picked);
  else
    GetDlgItemTextA(dialog, kSearchCombos[k], g_Search[k], TRANSLATE_TEXT_SIZE);
  InvalidateRect(GetDlgItem(dialog, kSearchCombos[k]), nullptr, TRUE);
  TranslationListFill(dialog);
}

bool HistoryCommand(HWND dialog, int32_t id) {
  for (int32_t k = 0; k < 3; ++k) {
    if (id != kStoreButtons[k] && id != kAddButtons[k]) continue;
    const std::string section = HistorySection(k);
    int32_t changed = 0;
    if (id == kStoreButtons[k])
      ComboTextHistoryStore(dialog, kSearchCombos[k], section.c_str(), "User.ini", 127, &changed);
    else
      ComboTextHistoryAdd(dialog, kSearchCombos[k], section.c_str(), "User.ini", 127, &changed);
    return true;
  }
  return false;
}

// --- The dialog -------------------------------------------------------------------

void ColumnsCreate(HWND dialog) {
  HWND list = ListColumnsCreate(dialog, Resources(), TranslationListDescriptor(g_Type, WithB()), LIST_COLUMNS_INI);
  if (!list) return;
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  TranslationListColumnTitles(list);
}

void FontsCreate(HWND dialog) {
  FontSlotFontsCreate(g_SlotFonts);
  const DictionaryState& d = drawdb::Dictionary();
  g_SourceFont = CreateHfontForDlg(5, 14, 300, d.SourceFace, d.SourceCharSet);
  const TranslationSettings* t = Translation();
  SetFontOf(dialog, 16001, g_SourceFont);
  SetFontOf(dialog, 34122, SlotFont(t ? t->FontSlotA : 0));
  if (WithB()) SetFontOf(dialog, 34123, SlotFont(t ? t->FontSlotB : 1));
}

void FontsFree() {
  FontSlotFontsFree(g_SlotFonts);
  if (g_SourceFont) DeleteObject(g_SourceFont);
  g_SourceFont = nullptr;
}

void KeyboardsAndTipsSet(HWND dialog) {
  g_Keyboard = LoadBitmapA(Resources(), "KeyBoardChar");
  const char* const states[3] = {"Checked", "CheckedDel", "CheckedNew"};
  for (int32_t k = 0; k < 3; ++k) g_RowStates[k] = LoadBitmapA(Resources(), states[k]);
  for (int32_t id : {16103, 34117, 34118})
    if (g_Keyboard && (id != 34118 || WithB()))
      SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_Keyboard));
  static constexpr int32_t kTips[][2] = {{16011, 201}, {16010, 202}, {16104, 189}, {16103, 188},
                                         {34117, 188}, {34118, 188}, {16002, 19041}, {16003, 19040},
                                         {34222, 19041}, {34322, 19040}, {34223, 19041}, {34323, 19040}};
  for (const auto& tip : kTips) drawrender::DialogToolTipAdd(dialog, tip[0], tip[1]);
}

// The on-screen keyboard on a search combo, in the font of its language; the keyboard
// sends 34216 + k back with each change.
void KeyboardOpen(HWND dialog, int32_t k) {
  const int32_t buttons[3] = {16103, 34117, 34118};
  if (k == 2 && !WithB()) return;
  if (k == 0) {
    const DictionaryState& d = drawdb::Dictionary();
    KeyboardForFont(dialog, buttons[k], kSearchCombos[k], 34216, d.SourceFace, d.SourceCharSet);
    return;
  }
  const TranslationSettings* t = Translation();
  const int32_t slot = std::clamp<int32_t>(t ? (k == 1 ? t->FontSlotA : t->FontSlotB) : 0, 0, 7);
  const FontSlot& f = drawbase::Settings().Fonts[slot];
  KeyboardForFont(dialog, buttons[k], kSearchCombos[k], 34216 + k, f.Name, f.CharSetWanted);
}

// --- The rows -----------------------------------------------------------------------

void StatePicture(HDC dc, HBITMAP picture, int32_t x, const RECT& cell) {
  if (!picture || x + 16 > cell.right) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(dc, x, cell.top + (cell.bottom - cell.top - 16) / 2, 16, 16, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

std::string CellOf(HWND list, int32_t row, int32_t column) {
  char text[TRANSLATE_TEXT_SIZE + 64] = {};
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

// A row of the list: the source in its own font, the translations in the fonts of
// their target languages, an on entry the dictionary does not know in red; the other
// columns as the list keeps them.
void TranslationListDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  const RECT row = item->rcItem;
  HWND list = item->hwndItem;
  const int32_t index = static_cast<int32_t>(item->itemData);
  const bool selected = item->itemState & ODS_SELECTED;
  const bool focused = item->itemState & ODS_FOCUS;
  const HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  TranslateElem e{};
  if (index == kNoEntry || !(SetNextTranslateElem(index), GetNextTranslateElem(&e))) {
    ListCellFill(dc, row, 0xC0C0C0);
    ListCellText(dc, row, dialogFont, CellOf(list, static_cast<int32_t>(item->itemID), 0).c_str(), 0x0000FF);
    return;
  }
  const bool on = e.Flags & TRANSLATE_FLAG_TRANSLATE;
  const bool found = e.Flags & TRANSLATE_FLAG_FOUND;
  const bool current = index == g_Current;
  COLORREF back = GetSysColor(COLOR_WINDOW), ink = 0x000000;
  if (selected) {
    back = current ? 0x7F0000 : 0xC40000;
    ink = 0xFFFFFF;
  } else if (focused) {
    back = 0x7F7F7F;
    ink = 0xFFFFFF;
  } else if (on && !found) {
    back = 0xD8D8FF;
  }
  if (on && !found && !selected) ink = 0x0000FF;
  ListCellFill(dc, row, back);
  const TranslationSettings* t = Translation();
  const std::vector<TranslationColumn>& kinds = TranslationColumns(g_Type, WithB());
  const ListControlDesc* desc = TranslationListDescriptor(g_Type, WithB());
  const int32_t columns = static_cast<int32_t>(kinds.size());
  int32_t left = row.left;
  for (int32_t c = 0; c < columns; ++c) {
    const TranslationColumn kind = kinds[static_cast<size_t>(c)];
    const int32_t width = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    RECT cell{left, row.top, left + width, row.bottom};
    left += width;
    if (width <= 0) continue;
    if (kind == TranslationColumn::Colour) {
      // A sample of the text's colour on the drawing's background.
      const BaseState& state = drawbase::State();
      if (!selected) ListCellFill(dc, cell, state.BackgroundColor);
      const RECT sample{cell.left + 4, cell.top + 3, cell.right - 4, cell.bottom - 3};
      if (sample.right > sample.left && sample.bottom > sample.top)
        ListCellFill(dc, sample, state.ColorsInUse[e.Color % 32]);
      continue;
    }
    if (kind == TranslationColumn::State) {
      // Translated at the start, crossed out when switched off; switched on beside it.
      const bool was = e.Flags & TRANSLATE_FLAG_ON_AT_START;
      if (was) StatePicture(dc, g_RowStates[on ? 0 : 1], cell.left + 2, cell);
      if (!was && on) StatePicture(dc, g_RowStates[2], cell.left + 18, RECT{cell.left, cell.top, cell.right + 18, cell.bottom});
      continue;
    }
    const std::string text = c == 0 ? e.Text : CellOf(list, static_cast<int32_t>(item->itemID), c);
    HFONT font = dialogFont;
    COLORREF colour = ink;
    if (c == 0) font = SlotFont(e.FontSlot);
    if (kind == TranslationColumn::Replacement && on && found && !selected) colour = 0x008000;
    if (kind == TranslationColumn::TranslationA || kind == TranslationColumn::TranslationB) {
      font = SlotFont(t ? (kind == TranslationColumn::TranslationA ? t->FontSlotA : t->FontSlotB) : 0);
      if (on && text.empty()) ListCellFill(dc, cell, selected ? (current ? 0xF0A5A5 : 0xFFB4B4) : 0xB4B4FF);
    }
    ListCellText(dc, cell, font ? font : dialogFont, text.c_str(), colour,
                 desc->alignment[c] ? DT_RIGHT : DT_LEFT);
  }
}

// The documentation's translation has its topic in the documentation's help file.
void HelpShow() {
  if (g_Type == 2)
    drawbase::HelpTopicShow("Dokument", 210);
  else
    drawbase::HelpTopicShow("ReveRozara", g_Type == 0 ? 339 : 403);
}

// The drawing's own command collects its texts; a calling module fills the list from its
// pages and says whether the entries are to be looked up and sorted.
void FirstWork(HWND dialog) {
  if (g_Type == 0 || PageTextCall(dialog, 3) != 0) WorkerRun(dialog, TranslationCollectWorker);
  TranslationListFill(dialog);
}

// The state columns switch, the translation columns take one from the dictionary, the
// others find the text on its page.
void TranslationListClick(HWND dialog) {
  int32_t row = -1;
  const int32_t column = TextListClickColumn(GetDlgItem(dialog, kList), &row);
  if (column == 0 || column == 1)
    TranslationSwitchSelected(dialog, -1);
  else if (column >= 2 && column <= 4)
    TranslationChangeFromDictionary(dialog);
  else if (row >= 0)
    SendMessageA(dialog, WM_COMMAND, 16105, 0);
}

void TranslationSwitchOffKey(HWND dialog) { TranslationSwitchSelected(dialog, 0); }
void TranslationSwitchOnKey(HWND dialog) { TranslationSwitchSelected(dialog, 1); }

// 1 translate, 2 give the translation up, 7 back to the dialog.
INT_PTR TranslationConfirmBox(HWND dialog) {
  return DialogBoxParamA(Resources(), "QuestionForTextReaplacingBox", dialog, TranslationConfirmDlgProc, 0);
}

INT_PTR CALLBACK TranslationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR relayed = FALSE;
  if (drawrender::DialogToolTipRelay(dialog, message, wParam, lParam, &relayed)) {
    if (message == WM_SETCURSOR)
      TextToolTipArm(dialog, GetDlgItem(dialog, kList), reinterpret_cast<HWND>(wParam), lParam);
    if (message == WM_MOUSEACTIVATE) TextToolTipStop(dialog);
    // The preview's share follows the cursor while the bar beside it is dragged.
    if (message == WM_SETCURSOR && g_Type == 2 && TranslationSplitterDragging() && LOWORD(lParam) == HTCLIENT &&
        HIWORD(lParam) == WM_MOUSEMOVE && TranslationSplitterTrack(dialog, &g_SizeProcent))
      TranslationDlgLayout(dialog, g_Type, g_SizeProcent);
    return relayed;
  }
  switch (message) {
    case WM_TIMER: {
      if (wParam != TRANSLATION_TIP_TIMER) break;
      // The tooltip of the cell under the cursor, from the list's present columns.
      HWND list = GetDlgItem(dialog, kList);
      TranslationListDesc desc{};
      desc.RowCount = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
      for (int32_t c = 0; c < 7; ++c)
        desc.ColumnWidths[c] = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
      TranslationListTip(dialog, list, &desc);
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (!(wParam & MK_LBUTTON)) TranslationSplitterDragEnd();
      break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      TranslationSplitterDragEnd();
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      for (int32_t k = 0; k < (WithB() ? 3 : 2); ++k)
        if (item->CtlID == static_cast<UINT>(kSearchCombos[k])) {
          SearchComboDraw(item, k);
          return TRUE;
        }
      if (item->CtlID != static_cast<UINT>(kList)) return FALSE;
      TextToolTipStop(dialog);
      TranslationListDrawItem(dialog, item);
      return TRUE;
    }
    case WM_MOVE:
    case WM_SIZE: {
      if (!g_LayoutReady) return FALSE;
      POINT position{g_Position[0], g_Position[1]};
      SIZE size{g_Size[0], g_Size[1]};
      if (DlgPlacementTrack(dialog, &g_Last, kTranslationMinWidth, kTranslationMinHeight, &position, &size)) {
        g_Position[0] = position.x;
        g_Position[1] = position.y;
        g_Size[0] = size.cx;
        g_Size[1] = size.cy;
      }
      if (message == WM_SIZE) {
        RECT r{};
        GetWindowRect(dialog, &r);
        const int32_t wanted = g_Type == 2 ? TranslationDlgWidthFor(r.right - r.left, g_SizeProcent) : 0;
        if (wanted > r.right - r.left) {
          SetWindowPos(dialog, nullptr, 0, 0, wanted, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
          return TRUE;
        }
        TranslationDlgLayout(dialog, g_Type, g_SizeProcent);
      }
      return TRUE;
    }
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (!info) return FALSE;
      SetSizeableDlgMaxSize(dialog, info);
      info->ptMinTrackSize = POINT{kTranslationMinWidth, kTranslationMinHeight};
      return TRUE;
    }
    case WM_DESTROY:
      g_LayoutReady = false;
      TextToolTipStop(dialog);
      if (TranslationSplitterWindow()) DestroyWindow(TranslationSplitterWindow());
      drawrender::DialogToolTipMessage(dialog, message, wParam, lParam);
      ListColumnWidthsSave(GetDlgItem(dialog, kList), TranslationListDescriptor(g_Type, WithB()), LIST_COLUMNS_INI);
      FontsFree();
      if (g_Keyboard) DeleteObject(g_Keyboard);
      g_Keyboard = nullptr;
      for (HBITMAP& bitmap : g_RowStates) {
        if (bitmap) DeleteObject(bitmap);
        bitmap = nullptr;
      }
      return FALSE;
    case WM_INITDIALOG: {
      g_Current = kNoEntry;
      if (g_Type == 1) {
        char title[256] = {};
        drawbase::BaseStringLoad(19182, title, sizeof title);
        SetWindowTextA(dialog, title);
      }
      if (g_Type == 2) TranslationSplitterCreate(dialog);
      if (!WithB())
        for (int32_t id : {34313, 34223, 34323, 34123, 34118, 34303, 34206, 34207})
          ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
      CheckDlgButton(dialog, 34201 + g_Order, BST_CHECKED);
      CheckDlgButton(dialog, 34211 + g_Filter, BST_CHECKED);
      for (int32_t k = 0; k < (WithB() ? 3 : 2); ++k) {
        SendDlgItemMessageA(dialog, kSearchCombos[k], CB_LIMITTEXT, 127, 0);
        ComboTextHistoryLoad(dialog, kSearchCombos[k], HistorySection(k).c_str(), "User.ini");
        SetDlgItemTextA(dialog, kSearchCombos[k], g_Search[k]);
      }
      FontsCreate(dialog);
      KeyboardsAndTipsSet(dialog);
      EnableWindow(GetDlgItem(dialog, 16105), FALSE);
      TranslationRecount(dialog);
      ColumnsCreate(dialog);
      char placeholder[128] = {};
      drawbase::BaseStringLoad(283, placeholder, sizeof placeholder);
      LVITEMA item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.pszText = placeholder;
      item.lParam = kNoEntry;
      SendDlgItemMessageA(dialog, kList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
      TranslationListSelect(dialog, kNoEntry);
      TranslationDlgControlsInit(dialog);
      TranslationDlgPlace(dialog, g_Position, g_Size);
      GetWindowRect(dialog, &g_Last);
      g_LayoutReady = true;
      TranslationDlgLayout(dialog, g_Type, g_SizeProcent);
      // The list is filled once the dialog is shown.
      PostMessageA(dialog, WM_COMMAND, kFirstWork, 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* h = reinterpret_cast<const NMHDR*>(lParam);
      if (h && g_Type == 2 && h->idFrom == 8001 && h->code == TVN_SELCHANGEDA) {
        TranslationFilterSet(dialog, static_cast<int32_t>(reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.lParam));
        break;
      }
      if (!h || h->idFrom != static_cast<UINT_PTR>(kList)) break;
      if (h->code == LVN_ITEMCHANGED) {
        const auto* v = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((v->uNewState & LVIS_FOCUSED) && !(v->uOldState & LVIS_FOCUSED)) TranslationListSelect(dialog, static_cast<int32_t>(v->lParam));
      } else if (h->code == NM_DBLCLK) {
        TranslationListClick(dialog);
      } else if (h->code == NM_RCLICK) {
        TranslationListContextMenu(dialog);
      } else if (h->code == LVN_KEYDOWN) {
        const auto* k = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
        if (k->wVKey == VK_DELETE) TranslationSwitchOffKey(dialog);
        if (k->wVKey == VK_INSERT) TranslationSwitchOnKey(dialog);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      const int32_t code = HIWORD(wParam);
      if (id == static_cast<int32_t>(kFirstWork)) {
        FirstWork(dialog);
        return TRUE;
      }
      if (id == 16103 || id == 34117 || id == 34118) {
        KeyboardOpen(dialog, id == 16103 ? 0 : (id == 34117 ? 1 : 2));
        return TRUE;
      }
      if (id >= 34216 && id <= 34218) {
        SearchTextTake(dialog, id - 34216, nullptr);
        return TRUE;
      }
      if (id == 16001 || id == 34122 || id == 34123) {
        if (code == EN_CHANGE || code == CBN_EDITCHANGE || code == CBN_SELCHANGE) {
          const int32_t k = id == 16001 ? 0 : (id == 34122 ? 1 : 2);
          const LRESULT picked = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
          char text[TRANSLATE_TEXT_SIZE] = {};
          const bool fromHistory =
              code == CBN_SELCHANGE && picked >= 0 &&
              SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(picked), 0) < TRANSLATE_TEXT_SIZE &&
              SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(picked), reinterpret_cast<LPARAM>(text)) >= 0;
          SearchTextTake(dialog, k, fromHistory ? text : nullptr);
        }
        return TRUE;
      }
      if (HistoryCommand(dialog, id)) return TRUE;
      if (id >= 34201 && id <= 34209) {
        g_Order = id - 34201;
        if (g_Order) {
          TranslationListSort(dialog);
          TranslationListFill(dialog);
        }
        return TRUE;
      }
      if (id >= 34211 && id <= 34213) {
        g_Filter = id - 34211;
        TranslationListFill(dialog);
        return TRUE;
      }
      switch (id) {
        case 16011:
          TranslationSwitchSelected(dialog, -1);
          return TRUE;
        case 32044:
          TranslationSwitchSelected(dialog, 1);
          return TRUE;
        case 32043:
          TranslationSwitchSelected(dialog, 0);
          return TRUE;
        case 16010:
          TranslationUndoChangeSelected(dialog);
          return TRUE;
        case 16104:
          TranslationChangeFromDictionary(dialog);
          return TRUE;
        case 16105:
          if (g_Count.switchedOff || g_Count.switchedOn || g_Count.replaced) {
            char text[256] = {};
            drawbase::BaseStringLoad(284, text, sizeof text);
            if (BaseMessageBox(dialog, text, BASE_MESSAGE_CAPTION, 0x10 | 4) != IDYES) return TRUE;
          }
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDOK: {
          const INT_PTR r = TranslationConfirmBox(dialog);
          if (r == 7) return TRUE;
          // A calling module writes the translations into its own pages.
          if (r == 1 && g_Type != 0) PageTextCall(dialog, 4);
          if (r == 1 && g_Type == 0) {
            WorkerRun(dialog, TranslationApplyWorker);
            if (g_Applied && drawbase::Host()->MainWindowHandle) WindowRedraw();
          }
          EndDialog(dialog, 0);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case 2082:
          HelpShow();
          return TRUE;
      }
      break;
    }
    case WM_HELP:
      HelpShow();
      return TRUE;
  }
  return FALSE;
}

// The dialog's user state: size, position, order, filter and search texts.
void TranslationDlgStateSync(int32_t mode) {
  const int32_t none = -16384;
  UserState_Int(g_Group, "Size.X", "%i", none, &g_Size[0], mode, none, 1 << 20);
  UserState_Int(g_Group, "Size.Y", "%i", none, &g_Size[1], mode, none, 1 << 20);
  UserState_Int(g_Group, "Pozicio.X", "%i", none, &g_Position[0], mode, none, 1 << 20);
  UserState_Int(g_Group, "Pozicio.Y", "%i", none, &g_Position[1], mode, none, 1 << 20);
  UserState_Int(g_Group, "Ordering", "%i", 0, &g_Order, mode, 0, 8);
  if (!WithB() && (g_Order == 5 || g_Order == 6)) g_Order -= 2;
  UserState_Int(g_Group, "Filter", "%i", 0, &g_Filter, mode, 0, 2);
  if (g_Type == 2) UserState_Int(g_Group, "SizeProcent", "%i", 20000, &g_SizeProcent, mode, 10000, 90000);
  const DictionaryState& d = drawdb::Dictionary();
  char key[128];
  std::snprintf(key, sizeof key, "Search-Base-%.40s.%i", d.SourceFace, static_cast<int>(d.SourceCharSet));
  UserState_String(g_Group, key, g_Search[0], TRANSLATE_TEXT_SIZE, mode);
  const TranslationSettings* t = Translation();
  for (int32_t k = 1; k <= (WithB() ? 2 : 1); ++k) {
    const int32_t language = std::clamp<int32_t>(t ? (k == 1 ? t->LanguageA : t->LanguageB) : 0, 0, 3);
    std::snprintf(key, sizeof key, "Search-%i-%.40s.%i", static_cast<int>(k), d.ForeignFace[language],
                  static_cast<int>(d.ForeignCharSet[language]));
    UserState_String(g_Group, key, g_Search[k], TRANSLATE_TEXT_SIZE, mode);
  }
}

// The current entry's text shown where it stands in the drawing; a beep without one.
void TranslationShowCurrent() {
  TranslateElem e{};
  if (g_Current < 0 || g_Current >= GetTranslateElemNumber()) {
    MessageBeep(MB_OK);
    return;
  }
  SetNextTranslateElem(g_Current);
  if (!GetNextTranslateElem(&e)) {
    MessageBeep(MB_OK);
    return;
  }
  ShowSearcedText(e.Address, 0);
}

}  // namespace
}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT int32_t DrawTranslation(HWND owner, int32_t type) {
  if (g_Busy) {
    BoxMessage(121);
    return 0;
  }
  if (type == 0) PressedToolBar(654);
  g_Busy = true;
  TranslationSettings* t = Translation();
  int32_t result = 0;
  bool go = t && t->On;
  if (!go && t) {
    if (BoxQuestionHwnd(owner, 282, "", 0x20 | 4) == IDYES) {
      SendMessageA(drawbase::Host()->MainWindowHandle, WM_COMMAND, 11004, 0);
      go = t->On != 0;
    }
  }
  if (go) {
    g_Type = std::clamp<int32_t>(type, 0, 2);
    TextServiceMode() = g_Type;
    g_Group = g_Type == 0 ? "Translation" : (g_Type == 1 ? "Translation-A" : "Translation-B");
    TranslationDlgStateSync(0);
    TranslateElemListaReset();
    g_Current = kNoEntry;
    result = static_cast<int32_t>(
        DialogBoxParamA(Resources(), g_Type == 2 ? "Translation-B" : "TranslationBox", owner, TranslationDlgProc, 0));
    TranslationDlgStateSync(1);
    // Find on page: the base shows the text itself, the caller shows its page.
    if (result != 0) {
      if (g_Type == 0)
        TranslationShowCurrent();
      else if (ShowTextSlot())
        ShowTextSlot()(g_Current, 0);
    }
    // The documentation module reads its entries after the command; the next one empties them.
    if (g_Type != 2) TranslateElemListaReset();
  }
  if (type == 0) EnabledToolBarExact(654);
  // The callbacks were registered for this one call.
  PageTextSlot() = nullptr;
  ShowTextSlot() = nullptr;
  TextServiceMode() = 0;
  g_Busy = false;
  return result;
}

TARVO_EXPORT void TranslationStateClear(void) { g_Count = Counters{}; }
TARVO_EXPORT void TranslationStateCount(TranslateElem elem) { TranslationCountElem(elem); }
TARVO_EXPORT void TranslationSummaryShow(HWND owner) { SummaryShow(owner); }
