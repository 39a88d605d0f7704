// The current objects of the GOOSE configuration dialogs: one set per module, shared by
// the maintenance box, the input box and the dialogs they open, rebuilt from the key of
// every tree selection, with the lists the dialogs build from it (the members of the
// current data set, the subscribers chosen for the message rows, the subscriber
// candidates, the subscription rows and the input list rows).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "iec/goose_records.h"
#include "iec/dataset_assign.h"
#include "iec/device_tables.h"

// Flags of the message rows, the edit flags of data attributes and the list rows.
constexpr int32_t kRowPlaced = 0x01, kRowOn = 0x02, kRowSubscribed = 0x04, kRowRepaint = 0x10,
                  kRowProblem = 0x80, kRowDeleted = 0x100;
constexpr int32_t kRowFieldDiffers = 0x08, kRowPageDiffers = 0x10, kRowXDiffers = 0x20,
                  kRowYDiffers = 0x40;
constexpr int32_t kDataSetMemberLimit = 32;

// A subscriber chosen for one message row, waiting to become an input entry.
struct PendingInput {
  int32_t row = 0;
  modulelib::LogicalDeviceRow logicalDevice{};
  modulelib::LogicalNodeRow lln0{};
  modulelib::InputRow input{};  // the subscriber's existing input for the row, or zeros
};
// A logical device that may subscribe to the current message row.
struct SubscriberCandidate {
  int32_t flags = 0;  // kRowPlaced: it has a placed input for the row; kRowOn: chosen
  modulelib::DeviceTexts device{};
  modulelib::LogicalDeviceRow logicalDevice{};
  modulelib::LogicalNodeRow lln0{};
  modulelib::InputRow input{};
};
// One data attribute of a control block the current subscriber may subscribe to.
struct SubscriptionRow {
  int32_t flags = 0;  // kRowOn chosen, kRowSubscribed already subscribed
  int32_t controlBlockId = 0;
  int32_t attributeIndex = -1;
  int32_t controlBlockIndex = -1;
  int32_t inputIndex = -1;
};
static_assert(sizeof(SubscriptionRow) == 20);
// A row of the input box lists.
struct InputListRow {
  int32_t flags = 0;
  int32_t inputIndex = -1;
};

struct GooseSelection {
  // Current indices into the tables, -1 for none.
  int32_t deviceIndex = -1, logicalDeviceIndex = -1, nodeIndex = -1, controlBlockIndex = -1,
          dataSetIndex = -1, dataIndex = -1, attributeIndex = -1, inputRow = -1,
          publisherDeviceIndex = -1;
  // Shown in a tree without devices; replaced once from the module's string 2015.
  char noDeviceText[32] = {};
  uint8_t noDeviceTextDefault = 1;
  // Current ids, 0 for none.
  int32_t fieldNumber = 0, apparatusNumber = 0, deviceId = 0, logicalDeviceId = 0, nodeId = 0,
          controlBlockId = 0, dataSetId = 0, dataId = 0, attributeId = 0, subscriberLln0Id = 0;
  // The logical device of the current selection may be deleted.
  bool logicalDeviceDeletable = false;
  // The current data set is the data set of a control block.
  bool dataSetInUse = false;
  // The current message row (0-31) of the rows in GooseGraphics().
  int32_t currentRow = 0;
  // The members of the current data set, reloaded when it changes.
  std::vector<modulelib::DataSetAssign> members;
  std::vector<PendingInput> pending;
  std::vector<SubscriberCandidate> candidates;
  std::vector<SubscriptionRow> subscriptions;
  std::vector<InputListRow> inputRows;
  // The GOOSE list box only shows the configuration beside the drawing.
  bool browseMode = false;
  // The box was opened by another dialog to pick a data attribute or an input.
  bool pickMode = false;
  // The name dialogs' mode: 0 new, 1 modify, 2 delete.
  uint8_t dialogMode = 0;
};
GooseSelection& GooseSelected();

// The current message row, never out of the rows' range.
modulelib::GooseMessageRow& GooseCurrentRow();

// Valid positions in the tables (indices from 0).
template <class Rows>
bool RowValid(const Rows& rows, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < rows.size();
}
// A 1-based index kept in a row, as a 0-based index (-1 when out of range).
template <class Rows>
int32_t RowIndexFromNumber(const Rows& rows, int32_t number) {
  return number >= 1 && static_cast<size_t>(number) <= rows.size() ? number - 1 : -1;
}

// Copies a text into a fixed field, cut to the field and always terminated.
void FixedTextCopy(char* field, size_t size, const char* text);
template <size_t N>
void FixedTextSet(char (&field)[N], const char* text) {
  FixedTextCopy(field, N, text);
}
// The text of a fixed field, which need not be terminated.
template <size_t N>
std::string FixedTextOf(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The in-memory edit flags and subscription control block of a data attribute, and the
// dialog flag of a data set.
inline int32_t AttributeFlags(const modulelib::DataAttributeRow& row) { return row.spare[0]; }
inline void AttributeFlagsSet(modulelib::DataAttributeRow& row, int32_t flags) { row.spare[0] = flags; }
inline int32_t AttributeSubscriptionBlock(const modulelib::DataAttributeRow& row) { return row.spare[1]; }
inline void AttributeSubscriptionBlockSet(modulelib::DataAttributeRow& row, int32_t id) { row.spare[1] = id; }
inline int32_t DataSetDialogFlag(const modulelib::DataSetRow& row) { return row.spare; }
inline void DataSetDialogFlagSet(modulelib::DataSetRow& row, int32_t flag) { row.spare = flag; }

// The work areas of the publisher side emptied (records, rows, input entries, current
// row 0) and their placeholder texts: the work records' placeholders, written and copied
// into the publisher record and the current row.
void GooseWorkAreaClearAll();
void GoosePlaceholdersSet();
// The same for the subscriber side's work area.
void InputWorkAreaClearAll();
