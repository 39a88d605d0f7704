// The objects of the apparatus template tables made rows of the project database when a
// device is created or changed from an opened IED library: a template logical node
// with its control blocks, data sets, data and data attributes inserted, or a stored
// node's objects made equal to the template's by name. The new database ids go back into
// the template rows (with bit 0 of their flags), and so do the links between them, so
// that the later steps find the rows by the ids they now carry.
#pragma once

#include <cstdint>

#include "win32.h"

// Inserts template logical node row `templateNode` (0-based) and its objects. True when
// the user chose Cancel in an error box ("Library Apparat SQL Cerate [002]" for the
// node); OK after the node's error skips the node.
bool TemplateNodeCreate(HWND owner, int32_t templateNode);
// Inserts the control blocks, data sets, data and data attributes of the template node
// below the stored node `logicalNodeId`. True when the user chose Cancel after an error
// ("[003]"); OK stops this node's objects.
bool TemplateNodeChildrenCreate(HWND owner, int32_t templateNode, int32_t logicalNodeId);
// Makes the control blocks, data sets, data and data attributes of the stored node
// `logicalNodeId` those of the template node, matched by NAME: updated when their
// description differs, inserted when missing, deleted when the template has no such
// object. Any error ends the synchronisation ("[003]"): true when the user chose
// Cancel.
bool TemplateNodeChildrenSync(HWND owner, int32_t templateNode, int32_t logicalNodeId);

// Gives the module library's library objects the node creation and synchronisation
// above; the removal leaves them without.
void TemplateObjectsInstall();
void TemplateObjectsRemove();
