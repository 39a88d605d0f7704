// The marked plans' state shared by the shell's marker units (not exported).
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "marked_plans.h"

namespace volmark {

// The live record that `Ell` points to.
MarkerState& LiveMarkerState();
// Bit 0 of byte k: kind k belongs to the field's stored marker state.
uint8_t* StoredKindFlags();

constexpr int32_t kMarkerNoPosition = -16384;

struct MarkerSettings {
  int32_t point[4][2];     // list editor, radius, text and page-walk dialogs
  int32_t graphics;        // the page walk draws every page
  int32_t deleteMarker;    // 1: only the selected kind
  int32_t deletePage;      // 1: only the current page
  int32_t deleteAuto;      // the automatic markers too
  double radius;
  char text[129];
  TextAttrib textAttrib;
  char templateName[260];
  char templatePath[260];
};
enum MarkerDialogPoint { kPointList = 0, kPointRadius = 1, kPointText = 2, kPointPageWalk = 3 };
MarkerSettings& Markers();

// "Marker.ini": read once per run, written where a value changed.
void MarkerSettingsLoad();
void MarkerSettingsSave();

// The list row table shared by the page functions and the list dialogs: row r shows
// kind `kind[r]`.
struct MarkerRowTable {
  int32_t kind[MARKER_KINDS];
  int32_t count;
};
MarkerRowTable& MarkerRows();
// The rows of the used kinds in list-position order.
void MarkerRowsBuild(const MarkerState& record);
// The dialogs' working copy of the marker state.
MarkerState& MarkerWorkingCopy();

// What the running marker operation takes: every kind or only the selected one, and
// the automatic markers of kinds 0 and 1 too or never.
struct MarkerAcceptance {
  bool allKinds = false;
  bool automatic = false;
};
MarkerAcceptance& MarkerAccept();

// The module's callback given with a marker command: bit 0 the page's context line
// changed, bit 1 the page's marker flag word changed.
typedef void (*MarkerCommandCallback)(int32_t changes);
MarkerCommandCallback& MarkerModuleCallback();

// The flag word of the current drawing; with `store` also the page's word, its context
// line and the module callback.
int32_t PageMarkerFlagsScan(int32_t store);
// For the current record: may the running operation take it; its kind.
bool MarkerElementAccepted(uint8_t recordType, int32_t* kind);

}  // namespace volmark
