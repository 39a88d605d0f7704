// The terminal strip function templates: the template file, the template relation of the
// places, and the editing of the template rows.
#include "row_templates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "frame/module_root.h"
#include "plans/mounting_places.h"
#include "plans/template_files.h"
#include "stores/field_database.h"
#include "win32_file.h"
#include "win32_ini.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr const char kFileName[] = "TerminalBlockFunction.Sta";
constexpr int16_t kMarkEmpty = 1, kMarkTemplate = 65, kMarkFirstGroup = 97;

using Row = char[kPlaceRails][38];

bool RowEmpty(const Row& row) {
  for (int k = 0; k < kPlaceRails; ++k)
    if (row[k][0]) return false;
  return true;
}

// The 62 texts of a place as a template row.
void RowOfPlace(const PlaceRecord& place, Row& row) {
  std::memset(row, 0, sizeof(Row));
  for (int k = 0; k < kPlaceRails; ++k) std::memcpy(row[k], place.railEntry[k], kRowFunctionChars);
}

bool RowsEqual(const Row& a, const Row& b) {
  for (int k = 0; k < kPlaceRails; ++k)
    if (std::strncmp(a[k], b[k], kRowFunctionChars) != 0) return false;
  return true;
}

bool PlaceInUse(int index) { return index >= 0 && index < Places().count && Places().records[index].order >= 1; }

PlaceRecord* CurrentPlace() {
  const int index = PlaceEditor().currentPlace - 1;
  return index >= 0 && index < static_cast<int>(Places().records.size()) ? &Places().records[index] : nullptr;
}

// The template of exactly the current place's texts, -1 when none is.
int TemplateOfCurrentPlace() {
  const RowTemplateSet* set = RowTemplates().working.get();
  const PlaceRecord* place = CurrentPlace();
  if (!set || !place) return -1;
  Row row;
  RowOfPlace(*place, row);
  for (int t = 0; t < set->count; ++t)
    if (RowsEqual(set->templates[t], row)) return t;
  return -1;
}

}  // namespace

RowTemplateState& RowTemplates() {
  static RowTemplateState state;
  return state;
}

std::string RowTemplatesPath(int project) {
  if (!project) return TemplateFolder() + kFileName;
  const FieldProjectState& p = FieldProject();
  return std::string(p.projectFolder) + p.projectName + ".All\\" + kFileName;
}

void RowTemplatesRead(int project) {
  RowTemplateState& s = RowTemplates();
  if (project) {
    if (s.working) return;
    s.working.reset(new (std::nothrow) RowTemplateSet{});
    s.copy.reset(new (std::nothrow) RowTemplateSet{});
    if (!s.working || !s.copy) {
      RowTemplatesFree();
      return;
    }
  } else if (!s.working || !s.copy) {
    return;
  }
  RowTemplateSet& set = *s.working;
  const std::string path = RowTemplatesPath(project);
  char numbers[4] = {};
  GetPrivateProfileStringA("Set", "Numbers", "", numbers, sizeof numbers, path.c_str());
  if (numbers[0]) set.count = std::clamp(std::atoi(numbers), 0, kRowTemplates);
  for (int t = 0; t < set.count; ++t)
    for (int k = 0; k < kPlaceRails; ++k) {
      char section[24], key[24];
      std::snprintf(section, sizeof section, "Template%i", t + 1);
      std::snprintf(key, sizeof key, "Function%i", k + 1);
      std::memset(set.templates[t][k], 0, sizeof set.templates[t][k]);
      GetPrivateProfileStringA(section, key, "", set.templates[t][k], kRowFunctionChars + 1, path.c_str());
    }
  if (project) *s.copy = set;
}

void RowTemplatesWrite(int project) {
  RowTemplateState& s = RowTemplates();
  if (!s.working || !s.copy) return;
  const std::string path = RowTemplatesPath(project);
  const RowTemplateSet& set = *s.working;
  if (set.count <= 0) {
    DeleteFileA(path.c_str());
    return;
  }
  TemplateFileWriteWhole(nullptr, path.c_str(), [&set](const char* file) {
    bool written = TemplateValueWrite("Set", "Numbers", std::to_string(set.count), file);
    for (int t = 0; t < set.count && t < kRowTemplates; ++t)
      for (int k = 0; k < kPlaceRails; ++k) {
        const std::string text(set.templates[t][k], strnlen(set.templates[t][k], kRowFunctionChars));
        if (text.empty()) continue;
        char section[24], key[24];
        std::snprintf(section, sizeof section, "Template%i", t + 1);
        std::snprintf(key, sizeof key, "Function%i", k + 1);
        written &= TemplateValueWrite(section, key, text, file);
      }
    return written;
  });
}

int RowTemplatesChanged() {
  const RowTemplateState& s = RowTemplates();
  if (!s.working || !s.copy) return 0;
  return std::memcmp(s.working.get(), s.copy.get(), sizeof(RowTemplateSet)) != 0;
}

void RowTemplatesFree() {
  RowTemplates().working.reset();
  RowTemplates().copy.reset();
}

int ActivePlaceFunctionsStorable() {
  const PlaceRecord* place = CurrentPlace();
  if (!place) return 0;
  Row row;
  RowOfPlace(*place, row);
  return !RowEmpty(row) && TemplateOfCurrentPlace() < 0;
}

void PlaceTemplateMarksBuild(HWND dialog) {
  RowTemplateState& s = RowTemplates();
  std::fill(std::begin(s.marks), std::end(s.marks), int16_t{0});
  PlaceOrderIndexBuild();
  const PlaceStore& places = Places();
  std::vector<int> ordered;
  for (int index : PlaceOrderList())
    if (PlaceInUse(index)) ordered.push_back(index);
  std::vector<Row> rows(places.records.size());
  for (int i : ordered) RowOfPlace(places.records[i], rows[i]);
  const RowTemplateSet* set = s.working.get();
  for (int i : ordered) {
    for (int t = 0; set && t < set->count && s.marks[i] == 0; ++t)
      if (RowsEqual(set->templates[t], rows[i])) s.marks[i] = static_cast<int16_t>(kMarkTemplate + t);
    if (s.marks[i] == 0 && RowEmpty(rows[i])) s.marks[i] = kMarkEmpty;
  }
  int16_t next = kMarkFirstGroup;
  for (size_t a = 0; a < ordered.size(); ++a) {
    const int i = ordered[a];
    if (s.marks[i] != 0) continue;
    for (size_t b = a + 1; b < ordered.size(); ++b)
      if (s.marks[ordered[b]] == 0 && RowsEqual(rows[i], rows[ordered[b]])) s.marks[ordered[b]] = next;
    s.marks[i] = next++;
  }
  if (dialog) EnableWindow(GetDlgItem(dialog, 32101), ActivePlaceFunctionsStorable());
}

std::string PlaceTemplateMarkText(int16_t mark) {
  if (mark <= kMarkEmpty) return " -";
  if (mark < kMarkFirstGroup) return std::string("Sablon: ") + static_cast<char>(mark);
  if (mark <= 122) return std::string("Egyedi: ") + static_cast<char>(mark);
  const int y = 96 + (mark - 97) / 26, x = mark - 26 * ((mark - 97) / 26);
  return std::string("Egyedi: ") + static_cast<char>(y) + static_cast<char>(x);
}

std::string PlaceFunction(const PlaceRecord& place, int sub) {
  const char* text = reinterpret_cast<const char*>(place.railEntry[sub]);
  return std::string(text, strnlen(text, kRowFunctionChars));
}

void PlaceFunctionsTake(PlaceRecord& place, const char (*texts)[38]) {
  for (int k = 0; k < kPlaceRails; ++k) {
    std::memset(place.railEntry[k], 0, sizeof place.railEntry[k]);
    if (texts[k][0]) std::memcpy(place.railEntry[k], texts[k], strnlen(texts[k], kRowFunctionChars));
  }
}

void PlaceFunctionsClear(PlaceRecord& place) {
  for (auto& entry : place.railEntry) std::memset(entry, 0, sizeof entry);
}

bool RowTemplateDelete() {
  RowTemplateState& s = RowTemplates();
  RowTemplateSet* set = s.working.get();
  if (!set) return false;
  if (s.current >= 0 && s.current < set->count) {
    for (int t = s.current; t + 1 < set->count; ++t) std::memcpy(set->templates[t], set->templates[t + 1], sizeof(Row));
    std::memset(set->templates[set->count - 1], 0, sizeof(Row));
    --set->count;
    s.current = std::max(0, std::min(s.current, set->count - 1));
  }
  if (set->count > 0 || s.selectionMode) return true;
  // Edit mode keeps one template: the current place's texts.
  MessageBeep(MB_OK);
  if (const PlaceRecord* place = CurrentPlace()) RowOfPlace(*place, set->templates[0]);
  set->count = 1;
  s.current = 0;
  return true;
}

bool RowTemplateInsert() {
  RowTemplateState& s = RowTemplates();
  RowTemplateSet* set = s.working.get();
  const PlaceRecord* place = CurrentPlace();
  if (!set || !place || s.selectionMode || set->count >= kRowTemplates) {
    MessageBeep(MB_OK);
    return false;
  }
  const int same = TemplateOfCurrentPlace();
  if (same >= 0) {
    s.current = same;
    MessageBeep(MB_OK);
    return false;
  }
  const int at = std::clamp(s.current, 0, set->count);
  for (int t = set->count; t > at; --t) std::memcpy(set->templates[t], set->templates[t - 1], sizeof(Row));
  RowOfPlace(*place, set->templates[at]);
  ++set->count;
  s.current = at;
  return true;
}

bool RowTemplateMove(int row) {
  RowTemplateState& s = RowTemplates();
  RowTemplateSet* set = s.working.get();
  if (!set || set->count <= 0 || s.current < 0 || s.current >= set->count) return false;
  const int to = std::clamp(row, 0, set->count - 1);
  if (to == s.current) return false;
  Row moving;
  std::memcpy(moving, set->templates[s.current], sizeof(Row));
  if (to < s.current)
    for (int t = s.current; t > to; --t) std::memcpy(set->templates[t], set->templates[t - 1], sizeof(Row));
  else
    for (int t = s.current; t < to; ++t) std::memcpy(set->templates[t], set->templates[t + 1], sizeof(Row));
  std::memcpy(set->templates[to], moving, sizeof(Row));
  s.current = to;
  return true;
}

bool RowTemplateAppend() {
  RowTemplateState& s = RowTemplates();
  RowTemplateSet* set = s.working.get();
  const PlaceRecord* place = CurrentPlace();
  if (!set || !place || set->count >= kRowTemplates) return false;
  RowOfPlace(*place, set->templates[set->count]);
  s.current = set->count++;
  return true;
}

}  // namespace modulelib
