// The page context list of the open field.
#include "plans/page_context.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/segbase_guard.h"
#include "moduleentry/module_entry.h"
#include "plans/page_lock.h"
#include "page_markers.h"
#include "plans/page_titles.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "stores/store_messages.h"
#include "view.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

// The construction-state bit of the difference word.
constexpr int32_t kConstructionStateBit = 0x10000;
constexpr int kDifferenceQuery = 4;
constexpr int kMarkerVersionSize = 6;
constexpr int kMarkerWordCount = 2048;
constexpr int kPageMarks = ELL_DIFFERENCE_PAGE_FLAGS;
constexpr int kEntryLimit = 256;
constexpr double kNoTitleX = 640000.0;
constexpr int kStatusItem = 12005;
constexpr int kDoneStringId = 1204;
constexpr int kSearchStringId = 1203;
constexpr int kTitlesReadOnlyMessage = 65;

int32_t* MarkerWords() {
  return reinterpret_cast<int32_t*>(PageList().companion.data() + kMarkerVersionSize);
}

bool LayoutKind() {
  const int kind = CurrentFieldState().pageKind;
  return kind == 10 || kind == 12;
}

void LineIndexRebuild() {
  PageListState& list = PageList();
  for (int32_t& start : list.titleStart) start = -1;
  PageTitleNextEntry(0);
  for (int i = 0; i < PageStoreLastPage(list); ++i) list.titleStart[i] = PageTitleNextEntry(kEntryLimit);
}

// Makes the page-list element hold `segment`: 0 when it does, else the manager's error.
int SegmentsReach(int segment) {
  const PageListState& list = PageList();
  int have = 0;
  int lengths[16];
  const int got = DataBaseGetSegmens(list.unit, list.level, list.element, &have, lengths, 16);
  if (got < 0) return got;
  if (have >= segment) return 0;
  return DataBaseSetSegmens(list.unit, list.level, list.element, segment);
}

// The progress text "%3i. lapon keres.....", its text part from the module once.
const char* SearchFormat() {
  static char format[40] = "%3i. lapon keres.....";
  static bool loaded = false;
  if (!loaded && ModuleResourceInstance()) {
    char part[17] = {};
    if (LoadStringA(ModuleResourceInstance(), kSearchStringId, part, sizeof part) > 0)
      std::snprintf(format, sizeof format, "%%3i. %s", part);
    loaded = true;
  }
  return format;
}

std::string Format(const char* format, int value) {
  char text[160];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A title the page context list cannot take: the designer is told which page and why,
// and the list stays as it was.
void EntryRefused(int page, const std::string& why) {
  char text[400];
  std::snprintf(text, sizeof text,
                "A(z) %i. lap címe nem kerülhet be a lapok címlistájába: %s\nA lista változatlan maradt."_cp,
                PageList().firstPage + page, why.c_str());
  const ApplDllVezMu* host = ModuleHost();
  ModuleShell().messageBox(host ? host->MainWindowHandle : nullptr, text, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

// The marker words into the store's title index segment; `written`, when given, is set
// once they went there.
int MarkerWordsWrite(bool* written = nullptr) {
  if (!ConstructionStateMode()) return 0;
  PageListState& list = PageList();
  int n = 0;
  for (int page = std::min(PageStoreLastPage(list), kMarkerWordCount); page >= 1; --page)
    if (PageMarkerWord(page) != 0) {
      n = page;
      break;
    }
  SegbaseGuard sequence;
  int have = 0;
  int lengths[16];
  const int got = DataBaseGetSegmens(list.unit, list.level, list.element, &have, lengths, 16);
  if (got < 0) return got;
  // The words lie in the store's title index segment, where the page list reads them.
  const int segment = list.titleIndexSegment;
  if (have < segment) {
    if (n == 0) return 0;
    const int set = DataBaseSetSegmens(list.unit, list.level, list.element, segment);
    if (set < 0) return set;
  }
  std::memcpy(list.companion.data(), "V9.10", kMarkerVersionSize);
  const int result = DataBaseSegmensWrite(list.unit, list.level, list.element, segment, list.companion.data(),
                                          kMarkerVersionSize + 4 * n);
  if (written) *written = result == 0;
  return result;
}

}  // namespace

void PageLoadWithoutLock(int page) {
  const bool difference = DifferenceDisplayMode();
  if (difference) DifferenceWordSet(DifferenceWord() | kDifferencePageWalk);
  CurrentPageSet(page);
  if (difference) DifferenceWordSet(DifferenceWord() & ~kDifferencePageWalk);
}

PageChoiceState& PageChoice() {
  static PageChoiceState state;
  return state;
}

bool ConstructionStateMode() { return ProjectServices().isDifferent(kConstructionStateBit) != 0; }

bool DifferenceDisplayMode() { return ProjectServices().isDifferent(kDifferenceQuery) != 0; }

uint8_t* PageDifferenceFlag(int page) {
  Ell* ell = ModuleEll();
  // The block holds a flag for each of 2,048 pages: the list pages reach beyond the plans'.
  if (!ell || !ell->DifferenceBlock || page < 1 || page > ELL_DIFFERENCE_BLOCK_SIZE - 1 - kPageMarks) return nullptr;
  return ell->DifferenceBlock + kPageMarks + page;
}

int32_t PageMarkerWord(int page) {
  if (page < 1 || page > kMarkerWordCount) return 0;
  int32_t word = 0;
  std::memcpy(&word, MarkerWords() + (page - 1), sizeof word);
  return word;
}

void PageMarkerWordSet(int page, int32_t word) {
  if (page < 1 || page > kMarkerWordCount) return;
  std::memcpy(MarkerWords() + (page - 1), &word, sizeof word);
}

int SaveMarkerContextList() { return SaveMarkerContextList(true); }

int SaveMarkerContextList(bool store) {
  PageListState& list = PageList();
  int32_t length = static_cast<int32_t>(strnlen(list.titles.data(), list.titles.size()));
  if (length > kPageContextTextLimit) length = 0;
  list.titleLength = length;
  int result = 0;
  const bool stored = store && list.unit >= 1;
  if (stored) {
    // One sequence: a module's worker saves the list while the window thread may use
    // the database.
    SegbaseGuard sequence;
    // The text goes first, so that a stored length never promises text that is not
    // there; a failure leaves the list in memory as it is. Both go to the segments of
    // the current plan kind's store, where its page list reads them: the fitting and
    // layout plans keep their plan data in the segment the circuit pages' store gives
    // the length.
    result = SegmentsReach(std::max(list.titleSegment, list.titleLengthSegment));
    if (result == 0 && length > 0)
      result = DataBaseSegmensWrite(list.unit, list.level, list.element, list.titleSegment, list.titles.data(), length);
    if (result == 0)
      result = DataBaseSegmensWrite(list.unit, list.level, list.element, list.titleLengthSegment, &length,
                                    sizeof length);
  }
  LineIndexRebuild();
  PageTitlesToShell();
  ProjectServices().clearProjectTreePagesState(FieldUnit().currentField);
  const int words = stored ? MarkerWordsWrite() : 0;
  // The unit the list went to, with its marker words, is the one made whole on disk.
  if (stored && result == 0) {
    SegbaseGuard sequence;
    StoreUnitWritten(list.unit);
  }
  return result != 0 ? result : words;
}

int SaveMarkerWords() {
  bool written = false;
  const int result = MarkerWordsWrite(&written);
  // Saved on their own (a marker command that changed only the words), the words reach
  // the file of the unit they went to as the list's text does.
  if (written) {
    SegbaseGuard sequence;
    StoreUnitWritten(PageList().unit);
  }
  return result;
}

void ClearMarkerContextList() {
  PageListState& list = PageList();
  list.titleLength = 0;
  std::fill(list.titles.begin(), list.titles.end(), 0);
  std::fill(list.companion.begin(), list.companion.end(), 0);
  AutoTitle() = AutoTitleState{};
}

int MarkerCommandDone(int32_t flags) {
  if (flags & 1) return SaveMarkerContextList();
  if (flags & 2) return SaveMarkerWords();
  return 0;
}

void PageContextLengthAndIndex() {
  PageListState& list = PageList();
  int32_t length = static_cast<int32_t>(strnlen(list.titles.data(), list.titles.size()));
  list.titleLength = length > kPageContextTextLimit ? 0 : length;
  LineIndexRebuild();
}

int PageContextEntryReplace(int page, const std::string& title) {
  PageListState& list = PageList();
  if (page < 1) return 0;
  // The line index starts the titles of the store's pages only, and reads a title on one
  // line of at most 255 characters: an entry beyond either would shift the titles of the
  // pages after it.
  const int last = PageStoreLastPage(list);
  if (page > last) {
    EntryRefused(page, Format("a lista legfeljebb %i lap címét tartja nyilván."_cp, last));
    return 0;
  }
  if (title.size() > static_cast<size_t>(kEntryLimit - 1) || title.find('\n') != std::string::npos) {
    EntryRefused(page, Format("egy lap címe egy sorban legfeljebb %i karakter."_cp, kEntryLimit - 1));
    return 0;
  }
  // The entries of the pages as they stand, one per line.
  std::vector<std::string> entries;
  int32_t at = 0;
  while (at < list.titleLength) {
    int32_t end = at;
    while (end < list.titleLength && list.titles[end] != '\n' && list.titles[end] != 0) ++end;
    entries.emplace_back(list.titles.data() + at, static_cast<size_t>(end - at));
    at = end + 1;
  }
  if (static_cast<int>(entries.size()) < page) entries.resize(static_cast<size_t>(page));
  if (entries[static_cast<size_t>(page - 1)] == title) return 0;
  entries[static_cast<size_t>(page - 1)] = title;
  std::string text;
  for (const std::string& e : entries) text += e + "\n";
  // The stored list holds no more than its limit; a list cut there would lose the titles
  // of the last pages, so the one that does not fit is refused whole.
  if (text.size() > static_cast<size_t>(kPageContextTextLimit)) {
    EntryRefused(page, Format("a lista legfeljebb %i karaktert tárol."_cp, kPageContextTextLimit));
    return 0;
  }
  std::fill(list.titles.begin(), list.titles.end(), 0);
  std::memcpy(list.titles.data(), text.data(), text.size());
  list.titleLength = static_cast<int32_t>(text.size());
  LineIndexRebuild();
  return 1;
}

std::vector<std::string> PageTitleTexts(uint64_t* markerWord) {
  // One walk and a stable sort by x give the order of the repeated leftmost search
  // (ties in record order) without touching the page's live flags, so that a page
  // stored afterwards keeps its titles.
  std::vector<std::pair<double, std::string>> found;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    const int32_t graphicType = GetGrafikType();
    if (markerWord) *markerWord |= PageMarkerBit(graphicType);
    if (type != REC_TEXT || graphicType != kPageTitleGraphicType) continue;
    record_data_read(REC_TEXT);
    TextAttrib attrib{};
    int32_t count = 0;
    double position[2] = {};
    char characters[MAX_TEXT_CHARS + 1] = {};
    GetText(&attrib, &count, position, characters);
    if (position[0] >= kNoTitleX) continue;
    found.emplace_back(position[0], std::string(characters, strnlen(characters, static_cast<size_t>(count))));
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> texts;
  for (auto& f : found) texts.push_back(std::move(f.second));
  return texts;
}

std::string PageTitleCollect(uint64_t* markerWord) {
  std::string title;
  const bool layout = LayoutKind();
  if (layout) {
    const ApplDllVezMu* host = ModuleHost();
    if (host && host->DrawingSettingsRecord)
      title.assign(host->DrawingSettingsRecord->ScaleText,
                   strnlen(host->DrawingSettingsRecord->ScaleText, sizeof host->DrawingSettingsRecord->ScaleText));
  }
  bool added = false;
  for (const std::string& text : PageTitleTexts(markerWord)) {
    PageTitleAppend(title, added, layout, text);
    added = true;
  }
  return title;
}

void CollectPageTitles(HWND dialog, int fill) {
  ApplDllVezMu* host = ModuleHost();
  BaseState* state = ModuleBaseState();
  const bool perPage = Stamp().perPageSettings != 0;
  double view[4] = {};
  if (perPage && state) std::memcpy(view, state->ViewRect, sizeof view);
  ClearMarkerContextList();
  PageListState& list = PageList();
  FieldStateRecord& field = CurrentFieldState();
  PageChoice().chosenPage = field.pageNumber;
  WaitCursorBegin();
  if (host) host->SystemOptionBits |= kOptionPageWalk;
  // The page shown is stored through the page services, whose module may keep its pages
  // in a store of its own.
  if (fill) ProjectServices().pageNumberRegister(field.pageNumber);
  const bool construction = ConstructionStateMode();
  const int count = list.currentCount;
  for (int page = 1; page <= count; ++page) {
    if (dialog) {
      char progress[64];
      std::snprintf(progress, sizeof progress, SearchFormat(), list.firstPage + page);
      SetDlgItemTextA(dialog, kStatusItem, progress);
    }
    PageLoadWithoutLock(page);
    uint64_t word = 0;
    const std::string title = PageTitleCollect(construction ? &word : nullptr);
    // The stored word has 32 bits: marker kinds beyond them are left out rather than
    // folded onto the construction-state marks.
    if (construction) PageMarkerWordSet(page, static_cast<int32_t>(word & 0xFFFFFFFFu));
    BoundedStrCat(list.titles.data(), title.c_str(), list.titles.size());
    BoundedStrCat(list.titles.data(), "\n", list.titles.size());
  }
  if (fill) {
    const int chosen = PageChoice().chosenPage;
    PageLoadWithoutLock(chosen);
  }
  // What could not be stored stays in memory rather than being read back over. A store
  // opened for reading only is not written at all: the page list shows the titles
  // collected, and the designer learns that they did not reach the file.
  const bool writable = FieldUnit().fieldWritable != 0;
  const int saved = SaveMarkerContextList(writable);
  if (!writable && list.unit >= 1) StoreMessageShow(kTitlesReadOnlyMessage, FieldMessageArgument().c_str());
  else if (saved == 0 && list.unit >= 1) PageTitlesLoad();
  if (dialog && ModuleResourceInstance()) {
    char done[128] = {};
    LoadStringA(ModuleResourceInstance(), kDoneStringId, done, sizeof done);
    SetDlgItemTextA(dialog, kStatusItem, done);
  }
  if (perPage && state) {
    std::memcpy(state->ViewRect, view, sizeof view);
    ProjectServices().viewSet();
    ProjectServices().scrollBarsSet();
  }
  if (host) host->SystemOptionBits &= ~kOptionPageWalk;
  WaitCursorEnd();
}

}  // namespace modulelib
