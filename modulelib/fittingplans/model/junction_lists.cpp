// The views of the run's list buffers, the labels of the log lines and the reading and
// storing of one potential's lists.
#include "fittingplans/junction_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/worker.h"
#include "plans/error_log.h"
#include "stores/designations.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {
constexpr int kProjectCountMost = 2048;
}

JunctionListView<PotentialEntry> PotentialList() { return {JunctionChaining().potentialList, kPotentialCapacity}; }
JunctionListView<ChainEntry> ChainList() { return {JunctionChaining().chainingList, kChainMost}; }
JunctionListView<TerminationEntry> TerminationList() { return {JunctionChaining().terminationList, kChainMost}; }
JunctionListView<ChainConnectionEntry> ConnectionList() { return {JunctionChaining().connectionList, kChainMost}; }

int ProjectJunctionCount() {
  const uint8_t* list = JunctionChaining().projectList;
  if (!list) return 0;
  int16_t count = 0;
  std::memcpy(&count, list, sizeof count);
  return count < 0 ? 0 : std::min<int>(count, kProjectCountMost);
}

ProjectJunctionEntry& ProjectJunction(int i) {
  return reinterpret_cast<ProjectJunctionEntry*>(JunctionChaining().projectList + 8)[i];
}

const char* JunctionLabelText(int label) {
  // The labels' buffers are filled with dots behind their text; the lines show the text.
  static char stripped[12][32];
  const char* text = JunctionChaining().labels[label];
  size_t n = strnlen(text, 31);
  while (n > 0 && text[n - 1] == '.') --n;
  std::memcpy(stripped[label], text, n);
  stripped[label][n] = 0;
  return stripped[label];
}

void PotentialDisplayName(const PotentialEntry& p, char* out, size_t size) {
  const std::string name(p.name, strnlen(p.name, sizeof p.name));
  const std::string second(p.second, strnlen(p.second, sizeof p.second));
  std::snprintf(out, size, "%s%s%s", name.c_str(), second.empty() ? "" : " :", second.c_str());
}

namespace {
void Prefixed(void (*prefix)(char*), const char* text, size_t size, char* out, size_t outSize) {
  char buffer[64] = "";
  prefix(buffer);
  std::strncat(buffer, text, std::min(size, sizeof buffer - 2 - std::strlen(buffer)));
  std::snprintf(out, outSize, "%s", buffer);
}
}  // namespace

void DevicePrefixed(const char* text, size_t size, char* out, size_t outSize) {
  Prefixed(AppendDevicePrefix, text, size, out, outSize);
}
void StripPrefixed(const char* text, size_t size, char* out, size_t outSize) {
  Prefixed(AppendTerminalStripPrefix, text, size, out, outSize);
}

void JunctionLogLine(const char* text) {
  HibaNaplo(kErrorPlainText, text);
  ProgressStatusText(text);
}

void ReadPotentialListLevel(int working) {
  JunctionChainingState& j = JunctionChaining();
  PotentialListRead(working);
  j.potentialModified = -1;
}

void ReadPotentialLists(int potential, int working) {
  JunctionChainingState& j = JunctionChaining();
  j.currentPotential = potential;
  ChainListsRead(potential, working);
  j.chainingModified = -1;
  j.terminationModified = -1;
}

void StorePotentialLists(int potential, int working) {
  JunctionChainingState& j = JunctionChaining();
  j.chainingModified = j.terminationModified = 2;
  WriteChainingList(potential, working);
  WriteTerminationList(potential, working);
}

}  // namespace fittingplans
