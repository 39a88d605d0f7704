// The explorer's settings file and group files, the station list's moves, and the
// geometry of a station's frame on the map: plain data, no window.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "explorer_files.h"

namespace volmark {
namespace {

constexpr char kSection[] = "Explorer";
constexpr double kEpsilon = 1.1920928955078125e-7;

struct FlagKey {
  const char* key;
  int32_t bit;
  bool mode;          // the bit of the mode word, else of the draw word
  char fallback;
};
constexpr FlagKey kFlags[5] = {{"Working", kExplorerOn, true, '-'},
                               {"Ziradad", kExplorerDrawStamp, false, '+'},
                               {"AktivDraw", kExplorerFillCurrent, false, '-'},
                               {"InAktivDraw", kExplorerFillOthers, false, '+'},
                               {"FieldDraw", kExplorerFillField, false, '+'}};

struct ColourKey {
  const char* prefix;
  COLORREF ExplorerSettings::*colour;
};
constexpr ColourKey kColours[3] = {{"Aktiv", &ExplorerSettings::activeBrush},
                                   {"InAktiv", &ExplorerSettings::inactiveBrush},
                                   {"Field", &ExplorerSettings::fieldBrush}};
constexpr char kParts[3] = {'R', 'G', 'B'};

int32_t Part(COLORREF colour, int32_t k) { return static_cast<int32_t>((colour >> (8 * k)) & 0xFF); }

void ColourKeyName(const ColourKey& c, int32_t k, char* out, size_t size) {
  std::snprintf(out, size, "%s-Brush-%c-Value", c.prefix, kParts[k]);
}

int32_t& FlagWord(ExplorerSettings& s, const FlagKey& f) { return f.mode ? s.mode : s.draw; }
int32_t FlagWord(const ExplorerSettings& s, const FlagKey& f) { return f.mode ? s.mode : s.draw; }

char StoredFlag(const char* path, const FlagKey& f) {
  char text[8] = {};
  const char fallback[2] = {f.fallback, 0};
  GetPrivateProfileStringA(kSection, f.key, fallback, text, sizeof text, path);
  return text[0];
}

double Number(const char* text) {
  char copy[64];
  std::snprintf(copy, sizeof copy, "%s", text);
  for (char* p = copy; *p; ++p)
    if (*p == ',') *p = '.';
  return std::strtod(copy, nullptr);
}

void Text(const char* path, const char* section, const char* key, const char* fallback, char* out, int size) {
  GetPrivateProfileStringA(section, key, fallback, out, static_cast<DWORD>(size), path);
}

}  // namespace

void ExplorerSettingsDefault(ExplorerSettings& s, const char* root) {
  s = ExplorerSettings{};
  std::snprintf(s.group, sizeof s.group, "%s", "Magyarország"_cp.c_str());
  std::snprintf(s.mapFile, sizeof s.mapFile, "%sTarvoWin32\\Explorer\\HungaryMap.Raj", root ? root : "");
}

void ExplorerSettingsRead(const char* path, ExplorerSettings& live) {
  for (const FlagKey& f : kFlags) {
    int32_t& word = FlagWord(live, f);
    word = StoredFlag(path, f) == '+' ? (word | f.bit) : (word & ~f.bit);
  }
  for (const ColourKey& c : kColours) {
    COLORREF colour = live.*c.colour;
    int32_t parts[3];
    for (int32_t k = 0; k < 3; ++k) {
      char key[40];
      ColourKeyName(c, k, key, sizeof key);
      int32_t value = static_cast<int32_t>(GetPrivateProfileIntA(kSection, key, Part(colour, k), path));
      parts[k] = value < 0 ? 0 : value > 255 ? 255 : value;
    }
    live.*c.colour = RGB(parts[0], parts[1], parts[2]);
  }
  char group[33] = {};
  Text(path, kSection, "ExplorerGroup", live.group, group, sizeof group);
  std::snprintf(live.group, sizeof live.group, "%s", group);
}

void ExplorerSettingsWrite(const char* path, const ExplorerSettings& live, const ExplorerSettings& saved) {
  for (const FlagKey& f : kFlags) {
    const bool set = (FlagWord(live, f) & f.bit) != 0;
    const char stored = StoredFlag(path, f);
    if (set && stored == '-') WritePrivateProfileStringA(kSection, f.key, "+", path);
    if (!set && stored == '+') WritePrivateProfileStringA(kSection, f.key, "-", path);
  }
  for (const ColourKey& c : kColours) {
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t part = Part(live.*c.colour, k);
      if (part == Part(saved.*c.colour, k)) continue;
      char key[40];
      ColourKeyName(c, k, key, sizeof key);
      const int32_t stored = static_cast<int32_t>(GetPrivateProfileIntA(kSection, key, Part(saved.*c.colour, k), path));
      if (stored == part) continue;
      char text[8];
      std::snprintf(text, sizeof text, "%d", static_cast<int>(part));
      WritePrivateProfileStringA(kSection, key, text, path);
    }
  }
  if (std::strcmp(live.group, saved.group) != 0) WritePrivateProfileStringA(kSection, "ExplorerGroup", live.group, path);
}

void ExplorerGroupFileRead(const char* path, const char* defaultMap, ExplorerSettings& s, ExplorerStationList& list) {
  char map[260] = {};
  Text(path, kSection, "MapFile", defaultMap, map, sizeof map);
  std::snprintf(s.mapFile, sizeof s.mapFile, "%s", map);
  char text[64] = {};
  Text(path, kSection, "MapTorsion", "0.02", text, sizeof text);
  double scale = text[0] ? Number(text) : 0.02;
  s.mapScale = !(scale >= 0.01) ? 0.01 : scale > 1 ? 1 : scale;

  std::memset(list.stations, 0, sizeof list.stations);
  std::memset(list.states, 0, sizeof list.states);
  list.count = 0;
  for (int32_t i = 0; i < kExplorerStations; ++i) {
    char section[24];
    std::snprintf(section, sizeof section, "Stations%i", static_cast<int>(i));
    ExplorerStation& st = list.stations[list.count];
    Text(path, section, "Name", "", st.name, sizeof st.name);
    Text(path, section, "Project", "", st.project, sizeof st.project);
    Text(path, section, "Path", "", st.path, sizeof st.path);
    if (!st.name[0] || !st.project[0] || !st.path[0]) {
      st = ExplorerStation{};
      break;
    }
    Text(path, section, "X-Pozition", "", text, sizeof text);
    st.x = text[0] ? Number(text) : 0;
    Text(path, section, "Y-Pozition", "", text, sizeof text);
    st.y = text[0] ? Number(text) : 0;
    ++list.count;
  }
}

void ExplorerGroupFileWrite(const char* path, const ExplorerSettings& s, const ExplorerStationList& list) {
  WritePrivateProfileStringA(kSection, "MapFile", s.mapFile, path);
  char text[64];
  std::snprintf(text, sizeof text, "%5.3f", s.mapScale);
  WritePrivateProfileStringA(kSection, "MapTorsion", text, path);
  for (int32_t i = 0; i < kExplorerStations; ++i) {
    char section[24];
    std::snprintf(section, sizeof section, "Stations%i", static_cast<int>(i));
    for (const char* key : {"Name", "Project", "Path", "X-Pozition", "Y-Pozition"})
      WritePrivateProfileStringA(section, key, nullptr, path);
  }
  int32_t written = 0;
  for (int32_t i = 0; i < list.count && i < kExplorerStations; ++i) {
    const ExplorerStation& st = list.stations[i];
    if (!st.name[0] || list.states[i].state == kStationNew) continue;
    char section[24];
    std::snprintf(section, sizeof section, "Stations%i", static_cast<int>(written++));
    WritePrivateProfileStringA(section, "Name", st.name, path);
    WritePrivateProfileStringA(section, "Project", st.project, path);
    WritePrivateProfileStringA(section, "Path", st.path, path);
    std::snprintf(text, sizeof text, "%.2f", st.x);
    WritePrivateProfileStringA(section, "X-Pozition", text, path);
    std::snprintf(text, sizeof text, "%.2f", st.y);
    WritePrivateProfileStringA(section, "Y-Pozition", text, path);
  }
}

const char* ExplorerStateText(int32_t state, bool dialog) {
  static const char* const noField = "Az állomás közös mező nem tevezett!"_cp;
  static const char* const noPage = "Az állomás közös mezőben az egyvonalas tervlap nem elérhető!"_cp;
  static const char* const notListed = "Az állomás még nincs felvéve a listára"_cp;
  static const char* const missing = "Az állomás nem található a megadott helyen!"_cp;
  static const char* const missingDialog = "Az állomás nem található a megadott\r\nhelyen!"_cp;
  if (state & kStationNoCommonField) return noField;
  if (state & kStationNoSingleLinePage) return noPage;
  if (state & kStationNew) return notListed;
  if (state != kStationLoaded) return dialog ? missingDialog : missing;
  return "";
}

void ExplorerStationMove(ExplorerStationList& list, int32_t from, int32_t to) {
  if (from < 0 || to < 0 || from >= kExplorerSlots || to >= kExplorerSlots || from == to) return;
  const ExplorerStation station = list.stations[from];
  // A state holds the project's tables: kept aside once, not on the stack.
  static ExplorerStationState state;
  state = list.states[from];
  const int32_t step = to > from ? 1 : -1;
  for (int32_t i = from; i != to; i += step) {
    list.stations[i] = list.stations[i + step];
    list.states[i] = list.states[i + step];
  }
  list.stations[to] = station;
  list.states[to] = state;
}

void ExplorerStationRemove(ExplorerStationList& list, int32_t index) {
  if (index < 0 || index >= list.count) return;
  ExplorerStationMove(list, index, list.count - 1);
  list.stations[list.count - 1] = ExplorerStation{};
  std::memset(&list.states[list.count - 1], 0, sizeof list.states[0]);
  --list.count;
  if (list.current == index) list.current = -1;
  else if (list.current > index) --list.current;
}

void ExplorerStationFrame(const ExplorerStation& st, const ExplorerStationState& state, double s, double frame[4]) {
  frame[0] = st.x;
  frame[1] = st.y - (state.extent[3] - state.extent[1]) * s;
  frame[2] = st.x + (state.extent[2] - state.extent[0]) * s;
  frame[3] = st.y;
}

void ExplorerMapToPage(const ExplorerStation& st, const ExplorerStationState& state, double s, double mapX,
                       double mapY, double* pageX, double* pageY) {
  *pageX = (mapX - (st.x - state.extent[0] * s)) / s;
  *pageY = (mapY - (st.y - state.extent[3] * s)) / s;
}

int32_t ExplorerStationAt(const ExplorerStationList& list, double s, double x, double y) {
  for (int32_t i = 0; i < list.count && i < kExplorerStations; ++i) {
    if (list.states[i].state == kStationMissing) continue;
    double f[4];
    ExplorerStationFrame(list.stations[i], list.states[i], s, f);
    if (x >= f[0] && x <= f[2] && y >= f[1] && y <= f[3]) return i;
  }
  return -1;
}

bool ExplorerPointInArea(const double* p, int32_t count, double x, double y) {
  if (count < 2) return false;
  for (int32_t i = 0; i + 1 < count; ++i) {
    const double ax = p[2 * i], ay = p[2 * i + 1], bx = p[2 * i + 2], by = p[2 * i + 3];
    const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
    if (length2 <= 0) continue;
    const double t = ((x - ax) * dx + (y - ay) * dy) / length2;
    if (t < 0 || t > 1) continue;
    if (std::hypot(ax + t * dx - x, ay + t * dy - y) <= kEpsilon) return true;
  }
  bool inside = false;
  for (int32_t i = 0, j = count - 1; i < count; j = i++) {
    const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace volmark
