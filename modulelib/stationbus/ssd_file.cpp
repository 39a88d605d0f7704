// The SSD file writer: one streaming pass over the levels, their field bays and busbar
// bays, in the order the document gives them.
//
// The lists are walked once to sort their entries into the level and field (or busbar)
// they belong to, each in list order; the bays are then written from those buckets. This
// gives the same document as rewinding the whole list for every level, field index and
// type code, without walking it 30 times for each of the 255 field indexes of a level.
//
// Where the SCL schema rules otherwise than the plain order of the passes, the document
// follows the schema, so that every file validates: a bay's LNode elements come before
// its equipment, a PowerTransformer's type is "PTR" (its windings are "PTW"), and an
// LNode's iedName is the device designation made an IEC 61850 name.
//
// What would break the schema's rules is left out with a line in the error list: a
// terminal on a node without a level (it would name no voltage level; a transformer's
// winding is still written), a power transformer with no winding, a second device of one
// name in a bay, and a busbar whose bay name a field or another busbar of its level
// already has.
#include "stationbus/ssd_file.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "iec/equipment_type_kinds.h"
#include "iec/iec61850_entities.h"
#include "iec/voltage_levels.h"
#include "plans/error_log.h"
#include "stationbus/topology_lists.h"
#include "volmarkmain.h"
#include "win32_system.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

constexpr int kAttributeCapacity = 2048;
char g_attributes[kAttributeCapacity];
int g_spinner = 0;
// The substation of the file being written: its element is opened before its first
// voltage level, so that a model without one writes none (the schema wants a substation
// to hold something).
std::string g_substationName;
bool g_substationOpen = false;
std::string g_progressLabel;

constexpr int kFieldIndexCount = 255;   // 0..253 the fields, 254 the common plans
constexpr int kCommonPlansIndex = 254;
constexpr const char* kNominalVoltage[kIecVoltageLevelCount] = {
    "750", "400", "220", "120", "66", "45", "30", "20", "10", "6", "3", "0.4"};
constexpr const char kSpinner[] = {'|', '/', '-', '\\'};
// The messages of what the file leaves out, and the error list's continuation line.
constexpr int32_t kTransformerWithoutWinding = 2046, kTerminalLeftOut = 2049, kEquipmentNameTaken = 2050, kBusbarNameTaken = 2051;
constexpr int32_t kContinuationLine = -1024;

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

void AttributesClear() { xml::AddAttrib(g_attributes, "", "", kAttributeCapacity); }

bool Attribute(const char* name, const std::string& value) {
  return xml::AddAttrib(g_attributes, name, value.c_str(), kAttributeCapacity) != 0;
}

char SpinnerNext() { return kSpinner[g_spinner++ % 4]; }

std::string LevelName(int level) {
  if (level < 0 || level >= kIecVoltageLevelCount) return {};
  return Text(IecVoltageLevelsWorking().level[level].name);
}

// Level index of a node; a negative (none) never matches a level.
int NodeLevel(const NodeEntry& node) { return static_cast<int8_t>(node.status); }

bool IsTransformer(const SsdElement& e) { return std::strcmp(e.equipmentType, kPowerTransformerTypeCode) == 0; }

// A message of the writer about a device, with the device's designation below it.
void DeviceLeftOutLog(int32_t message, const SsdElement& e) {
  ErrorListAddMessage(message, 0, 0, 0);
  HibaNaplo(kContinuationLine, Printf("   =%s+%s-%s", Text(e.fieldIdentifier).c_str(), Text(e.placeDesignation).c_str(),
                                      Text(e.deviceName).c_str())
                                   .c_str());
}

// Whether a terminal can name the node: a busbar or field node of a level.
bool NodeHasLevel(const NodeEntry& node) {
  const int level = NodeLevel(node);
  if (level < 0 || level >= kIecVoltageLevelCount || node.group >= kFieldIndexCount) return false;
  return node.kind == kNodeRail || node.kind >= 2;
}

// A terminal slot of an element with its node, and whether its terminal is written.
struct SlotNode {
  int slot;
  NodeEntry node;
  bool terminal;
};

// The terminal slots of an element that refer to a node, in order. With `report` a
// number past the node list and a node without a level are logged.
std::vector<SlotNode> TerminalNodes(const SsdElement& element, bool report) {
  std::vector<SlotNode> out;
  const int slots = IsTransformer(element) ? 4 : 2;
  const int nodeCount = NodeRewind();
  if (element.terminalPage[0] <= 0) return out;
  for (int i = 0; i < slots; ++i) {
    const int32_t number = element.terminalNode[i];
    NodeEntry node;
    if (number > nodeCount) {
      if (report) {
        HibaNaplo(0, "System Error [SSD SQL 000]] -<Terminal> Number Error!");
        HibaNaplo(0, Printf("   -<ConductingEquipment>:+%s-%s", Text(element.fieldIdentifier).c_str(),
                            Text(element.deviceName).c_str())
                         .c_str());
      }
    } else if (NodeGet(number - 1, &node)) {
      const bool terminal = NodeHasLevel(node);
      if (!terminal && report) DeviceLeftOutLog(kTerminalLeftOut, element);
      out.push_back({i, node, terminal});
    }
    if (i + 1 >= kSsdTerminals || element.terminalPage[i + 1] <= 0) break;
  }
  return out;
}

// The rank of a primary element's code in the order of the bay: the power transformer
// first, then the other codes in table order; -1 for a code the table does not have.
int EquipmentRank(const SsdElement& element) {
  const std::string code = Text(element.equipmentType);
  if (code.empty()) return -1;
  if (code == kPowerTransformerTypeCode) return 0;
  int rank = 1;
  for (const EquipmentTypeKind& kind : EquipmentTypeKinds) {
    if (std::strcmp(kind.code, kPowerTransformerTypeCode) == 0) continue;
    if (code == kind.code) return rank;
    ++rank;
  }
  return -1;
}

// What one level holds: per field index the primary equipment (in bay order), the
// field nodes and the secondary devices; per busbar index the busbar nodes.
struct LevelBuckets {
  std::array<std::vector<size_t>, kFieldIndexCount> equipment, fieldNodes, secondary, busbarNodes;
  bool any = false;
};

// The name of the bay a field index opens with: that of its first child, "" for none.
std::string FieldBayName(const LevelBuckets& b, size_t field) {
  if (!b.secondary[field].empty()) return Text(Topology().elements[b.secondary[field][0]].fieldIdentifier);
  if (!b.equipment[field].empty()) return Text(Topology().elements[b.equipment[field][0]].fieldIdentifier);
  if (!b.fieldNodes[field].empty()) return Text(Topology().nodes[b.fieldNodes[field][0]].name);
  return {};
}

// A busbar whose bay name a field bay or an earlier busbar of its level has is left out:
// two bays of one name break the document. Its terminals are still written.
void BusbarNamesCheck(std::vector<LevelBuckets>& levels) {
  for (size_t v = 0; v < levels.size(); ++v) {
    LevelBuckets& b = levels[v];
    std::set<std::string> names;
    for (size_t field = 0; field < kFieldIndexCount; ++field) {
      const std::string name = FieldBayName(b, field);
      if (!name.empty()) names.insert(name);
    }
    for (size_t busbar = 0; busbar < kFieldIndexCount; ++busbar) {
      if (b.busbarNodes[busbar].empty()) continue;
      const std::string name = Text(Topology().nodes[b.busbarNodes[busbar][0]].name);
      if (names.insert(name).second) continue;
      b.busbarNodes[busbar].clear();
      ErrorListAddMessage(kBusbarNameTaken, 0, 0, 0);
      HibaNaplo(kContinuationLine, Printf("   %s (%s)", name.c_str(), LevelName(static_cast<int>(v)).c_str()).c_str());
    }
  }
}

std::vector<LevelBuckets> BucketsBuild() {
  std::vector<LevelBuckets> levels(kIecVoltageLevelCount);
  // Equipment goes into its bay by rank, each rank in list order.
  std::vector<std::pair<int, size_t>> ranked;
  SsdElementRewind();
  SsdElement element;
  for (size_t i = 0; SsdElementNext(&element); ++i) {
    const int level = element.voltageLevel;
    if (level < 0 || level >= kIecVoltageLevelCount || element.fieldIndex >= kFieldIndexCount) continue;
    LevelBuckets& b = levels[static_cast<size_t>(level)];
    if (element.flags & kSsdPrimary) {
      const int rank = EquipmentRank(element);
      if (rank >= 0) {
        ranked.emplace_back(rank, i);
        b.any = true;
      }
    }
    if (element.flags & kSsdOtherDevice) {
      b.secondary[element.fieldIndex].push_back(i);
      b.any = true;
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [rank, i] : ranked) {
    const SsdElement& e = Topology().elements[i];
    levels[static_cast<size_t>(e.voltageLevel)].equipment[e.fieldIndex].push_back(i);
  }
  NodeRewind();
  NodeEntry node;
  for (size_t i = 0; NodeNext(&node); ++i) {
    const int level = NodeLevel(node);
    if (level < 0 || level >= kIecVoltageLevelCount || node.group >= kFieldIndexCount) continue;
    LevelBuckets& b = levels[static_cast<size_t>(level)];
    if (node.kind == kNodeRail) b.busbarNodes[node.group].push_back(i);
    else if (node.kind >= 2) b.fieldNodes[node.group].push_back(i);
    else continue;
    b.any = true;
  }
  BusbarNamesCheck(levels);
  return levels;
}

// The "System Error" report of a device's logical nodes: its line and the detail line.
void LogicalNodeReport(const char* number, const char* detail, const SsdElement& e) {
  HibaNaplo(0, Printf("System Error [%s] -<lNode> Write Error!", number).c_str());
  HibaNaplo(0, Printf("   -<%s>:=%s+%s-%s [%i,%i]", detail, Text(e.fieldIdentifier).c_str(),
                      Text(e.placeDesignation).c_str(), Text(e.deviceName).c_str(), e.fieldNumber,
                      e.deviceNumber)
                   .c_str());
}

// The open level and bay of the pass, opened when their first child is about to come.
struct Opening {
  int level = 0;
  bool levelOpen = false;
  bool bayOpen = false;
  char levelName[16] = {};
};

bool LevelAndBayOpen(Opening& o, const std::string& bayName) {
  if (!o.levelOpen) {
    if (WriteSsdVoltageLevel(o.level, o.levelName)) return true;
    ProgressStatusText(Printf(" -%s... %skV [%c]", g_progressLabel.c_str(), kNominalVoltage[o.level],
                              SpinnerNext())
                           .c_str());
    o.levelOpen = true;
  }
  if (!o.bayOpen) {
    if (WriteSsdBayStart(bayName.c_str())) return true;
    ProgressStatusText(Printf(" -%s... %skV =%s [%c]", g_progressLabel.c_str(), kNominalVoltage[o.level],
                              bayName.c_str(), SpinnerNext())
                           .c_str());
    o.bayOpen = true;
  }
  return false;
}

bool Element(const char* name, const std::string& content) {
  return xml::Begin(name, g_attributes) != 0 || xml::WriteStatment(content.c_str(), 0) != 0 || xml::End(name, 0) != 0;
}

bool ConnectivityNodeWrite(const char* projectName, const Opening& o, const NodeEntry& node,
                           char prefix) {
  const std::string name = Printf("%c%i", prefix, node.number);
  AttributesClear();
  if (Attribute("name", name) ||
      Attribute("pathName", Printf("%s/%s/%s/%s", projectName, o.levelName, Text(node.name).c_str(),
                                   name.c_str())) ||
      xml::Begin("ConnectivityNode", g_attributes) != 0)
    return true;
  return WriteSsdPosition(node.page, node.x, node.y) || xml::End("ConnectivityNode", 1) != 0;
}

bool EquipmentWrite(const char* projectName, const SsdElement& e) {
  const bool transformer = IsTransformer(e);
  const char* tag = transformer ? "PowerTransformer" : "ConductingEquipment";
  AttributesClear();
  if (Attribute("name", Text(e.deviceName)) ||
      Attribute("type", transformer ? "PTR" : Text(e.equipmentType)) || xml::Begin(tag, g_attributes) != 0)
    return true;
  return WriteSsdPosition(e.symbolPage, e.symbolX, e.symbolY) || WriteSsdTerminal(projectName, e) ||
         xml::End(tag, 1) != 0;
}

// The field bay of one field index on the open level. True on a writer failure.
bool FieldBayWrite(const char* projectName, Opening& o, const LevelBuckets& b, int field) {
  o.bayOpen = false;
  std::vector<SsdElement>& elements = Topology().elements;
  for (size_t i : b.secondary[static_cast<size_t>(field)]) {
    if (LevelAndBayOpen(o, Text(elements[i].fieldIdentifier))) return true;
    if (WriteSsdLogicalNodes(elements[i])) elements[i].flags |= kSsdExported;
  }
  std::set<std::string> names;
  for (size_t i : b.equipment[static_cast<size_t>(field)]) {
    // The schema wants a power transformer to hold a winding.
    if (IsTransformer(elements[i]) && TerminalNodes(elements[i], false).empty()) {
      DeviceLeftOutLog(kTransformerWithoutWinding, elements[i]);
      continue;
    }
    if (!names.insert(Text(elements[i].deviceName)).second) {
      DeviceLeftOutLog(kEquipmentNameTaken, elements[i]);
      continue;
    }
    if (LevelAndBayOpen(o, Text(elements[i].fieldIdentifier))) return true;
    if (EquipmentWrite(projectName, elements[i])) return true;
    elements[i].flags |= kSsdExported;
  }
  for (size_t i : b.fieldNodes[static_cast<size_t>(field)]) {
    const NodeEntry& node = Topology().nodes[i];
    if (LevelAndBayOpen(o, Text(node.name))) return true;
    if (ConnectivityNodeWrite(projectName, o, node, 'L')) return true;
  }
  return o.bayOpen && xml::End("Bay", 1) != 0;
}

bool BusbarBayWrite(const char* projectName, Opening& o, const LevelBuckets& b, int busbar) {
  o.bayOpen = false;
  for (size_t i : b.busbarNodes[static_cast<size_t>(busbar)]) {
    const NodeEntry& node = Topology().nodes[i];
    if (LevelAndBayOpen(o, Text(node.name))) return true;
    if (ConnectivityNodeWrite(projectName, o, node, 'B')) return true;
  }
  return o.bayOpen && xml::End("Bay", 1) != 0;
}

bool LevelWrite(const char* projectName, int level, const LevelBuckets& b) {
  ProgressStatusText(Printf(" -%s... [%c]", g_progressLabel.c_str(), SpinnerNext()).c_str());
  if (!b.any) return false;
  Opening o;
  o.level = level;
  if (FieldBayWrite(projectName, o, b, kCommonPlansIndex)) return true;
  for (int field = 0; field < kCommonPlansIndex; ++field)
    if (FieldBayWrite(projectName, o, b, field)) return true;
  for (int busbar = 0; busbar < kFieldIndexCount; ++busbar)
    if (BusbarBayWrite(projectName, o, b, busbar)) return true;
  return o.levelOpen && xml::End("VoltageLevel", 1) != 0;
}

bool DocumentStart(const char* projectName, const char* plantName1, const char* plantName2,
                   const char* designerName, int32_t errorCount) {
  const ApplDllVezMu* host = ModuleHost();
  const bool cyrillic = host && std::strcmp(host->RcLanguageSuffix, "Rus") == 0;
  if ((cyrillic ? xml::HeaderCyrillic() : xml::Header()) != 0) return true;
  AttributesClear();
  if (Attribute("xmlns", kSclNamespace) || Attribute("xmlns:xsi", kSchemaInstanceNamespace) ||
      Attribute("version", "2007") || Attribute("revision", "A") || xml::Begin("SCL", g_attributes) != 0)
    return true;
  SYSTEMTIME now{};
  GetSystemTime(&now);
  char date[64] = {};
  DateString(date, now, 16);
  const std::string comments[] = {
      "TarvoCAD 'Planwise System' IEC 61850 SSD file export.",
      Printf("   'Planwise System' IEC 61850 export modul version: %s", kSsdExportVersion),
      Printf("       Project: %s", projectName),
      Printf("    Substation: %s %s", plantName1, plantName2),
      Printf("      Designer: %s", designerName),
      "   " + ModuleString(25015) + ": " + date,
      Printf("   %s: %i.", ModuleString(25008).c_str(), errorCount),
  };
  for (const std::string& c : comments)
    if (xml::Comment(c.c_str()) != 0) return true;
  AttributesClear();
  if (Attribute("id", projectName) || Attribute("toolID", "TarvoCAD VOLMARK") ||
      xml::XmlEmptyElementWrite("Header", g_attributes) != 0)
    return true;
  return false;
}

bool SubstationOpen() {
  if (g_substationOpen || g_substationName.empty()) return false;
  g_substationOpen = true;
  AttributesClear();
  return Attribute("name", g_substationName) || xml::Begin("Substation", g_attributes) != 0;
}

}  // namespace

void SsdIedName(const SsdElement& element, char* out, int size) {
  if (size <= 0) return;
  std::string designation = Text(element.fieldIdentifier);
  designation.append("+").append(Text(element.placeDesignation)).append("-").append(Text(element.deviceName));
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const int capacity = size - 1 < 64 ? size - 1 : 64;
  int n = 0;
  for (char c : designation) {
    if (n == 0 && !letter(c)) continue;   // a name begins with a letter
    if (n >= capacity) break;
    out[n++] = letter(c) || (c >= '0' && c <= '9') ? c : '_';
  }
  out[n] = 0;
  if (n == 0) std::snprintf(out, static_cast<size_t>(size), "IED");
}

bool WriteSsdVoltageLevel(int level, char* levelName) {
  if (level < 0 || level >= kIecVoltageLevelCount) return true;
  const IecVoltageLevelEntry& entry = IecVoltageLevelsWorking().level[level];
  std::snprintf(levelName, 16, "%s", LevelName(level).c_str());
  if (SubstationOpen()) return true;
  AttributesClear();
  if (Attribute("name", levelName) || xml::Begin("VoltageLevel", g_attributes) != 0) return true;
  char value[64] = {};
  VoltageValueText(value, sizeof value, entry.voltage);
  AttributesClear();
  return Attribute("multiplier", Text(entry.prefix)) || Attribute("unit", Text(entry.unit)) ||
         Element("Voltage", value);
}

bool WriteSsdBayStart(const char* bayName) {
  AttributesClear();
  return Attribute("name", bayName) || xml::Begin("Bay", g_attributes) != 0;
}

bool WriteSsdPosition(int page, double x, double y) {
  const std::pair<const char*, std::string> positions[] = {
      {"page", Printf("%i", page)}, {"x", Printf("%.2f", x)}, {"y", Printf("%.2f", y)}};
  for (const auto& [type, value] : positions) {
    AttributesClear();
    if (Attribute("type", type) || Element("Private", value)) return true;
  }
  return false;
}

bool WriteSsdTerminal(const char* projectName, const SsdElement& element) {
  const bool transformer = IsTransformer(element);
  for (const auto& [slot, node, terminal] : TerminalNodes(element, true)) {
    if (!transformer && !terminal) continue;
    if (transformer) {
      AttributesClear();
      if (Attribute("name", Printf("W%i", slot)) || Attribute("type", kPowerTransformerTypeCode) ||
          xml::Begin("TransformerWinding", g_attributes) != 0)
        return true;
      if (!terminal) {
        if (xml::End("TransformerWinding", 1) != 0) return true;
        continue;
      }
    }
    const std::string level = LevelName(NodeLevel(node));
    const std::string reference = Printf("%c%i", node.kind == kNodeRail ? 'B' : 'L', node.number);
    AttributesClear();
    if (Attribute("connectivityNode",
                  Printf("%s/%s/%s/%s", projectName, level.c_str(), Text(node.name).c_str(), reference.c_str())) ||
        Attribute("substationName", projectName) || Attribute("voltageLevelName", level) ||
        Attribute("bayName", Text(node.name)) || Attribute("cNodeName", reference) ||
        xml::XmlEmptyElementWrite("Terminal", g_attributes) != 0)
      return true;
    if (transformer && xml::End("TransformerWinding", 1) != 0) return true;
  }
  return false;
}

bool WriteSsdLogicalNode(const SsdElement& element, const LogicalDevice& device,
                         const LogicalNode& node) {
  char iedName[80] = {};
  SsdIedName(element, iedName, sizeof iedName);
  AttributesClear();
  if (Attribute("lnInst", Printf("%i", node.SEQ)) || Attribute("lnClass", node.LN_GRP_TYPE) ||
      Attribute("iedName", iedName) || Attribute("ldInst", device.NAME))
    return true;
  if (!node.DESCRIPTION.empty() && Attribute("desc", node.DESCRIPTION)) return true;
  return xml::XmlEmptyElementWrite("LNode", g_attributes) != 0;
}

bool WriteSsdLogicalNodes(const SsdElement& element) {
  PhysicalDevice physical;
  try {
    physical.LoadByFieldApparat(element.fieldNumber, element.deviceNumber);
  } catch (...) {
    LogicalNodeReport("SSD001", "Phisycal Device Query error", element);
    return false;
  }
  if (physical.ID <= 0) {
    LogicalNodeReport("SSD002", "Phisycal Device not found", element);
    return false;
  }
  std::vector<LogicalDevice> devices;
  try {
    LogicalDevice prototype;
    prototype.SetOrderBy("NAME");
    devices = prototype.Query(prototype.columnNames[0] + "=?", {SqlValue::Of(physical.ID)});
  } catch (...) {
    LogicalNodeReport("SSD003", "Logical Device List Query error", element);
    return false;
  }
  for (const LogicalDevice& device : devices) {
    std::vector<LogicalNode> nodes;
    try {
      LogicalNode prototype;
      prototype.SetOrderBy("NAME");
      nodes = prototype.Query("WHERE " + prototype.columnNames[0] + "=?", {SqlValue::Of(device.ID)});
    } catch (...) {
      LogicalNodeReport("SSD004", "lNODE List Query error", element);
      return false;
    }
    // LLN0 first, then LPHD, then the others, each group in name order.
    for (int group = 0; group < 3; ++group)
      for (const LogicalNode& node : nodes) {
        const int of = node.LN_GRP_TYPE == "LLN0" ? 0 : node.LN_GRP_TYPE == "LPHD" ? 1 : 2;
        if (of == group && WriteSsdLogicalNode(element, device, node)) return false;
      }
  }
  return true;
}

bool WriteSsdFile(const char* projectName, const char* path, const char* plantName1,
                  const char* plantName2, const char* designerName, int32_t errorCount) {
  if (xml::Open(path) != 0) return false;
  // A large document: its lines go to the file in blocks, a failure shows by Close.
  xml::XmlWriteInBlocks();
  g_spinner = 0;
  g_substationName = projectName ? projectName : "";
  g_substationOpen = false;
  bool failed = DocumentStart(projectName, plantName1, plantName2, designerName, errorCount);
  char label[27] = {};
  ModuleStringCopy(25016, label, sizeof label, "SSD fájl exportálása......"_cp);
  g_progressLabel = label;
  if (!failed) {
    const std::vector<LevelBuckets> levels = BucketsBuild();
    for (int level = 0; level < kIecVoltageLevelCount && !failed; ++level)
      failed = LevelWrite(projectName, level, levels[static_cast<size_t>(level)]);
  }
  if (!failed) failed = (g_substationOpen && xml::End("Substation", 1) != 0) || xml::End("SCL", 1) != 0;
  g_substationName.clear();
  g_substationOpen = false;
  // Only a whole document replaces the last one.
  if (failed) {
    xml::XmlDiscard();
    return false;
  }
  return xml::Close() == 0;
}

}  // namespace stationbus
