// The subscriptions of logical devices to GOOSE data attributes: the candidate
// subscribers of a message row (publisher side), the subscription rows of control
// blocks (subscriber side), the saving of the chosen inputs and their deletion.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// The other logical devices as candidates for the current message row; with a list, one
// row each (item data = candidate index), the first free one chosen and selected.
void SubscriberCandidatesBuild(HWND list, ListControlDesc* record);
// The members of a control block's data set as subscription rows; `selectFirst` is
// cleared once a free row was inserted selected.
void SubscriptionRowsAdd(HWND owner, HWND list, ListControlDesc* record, int32_t dataSetId,
                         int32_t controlBlockId, int32_t controlBlockIndex, bool& selectFirst);
// The subscription list of a selection in the publisher tree (indices -1 = none).
void SubscriptionListFill(HWND dialog, HWND list, ListControlDesc* record, int32_t deviceIndex,
                          int32_t logicalDeviceIndex, int32_t nodeIndex, int32_t controlBlockIndex);
// The chosen subscription rows marked on their attributes for the saving.
void SubscriptionChoiceConfirm();
// Saves the marked attributes as inputs of the current subscriber node; items of new
// publisher devices go into the tree under the current node's item. True when any input
// was added.
bool InputsSave(HWND owner, HWND tree);
// Saves the pending subscribers of the message rows that have no input yet as unplaced
// inputs of the current control block (the device tree box, which places nothing);
// each entry then holds its new input. True when any input was added.
bool PendingInputsSave(HWND owner);
// Deletes the selected unplaced inputs of the list (item data = input list row).
// True when the deletion ran.
bool InputsDelete(HWND owner, HWND list);
