// The page list of the list pages.
#include "pages/list_page_moves.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/segbase_guard.h"
#include "pages/list_page_store.h"
#include "pages/rowlister_list_pages.h"
#include "pages/list_unit.h"
#include "marked_plans.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_lock.h"
#include "plans/page_moves.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTitleCut = 128;
constexpr int kProgressControl = 12005;
constexpr int kDeleteQuestion = 1200, kLayersQuestion = 1205;
// What became of a move whose page could not be read or stored ("%s" the page).
constexpr int kInsertUndone = 1230, kInsertStopped = 1231, kSwapUndone = 1232, kSwapStopped = 1233,
              kDeleteStopped = 1234, kDeleteUndone = 1236, kInsertNoRoom = 1237,
              kParkedUnread = 1238, kParkedLeftQuestion = 1239;
constexpr int32_t kConstructionMarking = 0x10000;
constexpr char kMarkerVersion[] = "V9.10";

FieldStateRecord& Field() { return CurrentFieldState(); }
int Current() { return Field().pageNumber; }
int Kind() { return Field().pageKind; }
ApplDllVezMu* Host() { return ModuleHost(); }
bool EditWord() { return Host() && Host()->EditAllowed != 0; }

// The progress text of the title walk ("%3i. lapon keres....."), from the module's
// strings once. The rows of the page list are the module library's, with its labels.
const char* ProgressFormat() {
  static char format[40] = {};
  if (!format[0]) {
    const std::string search = ModuleString(1203, "lapon keres.....", 17);
    std::snprintf(format, sizeof format, "%%3i. %s", search.c_str());
  }
  return format;
}

// The page's title is cut at 128 characters.
std::string TitleCut(std::string title) {
  if (title.size() > kTitleCut) title.resize(kTitleCut);
  return title;
}

// Kinds 2, 3, 4, 10 and 12 show one title block on every page; the others a first
// page's of its own.
bool FirstPageVariant() {
  const int k = Kind();
  return !(k == 2 || k == 3 || k == 4 || k == 10 || k == 12);
}

// The module's text `id` with the page number ("%s").
std::string PageText(int id, int displayNumber) {
  char number[16];
  std::snprintf(number, sizeof number, "%i", displayNumber);
  const std::string format = ModuleString(id, "%s", 512);
  char text[640];
  std::snprintf(text, sizeof text, format.c_str(), number);
  return text;
}

// Whether the page now loaded looks the same under the title block of `other`: the
// layers it uses keep their states, or the user goes on (message 1205).
bool LayersAgreeUnder(HWND owner, int other, int displayNumber) {
  uint8_t used[kLayerStates], before[kLayerStates], after[kLayerStates];
  CollectUsedLayers(used);
  SaveLayerStates(before);
  ProjectServiceProcs& services = ProjectServices();
  services.stampFileLoad(Kind(), other, 1);
  SaveLayerStates(after);
  for (int layer = 0; layer < kLayerStates; ++layer) {
    if (!used[layer] || before[layer] == after[layer]) continue;
    const std::string text = PageText(kLayersQuestion, displayNumber);
    const int answer = VolmarkBoxQuestion(owner, ModuleResourceInstance(), 0, text.c_str(), 16, 1);
    return answer == IDOK || answer == IDYES;
  }
  return true;
}

// The current drawing stored as `page` as a change, whatever its records say. False
// when a drawing was not stored (an empty page only leaves no file behind): a written
// drawing is no longer marked changed, whatever the page shell answers for a pending
// element.
bool StoreAsChanged(int page) {
  rewind_record();
  const bool empty = next_record(252, 1) == 0;
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  if (drawing && drawing->position) drawing->position->changed = 1;
  if (ApplDllVezMu* host = Host()) host->ChangeCountWord = 2;
  rowlister::PageNumberRegister(page);
  if (ApplDllVezMu* host = Host()) host->ChangeCountWord = -1;
  if (drawing && drawing->position && drawing->position->changed == 0) return true;
  std::string folder, name;
  return empty && rowlister::PageFileNameMake(page, &folder, &name) &&
         GetFileAttributesA((folder + name).c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool FileExists(int page) {
  std::string folder, name;
  return rowlister::PageFileNameMake(page, &folder, &name) &&
         GetFileAttributesA((folder + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Page `page` loaded to be moved: false when its file is there but could not be read
// (held by another program or damaged), so that an empty page never takes another's place.
// A page walk: the page lock and the open log stay with the page the user has open.
bool LoadForMove(int page) {
  PageLoadWithoutLock(page);
  return !FileExists(page) || rowlister::LastPageDrawingRead() != 0;
}

// The page in the window stored under its own number before pages move: true when what
// it shows is on disk (also when nothing in it changed).
bool ShownPageStored(int page) {
  const RecordBufferDesc* drawing = DrawingDataAdress(1);
  const bool changed = drawing && drawing->position && drawing->position->changed;
  if (!changed) {
    rowlister::PageNumberRegister(page);
    return true;
  }
  return StoreAsChanged(page);
}

void FileDelete(int page) {
  std::string folder, name;
  if (rowlister::PageFileNameMake(page, &folder, &name)) DeleteFileA((folder + name).c_str());
}

// A page that moves takes its deviation drawing and flag with it.
bool StoreMoved(int page) {
  if (!StoreAsChanged(page)) return false;
  DifferenceStoreAs(page);
  return true;
}

void MovedFileDelete(int page) {
  FileDelete(page);
  DifferenceDelete(page);
}

// After an insert, an exchange or a deletion: the titles collected again, page `page`
// shown, the page set noted as changed.
void Finish(HWND owner, int page) {
  PageMovesShow(owner, page);
  ListPageMoves().listChanged = 1;
}

}  // namespace

void rowlister::PageNotStoredTell(HWND owner, int id, int page) {
  const std::string text = PageText(id, page + ListPageOffset());
  ModuleShell().messageBox(owner, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

ListPageMoveState& ListPageMoves() {
  static ListPageMoveState state;
  return state;
}

void rowlister::CollectPageTitles(HWND dialog, int fill) {
  PageListState& list = PageList();
  list.titleLength = 0;
  std::fill(list.titles.begin(), list.titles.end(), 0);
  for (int page = 1; page <= kListPageLast; ++page) PageMarkerWordSet(page, 0);
  const int kept = Current();
  PageChoice().chosenPage = kept;
  WaitCursorBegin();
  if (ApplDllVezMu* host = Host()) host->SystemOptionBits |= kOptionPageWalk;
  if (fill) rowlister::PageNumberRegister(kept);
  const int count = ListPageCount();
  const bool marking = ProjectServices().isDifferent(kConstructionMarking) != 0;
  std::string text;
  for (int page = 1; page <= count; ++page) {
    if (dialog) {
      char progress[64];
      std::snprintf(progress, sizeof progress, ProgressFormat(), page + ListPageOffset());
      SetDlgItemTextA(dialog, kProgressControl, progress);
    }
    PageLoadWithoutLock(page);
    uint64_t marks = 0;
    const std::string title = TitleCut(PageTitleCollect(marking ? &marks : nullptr));
    if (marking) PageMarkerWordSet(page, PageMarkerWord(page) | static_cast<int32_t>(marks));
    // The text is bounded, not filtered: the line that reaches the limit is cut there and
    // no later line follows, so every title stays at its page's index.
    const size_t limit = static_cast<size_t>(kPageContextTextLimit);
    if (text.size() < limit) text.append(title + '\n', 0, limit - text.size());
  }
  std::memcpy(list.titles.data(), text.data(), text.size());
  if (fill && kept >= 1) CurrentPageSet(kept);
  rowlister::SaveMarkerContextList();
  rowlister::PageTitlesLoad();
  if (dialog) SetDlgItemTextA(dialog, kProgressControl, ModuleString(1204, "", 128).c_str());
  if (ApplDllVezMu* host = Host()) host->SystemOptionBits &= ~kOptionPageWalk;
  WaitCursorEnd();
}

int rowlister::SaveMarkerContextList() {
  PageListState& list = PageList();
  int32_t length = static_cast<int32_t>(strnlen(list.titles.data(), list.titles.size()));
  if (length > kPageContextTextLimit) length = 0;
  list.titleLength = length;
  int result = 0;
  if (ListUnit().pageDataUnit == kListUnit && FieldUnit().fieldWritable) {
    SegbaseGuard sequence;
    const int group = Field().subNumber;
    result = DataBaseSegmensWrite(kListUnit, 1, group, kListTitleLengthSegment, &length, sizeof length);
    if (result != 0) {
      length = 0;
      list.titleLength = 0;
    } else if (length > 0) {
      result = DataBaseSegmensWrite(kListUnit, 1, group, kListTitleSegment, list.titles.data(), length);
    }
    FieldUnit().projectChanged = 1;
  }
  PageTitleNextEntry(0);
  for (int i = 0; i < kListPageLast; ++i) list.titleStart[i] = PageTitleNextEntry(256);
  PageTitlesToShell();
  ProjectServices().clearProjectTreePagesState(FieldUnit().currentField);
  const int words = SaveConstructionStateBits();
  return result != 0 ? result : words;
}

int rowlister::SaveConstructionStateBits() {
  if (!ProjectServices().isDifferent(kConstructionMarking)) return 0;
  if (ListUnit().pageDataUnit != kListUnit || !FieldUnit().fieldWritable) return 0;
  int used = 0;
  for (int page = kListPageLast; page >= 1; --page)
    if (PageMarkerWord(page) != 0) {
      used = page;
      break;
    }
  const int group = Field().subNumber;
  int have = 0;
  int lengths[16];
  const int got = DataBaseGetSegmens(kListUnit, 1, group, &have, lengths, 16);
  if (got < 0) return got;
  if (have < kListMarkerSegment) {
    if (used == 0) return 0;
    const int set = DataBaseSetSegmens(kListUnit, 1, group, kListMarkerSegment);
    if (set < 0) return set;
  }
  std::string block(kMarkerVersion, sizeof kMarkerVersion);
  for (int page = 1; page <= used; ++page) {
    const int32_t word = PageMarkerWord(page);
    block.append(reinterpret_cast<const char*>(&word), sizeof word);
  }
  return DataBaseSegmensWrite(kListUnit, 1, group, kListMarkerSegment, block.data(), static_cast<int>(block.size()));
}

int rowlister::ShowPageInsertDialog(HWND owner) {
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  // The list's own pages bound the count, not the plan's.
  const int freeCount = kListPageLast - ListPageCount();
  if (DialogBoxParamA(resources, "LapBeszurBox", owner, PageInsertDlgProc, reinterpret_cast<LPARAM>(&freeCount)) != 1)
    return 0;
  const int k = PageChoice().insertCount;
  const int b = Current();
  if (k <= 0 || k > kListPageLast - ListPageCount()) return 0;
  const int before = ListPageCount();
  if (!ShownPageStored(b)) {
    // A page beyond the last one raises the count even when it is not written.
    if (ListPageCount() != before) {
      PageList().currentCount = before;
      rowlister::PageCountsSave();
    }
    rowlister::PageNotStoredTell(owner, kInsertUndone, b);
    return 0;
  }
  // A new page shown is counted once stored, and moves up with the others.
  const int count = ListPageCount();
  if (k > kListPageLast - count) {
    // It stays stored and counted, as any page switch would have left it.
    rowlister::PageNotStoredTell(owner, kInsertNoRoom, b);
    UpdatePageToolbarButtons();
    return 0;
  }
  if (FirstPageVariant() && b == 1) {
    const bool agree = LayersAgreeUnder(owner, b + k, b + ListPageOffset());
    ProjectServices().stampFileLoad(Kind(), b, 1);
    if (!agree) return 0;
  }
  DifferenceFrontOff();
  for (int i = count; i >= b; --i) {
    const bool read = LoadForMove(i);
    if (read && StoreMoved(i + k)) continue;
    // Pages i + 1 to the count stand k places higher, their copies above i + k over
    // the pages that stood there: those go back in rising order (each source is
    // still the page moved up), then the pages above the count go.
    bool back = true;
    for (int p = i + k + 1; p <= count && back; ++p) back = LoadForMove(p + k) && StoreMoved(p);
    if (back) {
      for (int p = std::max(count, i + k) + 1; p <= count + k; ++p) MovedFileDelete(p);
      PageList().currentCount = count;
      rowlister::PageCountsSave();
    }
    if (!back) {
      // Every page is on disk once or twice: the group keeps them all.
      PageList().currentCount = count + k;
      rowlister::PageCountsSave();
      rowlister::PageNotStoredTell(owner, kInsertStopped, read ? i + k : i);
      Finish(owner, b);
      return 1;
    }
    rowlister::PageNotStoredTell(owner, kInsertUndone, read ? i + k : i);
    CurrentPageSet(b);
    ProjectServices().windowRedraw();
    UpdatePageToolbarButtons();
    return 0;
  }
  for (int i = b; i < b + k; ++i) MovedFileDelete(i);
  if (DifferenceDisplayMode()) ProjectServices().applPageToolSet(-3, 0, 0);
  Finish(owner, b);
  return 1;
}

int rowlister::ShowPageSelectDialog(HWND owner) {
  const int c = Current();
  PageChoice().swapTarget = c;
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  if (DialogBoxParamA(resources, "SLapKijelolBox", owner, SwapListDlgProc, 0) != 1) return 0;
  const int t = PageChoice().swapTarget;
  if (t == c || t < 1 || t > ListPageCount()) return 0;
  ProjectServiceProcs& services = ProjectServices();
  if (FirstPageVariant() && (c == 1 || t == 1)) {
    // Page c under t's title block, then page t, with t's block loaded, under c's.
    rowlister::PageNumberRegister(c);
    const bool first = LayersAgreeUnder(owner, t, c + ListPageOffset());
    PageLoadWithoutLock(t);
    const bool second = first && LayersAgreeUnder(owner, c, t + ListPageOffset());
    services.stampFileLoad(Kind(), c, 1);
    PageLoadWithoutLock(c);
    if (!second) return 0;
  }
  // A drawing left parked by an exchange that stopped is not overwritten unasked.
  if (FileExists(kListPageParked)) {
    const std::string question = PageText(kParkedLeftQuestion, c + ListPageOffset());
    if (ModuleShell().messageBox(owner, question.c_str(), "TarvoCAD VOLMARK",
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return 0;
    MovedFileDelete(kListPageParked);
  }
  // c parked, t stored as c, the parked drawing stored as t; the parked file goes only
  // once its drawing is stored. A parking that fails changes nothing.
  DifferenceFrontOff();
  if (!StoreMoved(kListPageParked)) {
    MovedFileDelete(kListPageParked);
    rowlister::PageNotStoredTell(owner, kSwapUndone, c);
    return 0;
  }
  const bool targetRead = LoadForMove(t);
  if (!targetRead || !StoreMoved(c)) {
    // Page c's file is as it was: the parked drawing comes back into the window.
    const bool parkedBack = LoadForMove(kListPageParked);
    if (parkedBack) {
      Field().pageNumber = static_cast<int16_t>(c);
      if (RecordBufferDesc* drawing = DrawingDataAdress(1); drawing && drawing->position) drawing->position->changed = 1;
      MovedFileDelete(kListPageParked);
      services.applPageToolSet(ListPageCount(), c, ListPageOffset());
    } else {
      // What the parked file holds stays there; page c is shown as its file has it.
      CurrentPageSet(c);
    }
    if (parkedBack) rowlister::PageNotStoredTell(owner, kSwapUndone, targetRead ? c : t);
    else rowlister::PageNotStoredTell(owner, kParkedUnread, c);
    services.windowRedraw();
    UpdatePageToolbarButtons();
    return 0;
  }
  services.stampFileLoad(Kind(), t, 1);
  const bool parkedRead = LoadForMove(kListPageParked);
  Field().pageNumber = static_cast<int16_t>(t);
  if (!parkedRead || !StoreMoved(t)) {
    // Page t is still whole under its number: the parked drawing goes back to c.
    services.stampFileLoad(Kind(), c, 1);
    Field().pageNumber = static_cast<int16_t>(c);
    if (!parkedRead) {
      // Page c's file holds t now and its own drawing is only in the parked file, which
      // stays until the user lets the next exchange overwrite it.
      rowlister::PageNotStoredTell(owner, kParkedUnread, c);
      Finish(owner, c);
      return 1;
    }
    const bool back = StoreMoved(c);
    if (back) {
      MovedFileDelete(kListPageParked);
    } else if (RecordBufferDesc* drawing = DrawingDataAdress(1); drawing && drawing->position) {
      // Page c's drawing stays in the window (and parked) to be stored once it can be.
      drawing->position->changed = 1;
    }
    services.applPageToolSet(ListPageCount(), c, ListPageOffset());
    rowlister::PageNotStoredTell(owner, back ? kSwapUndone : kSwapStopped, back ? t : c);
    services.windowRedraw();
    UpdatePageToolbarButtons();
    return back ? 0 : 1;
  }
  MovedFileDelete(kListPageParked);
  Finish(owner, t);
  return 1;
}

int rowlister::DeleteCurrentPage(HWND owner) {
  if (!EditWord() || !FieldUnit().fieldWritable) return 0;
  const int b = Current(), count = ListPageCount();
  if (b < 1 || b > count) return 0;
  // The deletion asks as the module library's deletion asks.
  const std::string question = PageText(kDeleteQuestion, b + ListPageOffset());
  if (ModuleShell().messageBox(owner, question.c_str(), "TarvoCAD VOLMARK", MB_YESNO | MB_ICONSTOP) != IDYES) return 0;
  ProjectServiceProcs& services = ProjectServices();
  if (b == 1 && count >= 2 && FirstPageVariant()) {
    // Page 2 becomes the first page: its layers must look the same under the first
    // page's title block.
    rowlister::PageNumberRegister(1);
    services.stampFileLoad(Kind(), 2, 1);
    CurrentPageSet(2);
    const bool agree = LayersAgreeUnder(owner, 1, 1 + ListPageOffset());
    if (!agree) {
      CurrentPageSet(1);
      return 0;
    }
  }
  DifferenceFrontOff();
  for (int i = b + 1; i <= count; ++i) {
    const bool read = LoadForMove(i);
    if (read && StoreMoved(i - 1)) continue;
    if (i == b + 1) {
      // Nothing has moved yet.
      rowlister::PageNotStoredTell(owner, kDeleteUndone, read ? b : i);
      CurrentPageSet(b);
      services.windowRedraw();
      return 0;
    }
    // The pages before stand one place lower; page i - 1 is still on disk twice.
    rowlister::PageNotStoredTell(owner, kDeleteStopped, read ? i - 1 : i);
    Finish(owner, i - 1);
    return 1;
  }
  MovedFileDelete(count);
  PageList().currentCount = count - 1;
  rowlister::PageCountsSave();
  if (DifferenceDisplayMode()) services.applPageToolSet(-3, 0, 0);
  const int show = std::max(1, std::min(b, count - 1));
  Field().pageNumber = static_cast<int16_t>(show);
  PageChoice().chosenPage = show;
  if (show == 1) services.stampFileLoad(Kind(), 1, 1);
  Finish(owner, show);
  return 1;
}
