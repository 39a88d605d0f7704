// The project tree's page lists, the entries a node lists, and the page opening's
// writes into the field state record.
#include "project_tree_pages.h"

#include <cstring>
#include <mutex>

namespace volmark {
namespace {

struct PageList {
  std::vector<ProjectPageEntry> entries;
  size_t cursor = 0;
};
PageList g_Lists[kProjectFields];
// The loader thread fills the lists while the window thread draws their rows: every
// access takes the lock, and a row is handed out as a copy.
std::mutex g_ListsLock;

PageList& List(int32_t field) { return g_Lists[field >= 0 && field < kProjectFields ? field : 0]; }

// The field state record's words, by offset.
void Word(uint8_t* record, int32_t offset, int32_t value) {
  const int16_t word = static_cast<int16_t>(value);
  std::memcpy(record + offset, &word, sizeof word);
}

struct KindPlan {
  int32_t planKind;
  int32_t command;
};
// Entry kinds 0-10: plan register, circuit kinds 1-4, layout and fitting of a place,
// single-line, technical plan, cable plans, material lists.
constexpr KindPlan kKinds[11] = {{16, 32104}, {1, 32105}, {2, 32106}, {3, 32107}, {4, 32107}, {10, 32108},
                                 {8, 32109},  {6, 32110}, {12, 32111}, {18, 32112}, {20, 32113}};

}  // namespace

void ProjectPageListsClear() {
  const std::lock_guard<std::mutex> hold(g_ListsLock);
  for (PageList& list : g_Lists) list = PageList{};
}

void ProjectPageListClear(int32_t field) {
  const std::lock_guard<std::mutex> hold(g_ListsLock);
  List(field) = PageList{};
}

void ProjectPageAppend(int32_t field, const ProjectPageEntry& entry) {
  const std::lock_guard<std::mutex> hold(g_ListsLock);
  List(field).entries.push_back(entry);
}

int32_t ProjectPageRewind(int32_t field) {
  const std::lock_guard<std::mutex> hold(g_ListsLock);
  PageList& list = List(field);
  list.cursor = 0;
  return static_cast<int32_t>(list.entries.size());
}

int32_t ProjectPageNext(int32_t field, ProjectPageEntry* entry) {
  const std::lock_guard<std::mutex> hold(g_ListsLock);
  PageList& list = List(field);
  if (list.cursor >= list.entries.size()) return 0;
  if (entry) *entry = list.entries[list.cursor];
  ++list.cursor;
  return 1;
}

int32_t ProjectPageGet(int32_t field, int32_t index, ProjectPageEntry* entry) {
  const std::lock_guard<std::mutex> hold(g_ListsLock);
  const PageList& list = List(field);
  if (index >= 0 && static_cast<size_t>(index) < list.entries.size()) {
    if (entry) *entry = list.entries[static_cast<size_t>(index)];
    return 1;
  }
  if (entry) {
    std::memset(entry, 0, sizeof *entry);
    std::memcpy(entry->title, kPageIndexError, sizeof kPageIndexError);
  }
  return 0;
}

std::vector<int32_t> ProjectTreeFieldEntries(int32_t field, int32_t nodeKind, int32_t store) {
  std::vector<int32_t> kept;
  const std::lock_guard<std::mutex> hold(g_ListsLock);
  const PageList& list = List(field);
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const ProjectPageEntry& e = list.entries[i];
    const bool kind = nodeKind == 0 || nodeKind == e.kind + 1 || (nodeKind == 12 && e.kind >= 1 && e.kind <= 4) ||
                      ((nodeKind == 13 || nodeKind == 14) && (e.kind == 5 || e.kind == 6)) ||
                      (nodeKind == 15 && e.kind == 8);
    if (!kind) continue;
    if (store != 0 && store != e.store + 1) continue;
    kept.push_back(static_cast<int32_t>(i));
  }
  return kept;
}

int32_t ProjectTreePlanKind(int32_t entryKind) {
  return entryKind >= 0 && entryKind <= 10 ? kKinds[entryKind].planKind : 0;
}

int32_t ProjectTreeModuleCommand(int32_t entryKind) {
  return entryKind >= 0 && entryKind <= 10 ? kKinds[entryKind].command : 0;
}

void ProjectTreePageWrite(const ProjectPageEntry& e, uint8_t* state) {
  constexpr int32_t kPlace = 8, kPlaceMark = 10, kTechnicalPlan = 28, kLastChart = 27;
  switch (e.kind) {
    case 0: Word(state, 32, e.page); break;
    case 1: Word(state, 13, e.page); break;
    case 2: Word(state, 15, e.page); break;
    case 3:
    case 4:
      Word(state, e.kind == 3 ? 23 : 25, e.page);
      state[kLastChart] = e.kind;
      break;
    case 5:
    case 6:
      Word(state, e.kind == 5 ? 19 : 17, e.page);
      Word(state, kPlace, e.store + 1);
      state[kPlaceMark] = 0;
      break;
    case 7: Word(state, 21, e.page); break;
    case 8:
      Word(state, 30, e.page);
      Word(state, kTechnicalPlan, e.store);
      state[kPlaceMark] = 0;
      break;
    case 9: Word(state, 34, e.page); break;
    case 10: Word(state, 36, e.page); break;
  }
}

bool ProjectTreeGoToPage(const ProjectPageEntry& e, int32_t shown, int32_t* parameter) {
  const int32_t wanted = ProjectTreePlanKind(e.kind);
  const bool charts = (shown == 3 && wanted == 4) || (shown == 4 && wanted == 3);
  if (shown != wanted && !charts) return false;
  int32_t value = 0;
  if (shown != wanted) value = wanted;
  else if (shown == 10 || shown == 8) value = e.store + 1;
  else if (shown == 12) value = e.store;
  *parameter = (e.page << 16) | value;
  return true;
}

}  // namespace volmark
