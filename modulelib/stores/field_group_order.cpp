// The order of the fields inside a field group.
#include "field_group_order.h"

#include <cstring>

#include "stores/project_data.h"

namespace modulekit {

namespace {

constexpr int32_t kLastField = 254;

// Each field's entry holds its order number and its group, two int16 each.
void EntryRead(int32_t index, int16_t* order, int16_t* group) {
  const uint8_t* entry = ProjectFieldNames().entry[index];
  std::memcpy(order, entry, sizeof *order);
  std::memcpy(group, entry + 2, sizeof *group);
}

}  // namespace

void FieldGroupOrderShift(int32_t fieldIndex, int32_t group, int32_t order) {
  if (fieldIndex < 0) fieldIndex = -1;
  for (int32_t index = fieldIndex + 1; index < kLastField; ++index) {
    if (ProjectFieldTitles().flag[index] == 0) continue;
    int16_t fieldOrder, fieldGroup;
    EntryRead(index, &fieldOrder, &fieldGroup);
    if (fieldGroup != group || fieldOrder != order) continue;
    const int16_t raised = static_cast<int16_t>(fieldOrder + 1);
    std::memcpy(ProjectFieldNames().entry[index], &raised, sizeof raised);
  }
}

}  // namespace modulekit
