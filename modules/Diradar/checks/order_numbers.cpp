// Order numbers of terminal types and bus wires.
#include "order_numbers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "settings/terminal_select.h"
#include "stores/field_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Pad(std::string& line, size_t to) {
  if (line.size() < to) line.append(to - line.size(), ' ');
}

// The order numbers of the members `member(i)` of a list of `size`: every later entry
// with the number of an earlier one, and every number at or above it but the earlier
// entry's, goes up by one. True when one did.
template <class Member>
bool RaiseDuplicates(uint8_t* order, int size, Member member) {
  bool raised = false;
  for (int j = 0; j < size; ++j) {
    const uint8_t o = order[j];
    if (o == 0 || !member(j)) continue;
    for (int k = j + 1; k < size; ++k) {
      if (!member(k) || order[k] != o) continue;
      for (int i = 0; i < size; ++i)
        if (i != j && member(i) && order[i] >= o && order[i] < 255) {
          ++order[i];
          raised = true;
        }
    }
  }
  return raised;
}

// One pass of the gap closing: when the highest number passes the count in use, the
// numbers above the highest free one below it go down by one. False when nothing did.
template <class Member>
bool LowerOverCount(uint8_t* order, int size, Member member) {
  int inUse = 0, highest = 0;
  for (int i = 0; i < size; ++i)
    if (member(i) && order[i] > 0) {
      ++inUse;
      highest = std::max<int>(highest, order[i]);
    }
  if (highest <= inUse) return false;
  int free = highest - 1;
  for (; free > 0; --free) {
    bool taken = false;
    for (int i = 0; i < size && !taken; ++i) taken = member(i) && order[i] == free;
    if (!taken) break;
  }
  for (int i = 0; i < size; ++i)
    if (member(i) && order[i] > free) --order[i];
  return true;
}

}  // namespace

void ReportTerminalTypeOrder(int32_t headingId) {
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  HibaNaplo(kErrorPlainText, ModuleString(headingId, "").c_str());
  for (int i = 0; i < kTerminalTypes; ++i) {
    if (t.typeNumber[i] == 0) continue;
    char head[64];
    std::snprintf(head, sizeof head, "  [%2i.] ---> (%2i.) : ", i + 1, t.typeNumber[i]);
    std::string line = head;
    const size_t prefix = line.size();
    line += settings::TerminalFunctionName(t.secondNumber[i]);
    Pad(line, prefix + 14);
    if (t.catalogueId1[i] >= 0) {
      const size_t named = line.size();
      line += Bounded(t.name[i], sizeof t.name[i]);
      Pad(line, named + 36);
      line += t.catalogueId2[i] < 0 ? cp1250::FromUtf8("Nincs.......") : Bounded(t.article[i], sizeof t.article[i]);
    } else {
      line += cp1250::FromUtf8("Nincs tipusa.....");
    }
    HibaNaplo(kErrorPlainText, line.c_str());
  }
  HibaNaplo(kErrorPlainText, "");
}

void ReportBusWireOrder(int32_t headingId) {
  const BusWireRecord& b = FieldRecords().busWires;
  HibaNaplo(kErrorPlainText, ModuleString(headingId, "").c_str());
  for (int w = 0; w < kBusWires; ++w) {
    if (b.order[w] == 0) continue;
    char head[64];
    std::snprintf(head, sizeof head, "  [%3i.] ---> (%3i.) ---> {%3i.} :", w + 1, b.order[w], b.group[w]);
    std::string line = head + Bounded(b.name[w], sizeof b.name[w]);
    Pad(line, std::strlen(head) + 12);
    line += Bounded(b.text[w], sizeof b.text[w]);
    HibaNaplo(kErrorPlainText, line.c_str());
  }
  HibaNaplo(kErrorPlainText, "");
}

namespace {

// Numbers the field's database would not take: an error of the run; the record is read
// back, so that the list logged after the repair shows what the field holds.
void NotStored(const char* what) {
  const std::string line = "   " + cp1250::FromUtf8(what) +
                           cp1250::FromUtf8(" nem írhatók vissza a mező adatbázisába: a régiek maradtak.");
  HibaNaplo(kErrorWithoutCode, line.c_str());
}

}  // namespace

void TerminalTypeOrderRepair() {
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  auto all = [](int) { return true; };
  int inUse = 0;
  for (uint8_t o : t.typeNumber) inUse += o > 0;
  bool changed = RaiseDuplicates(t.typeNumber, kTerminalTypes, all);
  for (int pass = 0; pass <= inUse && LowerOverCount(t.typeNumber, kTerminalTypes, all); ++pass) changed = true;
  if (changed && TerminalTypesWrite() != 0) {
    NotStored("A sorkapocs típusok sorszámai");
    TerminalTypesRead();
  }
}

void BusWireOrderRepair() {
  FieldRecordStore& store = FieldRecords();
  BusWireRecord& b = store.busWires;
  int inUse = 0;
  for (uint8_t o : b.order) inUse += o > 0;
  bool groups = false;
  for (uint8_t g : b.groupOrder) groups = groups || g > 0;
  bool changed = false;
  if (!groups)
    for (uint8_t& g : b.group) {
      changed = changed || g != 0;
      g = 0;
    }
  // Within one group (all wires without groups) two wires of one number are duplicates.
  for (int g = 0; g <= (groups ? kBusWireGroups : 0); ++g) {
    auto member = [&](int w) { return !groups || b.group[w] == g; };
    if (RaiseDuplicates(b.order, kBusWires, member)) changed = true;
  }
  BusWireGroupOrderRebuild();
  int passes = 0;
  for (int g = 0; g <= (groups ? kBusWireGroups : 0); ++g) {
    auto member = [&](int w) { return !groups || b.group[w] == g; };
    while (passes <= inUse && LowerOverCount(b.order, kBusWires, member)) {
      ++passes;
      changed = true;
      BusWireGroupOrderRebuild();
    }
  }
  store.currentBusWireGroup = 0;
  BusWireGroupOrderRebuild();
  if (changed) {
    store.busWiresChanged = 1;
    if (BusWireDataWrite() != 0) {
      NotStored("A gyűjtősínek sorszámai");
      BusWireDataRead();
      BusWireGroupOrderRebuild();
    }
  }
}

namespace {

// Two members of one number, or a number above the count of members in use.
template <class Member>
bool OrderFaulty(const uint8_t* order, int size, Member member) {
  bool seen[256] = {};
  int inUse = 0, highest = 0;
  for (int i = 0; i < size; ++i) {
    if (!member(i) || order[i] == 0) continue;
    if (seen[order[i]]) return true;
    seen[order[i]] = true;
    ++inUse;
    highest = std::max<int>(highest, order[i]);
  }
  return highest > inUse;
}

bool TerminalTypeOrderFaulty() {
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  return OrderFaulty(t.typeNumber, kTerminalTypes, [](int) { return true; });
}

bool BusWireOrderFaulty() {
  const BusWireRecord& b = FieldRecords().busWires;
  bool groups = false;
  for (uint8_t g : b.groupOrder) groups = groups || g > 0;
  for (int g = 0; g <= (groups ? kBusWireGroups : 0); ++g)
    if (OrderFaulty(b.order, kBusWires, [&](int w) { return !groups || b.group[w] == g; })) return true;
  return false;
}

}  // namespace

int32_t TerminalListColumnOrderCheck() { return TerminalTypeOrderFaulty() ? 1 : 0; }
int32_t FieldSequenceNumbersCheck() { return BusWireOrderFaulty() ? 1 : 0; }

void OrderNumbersReportRepair(bool busWires) {
  (busWires ? ReportBusWireOrder : ReportTerminalTypeOrder)(551);
  (busWires ? BusWireOrderRepair : TerminalTypeOrderRepair)();
  (busWires ? ReportBusWireOrder : ReportTerminalTypeOrder)(552);
}
