// The shared services over the terminal work files.
#include "pointfiles/terminal_strip_services.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "docfiles/unit_helpers.h"
#include "pointfiles/field_settings.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/unit_compress.h"
#include "win32.h"

using namespace modulekit;

namespace modulelib {

namespace {

// A location line names a cell of a circuit page.
constexpr int32_t kGridLocation = 1;

constexpr int kProjectDataUnit = 0;
constexpr int kCompressUnit = 11;
constexpr int kCompressBytes = 0x200000;
constexpr char kTextVersion[6] = "V8.41";
constexpr char kTextVersionV830[6] = "V8.30";

bool Collected(const ConnectionPointTable& t, int32_t i) {
  return i >= 0 && i < std::min<int32_t>(t.count, kConnectionPointsBuffer) && t.entries[i].inUse > 0;
}

bool SameLink(const ConnectionPointLevel& a, const ConnectionPointLevel& b, int k) {
  const int32_t la = k == 1 ? a.sideA : a.sideB, lb = k == 1 ? b.sideA : b.sideB;
  const int32_t pa = k == 1 ? a.chainA : a.chainB, pb = k == 1 ? b.chainA : b.chainB;
  return la > 0 && la == lb && pa == pb;
}

bool RunStarts(uint8_t state) { return state == 1 || state == 10; }
bool RunContinues(uint8_t state) {
  return state == 2 || state == 3 || state == 4 || state == 5 || state == 20 || state == 30;
}

std::string StripName(int32_t place, int32_t rail) {
  const PlaceStore& places = Places();
  if (place < 1 || place > places.count || rail < 1 || rail > kPlaceRails) return "";
  const char* name = places.records[place - 1].stripName[rail - 1];
  return std::string(name, strnlen(name, sizeof places.records[0].stripName[0]));
}

void TextVersionEmpty(ConnectionTextTable& record) {
  std::memset(&record, 0, sizeof record);
  std::memcpy(record.version, kTextVersion, sizeof kTextVersion);
}

constexpr int32_t kTerminalTextsUnwritten = 496;

bool Level2Ready(int32_t unit) {
  int size = 0;
  return GetHiearcElems(unit, 2, &size) == 0 && size >= 255;
}

}  // namespace

ConnectionTextTable& PlaceTerminalTexts() {
  static std::unique_ptr<ConnectionTextTable> record = std::make_unique<ConnectionTextTable>();
  return *record;
}

int32_t TerminalGroupStarts(const ConnectionPointTable& table, int32_t i, int32_t jumperGroups) {
  if (!Collected(table, i) || i + 1 >= table.count) return 0;
  const ConnectionPointLevel& a = table.entries[i].sub[0];
  const ConnectionPointLevel& b = table.entries[i + 1].sub[0];
  if (SameLink(a, b, 1) || SameLink(a, b, 2)) return 1;
  if (jumperGroups && a.kind == 1) return 1;
  return RunStarts(a.thirdSource) || RunStarts(a.fourthSource) ? 1 : 0;
}

int32_t TerminalGroupContinues(const ConnectionPointTable& table, int32_t i, int32_t jumperGroups) {
  if (i <= 0 || i >= table.count) return 0;
  const ConnectionPointLevel& a = table.entries[i].sub[0];
  const ConnectionPointLevel& before = table.entries[i - 1].sub[0];
  if (SameLink(a, before, 1) || SameLink(a, before, 2)) return 1;
  if (jumperGroups && (a.kind == 2 || a.kind == 3)) return 1;
  return RunContinues(a.thirdSource) || RunContinues(a.fourthSource) ? 1 : 0;
}

void TerminalGroupOrientationCheck(int32_t place, int32_t rail, int32_t numberOffset, int32_t messageId,
                                   int32_t jumperGroups) {
  const ConnectionPointTable& table = ConnectionPoints();
  std::vector<int32_t> noted;
  bool inside = false;
  auto close = [&]() {
    int basic = 0, reversed = 0;
    for (int32_t l : noted) ((table.entries[l].sub[0].marker & 8) ? reversed : basic)++;
    if (basic == 0 || reversed == 0) return;
    ErrorListAddMessage(messageId, -1, 0, 0);
    for (int32_t l : noted) {
      const ConnectionPointLevel& level = table.entries[l].sub[0];
      char line[160];
      std::snprintf(line, sizeof line, "-%s:%-5i: - %s", StripName(place, rail).c_str(), numberOffset + l + 1,
                    cp1250::FromUtf8((level.marker & 8) ? "Fordított...." : "Alap....").c_str());
      ErrorListAddLocationPoint(line, kGridLocation, FieldUnit().currentField, level.values9[0],
                                level.values17[0], level.values21[0]);
    }
  };
  for (int32_t i = 0; i < table.count; ++i) {
    if (table.entries[i].inUse < 1) continue;
    if (inside) {
      if (TerminalGroupContinues(table, i, jumperGroups)) {
        if (table.entries[i].sub[0].marker & 1) noted.push_back(i);
        continue;
      }
      close();
      inside = false;
    }
    if (TerminalGroupStarts(table, i, jumperGroups)) {
      inside = true;
      noted.clear();
      if (table.entries[i].sub[0].marker & 1) noted.push_back(i);
    }
  }
}

int32_t ConectPointUnitCompact(int32_t unit) {
  int size = 0;
  if (GetHiearcElems(unit, 3, &size) == 0 && size >= 255) return -1;
  if (!FieldUnit().fieldWritable || IsDataBaseWrite(unit) != 1 || SetDataNewHiearc(unit, 3, 255) != 0)
    return kMessageUnitNotChanged;
  char inf[kFieldPathSize] = {}, tmp[kFieldPathSize] = {};
  FieldFilePathMake("ConectPoint", ".Inf", inf);
  FieldFilePathMake("ConectPoint", ".Tmp", tmp);
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kCompressBytes]);
  if (!buffer) return kMessageUnitNotChanged;
  // The compression closes the unit; its copy takes the unit file's place whole. When the
  // copy cannot take it, the old file is what the unit holds again: its callers go on
  // writing on the unit, so a unit that cannot be opened again is told to them.
  UnitCompressBeside(unit, kCompressUnit, inf, tmp, buffer.get(), kCompressBytes, nullptr);
  if (IsDataBaseWrite(unit) == 1) return -1;  // refused before it closed the unit
  return DataBaseUnitOpen(unit, inf, 1) == 0 ? -1 : kMessageUnitNotChanged;
}

bool PlaceLevel3ElementDelete(int32_t unit, int32_t place) {
  const int32_t element = PlaceElementOf(place);
  int size = 0;
  if (place < 1 || element < 1 || GetHiearcElems(unit, 3, &size) != 0 || size != 255) return true;
  return DataBaseDeleteElem(unit, 3, element) == 0;
}

void FieldSettingsRecordSave(int32_t place) {
  FieldSettingsRecord& record = CurrentFieldSettings();
  if (record.changed == 255) return;
  if (record.changed == 1 && SegmentsEnsure(kProjectDataUnit, 1, 2, 1))
    DataBaseSegmensWrite(kProjectDataUnit, 1, 2, 1, &record, kFieldSettingsHead);
  WriteFieldSettingsRecord(place);
}

void PlaceTerminalTextsRead(int32_t unit, int32_t place, int32_t rail) {
  ConnectionTextTable& record = PlaceTerminalTexts();
  TextVersionEmpty(record);
  const int32_t element = PlaceElementOf(place);
  if (place < 1 || rail < 1 || element < 1 || !Level2Ready(unit)) return;
  const int read = SegmentRead(unit, 2, element, rail, &record, sizeof record);
  if (read < 8) {
    TextVersionEmpty(record);
    return;
  }
  if (std::memcmp(record.version, kTextVersionV830, sizeof kTextVersionV830) == 0) {
    // The count is held to the entries the old record's bytes hold.
    record.count = static_cast<int16_t>(std::clamp<int>(record.count, 0, (read - 8) / 264));
    PlaceTerminalTextsConvert(record);
    return;
  }
  if (std::memcmp(record.version, kTextVersion, sizeof kTextVersion) != 0) {
    TextVersionEmpty(record);
    return;
  }
  record.count = static_cast<int16_t>(std::clamp<int>(record.count, 0, std::min((read - 8) / 328, kPlaceTerminalTextEntries)));
}

void PlaceTerminalTextsConvert(ConnectionTextTable& record) {
  const int count = std::clamp<int>(record.count, 0, kPlaceTerminalTextEntries);
  std::unique_ptr<uint8_t[]> old(new (std::nothrow) uint8_t[269816]);
  if (!old) {
    TextVersionEmpty(record);
    return;
  }
  std::memcpy(old.get(), &record, 8 + static_cast<size_t>(count) * 264);
  TextVersionEmpty(record);
  record.count = static_cast<int16_t>(count);
  for (int e = 0; e < count; ++e)
    for (int p = 0; p < 4; ++p) {
      ConnectionTextZoneV830 from;
      std::memcpy(&from, old.get() + 8 + e * 264 + p * 66, sizeof from);
      ConnectionTextZone& to = record.entries[e][p];
      std::memcpy(to.field, from.field, sizeof to.field);
      std::memcpy(to.place, from.place, sizeof to.place);
      std::memcpy(to.text1, from.text1, sizeof to.text1);
      std::memcpy(to.text2, from.text2, sizeof to.text2);
      to.wireType = from.wireType;
    }
}

bool PlaceTerminalTextsWrite(int32_t place, int32_t rail) {
  ConnectionTextTable& record = PlaceTerminalTexts();
  record.count = static_cast<int16_t>(std::clamp<int>(ConnectionPoints().count, 0, kPlaceTerminalTextEntries));
  const int32_t element = PlaceElementOf(place);
  if (element < 1 || rail < 1) return false;
  std::memcpy(record.version, kTextVersion, sizeof kTextVersion);
  if (Level2Ready(kConnectionWiresUnit) && SegmentsEnsure(kConnectionWiresUnit, 2, element, rail) &&
      DataBaseSegmensWrite(kConnectionWiresUnit, 2, element, rail, &record, record.count * 328 + 8) >= 0)
    return true;
  // The strip's pages are drawn but the other ends of its terminals are not kept: the run
  // has a finding, named in the fitting module's texts.
  ErrorListAddMessage(kTerminalTextsUnwritten, -1, -1, -1);
  return false;
}

}  // namespace modulelib
