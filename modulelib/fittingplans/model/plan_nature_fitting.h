// The plan-nature work of the fitting plans: the fitting data of a place built from the
// work files (place_data.cpp), compared with the same place of the reference project and
// reported into the run's log (plan_nature_compare.cpp, plan_nature_report.cpp), the runs
// over the places with the reference project opened beside the current one
// (plan_nature_run.cpp) and the change marks drawn on the pages (change_marks.cpp).
#pragma once

#include <cstdint>

#include "fittingplans/fitting_place_data.h"
#include "fittingplans/fitting_plans.h"
#include "plan_nature.h"

namespace modulelib {
struct AparatPointEntry;
struct ConnectionReferenceGroup;
struct ConnectionPointEntry;
}  // namespace modulelib

namespace fittingplans {

// The two compare lists: built from the current and from the reference project.
FittingPlaceList& CurrentPlaceList();
FittingPlaceList& ReferencePlaceList();

// The block of the active plan-nature mode as the run took it (mode byte 1: "BreakDown",
// else "Construction"), and the mode byte itself.
struct ChangeMarkStyleState {
  uint8_t mode = 0;
  uint8_t block[221] = {};
  const PlanNatureMethod& Method() const;
};
ChangeMarkStyleState& ChangeMarkStyle();
// Takes the active block from the electrical record's plan-nature record.
void ChangeMarkStyleTake();
// The mode byte of the plan-nature record (0 without one).
uint8_t PlanNatureModeByte();

// Builds the place's record; target 1 appends it to the current list, 0 to the reference
// list, anything else drops it.
void BuildFittingPlaceData(int32_t target, int32_t place, int32_t fieldIndex, const char* designation,
                           const char* title);
void AppendFittingPlaceData(FittingPlaceList& list, const FittingPlaceData& record);
// A place that is not planned gets its junctions chained before it is built.
void EnsureJunctionChains();

// The builders, each over the record under construction.
void CollectPlaceDevices(FittingPlaceData& record);
void CollectPlaceStrips(FittingPlaceData& record);
// One device from its apparatus record and point data; false when the record cannot be read.
bool BuildFittingDevice(FittingDevice& device, int32_t apparatus, int32_t placement, int32_t placementByte);
void FillDevicePartPoints(FittingDevicePart& part, const FittingDevice& device, int32_t apparatus);
void CollectPlaceBusWires(FittingPlaceData& record);
// The cables of every field with an end at the current place (per rail when the place
// takes its cables by rail); `rail` -1 takes any rail of the place.
void CollectPlaceCables(FittingPlaceData& record);
void CollectFieldCablesAtPlace(FittingPlaceData& record, int32_t field, int32_t rail);
// One cable end at the place from the cable record read last (end 2: this place holds
// the cable's first end).
void BuildFittingCable(FittingCable& cable, int32_t index, int32_t end);
void AddFittingCable(FittingPlaceData& record, int32_t cableField, int32_t index, int32_t end);
// The junctions of the place: one per potential of the place's working list whose chaining
// list holds entries, a jumper per chaining entry in chain order.
void CollectPlaceJunctions(FittingPlaceData& record);
void BuildFittingJunction(FittingPlaceData& record, const uint8_t* potential, int32_t index);
void CollectPlaceWires(FittingPlaceData& record);
void CollectDeviceWires(FittingPlaceData& record);
void CollectStripWires(FittingPlaceData& record);
void PairWireEnds(FittingPlaceData& record);
void SplitUnnumberedBusLinks(FittingPlaceData& record, FittingBusWire& collected);

// A connection descriptor of the apparatus points file or of a terminal level: the slot's
// kind, its four numbers, its field and wire type, and its two texts.
struct ConnectionDescriptor {
  uint8_t kind = 255;
  uint8_t fourth = 0;
  uint8_t field = 0;
  uint8_t wireType = 0;
  int16_t first = 0, second = 0, third = 0;
  char name[17] = {};
  char point[9] = {};
};
// Side `side` of a 72-byte apparatus point entry (the two sides are stored column-wise).
ConnectionDescriptor AparatPointDescriptor(const modulelib::AparatPointEntry& e, int side);
// A strip terminal level's connection slot (36 bytes, stored row-wise).
ConnectionDescriptor SlotDescriptor(const modulelib::ConnectionReferenceGroup& slot);
void FillPointConnection(ConnectionItem& item, const ConnectionDescriptor& d);
void FillTerminalConnection(ConnectionItem& item, const ConnectionDescriptor& d);

// The strip of `rail` (1-62) of the current place from the connection points file; a
// rail without terminals gets a strip only when devices stand on it. True when built.
bool BuildFittingStrip(FittingPlaceData& record, int32_t rail, bool devicesOnRail);
// One terminal of the rail's table with its bridge bits (side 1, side 2) and its levels.
void BuildFittingTerminal(FittingStrip& strip, int32_t pointIndex, int32_t firstNumber, const uint8_t bridges[2]);
void BuildTerminalLevel(FittingTerminal& terminal, const modulelib::ConnectionPointEntry& entry, int32_t level, int32_t firstNumber);
// A terminal of a group whose connection wire marks a bridge takes the connection points
// the bridge occupies.
void TerminalMarkCheck(int32_t pointIndex);
void MarkTerminalBridgePoints(int32_t flags, int32_t position);
void MarkTerminalBridgeSide(int32_t side, int32_t flags, int32_t position);

// The strip name and label of a terminal (strip 17 bytes, label 9 bytes).
void TerminalLabelText(char* stripOut, char* labelOut, int32_t place, int32_t number, int32_t rail,
                       int32_t labelFlags, int32_t level, const char* fixedLabel);

// Item equality of the comparisons.
bool ConnectionItemsEqual(ConnectionItem a, ConnectionItem b);
void CompareFittingPlace(FittingPlaceData& current, FittingPlaceData* reference);
void CompareFittingDevices(FittingPlaceData& current, FittingPlaceData& reference);
void CompareDevicePart(FittingDevicePart& c, FittingDevicePart& r);
void CompareDevicePartPoints(FittingDevicePart& c, FittingDevicePart& r);
void CompareDevicePointItems(ConnectionItem* c, ConnectionItem* r);
void CompareFittingStrips(FittingPlaceData& current, FittingPlaceData& reference);
void CompareStripTerminals(FittingStrip& s, FittingStrip& r);
int32_t CompareFittingTerminal(FittingTerminal& c, const FittingTerminal& r);
void CompareTerminalLevelItems(FittingTerminalLevel& l, FittingTerminalLevel& r);
void CompareCables(FittingPlaceData& current, FittingPlaceData& reference);
void CompareBusWires(FittingPlaceData& current, FittingPlaceData& reference);
void CompareJunctions(FittingPlaceData& current, FittingPlaceData& reference);
void CompareFittingWires(FittingPlaceData& current, FittingPlaceData& reference);
// The whole place is new: every element of it gets its mark.
void MarkPlaceNew(FittingPlaceData& record);

// The change report of a place in the run's log (the record is a copy).
void ReportFittingPlace(FittingPlaceData record);
// The place line and whether it was logged, shared by the element reports.
struct ReportLine {
  char text[260] = {};
  bool logged = false;
};
void ReportConnectionItem(const ConnectionItem& item, const char* newText, ReportLine& place, ReportLine& element,
                          ReportLine& sub, bool force);
void ReportFittingDevices(FittingPlaceData record, const char* newText, ReportLine& place);
// One part of a device under the device's line (`deviceForced`: the device is new).
void ReportDevicePart(FittingDevicePart part, const char* newText, ReportLine& place, ReportLine& device,
                      bool deviceForced);
void ReportFittingStrips(FittingPlaceData record, const char* newText, ReportLine& place);
void ReportCables(const FittingPlaceData& record, const char* newText, ReportLine& place);
void ReportBusWires(const FittingPlaceData& record, const char* newText, ReportLine& place);
void ReportJunctions(const FittingPlaceData& record, const char* newText, ReportLine& place);
// Which builders and reports a run of the current generation kind wants.
struct FittingKinds {
  bool devices = false, strips = false, cables = false, busWires = false, junctions = false, wires = false;
  bool deviceReport = false;
};
FittingKinds FittingKindsWanted();

// The reference project and the runs.
bool OpenReferenceProject();
bool FindReferencePlace(int32_t place, const char* fieldName, const char* designation);
void CollectReferencePlaces(int32_t selection);
void CollectReferencePlace();
void ReloadCurrentFieldData();
void RunPlaceComparison(int32_t registerPage);
void RunAllPlacesComparison();
void GenerateFittingPages(int32_t placeIndex, int32_t registerPage);
// The steps of the current place's fitting plan (after the generation kind and the
// settings). With `fromPlaceData` the potential list and the bus-wire list are taken from
// the place's record of the current list (its index the change marks' place) instead of
// being collected while the pages are drawn.
void GenerateFittingPlaceJobs(int32_t registerPage, bool fromPlaceData);
// The potential list refilled from the entries of the change marks' place of the current
// list (empty for an index outside it), and collected.
void TakeWiresForList();
// The bus-wire list refilled from the bus wires of that place: a core row for a cable core,
// a point row for a device point or strip terminal; its passes count as done.
void TakeBusLinksForList();

// The change report of a plan-nature run driven by the plan analysis goes into the
// analysis's log: while one lives, the module's log lines join the analysis log, unless
// the module runs a log of its own; the module's log state comes back at its end.
class AnalysisLogJoin {
 public:
  AnalysisLogJoin();
  ~AnalysisLogJoin();
  AnalysisLogJoin(const AnalysisLogJoin&) = delete;
  AnalysisLogJoin& operator=(const AnalysisLogJoin&) = delete;

 private:
  bool joined_ = false;
  int32_t kind_ = 0;
  char baseName_[256] = {};
};

// The current drawing position of the change marks (-1 none).
struct ChangeMarkPosition {
  int32_t place = -1;
  int32_t device = -1;
  int32_t part = -1;
  int32_t partMarked = 0;
  int32_t strip = -1;
  int32_t terminal = -1;
  int32_t level = -1;
  int32_t cable = -1;
  int32_t junction = -1;
  int32_t jumper = -1;
};
ChangeMarkPosition& ChangeMarkCurrent();

}  // namespace fittingplans
