// The equipment analyses' steps of the sequencer.
#include "equipment_steps.h"

#include "device_references.h"
#include "devices_to_places.h"
#include "fitting_places.h"
#include "glands_to_places.h"
#include "page_work_lines.h"
#include "screw_points_bus_wires.h"
#include "terminal_optimise.h"
#include "terminal_tables.h"
#include "work_files.h"

namespace {

// The sequencer hands the pass direction of the bus wire references as the step's argument.
int32_t BusWireReferenceStep(int32_t page, int32_t mode) { return AnalyzeBusWireReferences(mode, page); }

struct EquipmentSlot {
  AnalysisStep step;
  AnalysisStepProc proc;
};

const EquipmentSlot kEquipmentSlots[] = {
    {kStepDeviceReferenceReset, ResetDeviceReferences},
    {kStepDeviceReferencePage, AnalyzePageDeviceReferences},
    {kStepDeviceReferenceClose, FinishDeviceReferences},
    {kStepScrewPointReset, ResetScrewConnectionPoints},
    {kStepScrewPointPage, CollectScrewConnectionPoints},
    {kStepBusWireListPage, CollectBusWires},
    {kStepBusWireReferencePage, BusWireReferenceStep},
    {kStepBusWireListReset, ResetBusWireList},
    {kStepBusWireReferenceReset, ResetBusWireReferences},
    {kStepFittingPlaceReset, ResetFittingPlaces},
    {kStepPageWorkFiles, CreatePageWorkFiles},
    {kStepTerminalReset, ResetTerminalConnections},
    {kStepTerminalPage, AnalyzeTerminalPage},
    {kStepTerminalOptimise, OptimizeTerminalBlocks},
    {kStepDevicesToPlaces, CollectDevicesToPlaces},
    {kStepGlandsToPlaces, CollectGlandsCabinetsToPlaces},
    {kStepFittingPlacePage, CollectFittingPlaces},
    {kStepSequenceWriteBack, WriteBackNumbers},
    {kStepNumbersWriteBack, WriteBackNumbers},
};

}  // namespace

AnalysisStepProc EquipmentStep(AnalysisStep step) {
  for (const EquipmentSlot& slot : kEquipmentSlots)
    if (slot.step == step) return slot.proc;
  return nullptr;
}
