// The page append's state and the counts over its page selection.
#include "append/append_state.h"

#include "stores/field_unit.h"

using namespace modulekit;

PageAppendState& PageAppend() {
  static PageAppendState state;
  return state;
}

int32_t AppendSelectedBefore(int32_t page) {
  const PageAppendState& s = PageAppend();
  int32_t count = 0;
  for (int32_t p = 1; p < page && p <= kAppendPages; ++p) count += s.pageSelection[p - 1] != 0;
  return count;
}

int32_t AppendSelectedCount() { return AppendSelectedBefore(kAppendPages + 1); }

bool AppendSourceIsTarget() {
  const PageAppendState& s = PageAppend();
  return !s.otherProject && s.sourceField == FieldUnit().currentField;
}

void AppendSourceDataFree() {
  PageAppendState& s = PageAppend();
  s.snapshotsLoaded = 0;
  s.sourcePlaces.clear();
  s.sourcePlaceCount = 0;
  s.sourcePageCount = 0;
  s.places.Reset(kPlaceMaximum);
  s.busWires.Reset(kBusWires);
  s.terminalTypes.Reset(kTerminalTypes);
  s.wireTypes.Reset(128);
  for (int32_t& g : s.groupMatch) g = 0;
}

void AppendProjectSnapshotsFree() {
  PageAppendState& s = PageAppend();
  s.sourceFieldNames.clear();
  s.sourceFieldTitles.clear();
  for (char* text : s.sourceProjectTexts) text[0] = 0;
}
