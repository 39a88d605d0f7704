// The channel parts and places reports of a plan read back into the ways tables, and
// the parts report rewritten with the cables as they are now assigned.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_ways.h"
#include "cablelists/channel_report_tokens.h"
#include "docfiles/plan_file_name.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "numeric_fields.h"
#include "stores/field_database.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace cablelists::cableways {

namespace {

constexpr char kPartsHeader[] = "TarvoCAD VOLMARK Chanel Parts Data V8.10";
constexpr char kPlacesHeader[] = "TarvoCAD VOLMARK Chanel Places Data V8.10";
constexpr size_t kPartsHeaderSize = sizeof kPartsHeader;    // 41 with its zero
constexpr size_t kPlacesHeaderSize = sizeof kPlacesHeader;  // 42

void StopRunning() {
  if (Ell* ell = ModuleEll()) ell->KeepRunning = 0;
}

void CopySlot(char* slot, size_t size, const std::string& text) {
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(slot, text.data(), n);
  slot[n] = 0;
}

int32_t IntOf(const std::string& s) { return static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10)); }
double RealOf(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

bool HeaderMatches(const std::string& text, const char* header, size_t size) {
  return text.size() >= size && std::strcmp(text.c_str(), header) == 0;
}

// One parts entry after its "Chanel" key: the fields up to the sizes, and the old cable
// numbers skipped up to "End". false when a key was not the expected one or the file
// ended (`end`).
struct PartsEntry {
  int32_t number = 0, lap = 0, kind = 0, place = 0, size1 = 0, size2 = 0;
  double point[6] = {};
  bool coordinates = false;
};

bool PartsEntryRead(ReportTokenReader& reader, PartsEntry* e, bool* end) {
  std::string v;
  if (!reader.Value(&v, end)) return false;
  e->number = IntOf(v);
  const char* intKeys[3] = {"Lap", "ucChanel", "iDelem"};
  int32_t* ints[3] = {&e->lap, &e->kind, &e->place};
  for (int k = 0; k < 3; ++k) {
    if (!reader.Key(intKeys[k], ':', end) || !reader.Value(&v, end)) return false;
    *ints[k] = IntOf(v);
  }
  const char* realKeys[6] = {"Xk", "Yk", "Zk", "Xv", "Yv", "Zv"};
  for (int k = 0; k < 6; ++k) {
    if (!reader.Key(realKeys[k], '=', end) || !reader.Value(&v, end)) return false;
    e->point[k] = RealOf(v);
  }
  e->coordinates = true;
  if (!reader.Key("Size", ':', end) || !reader.Value(&v, end)) return false;
  e->size1 = IntOf(v);
  if (!reader.Value(&v, end)) return false;
  e->size2 = IntOf(v);
  if (!reader.Key("Kabel", ':', end)) return false;
  do {
    if (!reader.Value(&v, end)) return false;
  } while (v != "End");
  return true;
}

template <typename T>
bool Reserve(std::vector<T>& v, size_t step) {
  try {
    if (v.size() == v.capacity()) v.reserve(v.capacity() + step);
    return true;
  } catch (const std::bad_alloc&) {
    StopRunning();
    return false;
  }
}

double MetresOf(double value, const char* unit) {
  if (unit && unit[0] == 'c' && unit[1] == 'm') return value / 100.0;
  if (unit && unit[0] == 'm' && unit[1] == 'm') return value / 1000.0;
  return value;
}

std::string PlanFile(const char* name, const char* extension) { return PlanFilePath(name, extension); }

const char* HostUnitText() {
  static char unit[3] = "";
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord) return "";
  std::memcpy(unit, host->DrawingSettingsRecord->UnitText, 2);
  unit[2] = 0;
  return unit;
}

std::string Format(const char* format, double x) {
  char text[64] = "";
  FormatNumberSafe(text, format, x);
  return text;
}

}  // namespace

bool ReportFileRead(const char* path, std::string* text) {
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(h, nullptr);
  bool ok = size != INVALID_FILE_SIZE;
  if (ok) {
    text->assign(size, '\0');
    DWORD read = 0;
    ok = size == 0 || (ReadFile(h, text->data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(h);
  return ok;
}

// The current field's folder, the name, "-", the current plan's number, "." and the
// extension: the names the laying analysis gives a plan's files.
std::string PlanFilePath(const char* name, const char* extension) {
  char out[kFieldPathSize] = "";
  BuildPlanFileName(name, extension, out);
  return out;
}

void ReadChannelPartsReportPath(const char* path) {
  std::string text;
  if (!ReportFileRead(path, &text) || !HeaderMatches(text, kPartsHeader, kPartsHeaderSize)) return;
  ReportTokenReader reader(text, kPartsHeaderSize);
  std::vector<ChanelSegment>& segments = CableWays().segments;
  std::string key;
  bool end = false;
  while (!end && reader.Read(':', &key)) {
    if (key != "Chanel") continue;
    if (!Reserve(segments, 4)) break;
    PartsEntry e;
    const bool whole = PartsEntryRead(reader, &e, &end);
    // The segment counts once its six coordinates were read, whatever follows.
    if (whole || e.coordinates) {
      ChanelSegment s{};
      s.Owner = static_cast<int16_t>(e.lap);
      s.Kind = static_cast<uint8_t>(e.kind);
      s.PlaceIndex = e.place;
      for (int k = 0; k < 3; ++k) s.Start[k] = e.point[k], s.End[k] = e.point[3 + k];
      segments.push_back(s);
    }
  }
}

void ReadChannelPlacesReportPath(const char* path, const char* unitText) {
  std::string text;
  if (!ReportFileRead(path, &text) || !HeaderMatches(text, kPlacesHeader, kPlacesHeaderSize)) return;
  ReportTokenReader reader(text, kPlacesHeaderSize);
  CableWaysData& w = CableWays();
  std::string key, v;
  bool end = false;
  bool pending = reader.Read(':', &key);
  while (!end && pending) {
    if (key != "Places") {
      pending = reader.Read(':', &key);
      continue;
    }
    if (!Reserve(w.pairEnds, 4)) break;
    PairEndsRow row{};
    struct Slot {
      char* text;
      size_t size;
    } slots[6] = {{row.fieldA, 18}, {row.placeA, 35}, {row.descriptionA, 33},
                  {row.fieldB, 18}, {row.placeB, 35}, {row.descriptionB, 33}};
    bool ok = true;
    for (auto& slot : slots) {
      if (!reader.Value(&v, &end)) {
        ok = false;
        break;
      }
      CopySlot(slot.text, slot.size, v);
    }
    std::string a, b;
    ok = ok && reader.Key("Kod", '=', &end) && reader.Value(&a, &end) && reader.Value(&b, &end);
    if (ok) row.codeA = static_cast<uint8_t>(IntOf(a)), row.codeB = static_cast<uint8_t>(IntOf(b));
    ok = ok && reader.Key("iD", '=', &end) && reader.Value(&a, &end) && reader.Value(&b, &end);
    if (!ok) {
      pending = !end && reader.Read(':', &key);
      continue;
    }
    row.placeIndexA = IntOf(a), row.placeIndexB = IntOf(b);
    if (!Reserve(w.pairs, 4)) break;
    PlacePair pair;
    bool stop = false;
    // The routes up to "End Way"; any other key ends the entry uncounted.
    while (true) {
      if (!reader.Read(':', &key)) {
        end = true;
        break;
      }
      if (key == "Way Long") {
        if (!Reserve(pair.paths, 1)) {
          stop = true;
          break;
        }
        ChanelPath route;
        if (!reader.Value(&v, &end)) break;
        route.Length = MetresOf(RealOf(v), unitText);
        if (!reader.Key("Directions", '=', &end) || !reader.Value(&v, &end)) break;
        route.DirectionChange = RealOf(v);
        if (!reader.Key("Chanels", ':', &end)) break;
        bool closed = false;
        while (reader.Value(&v, &end)) {
          if (v == "End") {
            closed = true;
            break;
          }
          if (!Reserve(route.SegmentRows, 4)) {
            stop = true;
            break;
          }
          route.SegmentRows.push_back(IntOf(v));
        }
        if (stop || !closed) break;
        pair.paths.push_back(std::move(route));
        continue;
      }
      if (key == "End Way") {
        w.pairEnds.push_back(row);
        w.pairs.push_back(std::move(pair));
      }
      break;
    }
    if (stop || end) break;
    // "End Way" reads the next entry's key; another key starts over with itself.
    if (key == "End Way") pending = reader.Read(':', &key);
    else pending = true;
  }
}

void RewriteChannelPartsReportPath(const char* path, const char* copyPath) {
  // The copy an older run kept of the report while it rewrote it in place.
  DeleteFileA(copyPath);
  std::string old;
  if (!ReportFileRead(path, &old) || !HeaderMatches(old, kPartsHeader, kPartsHeaderSize)) return;
  // The new report is made whole, then put in the old one's place: a failed write or a
  // kill keeps the old report.
  std::string out(kPartsHeader, kPartsHeaderSize);
  ReportTokenReader reader(old, kPartsHeaderSize);
  CableWaysData& w = CableWays();
  const int32_t rows = CableListCount();
  std::string key;
  bool end = false;
  while (!end && reader.Read(':', &key)) {
    if (key != "Chanel") continue;
    PartsEntry e;
    if (!PartsEntryRead(reader, &e, &end)) continue;
    char line[128];
    std::snprintf(line, sizeof line, "Chanel: %i, Lap: %i, ucChanel: %i, iDelem: %i,", e.number, e.lap, e.kind,
                  e.place);
    std::string text = std::string("\r\n") + line;
    const char* names[6] = {" Xk= ", " Yk= ", " Zk= ", " Xv= ", " Yv= ", " Zv= "};
    for (int k = 0; k < 6; ++k) text += names[k] + Format("%.2f", e.point[k]) + ",";
    std::snprintf(line, sizeof line, " Size: %i, %i,", e.size1, e.size2);
    text += line;
    text += "\r\n  Kabel:";
    for (size_t i = 0; i < w.pairs.size(); ++i) {
      w.currentPair = static_cast<int32_t>(i);
      const PlacePair& pair = w.pairs[i];
      for (size_t j = 0; j < pair.paths.size(); ++j)
        for (int32_t segment : pair.paths[j].SegmentRows) {
          if (segment != e.number) continue;
          for (int32_t k = 0; k < rows; ++k)
            if (CableRunsOnCurrentPair(k) && CableListRow(k).pathIndex == j) {
              std::snprintf(line, sizeof line, " %i,", k);
              text += line;
            }
        }
    }
    text += " End,";
    out += text;
  }
  const ApplDllVezMu* host = ModuleHost();
  FileBesideWriteTold(host ? host->MainWindowHandle : nullptr, path, out.data(), out.size());
}

void ReadChannelPartsReport() { ReadChannelPartsReportPath(PlanFile("ChanelList", "Chn").c_str()); }

void ReadChannelPlacesReport() {
  ReadChannelPlacesReportPath(PlanFile("PlaceList", "Chn").c_str(), HostUnitText());
}

void RewriteChannelPartsReport() {
  RewriteChannelPartsReportPath(PlanFile("ChanelList", "Chn").c_str(), PlanFile("ChanelList", "Cxx").c_str());
}

}  // namespace cablelists::cableways
