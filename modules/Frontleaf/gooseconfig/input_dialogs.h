// The two dialogs that choose the ends of GOOSE inputs: the subscribing logical devices
// of the switched-on rows of the current GOOSE message, and the published data
// attributes that the current logical node 0 subscribes to, chosen in a tree of the
// other devices' control blocks. Both lists are owner-drawn switch lists.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// "AssingInputForGooseDataBox": IDOK when confirmed (the chosen candidates are flagged
// in GooseSelected().candidates; the caller collects them as pending inputs), 0 otherwise.
INT_PTR SubscriberChoiceDialogRun(HWND owner);
INT_PTR CALLBACK SubscriberChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "IEC_61850_Goose_Input_LD_Box": IDOK when confirmed (the chosen attributes are marked
// for InputsSave), 0 otherwise.
INT_PTR PublisherChoiceDialogRun(HWND owner);
INT_PTR CALLBACK PublisherChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

ListControlDesc& GooseCbInputListRecord();
ListControlDesc& GooseSetInputListRecord();

// The tree item the publisher tree selects again at its next fill: indices of the
// device, logical device, logical node and control block (-1 = none).
struct PublisherTreeSelection {
  int32_t device = -1, logicalDevice = -1, node = -1, controlBlock = -1;
};
PublisherTreeSelection& PublisherTreeSelected();
// Fills the empty publisher tree: fields, the other devices (only the publisher of the
// input selected in the input box, when one is), their logical devices, the nodes that
// hold control blocks ("LLN0" first, never "LPHD") and the control blocks; selects the
// remembered item or the first control block. False when no device was found (the tree
// then shows the no-device text in red and is disabled).
bool SubscriptionTreeFill(HWND tree);
// The selection of a publisher tree item: the remembered indices from its key and the
// subscription list of that part of the tree.
void SubscriptionTreeSelect(HWND dialog, HWND list, int32_t key);

// Switching of the candidate rows (item data = candidate index): a row that is placed or
// unresolved cannot be switched (one beep per call). True when any row changed.
bool CandidateRowsSwitch(HWND list, bool on);
bool CandidateRowToggle(HWND list, int32_t candidate);
// The same for the subscription rows: a row already subscribed or unresolved stays.
bool SubscriptionRowsSwitch(HWND list, bool on);
bool SubscriptionRowToggle(HWND list, int32_t subscription);
// Some subscription row is chosen.
bool SubscriptionChosen();
