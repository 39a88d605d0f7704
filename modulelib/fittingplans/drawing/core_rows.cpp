// The core rows of a cable block: each core's number, its marking texts and, by where its
// end on the place is connected, the target's designation and the mark that tells
// whether the core is connected on the place (the table of connected cores).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "block_cables.h"
#include "fitting_cables.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "../model/core_connections.h"
#include "fittingplans/junction_lists.h"
#include "../model/kept_connections.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "page_wire_reading.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "stores/cable_file.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "symbol_draw.h"
#include "text_measure.h"
#include "user_transform.h"
#include "../model/wire_list.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kCoreNumberText = 1608;
constexpr int kCoreEndText = 1660;
constexpr int kConnectedSymbol = 2128;
constexpr int kNotConnectedSymbol = 2164;
constexpr int kCoreMarkingText = 4597;
constexpr int kCoreMarkingWidth = 4649;
constexpr int kSecondMarkingText = 9258;
constexpr int kSecondMarkingWidth = 9310;
constexpr int kCableListWord = 4529;
constexpr int kSecondCableListWord = 8988;
constexpr int kStripPrefixByte = 9;
constexpr int kTerminalPrefixByte = 10;
constexpr int kLevelSuffixByte = 9318;
constexpr int32_t kCoreErrorMessage = 448;

bool Running() { return WorkerKeepRunning(); }


// A settings character that prefixes a text only when it is printable.
std::string Prefix(int offset) {
  const uint8_t c = FittingSettingByte(offset);
  return c > ' ' ? std::string(1, static_cast<char>(c)) : std::string();
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }


const PlaceRecord* CurrentPlace() {
  const int32_t place = FittingGeneration().currentPlace;
  const PlaceStore& places = Places();
  if (place < 1 || static_cast<size_t>(place) > places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(place - 1)];
}

// The end's data of a core: its kind, rail, flags and level, device and terminal texts.
struct CoreEndData {
  int16_t kind;
  uint8_t rail, flags, level;
  std::string device;
  const uint8_t* terminal;
};
CoreEndData EndOf(const CableCore& c, bool second) {
  const char* device = second ? c.end2Device : c.end1Device;
  const auto* bytes = reinterpret_cast<const uint8_t*>(device);
  return {second ? c.end2Kind : c.end1Kind,
          bytes[2],
          bytes[4],
          bytes[5],
          Field(device, 17),
          reinterpret_cast<const uint8_t*>(&c) + (second ? 91 : 82)};
}


}  // namespace

// The page connection record of the core's own mark in the field's page connection
// file: where the core continues.
bool CoreContinuationFind(int32_t cableFile, int32_t cable, int32_t page, int32_t column, int32_t row,
                          PageWireRecord& found) {
  const std::vector<PageWireRecord>* records = PageWireRecordsOf(FieldUnit().currentField, page, column, row);
  if (!records) return false;
  for (const PageWireRecord& r : *records)
    if (r.Page == page && r.Column == column && r.Row == row && r.State == 1 && r.CableIndex == cable + 1 &&
        r.CableFile == cableFile) {
      found = r;
      return true;
    }
  return false;
}

void ReadPlaceCoreConnections(int32_t field) {
  CoreConnectionsClear();
  const int32_t place = FittingGeneration().currentPlace;
  for (int32_t rail = 1; rail <= kPlaceRails && Running(); ++rail) {
    ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail);
    const ConnectionPointTable& table = ConnectionPoints();
    const int count = std::clamp<int>(table.count, 0, kConnectionPointsStored);
    if (count == 0) continue;
    SyncKeptTerminalConnections(kConnectionWiresUnit, place, rail, 0, 0);
    ReadFieldConnectionWires(kConnectionWiresUnit, place, rail, 0);
    CurrentFieldState().placeMark = static_cast<uint8_t>(rail);
    // A core reached on the strip only through a chained junction wire ends here too.
    ApplyChainWiresToTerminals(place, rail);
    for (int i = 0; i < count; ++i) {
      const ConnectionPointEntry& e = table.entries[i];
      const int groups = std::clamp<int>(e.subPoints, 1, 4);
      for (int g = 0; g < groups; ++g)
        for (int slot = 0; slot < 2; ++slot) {
          const ConnectionReferenceGroup& c = e.sub[g].references[slot];
          // The strip's file is the current field's: 0 names that field.
          if (c.head[0] != 1 || ReferencedField(c.head[1], FieldUnit().currentField) != field) continue;
          MarkCoreConnected(c.values[1], reinterpret_cast<const uint8_t*>(&c)[28]);
        }
    }
  }
  CurrentFieldState().placeMark = 0;
}

void FitTextToWidth(std::string& text, TextAttrib attrib, double width) {
  if (width <= 5) return;
  bool dotted = false;
  auto wide = [&] { return TxtBefHosszUserKiszamol(&attrib, text.c_str(), static_cast<int32_t>(text.size())) > width; };
  while (text.size() > 1 && wide()) {
    if (!dotted) {
      text = text.size() == 2 ? std::string("..") : text.substr(0, text.size() - 3) + "...";
      dotted = true;
    } else {
      const size_t dots = text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0 ? 3 : 2;
      if (text.size() <= dots) break;
      text.erase(text.size() - dots - 1, 1);
    }
  }
}

void DrawCoreText(double x, double y, const char* text) {
  TextAttrib attrib = FittingSettingText(kCoreEndText);
  ListPageTextWrite(attrib, x, y, text);
}

void DrawCoreConnectionMark(double x, double y, int32_t cable, int32_t core) {
  SymbolAttrib symbol{};
  const int offset = IsCoreConnected(cable, core) ? kConnectedSymbol : kNotConnectedSymbol;
  std::memcpy(&symbol, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + offset, sizeof symbol);
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  const double at[2] = {x + 14, y};
  SetSymbol(&symbol, at, &zero);
  record_write(REC_SYMBOL);
  if (ProgressOption(kOptionShowPages)) SymDraw(3);
}

int32_t CoreTerminalText(int32_t terminal, int32_t rail, std::string& stripText, std::string& terminalText) {
  if (rail <= 0) rail = 1;
  stripText = " ";
  std::string prefix = " ";
  const PlaceRecord* place = CurrentPlace();
  const char* name = place && rail <= kPlaceRails ? place->stripName[rail - 1] : "";
  int32_t first = place && rail <= kPlaceRails ? place->railValue[rail - 1] : 0;
  if (name[0] != '?') {
    stripText = Prefix(kStripPrefixByte) + Field(name, 17);
  } else if (rail != CurrentFieldState().placeMark) {
    stripText = std::string(1, static_cast<char>(rail + 64));
    prefix = ":";
  }
  if (!Prefix(kTerminalPrefixByte).empty()) prefix = Prefix(kTerminalPrefixByte);
  terminalText = prefix + std::to_string(terminal + first);
  return 1;
}

void DrawCoreRow(int32_t cable, int32_t side, int32_t core, double y, int32_t cableNumber, const char* cableName,
                 double numberX, double endX, double terminalX, const char* progressText) {
  if (core < 1 || core > kCableCoresMaximum) return;
  // The chained wires of the core are its ends too.
  FittingCurrentCable() = FittingCableKept{Cables().currentFile, cable + 1, core, {}};
  std::snprintf(FittingCurrentCable().name, sizeof FittingCurrentCable().name, "%s", cableName);
  // The row's side is 2 for the first end and 1 for the second; the chained wires
  // count their ends from 0.
  const bool chained = ApplyChainWiresToFittingWires(core, side == 1 ? 1 : 0);
  const CableRecord& r = Cables().record;
  const CableCore& c = r.core[core - 1];
  const CoreEndData end = EndOf(c, side == 1);
  char number[16];
  std::snprintf(number, sizeof number, "%3i.", core);
  ListPageTextWrite(FittingSettingText(kCoreNumberText), numberX, y, number);
  double markingX = numberX + 7;
  if (FittingSettingWord(kCableListWord) & 0x2000) {
    std::string marking = Field(c.designation, sizeof c.designation);
    TextAttrib attrib = FittingSettingText(kCoreMarkingText);
    attrib.alignment = 3;
    if (end.kind != 0) FitTextToWidth(marking, attrib, FittingSettingDouble(kCoreMarkingWidth));
    ListPageTextWrite(attrib, markingX, y, marking.c_str());
    markingX += FittingSettingDouble(kCoreMarkingWidth);
  }
  // Only a core with a mark on a page has a definition point to take a potential from.
  if ((FittingSettingWord(kSecondCableListWord) & 0x2001) == 0x2001 && c.inUse > 0) {
    char potential[300] = "";
    // The core's definition cell lies on a page of the field whose folder holds the cable
    // file read (not the file's number, which names the field the cable is numbered in).
    if (GetCableCorePotencial(FittingCableFolderField(), -1, -1, core - 1, potential, 0)) {
      std::string text = potential;
      TextAttrib attrib = FittingSettingText(kSecondMarkingText);
      attrib.alignment = 3;
      if (end.kind != 0) FitTextToWidth(text, attrib, FittingSettingDouble(kSecondMarkingWidth));
      ListPageTextWrite(attrib, markingX, y, text.c_str());
    }
  }
  // 253 and 250 mark a chained wire's end at a device point or a text target only where
  // a chained wire wrote the side just now; read from the cable file they are terminal rows.
  const bool chainedEnd = chained && (end.kind == kChainedDeviceEnd || end.kind == kChainedTextEnd);
  constexpr int32_t kTerminalEnd = 1;
  switch (end.kind >= 1 && !chainedEnd ? kTerminalEnd : end.kind) {
    case -5: {
      // Without a record of its own the core has no far field: the reader reports it
      // (424) and writes the placeholders.
      PageWireRecord next{};
      CoreContinuationFind(Cables().currentFile, cable, c.page, c.column, c.row, next);
      FittingCurrentCable() = FittingCableKept{Cables().currentFile, cable + 1, core, {}};
      std::snprintf(FittingCurrentCable().name, sizeof FittingCurrentCable().name, "%s", cableName);
      FittingTerminalFound() = 0;
      // No strip row or terminal: a cable row records no terminal destination.
      ReadFittingPageWire(1, 2, -1, -1, cable, core, next.PartnerField, next.PartnerPage, next.PartnerColumn,
                          next.PartnerRow, endX, y, 0, c.page, c.column, c.row, y);
      if (FittingTerminalFound()) DrawCoreConnectionMark(terminalX, y, cable + 1, core);
      break;
    }
    // A chained wire's end at a device point (253) shows as a device point, one at a
    // text target (250) as a plain one.
    case -3:
    case kChainedDeviceEnd:
    case -6:
    case kChainedTextEnd: {
      const bool prefixed = end.kind == -3 || end.kind == kChainedDeviceEnd;
      const std::string device = (prefixed ? Prefix(kStripPrefixByte) : std::string()) + end.device;
      const std::string terminal = (prefixed ? Prefix(kTerminalPrefixByte) : std::string()) +
                                   Field(reinterpret_cast<const char*>(end.terminal), 9);
      DrawCoreText(endX, y, device.c_str());
      DrawCoreText(terminalX, y, terminal.c_str());
      break;
    }
    case -4: {
      const int32_t index = std::min<int32_t>(end.terminal[0], 254);
      const std::string name = Field(FieldRecords().busWires.name[index], 11);
      DrawCoreText(endX, y, name.c_str());
      AppendCableWireListRow(cableNumber, cableName, core, index, name.c_str());
      break;
    }
    case -64: {
      const FittingTexts& texts = FittingDefaultTexts();
      DrawCoreText(endX, y, texts.connectionError);
      ErrorListAddMessage(kCoreErrorMessage, -1, -1, -1);
      char line[200];
      std::snprintf(line, sizeof line, "%s %s:%i/(%i)", progressText, texts.core, core, r.coreCount);
      HibaNaplo(kErrorContinuation, line);
      break;
    }
    default:
      if (end.kind >= 1) {
        std::string strip, terminal;
        CoreTerminalText(end.kind, end.rail, strip, terminal);
        if (end.flags != 0) terminal = Prefix(kTerminalPrefixByte) + Field(reinterpret_cast<const char*>(end.terminal), 9);
        const uint8_t* settings = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
        if (settings[kLevelSuffixByte] && (end.flags == 0 || (end.flags & 0x10)) && end.level >= 1) {
          if (settings[kLevelSuffixByte + 1]) terminal += static_cast<char>(settings[kLevelSuffixByte + 1]);
          terminal += static_cast<char>(settings[kLevelSuffixByte + 2] + end.level - 1);
          if (terminal.size() > 31) terminal.resize(31);
        }
        DrawCoreText(endX, y, strip.c_str());
        DrawCoreText(terminalX, y, terminal.c_str());
        DrawCoreConnectionMark(terminalX, y, cable + 1, core);
      } else {
        DrawCoreText(terminalX, y, " -");
      }
  }
}

}  // namespace fittingplans
