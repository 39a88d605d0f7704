// The station explorer's records: a country map with up to twelve substations (each a
// project) whose single-line page is drawn reduced at its place, its user settings and
// the explorer files of the station groups; and the plain-data routines on them (the
// files, the list's moves, a station's frame and the hit tests), with no window.
#pragma once

#include <cstdint>

#include "record_buffer_layout.h"
#include "stores/project_records.h"
#include "win32.h"

namespace volmark {

constexpr int32_t kExplorerStations = 12;
constexpr int32_t kExplorerSlots = 13;          // the 13th is the spare slot moves use
constexpr int32_t kExplorerPlanData = 10865;

// Mode flags.
constexpr int32_t kExplorerOn = 1;
constexpr int32_t kExplorerLoaded = 2;
constexpr int32_t kExplorerActive = 4;
// Draw flags.
constexpr int32_t kExplorerDrawStamp = 1;
constexpr int32_t kExplorerFillCurrent = 2;
constexpr int32_t kExplorerFillOthers = 4;
constexpr int32_t kExplorerFillField = 8;

// Station states.
constexpr int32_t kStationMissing = 0;
constexpr int32_t kStationLoaded = 1;
constexpr int32_t kStationNoCommonField = 2;
constexpr int32_t kStationNoSingleLinePage = 4;
constexpr int32_t kStationNew = 8;

struct ExplorerSettings {
  int32_t mode = 0;
  int32_t draw = 13;
  COLORREF activeBrush = RGB(255, 186, 168);
  COLORREF inactiveBrush = RGB(255, 255, 186);
  COLORREF fieldBrush = RGB(254, 230, 230);
  double mapScale = 0.02;
  char group[33] = {};
  char mapFile[260] = {};
};

#pragma pack(push, 1)
struct [[gnu::packed]] ExplorerStation {
  char name[33];
  char project[33];
  char path[260];
  uint8_t reserved[297];
  double x;
  double y;
};
static_assert(sizeof(ExplorerStation) == 639);

struct [[gnu::packed]] ExplorerStationState {
  int32_t state;
  double extent[4];   // x origin, y origin, x end, y end in page units
  modulekit::ProjectHeaderRecord header;
  modulekit::FieldNameTable names;
  modulekit::FieldTitleTable titles;
  uint8_t planData[kExplorerPlanData];
};
#pragma pack(pop)

struct ExplorerStationList {
  ExplorerStation stations[kExplorerSlots] = {};
  ExplorerStationState states[kExplorerSlots] = {};
  int32_t count = 0;
  int32_t current = -1;
};

// The built-in settings: the group "Magyarország", the map under the installation
// root's explorer folder (root ends with '\' or is empty).
void ExplorerSettingsDefault(ExplorerSettings& settings, const char* installationRoot);
// "Explorer.ini" into `live`: flags, colour parts limited to 0..255, the group.
void ExplorerSettingsRead(const char* iniPath, ExplorerSettings& live);
// Written back where `live` differs from what the file holds or from `saved`.
void ExplorerSettingsWrite(const char* iniPath, const ExplorerSettings& live, const ExplorerSettings& saved);
// The explorer file of a group: its map and scale, the stations up to the first
// section without a name, project or path.
void ExplorerGroupFileRead(const char* iniPath, const char* defaultMap, ExplorerSettings& settings,
                           ExplorerStationList& list);
void ExplorerGroupFileWrite(const char* iniPath, const ExplorerSettings& settings, const ExplorerStationList& list);

// The text of a station's state in the list (dialog: the station dialog's line break).
const char* ExplorerStateText(int32_t state, bool dialog);

// Moves the entry from slot `from` to slot `to`, the entries between shifting by one.
void ExplorerStationMove(ExplorerStationList& list, int32_t from, int32_t to);
// Removes a station (moved behind the last one, the count lowered).
void ExplorerStationRemove(ExplorerStationList& list, int32_t index);

// The station's frame on the map (left, bottom, right, top) at map scale s.
void ExplorerStationFrame(const ExplorerStation& station, const ExplorerStationState& state, double s,
                          double frame[4]);
// A map point in the station's page units.
void ExplorerMapToPage(const ExplorerStation& station, const ExplorerStationState& state, double s,
                       double mapX, double mapY, double* pageX, double* pageY);
// The first station (in list order, state not 0) whose frame holds the point, -1 none.
int32_t ExplorerStationAt(const ExplorerStationList& list, double s, double x, double y);
// Whether a point lies on the outline (within 1.1920928955078125e-7) or inside it.
bool ExplorerPointInArea(const double* points, int32_t count, double x, double y);

}  // namespace volmark
