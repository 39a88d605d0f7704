// The current field: its open, the switch to another field and the planning time.
#include <cstring>
#include <string>
#include <vector>

#include "frame/ell.h"
#include "frame/module_shell.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "stores/store_messages.h"

namespace modulekit {

namespace {

constexpr int kProjectUnit = 0;
constexpr int kFieldInUse = 2;
constexpr int kFieldPageKind = 2;
constexpr int kPlanningElement = 10;

std::string FieldArgument() {
  return std::string(FieldProject().projectName) + " - :" + CurrentFieldHeader().designation;
}

int TitleBlockField(int field) {
  if (field < 1 || field > kFieldSlots) return 0;
  return ProjectFieldNames().titleBlockField[field - 1];
}

}  // namespace

int CurrentFieldOpen(HWND owner, int fieldNumber) {
  FieldUnitState& unit = FieldUnit();
  CurrentProjectSettings().currentField = static_cast<uint8_t>(fieldNumber);
  unit.currentField = fieldNumber;
  unit.fieldOpen = 0;
  unit.fieldWritable = 0;
  if (fieldNumber == 0) {
    StoreMessageShow(53, FieldProject().projectName);
    return 1;
  }
  FieldHeaderRead(kProjectUnit);
  if (CurrentFieldHeader().state != kFieldInUse) {
    StoreMessageShow(54, FieldArgument().c_str());
    return 1;
  }
  if (FieldDataFileOpen(owner, 1) != 0) return 1;
  ProjectState().fieldStateLoaded = 0;
  FieldStateLoad(CurrentFieldState());
  ProjectHeaderRead(kProjectUnit);
  FieldNamesRead(kProjectUnit);
  return 0;
}

void CurrentFieldChange(int fieldNumber, int pageNumber) {
  FieldUnitState& unit = FieldUnit();
  const int old = unit.currentField;
  if (fieldNumber == old) return;
  ProjectServiceProcs& services = ProjectServices();
  FieldStateRecord& state = CurrentFieldState();
  state.changed = 1;
  const int oldTitleBlock = TitleBlockField(old);
  PageNumberRegister(state.pageNumber);
  FieldStateSave(state);
  services.saveFieldMarkeredPlanState(unit.unit);
  if (unit.fieldOpen) DataBaseUnitClose(unit.unit);
  unit.fieldOpen = 0;
  HWND main = ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr;
  if (CurrentFieldOpen(main, fieldNumber) != 0) {
    CurrentFieldOpen(main, old);
    return;
  }
  CurrentProjectSettings().changed = 1;
  state.pageKind = kFieldPageKind;
  FieldDataNameUpgrade(unit.unit);
  PageCountsLoad();
  if (ProjectStepInstalled(services.loadPlanDataList, "LoadPlanDataList")) services.loadPlanDataList();
  state.pageNumber = static_cast<int16_t>(pageNumber);
  if (TitleBlockField(fieldNumber) != oldTitleBlock && ProjectStepInstalled(services.stampFileLoad, "StampFileLoad"))
    services.stampFileLoad(state.pageKind, pageNumber, 0);
  state.changed = 1;
  PageTitlesLoad();
}

void PlanningTimeSave() {
  FieldUnitState& unit = FieldUnit();
  const uint32_t seconds = (GetTickCount() - ProjectState().openTick) / 1000;
  if (seconds < 1 || !unit.fieldOpen || !unit.fieldWritable) return;
  std::vector<uint8_t> log(kPlanningLogSize, 0);
  int length = 0;
  if (DataBaseSegmensRead(unit.unit, 0, kPlanningElement, 1, log.data(), kPlanningLogSize, &length) != 0)
    length = 0;
  if (length <= 0) {
    int have = 0;
    int lengths[4] = {};
    if (DataBaseGetSegmens(unit.unit, 0, kPlanningElement, &have, lengths, 4) != 0) return;
    if (have < 1 && DataBaseSetSegmens(unit.unit, 0, kPlanningElement, 1) != 0) return;
  }
  const Ell* ell = ModuleEll();
  std::string designer, second;
  if (ell) {
    designer.assign(ell->Identification.FirstDesigner,
                    strnlen(ell->Identification.FirstDesigner, sizeof ell->Identification.FirstDesigner));
    second.assign(ell->Identification.FurtherText,
                  strnlen(ell->Identification.FurtherText, sizeof ell->Identification.FurtherText));
  }
  SYSTEMTIME today;
  GetLocalTime(&today);
  int32_t stored = length;
  PlanningTimeRecordUpdate(static_cast<int32_t>(seconds), log.data(), stored, designer.c_str(), second.c_str(), today);
  if (stored > 0 && DataBaseSegmensWrite(unit.unit, 0, kPlanningElement, 1, log.data(), stored) == 0)
    FieldUnitWritten();
}

}  // namespace modulekit
