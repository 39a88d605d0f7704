// The plan searches of a search run.
#include "plan_searches.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "equipment/device_references.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "diradar_place_list.h"
#include "plans/error_log.h"
#include "pointfiles/field_settings.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint8_t kUsed = 2;

struct SearchTexts {
  char places[25], busWires[22], terminals[20], spare[29], rail[11], terminal[17];
};
SearchTexts g_texts;
SearchUsage g_usage;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Count() {
  if (Ell* ell = ModuleEll()) ++ell->RunErrorCount;
}

void Note(const std::string& text) {
  ProgressStatusText(text.c_str());
  HibaNaplo(kErrorPlainText, text.c_str());
}

void MarkPlace(int32_t place, int32_t rail) {
  if (place < 1 || place > 255 || rail < 0 || rail >= kPlaceUsageRails) return;
  PlaceUsageTable()[place - 1][rail] = kUsed;
}

void ShellTextInto(int32_t id, char* out, size_t size, const char* utf8) {
  char text[64] = "";
  ElSysString(id, text, sizeof text);
  BoundedStrCopy(out, text[0] ? text : cp1250::FromUtf8(utf8).c_str(), size);
}

}  // namespace

SearchUsage& SearchUsageTables() { return g_usage; }

void SearchUsageClear() {
  std::memset(&g_usage, 0xFF, sizeof g_usage);
  PlaceUsageTableClear();
}

void SearchTextsLoad() {
  ModuleStringCopy(430, g_texts.places, sizeof g_texts.places, cp1250::FromUtf8("Szerelésihelyek keresése").c_str());
  ModuleStringCopy(431, g_texts.busWires, sizeof g_texts.busWires, cp1250::FromUtf8("Körvezetékek keresése").c_str());
  ModuleStringCopy(432, g_texts.terminals, sizeof g_texts.terminals, cp1250::FromUtf8("Sorkapcsok keresése").c_str());
  ModuleStringCopy(433, g_texts.spare, sizeof g_texts.spare, cp1250::FromUtf8("Tartalék sorkapcsok keresése").c_str());
  ShellTextInto(160, g_texts.rail, sizeof g_texts.rail, "Léc:......");
  ShellTextInto(164, g_texts.terminal, sizeof g_texts.terminal, "Sorkapocs.......");
}

void SearchPagePlaces() {
  ProgressInfoText(g_texts.places[0] ? g_texts.places : cp1250::FromUtf8("Szerelésihelyek keresése").c_str());
  int32_t lastPlace = -1, lastRail = -1;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      int32_t rail = 0;
      const int32_t place = logical::LogicalCellPlaceNumber(column, row, nullptr, &rail);
      MarkPlace(place, rail);
      if (WorkerShowTexts() && (place != lastPlace || rail != lastRail)) {
        char sign[80] = "";
        PlaceSignText(0, place, rail, sign);
        ProgressStatusText(sign);
      }
      lastPlace = place, lastRail = rail;
    }
  PageProgressAdvance(1);
}

void SearchPageBusWires() {
  ProgressInfoText(g_texts.busWires);
  int32_t last = -1;
  const BusWireRecord& r = FieldRecords().busWires;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (logical::LogicalCellWireBit4(column, row) != 16) continue;
      const int32_t index = static_cast<int32_t>((static_cast<uint32_t>(logical::LogicalWord(2, column, row)) >> 8) & 0xFF) - 1;
      if (index < 0 || index >= kBusWires) continue;
      g_usage.busWires[index] = kUsed;
      if (WorkerShowTexts() && index != last) ProgressStatusText(Bounded(r.name[index], sizeof r.name[index]).c_str());
      last = index;
    }
  PageProgressAdvance(1);
}

void SearchPageTerminals() {
  ProgressInfoText(g_texts.terminals);
  int32_t last = -1;
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  for (int32_t row = 0; row < logical::kLogicalRows && WorkerKeepRunning(); ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      if (!(flags & 0x10000u) || (flags & 1u)) continue;
      const int32_t symbol = logical::LogicalCellTerminalSymbol(column, row);
      if (symbol == 0 || symbol == 1) continue;
      const int32_t code = logical::LogicalCellTerminalType(column, row);
      if (code < 0 || code >= 32) continue;
      g_usage.terminalTypes[code] = kUsed;
      const int32_t i = code - 2;
      if (WorkerShowTexts() && code != last && i >= 0 && i < kTerminalTypes)
        ProgressStatusText((Bounded(t.name[i], 21) + " - " + Bounded(t.article[i], 21)).c_str());
      last = code;
    }
  PageProgressAdvance(1);
}

void MarkDevicePlaces() {
  ForEachFieldDevice([](int32_t device) {
    if (ApparatusRecordRead(FieldUnit().unit, device, 0, 0) < 0) return;
    const ApparatusRecord& a = Apparatus().record;
    if (a.symbolCount <= 0 && a.terminalCount <= 0) return;
    MarkPlace(a.place, a.rail);
    if (!WorkerShowTexts()) return;
    char sign[80] = "";
    PlaceSignText(1, a.place, a.rail, sign);
    const std::string text = cp1250::FromUtf8("Készülék......") + ": -" + Bounded(a.designation, 17) + ", " +
                             cp1250::FromUtf8("Hely...") + ": " + sign;
    ProgressStatusText(text.c_str());
  });
}

void RemoveDeletedBusWires() {
  char label[22] = "";
  ModuleStringCopy(426, label, sizeof label, cp1250::FromUtf8("Törölt körvezeték=...").c_str());
  Note(AnalysisText(427, "Nem használt körvezetékek törlése:"));
  FieldRecordStore& s = FieldRecords();
  BusWireRecord& r = s.busWires;
  if (BusWireGroupOrderRebuild() <= 0) std::memset(r.group, 0, sizeof r.group);
  bool removed = false;
  for (int32_t i = 0; i < kBusWires; ++i) {
    if (g_usage.busWires[i] == kUsed || r.order[i] == 0) continue;
    Note("  " + std::string(label) + Bounded(r.name[i], sizeof r.name[i]));
    Count();
    const uint8_t b = r.order[i], g = r.group[i];
    r.order[i] = 0;
    r.group[i] = 0;
    std::memset(r.name[i], '?', 10);
    r.name[i][10] = 0;
    for (int32_t k = 0; k < kBusWires; ++k)
      if (r.group[k] == g && r.order[k] != 0 && r.order[k] >= b) --r.order[k];
    removed = true;
  }
  if (removed) BusWireDataWrite();
  PageProgressAdvance(1);
}

void SearchSpareTerminals() {
  ProgressInfoText(g_texts.spare[0] ? g_texts.spare : cp1250::FromUtf8("Tartalék sorkapcsok keresése").c_str());
  PlaceStore& places = Places();
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  for (int32_t a = 1; a <= places.count && WorkerKeepRunning(); ++a) {
    const PlaceRecord& p = places.records[a - 1];
    if (!p.planned || p.order <= 0) continue;
    LoadFieldSettingsRecord(a);
    const FieldSettingsRecord& f = CurrentFieldSettings();
    for (int32_t rail = 1; rail <= kSettingsPages; ++rail) {
      if (f.pageValue16[2][rail - 1] <= 0) continue;
      if (p.kind != 0 && p.railName[rail - 1][0] == '.') continue;
      const int32_t code = f.pageValue8[rail - 1];
      if (code < 0 || code >= 32) continue;
      g_usage.terminalTypes[code] = kUsed;
      if (!WorkerShowTexts()) continue;
      char sign[80] = "";
      PlaceSignText(0, a, p.kind != 0 ? rail : 0, sign);
      const int32_t i = code - 2;
      char text[256];
      std::snprintf(text, sizeof text, "%s=%s, %s %s, %s: %s", cp1250::FromUtf8("Hely...").c_str(), sign, g_texts.rail,
                    Bounded(p.stripName[rail - 1], 17).c_str(), g_texts.terminal,
                    i >= 0 && i < kTerminalTypes ? Bounded(t.name[i], 21).c_str() : "");
      ProgressStatusText(text);
    }
  }
}

void RemoveDeletedTerminalTypes() {
  char label[22] = "";
  ModuleStringCopy(428, label, sizeof label, cp1250::FromUtf8("Törölt sorkapocs=...").c_str());
  Note(AnalysisText(429, "Nem használt sorkapocs típusok törlése:"));
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  bool removed = false;
  for (int32_t i = 0; i < kTerminalTypes; ++i) {
    if (g_usage.terminalTypes[i + 2] != 0xFF || t.typeNumber[i] == 0) continue;
    const int kind = t.secondNumber[i];
    const std::string kindText = kind >= 0 && kind < 10 ? Bounded(Diradar().texts.terminalTexts[kind], 48) : "";
    Note("  " + std::string(label) + kindText + " : " + Bounded(t.name[i], 21) + " - " + Bounded(t.article[i], 21));
    Count();
    const uint8_t f = t.typeNumber[i];
    t.typeNumber[i] = 0;
    t.secondNumber[i] = 2;
    t.catalogueId1[i] = -1;
    t.catalogueId2[i] = -1;
    std::memset(t.name[i], 0, sizeof t.name[i]);
    std::memset(t.article[i], 0, sizeof t.article[i]);
    std::memset(t.block1[i], 0, sizeof t.block1[i]);
    std::memset(t.block2[i], 0, sizeof t.block2[i]);
    for (int32_t k = 0; k < kTerminalTypes; ++k)
      if (t.typeNumber[k] > 0 && t.typeNumber[k] >= f) --t.typeNumber[k];
    removed = true;
  }
  if (removed && TerminalTypesWrite() != 0) {
    Note("  " + cp1250::FromUtf8("A sorkapocs típusok nem írhatók vissza a mező adatbázisába: a típusok a régiek maradtak."));
    Count();
    TerminalTypesRead();
  }
  PageProgressAdvance(1);
}
