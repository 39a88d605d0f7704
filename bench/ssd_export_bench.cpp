// The SSD file of a generated substation (every voltage level of the model, 200 bays,
// 2,000 pieces of equipment with their terminals, the bays' connectivity nodes and the
// busbars) written by the module's SSD writer against libxml2's xmlTextWriter writing
// the same document from the same element and node lists, in the same run: the same
// elements, attributes, comments and order, indented by tabs. The two files must be the
// same byte for byte: each case compares the document its own runs left with the
// other side's, written once after them.
#include <benchmark/benchmark.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "checked_run.h"
#include "bench_folder.h"
#include "iec/equipment_type_kinds.h"
#include "iec/fixed_text_copy.h"
#include "iec/voltage_levels.h"
#include "stationbus/ssd_file.h"
#include "temp_drive.h"
#include "stationbus/topology_lists.h"

using namespace modulelib;

namespace {

constexpr int kBays = 200, kEquipmentPerBay = 10, kNodesPerBay = 6;
const char* const kCodes[] = {"CBR", "DIS", "CTR", "VTR", "DIS", "CBR", "SAR", "CAB", "PTW", "IFL"};

struct Model {
  TempDrive drive;
  bool ready = false;
};

Model& Substation() {
  static Model m;
  if (m.ready) return m;
  IecVoltageLevelsDefault();
  stationbus::Topology() = stationbus::TopologyLists{};
  for (int level = 0; level < kIecVoltageLevelCount; ++level) {
    stationbus::NodeEntry busbar{};
    busbar.group = static_cast<uint8_t>(level);
    busbar.status = static_cast<uint8_t>(level);
    std::snprintf(busbar.name, sizeof busbar.name, "S%i", level + 1);
    busbar.kind = stationbus::kNodeRail;
    busbar.number = 0;
    busbar.page = 1;
    busbar.x = level;
    stationbus::Topology().nodes.push_back(busbar);
  }
  for (int bay = 0; bay < kBays; ++bay) {
    const int level = bay % kIecVoltageLevelCount;
    char field[17];
    std::snprintf(field, sizeof field, "H%03i", bay + 1);
    const int32_t firstNode = static_cast<int32_t>(stationbus::Topology().nodes.size()) + 1;
    for (int n = 0; n < kNodesPerBay; ++n) {
      stationbus::NodeEntry node{};
      node.group = static_cast<uint8_t>(bay);
      node.status = static_cast<uint8_t>(level);
      FixedTextCopy(node.name, field);
      node.kind = stationbus::kNodeWire;
      node.number = n;
      node.page = static_cast<int16_t>(bay + 2);
      node.x = 10.0 * n;
      node.y = 100.0;
      stationbus::Topology().nodes.push_back(node);
    }
    for (int e = 0; e < kEquipmentPerBay; ++e) {
      stationbus::SsdElement element{};
      element.flags = stationbus::kSsdPrimary;
      element.fieldIndex = static_cast<uint8_t>(bay);
      element.fieldNumber = static_cast<uint8_t>(bay + 1);
      element.voltageLevel = static_cast<int8_t>(level);
      FixedTextCopy(element.fieldIdentifier, field);
      FixedTextCopy(element.placeDesignation, "A1");
      std::snprintf(element.deviceName, sizeof element.deviceName, "Q%i", e + 1);
      FixedTextCopy(element.equipmentType, kCodes[e]);
      const int terminals = std::strcmp(kCodes[e], "PTW") == 0 ? 3 : 2;
      for (int t = 0; t < terminals; ++t) {
        element.terminalNode[t] = t == 0 && e == 0 ? level + 1 : firstNode + (e + t) % kNodesPerBay;
        element.terminalPage[t] = static_cast<int16_t>(bay + 2);
      }
      element.symbolPage = static_cast<int16_t>(bay + 2);
      element.symbolX = 20.0 * e;
      element.symbolY = 80.5;
      stationbus::Topology().elements.push_back(element);
    }
  }
  m.ready = true;
  return m;
}

// The anchor: the same document through xmlTextWriter.
struct Anchor {
  xmlTextWriterPtr w;
  void Attr(const char* name, const std::string& value) {
    xmlTextWriterWriteAttribute(w, BAD_CAST name, BAD_CAST value.c_str());
  }
  void Text(const char* name, const char* type, const std::string& value) {
    xmlTextWriterStartElement(w, BAD_CAST name);
    if (type) Attr("type", type);
    xmlTextWriterWriteString(w, BAD_CAST value.c_str());
    xmlTextWriterEndElement(w);
  }
  void Position(int page, double x, double y) {
    char v[64];
    std::snprintf(v, sizeof v, "%i", page);
    Text("Private", "page", v);
    std::snprintf(v, sizeof v, "%.2f", x);
    Text("Private", "x", v);
    std::snprintf(v, sizeof v, "%.2f", y);
    Text("Private", "y", v);
  }
  void Terminal(const stationbus::NodeEntry& node) {
    const char* level = IecVoltageLevelsWorking().level[node.status].name;
    char ref[16];
    std::snprintf(ref, sizeof ref, "%c%i", node.kind == stationbus::kNodeRail ? 'B' : 'L', node.number);
    xmlTextWriterStartElement(w, BAD_CAST "Terminal");
    Attr("connectivityNode", std::string("Bench/") + level + "/" + node.name + "/" + ref);
    Attr("substationName", "Bench");
    Attr("voltageLevelName", level);
    Attr("bayName", node.name);
    Attr("cNodeName", ref);
    xmlTextWriterEndElement(w);
  }
  void Node(const stationbus::NodeEntry& node, const char* level, char prefix) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%i", prefix, node.number);
    xmlTextWriterStartElement(w, BAD_CAST "ConnectivityNode");
    Attr("name", name);
    Attr("pathName", std::string("Bench/") + level + "/" + node.name + "/" + name);
    Position(node.page, node.x, node.y);
    xmlTextWriterEndElement(w);
  }
};

int Rank(const stationbus::SsdElement& e) {
  if (std::strcmp(e.equipmentType, "PTW") == 0) return 0;
  int rank = 1;
  for (const EquipmentTypeKind& kind : EquipmentTypeKinds) {
    if (std::strcmp(kind.code, "PTW") == 0) continue;
    if (std::strcmp(kind.code, e.equipmentType) == 0) return rank;
    ++rank;
  }
  return -1;
}

// The comment lines of our last document, between the SCL tag and the header, with
// their line ends as libxml2 writes them.
std::string& OurComments() {
  static std::string comments;
  return comments;
}

void OurCommentsTake(const std::string& document) {
  const size_t from = document.find('>', document.find("<SCL")) + 1;
  const size_t to = document.rfind('\n', document.find("<Header"));
  std::string lines = document.substr(from, to + 1 - from);
  lines.erase(std::remove(lines.begin(), lines.end(), '\r'), lines.end());
  OurComments() = lines;
}

void AnchorWrite(const char* path) {
  const stationbus::TopologyLists& t = stationbus::Topology();
  // The same grouping as the writer: per level and field the equipment by type order,
  // per level and group the nodes, each in list order.
  std::vector<size_t> order(t.elements.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const stationbus::SsdElement &x = t.elements[a], &y = t.elements[b];
    if (x.voltageLevel != y.voltageLevel) return x.voltageLevel < y.voltageLevel;
    const int fx = (x.fieldIndex + 1) % 255, fy = (y.fieldIndex + 1) % 255;
    if (fx != fy) return fx < fy;
    return Rank(x) < Rank(y);
  });
  xmlBufferPtr buffer = xmlBufferCreate();
  Anchor a{xmlNewTextWriterMemory(buffer, 0)};
  xmlTextWriterSetIndent(a.w, 1);
  xmlTextWriterSetIndentString(a.w, BAD_CAST "\t");
  xmlTextWriterStartDocument(a.w, "1.0", "windows-1250", "yes");
  xmlTextWriterStartElement(a.w, BAD_CAST "SCL");
  a.Attr("xmlns", stationbus::kSclNamespace);
  a.Attr("xmlns:xsi", stationbus::kSchemaInstanceNamespace);
  a.Attr("version", "2007");
  a.Attr("revision", "A");
  // The module's comments name the hour of the export: the anchor writes those of our
  // document as they stand.
  xmlTextWriterWriteRaw(a.w, BAD_CAST OurComments().c_str());
  xmlTextWriterStartElement(a.w, BAD_CAST "Header");
  a.Attr("id", "Bench");
  a.Attr("toolID", "TarvoCAD VOLMARK");
  xmlTextWriterEndElement(a.w);
  xmlTextWriterStartElement(a.w, BAD_CAST "Substation");
  a.Attr("name", "Bench");
  size_t at = 0;
  for (int level = 0; level < kIecVoltageLevelCount; ++level) {
    const IecVoltageLevelEntry& entry = IecVoltageLevelsWorking().level[level];
    xmlTextWriterStartElement(a.w, BAD_CAST "VoltageLevel");
    a.Attr("name", entry.name);
    char value[32];
    VoltageValueText(value, sizeof value, entry.voltage);
    xmlTextWriterStartElement(a.w, BAD_CAST "Voltage");
    a.Attr("multiplier", "k");
    a.Attr("unit", "V");
    xmlTextWriterWriteString(a.w, BAD_CAST value);
    xmlTextWriterEndElement(a.w);
    while (at < order.size() && t.elements[order[at]].voltageLevel == level) {
      const uint8_t field = t.elements[order[at]].fieldIndex;
      xmlTextWriterStartElement(a.w, BAD_CAST "Bay");
      a.Attr("name", t.elements[order[at]].fieldIdentifier);
      for (; at < order.size() && t.elements[order[at]].voltageLevel == level &&
             t.elements[order[at]].fieldIndex == field;
           ++at) {
        const stationbus::SsdElement& e = t.elements[order[at]];
        const bool transformer = std::strcmp(e.equipmentType, "PTW") == 0;
        xmlTextWriterStartElement(a.w, BAD_CAST(transformer ? "PowerTransformer" : "ConductingEquipment"));
        a.Attr("name", e.deviceName);
        a.Attr("type", transformer ? "PTR" : e.equipmentType);
        a.Position(e.symbolPage, e.symbolX, e.symbolY);
        for (int s = 0; s < (transformer ? 4 : 2) && e.terminalPage[s] > 0; ++s) {
          if (transformer) {
            xmlTextWriterStartElement(a.w, BAD_CAST "TransformerWinding");
            char winding[12];
            std::snprintf(winding, sizeof winding, "W%i", s);
            a.Attr("name", winding);
            a.Attr("type", "PTW");
          }
          a.Terminal(t.nodes[static_cast<size_t>(e.terminalNode[s] - 1)]);
          if (transformer) xmlTextWriterEndElement(a.w);
        }
        xmlTextWriterEndElement(a.w);
      }
      for (const stationbus::NodeEntry& node : t.nodes)
        if (node.kind >= 2 && node.group == field && node.status == level) a.Node(node, entry.name, 'L');
      xmlTextWriterEndElement(a.w);
    }
    for (const stationbus::NodeEntry& node : t.nodes)
      if (node.kind == stationbus::kNodeRail && node.status == level) {
        xmlTextWriterStartElement(a.w, BAD_CAST "Bay");
        a.Attr("name", node.name);
        a.Node(node, entry.name, 'B');
        xmlTextWriterEndElement(a.w);
      }
    xmlTextWriterEndElement(a.w);
  }
  xmlTextWriterEndDocument(a.w);
  xmlFreeTextWriter(a.w);
  // What libxml2 cannot be told: lines end in CR LF, the declaration closes with " ?>"
  // and no line end follows the root, as the module writes them. One pass over the text,
  // then one write.
  const char* text = reinterpret_cast<const char*>(xmlBufferContent(buffer));
  size_t length = static_cast<size_t>(xmlBufferLength(buffer));
  if (length > 0 && text[length - 1] == '\n') --length;  // the module ends on the root's end tag
  std::string out;
  out.reserve(length + length / 16);
  const char* declarationEnd = std::strstr(text, "?>");
  for (size_t i = 0; i < length; ++i) {
    if (text + i == declarationEnd) out += ' ';
    if (text[i] == '\n') out += '\r';
    out += text[i];
  }
  xmlBufferFree(buffer);
  FILE* f = std::fopen(path, "wb");
  if (!f) return;
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char block[65536];
    for (size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, got);
    std::fclose(f);
  }
  return bytes;
}

// Empty when the two documents are the same byte for byte, else where they part.
std::string Difference(const std::string& ours, const std::string& anchor) {
  if (ours == anchor) return {};
  size_t at = 0;
  while (at < ours.size() && at < anchor.size() && ours[at] == anchor[at]) ++at;
  const size_t from = at > 60 ? at - 60 : 0;
  auto shown = [&](const std::string& text) {
    std::string out;
    for (char c : text.substr(from, 120)) out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
    return out;
  };
  return "the documents part at byte " + std::to_string(at) + " of " + std::to_string(ours.size()) + "/" +
         std::to_string(anchor.size()) + ": ours [" + shown(ours) + "] anchor [" + shown(anchor) + "]";
}

// Both sides' documents, the same byte for byte; false (and the case stopped) otherwise.
bool SameDocuments(benchmark::State& state, const std::string& ours, const std::string& anchor) {
  const std::string why = ours.empty() ? "our document was not written" : Difference(ours, anchor);
  if (why.empty()) return true;
  state.SkipWithError(why.c_str());
  return false;
}

// The document the timed writes left against the anchor's, written once after them.
void BM_SsdWriter(benchmark::State& state) {
  Model& m = Substation();
  std::filesystem::remove(m.drive.Linux("bench.Ssd"));
  for (auto _ : state) stationbus::WriteSsdFile("Bench", "C:\\bench.Ssd", "", "", "", 0);
  const std::string ours = FileBytes(m.drive.Linux("bench.Ssd"));
  OurCommentsTake(ours);
  const std::string path = m.drive.Linux("anchor.Ssd");
  AnchorWrite(path.c_str());
  if (!SameDocuments(state, ours, FileBytes(path))) return;
  state.counters["bytes"] = static_cast<double>(ours.size());
}
BENCHMARK(BM_SsdWriter)->Unit(benchmark::kMillisecond);

void BM_SsdLibxml2Anchor(benchmark::State& state) {
  Model& m = Substation();
  const std::string path = m.drive.Linux("anchor.Ssd");
  stationbus::WriteSsdFile("Bench", "C:\\bench.Ssd", "", "", "", 0);
  const std::string ours = FileBytes(m.drive.Linux("bench.Ssd"));
  OurCommentsTake(ours);
  for (auto _ : state) AnchorWrite(path.c_str());
  // The anchor writes the same document, byte for byte.
  const std::string anchor = FileBytes(path);
  if (!SameDocuments(state, ours, anchor)) return;
  state.counters["bytes"] = static_cast<double>(anchor.size());
}
BENCHMARK(BM_SsdLibxml2Anchor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
