// The entry layouts of a place's junction lists (the project junction list read from the
// analysis, the potential, chaining, termination and connection lists stored by the
// chaining) and the work over them: building the lists, the chain roles and ties, the
// comparison with the accepted lists, the wires made from the chains and their writing
// into the loaded fitting data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fittingplans/junction_chaining.h"
#include "grafik_record.h"
#include "win32.h"

namespace fittingplans {

#pragma pack(push, 1)

// One connection point wherever a list stores it. Kind 2 (device point) uses the names
// and the triple; kind 3 (strip terminal) the place, page, position and the bytes at 8..14
// and 25..29; kind 1 (cable core) the cable number, core number and core end.
struct [[gnu::packed]] JunctionPointDescriptor {
  uint8_t kind;            // 0 none, 1 core, 2 device point, 3 strip terminal; 255 no tie; 64 empty end
  // A cable core (kind 1) as the plan analysis stores it, the layout a terminal slot
  // holds it in: number the field of the cable's file, page the place of the mark,
  // position the cable, pointName[0] the break number and pointName[1] the core.
  uint8_t number;          // kind 3 place, kind 1 the cable's field
  uint8_t carried;
  uint8_t copied;          // copied into the termination when tied
  int16_t page;            // kind 3: page of the circuit-diagram junction; kind 1: place
  int16_t position;        // kind 3: terminal position (1-1022); kind 1: cable
  char designation[17];    // kind 2; kind 3: column, row, rail, -, shift, level, group
  char pointName[9];       // kind 2; kind 3: number label (5 bytes); kind 1: core at [1]
  int16_t apparatus;
  int16_t part;            // -1: a terminal of the apparatus's own terminal list
  int16_t point;
};
static_assert(sizeof(JunctionPointDescriptor) == 40);
static_assert(offsetof(JunctionPointDescriptor, designation) == 8);
static_assert(offsetof(JunctionPointDescriptor, pointName) == 25);
static_assert(offsetof(JunctionPointDescriptor, apparatus) == 34);

struct [[gnu::packed]] ProjectJunctionEntry {
  uint8_t group;
  uint8_t head1;
  int16_t busWire;         // -1 none
  uint8_t head4;
  int16_t page;
  uint8_t column;
  uint8_t row;
  JunctionPointDescriptor point[4];
};
static_assert(sizeof(ProjectJunctionEntry) == kProjectJunctionEntry);

struct [[gnu::packed]] PotentialEntry {
  uint8_t state;           // 0 unchanged, 1 new, 2 changed, 255 deleted
  int16_t accepted;        // index in the accepted list, -1 none
  int16_t first;           // the group's project list entries
  int16_t last;
  char name[18];
  char second[9];
  int16_t kind;            // >= 1 bus wire + 1; -1 strip junction; -2..-5 see kPotential*
  uint8_t rail;
  uint8_t column;
  uint8_t row;
  int16_t place;
  int16_t page;
  int16_t triple[3];       // device: apparatus, part, point; cable: cable, core, core end
};
static_assert(sizeof(PotentialEntry) == kPotentialEntry);
static_assert(offsetof(PotentialEntry, kind) == 34);
static_assert(offsetof(PotentialEntry, place) == 39);
static_assert(offsetof(PotentialEntry, triple) == 43);

struct [[gnu::packed]] ChainEntry {
  uint8_t state;           // 0, 1 new, 255 deleted
  char name[17];
  char second[9];
  char tieName[17];
  char tieSecond[9];
  uint8_t role;
  int8_t freeSlots;
  int8_t tieIndex;
  JunctionPointDescriptor point;
  JunctionPointDescriptor tie;  // kind 255: untied
};
static_assert(sizeof(ChainEntry) == kChainingEntry);
static_assert(offsetof(ChainEntry, role) == 53);
static_assert(offsetof(ChainEntry, point) == 56);
static_assert(offsetof(ChainEntry, tie) == 96);

struct [[gnu::packed]] TerminationEntry {
  uint8_t state;
  uint8_t zero[8];
  char name[17];
  char second[9];
  int8_t freeSlots;
  int8_t ties;
  JunctionPointDescriptor point;
};
static_assert(sizeof(TerminationEntry) == kTerminationEntry);
static_assert(offsetof(TerminationEntry, freeSlots) == 35);
static_assert(offsetof(TerminationEntry, point) == 37);

struct [[gnu::packed]] ChainConnectionEntry {
  JunctionPointDescriptor end[2];
};
static_assert(sizeof(ChainConnectionEntry) == kChainConnectionEntry);

#pragma pack(pop)

constexpr uint8_t kPointCore = 1, kPointDevice = 2, kPointStrip = 3, kPointNoTie = 255, kPointEmptyEnd = 64;
// The end reference a chained wire gives a cable core whose other end is a device point,
// or a text target (kinds 6 and 7); its name and second name are the target's.
constexpr int16_t kChainedDeviceEnd = 253, kChainedTextEnd = 250;
constexpr int16_t kPotentialStrip = -1, kPotentialDeviceStrip = -2, kPotentialDevice = -3, kPotentialCable = -4,
                  kPotentialCableStrip = -5;
constexpr int kPotentialMost = 510;
constexpr int kPotentialCapacity = 512;  // the buffer's entries; runs fill it to kPotentialMost
constexpr int kChainMost = 2049;

// The strip terminal's bytes inside the descriptor.
inline uint8_t& StripColumn(JunctionPointDescriptor& d) { return reinterpret_cast<uint8_t&>(d.designation[0]); }
inline uint8_t& StripRow(JunctionPointDescriptor& d) { return reinterpret_cast<uint8_t&>(d.designation[1]); }
inline uint8_t& StripRail(JunctionPointDescriptor& d) { return reinterpret_cast<uint8_t&>(d.designation[2]); }
inline uint8_t& StripShift(JunctionPointDescriptor& d) { return reinterpret_cast<uint8_t&>(d.designation[4]); }
inline uint8_t& StripLevel(JunctionPointDescriptor& d) { return reinterpret_cast<uint8_t&>(d.designation[5]); }
inline uint8_t& StripGroup(JunctionPointDescriptor& d) { return reinterpret_cast<uint8_t&>(d.designation[6]); }
inline uint8_t& CoreEnd(JunctionPointDescriptor& d) { return reinterpret_cast<uint8_t&>(d.pointName[1]); }

// A list image in one of the run's buffers: version text, int16 count at 5, entries at 7.
template <typename Entry>
struct JunctionListView {
  uint8_t* image;
  int capacity;
  int16_t Count() const;
  void CountSet(int count);
  Entry& operator[](int i) const { return reinterpret_cast<Entry*>(image + kListHead)[i]; }
};
template <typename Entry>
int16_t JunctionListView<Entry>::Count() const {
  int16_t count = 0;
  __builtin_memcpy(&count, image + 5, sizeof count);
  // A stored count is trusted no further than the buffer holds.
  return count < 0 ? 0 : count > capacity ? static_cast<int16_t>(capacity) : count;
}
template <typename Entry>
void JunctionListView<Entry>::CountSet(int count) {
  const int16_t c = static_cast<int16_t>(count < 0 ? 0 : count);
  __builtin_memcpy(image + 5, &c, sizeof c);
}

JunctionListView<PotentialEntry> PotentialList();
JunctionListView<ChainEntry> ChainList();
JunctionListView<TerminationEntry> TerminationList();
JunctionListView<ChainConnectionEntry> ConnectionList();
int ProjectJunctionCount();
ProjectJunctionEntry& ProjectJunction(int i);

// The run's labels (Part of the state's label table), without the dots of their buffers.
enum JunctionLabel : int {
  kLabelPotentialList = 0, kLabelChainingList, kLabelChaining, kLabelDone, kLabelPotential, kLabelChain,
  kLabelTerminationList, kLabelNew, kLabelDeleted, kLabelTermination, kLabelChainPoint, kLabelTerminationPoint,
};
const char* JunctionLabelText(int label);
// The potential's display name: name, and " :" + second name when there is one.
void PotentialDisplayName(const PotentialEntry& p, char* out, size_t size);
// Device prefix + text, strip prefix + text.
void DevicePrefixed(const char* text, size_t size, char* out, size_t outSize);
void StripPrefixed(const char* text, size_t size, char* out, size_t outSize);
// Log and status line: a plain log line also shown as the status line.
void JunctionLogLine(const char* text);

// The lists of potential `k` in the working (1) or accepted (0) levels; the store of the
// current ones in the working levels.
void ReadPotentialLists(int potential, int working);
void StorePotentialLists(int potential, int working);
void ReadPotentialListLevel(int working);

// List building.
void BuildPotentialList();
void AddPotentialFromGroup(int first, int last);
void BuildAllChainingLists();
void BuildChainingListOfPotential(int potential);
void StripTerminalName(int place, int position, int rail, int shift, int level, const char* label, char* name,
                       char* second);
void CountChainFreeSlots();
void CountTerminationFreeSlots();
void BuildTerminationList(int potential);
void BuildAllTerminationLists();
void SortPotentialList();
void SortTerminationList();
void AddStripTerminations(int page, int column, int row, int place, int rail);
void AddGroupTerminations(int terminal, int place, int rail);
void AddStripTermination(int terminal, int level, int hasLevels, int place, int rail);
void AddTerminalDeviceTerminations(int terminal, int level);
void AddDeviceTermination(const JunctionPointDescriptor& slotPoint);
void AddWiredStripTerminations(int terminal, int level, int exceptPosition);
void CollectPotentialTerminations(int potential);

// Chain roles and ties.
constexpr int kSortAscending = 32101, kSortDescending = 32102;
// The direction of a sort by name ("DirectionSortABCBox"): the dialog's parameter is the
// int that holds the checked button, kSortAscending or kSortDescending; IDOK when chosen.
INT_PTR CALLBACK DirectionSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int ChainRoleSlotsNeeded(int role);
int FindFreeTermination(int kindA, int kindB);
// A termination with room: strip terminals first for a cable core, device points first else.
int PreferredTermination(bool core);
void AttachTermination(int entry, int termination, int role, int nextRole);
void DetachTermination(int entry, int role, int nextRole);
void AssignChainRoles();
void BalanceChainSlots();
void SplitChainsAtCableCores();
int SortChainingList(int mode);
int MoveChainEntry(int from, int to, HWND owner);
// The role pair tables of the dialog's join and tie buttons: the new roles, or false when
// the pair has none (the button is disabled, the action beeps).
bool ChainJoinResult(int role, int nextRole, int* newRole, int* newNext);
bool ChainTerminationToggleAllowed(int entry);
int ToggleChainJoin(int entry);
int ToggleChainTermination(int entry, int termination);
void AcceptPotentialChanges(int redraw);
// The role of entry i for the wires and the display: terminal groups of a strip junction
// folded against their neighbours.
int ChainFoldedRole(int entry);
bool ChainNeighbourAdjacent(int entry, int neighbour);
// The chain's selection that the dialog and the edits share.
int32_t& ChainSelection();
// The dialog's redraw of its chain and termination lists after an accepting edit.
void ChainListsRedrawHookSet(void (*hook)());
int32_t& TerminationSelection();

// Comparison with the accepted lists.
void ComparePotentialLists();
void CompareTerminationLists(int potential);
void CompareChainingLists(int potential);

// Wires from the chains and their writing into the loaded data.
void BuildChainingList();
void AddChainConnectionEnd(int end, const JunctionPointDescriptor* point, int state);
void ApplyChainWiresToDevicePoints(int apparatus, int target);
// The terminal table in the point buffer is the one of `rail` of `place`.
void ApplyChainWiresToTerminals(int place, int rail);
// The chained wires of core `core` of the current cable (its number in the kept current
// cable) written into side `side` (0 or 1) of the core records of the loaded cable record.
// True when a chained wire wrote that side.
bool ApplyChainWiresToFittingWires(int core, int side);

// The chaining-list settings of "User.ini" (section "LancolasList" and the attribute
// sections): the defaults built in, the image read from the file, the current values.
struct ChainingListSettings {
  int32_t generate = 1;
  int32_t pageUpright = 1;
  int32_t pageDirection = 1;
  double headerDistance = 7.0;
  TextAttrib headerText{};
  TextAttrib tableText{};
  double titleLabelOffset = 1.5;
  TextAttrib nameText{};
  double titleNameOffset = 25.0;  // never stored: the default at every start
  double rowDistance = 5.0;
  LineAttrib frameLine{};
  LineAttrib wireLine{};
  double wireSymbolWidth = 10.0;
  TextAttrib pointText{};
  TextAttrib deletedText{};
  TextAttrib newText{};
  double nameWidth = 24.0;
  double nameOffset = 1.5;
  double secondWidth = 12.0;
  double secondOffset = 1.5;
  double valueStep = 0.5;
};
ChainingListSettings& CurrentChainingListSettings();
ChainingListSettings ChainingListSettingsDefaults();
// The next load reads the file again (a test's fresh module life).
void ChainingListSettingsForget();
// The chaining list pages of the current place after its fitting plan; the kind when the
// generation kind draws none, a message id when the junction file cannot be had, else 0.
int32_t DrawChainingListPages(int32_t kind);

}  // namespace fittingplans
