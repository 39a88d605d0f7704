// The IED library read of the cover page module (`IedLibraryRead`: the structure, the
// device functions and the links by name) on generated library files of 1,000, 10,000
// and 100,000 logical nodes: logical devices of 100 nodes each, every node with two data
// of two attributes, a data set of two members naming the data of the node before it and
// a control block naming that data set; 100 device functions naming nodes. Against
// libxml2 reading the same file into its tree and walking every element and attribute.
// Both sides must find the same elements; the reader's tables must hold every row and
// resolve every member and data set link.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "checked_run.h"
#include "cp1250.h"
#include "iedlib/library_document.h"
#include "iedlib/library_tables.h"
#include "packed_field.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulelib;

namespace {

constexpr int kNodesPerDevice = 100, kFunctions = 100;

struct Generated {
  std::string linux;
  std::string windows;
  size_t elements = 0;  // of the whole document, its root too
};

// The library file of `nodes` logical nodes, made once a size.
const Generated& LibraryFile(int nodes) {
  static TempDrive drive;
  static Generated made[3];
  Generated& g = made[nodes >= 100000 ? 2 : nodes >= 10000 ? 1 : 0];
  if (!g.linux.empty()) return g;
  const std::string name = "Ied" + std::to_string(nodes) + ".Lib";
  g.linux = drive.Linux(name);
  g.windows = "C:\\" + name;
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n<VOLMARK-Ied>\r\n";
  text += "\t<PDevice name=\"BENCH\">\r\n";
  size_t elements = 2;
  char line[512];
  for (int n = 0; n < nodes; ++n) {
    const int device = n / kNodesPerDevice, inDevice = n % kNodesPerDevice;
    if (inDevice == 0) {
      std::snprintf(line, sizeof line, "\t\t<LDevice ldInst=\"LD%i\" desc=\"Eszköz %i\">\r\n", device, device);
      text += line;
      ++elements;
    }
    std::snprintf(line, sizeof line, "\t\t\t<LNode lnClass=\"%s\" lnInst=\"%i\">\r\n", inDevice == 0 ? "LLN0" : "PTOC",
                  inDevice);
    text += line;
    ++elements;
    if (inDevice > 0) {
      // Members naming the data of the node before (LLN0 has no instance number).
      const int before = inDevice - 1;
      const char* cls = before == 0 ? "LLN0" : "PTOC";
      std::snprintf(line, sizeof line,
                    "\t\t\t\t<GSEControl name=\"Gcb%i\" lnClass=\"PTOC\" lnInst=\"%i\" doName=\"DS%i\"/>\r\n"
                    "\t\t\t\t<DataSet name=\"DS%i\">\r\n"
                    "\t\t\t\t\t<FCDA lnClass=\"%s\" lnInst=\"%i\" doName=\"Op\" daName=\"general\"/>\r\n"
                    "\t\t\t\t\t<FCDA lnClass=\"%s\" lnInst=\"%i\" doName=\"Str\" daName=\"dirGeneral\"/>\r\n"
                    "\t\t\t\t</DataSet>\r\n",
                    inDevice, inDevice, inDevice, inDevice, cls, before, cls, before);
      text += line;
      elements += 4;
    }
    text +=
        "\t\t\t\t<DOI name=\"Op\" desc=\"Működés\">\r\n\t\t\t\t\t<DAI name=\"general\"/>\r\n\t\t\t\t\t<DAI "
        "name=\"q\"/>\r\n\t\t\t\t</DOI>\r\n"
        "\t\t\t\t<DOI name=\"Str\">\r\n\t\t\t\t\t<DAI name=\"general\"/>\r\n\t\t\t\t\t<DAI "
        "name=\"dirGeneral\"/>\r\n\t\t\t\t</DOI>\r\n\t\t\t</LNode>\r\n";
    elements += 6;
    if (inDevice == kNodesPerDevice - 1 || n == nodes - 1) text += "\t\t</LDevice>\r\n";
  }
  text += "\t</PDevice>\r\n";
  for (int f = 0; f < kFunctions; ++f) {
    std::snprintf(line, sizeof line,
                  "\t<Function>\r\n\t\t<ANSICode>%i</ANSICode>\r\n\t\t<Text>Funkció %i</Text>\r\n"
                  "\t\t<IECLNode lnClass=\"PTOC\" ldInst=\"LD%i\" lnInst=\"%i\"/>\r\n\t</Function>\r\n",
                  50 + f, f, f % (nodes / kNodesPerDevice), 1 + f % (kNodesPerDevice - 1));
    text += line;
    elements += 4;
  }
  text += "</VOLMARK-Ied>";
  const std::string cp = cp1250::FromUtf8(text);  // the reader's files are CP1250
  std::ofstream(g.linux, std::ios::binary) << cp;
  g.elements = elements;
  return g;
}

void BM_IedLibraryRead(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  const Generated& file = LibraryFile(nodes);
  AutomationReset();
  bool read = true;
  for (auto _ : state) read = read && IedLibraryRead(nullptr, file.windows.c_str());
  const IedLibraryTables& lib = IedLibrary();
  size_t members = 0, linked = 0;
  for (const LibraryDataSetRecord& set : lib.dataSets)
    for (int slot = 0; slot < 2; ++slot) members += PackedLoad(set.members + slot) != 0;
  for (const LibraryGooseControlBlockRecord& block : lib.controlBlocks) linked += block.dataSetId != 0;
  const size_t rows = lib.logicalDevices.size() + lib.nodes.size() + lib.controlBlocks.size() + lib.dataSets.size() +
                      lib.data.size() + lib.attributes.size();
  const size_t wantSets = static_cast<size_t>(nodes - (nodes + kNodesPerDevice - 1) / kNodesPerDevice);
  // The anchor counts the document's elements: the rows and members with the root, the
  // physical device and each function's four elements are those same elements.
  const size_t elements = rows + members + 2 + 4 * static_cast<size_t>(kFunctions);
  if (!read || lib.nodes.size() != static_cast<size_t>(nodes) || members != 2 * wantSets || linked != wantSets ||
      elements != file.elements)
    state.SkipWithError("the library was not read whole or its links were not resolved");
  // The document's elements less the functions' and the root and device wrappers.
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["nodes"] = static_cast<double>(lib.nodes.size());
  state.counters["members"] = static_cast<double>(members);
  IedLibraryTablesClear(IedLibrary());
}
BENCHMARK(BM_IedLibraryRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

size_t Walk(const xmlNode* node) {
  size_t count = 0;
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    ++count;
    for (const xmlAttr* a = node->properties; a; a = a->next) benchmark::DoNotOptimize(a->children);
    count += Walk(node->children);
  }
  return count;
}

void BM_IedLibraryLibxml2Anchor(benchmark::State& state) {
  const Generated& file = LibraryFile(static_cast<int>(state.range(0)));
  size_t elements = 0;
  for (auto _ : state) {
    xmlDoc* doc = xmlReadFile(file.linux.c_str(), nullptr, XML_PARSE_NONET);
    elements = doc ? Walk(xmlDocGetRootElement(doc)) : 0;
    xmlFreeDoc(doc);
  }
  if (elements != file.elements) state.SkipWithError("libxml2 did not find every element");
  state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_IedLibraryLibxml2Anchor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
