// The all-page text jobs: collecting, replacing and translating the texts of every
// plan page of the field, and showing a found text on its page. The pages are read and
// stored through the module's page services, so a module with pages of its own (the
// list pages) has its own files walked.
#include "plans/all_page_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "dictionary.h"
#include "dictionary_state.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "identify.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "selection_lists.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "text_block.h"
#include "text_services.h"
#include "translation.h"
#include "user_transform.h"
#include "view.h"
#include "window_redraw.h"
#include "work_area.h"
#include "plans/page_command_ids.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kStatusString = 1203;
constexpr int kListFullMessage = 298;
constexpr int kTranslateTitleString = 328;
constexpr int kStatusDefaultSize = 17;
constexpr int kTranslateTitleSize = 65;
constexpr int32_t kPageWalkBit = 0x10;
constexpr int32_t kTextRecord = 5;
constexpr int32_t kGroupRecord = 248;
constexpr int kStopIcon = 0x10;
constexpr char kListFullCaption[] = "TarvoCAD VOLMARK V10.1";

// What the walks keep of the view while they go through the pages.
struct KeptView {
  bool kept = false;
  double window[4] = {};
};

int32_t PageCount() { return PageList().currentCount; }
int32_t PageBase() { return PageList().firstPage; }
int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

void OptionBitSet(bool on) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  if (on)
    host->SystemOptionBits |= kPageWalkBit;
  else
    host->SystemOptionBits &= ~kPageWalkBit;
}

KeptView ViewKeep(bool wanted) {
  KeptView v;
  BaseState* base = ModuleBaseState();
  if (!wanted || !base) return v;
  v.kept = true;
  std::memcpy(v.window, base->ViewRect, sizeof v.window);
  return v;
}

void ViewRestore(const KeptView& v) {
  BaseState* base = ModuleBaseState();
  if (!v.kept || !base) return;
  std::memcpy(base->ViewRect, v.window, sizeof v.window);
  ViewSet();
  SetSrollButtom();
}

void StatusFormatBuild() {
  AllPageTextState& s = AllPageText();
  if (s.statusFormat[0]) return;
  char text[kStatusDefaultSize + 1] = {};
  if (LoadStringA(ModuleResourceInstance(), kStatusString, text, kStatusDefaultSize) <= 0)
    std::snprintf(text, sizeof text, "%s", "lapon keres.....");
  std::snprintf(s.statusFormat, sizeof s.statusFormat, "%%3i. %s", text);
}

// The page number and the status line of the progress dialog for page `page`.
void PageShow(int page) {
  const int shown = page + PageBase();
  char number[16];
  std::snprintf(number, sizeof number, "%3i.", shown);
  SetDlgItemTextA(Worker().progressDialog, kProgressPageItem, number);
  char status[64];
  std::snprintf(status, sizeof status, AllPageText().statusFormat, shown);
  ProgressInfoText(status);
}

// Page 1 and the other pages have title blocks of their own, except for the kinds
// without them.
bool TitleBlockChanges(int from, int to) {
  const int kind = CurrentFieldState().pageKind;
  if (kind == 12 || kind == 10) return false;
  return (from == 1) != (to == 1);
}

void PageEnter(int from, int to) {
  if (TitleBlockChanges(from, to)) StampFileLoad(CurrentFieldState().pageKind, to, 1);
  CurrentFieldState().pageNumber = static_cast<int16_t>(to);
  ProjectStepCall(ProjectServices().loadPageDrawing, "LoadPageDrawing", to);
}

// The walk ends on the page it started from, with the module's page state renewed.
void PageReturn(int start) {
  if (TitleBlockChanges(CurrentPage(), start)) StampFileLoad(CurrentFieldState().pageKind, start, 1);
  CurrentPageSet(start);
}

void ShowText(const char* text) {
  char shown[MAX_RECORD_TEXT_CHARS + 1] = {};
  std::memcpy(shown, text, strnlen(text, MAX_RECORD_TEXT_CHARS));
  ProgressStatusText(shown);
}

bool TranslationFont(const TextAttrib& a) {
  const ApplDllVezMu* host = ModuleHost();
  const DictionaryState* d = DictionaryStateRecord();
  if (!host || !host->DrawingSettingsRecord || !d) return false;
  const FontSlot& f = host->DrawingSettingsRecord->Fonts[std::min<int>(a.fontSlot, 7)];
  return std::strncmp(f.Name, d->SourceFace, sizeof d->SourceFace) == 0 && f.CharSetWanted == d->SourceCharSet;
}

void TextEntryAdd(int32_t address, uint8_t layer, const TextRead& r, int page, int32_t mode) {
  if (mode != kTextJobCollectTranslation) {
    TextsElemListaAdd(address, r.a.translation ? 5 : 1, layer, r.a.fontSlot, r.chars, r.n, nullptr, 0, nullptr,
                      nullptr, 0, static_cast<int16_t>(page), nullptr, r.pos[0], r.pos[1], r.a.angle,
                      static_cast<uint8_t>(r.a.color));
    return;
  }
  TranslateElem e{};
  e.Address = address;
  std::snprintf(e.Text, sizeof e.Text, "%s", r.chars);
  e.Layer = layer;
  e.FontSlot = r.a.fontSlot;
  e.Angle = r.a.angle;
  e.Color = static_cast<uint8_t>(r.a.color);
  e.Word602 = static_cast<int16_t>(PageBase());
  e.PageNumber = static_cast<int16_t>(page);
  e.Position[0] = r.pos[0];
  e.Position[1] = r.pos[1];
  e.Flags = r.a.translation ? (TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE) : TRANSLATE_FLAG_OFF_AT_START;
  if (TranslationFont(r.a)) e.Flags |= TRANSLATE_FLAG_TRANSLATION_FONT;
  TranslateElemListaAdd(e);
}

// A text block's entry at its reference point, from the group the walk stands on.
void BlockEntryAdd(int32_t address, uint8_t layer, int page) {
  TextBlokkAttrib a{};
  TextBlokkPoint point{};
  if (JellOlvAdat_Nev(TEXT_BLOKK_ATTRIB_ITEM, reinterpret_cast<uint8_t*>(&a), sizeof a) != sizeof a) return;
  if (JellOlvAdat_Nev(TEXT_BLOKK_POINT_ITEM, reinterpret_cast<uint8_t*>(&point), sizeof point) != sizeof point) return;
  std::string text(TEXT_BLOKK_MAX_TEXT + 1, '\0');
  const int32_t got = JellOlvAdat_Nev(TEXT_BLOKK_TEXT_ITEM, reinterpret_cast<uint8_t*>(text.data()), TEXT_BLOKK_MAX_TEXT);
  text.resize(strnlen(text.data(), static_cast<size_t>(std::clamp(got, 0, TEXT_BLOKK_MAX_TEXT))));
  TextsElemListaAdd(address, 2, layer, a.text.fontSlot, text.c_str(), static_cast<int32_t>(text.size()), nullptr, 0,
                    nullptr, nullptr, 0, static_cast<int16_t>(page), nullptr, point.refX, point.refY, a.text.angle,
                    static_cast<uint8_t>(a.text.color));
}

int32_t ListCount(int32_t mode) {
  return mode == kTextJobCollectTranslation ? GetTranslateElemNumber() : GetTextsElemNumber();
}

void ListFullTell() {
  char text[256] = {};
  if (LoadStringA(ModuleResourceInstance(), kListFullMessage, text, sizeof text) <= 0)
    std::snprintf(text, sizeof text, "%s", "A lista elérte a legnagyobb méretét (256000 bejegyzés)!"_cp.c_str());
  BaseMessageBox(nullptr, text, kListFullCaption, kStopIcon);
}

// One page's texts into the list; false when the job stops.
bool PageCollect(int page, int32_t selector, int32_t mode) {
  rewind_record();
  for (uint8_t type = next_record(selector, 1); type != 0; type = next_record(selector, 1)) {
    if (!WorkerKeepRunning()) return false;
    const int32_t address = get_record_adress(1002);
    const uint8_t layer = get_record_layer();
    const bool blockMode = mode != kTextJobCollectTranslation;
    if (type == kTextRecord) {
      // The lines of a text block are listed as the block, not one by one.
      if (blockMode && GetGrafikType() == TEXT_BLOKK_GRAPHIC_TYPE) continue;
      const TextRead r = CurrentTextRead();
      ShowText(r.chars);
      TextEntryAdd(address, layer, r, page, mode);
    } else if (type == kGroupRecord && blockMode && GetGrafikType() == TEXT_BLOKK_GRAPHIC_TYPE) {
      BlockEntryAdd(address, layer, page);
      set_record_adress(address);
    } else {
      continue;
    }
    if (ListCount(mode) >= kTextJobMostEntries) {
      ListFullTell();
      return false;
    }
  }
  return true;
}

// A plain text written back with its new text (cut to the record's most characters);
// an empty new text leaves it deleted.
void PlainTextWrite(const TextsElem& e) {
  ShowText(e.NewText);
  ReadRecordAdress(e.Address);
  const uint8_t layer = get_record_layer();
  TextRead r = CurrentTextRead();
  DeleteNextRecord();
  const size_t length = std::min<size_t>(strnlen(e.NewText, sizeof e.NewText), MAX_RECORD_TEXT_CHARS);
  if (length == 0) return;
  std::memcpy(r.chars, e.NewText, length);
  r.chars[length] = '\0';
  SetText(&r.a, static_cast<int32_t>(length), r.pos, r.chars);
  SetWriteLayer(layer);
  record_write(kTextRecord);
}

// A text block built again with its new text at the old place and turn; an empty new
// text leaves the block deleted.
void BlockTextWrite(const TextsElem& e, bool storedSeparators) {
  std::string old(e.Text, strnlen(e.Text, sizeof e.Text));
  old.push_back('\0');
  ChangeTextBlokkChars(old.data(), static_cast<int32_t>(old.size() - 1), 1);
  ShowText(old.c_str());
  ReadRecordAdress(e.Address);
  if (get_record_type(e.Address) != kGroupRecord || GetGrafikType() != TEXT_BLOKK_GRAPHIC_TYPE) return;
  if (ReadTextBlokkData() != 1) return;
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  SetIndentJel(e.Address);
  DbEFromDrawToPaste();
  DbEDelFromDraw(251);
  std::string text(e.NewText, strnlen(e.NewText, sizeof e.NewText));
  if (storedSeparators && e.ReplaceMark == 3) {
    text.push_back('\0');
    ChangeTextBlokkChars(text.data(), static_cast<int32_t>(text.size() - 1), 0);
    text.resize(std::strlen(text.c_str()));
  }
  if (text.size() > TEXT_BLOKK_MAX_TEXT) text.resize(TEXT_BLOKK_MAX_TEXT);
  if (text.empty()) return;
  SetTextBlokkText(text.c_str());
  MadeTextBlokkElem();
  const double x = e.Position[0], y = e.Position[1], angle = -reference[2];
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  SetWriteGrafikType(TEXT_BLOKK_GRAPHIC_TYPE);
  // Placed as the base places a block, so that its lines keep the block's graphic type
  // and a later search finds them as the block.
  PastePlaceDraw(1, 1, 1);
  SetWriteGrafikType(0);
  DrawingDataAdress(1);
}

// The entries of one page: on the first, the page is entered (when it is not the one
// shown) and shown in the dialog; true when one was written.
template <typename Entry, typename Apply>
bool PageEntriesApply(int page, int32_t count, bool current, Entry read, Apply apply) {
  bool written = false;
  for (int32_t i = 0; i < count && WorkerKeepRunning(); ++i) {
    if (!read(i, page)) continue;
    if (!written) {
      if (!current) PageEnter(CurrentPage(), page);
      PageShow(page);
      if (current) AllPageText().result = 1;
    }
    written = true;
    apply();
  }
  return written;
}

// The two-phase walk of the writing jobs: the page shown first, then every other page
// with one step of progress each.
template <typename Entry, typename Apply>
void WritingWalk(int32_t count, Entry read, Apply apply) {
  const int start = CurrentPage();
  const KeptView view = ViewKeep(AllPageText().keepView != 0);
  StatusFormatBuild();
  SetScreenDrawFlag(0);
  if (PageEntriesApply(start, count, true, read, [&] { apply(true); }))
    ProjectStepCall(ProjectServices().savePageDrawing, "SavePageDrawing", start);
  OptionBitSet(true);
  for (int page = 1; page <= PageCount() && WorkerKeepRunning(); ++page) {
    if (page == start) continue;
    if (PageEntriesApply(page, count, false, read, [&] { apply(false); })) {
      AllPageText().result = 1;
      ProjectStepCall(ProjectServices().savePageDrawing, "SavePageDrawing", page);
    }
    PageProgressAdvance(1);
  }
  if (CurrentPage() != start) PageReturn(start);
  SetScreenDrawFlag(1);
  ViewRestore(view);
  if (AllPageText().result) WindowRedraw();
  OptionBitSet(false);
}

void OptionsFromSettings() {
  ProgressOptionSet(kOptionShowTexts, ProgressSettingsWord(kProgressSettingsShowTexts));
  ProgressOptionSet(kOptionMessageLine, ProgressSettingsWord(kProgressSettingsMessageLine));
}

void OptionsToSettings() {
  ProgressSettingsWordSet(kProgressSettingsShowTexts, ProgressOption(kOptionShowTexts));
  ProgressSettingsWordSet(kProgressSettingsMessageLine, ProgressOption(kOptionMessageLine));
}

void ShowTextCallback(int32_t index, int32_t listKind) { FoundTextShow(index, listKind); }

int32_t PageTextCallback(HWND window, int32_t mode) { return TextJobRun(window, mode); }

}  // namespace

TextRead CurrentTextRead() {
  TextRead r;
  record_data_read(kTextRecord);
  GetText(&r.a, &r.n, r.pos, r.chars);
  r.n = std::clamp<int32_t>(r.n, 0, MAX_RECORD_TEXT_CHARS);
  r.chars[r.n] = '\0';
  return r;
}

AllPageTextState& AllPageText() {
  static AllPageTextState state;
  return state;
}

void AllPageTextCommand(HWND window, int32_t command) {
  switch (command) {
    case IDM_ALL_PAGES_TEXT_SEARCH:
      TextSearchVOLMARK(PageTextCallback, ShowTextCallback, PageBase());
      return;
    case IDM_ALL_PAGES_TEXT_REPLACE:
      TextReplaceingVOLMARK(PageTextCallback, PageBase(), PageCount());
      return;
    case IDM_ALL_PAGES_TEXT_TRANSLATE:
      SetVOLMARKFunctionPointer(PageTextCallback, ShowTextCallback);
      DrawTranslation(window, 1);
      return;
    default:
      return;
  }
}

int32_t TextJobRun(HWND window, int32_t mode) {
  AllPageTextState& s = AllPageText();
  s.result = 0;
  WorkerState& worker = Worker();
  if (worker.busy) {
    MessageBeep(MB_OK);
    return 0;
  }
  s.mode = mode;
  worker.savedPosition = POINT{kProgressUnset, kProgressUnset};
  worker.entry = TextSearchThread;
  worker.owner = window;
  OptionsFromSettings();
  SetNewHwnd(window);
  DialogBoxParamA(ModuleResourceInstance(), "AllPageTextResearch", window, TextSearchProgressDlgProc, 0);
  const ApplDllVezMu* host = ModuleHost();
  SetNewHwnd(host ? host->MainWindowHandle : nullptr);
  OptionsToSettings();
  return s.result;
}

DWORD WINAPI TextSearchThread(LPVOID) {
  WorkerState& worker = Worker();
  worker.total = PageCount();
  worker.busy = 1;
  {
    const LayerDisplayOff layerDisplay;
    worker.count = 0;
    const int32_t mode = AllPageText().mode;
    switch (mode) {
      case kTextJobCollectAll: AllPageTextCollect(254, mode); break;
      case kTextJobCollectMarked:
      case kTextJobCollectTranslation: AllPageTextCollect(251, mode); break;
      case kTextJobReplace: AllPageTextReplace(); break;
      case kTextJobTranslate: AllPageTextTranslate(); break;
      default: break;
    }
    if (WorkerKeepRunning()) AllPageText().result = 1;
  }
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

void AllPageTextCollect(int32_t selector, int32_t mode) {
  const KeptView view = ViewKeep(AllPageText().keepView != 0);
  StatusFormatBuild();
  const int start = CurrentPage();
  ProjectStepCall(ProjectServices().savePageDrawing, "SavePageDrawing", start);
  OptionBitSet(true);
  for (int page = 1; page <= PageCount(); ++page) {
    PageShow(page);
    PageEnter(CurrentPage(), page);
    if (!PageCollect(page, selector, mode)) break;
    PageProgressAdvance(1);
  }
  if (PageCount() > 0) PageReturn(start);
  ViewRestore(view);
  OptionBitSet(false);
}

void AllPageTextReplace() {
  static TextsElem e;
  const int32_t count = GetTextsElemNumber();
  auto read = [](int32_t i, int page) {
    if (SetNextTextsElem(i) == 0) return false;
    GetNextTextsElem(&e.Address, &e.Kind, &e.Layer, &e.FontSlot, e.Text, e.NewText, nullptr, nullptr, nullptr,
                     nullptr, nullptr, &e.SortKey, nullptr, e.Position, &e.Angle, &e.Color, &e.ReplaceMark);
    return e.SortKey == page && (e.ReplaceMark == 2 || e.ReplaceMark == 3);
  };
  WritingWalk(count, read, [](bool current) {
    SetIndentJel(e.Address);
    if (e.Kind == 2)
      BlockTextWrite(e, !current);
    else
      PlainTextWrite(e);
  });
}

void AllPageTextTranslate() {
  static TranslateElem e;
  char title[kTranslateTitleSize + 1] = {};
  if (LoadStringA(ModuleResourceInstance(), kTranslateTitleString, title, kTranslateTitleSize) <= 0) {
    const std::string fallback = "Szöveg fordítás beállítások módosításának végrehajtása:........."_cp.c_str();
    std::memcpy(title, fallback.data(), std::min<size_t>(fallback.size(), kTranslateTitleSize));
  }
  SetWindowTextA(Worker().progressDialog, title);
  const int32_t count = GetTranslateElemNumber();
  auto read = [](int32_t i, int page) {
    if (SetNextTranslateElem(i) == 0 || GetNextTranslateElem(&e) == 0) return false;
    if (e.PageNumber != page) return false;
    const bool clear = (e.Flags & TRANSLATE_FLAG_OFF_AT_START) && !(e.Flags & TRANSLATE_FLAG_TRANSLATE);
    const bool set = (e.Flags & TRANSLATE_FLAG_OFF_AT_START) && (e.Flags & TRANSLATE_FLAG_TRANSLATE);
    const bool replace = (e.Flags & TRANSLATE_FLAG_TRANSLATE) && e.Translated[0];
    return clear || set || replace;
  };
  WritingWalk(count, read, [](bool) {
    ShowText(e.Translated[0] ? e.Translated : e.Text);
    TranslatedTextWrite(e);
  });
}

void TranslatedTextWrite(const TranslateElem& e) {
  ReadRecordAdress(e.Address);
  if (get_record_type(e.Address) != kTextRecord) return;
  SetIndentJel(e.Address);
  const uint8_t layer = get_record_layer();
  TextRead r = CurrentTextRead();
  DeleteNextRecord();
  const bool translate = (e.Flags & TRANSLATE_FLAG_TRANSLATE) != 0;
  if (!translate) r.a.translation = 0;
  if ((e.Flags & TRANSLATE_FLAG_OFF_AT_START) && translate) r.a.translation = 1;
  if (translate && e.Translated[0]) {
    const size_t length = std::min<size_t>(strnlen(e.Translated, sizeof e.Translated), MAX_RECORD_TEXT_CHARS);
    std::memcpy(r.chars, e.Translated, length);
    r.chars[length] = '\0';
    r.n = static_cast<int32_t>(length);
  }
  SetText(&r.a, r.n, r.pos, r.chars);
  SetWriteLayer(layer);
  record_write(kTextRecord);
}

void FoundTextShow(int32_t index, int32_t fromTextList) {
  int32_t address = 0, kind = 0;
  int page = 0;
  if (fromTextList) {
    static TextsElem e;
    if (SetNextTextsElem(index) == 0) return;
    GetNextTextsElem(&e.Address, &e.Kind, &e.Layer, &e.FontSlot, e.Text, e.NewText, nullptr, nullptr, nullptr,
                     nullptr, nullptr, &e.SortKey, nullptr, e.Position, &e.Angle, &e.Color, &e.ReplaceMark);
    address = e.Address;
    kind = e.Kind == 2 ? 2 : 0;
    page = e.SortKey;
  } else {
    static TranslateElem e;
    if (SetNextTranslateElem(index) == 0 || GetNextTranslateElem(&e) == 0) return;
    address = e.Address;
    page = e.PageNumber;
  }
  const int current = CurrentPage();
  if (page >= 1 && page != current) {
    PageNumberRegister(current);
    if (TitleBlockChanges(current, page)) StampFileLoad(CurrentFieldState().pageKind, page, 1);
    CurrentFieldState().changed = 1;
    CurrentPageSet(page);
    SetDrawingSize();
    ViewSet();
    SetSrollButtom();
    SetPageToolbarButtons();
    if (BaseState* base = ModuleBaseState()) {
      const double w = base->ViewRect[2] - base->ViewRect[0], h = base->ViewRect[3] - base->ViewRect[1];
      base->ViewRect[0] += w;
      base->ViewRect[2] += w;
      base->ViewRect[1] += h;
      base->ViewRect[3] += h;
    }
  }
  ShowSearcedText(address, kind);
}

void SearchedTextShow(int32_t address) { ShowSearcedText(address, 0); }

}  // namespace modulelib
