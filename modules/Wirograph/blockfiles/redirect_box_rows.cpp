// The row operations of the redirection boxes.
#include "blockfiles/redirect_box_rows.h"

#include <algorithm>

#include "blockfiles/block_redirect.h"
#include "win32_user.h"

using namespace modulekit;

namespace circuit {

namespace {

struct Rows {
  int32_t* manual;
  const int32_t* automatic;
  int32_t count;
  int32_t* row;
};

Rows Of(RedirectKind kind) {
  BlockRedirectState& b = BlockRedirect();
  switch (kind) {
    case RedirectKind::Places:
      return {b.placeTarget, b.placeMatch, b.places ? std::clamp<int32_t>(b.placeCount, 0, kBlockPlaces) : 0,
              &b.placeRow};
    case RedirectKind::BusWires:
      return {b.busWireTarget, b.busWireMatch,
              b.busWires ? std::clamp<int32_t>(b.busWireCount, 0, kBlockBusWires) : 0, &b.busWireRow};
    case RedirectKind::TerminalTypes:
      return {b.terminalTypeTarget, b.terminalTypeMatch,
              b.terminalTypes ? std::clamp<int32_t>(b.terminalTypeCount, 0, kTerminalTypes) : 0,
              &b.terminalTypeRow};
    case RedirectKind::WireTypes:
    default:
      return {b.wireTypeTarget, b.wireTypeMatch,
              b.wireTypes ? std::clamp<int32_t>(b.wireTypeCount, 0, kBlockWireTypes) : 0, &b.wireTypeRow};
  }
}

bool Refused() {
  MessageBeep(0);
  return false;
}

bool RowValid(const Rows& r) { return *r.row >= 0 && *r.row < r.count; }

}  // namespace

bool RedirectRowSelect(RedirectKind kind, int32_t row) {
  Rows r = Of(kind);
  if (row < 0 || row >= r.count) return Refused();
  *r.row = row;
  return true;
}

bool RedirectChoiceTake(RedirectKind kind, int32_t choice) {
  Rows r = Of(kind);
  if (choice < 1 || !RowValid(r)) return Refused();
  r.manual[*r.row] = choice == r.automatic[*r.row] ? 0 : choice;
  return true;
}

bool RedirectUndo(RedirectKind kind) {
  Rows r = Of(kind);
  if (!RowValid(r) || r.manual[*r.row] == 0) return Refused();
  r.manual[*r.row] = 0;
  return true;
}

void RedirectUndoAll(RedirectKind kind) {
  Rows r = Of(kind);
  std::fill(r.manual, r.manual + r.count, 0);
}

bool RedirectRowHasTarget(RedirectKind kind) {
  const Rows r = Of(kind);
  return RowValid(r) && r.manual[*r.row] != 0;
}

bool RedirectAnyTarget(RedirectKind kind) {
  const Rows r = Of(kind);
  return std::any_of(r.manual, r.manual + r.count, [](int32_t v) { return v != 0; });
}

}  // namespace circuit
