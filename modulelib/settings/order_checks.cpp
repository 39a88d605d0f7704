// The order number checks.
#include "order_checks.h"

#include <cstdint>
#include <set>

#include "stores/field_records.h"

using namespace modulekit;

namespace settings {

namespace {

// A repeated number, or a highest number above the count of those in use.
bool Inconsistent(const int* numbers, int count, int inUse) {
  int highest = 0;
  for (int i = 0; i < count; ++i) {
    if (numbers[i] <= 0) continue;
    for (int j = i + 1; j < count; ++j)
      if (numbers[j] == numbers[i]) return true;
    if (numbers[i] > highest) highest = numbers[i];
  }
  return highest > inUse;
}

// The wires of one group byte (0: without group): their numbers must run 1..n.
bool GroupInconsistent(const BusWireRecord& r, int groupByte) {
  int numbers[kBusWires];
  int count = 0;
  std::set<int> distinct;
  for (int w = 0; w < kBusWires; ++w) {
    if (r.group[w] != groupByte) continue;
    numbers[count++] = r.order[w];
    if (r.order[w] > 0) distinct.insert(r.order[w]);
  }
  return Inconsistent(numbers, count, static_cast<int>(distinct.size()));
}

}  // namespace

int BusWireOrderCheck() {
  // The check works on the record as it stands: the order tables' rebuild closes gaps
  // in the numbering, which would hide what is to be found here.
  const BusWireRecord& r = FieldRecords().busWires;
  bool groups = false;
  for (uint8_t order : r.groupOrder) groups = groups || (order > 0 && order <= kBusWireGroups);
  if (!groups) {
    int numbers[kBusWires];
    int numbered = 0;
    for (int w = 0; w < kBusWires; ++w) {
      numbers[w] = r.order[w];
      numbered += r.order[w] > 0;
    }
    return Inconsistent(numbers, kBusWires, numbered) ? 1 : 0;
  }
  for (int g = 0; g < kBusWireGroups; ++g)
    if (r.groupOrder[g] > 0 && GroupInconsistent(r, g + 1)) return 1;
  return GroupInconsistent(r, 0) ? 1 : 0;
}

int TerminalListOrderCheck() {
  const TerminalTypesRecord& r = FieldRecords().terminalTypes;
  int numbers[kTerminalTypes];
  int inUse = 0;
  for (int i = 0; i < kTerminalTypes; ++i) {
    numbers[i] = static_cast<int8_t>(r.typeNumber[i]);
    inUse += numbers[i] > 0 && numbers[i] <= kTerminalTypes;
  }
  return Inconsistent(numbers, kTerminalTypes, inUse) ? 1 : 0;
}

}  // namespace settings
