// The field's potential names as the strip editor's list shows them.
#include "stores/field_records.h"
#include "strip_content_texts.h"

using namespace modulekit;

namespace terminalcatalogue {

const char* StripPotentialName(int index) {
  const WireTypeList& list = FieldRecords().wireTypes;
  return index >= 0 && index < list.count && index < kWireTypesMaximum ? list.entry[index].name : nullptr;
}

}  // namespace terminalcatalogue
