// The ten function lists of a manufacturer's terminal database: loaded in the counting
// pass, printed group by group, type by type and accessory by accessory with the items
// each accessory is assigned to.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/worker.h"
#include "lists/maker_catalogue.h"
#include "lists/maker_terminal_lists.h"
#include "lists/text_list_pages.h"

using namespace modulekit;

namespace {

constexpr int kLine = 520;

bool Stopped() { return !WorkerKeepRunning(); }

std::string Bounded(const char* text, size_t most) { return std::string(text, strnlen(text, most)); }

struct Line {
  char text[kLine + 1] = {};
  void Put(int column, const std::string& t) { PutTextAt(text, kLine, t.c_str(), column, 0); }
  void Number(int column, int value) {
    char t[32];
    std::snprintf(t, sizeof t, "[%4i]", value);
    Put(column, t);
  }
  void Write() {
    text[kLine] = 0;
    WriteListTextLine(text);
    std::memset(text, 0, sizeof text);
  }
};

// What the printer needs of an entry of either layout.
struct Row {
  const terminalcatalogue::ItemRefGroup* accessory;
  const terminalcatalogue::FunctionSetEntry* parts;      // the parts layout, else null
  const terminalcatalogue::FunctionItemEntry* property;  // the properties layout, else null
  int32_t assigned;
  std::string assignedName;
  bool obsolete;
  bool printed = false;
};

bool TakesPart(const Row& r) {
  if (r.printed) return false;
  return r.parts ? r.assigned > 0 : r.assigned != 0;
}

void AssignmentColumns(Line& line, const Row& r) {
  line.Put(68, r.assignedName);
  line.Number(89, r.assigned);
  if (r.obsolete) line.Put(96, "Idejétmúlt!"_cp.c_str());
}

void PropertyColumns(Line& line, const terminalcatalogue::FunctionItemEntry& e) {
  const std::pair<int, const char*> texts[] = {{127, e.colour}, {151, e.material}, {175, e.supplement}};
  for (const auto& [column, text] : texts) {
    const std::string t = Bounded(text, 24);
    if (!t.empty()) line.Put(column, t);
  }
  if (e.width != 0) {
    char t[32];
    std::snprintf(t, sizeof t, "%7.2f", e.width);
    line.Put(199, t);
  }
}

struct PartNumbers {
  FunctionPartNumbers sleeve, screw;
};

void PartsColumns(Line& line, const terminalcatalogue::FunctionSetEntry& e, PartNumbers& last) {
  FunctionPartColumns(line.text, kLine, e, 1, 0, last.sleeve);
  FunctionPartColumns(line.text, kLine, e, 2, 82, last.screw);
}

// The distinct values of `key` among the taking-part rows from `from` on that `same` admits.
template <typename Key, typename Same>
std::vector<int> InOrder(const std::vector<Row>& rows, size_t from, Key key, Same same) {
  std::vector<int> values;
  for (size_t i = from; i < rows.size(); ++i) {
    if (!TakesPart(rows[i]) || !same(rows[i])) continue;
    const int v = key(rows[i]);
    if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
  }
  return values;
}

void ListPrint(std::vector<Row>& rows, int kind) {
  if (rows.empty()) return;
  char title[64];
  std::snprintf(title, sizeof title, "Funkció lista: %s"_cp.c_str(), Bounded(FunctionKinds()[kind].name, 16).c_str());
  WriteListTextLine(title);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (Stopped()) return;
    PageProgressAdvance(1);
    if (!TakesPart(rows[i])) continue;
    const int group = rows[i].accessory->group;
    Line line;
    line.Put(1, Bounded(rows[i].accessory->groupName, 21));
    line.Number(108, group);
    const auto inGroup = [group](const Row& r) { return r.accessory->group == group; };
    const std::vector<int> types = InOrder(rows, i, [](const Row& r) { return int{r.accessory->type}; }, inGroup);
    for (size_t t = 0; t < types.size(); ++t) {
      const int type = types[t];
      const auto inType = [group, type](const Row& r) { return r.accessory->group == group && r.accessory->type == type; };
      for (size_t j = i; j < rows.size(); ++j)
        if (TakesPart(rows[j]) && inType(rows[j])) {
          line.Put(22, Bounded(rows[j].accessory->typeName, 21));
          break;
        }
      line.Number(114, type);
      const std::vector<int> accessories = InOrder(rows, i, [](const Row& r) { return int{r.accessory->item}; }, inType);
      bool written = false;
      for (int accessory : accessories) {
        if (accessory == 0) continue;
        const auto same = [&](const Row& r) { return inType(r) && r.accessory->item == accessory; };
        size_t first = i;
        while (!(TakesPart(rows[first]) && same(rows[first]))) ++first;
        Row& r = rows[first];
        line.Put(43, Bounded(r.accessory->itemName, 21));
        line.Number(120, accessory);
        line.Put(64, "--->");
        AssignmentColumns(line, r);
        PartNumbers last;
        if (r.property) PropertyColumns(line, *r.property);
        else PartsColumns(line, *r.parts, last);
        line.Write();
        r.printed = true;
        written = true;
        for (size_t k = first + 1; k < rows.size(); ++k) {
          Row& more = rows[k];
          if (more.printed || more.assigned <= 0 || !same(more)) continue;
          AssignmentColumns(line, more);
          if (more.parts) PartsColumns(line, *more.parts, last);
          line.Write();
          more.printed = true;
        }
        for (size_t k = first + 1; k < rows.size(); ++k)
          if (TakesPart(rows[k]) && same(rows[k])) rows[k].printed = true;
      }
      // The entries of the type without an accessory of their own are listed with it.
      for (size_t k = i; k < rows.size(); ++k)
        if (TakesPart(rows[k]) && inType(rows[k]) && rows[k].accessory->item == 0) rows[k].printed = true;
      if (!written) line.Write();
    }
    if (types.empty()) line.Write();
  }
}

}  // namespace

const FunctionKind* FunctionKinds() {
  static const FunctionKind kKinds[kFunctionKinds] = {
      {"Rövidzár", 1},   {"Áthidalás", 1}, {"Sín", 1},    {"Véglap", 2},   {"Válaszlap", 2},
      {"Kisválaszlap", 2}, {"Modul", 2},   {"Végbak", 3}, {"Tartósín", 3}, {"Érvég", 4},
  };
  static FunctionKind converted[kFunctionKinds];
  static bool done = false;
  if (!done) {
    for (int k = 0; k < kFunctionKinds; ++k) {
      const std::string name = cp1250::FromUtf8(kKinds[k].name);
      std::memset(converted[k].name, 0, sizeof converted[k].name);
      std::memcpy(converted[k].name, name.data(), std::min(name.size(), sizeof converted[k].name - 1));
      converted[k].layout = kKinds[k].layout;
    }
    done = true;
  }
  return converted;
}

MakerFunctionLists& FunctionLists() {
  static MakerFunctionLists lists;
  return lists;
}

void LoadFunctionLists(int32_t unit) {
  MakerFunctionLists& f = FunctionLists();
  for (int k = 0; k < kFunctionKinds; ++k) {
    if (Stopped()) break;
    const int32_t layout = terminalcatalogue::FunctionListRead(unit, k + 3);
    const terminalcatalogue::FunctionListHead* head = terminalcatalogue::FunctionListLoaded();
    if (layout != FunctionKinds()[k].layout || !head || head->count <= 0) continue;
    if (layout == 1) {
      if (const terminalcatalogue::FunctionSetEntry* e = terminalcatalogue::FunctionSetList()) f.parts[k].assign(e, e + head->count);
    } else if (const terminalcatalogue::FunctionItemEntry* e = terminalcatalogue::FunctionItemList()) {
      f.properties[k].assign(e, e + head->count);
    }
    CatalogueWalk().itemCount += head->count;
  }
  terminalcatalogue::FunctionListRelease();
}

void WriteFunctionLists(int32_t mode) {
  const MakerFunctionLists& f = FunctionLists();
  for (int k = 0; k < kFunctionKinds; ++k) {
    if (Stopped()) return;
    if (mode != 1) {
      PageProgressAdvance(static_cast<int>(f.parts[k].size() + f.properties[k].size()));
      continue;
    }
    if (k <= 2) WriteFunctionListParts(f.parts[k], k);
    else WriteFunctionList(f.properties[k], k);
  }
}

void WriteFunctionList(std::vector<terminalcatalogue::FunctionItemEntry> list, int kind) {
  std::vector<Row> rows;
  rows.reserve(list.size());
  for (const terminalcatalogue::FunctionItemEntry& e : list)
    rows.push_back({&e.item, nullptr, &e, e.terminalType, Bounded(e.terminalTypeName, 21), e.flags != 0});
  ListPrint(rows, kind);
}

void WriteFunctionListParts(std::vector<terminalcatalogue::FunctionSetEntry> list, int kind) {
  std::vector<Row> rows;
  rows.reserve(list.size());
  for (const terminalcatalogue::FunctionSetEntry& e : list)
    rows.push_back({&e.items[0], &e, nullptr, e.terminalType, Bounded(e.name, 21), e.flags != 0});
  ListPrint(rows, kind);
}

void FunctionPartColumns(char* line, int size, const terminalcatalogue::FunctionSetEntry& entry, int part, int offset,
                         FunctionPartNumbers& last) {
  const terminalcatalogue::ItemRefGroup& p = entry.items[part];
  auto put = [&](int column, const std::string& text) { PutTextAt(line, size, text.c_str(), column, 0); };
  auto number = [&](int column, int value) {
    char t[32];
    std::snprintf(t, sizeof t, "[%4i]", value);
    put(column, t);
  };
  if (p.group > 0 && p.group != last.group) {
    last.group = p.group;
    put(127 + offset, Bounded(p.groupName, 21));
    number(190 + offset, p.group);
  }
  if (p.type > 0 && p.type != last.type) {
    last.type = p.type;
    put(148 + offset, Bounded(p.typeName, 21));
    number(196 + offset, p.type);
  }
  if (p.item > 0) {
    last.part = p.item;
    put(169 + offset, Bounded(p.itemName, 21));
    number(202 + offset, p.item);
  }
}
