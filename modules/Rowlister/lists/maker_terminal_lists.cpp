// The manufacturer sections of the terminal lists: the walk that adds them, the
// manufacturer terminal lines and the accessory catalogue with its list.
#include "lists/maker_catalogue.h"
#include "lists/maker_terminal_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "datasources/manufacturer_choice.h"
#include "frame/frame_utils.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_output.h"
#include "pages/list_unit.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "terminal_v910_exports.h"
#include "lists/text_list_lines.h"
#include "lists/text_list_pages.h"

using namespace modulekit;

namespace {

constexpr int kLine = 520;
constexpr int kAssignmentsMost = 512;

bool Stopped() { return !WorkerKeepRunning(); }

CatalogueWalkState& W() { return CatalogueWalk(); }

template <typename T>
T At(const void* record, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
  return value;
}

std::string Bounded(const char* text, size_t most) { return std::string(text, strnlen(text, most)); }
std::string Text(const char* cp1250) { return cp1250; }

// One line of a manufacturer list, filled at its columns.
class MakerLine {
 public:
  MakerLine() { Clear(); }
  void Clear() { std::memset(text_, 0, sizeof text_); }
  void Put(int column, const std::string& text) { PutTextAt(text_, kLine, text.c_str(), column, 0); }
  void Number(int column, const char* format, int value) {
    char t[32];
    std::snprintf(t, sizeof t, format, value);
    Put(column, t);
  }
  void Dates(int level, int element, int created, int changed) {
    char a[48], b[48];
    ElementDatesText(W().unit, level, element, true, a, b, sizeof a);
    Put(created, a);
    Put(changed, b);
  }
  void Obsolete(int column, bool obsolete) {
    if (obsolete) Put(column, "Idejétmúlt!"_cp.c_str());
  }
  // Written as the list's next line; the buffer starts empty again.
  void Write() {
    text_[kLine] = 0;
    WriteListTextLine(text_);
    Clear();
  }

 private:
  char text_[kLine + 1];
};

void SegmentRead(int unit, int level, int element, int segment, void* buffer, int size) {
  std::memset(buffer, 0, static_cast<size_t>(size));
  int length = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, buffer, size, &length) != 0)
    std::memset(buffer, 0, static_cast<size_t>(size));
}

void NameCopy(char (&to)[21], const char* from) {
  std::memset(to, 0, sizeof to);
  std::memcpy(to, from, strnlen(from, 20));
}

// ---- the sections ----

enum WalkMode { kElementList = 1, kCostList = 2, kOtherList = 3 };

WalkMode ModeOf(CatalogueLineWriter writer) {
  if (writer == TextTerminalLine) return kElementList;
  if (writer == CostTerminalItem) return kCostList;
  return kOtherList;
}

std::string MakerName() {
  const char* name = datasources::ManufacturerChosenName();
  return name ? name : "";
}

// A new section of the element list: the page of the one before ends, the kind's page
// header with its column titles opens the next page, the title stands under it.
void TextSectionStart(int32_t kind, const std::string& title) {
  WriteListPageFooter();
  TextList().kind = kind;
  TextListWidthSet(kind);
  WriteListPageHeader();
  WriteCentredListLine(title.c_str());
  ListLineRuler('_');
  WriteListLine(0, WriteListPageHeader, WriteListPageFooter);
}

void CostSectionTitle(const std::string& title) {
  materialsedit::ListOutputState& o = materialsedit::ListOutput();
  BoundedStrCopy(o.groupTitle, title.c_str(), sizeof o.groupTitle);
}

// ---- the manufacturer terminal list ----

void TerminalGroupLine() {
  MakerLine line;
  const uint8_t* group = W().terminalGroup;
  line.Put(1, Bounded(W().name[0], 21));
  const int element = W().element[0];
  if (element > 0) {
    line.Dates(1, element, 229, 249);
    line.Number(269, "(%i)", group[0]);
    line.Number(273, "[%4i]", element);
  }
  line.Obsolete(217, group[1] != 0);
  line.Write();
}

std::string ConnectionLayout(uint8_t code) {
  std::string t = "[  -  ]";
  auto o = [&t](std::initializer_list<int> places) {
    for (int p : places) t[static_cast<size_t>(p)] = 'o';
  };
  switch (code) {
    case 1: o({2}); break;
    case 2: o({2, 4}); break;
    case 3: o({1, 2, 4}); break;
    default: o({1, 2, 4, 5}); break;
  }
  return t;
}

std::string FunctionMarks(uint8_t bits) {
  std::string t = "| . . . |";
  if (bits & 0x02) t[1] = 'B';
  if (bits & 0x04) t[3] = 'R';
  if (bits & 0x08) t[5] = "Á"_cp.c_str()[0];
  if (bits & 0x10) t[7] = 'S';
  return t;
}

void TerminalTypeLine() {
  MakerLine line;
  const terminalcatalogue::TypeDataRecord& t = terminalcatalogue::CurrentTypeData();
  line.Put(22, Bounded(W().name[1], 21));
  line.Put(43, Bounded(t.nominalCurrent, 11));
  line.Put(54, Bounded(t.nominalVoltage, 11));
  line.Put(65, Bounded(t.crossSection, 11));
  for (int i = 0; i < 3; ++i) {
    char size[32];
    std::snprintf(size, sizeof size, "%5.1f", static_cast<double>(At<float>(&t, offsetof(terminalcatalogue::TypeDataRecord, size) + 4 * i)));
    line.Put(76 + 6 * i, size);
  }
  line.Put(94, t.rail == 1 ? "TS 32" : t.rail == 2 ? "TS 35" : "-");
  line.Put(100, ConnectionLayout(t.wireCount));
  if (t.levels[0] > 1) line.Number(108, "[%iem]", t.levels[0]);
  if (t.functions) line.Put(115, FunctionMarks(t.functions));
  if (t.wireMin[0]) line.Put(130, "Amin=" + Bounded(t.wireMin, 11) + "mm2");
  if (t.wireMax[0]) line.Put(154, "Amax=" + Bounded(t.wireMax, 11) + "mm2");
  if (t.replacements[0].name[0]) {
    line.Put(178, "--->");
    for (int r = 0; r < terminalcatalogue::kTypeReplacements; ++r) {
      const terminalcatalogue::TypeReplacement& p = t.replacements[r];
      if (!p.name[0]) continue;
      if (r > 0) line.Write();
      line.Put(182, Bounded(p.name, sizeof p.name));
      line.Number(203, ":[%4i]", At<int32_t>(&p, 0));
    }
  }
  line.Obsolete(217, t.lifeCycle != 0);
  const int element = W().element[1];
  if (element > 0) {
    line.Dates(2, element, 229, 249);
    line.Number(269, "(%i)", t.maker);
    line.Number(279, "[%4i]", element);
  }
  line.Write();
}

void TerminalCodeLine() {
  MakerLine line;
  const uint8_t* c = W().terminalCode;
  line.Put(94, Bounded(W().codeText, 20));
  line.Put(115, Bounded(W().number, 15));
  line.Put(130, Bounded(reinterpret_cast<const char*>(c), 24));
  line.Put(154, Bounded(reinterpret_cast<const char*>(c + 24), 24));
  line.Put(178, Bounded(reinterpret_cast<const char*>(c + 48), 32));
  line.Number(210, "[%4i]", At<int32_t>(c, 80));
  line.Obsolete(217, c[117] != 0);
  const int element = W().element[2];
  if (element > 0) {
    line.Dates(3, element, 229, 249);
    line.Number(269, "(%i)", c[116]);
    line.Number(285, "[%4i]", element);
  }
  line.Write();
}

void ProgressOnly(int) {
  WalkLevelsClear();
  PageProgressAdvance(1);
}

bool LevelFlag(int level) { return W().current[level] != 0 && W().element[level] != -1; }

// ---- the accessory list ----

// A group's or a type's line: its name, and for a real element its dates, manufacturer
// code and element number; the obsolete mark from its data.
void AccessoryParentLine(int column, int level, int numberColumn, const char* name, int element, const uint8_t* data) {
  MakerLine line;
  line.Put(column, Bounded(name, 21));
  if (element > 0) {
    line.Dates(level, element, 188, 208);
    line.Number(228, "(%i)", data[0]);
    line.Number(numberColumn, "[%4i]", element);
  }
  line.Obsolete(176, data[1] != 0);
  line.Write();
}

void AccessoryItemLines(const AccessoryItem& item) {
  MakerLine line;
  const uint8_t* n = item.nominal;
  line.Put(43, Bounded(item.name, 21));
  for (const auto& [column, offset] : {std::pair{64, 0}, std::pair{88, 24}, std::pair{112, 48}}) {
    const std::string text = Bounded(reinterpret_cast<const char*>(n + offset), 24);
    if (!text.empty()) line.Put(column, text);
  }
  if (const double size = At<double>(n, 72); size != 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%7.2f", size);
    line.Put(136, text);
  }
  for (size_t a = 0; a < item.assignments.size(); ++a) {
    if (a == 0) line.Put(144, "--->");
    else line.Write();
    line.Put(148, Bounded(item.assignments[a].code, 20));
  }
  if (const int32_t package = At<int32_t>(n, 96); package > 0) line.Number(169, "[%4i]", package);
  line.Obsolete(176, n[105] != 0);
  if (item.element > 0) {
    line.Dates(3, item.element, 188, 208);
    line.Number(228, "(%i)", n[104]);
    line.Number(244, "[%4i]", item.element);
  }
  line.Write();
}

void AccessoryCost(int32_t unit, const AccessoryItem& item) {
  if (item.element <= 0) return;
  char number[16] = "";
  int length = 0;
  SegmentText15Read(unit, 3, item.element, number, &length);
  CostDataRead(unit, 3, item.element, 3);
  CostItemWrite(number);
}

}  // namespace

MakerListState& MakerList() {
  static MakerListState state;
  return state;
}

std::vector<AccessoryGroup>& AccessoryCatalogue() {
  static std::vector<AccessoryGroup> catalogue;
  return catalogue;
}

void ClearManufacturerCatalogue() {
  std::vector<AccessoryGroup>().swap(AccessoryCatalogue());
  MakerFunctionLists& f = FunctionLists();
  for (int k = 0; k < kFunctionKinds; ++k) {
    std::vector<terminalcatalogue::FunctionSetEntry>().swap(f.parts[k]);
    std::vector<terminalcatalogue::FunctionItemEntry>().swap(f.properties[k]);
  }
}

void LoadAccessoryCatalogue(int32_t unit, int32_t listElement) {
  const ChildList groups = ReadList(unit, 0, listElement, kTerminalList);
  for (int g = 0; g < groups.count; ++g) {
    if (Stopped()) return;
    AccessoryGroup group;
    group.element = groups.Element(g);
    NameCopy(group.name, groups.Name(g));
    SegmentRead(unit, 1, group.element, 3, group.data, sizeof group.data);
    const ChildList types = ReadList(unit, 1, group.element, kTerminalList);
    for (int t = 0; t < types.count; ++t) {
      // The group being built when the user stops is dropped.
      if (Stopped()) return;
      AccessoryType type;
      type.element = types.Element(t);
      NameCopy(type.name, types.Name(t));
      SegmentRead(unit, 2, type.element, 3, type.data, sizeof type.data);
      const ChildList codes = ReadList(unit, 2, type.element, kTerminalCodeForm);
      for (int c = 0; c < codes.count; ++c) {
        AccessoryItem item;
        item.element = codes.Element(c);
        NameCopy(item.name, codes.Name(c));
        if (terminalcatalogue::NominalDataRead(unit, item.element, item.nominal) != 0) std::memset(item.nominal, 0, sizeof item.nominal);
        const int32_t count = std::clamp(At<int32_t>(item.nominal, 100), 0, kAssignmentsMost);
        if (count > 0) {
          std::vector<terminalcatalogue::AssignedTerminalEntry> read(kAssignmentsMost);
          if (terminalcatalogue::AssignedTerminalsRead(unit, item.element, count, read.data()) == 0)
            item.assignments.assign(read.begin(), read.begin() + count);
        }
        type.items.push_back(std::move(item));
        ++W().itemCount;
      }
      group.types.push_back(std::move(type));
      ++W().itemCount;
    }
    AccessoryCatalogue().push_back(std::move(group));
    ++W().itemCount;
  }
}

void WriteAccessoryList(int32_t mode, int32_t unit) {
  for (const AccessoryGroup& group : AccessoryCatalogue()) {
    if (Stopped()) return;
    if (mode == kElementList) AccessoryParentLine(1, 1, 232, group.name, group.element, group.data);
    PageProgressAdvance(1);
    for (const AccessoryType& type : group.types) {
      if (Stopped()) return;
      if (mode == kElementList) AccessoryParentLine(22, 2, 238, type.name, type.element, type.data);
      PageProgressAdvance(1);
      for (const AccessoryItem& item : type.items) {
        if (Stopped()) return;
        if (mode == kElementList) AccessoryItemLines(item);
        else if (mode == kCostList) AccessoryCost(unit, item);
        PageProgressAdvance(1);
      }
    }
  }
}

void WriteTerminalList(int index) {
  if (LevelFlag(0)) TerminalGroupLine();
  if (LevelFlag(1)) TerminalTypeLine();
  if (index >= 0 && LevelFlag(2)) TerminalCodeLine();
  WalkLevelsClear();
  PageProgressAdvance(1);
}

void TerminalCatalogueListWalk(CatalogueLineWriter writer) {
  MakerListState& m = MakerList();
  CatalogueWalkState& w = W();
  const bool qualified = ListSourceKind() == kListSourceQualified;
  m.makerNumber = qualified ? GetTerminalManufacturerNumber(w.unit, nullptr) : 0;
  m.section = 0;
  w.makerTerminalData = m.makerNumber > 0 ? 1 : 0;
  if (m.makerNumber > 0 && !writer) ClearManufacturerCatalogue();
  PlainTerminalWalk(writer);
  if (m.makerNumber <= 0 || Stopped()) return;
  const WalkMode mode = ModeOf(writer);
  const std::string name = MakerName();
  const int32_t unit = w.unit;

  m.section = 5;
  if (mode == kElementList) {
    TextSectionStart(kTextListMakerTerminals, Text("Gyártó: "_cp.c_str()) + name);
    PlainTerminalWalk(WriteTerminalList);
  } else if (mode == kCostList) {
    CostSectionTitle(Text("Gyártó: "_cp.c_str()) + name);
    PlainTerminalWalk(writer);
  } else {
    // Another list (the dBASE table) has every terminal from the ordinary walk: a second
    // walk with its writer would repeat each record, so it only keeps the progress.
    PlainTerminalWalk(writer ? ProgressOnly : nullptr);
  }
  if (Stopped()) return;

  m.section = 6;
  if (mode == kElementList) TextSectionStart(kTextListMakerAccessories, Text("Gyártó tartozékok: "_cp.c_str()) + name);
  if (mode == kCostList) {
    if (materialsedit::ListOutput().lineCount < materialsedit::kListNotPaged) materialsedit::ListPageFooter();
    CostSectionTitle(Text("Gyártó tartozékok: "_cp.c_str()) + name);
  }
  if (!writer) LoadAccessoryCatalogue(unit, 2);
  else WriteAccessoryList(mode, unit);
  if (Stopped()) return;

  m.section = 7;
  if (!writer) {
    LoadFunctionLists(unit);
  } else {
    if (mode == kElementList) TextSectionStart(kTextListMakerFunctions, Text("Gyártó funkciók: "_cp.c_str()) + name);
    WriteFunctionLists(mode);
  }
  m.section = 0;
}
