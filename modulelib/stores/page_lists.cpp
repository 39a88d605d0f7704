// Page counts, titles and files of the open field.
#include "stores/page_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/segbase_guard.h"
#include "record_buffer_layout.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "stores/store_messages.h"

namespace modulekit {

namespace {

constexpr int kCompanionData = 8192;
constexpr int kTitleLimit = 256;
// Two different words share the bit: the option word's is the GOST drawing standard, the
// difference word's is construction-state mode.
constexpr int32_t kOptionGostStandard = 0x10000;
constexpr int32_t kConstructionState = 0x10000;
constexpr int kCircuitPageKind = 2;

const char* const kPrefixes[20] = {"AramElso_", "Aram_",     "AramKesz_", "AramKabel_", "Monoline_",
                                   "Monoline_", "Szerel_",   "Szerel_",   "Duvezido_",  "Duvezido_",
                                   "Vuderav_",  "Vuderav_",  "AdatLista_", "AdatLista_", "Lista_",
                                   "Lista_",    "Kabel_",    "Kabel_",    "Material_",  "Material_"};

bool GostStandard() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kOptionGostStandard);
}

int CurrentKind() { return CurrentFieldState().pageKind; }

// The number of the first page of the kind in count slot `kindIndex` - 1. Under the
// GOST standard kinds 3 and 4 are each a document of their own, numbered from 1.
int FirstPageOfKind(const int16_t* counts, int kindIndex, int kind) {
  if (GostStandard() && (kind == 3 || kind == 4)) return 0;
  int first = 0;
  for (int i = 0; i < kindIndex && i < kPageKinds; ++i) first += counts[i];
  return first;
}

void Totals() {
  PageListState& list = PageList();
  list.total = 0;
  for (int i = 0; i < kPageKinds; ++i) list.total += list.counts[i];
  list.firstPage = FirstPageOfKind(list.counts, list.kindIndex, CurrentKind());
  list.currentCount = list.counts[list.kindIndex];
  list.freeCount = kPageMaximum - list.currentCount;
  // Under the GOST standard the circuit pages of kinds 1 and 2 make one document.
  if (!GostStandard()) return;
  const int kind = CurrentKind();
  if (kind == 1 || kind == 2) list.total = list.counts[0] + list.counts[1];
  if (kind == 3 || kind == 4) list.total = list.currentCount;
}

// The page counts of the selector's count segment in `unit`, held to what a field has;
// `damaged` tells of a length or a value no writer makes. A short segment keeps the
// counts it holds: the pages behind them are there.
void StoredPageCountsRead(int unit, const PageStoreSelector& at, int16_t* counts, bool* damaged) {
  int16_t stored[kPageKinds] = {};
  int read = 0;
  if (DataBaseSegmensRead(unit, at.level, at.element, at.countSegment, stored, sizeof stored, &read) != 0 ||
      read <= 0)
    return;
  *damaged = read != sizeof stored;
  for (int i = 0; i < kPageKinds && 2 * (i + 1) <= read; ++i) {
    if (stored[i] < 0 || stored[i] > kPageMaximum) *damaged = true;
    counts[i] = stored[i] < 0 ? 0 : stored[i] > kPageMaximum ? kPageMaximum : stored[i];
  }
}

// Whether the drawing in the drawing buffer holds anything worth a page: its records
// changed since the page was loaded, or its header did.
bool DrawingHasContent() {
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return false;
  if (host->DrawingPositionRecord && host->DrawingPositionRecord->changed != 0) return true;
  return host->DrawingSettingsRecord && host->DrawingSettingsRecord->Modified != 0;
}

}  // namespace

PageListState& PageList() {
  static PageListState state;
  return state;
}

PageStoreSelector& CurrentPageStoreSelector() { return PageList(); }

int32_t PageDifferenceFlagsOf(int page) {
  const PageListState& list = PageList();
  const size_t at = kPageCompanionSize - kCompanionData + 4 * static_cast<size_t>(page);
  if (page < 0 || page >= kPageMaximum || at + 4 > list.companion.size()) return 0;
  int32_t flags = 0;
  std::memcpy(&flags, list.companion.data() + at, 4);
  return flags;
}

namespace {

void TitlesRead() {
  PageListState& list = PageList();
  list.titleLength = 0;
  std::fill(list.titles.begin(), list.titles.end(), 0);
  std::fill(list.companion.begin(), list.companion.end(), 0);
  for (int32_t& start : list.titleStart) start = -1;
  list.walk = 0;
  list.titlesDamaged = false;
  if (list.unit < 1) return;
  int32_t length = 0;
  int read = 0;
  if (DataBaseSegmensRead(list.unit, list.level, list.element, list.titleLengthSegment, &length, 4, &read) != 0)
    return;
  if (read != 4) {
    list.titlesDamaged = read > 0;
    return;
  }
  // The marker words exist in construction-state mode, a bit of the difference word.
  if (ProjectServices().isDifferent(kConstructionState)) {
    DataBaseSegmensRead(list.unit, list.level, list.element, list.titleIndexSegment, list.companion.data(),
                        kPageCompanionSize, &read);
    if (std::memcmp(list.companion.data(), "V9.10", 6) != 0)
      std::fill(list.companion.begin() + (kPageCompanionSize - kCompanionData), list.companion.end(), 0);
  }
  // The stored length is only believed as far as the titles really reach.
  if (length < 0 || length > kPageTitleArea) list.titlesDamaged = true;
  if (length <= 0) return;
  if (length > kPageTitleArea) length = kPageTitleArea;
  if (DataBaseSegmensRead(list.unit, list.level, list.element, list.titleSegment, list.titles.data(), length, &read) != 0)
    return;
  if (read < length) list.titlesDamaged = true;
  list.titleLength = read;
  for (int i = 0; i < PageStoreLastPage(list); ++i) list.titleStart[i] = PageTitleNextEntry(kTitleLimit);
}

}  // namespace

void PageTitlesLoad() {
  TitlesRead();
  PageTitlesToShell();
}

int32_t PageTitleNextEntry(int limit) {
  PageListState& list = PageList();
  if (limit == 0) {
    list.walk = 0;
    return 0;
  }
  const int32_t start = list.walk;
  int32_t at = start;
  const int32_t end = list.titleLength;
  for (int n = 0; n < limit - 1 && at < end && list.titles[at] != '\n' && list.titles[at] != 0; ++n) ++at;
  if (at < end && list.titles[at] == '\n') ++at;
  list.walk = at;
  return start;
}

std::string PageTitleOf(int page, int limit) {
  const PageListState& list = PageList();
  if (page < 1 || page > kPageTitleStarts || limit <= 0) return {};
  const int32_t start = list.titleStart[page - 1];
  if (start < 0 || start >= list.titleLength) return {};
  int32_t end = start;
  while (end < list.titleLength && end - start < limit && list.titles[end] != '\n' && list.titles[end] != 0) ++end;
  return std::string(list.titles.data() + start, static_cast<size_t>(end - start));
}

void PageTitlesToShell(Ell& ell) {
  const PageListState& list = PageList();
  const size_t room = std::min(list.titles.size(), sizeof ell.PageTitleText - 1);
  std::memset(ell.PageTitleText, 0, sizeof ell.PageTitleText);
  std::memcpy(ell.PageTitleText, list.titles.data(), room);
  ell.PageTitleLength = std::clamp<int32_t>(list.titleLength, 0, static_cast<int32_t>(room));
  std::memcpy(ell.PageTitleStart, list.titleStart, sizeof ell.PageTitleStart);
}

void PageTitlesToShell() {
  if (Ell* ell = ModuleEll()) PageTitlesToShell(*ell);
}

void PageCountsLoad() {
  PageListState& list = PageList();
  std::memset(list.counts, 0, sizeof list.counts);
  const int kind = CurrentKind();
  if (kind == kCircuitPageKind) list.counts[0] = 1;
  list.countsDamaged = false;
  if (list.unit >= 1 && list.level >= 0 && list.element >= 1)
    StoredPageCountsRead(list.unit, list, list.counts, &list.countsDamaged);
  if ((kind == 2 || kind == 3 || kind == 4) && list.counts[0] < 1) list.counts[0] = 1;
  Totals();
}

int16_t FieldPageNumberOffsets[kFieldSlots] = {};

void FieldPageNumberOffsetsLoad() {
  PageListState& list = PageList();
  const int kind = CurrentKind();
  const int current = FieldUnit().currentField;
  std::memset(FieldPageNumberOffsets, 0, sizeof FieldPageNumberOffsets);
  // The other fields' pages of this plan kind are numbered after their earlier kinds,
  // as the open field's are; their databases are only read, on a unit of their own.
  constexpr int kOtherFieldUnit = 127;
  for (int field = 1; field < kFieldSlots; ++field) {
    if (field == current) {
      FieldPageNumberOffsets[field] = static_cast<int16_t>(list.firstPage);
      continue;
    }
    if (ProjectFieldTitles().flag[field - 1] != 2) continue;
    // A field whose data file is gone counts from 0, without a box for each.
    DataBaseSetNoError(10);
    if (FieldDataUnitOpenAs(field, kOtherFieldUnit, 0) != 0) continue;
    int16_t counts[kPageKinds] = {};
    if (kind == kCircuitPageKind) counts[0] = 1;
    bool damaged = false;
    StoredPageCountsRead(kOtherFieldUnit, list, counts, &damaged);
    if ((kind == 2 || kind == 3 || kind == 4) && counts[0] < 1) counts[0] = 1;
    FieldPageNumberOffsets[field] = static_cast<int16_t>(FirstPageOfKind(counts, list.kindIndex, kind));
    DataBaseUnitClose(kOtherFieldUnit);
  }
}

int32_t FieldPageNumberOffsetOf(int32_t field) {
  return field >= 1 && field < kFieldSlots ? FieldPageNumberOffsets[field] : 0;
}

void PageCountsSave() {
  PageListState& list = PageList();
  list.counts[list.kindIndex] = static_cast<int16_t>(list.currentCount);
  Totals();
  if (!FieldUnit().fieldWritable) return;
  SegbaseGuard sequence;
  int have = 0;
  int lengths[16];
  if (DataBaseGetSegmens(list.unit, list.level, list.element, &have, lengths, 16) != 0) return;
  if (have < list.countSegment && DataBaseSetSegmens(list.unit, list.level, list.element, list.countSegment) != 0) return;
  if (DataBaseSegmensWrite(list.unit, list.level, list.element, list.countSegment, list.counts, sizeof list.counts) != 0)
    return;
  StoreUnitWritten(list.unit);
  ProjectServices().clearProjectTreePagesState(FieldUnit().currentField);
}

int CurrentPageSet(int page) {
  CurrentFieldState().pageNumber = static_cast<int16_t>(page);
  ProjectServiceProcs& services = ProjectServices();
  if (ProjectStepInstalled(services.loadPageDrawing, "LoadPageDrawing")) services.loadPageDrawing(page);
  // The module's own page data come from the field database; page jobs load pages on
  // their workers.
  int result = 0;
  {
    SegbaseGuard sequence;
    result = services.modulePageHook(page);
  }
  const PageListState& list = PageList();
  services.applPageToolSet(list.currentCount, page, list.firstPage);
  return result;
}

int PageNumberRegister(int page) {
  PageListState& list = PageList();
  const int kind = CurrentKind();
  const bool pageOfField = kind >= 1 && kind <= 20 && page <= kPageMaximum + 1;
  if (!FieldUnit().fieldWritable) {
    // A change that cannot be stored is never dropped without a word: the drawing keeps
    // it, marked as changed, and the designer is told why it is not in the project.
    if (pageOfField && FieldUnit().fieldOpen && DrawingHasContent()) {
      const std::string argument = FieldMessageArgument() + " - " + std::to_string(page) + ". lap";
      // The stores that follow one refused store of the page (a page change, the end of
      // the module) would say the same again.
      static std::string told;
      if (argument != told) StoreMessageShow(63, argument.c_str());
      told = argument;
    }
    return 0;
  }
  int result = 0;
  if (pageOfField) {
    if (DrawingHasContent() && page > list.currentCount && page <= kPageMaximum) {
      list.currentCount = page;
      PageCountsSave();
    }
    // Without the page drawings' store nothing is saved, and the caller is told so.
    const auto save = ProjectServices().savePageDrawing;
    result = ProjectStepInstalled(save, "SavePageDrawing") && save(page) != 0 ? 1 : 0;
  }
  ProjectServices().applPageToolSet(list.currentCount, page, list.firstPage);
  return result;
}

bool PageFileNameMake(int page, char* folder, char* name) {
  const FieldStateRecord& state = CurrentFieldState();
  DataDirectoryGet(2, FieldUnit().currentField, folder);
  name[0] = 0;
  const int kind = state.pageKind;
  if (kind < 1 || kind > 20) return false;
  char part[32] = "";
  if (kind == 8 || kind == 10) std::snprintf(part, sizeof part, "%i_", state.placeNumber);
  if (kind == 12 || kind == 14) std::snprintf(part, sizeof part, "%i_", state.subNumber);
  std::snprintf(name, kFieldPathSize, "%s%s%i%s", kPrefixes[kind - 1], part, page, ".Grf");
  return true;
}

namespace {

constexpr int kDifferenceQuery = 4;
constexpr int kComparisonFolderSize = ELL_DIFFERENCE_FOLDER_SIZE;
constexpr int kPageMarks = ELL_DIFFERENCE_PAGE_FLAGS;
constexpr int kPageMarkTable = 2048;

}  // namespace

int DifferencePagesScan() {
  if (!ProjectServices().isDifferent(kDifferenceQuery)) return 0;
  Ell* ell = ModuleEll();
  if (ell == nullptr || ell->DifferenceBlock == nullptr) return 0;
  uint8_t* block = ell->DifferenceBlock;
  std::memset(block + kPageMarks, 0, kPageMarkTable);
  // The page names are those of this field, in the comparison project's folder.
  FieldProjectState& project = FieldProject();
  const std::string own = project.projectFolder;
  const char* comparison = reinterpret_cast<const char*>(block);
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%.*s", kComparisonFolderSize, comparison);
  for (int page = 1; page <= PageList().currentCount && page <= kPageMaximum; ++page) {
    char folder[kFieldPathSize];
    char name[kFieldPathSize];
    if (!PageFileNameMake(page, folder, name)) break;
    const std::string path = std::string(folder) + "E-" + name;
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) block[kPageMarks + page] = 1;
  }
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s", own.c_str());
  return 1;
}

bool DifferencePageMarked(int page) {
  const Ell* ell = ModuleEll();
  if (ell == nullptr || ell->DifferenceBlock == nullptr || page < 1 || page >= kPageMarkTable) return false;
  return ell->DifferenceBlock[kPageMarks + page] != 0;
}

namespace {

// Texts of the electrical text block at their fixed offsets: the names of the two
// built-in marker kinds, the states they mark and the closing word.
constexpr int kFieldMarkerText = 5960;   // id 1609
constexpr int kPageMarkerText = 5977;    // id 1610
constexpr int kFirstStateText = 5994;    // id 1611
constexpr int kSecondStateText = 6009;   // id 1612
constexpr int kClosingText = 6024;       // id 1613
constexpr int kMarkPixels = 10;

// The 10-pixel cell `cell` of the page-changed picture at the row's left edge; the rest
// of the row is what the text may take.
RECT MarkPictureDraw(HDC dc, const RECT& row, int cell) {
  const Ell* ell = ModuleEll();
  const int top = row.top + (row.bottom - row.top - kMarkPixels) / 2;
  if (ell && ell->PageChangedBitmap && ell->PageChangedDesc.bmWidth >= (cell + 1) * kMarkPixels) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, ell->PageChangedBitmap);
    BitBlt(dc, row.left + 2, top, kMarkPixels, kMarkPixels, memory, cell * kMarkPixels, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  return RECT{row.left + kMarkPixels + 4, row.top, row.right, row.bottom};
}

void FittedTextDraw(HDC dc, std::string text, RECT rect) {
  if (rect.right <= rect.left) return;
  char buffer[300] = {};
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &rect,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// "'kind' [first, second]" for the two state bits of one built-in marker kind.
void MarkerKindText(std::string& text, int nameOffset, bool first, bool second) {
  if (!first && !second) return;
  if (!text.empty()) text += " ";
  text += "'";
  text += ElectricalBlockText(nameOffset);
  text += "' [";
  if (first) text += ElectricalBlockText(kFirstStateText);
  if (first && second) text += ", ";
  if (second) text += ElectricalBlockText(kSecondStateText);
  text += "]";
}

}  // namespace

std::string MarkedListStatusText(int32_t flags) {
  std::string text;
  MarkerKindText(text, kFieldMarkerText, (flags & 0x1) != 0, (flags & 0x4) != 0);
  MarkerKindText(text, kPageMarkerText, (flags & 0x2) != 0, (flags & 0x8) != 0);
  if (text.empty() && flags > 15) text = "Egyedi";
  text += " ";
  text += ElectricalBlockText(kClosingText);
  return text;
}

void MarkedListStatusDraw(HDC dc, const RECT* rect, int32_t flags, int32_t) {
  if (!dc || !rect) return;
  FittedTextDraw(dc, MarkedListStatusText(flags), MarkPictureDraw(dc, *rect, 1));
}

const char* DifferenceMarkText() {
  static char text[20] = {};
  if (!text[0]) {
    std::snprintf(text, sizeof text, "%.19s", "-Eltérés van!....."_cp.c_str());
    const Ell* ell = ModuleEll();
    char loaded[20] = {};
    if (ell && ell->ResourceInstance && LoadStringA(ell->ResourceInstance, 278, loaded, sizeof loaded) > 0)
      std::snprintf(text, sizeof text, "%.19s", loaded);
  }
  return text;
}

void DifferenceMarkDraw(HDC dc, const RECT* rect) {
  if (!dc || !rect) return;
  FittedTextDraw(dc, DifferenceMarkText(), MarkPictureDraw(dc, *rect, 0));
}

}  // namespace modulekit
