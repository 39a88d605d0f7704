// The LINK rows' marks carried into the project database at the end of the IEC 61850
// link phase (connection analyses layer): obsolete rows and the rows of fields no longer
// in use deleted, changed rows updated column group by column group; the rows of
// elements whose cover page has not been redrawn keep what the page still shows.
#include <string>

#include "base/analysis_state.h"
#include "connections/iec_links.h"
#include "message_box.h"
#include "plans/error_log.h"

using namespace modulelib;

namespace {

constexpr int32_t kMessageKeptLinkRows = 449;

void RowFailed() {
  SetMessageText("Logical Link Creation/update Error!!!");
  MessageLine(32000, nullptr);
}

// The element of a row still waits for its cover page to be redrawn: the page shows
// the element as it was, so deleting its row or carrying the device side into it would
// part the database from the drawing, and the next run would only write the row again.
bool AwaitsPageRewrite(const Link& row) {
  for (const LogicElementRecord& e : IecLinks().elements)
    if (e.field == row.LINK_FIELD && IecGet<int32_t>(e, iec_at::kLinkId) == row.LINK_ID)
      return (e.flags & kElementRewrite) != 0;
  return false;
}

// Each statement stands by itself: a failure ends the row's remaining steps only.
// Returns whether a row was kept for its page.
bool RowWrite(Link& row) {
  if (row.OLDID == kLinkRowDelete || row.OLDID == kLinkRowUpdate) {
    const bool kept = AwaitsPageRewrite(row);
    if (row.OLDID == kLinkRowDelete) {
      if (!kept) row.Delete();
      return kept;
    }
    // The entity's statements address the row by its ID; the names are bound values.
    // What the drawing itself says of the element goes in; the device side waits.
    row.UpdateTexts(row.NAME, row.DESCRIPTION);
    if (!kept) row.UpdatePosition();
    row.UpdateTarget(row.LINK_PAGE, row.LINK_X, row.LINK_Y);
    if (kept) return true;
    row.UpdateDevice(row.DEVICE, row.PART, row.CONECTION);
    return false;
  }
  if (!IecFieldInUse(row.LINK_FIELD)) row.Delete();
  return false;
}

}  // namespace

void WriteLinkRowChanges() {
  bool kept = false;
  for (Link& row : IecLinks().rows) {
    try {
      kept = RowWrite(row) || kept;
    } catch (const std::string&) {
      RowFailed();
    }
  }
  if (kept)
    HibaNaplo(kErrorPlainText, AnalysisText(kMessageKeptLinkRows,
                                            "A borítólapok újrarajzolandó elemeinek LINK sorai változatlanok "
                                            "maradtak, amíg a lapjuk újra nem rajzolható.")
                                   .c_str());
}
