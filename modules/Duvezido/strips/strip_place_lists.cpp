// The place's strip lists and connection points for the strip editor, and the changed
// lists stored again (the connection place unit: one element per place, one segment
// per rail, the list's first 10 + rows x 190 bytes).
#include "strips/strip_place_lists.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "connectionplace/connection_place.h"
#include "cp1250.h"
#include "docfiles/unit_helpers.h"
#include "frame/module_shell.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kListLevel = 1;
// The module's own text for a connection place unit it cannot have.
constexpr int32_t kUnitRefused = 314, kUnitReadOnly = 1395, kWarningIcon = 48;

struct PlaceLists {
  std::unique_ptr<connectionplace::TerminalStripRowList> lists[terminalcatalogue::kStripsOfPlace];
  std::unique_ptr<ConnectionPointTable> points[terminalcatalogue::kStripsOfPlace];
  std::vector<terminalcatalogue::StripConnectionPoint> strips[terminalcatalogue::kStripsOfPlace];
};
PlaceLists& Lists() {
  static PlaceLists lists;
  return lists;
}

// The rail's stored list, older layouts converted; null when its segment cannot be read
// (what it holds is then left alone) or without memory.
std::unique_ptr<connectionplace::TerminalStripRowList> ListRead(int32_t place, int32_t rail, int32_t segments) {
  auto list = std::unique_ptr<connectionplace::TerminalStripRowList>(new (std::nothrow) connectionplace::TerminalStripRowList());
  if (!list) return nullptr;
  const int32_t read = rail > segments ? 0 : connectionplace::TerminalStripListRead(place, rail, *list);
  if (read < 0) return nullptr;
  // A rail the unit never had a list for, or whose segment is empty, starts a new one.
  if (read == 0) std::memcpy(list->version, connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
  return list;
}

// Every rail's list of the place from the open connection place unit.
void ListsTake(int32_t place) {
  terminalcatalogue::StripEditorPlace& data = terminalcatalogue::StripEditorPlaceData();
  const int32_t segments = SegmentCountOf(connectionplace::kConnectionPlaceUnit, kListLevel, PlaceElementOf(place));
  for (int32_t r = 0; segments >= 0 && r < terminalcatalogue::kStripsOfPlace; ++r) {
    Lists().lists[r] = ListRead(place, r + 1, segments);
    data.rails[r].stored = Lists().lists[r].get();
  }
}

// The window's hold on the field's units: `place` is false once the connection place
// unit had to be given up (the strip editor's opening of it failed).
struct HeldUnits {
  bool held = false, place = false, aparats = false;
};
HeldUnits& Held() {
  static HeldUnits held;
  return held;
}

}  // namespace

bool StripPlaceUnitsOpen() {
  StripPlaceUnitsClose();
  if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) return false;
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 1, 1) != -1) {
    DataBaseUnitCloseQuiet(kConnectionWiresUnit);
    return false;
  }
  // A field that has no connection place unit yet gets it here, so that every rail with
  // terminals is given its list and the rebuild of an empty list applies to it.
  if (connectionplace::ReadConnectionPlaceFile(0) != -1) {
    DataBaseUnitCloseQuiet(kConnectionPointsUnit);
    DataBaseUnitCloseQuiet(kConnectionWiresUnit);
    return false;
  }
  // A field whose plans were never analysed has no placed apparatus yet: its rails carry
  // no devices, and nothing of it is lost. One that is there must be readable.
  char aparats[MAX_PATH] = "";
  FieldFilePathMake(PlaceAparatsFile.name, ".Inf", aparats);
  const bool present = GetFileAttributesA(aparats) != INVALID_FILE_ATTRIBUTES;
  if (present && OpenPlaceAparatsFile(1) != -1) {
    DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
    DataBaseUnitCloseQuiet(kConnectionPointsUnit);
    DataBaseUnitCloseQuiet(kConnectionWiresUnit);
    return false;
  }
  Held() = HeldUnits{true, true, present};
  return true;
}

void StripPlaceUnitsClose() {
  if (!Held().held) return;
  if (Held().aparats) DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  if (Held().place) DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  DataBaseUnitCloseQuiet(kConnectionWiresUnit);
  Held() = HeldUnits{};
}

bool StripPlaceAparatsHeld() { return Held().aparats; }

void StripPlaceListsLoad(int32_t place) {
  StripPlaceListsRelease();
  terminalcatalogue::StripEditorPlace& data = terminalcatalogue::StripEditorPlaceData();
  if (PlaceElementOf(place) < 1) return;
  // Outside the window's opening the units are had for this read alone.
  const bool own = !Held().held;
  if (own && !StripPlaceUnitsOpen()) return;
  for (int32_t r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) {
    ReadFieldConnectionPoints(kConnectionPointsUnit, place, r + 1);
    const ConnectionPointTable& read = ConnectionPoints();
    if (read.count < 1) continue;
    // The wires drawn to the terminals give them their link flags, which the list's
    // check compares with the rows.
    ReadFieldConnectionWires(kConnectionWiresUnit, place, r + 1, 1);
    MergeWireFlagsIntoPoints();
    auto points = std::unique_ptr<ConnectionPointTable>(new (std::nothrow) ConnectionPointTable(read));
    if (!points) continue;
    data.rails[r].points = points.get();
    data.rails[r].pointCount = points->count;
    // The strip check reads each terminal's potential group, bridges and runs here.
    terminalcatalogue::StripConnectionPointsTake(*points, Lists().strips[r]);
    data.rails[r].strip = terminalcatalogue::StripConnectionPoints{Lists().strips[r].data(), static_cast<int32_t>(Lists().strips[r].size())};
    Lists().points[r] = std::move(points);
  }
  if (Held().place) ListsTake(place);
  if (own) StripPlaceUnitsClose();
}

int32_t StripPlaceListsWrite() {
  terminalcatalogue::StripEditorPlace& data = terminalcatalogue::StripEditorPlaceData();
  const int32_t element = PlaceElementOf(data.place);
  bool any = false;
  for (const terminalcatalogue::StripPlaceRail& rail : data.rails) any = any || (rail.changed && rail.stored);
  if (!any) return 0;
  int32_t failed = 0, written = 0;
  const bool held = Held().held && Held().place;
  const bool open = element >= 1 && (held || connectionplace::ConnectionPlaceOpenExisting(1));
  // The database would take the writes of a unit that may only be read without a word.
  const bool writable = open && IsDataBaseWrite(connectionplace::kConnectionPlaceUnit) == 1;
  for (int32_t r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) {
    terminalcatalogue::StripPlaceRail& rail = data.rails[r];
    if (!rail.changed || !rail.stored) continue;
    if (!writable || !connectionplace::TerminalStripListWrite(data.place, r + 1, *rail.stored)) {
      ++failed;
      continue;
    }
    rail.changed = 0;
    ++written;
  }
  // The rewritten segments leave their old room behind.
  if (written > 0) connectionplace::ConnectionPlaceCompress();
  if (open && !held) DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  return failed;
}

void StripPlaceListsRelease() {
  terminalcatalogue::StripEditorPlace& data = terminalcatalogue::StripEditorPlaceData();
  for (int32_t r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) {
    data.rails[r].stored = nullptr;
    data.rails[r].points = nullptr;
    data.rails[r].pointCount = 0;
    data.rails[r].strip = terminalcatalogue::StripConnectionPoints{};
    std::vector<terminalcatalogue::StripConnectionPoint>().swap(Lists().strips[r]);
    Lists().lists[r].reset();
    Lists().points[r].reset();
  }
}

int32_t StripAccessoryUnitOpen(HWND owner) {
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Inf", path);
  const bool missing = GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES;
  // The window's own opening of the unit gives way to the editor's, which adds its level.
  if (Held().place) DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  Held().place = false;
  if (connectionplace::ReadConnectionPlaceFile(1, kUnitRefused) != -1) return kUnitRefused;
  Held().place = Held().held;
  // The editor shows a unit that may only be read as it stands; the user knows before
  // editing that nothing of it will be stored.
  if (IsDataBaseWrite(connectionplace::kConnectionPlaceUnit) != 1)
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kUnitReadOnly, path, kWarningIcon, 0);
  // The place had no unit when the window took its rails: they get their (empty) lists
  // from the new one, so that what the editor does to them is stored.
  const int32_t place = terminalcatalogue::StripEditorPlaceData().place;
  if (missing && PlaceElementOf(place) >= 1) ListsTake(place);
  return 0;
}

// The window keeps the unit it holds for the rest of its life.
void StripAccessoryUnitClose() {
  if (!Held().place) DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
}
