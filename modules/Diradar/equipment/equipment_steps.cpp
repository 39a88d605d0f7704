// The equipment analyses' steps of the sequencer.
#include "equipment_steps.h"

#include "device_references.h"
#include "devices_to_places.h"
#include "fitting_places.h"
#include "page_work_lines.h"
#include "terminal_tables.h"
#include "work_files.h"

namespace {

struct EquipmentSlot {
  AnalysisStep step;
  AnalysisStepProc proc;
};

const EquipmentSlot kEquipmentSlots[] = {
    {kStepDeviceReferenceReset, ResetDeviceReferences},
    {kStepDeviceReferenceClose, FinishDeviceReferences},
    {kStepScrewPointReset, ResetScrewConnectionPoints},
    {kStepBusWireListReset, ResetBusWireList},
    {kStepBusWireReferenceReset, ResetBusWireReferences},
    {kStepFittingPlaceReset, ResetFittingPlaces},
    {kStepPageWorkFiles, CreatePageWorkFiles},
    {kStepTerminalReset, ResetTerminalConnections},
    {kStepTerminalPage, AnalyzeTerminalPage},
    {kStepDevicesToPlaces, CollectDevicesToPlaces},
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
