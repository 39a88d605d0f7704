// The placed single-line symbols: the element groups that stand for a device's symbol
// (graphic type 640000, its device number in the group's "SingleLinePlace_V10.1" item),
// the plain single-line symbols bound to no device (200000, kind 5 in the group's
// "SymbolPlace_V10.0" item) and the cover page's compound placements (641000, named
// "PlanwiseElem", the device and the placement entry in its "CompoundPlace_V10.0"
// item); how
// they are identified and deleted, how a symbol's drawing comes into the paste buffer,
// and the page walks that keep the devices' records in step with the groups.
#pragma once

#include <cstdint>
#include <functional>

namespace modulelib {
struct PageMoveHooks;
struct SymbolGroupItem;
}  // namespace modulelib

namespace singleline {

// What the identification found.
constexpr int32_t kNoSingleLineElement = 0;
constexpr int32_t kDeviceSymbolElement = 1;
constexpr int32_t kPlainSymbolElement = 2;

constexpr int32_t kCompoundPlacementGroup = 641000;
constexpr char kCompoundPlacementName[] = "PlanwiseElem";
constexpr int32_t kCompoundPlacements = 12;
constexpr int32_t kCompoundPlacementBytes = 28;

// The element nearest to the entered point: 1 a device's symbol group, 2 a plain
// single-line symbol group, else 0. On 1 or 2 the group's header is in the work area and
// the group is the identified one.
int32_t IdentifySingleLineElement();
// The group that the identification (or the caller) made current; 0 none.
int32_t& IdentifiedSingleLineGroup();
// The kind (1 or 2) of the group at the address, its header read: 0 for any other.
int32_t SingleLineGroupKind(int32_t address);

// The identified group deleted, asking first (electrical message 587, `buttons` 3
// Yes/No/Cancel or 4 Yes/No) when the system asks before deletions, the group shown
// highlighted while asked when `highlight` is set. A device's group goes as a plain one
// (so that an undo brings a plain symbol back) and its device loses the symbol. 1 to go
// on (deleted, or No), 0 cancelled.
int32_t DeleteSingleLineSymbolGroup(int32_t kind, int32_t buttons, int32_t highlight);
// The group at the address drawn in the highlight colour, or normally again.
void SingleLineGroupShow(int32_t address, bool highlighted);
// The group deleted in one undo step without a question; a device's goes as a plain one
// and its device (when above 0) loses the symbol.
void SingleLineGroupRemove(int32_t kind, int32_t group, int32_t device);

// The symbol's drawing read into the paste buffer from its database (1-2048 the user's
// "Monoline.Msf" opened for the read as unit 5, above that element number - 2048 of the
// qualified single-line symbol database), its name taken, and the group built with the
// mirror bits: 0 when its database cannot be opened or read (nothing said), else 1.
int32_t LoadSingleLineSymbol(int32_t number, uint8_t mirror);

// The device's symbol group at the address put down again from its device's symbol
// (the record's single-line symbol and mirror bits, read from its database into the
// paste buffer and grouped by `build`, null the plain build) as a plain single-line
// symbol at the group's reference point and angle on the write layer: the group goes,
// the device loses its symbol (and goes when nothing else of it is placed), all in one
// undo step. The new group's address; 0 with a beep when the group names no device,
// the device cannot be read or its symbol's database cannot be read, nothing changed.
// The caller, whose selection may still hold the old group, redraws.
int32_t SingleLineDeviceSymbolReplace(int32_t group, void (*build)(uint8_t mirror));

// The plain symbol item of the group whose header was read last; false when it has none.
bool PlainSymbolItemRead(modulelib::SymbolGroupItem* item);

// The page walks over the drawing's groups: every device symbol writes its reference
// point, angle and the page into its device's record, every compound placement its
// point and angle and the page into its entry; the release takes the symbol or the
// placement off its device. Device numbers below 1 and entries outside 1-12 are passed
// over. The number of records reached.
int32_t StorePagePlacementsInDevices(int16_t page);
int32_t ReleasePagePlacementsOfDevices();

// The page moves of a module whose pages carry device symbols and compound placements:
// every page that moves gets its groups written into their devices under its new
// number, the page that is deleted releases them (the two walks above). Cleared (`set`
// false) only where they are these.
void PagePlacementHooksSet(modulelib::PageMoveHooks& hooks, bool set = true);

// After a block move: every device symbol of the page shown whose device's record does
// not yet hold the group's reference point, angle and this page gets them written. A
// record that cannot be read is passed over. The number of records written.
int32_t PlacedSymbolPositionsUpdate();

// The removal of a compound placement from its device (0 removed), which the module
// with the cover page's device functions installs while its data is set up (null takes
// it away); without one the release tells the user that the placement stays.
typedef int32_t (*CompoundPlacementRemoveProc)(int32_t apparatus, int32_t entry);
void CompoundPlacementRemoverSet(CompoundPlacementRemoveProc remove);

// What a compound placement group carries: its device and its entry (1-12).
struct CompoundPlacementOf {
  int32_t apparatus = 0;
  int32_t entry = 0;
};
#pragma pack(push, 1)
struct [[gnu::packed]] CompoundPlacementItem {
  int32_t apparatus;
  int32_t entry;
};
#pragma pack(pop)
static_assert(sizeof(CompoundPlacementItem) == 8);
constexpr char kCompoundPlacementItemName[] = "CompoundPlace_V10.0";
// The group whose header was read last, when it is a compound placement ("PlanwiseElem",
// type 641000, with its item).
bool CompoundPlacementRead(CompoundPlacementOf* placement);

// Calls `each` with the address and graphic type of every group start of the drawing up
// to its end as it was before the walk, which goes on where it was after each call (a
// call may delete its group or write behind the end). The number of calls.
int32_t SingleLineGroupStartsWalk(const std::function<void(int32_t address, int32_t type)>& each);

}  // namespace singleline
