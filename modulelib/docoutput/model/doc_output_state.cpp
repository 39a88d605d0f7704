// The documentation output's module-wide state and the print state file.
#include "docoutput/doc_output_state.h"

#include <cstring>

#include "frame/module_globals.h"
#include "paths.h"
#include "plandata/plan_data.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace docoutput {

DocumentProjectState& DocumentProject() {
  static DocumentProjectState state;
  return state;
}

int32_t& PageWalkFlag() {
  static int32_t flag = 0;
  return flag;
}

void PrintStateLoad() {
  char path[MAX_PATH];
  InsertDriveName(kPrintStateFile, path, sizeof path);
  LoadDataState(path, &DocumentProject().print, sizeof(PrintStateRecord));
  DocumentProject().printLoaded = 1;
}

// Only a state that was loaded (or found missing) is written back: an open that failed
// before would otherwise put an empty record over the user's print state.
void PrintStateSave() {
  if (!DocumentProject().printLoaded) return;
  char path[MAX_PATH];
  InsertDriveName(kPrintStateFile, path, sizeof path);
  SaveDataState(path, &DocumentProject().print, sizeof(PrintStateRecord));
}

void FieldUnitClose() {
  FieldUnitState& field = FieldUnit();
  if (field.fieldOpen) DataBaseUnitClose(field.unit);
  field.fieldOpen = 0;
  field.fieldWritable = 0;
}

int32_t DocumentationScopeWord() {
  int32_t scope = 0;
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&scope, settings + kScopeWordOffset, 4);
  return scope;
}

void SelectedKindPlanDataLoad() {
  const PageStoreSelector& selector = CurrentPageStoreSelector();
  PlanData().address = PlanDataAddress{selector.unit, selector.element, selector.level, selector.planDataSegment};
  LoadPlanDataList();
}

}  // namespace docoutput
