// The reconciliation of the drawn GOOSE elements with the device tables.
#include "iec/goose_elements.h"

#include <cmath>
#include <cstring>

#include "frame/worker.h"
#include "iec/device_tables.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr size_t kDataHead = 12;
constexpr size_t kPublisherControlBlock = 534, kPublisherRowCount = 874,
                 kPublisherMarks = 882;
constexpr size_t kPublisherRow = 437, kPublisherRowAttribute = 177, kPublisherRowX = 389,
                 kPublisherRowMarks = 397;
constexpr size_t kInputRowCount = 534;
constexpr size_t kInputRow = 441, kInputRowId = 385, kInputRowX = 393, kInputRowMarks = 401;
constexpr int kMaximumRows = 32;
constexpr uint8_t kHidden = 0x02 | 0x04;
constexpr double kTolerance = 0.1;

// The row count of a block, limited to the rows its data block has room for.
int Rows(const uint8_t* block, size_t offset) {
  const int32_t rows = GooseBlockInt(block, offset);
  return rows < 0 ? 0 : rows > kMaximumRows ? kMaximumRows : rows;
}

const uint8_t* PublisherRow(const GoosePublisherElement& e, int row) {
  return e.data + kDataHead + static_cast<size_t>(row) * kPublisherRow;
}
const uint8_t* InputDataRow(const GooseInputElement& e, int row) {
  return e.data + kDataHead + static_cast<size_t>(row) * kInputRow;
}

bool Stopped() { return WorkerKeepRunning(); }

// The place bits of a row drawn at (page, x, y) against its stored position.
template <class Row>
int32_t PlaceBits(const Row& row, const GooseElementHeader& head, double drawnX) {
  int32_t bits = 0;
  if (row.posPage != head.page) bits |= kIecOtherPage;
  if (std::fabs(row.posX - (head.x + drawnX)) > kTolerance) bits |= kIecOtherX;
  if (std::fabs(row.posY - head.y) > kTolerance) bits |= kIecOtherY;
  return bits;
}

}  // namespace

int32_t GooseBlockInt(const uint8_t* block, size_t offset) {
  int32_t v;
  std::memcpy(&v, block + offset, sizeof v);
  return v;
}

double GooseBlockDouble(const uint8_t* block, size_t offset) {
  double v;
  std::memcpy(&v, block + offset, sizeof v);
  return v;
}

GooseElementTables& GooseElements() {
  static GooseElementTables tables;
  return tables;
}

uint8_t& GooseDrawingCheckSwitch() {
  static uint8_t on = 0;
  return on;
}

int32_t& GooseSummaryBits() {
  static int32_t bits = 0;
  return bits;
}

void GooseElementsReconcile(HWND) {
  IecDeviceTables& t = IecTables();
  const GooseElementTables& drawn = GooseElements();
  int32_t& summary = GooseSummaryBits();
  const int32_t field = CurrentProjectSettings().currentField;
  auto counts = [field](const auto& row) { return row.deleted == 0 && row.posField == field; };

  for (GoosePointRow& point : t.goosePoints) {
    if (Stopped()) return;
    if (!counts(point)) continue;
    bool found = false;
    for (const GoosePublisherElement& e : drawn.publishers) {
      if (GooseBlockInt(e.publisher, kPublisherControlBlock) != point.controlBlockId) continue;
      const int rows = Rows(e.publisher, kPublisherRowCount);
      for (int r = 0; r < rows && !found; ++r) {
        const uint8_t* row = PublisherRow(e, r);
        if ((row[kPublisherRowMarks] & kHidden) ||
            GooseBlockInt(row, kPublisherRowAttribute) != point.dataAttributeId)
          continue;
        found = true;
        const int32_t bits = PlaceBits(point, e.head, GooseBlockDouble(row, kPublisherRowX));
        point.state |= bits;
        if (bits) summary |= kGooseSummaryDifference;
      }
      if (found) break;
    }
    if (!found) {
      point.state |= kIecNotDrawn;
      summary |= kGooseSummaryDifference;
    }
  }

  if (!t.goosePoints.empty()) {
    for (const GoosePublisherElement& e : drawn.publishers) {
      if (Stopped()) return;
      if (e.publisher[kPublisherMarks] & kHidden) continue;
      const int32_t block = GooseBlockInt(e.publisher, kPublisherControlBlock);
      const int rows = Rows(e.publisher, kPublisherRowCount);
      for (int r = 0; r < rows; ++r) {
        if (Stopped()) return;
        const uint8_t* row = PublisherRow(e, r);
        if (row[kPublisherRowMarks] & kHidden) continue;
        const int32_t attribute = GooseBlockInt(row, kPublisherRowAttribute);
        bool known = false;
        for (const GoosePointRow& point : t.goosePoints)
          known |= counts(point) && point.controlBlockId == block &&
                   point.dataAttributeId == attribute;
        if (!known) summary |= kGooseSummaryUndrawnObject;
      }
    }
  }

  for (InputRow& input : t.inputs) {
    if (Stopped()) return;
    if (!counts(input)) continue;
    bool found = false;
    for (const GooseInputElement& e : drawn.inputs) {
      const int rows = Rows(e.input, kInputRowCount);
      for (int r = 0; r < rows && !found; ++r) {
        const uint8_t* row = InputDataRow(e, r);
        if (GooseBlockInt(row, kInputRowId) != input.id) continue;
        found = true;
        // A hidden drawn row is the user's choice: the input stays unmarked.
        if (row[kInputRowMarks] & kHidden) break;
        const int32_t bits = PlaceBits(input, e.head, GooseBlockDouble(row, kInputRowX));
        input.state |= bits;
        if (bits) summary |= kGooseSummaryDifference;
      }
      if (found) break;
    }
    if (!found) {
      input.state |= kIecNotDrawn;
      summary |= kGooseSummaryDifference;
    }
  }

  if (!t.inputs.empty()) {
    for (const GooseInputElement& e : drawn.inputs) {
      if (Stopped()) return;
      const int rows = Rows(e.input, kInputRowCount);
      for (int r = 0; r < rows; ++r) {
        if (Stopped()) return;
        const uint8_t* row = InputDataRow(e, r);
        if (row[kInputRowMarks] & kHidden) continue;
        const int32_t id = GooseBlockInt(row, kInputRowId);
        bool known = false;
        for (const InputRow& input : t.inputs) known |= counts(input) && input.id == id;
        if (!known) summary |= kGooseSummaryUndrawnObject;
      }
    }
  }

  for (size_t i = 0; i < t.inputs.size(); ++i) {
    if (Stopped()) return;
    for (size_t j = i + 1; j < t.inputs.size(); ++j) {
      InputRow& a = t.inputs[i];
      InputRow& b = t.inputs[j];
      if (a.deleted || b.deleted || a.lln0Id != b.lln0Id || a.controlBlockId != b.controlBlockId ||
          a.dataAttributeId != b.dataAttributeId)
        continue;
      (a.posField > 0 ? b : a).state |= kIecDuplicate;
      summary |= kGooseSummaryDifference;
    }
  }
}

}  // namespace modulelib
