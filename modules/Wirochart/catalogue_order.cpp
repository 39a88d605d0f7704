#include "catalogue_order.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "wirochart_device_tables.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "volmarkmain.h"
#include "wirochart_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kNameTag[] = "NameList_V10.0";
constexpr char kTypeTag[] = "TypeList_V10.0";
constexpr char kNominalTag[] = "NominalList_V10.0";
constexpr int kListMost = 128;
constexpr int kManufacturersMaximum = 48;
constexpr int kProjectDeviceUnit = 2;

// One list read into a buffer of its own: at most 128 entries after the tag.
template <class Entry>
std::vector<Entry> ListRead(int unit, int level, int element, const char* tag) {
  const int tagLength = static_cast<int>(std::strlen(tag)) + 1;
  std::vector<uint8_t> buffer(static_cast<size_t>(tagLength) + sizeof(Entry) * kListMost);
  int count = 0;
  DataNameListBE_Version(unit, level, static_cast<int>(buffer.size()), sizeof(Entry), kListMost, buffer.data(), element,
                         &count, tag, tagLength);
  std::vector<Entry> out(static_cast<size_t>(std::max(count, 0)));
  if (count > 0) std::memcpy(out.data(), buffer.data() + tagLength, sizeof(Entry) * out.size());
  return out;
}

bool DetailedProgress() {
  const Ell* ell = ModuleEll();
  return ell && ell->ModuleScreenWords[1] != 0;  // @287151
}

void Append(CatalogueOrderEntry e) {
  std::vector<CatalogueOrderEntry>& list = CatalogueOrderList();
  if (static_cast<int>(list.size()) < kCatalogueOrderMaximum) list.push_back(e);
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Code 810 for a manufacturer whose device database cannot be opened: " -", electrical
// text 1672, ": [", the manufacturer and "]", then module string 562.
void CatalogueUnavailableReport(const std::string& manufacturer) {
  ErrorListAddMessage(810, -1, -1, -1);
  char electrical[128] = "", follow[256] = "";
  ElSysString(1672, electrical, sizeof electrical);
  HibaNaplo(-1024, (std::string(" -") + electrical + ": [" + manufacturer + "]").c_str());
  LoadStringA(ModuleResourceInstance(), 562, follow, sizeof follow);
  HibaNaplo(-1024, follow);
}

int KeyOf(const CatalogueOrderEntry& pair) {
  const std::vector<CatalogueOrderEntry>& list = CatalogueOrderList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].type == pair.type && list[i].nominal == pair.nominal) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<CatalogueOrderEntry>& CatalogueOrderList() {
  static std::vector<CatalogueOrderEntry> list;
  return list;
}

bool NaturalLess(const char* a, const char* b) {
  while (*a && *b) {
    if (std::isdigit(static_cast<unsigned char>(*a)) && std::isdigit(static_cast<unsigned char>(*b))) {
      char* endA = nullptr;
      char* endB = nullptr;
      const unsigned long long na = std::strtoull(a, &endA, 10), nb = std::strtoull(b, &endB, 10);
      if (na != nb) return na < nb;
      a = endA;
      b = endB;
      continue;
    }
    if (*a != *b) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
    ++a;
    ++b;
  }
  return *a == 0 && *b != 0;
}

namespace {

// The values of a nominal row joined by "; ", up to the first one that is empty or
// begins with "?".
std::string NominalValuesText(const NominalListEntry& nominal) {
  char text[sizeof nominal.text + 1] = {};
  std::memcpy(text, nominal.text, sizeof nominal.text);
  char values[3][21] = {};
  TabTextSplit3(text, values[0], values[1], values[2]);
  std::string joined;
  for (const char* value : values) {
    if (!value[0] || value[0] == '?') break;
    if (!joined.empty()) joined += "; ";
    joined += value;
  }
  return joined;
}

}  // namespace

void LoadNameTypeNominalLists(const char* manufacturerName, int unit) {
  std::vector<CatalogueOrderEntry>& list = CatalogueOrderList();
  list.clear();
  list.reserve(kCatalogueOrderMaximum);
  char name[32];
  std::snprintf(name, sizeof name, "[%.23s]", manufacturerName);
  if (DetailedProgress()) ShowSortProgress(name, nullptr);
  auto step = [&]() {
    ShowSortProgress(nullptr, nullptr);
    return WorkerKeepRunning();
  };
  if (!step()) return;
  for (const NameListEntry& top : ListRead<NameListEntry>(unit, 0, 1, kNameTag)) {
    if (!step()) return;
    for (const NameListEntry& second : ListRead<NameListEntry>(unit, 0, top.element, kNameTag)) {
      if (!step()) return;
      for (const NameListEntry& third : ListRead<NameListEntry>(unit, 1, second.element, kNameTag)) {
        if (!step()) return;
        for (const TypeListEntry& type : ListRead<TypeListEntry>(unit, 2, third.element, kTypeTag)) {
          if (!step()) return;
          if (DetailedProgress()) ShowSortProgress(name, Bounded(type.name, sizeof type.name).c_str());
          const std::vector<NominalListEntry> nominals = ListRead<NominalListEntry>(unit, 3, type.element, kNominalTag);
          if (nominals.empty()) Append({type.element, -1});
          for (const NominalListEntry& nominal : nominals) {
            if (DetailedProgress()) ShowSortProgress(name, NominalValuesText(nominal).c_str());
            Append({type.element, nominal.element});
          }
        }
      }
    }
  }
}

void AssignCatalogueOrderKeys() {
  std::vector<DeviceTableRow>& rows = DeviceTables().rows;
  struct Manufacturer {
    std::string name;
    int count = 0;
  };
  std::vector<Manufacturer> makers;
  bool plainTyped = false, plainUntyped = false;
  for (DeviceTableRow& row : rows) {
    ShowSortProgress(nullptr, nullptr);
    const std::string maker = Bounded(row.manufacturer, sizeof row.manufacturer);
    if (maker.empty()) {
      (row.typeElement > 0 ? plainTyped : plainUntyped) = true;
      row.orderKey = 2;
      continue;
    }
    if (row.orderKey >= 0) continue;
    if (static_cast<int>(makers.size()) >= kManufacturersMaximum) {
      ManufacturerUnavailableReport(maker, Bounded(row.name, sizeof row.name), 167);
      continue;
    }
    Manufacturer m{maker, 0};
    for (DeviceTableRow& other : rows)
      if (Bounded(other.manufacturer, sizeof other.manufacturer) == maker) {
        other.orderKey = 2;
        ++m.count;
      }
    makers.push_back(m);
  }
  std::stable_sort(makers.begin(), makers.end(),
                   [](const Manufacturer& a, const Manufacturer& b) { return NaturalLess(a.name.c_str(), b.name.c_str()); });
  for (DeviceTableRow& row : rows) row.orderKey = -1;
  const Ell* ell = ModuleEll();
  const uint8_t* settings = ell ? ell->MainSettings : nullptr;
  int32_t catalogueOrder = 0;
  if (settings) std::memcpy(&catalogueOrder, settings + 262, sizeof catalogueOrder);
  auto keyRows = [&](const std::string& maker, int base, bool fromCatalogue) {
    for (size_t i = 0; i < rows.size(); ++i) {
      DeviceTableRow& row = rows[i];
      if (Bounded(row.manufacturer, sizeof row.manufacturer) != maker || (maker.empty() && row.typeElement <= 0)) continue;
      const CatalogueOrderEntry pair{row.typeElement, row.nominalElement};
      const int at = KeyOf(pair);
      if (at >= 0) row.orderKey = static_cast<int16_t>(base + at + 1);
      (void)fromCatalogue;
    }
  };
  int base = 0;
  if (catalogueOrder) {
    for (const Manufacturer& m : makers) {
      const int unit = OpenQualifiedDataBase_Manufacturer(nullptr, 5, m.name.c_str(), 0);
      if (unit < 17 || unit > 127) {
        CatalogueUnavailableReport(m.name);
        continue;
      }
      LoadNameTypeNominalLists(m.name.c_str(), unit);
      ProgressStatusText("-");
      keyRows(m.name, base, true);
      base += static_cast<int>(CatalogueOrderList().size());
    }
    if (plainTyped) {
      LoadNameTypeNominalLists("<Létesítmény>", kProjectDeviceUnit);
      keyRows(std::string(), base, true);
    }
  } else {
    // Without the catalogue order the rows of one manufacturer are keyed by the first
    // appearance of their pair, so that equal devices still come together.
    std::vector<std::string> order;
    for (const Manufacturer& m : makers) order.push_back(m.name);
    if (plainTyped) order.push_back(std::string());
    for (const std::string& maker : order) {
      std::vector<CatalogueOrderEntry>& list = CatalogueOrderList();
      list.assign(rows.size(), CatalogueOrderEntry{0, 0});
      for (size_t i = 0; i < rows.size(); ++i)
        if (Bounded(rows[i].manufacturer, sizeof rows[i].manufacturer) == maker && rows[i].typeElement > 0)
          list[i] = {rows[i].typeElement, rows[i].nominalElement};
      keyRows(maker, base, false);
      base += static_cast<int>(rows.size());
    }
  }
  if (plainUntyped) {
    int next = base;
    for (DeviceTableRow& row : rows)
      if (!row.manufacturer[0] && row.typeElement <= 0) row.orderKey = static_cast<int16_t>(++next);
  }
  // Each run of one field and place by key, ascending and stable.
  for (size_t start = 0; start < rows.size() && WorkerKeepRunning();) {
    size_t end = start;
    while (end < rows.size() && rows[end].field == rows[start].field && rows[end].place == rows[start].place) {
      ShowSortProgress(nullptr, nullptr);
      ++end;
    }
    std::stable_sort(rows.begin() + static_cast<long>(start), rows.begin() + static_cast<long>(end),
                     [](const DeviceTableRow& a, const DeviceTableRow& b) { return a.orderKey < b.orderKey; });
    start = end;
  }
}
