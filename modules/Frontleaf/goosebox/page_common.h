// What the GOOSE boxes' pages share: the module's resources, the end of every rebuild of
// the GOOSE message data and the tree selection kept for the next fill.
#pragma once

#include "win32.h"

HINSTANCE GooseBoxResources();
// After a rebuild of the GOOSE message data: in pick mode (when `pickDisables`) the
// hosting box's OK button is disabled; in browse mode nothing more; otherwise OK follows
// `built`, the preview is drawn again and the status line updated.
void GooseMessageDataShow(bool built, bool pickDisables = true);
// The current objects of the selection, selected again at the next fill of the device
// tree (or of the subscription tree).
void GooseTreeSelectionRemember(bool subscriptionTree);
