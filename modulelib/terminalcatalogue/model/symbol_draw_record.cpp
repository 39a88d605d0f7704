// The drawing record of a layout symbol as the module reads it before its drawing is
// shown: the name's alignment from the database state, and the view window exchanged
// with the record's extent.
#include <cstring>
#include <vector>

#include "base_state.h"
#include "host_base_state.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminal_catalogue_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

struct DatabaseState {
  std::vector<uint8_t> record = std::vector<uint8_t>(kDatabaseStateSize);
  bool loaded = false;
};
DatabaseState& State() {
  static DatabaseState state;
  return state;
}

void Load(const char* prefix) {
  DatabaseState& s = State();
  LoadDataGrafState(s.record.data());
  LoadDataBaseState(prefix, s.record.data());
  s.loaded = true;
}

// The record's extent and the graphic base's view window, one set from the other.
void WindowExchange(PlaceSymbolRecord& r) {
  ApplDllVezMu* host = Globals().host;
  if (!HostBaseState(host)) return;
  BaseState* base = HostBaseState(host);
  if (r.extent[0] == r.extent[1] || r.extent[2] == r.extent[3]) {
    double view[4];
    std::memcpy(view, base->ViewRect, sizeof view);
    std::memcpy(base->PasteFrame, view, sizeof view);
    r.extent[0] = static_cast<float>(view[0]);
    r.extent[1] = static_cast<float>(view[2]);
    r.extent[2] = static_cast<float>(view[1]);
    r.extent[3] = static_cast<float>(view[3]);
    return;
  }
  const double window[4] = {r.extent[0], r.extent[2], r.extent[1], r.extent[3]};
  std::memcpy(base->ViewRect, window, sizeof window);
  std::memcpy(base->PasteFrame, window, sizeof window);
}

}  // namespace


const uint8_t* CatalogueDatabaseState() {
  if (!State().loaded) Load(FieldProject().dataDirectory);
  return State().record.data();
}

void CatalogueDatabaseStateLoad(const char* prefix) { Load(prefix); }

PlaceSymbolRecord& CurrentSymbolDrawRecord() {
  static PlaceSymbolRecord record{};
  return record;
}

void SymbolDrawDataRead(int32_t unit, int32_t level, int32_t element, int32_t segment) {
  PlaceSymbolRecord& r = CurrentSymbolDrawRecord();
  r = PlaceSymbolRecord{};
  TextAttrib text{};
  std::memcpy(&text, CatalogueDatabaseState() + kDatabaseStatePlaceText, sizeof text);
  r.labelAlignment = static_cast<int16_t>(text.alignment);
  if (element > 0) {
    int read = 0;
    DataBaseSegmensRead(unit, level, element, segment, &r, sizeof r, &read);
  }
  WindowExchange(r);
}

}  // namespace terminalcatalogue
