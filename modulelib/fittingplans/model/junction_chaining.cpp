// The junction chaining engine: the lists of a place kept in the junction file, read and
// written by level, and the chaining run that rebuilds the working lists.
#include "fittingplans/junction_chaining.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "circuitshell/junction_list.h"
#include "core_connections.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "fittingplans/junction_lists.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "stores/catalogues.h"
#include "segbase.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kProjectBytes = 346120, kPotentialBytes = 25095, kChainingBytes = 278671, kTerminationBytes = 157780,
              kConnectionBytes = 163927;
constexpr int kOldEnd = 36;
constexpr int kEnd = 40;

struct Label {
  int32_t id;
  int32_t size;
  const char* text;
};
constexpr Label kLabels[12] = {
    {158, 32, "Potenciál lista készítése......"}, {159, 32, "Láncolási lista készítése......"},
    {160, 25, "Átkötések láncolása....."},        {161, 32, "Átkötések feldolgozás kész!...."},
    {163, 16, "Potenciál: ...."},                 {177, 16, "Láncolás: ....."},
    {178, 31, "Lekötési lista készítése......"},  {179, 15, "  Új elem: ..."},
    {180, 20, "  Törlölt elem: ..."},             {164, 14, "Lekötés: ...."},
    {165, 22, "Láncolási pont: ....."},           {166, 21, "Lekötési pont: ....."},
};

int16_t Count(const uint8_t* list) {
  int16_t count = 0;
  std::memcpy(&count, list + 5, sizeof count);
  return count;
}

void CountSet(uint8_t* list, int16_t count) { std::memcpy(list + 5, &count, sizeof count); }

uint8_t* Take(int bytes) {
  uint8_t* block = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)];
  if (block) std::memset(block, 0, static_cast<size_t>(bytes));
  return block;
}

void Show(int index) {
  ProgressInfoText(JunctionChaining().labels[index]);
}

// A list of the place read into its buffer (0 count when the segment is absent or short).
void ListRead(int level, int segment, uint8_t* list, int capacity, int entrySize) {
  std::memset(list, 0, kListHead);
  int length = 0;
  if (DataBaseSegmensRead(circuitshell::kJunctionUnit, level, JunctionPlaceElement(), segment, list, capacity, &length) < 0 ||
      length < kListHead) {
    std::memset(list, 0, kListHead);
    return;
  }
  const int16_t most = static_cast<int16_t>((length - kListHead) / entrySize);
  CountSet(list, std::clamp<int16_t>(Count(list), 0, most));
}

void Close(int unit) { DataBaseUnitClose(unit); }

// The designer learns which list stayed unstored (each list has its own text); the caller
// keeps the list's modified mark.
constexpr int kPotentialListUnwritten = 490, kChainingListUnwritten = 491, kTerminationListUnwritten = 492,
              kConnectionListUnwritten = 493;
bool Stored(int result, int message) {
  if (result == 0) return true;
  JunctionChaining().listWriteFailed = true;
  ErrorListAddMessage(message, -1, -1, -1);
  return false;
}

}  // namespace

JunctionChainingState& JunctionChaining() {
  static JunctionChainingState state;
  return state;
}

int32_t JunctionPlaceElement() { return FittingGeneration().currentElement; }

int JunctionListSegmentWrite(int level, int segment, const char* version, uint8_t* list, int entrySize) {
  std::memset(list, 0, 5);
  std::memcpy(list, version, std::min<size_t>(std::strlen(version), 4));
  int16_t count = std::max<int16_t>(Count(list), 0);
  CountSet(list, count);
  const int element = JunctionPlaceElement();
  int segments = 0;
  int lengths[256] = {};
  // A count that cannot be read leaves the segment unwritten.
  if (const int read = DataBaseGetSegmens(circuitshell::kJunctionUnit, level, element, &segments, lengths, 256); read < 0)
    return read;
  if (segments < segment) {
    const int result = DataBaseSetSegmens(circuitshell::kJunctionUnit, level, element, segment);
    if (result < 0) return result;
  }
  const int length = count > 0 ? count * entrySize + kListHead : 0;
  const int result = DataBaseSegmensWrite(circuitshell::kJunctionUnit, level, element, segment, list, length);
  return result < 0 ? result : 0;
}

int ChainJunctionPoints() {
  JunctionChainingState& j = JunctionChaining();
  JunctionChainingFree();
  j.projectList = Take(kProjectBytes);
  j.potentialList = Take(kPotentialBytes);
  j.chainingList = Take(kChainingBytes);
  j.terminationList = Take(kTerminationBytes);
  j.connectionList = Take(kConnectionBytes);
  if (!j.projectList || !j.potentialList || !j.chainingList || !j.terminationList || !j.connectionList) return -1;
  for (int i = 0; i < 12; ++i) {
    std::snprintf(j.labels[i], sizeof j.labels[i], "%s", cp1250::FromUtf8(kLabels[i].text).c_str());
    char text[64] = "";
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(kLabels[i].id), text, kLabels[i].size) > 0)
      std::snprintf(j.labels[i], static_cast<size_t>(kLabels[i].size), "%s", text);
  }
  j.newCount = j.deletedCount = 0;
  j.currentPotential = -1;
  int16_t state = 0;
  j.junctionState = DataBaseJellemzoRead(circuitshell::kJunctionUnit, 0, JunctionPlaceElement(), &state, 1) >= 0 ? state : 0;
  int32_t current = -1;
  circuitshell::JunctionProjectListRead(Places().currentIndex, j.projectList, &current);
  int16_t count = 0;
  std::memcpy(&count, j.projectList, sizeof count);
  return count > 0 ? 2 : -1;
}

void JunctionChainingFree() {
  JunctionChainingState& j = JunctionChaining();
  for (uint8_t** b : {&j.projectList, &j.potentialList, &j.chainingList, &j.terminationList, &j.connectionList}) {
    delete[] *b;
    *b = nullptr;
  }
}

int32_t ReadChainConnectionList() {
  JunctionChainingState& j = JunctionChaining();
  uint8_t* list = j.connectionList;
  if (!list) return 0;
  std::memset(list, 0, kListHead);
  int length = 0;
  if (DataBaseSegmensRead(circuitshell::kJunctionUnit, 2, JunctionPlaceElement(), 1, list, kConnectionBytes, &length) < 0 ||
      length < kListHead) {
    std::memset(list, 0, kListHead);
  } else {
    // The count is trusted no further than the entries the segment holds in its own form and
    // the buffer holds once widened.
    const bool current = std::memcmp(list, "V8.0", 5) == 0;
    const int stored = (length - kListHead) / (current ? kChainConnectionEntry : 2 * kOldEnd);
    const int16_t count = static_cast<int16_t>(std::clamp<int>(Count(list), 0, std::min(stored, kChainMost)));
    if (!current) {
      // The older list's ends of 36 bytes widen to 40-byte descriptors.
      for (int i = count - 1; i >= 0; --i) {
        uint8_t entry[2 * kOldEnd];
        std::memcpy(entry, list + kListHead + i * 2 * kOldEnd, sizeof entry);
        uint8_t* out = list + kListHead + i * kChainConnectionEntry;
        std::memset(out, 0, kChainConnectionEntry);
        std::memcpy(out, entry, kOldEnd);
        std::memcpy(out + kEnd, entry + kOldEnd, kOldEnd);
      }
      std::memcpy(list, "V8.0", 5);
    }
    CountSet(list, count);
  }
  int16_t state = 0;
  if (DataBaseJellemzoRead(circuitshell::kJunctionUnit, 2, JunctionPlaceElement(), &state, 1) < 0) state = 0;
  return state & 0xFF;
}

void WriteChainConnectionList() {
  if (!Stored(JunctionListSegmentWrite(2, 1, "V8.0", JunctionChaining().connectionList, kChainConnectionEntry),
              kConnectionListUnwritten))
    return;
  const int16_t written = 1;
  DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 2, JunctionPlaceElement(), &written, 1);
}

void WritePotentialList(int32_t working) {
  JunctionChainingState& j = JunctionChaining();
  if (j.potentialModified != 2) return;
  if (Stored(JunctionListSegmentWrite(working ? 3 : 1, 1, "V8.1", j.potentialList, kPotentialEntry),
             kPotentialListUnwritten))
    j.potentialModified = -1;
}

void WriteChainingList(int32_t potential, int32_t working) {
  JunctionChainingState& j = JunctionChaining();
  if (j.chainingModified != 2) return;
  if (Stored(JunctionListSegmentWrite(working ? 3 : 1, potential + 2, "V8.0", j.chainingList, kChainingEntry),
             kChainingListUnwritten))
    j.chainingModified = -1;
}

void WriteTerminationList(int32_t potential, int32_t working) {
  JunctionChainingState& j = JunctionChaining();
  if (j.terminationModified != 2) return;
  if (Stored(JunctionListSegmentWrite(working ? 4 : 2, potential + 2, "V8.0", j.terminationList, kTerminationEntry),
             kTerminationListUnwritten))
    j.terminationModified = -1;
}

void AcceptJunctionLists(int32_t reread) {
  JunctionChainingState& j = JunctionChaining();
  if (!JunctionBuffersHeld()) return;
  if (reread) ListRead(3, 1, j.potentialList, kPotentialBytes, kPotentialEntry);
  const int element = JunctionPlaceElement();
  DataBaseDeleteElem(circuitshell::kJunctionUnit, 1, element);
  DataBaseDeleteElem(circuitshell::kJunctionUnit, 2, element);
  const int16_t count = Count(j.potentialList);
  int16_t kept = 0;
  for (int i = 0; i < count; ++i) {
    uint8_t* entry = j.potentialList + kListHead + i * kPotentialEntry;
    if (entry[0] == 255) continue;
    ChainListsRead(i, 1);
    j.currentPotential = i;
    AcceptPotentialChanges(0);
    StorePotentialLists(kept, 0);
    if (kept != i) std::memmove(j.potentialList + kListHead + kept * kPotentialEntry, entry, kPotentialEntry);
    ++kept;
  }
  CountSet(j.potentialList, kept);
  j.potentialModified = 2;
  WritePotentialList(0);
}

void PotentialListRead(int32_t working) {
  JunctionChainingState& j = JunctionChaining();
  if (j.potentialList) ListRead(working ? 3 : 1, 1, j.potentialList, kPotentialBytes, kPotentialEntry);
}

void ChainListsRead(int32_t potential, int32_t working) {
  JunctionChainingState& j = JunctionChaining();
  if (!j.chainingList || !j.terminationList) return;
  ListRead(working ? 3 : 1, potential + 2, j.chainingList, kChainingBytes, kChainingEntry);
  ListRead(working ? 4 : 2, potential + 2, j.terminationList, kTerminationBytes, kTerminationEntry);
}

bool JunctionBuffersHeld() {
  const JunctionChainingState& j = JunctionChaining();
  return j.projectList && j.potentialList && j.chainingList && j.terminationList && j.connectionList;
}

void JunctionChainingLogAndShow(int index) {
  if (WorkerShowTexts()) HibaNaplo(kErrorPlainText, JunctionChaining().labels[index]);
  Show(index);
}

namespace {

void ReadWorkingLists(int potential) {
  JunctionChainingState& j = JunctionChaining();
  j.currentPotential = potential;
  ListRead(3, potential + 2, j.chainingList, kChainingBytes, kChainingEntry);
  j.chainingModified = -1;
  ListRead(4, potential + 2, j.terminationList, kTerminationBytes, kTerminationEntry);
  j.terminationModified = -1;
}

void StoreWorkingLists(int potential) {
  JunctionChainingState& j = JunctionChaining();
  j.chainingModified = j.terminationModified = 2;
  WriteChainingList(potential, 1);
  WriteTerminationList(potential, 1);
}

void AssignRoles() {
  AssignChainRoles();
  BalanceChainSlots();
  SplitChainsAtCableCores();
}

// The strips' two units: their connection-point tables and, for the kept slot order and
// the text zones of their neighbour connections, the connection-wire unit.
void CloseStripUnits() {
  Close(kConnectionPointsUnit);
  DataBaseUnitCloseQuiet(kConnectionWiresUnit);
}

void CloseChainingUnits() {
  Close(kAparatPointsUnit);
  CloseStripUnits();
  Close(circuitshell::kJunctionUnit);
}

}  // namespace

void JunctionChainingRun(int32_t compare, int32_t accept) {
  JunctionChainingState& j = JunctionChaining();
  if (!JunctionBuffersHeld()) {
    Close(circuitshell::kJunctionUnit);
    return;
  }
  j.newCount = j.deletedCount = 0;
  j.notAnalysedStop = false;
  WorkerKeepRunningSet(1);
  std::memset(j.potentialList, 0, kListHead);
  j.currentPotential = -1;
  JunctionChainingLogAndShow(0);
  if (j.junctionState <= 0) {
    char text[200] = "";
    LoadStringA(ModuleResourceInstance(), 308, text, sizeof text);
    HibaNaplo(kErrorPlainText, text);
    WorkerKeepRunningSet(0);
    j.notAnalysedStop = true;
    Close(circuitshell::kJunctionUnit);
    return;
  }
  const int element = JunctionPlaceElement();
  int16_t projectCount = 0;
  std::memcpy(&projectCount, j.projectList, sizeof projectCount);
  if (projectCount <= 0) {
    DataBaseDeleteElem(circuitshell::kJunctionUnit, 3, element);
    DataBaseDeleteElem(circuitshell::kJunctionUnit, 4, element);
    if (WorkerShowTexts()) ErrorListAddMessage(162, -1, -1, -1);
    Close(circuitshell::kJunctionUnit);
    return;
  }
  DataBaseDeleteElem(circuitshell::kJunctionUnit, 3, element);
  DataBaseDeleteElem(circuitshell::kJunctionUnit, 4, element);
  j.listWriteFailed = false;
  BuildPotentialList();
  const int16_t potentials = Count(j.potentialList);
  if (potentials <= 0) {
    Close(circuitshell::kJunctionUnit);
    return;
  }
  JunctionChainingLogAndShow(1);
  BuildAllChainingLists();
  if (WorkerKeepRunning()) {
    JunctionChainingLogAndShow(6);
    const int points = OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0);
    const int apparatus = points == -1 ? OpenAparatPointsFile(0) : -1;
    if (points != -1 || apparatus != -1) {
      ErrorListAddMessage(points != -1 ? points : apparatus, -1, -1, -1);
      Close(kConnectionPointsUnit);
      Close(circuitshell::kJunctionUnit);
      return;
    }
    // The strips are read as their pages show them: with their kept order and neighbour
    // connections from the connection-wire file (a file that cannot be had is told).
    OpenConnectionWireFile(kConnectionWiresUnit);
    BuildAllTerminationLists();
  }
  for (int i = 0; i < potentials && WorkerKeepRunning(); ++i) {
    ReadWorkingLists(i);
    if (Count(j.chainingList) <= 0) continue;
    CountChainFreeSlots();
    if (compare == 0) AssignRoles();
    StoreWorkingLists(i);
  }
  if (compare == 1) {
    ComparePotentialLists();
    const int16_t all = Count(j.potentialList);
    for (int i = 0; i < all; ++i) {
      if (!WorkerKeepRunning()) {
        CloseStripUnits();
        Close(circuitshell::kJunctionUnit);
        return;
      }
      ReadWorkingLists(i);
      CompareTerminationLists(i);
      CompareChainingLists(i);
      int16_t acceptedIndex = 0;
      std::memcpy(&acceptedIndex, j.potentialList + kListHead + i * kPotentialEntry + 1, sizeof acceptedIndex);
      if (acceptedIndex < 0) AssignRoles();
      StoreWorkingLists(i);
    }
  }
  if (accept == 1) {
    AcceptJunctionLists(0);
  } else {
    if (j.deletedCount > 0) ErrorListAddMessage(450, -1, -1, -1);
    if (j.newCount > 0) ErrorListAddMessage(451, -1, -1, -1);
  }
  JunctionChainingLogAndShow(2);
  BuildChainingList();
  j.potentialModified = 2;
  WritePotentialList(1);
  ReadChainConnectionList();
  // A list left unstored leaves the place unchained, its texts in the log.
  if (j.listWriteFailed) {
    ProgressStatusText("");
    CloseChainingUnits();
    return;
  }
  if (j.junctionState != 2) {
    const int16_t chained = 2;
    DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 0, element, &chained, 1);
    j.junctionState = 2;
  }
  Show(3);
  ProgressStatusText("");
  CloseChainingUnits();
}

void JunctionChainingUpdate() {
  const int32_t open = circuitshell::JunctionListOpen(1, 0);
  JunctionChaining().listOpenFailed = open > 0;
  if (open > 0) {
    ErrorListAddMessage(open, -1, -1, -1);
    return;
  }
  if (open != -1) return;
  // An empty project list still runs (the run stops on it); a buffer that could not be
  // had ends the update here.
  ChainJunctionPoints();
  if (!JunctionBuffersHeld()) {
    JunctionChainingFree();
    Close(circuitshell::kJunctionUnit);
    return;
  }
  const int32_t state = ReadChainConnectionList();
  if (state == 0) {
    JunctionChainingRun(0, 1);
  } else if (JunctionChaining().junctionState == 2) {
    Close(circuitshell::kJunctionUnit);
  } else {
    JunctionChainingRun(1, 0);
  }
  JunctionChainingFree();
}

void JunctionChainingUpdateInGeneration() {
  // A place whose junctions were never analysed, or whose junction list cannot be opened
  // (the open clears the keep-running word), stops its chaining run, not the generation
  // of its fitting plan; a Cancel of the user's stays, whether given during the run or
  // before it (the run sets the word afresh for itself).
  const bool running = WorkerKeepRunning();
  JunctionChainingState& j = JunctionChaining();
  j.notAnalysedStop = j.listOpenFailed = false;
  JunctionChainingUpdate();
  if (!running) WorkerKeepRunningSet(0);
  else if (j.notAnalysedStop || j.listOpenFailed) WorkerKeepRunningSet(1);
}

int32_t JunctionListOpenInGeneration(int32_t create) {
  const bool running = WorkerKeepRunning();
  const int32_t open = circuitshell::JunctionListOpen(create, 0);
  if (open > 0 && running) WorkerKeepRunningSet(1);
  return open;
}

void JunctionDataPrepare() {
  FittingGenerationState& g = FittingGeneration();
  if (g.chainingCurrent) return;
  JunctionChainingUpdateInGeneration();
  g.chainingCurrent = 1;
  // The wires the chaining made stay in memory for the device and cable steps, which
  // write them into the points they load; the chaining's other lists are let go.
  JunctionChainingState& j = JunctionChaining();
  JunctionChainingFree();
  // A list that could not be opened was reported by the update already.
  if (JunctionListOpenInGeneration(0) != -1) return;
  j.connectionList = Take(kConnectionBytes);
  if (j.connectionList) ReadChainConnectionList();
  Close(circuitshell::kJunctionUnit);
}

void JunctionDataRelease() {
  FittingGeneration().chainingCurrent = 0;
  JunctionChainingFree();
}

PlaceConnectionPass::PlaceConnectionPass() { JunctionDataPrepare(); }

PlaceConnectionPass::~PlaceConnectionPass() {
  if (points_) DataBaseUnitClose(kConnectionPointsUnit);
  if (wires_) DataBaseUnitClose(kConnectionWiresUnit);
  CoreConnectionsClear();
  JunctionDataRelease();
}

bool PlaceConnectionPass::Open() {
  const int error = OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0);
  if (error > 0) {
    ErrorListAddMessage(error, -1, -1, -1);
    return false;
  }
  points_ = true;
  wires_ = OpenConnectionWireFile(kConnectionWiresUnit) <= 0;
  return wires_;
}

int32_t ApplyPlaceJunctionWires(int32_t place, int32_t strip) {
  // A field that has no junction list yet has no chained wires: the editor goes on
  // without them and makes no list of its own.
  const int32_t open = circuitshell::JunctionListOpen(0, 1);
  if (open == 0) return 0;
  if (open != -1) return 1;
  // The five lists are had as the chaining has them, but only the connection list is read:
  // the editor shows the wires the last chaining made, it runs none itself.
  ChainJunctionPoints();
  if (JunctionChaining().connectionList) ReadChainConnectionList();
  Close(circuitshell::kJunctionUnit);
  ApplyChainWiresToTerminals(place, strip);
  JunctionChainingFree();
  return 0;
}

}  // namespace fittingplans
