// A field's page connection records read once for a step that looks many points up in
// them: the cable step and the circuit wire list's cable pass hold them, so that a place
// with many points continuing in other fields reads each file once, not once a point.
#include <map>
#include <vector>

#include "fitting_cables.h"
#include "page_wire_reading.h"
#include "win32.h"

using namespace modulekit;

namespace fittingplans {

namespace {

struct Held {
  int32_t depth = 0;
  std::map<int32_t, std::vector<PageWireRecord>> files;
};
Held& H() {
  static Held held;
  return held;
}

bool Read(int32_t field, int32_t ownPage, int32_t ownColumn, int32_t ownRow, std::vector<PageWireRecord>& out) {
  int32_t size = 0;
  void* file = FittingPageWireOpen(field, ownPage, ownColumn, ownRow, &size);
  if (file == INVALID_HANDLE_VALUE) return false;
  PageWireRecord r{};
  while (FittingPageWireNext(file, size, r)) out.push_back(r);
  CloseHandle(file);
  return true;
}

}  // namespace

PageWireRecordsHeld::PageWireRecordsHeld() { ++H().depth; }
PageWireRecordsHeld::~PageWireRecordsHeld() {
  if (--H().depth == 0) H().files.clear();
}

const std::vector<PageWireRecord>* PageWireRecordsOf(int32_t field, int32_t ownPage, int32_t ownColumn,
                                                      int32_t ownRow) {
  Held& h = H();
  static std::vector<PageWireRecord> once;
  if (h.depth == 0) {
    once.clear();
    return Read(field, ownPage, ownColumn, ownRow, once) ? &once : nullptr;
  }
  auto found = h.files.find(field);
  if (found != h.files.end()) return &found->second;
  // A file that cannot be read is not kept: each point that needs it tells so.
  std::vector<PageWireRecord> records;
  if (!Read(field, ownPage, ownColumn, ownRow, records)) return nullptr;
  return &h.files.emplace(field, std::move(records)).first->second;
}

}  // namespace fittingplans
