// The deviation register's tables and their shared operations.
#include "deviationlists/deviation_records.h"

#include <cstring>
#include <mutex>

#include "cp1250.h"
#include "moduleentry/module_entry.h"

using namespace modulekit;

namespace deviationlists {

namespace {

struct Tables {
  std::mutex lock;
  std::vector<DeviationPageRecord> pages;
  std::vector<DeviationEntry> entries;
  size_t reader = 0;
};
Tables& T() {
  static Tables tables;
  return tables;
}

bool TimeSet(const FILETIME& t) { return t.dwLowDateTime != 0; }

void FoldTime(DeviationEntry& entry, const FILETIME& time) {
  if (CompareFileTime(&time, &entry.earliest) < 0) {
    entry.earliest = time;
  } else if (!TimeSet(entry.latest) || CompareFileTime(&time, &entry.latest) > 0) {
    entry.latest = time;
  }
}

}  // namespace

void DeviationTablesClear() {
  std::lock_guard<std::mutex> hold(T().lock);
  T().pages.clear();
  T().entries.clear();
  T().reader = 0;
}

void DeviationPageAppend(const DeviationPageRecord& record) {
  std::lock_guard<std::mutex> hold(T().lock);
  T().pages.push_back(record);
}

int DeviationPageCount() {
  std::lock_guard<std::mutex> hold(T().lock);
  T().reader = 0;
  return static_cast<int>(T().pages.size());
}

int DeviationPageRead(int index, DeviationPageRecord& record) {
  std::lock_guard<std::mutex> hold(T().lock);
  if (index < 0 || index >= static_cast<int>(T().pages.size())) {
    std::memset(&record, 0, sizeof record);
    std::snprintf(record.revisionText, sizeof record.revisionText, "VUZ Arurev Error!");
    return 0;
  }
  record = T().pages[static_cast<size_t>(index)];
  return 1;
}

int DeviationPageNext(DeviationPageRecord& record) {
  std::lock_guard<std::mutex> hold(T().lock);
  if (T().reader >= T().pages.size()) return 0;
  record = T().pages[T().reader++];
  return 1;
}

int DeviationPageCurrent() {
  std::lock_guard<std::mutex> hold(T().lock);
  return static_cast<int>(T().reader);
}

void DeviationEntryAppend(const DeviationEntry& entry) {
  std::lock_guard<std::mutex> hold(T().lock);
  T().entries.push_back(entry);
}

int GetPageDeviationEntries(DeviationEntry* out, int pageKey) {
  std::memset(out, 0, sizeof(DeviationEntry) * kDeviationEntriesPerPage);
  std::lock_guard<std::mutex> hold(T().lock);
  int n = 0;
  for (const DeviationEntry& e : T().entries)
    if (e.pageKey == pageKey && n < kDeviationEntriesPerPage) out[n++] = e;
  return n;
}

void DeviationEntryFold(std::vector<DeviationEntry>& entries, const char* name36, const FILETIME& time) {
  for (DeviationEntry& e : entries) {
    if (std::memcmp(e.name, name36, sizeof e.name) == 0) {
      FoldTime(e, time);
      return;
    }
  }
  if (entries.size() < static_cast<size_t>(kDeviationEntriesPerPage)) {
    DeviationEntry entry{};
    std::memcpy(entry.name, name36, sizeof entry.name);
    entry.earliest = time;
    entries.push_back(entry);
    return;
  }
  // A page with more people than slots keeps its times in the last slot.
  FoldTime(entries.back(), time);
}

std::vector<DeviationEntry> DeviationEntriesOfStamps(const std::vector<const uint8_t*>& stamps) {
  std::vector<DeviationEntry> entries;
  for (const uint8_t* stamp : stamps) {
    char creator[36], changer[36];
    FILETIME created{}, changed{};
    std::memcpy(creator, stamp + 2, 36);
    std::memcpy(&created, stamp + 38, 8);
    std::memcpy(changer, stamp + 46, 36);
    std::memcpy(&changed, stamp + 82, 8);
    DeviationEntryFold(entries, creator, created);
    if (changer[0] != 0 || changed.dwLowDateTime != 0) DeviationEntryFold(entries, changer, changed);
  }
  return entries;
}

void CopyTextOrDash(char* cell, const char* text) {
  if (!text || !text[0]) {
    std::strcpy(cell, "   -");
    return;
  }
  std::strcpy(cell, text);
}

std::string TextOrDash(const std::string& text) { return text.empty() ? "   -" : text; }

std::string DeviationPageNumber(const DeviationPageRecord& r) {
  char text[32];
  std::snprintf(text, sizeof text, "%i./%i.", r.position + r.offset, r.pageTotal);
  return text;
}

std::string DeviationKindName(int kind) {
  static const int kIds[kDeviationKinds] = {1119, 1111, 1112, 1113, 1114, 1117, 1118, 1115, 1116, 1120, 1121};
  static const char* const kDefaults[kDeviationKinds] = {
      "Tervjegyzék"_cp,   "Áramutas borító"_cp, "Áramutas terv"_cp,  "Áramutas (D)"_cp,
      "Áramutas (C)"_cp,  "Szekrényelrendezés"_cp, "Szerelési terv"_cp, "Egyvonalas terv"_cp,
      "Általános terv"_cp, "Kábellista"_cp,     "Anyaglista"_cp};
  if (kind < 0 || kind >= kDeviationKinds) return "";
  char text[33] = {};
  if (ModuleResourceInstance())
    LoadStringA(ModuleResourceInstance(), static_cast<UINT>(kIds[kind]), text, sizeof text);
  return text[0] ? text : kDefaults[kind];
}

}  // namespace deviationlists
