// The LINK rows' marks carried into the project database at the end of the IEC 61850
// link phase (connection analyses layer): obsolete rows and the rows of fields no longer
// in use deleted, changed rows updated column group by column group.
#include <string>

#include "connections/iec_links.h"
#include "message_box.h"

namespace {

void RowFailed() {
  SetMessageText("Logical Link Creation/update Error!!!");
  MessageLine(32000, nullptr);
}

// Each statement stands by itself: a failure ends the row's remaining steps only.
void RowWrite(Link& row) {
  if (row.OLDID == kLinkRowDelete) {
    row.Delete();
    return;
  }
  if (row.OLDID == kLinkRowUpdate) {
    // The entity's statements address the row by its ID; the names are bound values.
    row.UpdateTexts(row.NAME, row.DESCRIPTION);
    row.UpdatePosition();
    row.UpdateTarget(row.LINK_PAGE, row.LINK_X, row.LINK_Y);
    row.UpdateDevice(row.DEVICE, row.PART, row.CONECTION);
    return;
  }
  if (!IecFieldInUse(row.LINK_FIELD)) row.Delete();
}

}  // namespace

void WriteLinkRowChanges() {
  for (Link& row : IecLinks().rows) {
    try {
      RowWrite(row);
    } catch (const std::string&) {
      RowFailed();
    }
  }
}
