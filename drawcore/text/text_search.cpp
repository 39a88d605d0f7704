// Text search: every text of the drawing collected with its attributes and position on
// the text-service worker, filtered by a search text and sorted in a resizable dialog;
// on OK the view goes to the chosen text and marks it. The collector and the sorts
// serve the replace dialog too.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "cp1250.h"
#include "../command/command.h"
#include "db_elem.h"
#include "dialog_place.h"
#include "message_box.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "text.h"
#include "text_internal.h"
#include "text_search.h"
#include "toolbar_state.h"
#include "user_state.h"
#include "work_area.h"

namespace drawtext {

TextServiceCommand& TextCommand() {
  static TextServiceCommand c;
  return c;
}

bool TextEntryRead(int32_t index, TextsElem* out) {
  // Every field is written by the read (the texts zeroed past their end), so only a
  // missing entry clears the record: the filters read all entries of a long list.
  if (index < 0 || index >= SetNextTextsElem(index)) {
    *out = TextsElem{};
    return false;
  }
  return GetNextTextsElem(&out->Address, &out->Kind, &out->Layer, &out->FontSlot, out->Text, out->NewText,
                          out->Name1, &out->Byte1, out->Name2, out->Name3, &out->Byte2, &out->SortKey,
                          out->Code, out->Position, &out->Angle, &out->Color, &out->ReplaceMark) == 1;
}

void TextEntryReplaceSet(int32_t index, const char* text, uint8_t state) {
  if (index < 0 || index >= SetNextTextsElem(index)) return;
  if (GetNextTextsElem(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) == 1)
    SetTextsElemText(text ? text : "", state);
}

std::string TextEntryCell(const TextsElem& e) {
  if (e.Kind != 2) return e.Text;
  std::string cell(e.Text, strnlen(e.Text, sizeof e.Text));
  cell.push_back('\0');
  ChangeTextBlokkChars(cell.data(), static_cast<int32_t>(cell.size() - 1), 1);
  return cell.c_str();
}

namespace {

// The integer conversions of a format, -1 when it holds any other.
int32_t IntegerConversions(const char* format) {
  int32_t count = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
    } else if (p[1] == 'i' || p[1] == 'd') {
      ++count;
      ++p;
    } else {
      return -1;
    }
  }
  return count;
}

}  // namespace

std::string HostFormat(int32_t offset, const char* fallback, int32_t a, int32_t b) {
  const ApplDllVezMu* host = drawbase::Host();
  const char* table = host ? static_cast<const char*>(host->BaseTextTable) : nullptr;
  const char* format = fallback;
  // A host text is taken only when it asks for the same integers as our own format:
  // anything else could read arguments that are not there.
  if (table && offset >= 0 && table[offset] && IntegerConversions(table + offset) == IntegerConversions(fallback))
    format = table + offset;
  char out[512];
  std::snprintf(out, sizeof out, format, a, b);
  return out;
}

namespace {

// The text record the walk stands on, read into the work area and out of it.
struct TextRead {
  TextAttrib a{};
  int32_t n = 0;
  double pos[2] = {0, 0};
  char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
};

TextRead TextRecordRead() {
  TextRead r;
  record_data_read(REC_TEXT);
  GetText(&r.a, &r.n, r.pos, r.chars);
  r.n = std::clamp<int32_t>(r.n, 0, MAX_RECORD_TEXT_CHARS);
  r.chars[r.n] = '\0';
  return r;
}

bool InWindow(const double* pos) {
  const double* w = TextCommand().window;
  return pos[0] >= w[0] && pos[0] <= w[2] && pos[1] >= w[1] && pos[1] <= w[3];
}

bool ListFull();

// false once the list is full (the user has been told).
bool EntryAdd(int32_t address, uint8_t layer, const TextRead& r) {
  if (ListFull()) return false;
  TextsElemListaAdd(address, r.a.translation ? 5 : 1, layer, r.a.fontSlot, r.chars, r.n, nullptr, 0, nullptr,
                    nullptr, 0, 0, nullptr, r.pos[0], r.pos[1], r.a.angle, static_cast<uint8_t>(r.a.color));
  return true;
}

bool ListFull() {
  if (GetTextsElemNumber() < kMaxTextEntries) return false;
  char text[256] = {};
  drawbase::BaseStringLoad(298, text, sizeof text);
  BaseMessageBox(nullptr, text, BASE_MESSAGE_CAPTION, 0x10);
  return true;
}

// The group start the cursor stands on, read by the walk: a text block gives an entry
// at its reference point (false once the list is full).
bool BlockEntryAdd(int32_t address, uint8_t layer, bool window) {
  if (GetGrafikType() != TEXT_BLOKK_GRAPHIC_TYPE) return true;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  TextBlokkAttrib a{};
  std::string text;
  if (!TextBlokkGroupText(&a, &text)) return true;
  if (window) {
    if (!InWindow(reference)) return true;
    ModificationMark(address, 1, 1, 0);
  }
  if (ListFull()) return false;
  TextsElemListaAdd(address, 2, layer, a.text.fontSlot, text.c_str(), static_cast<int32_t>(text.size()), nullptr, 0,
                    nullptr, nullptr, 0, 0, nullptr, reference[0], reference[1], a.text.angle,
                    static_cast<uint8_t>(a.text.color));
  return true;
}

void CollectDrawing() {
  const bool window = TextCommand().kind == kInWindow;
  rewind_record();
  const int64_t total = std::max<int32_t>(get_record_adress(1001), 0);
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (TextServiceStopped()) return;
    const int32_t address = get_record_adress(1002);
    TextServiceProgress(address, total);
    const uint8_t layer = get_record_layer();
    if (t == REC_GROUP_START) {
      if (!BlockEntryAdd(address, layer, window)) return;
      set_record_adress(address);
      continue;
    }
    if (t != REC_TEXT) continue;
    // The lines of a text block are found as the block, not one by one.
    if (GetGrafikType() == TEXT_BLOKK_GRAPHIC_TYPE) continue;
    const TextRead r = TextRecordRead();
    if (window) {
      if (!InWindow(r.pos)) continue;
      ModificationMark(address, 1, 1, 0);
      set_record_adress(address);
    }
    if (!EntryAdd(address, layer, r)) return;
  }
}

void CollectSelection() {
  const int32_t total = GetDesignationElemNumber();
  uint8_t kind = 0;
  int32_t address = 0;
  for (int32_t done = 0; GetNextDesignationElem(&kind, &address) == 1; ++done) {
    if (TextServiceStopped()) return;
    TextServiceProgress(done, total);
    const uint8_t type = get_record_type(address);
    if (type == REC_GROUP_START) {
      if (!DbElemReadAt(address)) continue;
      if (!BlockEntryAdd(address, get_record_layer(), false)) return;
      continue;
    }
    if (type != REC_TEXT) continue;
    set_record_adress(address);
    const uint8_t layer = get_record_layer();
    const TextRead r = TextRecordRead();
    if (!EntryAdd(address, layer, r)) return;
  }
}

}  // namespace

void TextListSort(int32_t order, HWND progress) {
  if (order == 1 || order == 2) {
    if (progress) TextServiceTitle(HostFormat(1825, "Rendezés a szövegek szerint..."_cp.c_str(), 0).c_str());
    SortTextsElemByText(progress, order == 1 ? 1 : 0);
  } else if (order == 3 || order == 4) {
    if (progress) TextServiceTitle(HostFormat(1778, "Rendezés a hely szerint..."_cp.c_str(), 0).c_str());
    SortTextsElemByPosition(progress, order == 3 ? 1 : 0);
  }
}

DWORD WINAPI TextCollectWorker(LPVOID) {
  if (TextServiceMode() == 0) {
    TextsElemListaReset();
    if (TextCommand().kind == kInWindow) ModificationListaReset();
    if (TextCommand().kind == kInSelection)
      CollectSelection();
    else
      CollectDrawing();
  }
  if (!TextServiceStopped()) TextListSort(drawbase::Host()->TextReplaceSort, nullptr);
  return TextServiceWorkerEnd();
}

DWORD WINAPI TextSortWorker(LPVOID) {
  TextListSort(drawbase::Host()->TextReplaceSort, nullptr);
  return TextServiceWorkerEnd();
}

int32_t TextListSortRun(HWND dialog) {
  drawcmd::TextServicesStopFlag() = 0;
  const int32_t order = drawbase::Host()->TextReplaceSort;
  if (order == 0) return 1;
  if (GetTextsElemNumber() > 1000) {
    TextServiceWorkerSet(TextSortWorker, 0, 0);
    TextServiceWorkStart(dialog, 1);
    return 0;
  }
  HourGlassOn();
  TextListSort(order, nullptr);
  HourGlassOff();
  return 0;
}

}  // namespace drawtext
