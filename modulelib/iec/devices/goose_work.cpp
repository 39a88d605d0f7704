// The work records of the GOOSE message being edited.
#include "iec/goose_work.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "frame/ell.h"
#include "moduleentry/module_entry.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr size_t kPublisherRowCount = 874;
constexpr size_t kPublisherDataHead = 12;
constexpr size_t kPublisherDataRow = 437;
constexpr size_t kDataListRow = 244;
constexpr size_t kInputListRow = 486;
constexpr size_t kLabelOffset = 4090;

// A device's description in the publisher and subscriber blocks: 30 characters and its
// end, the logical device's id right behind it.
constexpr size_t kDeviceDescriptionSize = 31;

// Writes a zero-terminated text at `offset`, at most `size` bytes with its end and never
// past the record.
template <size_t N>
void Put(uint8_t (&record)[N], size_t offset, const std::string& text, size_t size = N) {
  if (offset >= N || size == 0) return;
  const size_t n = std::min({text.size(), N - offset - 1, size - 1});
  std::memcpy(record + offset, text.data(), n);
  record[offset + n] = 0;
}

// The label text of the shell's text table, "" without the shell.
std::string Label() { return ElectricalBlockText(kLabelOffset); }

size_t Row() {
  const int32_t row = GooseWork().currentRow;
  return row >= 0 && row < kGooseWorkRows ? static_cast<size_t>(row) : 0;
}

void ListsClear(GooseWorkRecords& w) {
  std::memset(w.dataList, 0, sizeof w.dataList);
  std::memset(w.publisherData, 0, sizeof w.publisherData);
  std::memset(w.spareList, 0, sizeof w.spareList);
  std::memset(w.inputList, 0, sizeof w.inputList);
  w.objects.clear();
  w.currentRow = 0;
}

}  // namespace

GooseWorkRecords& GooseWork() {
  static GooseWorkRecords records{};
  return records;
}

void GooseWorkRecordsClear() {
  GooseWorkRecords& w = GooseWork();
  std::memset(w.publisher, 0, sizeof w.publisher);
  ListsClear(w);
}

void GooseWorkRowsClear() {
  GooseWorkRecords& w = GooseWork();
  ListsClear(w);
  std::memset(w.subscriberDevice, 0, sizeof w.subscriberDevice);
}

void GooseWorkPlaceholdersSet() {
  GooseWorkRecords& w = GooseWork();
  const std::string designation = std::string("=???") + "+???" + "-???";
  const std::string label = Label() + "???";
  Put(w.publisher, 12, designation);
  Put(w.publisher, 81, "???");
  Put(w.publisher, 150, label, kDeviceDescriptionSize);
  Put(w.publisher, 185, "LDO");
  Put(w.publisher, 361, "LNOD");
  Put(w.publisher, 366, "LNOD???");
  Put(w.publisher, 398, "Description???");
  Put(w.publisher, 538, "Goose?");
  Put(w.publisher, 570, "Goose\\Description???");
  Put(w.publisher, 710, "DataSet?");
  Put(w.publisher, 742, "DataSet\\Description???");
  const int32_t one = 1;
  std::memcpy(w.publisher + kPublisherRowCount, &one, sizeof one);

  const size_t row = Row();
  const size_t data = kPublisherDataHead + row * kPublisherDataRow;
  Put(w.publisherData, data + 4, "LNOD");
  Put(w.publisherData, data + 9, "LNOD???");
  Put(w.publisherData, data + 41, "Description???");
  std::memcpy(w.publisherData + data + 169, &one, sizeof one);
  Put(w.publisherData, data + 181, "Attr?");
  Put(w.publisherData, data + 221, "Data?");
  Put(w.publisherData, data + 253, "Data\\Description???");
  const size_t list = row * kDataListRow;
  Put(w.dataList, list + 4, "Data?");
  Put(w.dataList, list + 36, "Data\\Description???");
  const size_t input = row * kInputListRow;
  Put(w.inputList, input + 0, designation);
  Put(w.inputList, input + 69, "???");
  Put(w.inputList, input + 142, "LDO");
  Put(w.inputList, input + 318, "Goose?");
  Put(w.inputList, input + 350, "Goose\\Description???");
  Put(w.subscriberDevice, 12, designation);
  Put(w.subscriberDevice, 81, "???");
  Put(w.subscriberDevice, 150, label, kDeviceDescriptionSize);
  Put(w.subscriberDevice, 185, "LDO");
  Put(w.subscriberDevice, 217, "Description???");
}

}  // namespace modulelib
