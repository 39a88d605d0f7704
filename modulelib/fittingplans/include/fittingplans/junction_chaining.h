// The junction chaining of a mounting place: the five lists of the place in memory and
// in the project's junction file (working and accepted levels), the chaining run over
// them and its entry for the fitting plan generation.
#pragma once

#include <cstdint>

#include "win32.h"

namespace fittingplans {

constexpr int kProjectJunctionEntry = 169;
constexpr int kPotentialEntry = 49;
constexpr int kChainingEntry = 136;
constexpr int kTerminationEntry = 77;
constexpr int kChainConnectionEntry = 80;
constexpr int kListHead = 7;   // 5-byte version text and int16 count

// The run's lists and state; the buffers are zero-filled per run.
struct JunctionChainingState {
  uint8_t* projectList = nullptr;       // 346,120 bytes
  uint8_t* potentialList = nullptr;     // 25,095
  uint8_t* chainingList = nullptr;      // 278,671
  uint8_t* terminationList = nullptr;   // 157,780
  uint8_t* connectionList = nullptr;    // 163,927
  int32_t currentPotential = -1;
  int32_t newCount = 0;
  int32_t deletedCount = 0;
  int32_t junctionState = 0;            // 0 not analysed, 1 analysed, 2 chained
  int32_t potentialModified = -1;
  int32_t chainingModified = -1;
  int32_t terminationModified = -1;
  int32_t view = 1;
  // The run stopped on a place never analysed (it cleared the keep-running word itself).
  bool notAnalysedStop = false;
  // A list of the run could not be stored: the place is not marked chained.
  bool listWriteFailed = false;
  // The update could not open the junction list (its code is in the error list).
  bool listOpenFailed = false;
  char labels[12][32] = {};
};
JunctionChainingState& JunctionChaining();

// The element of the current place in the junction file.
int32_t JunctionPlaceElement();

// 2 when the place's project list has entries, -1 when not or when a buffer could not be
// had (the caller frees the buffers with JunctionChainingFree).
int ChainJunctionPoints();
void JunctionChainingFree();
// All five buffers are there (the steps that use them do nothing otherwise).
bool JunctionBuffersHeld();
void JunctionChainingRun(int32_t compare, int32_t accept);
void JunctionChainingUpdate();
// The update as a generation runs it: a place whose junctions were never analysed, or
// whose junction list cannot be opened, ends its own chaining, not the generation.
void JunctionChainingUpdateInGeneration();
// The junction list opened for a step of the fitting generation, without a message box
// (the caller tells a failure in the error list): a list that cannot be opened ends that
// step of the place, not the generation.
int32_t JunctionListOpenInGeneration(int32_t create);
void AcceptJunctionLists(int32_t reread);
int32_t ReadChainConnectionList();
void WriteChainConnectionList();
void WritePotentialList(int32_t working);
void WriteChainingList(int32_t potential, int32_t working);
void WriteTerminationList(int32_t potential, int32_t working);
// Stores a list image (version text, count, entries) as segment `segment` of the place's
// element: raises the element's segment count first; 0 stored, else the failing result.
// The potential list, and one potential's chaining and termination lists, read from the
// working (1) or accepted (0) levels into the run's buffers (count 0 when absent).
void PotentialListRead(int32_t working);
void ChainListsRead(int32_t potential, int32_t working);
int JunctionListSegmentWrite(int level, int segment, const char* version, uint8_t* list, int entrySize);

// A step's label (0-11) as a plain log line while the progress texts are shown, and as the
// information line.
void JunctionChainingLogAndShow(int index);

// The workers of the junction point dialog under the shared processing dialog: the
// chaining run of the current place (keeping the accepted lists' order when the compare
// word is set), and the wires made from the lists as they stand. Each writes its own log;
// with findings the dialog stays open with their count.
int32_t& JunctionChainingCompare();
DWORD WINAPI JunctionChainingWorker(LPVOID);
DWORD WINAPI ChainAllPotentialsWorker(LPVOID);

// The fitting generation's preparation of the place's chaining and its release.
void JunctionDataPrepare();
void JunctionDataRelease();

// A pass over the current place's strips or cables: the place's chaining made current and
// its connection-point and connection-wire files opened by Open (true when both are; a
// failure of the connection-point file is in the error list); when the holder goes the
// files are closed, the table of connected cores cleared and the chaining let go.
class PlaceConnectionPass {
 public:
  PlaceConnectionPass();
  ~PlaceConnectionPass();
  PlaceConnectionPass(const PlaceConnectionPass&) = delete;
  PlaceConnectionPass& operator=(const PlaceConnectionPass&) = delete;
  bool Open();

 private:
  bool points_ = false;
  bool wires_ = false;
};

}  // namespace fittingplans
