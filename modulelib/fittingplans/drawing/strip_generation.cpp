// The terminal strip pages of the current mounting place: the report of the strips
// changed by hand since the last generation, then every strip of the place in turn: its
// terminals read with their kept connection order, checked, laid into rows with the
// reserve terminals, cut into pages and drawn page by page, and its destination table
// stored for the terminal editor.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "change_marks.h"
#include "../model/potencial_list.h"
#include "connectionplace/connection_place.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "fittingplans/junction_chaining.h"
#include "fittingplans/junction_lists.h"
#include "../model/kept_connections.h"
#include "marked_plans.h"
#include "panel_devices.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "pointfiles/terminal_strip_services.h"
#include "segbase.h"
#include "slot_marks.h"
#include "stores/catalogues.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminalcatalogue/strip_list_model.h"
#include "terminalcatalogue/terminal_strip_rows.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "../model/strip_destinations.h"
#include "fittingplans/strip_pages.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kProgressText = 167;
constexpr int32_t kChangedStripsMessage = 453;
constexpr int32_t kOrientationMessage = 459;
constexpr int32_t kBridgeHeightMessage = 465;
constexpr int32_t kNoPosition = 9999;
constexpr char kDestinationVersion[6] = "V8.41";
constexpr int kLevelSlotsNeeded = 255;
// 715 and 716 of the module library's texts are taken.
constexpr int32_t kContentListMessage = 7715;
constexpr int32_t kContentListStripText = 7716;
constexpr int32_t kSeparatorMessage = 464;
constexpr int kRailLengthDouble = 3548;
// The catalogues a strip's content list takes its terminal, device and symbol data from.
constexpr int32_t kTerminalCatalogueUnit = 9, kDeviceCatalogueUnit = 2, kSymbolCatalogueUnit = 6;
constexpr int32_t kSymbolCatalogueKind = 4;

bool Running() { return WorkerKeepRunning(); }


// An open's result: its message into the error list when it failed.
bool Opened(int32_t error) {
  if (error > 0) ErrorListAddMessage(error, -1, -1, -1);
  return error <= 0;
}

const PlaceRecord* PlaceAt(int32_t place) {
  const PlaceStore& p = Places();
  if (place < 1 || place > static_cast<int32_t>(p.records.size())) return nullptr;
  return &p.records[static_cast<size_t>(place - 1)];
}

std::string Text(int32_t id, int32_t size, const char* utf8Default) {
  std::string text = ModuleString(id, cp1250::FromUtf8(utf8Default).c_str(), size);
  if (static_cast<int32_t>(text.size()) >= size) text.resize(static_cast<size_t>(size - 1));
  return text;
}

// The change report: the strips of the place whose change masks name them.
void ReportChangedStrips(int32_t place) {
  uint8_t masks[16] = {};
  ReadPlaceChangeMasks(place, masks);
  uint32_t mask[4];
  std::memcpy(mask, masks, sizeof mask);
  const PlaceRecord* p = PlaceAt(place);
  bool first = true;
  std::string format, kinds[4];
  for (int32_t s = 0; s < kPlaceRails; ++s) {
    const uint32_t bit = 1u << (s % 32);
    bool any = false;
    for (const uint32_t m : mask) any |= (m & bit) != 0;
    if (!any) continue;
    if (first) {
      ErrorListAddMessage(kChangedStripsMessage, -1, -1, -1);
      format = Text(454, 40, "A(z) ' -%s ' lécen: %s történtek!......");
      kinds[2] = Text(455, 16, "áthelyezések...");
      kinds[1] = Text(456, 16, "típus cserék...");
      kinds[0] = Text(457, 18, " szerkesztések...");
      kinds[3] = Text(458, 19, "átsorszámozások...");
      first = false;
    }
    // In the order edits, type changes, moves, renumberings.
    std::string list;
    for (int32_t k = 0; k < 4; ++k) {
      if (!(mask[k] & bit)) continue;
      list += list.empty() ? " -" : ", -";
      list += kinds[k];
    }
    const std::string name = p ? std::string(p->stripName[s], strnlen(p->stripName[s], 17)) : std::string();
    char line[256];
    std::snprintf(line, sizeof line, format.c_str(), name.c_str(), list.c_str());
    HibaNaplo(kErrorContinuation, line);
  }
}

bool PanelDeviceOnStrip(int32_t strip, int32_t position) {
  const PlaceAparatTable& table = PlaceAparats();
  const int32_t count = std::clamp<int32_t>(table.count, 0, kStripPanelDevices);
  for (int32_t j = 1; j < count; ++j) {
    const PlaceAparatEntry& e = table.entries[j];
    if (e.deviceNumber > 0 && e.railNumber == strip && e.railPosition >= 0 &&
        (position < 0 || e.railPosition == position))
      return true;
  }
  return false;
}

void AddRow(int32_t terminal, int32_t level) {
  StripState& s = Strip();
  if (s.rowCount >= kStripRows) return;
  s.rowTerminal[s.rowCount] = static_cast<int16_t>(terminal);
  s.rowLevel[s.rowCount] = static_cast<int16_t>(level);
  ++s.rowCount;
}

void BuildRows() {
  ClearStripRows();
  StripState& s = Strip();
  int32_t run = 0;
  for (int32_t t = 0; t < s.terminals; ++t) {
    const ConnectionPointEntry& e = ConnectionPoints().entries[t];
    if (static_cast<uint8_t>(e.inUse) == 255 && StripBusWire(t, 0) < 0) {
      // Of a run of empty terminals only the kept-empty count stays.
      if (++run <= s.keptEmpty) AddRow(t, 0);
      continue;
    }
    run = 0;
    if (static_cast<uint8_t>(e.inUse) != 255 && e.subPoints >= 2) {
      for (int32_t l = 0; l < std::min<int32_t>(e.subPoints, 4); ++l) AddRow(t, l);
    } else {
      AddRow(t, 0);
    }
  }
  s.rowTerminal[s.rowCount] = static_cast<int16_t>(s.terminals);
}

// A new empty terminal of the strip's reserve type after the last one.
void ReserveTerminal(int32_t t) {
  StripState& s = Strip();
  ConnectionPointEntry& e = ConnectionPoints().entries[t];
  std::memset(&e, 0, sizeof e);
  e.inUse = -1;
  e.typeCode = static_cast<uint8_t>(s.reserveType);
  const int32_t type = ConnectionPointTypeIndex(e);
  if (type >= 0 && type < kTerminalTypes) {
    const TerminalTypesRecord& types = FieldRecords().terminalTypes;
    e.value2 = types.secondNumber[type];
    e.subPoints = types.values9[type][0];
  }
  e.positionLock = -1;
  for (ConnectionPointLevel& l : e.sub) {
    l.potential = -1;
    l.sideA = l.sideB = -1;
    for (int k = 0; k < 4; ++k) l.values9[k] = -1;
    std::memset(l.values17, 255, sizeof l.values17);
    for (int k = 0; k < 4; ++k) {
      l.references[k].head[0] = 255;
      l.references[k].values[0] = l.references[k].values[1] = l.references[k].values[2] = -1;
    }
  }
  if (t < kConnectionWiresMaximum) {
    ConnectionWireEntry& w = ConnectionWires().entries[t];
    for (int k = 0; k < 4; ++k) ConnectionWireSlotDefault(w.slot[k], s.index);
  }
}

void LoadStripSettings(int32_t strip) {
  StripState& s = Strip();
  const FieldSettingsRecord& f = CurrentFieldSettings();
  const int32_t i = strip - 1;
  s.keptEmpty = std::clamp<int32_t>(f.pageValue16[0][i], 0, kConnectionPointsStored);
  s.columnLimit = std::max<int32_t>(1, f.pageValue16[1][i]);
  s.reserve = std::clamp<int32_t>(f.pageValue16[2][i], 0, kConnectionPointsStored);
  s.pMarks = f.pageValue32[i];
  s.reserveType = f.pageValue8[i];
}

// The strip's content list for its accessories: the stored one checked against the
// strip's terminals and devices (715, with the strip named, when it no longer matches
// them), or, when none is stored, one built from them, divided into rail lengths, the
// devices its building moved off joined terminals kept in the placed-apparatus table.
void StripContentListPrepare(int32_t place, int32_t strip, connectionplace::TerminalStripRowList& list) {
  connectionplace::TerminalStripListRead(place, strip, list);
  if (list.count > 0) {
    std::unique_ptr<connectionplace::TerminalStripRowList> copy(new (std::nothrow) connectionplace::TerminalStripRowList(list));
    if (!copy) return;
    uint8_t changed = 0, typesChanged = 0;
    if (terminalcatalogue::RefreshTerminalStripList(copy.get(), ConnectionPoints(), strip - 1, &changed, &typesChanged, 0) == 0) return;
    ErrorListAddMessage(kContentListMessage, -1, -1, -1);
    const std::string format = Text(kContentListStripText, 96, "A sorkapocsléc: %s");
    char line[160];
    // The strip named as the terminal texts of the same log name it.
    char prefix[8] = "";
    AppendDevicePrefix(prefix);
    const std::string name = prefix + std::string(Strip().name);
    std::snprintf(line, sizeof line, format.c_str(), name.c_str());
    HibaNaplo(kErrorContinuation, line);
    return;
  }
  terminalcatalogue::BuildTerminalStripList(nullptr, strip - 1, &list, ConnectionPoints(), 1);
  terminalcatalogue::StripAutoDivide(list, FittingSettingDouble(kRailLengthDouble));
  WriteFieldPlaceAparats(place, 1);
}

}  // namespace

int32_t ClearStripDestinationTable(int32_t unit, int32_t place, int32_t strip) {
  const PlaceRecord* p = PlaceAt(place);
  const int32_t element = p ? p->valueA : 0;
  int slots = 0;
  if (element < 1 || strip < 1 || GetHiearcElems(unit, 2, &slots) != 0 || slots < kLevelSlotsNeeded ||
      element > slots)
    return 0;
  int segments = 0;
  int lengths[256] = {};
  if (DataBaseGetSegmens(unit, 2, element, &segments, lengths, 256) < 0 || segments < strip) return 0;
  uint8_t empty[8] = {};
  std::memcpy(empty + 2, kDestinationVersion, sizeof kDestinationVersion);
  return DataBaseSegmensWrite(unit, 2, element, strip, empty, sizeof empty) >= 0 ? 1 : 0;
}

void CheckStripBridges() {
  const StripState& s = Strip();
  static const int32_t nameIds[5] = {171, 172, 173, 717, 718};
  static const int32_t nameSizes[5] = {11, 11, 11, 14, 14};
  static const char* const nameDefaults[5] = {"Alul......", "Középen...", "Felül.....", "Alul-közép...",
                                              "Felül-közép.."};
  for (int32_t t = 0; t < s.terminals && Running(); ++t) {
    const ConnectionPointEntry& e = ConnectionPoints().entries[t];
    if (e.inUse <= 0) continue;
    const uint8_t* l0 = StripLevelBytes(t, 0);
    const uint8_t* w = t < kConnectionWiresMaximum ? reinterpret_cast<const uint8_t*>(&ConnectionWires().entries[t])
                                                   : nullptr;
    auto track = [](int32_t v) { return v > 4 ? 0 : v; };
    int32_t code[5] = {255, 255, 255, 255, 255};
    if (w && static_cast<int8_t>(l0[2]) > 0) code[0] = track(w[0] & 0x0F);
    if (w && static_cast<int8_t>(l0[3]) > 0) code[1] = track(w[0] >> 4);
    if (w && l0[7] != 0) code[2] = track(w[2] & 0x0F);
    if (w && l0[8] != 0) code[3] = track(w[2] >> 4);
    if (ConnectionPointEffectiveKind(t) > 0) code[4] = track(ConnectionWireEndKind(t));
    // A separator plate between two joined terminals.
    const connectionplace::TerminalStripRowList* list = s.content;
    const int32_t rows = list ? std::clamp<int32_t>(list->count, 0, connectionplace::kStripRowListMost) : 0;
    for (int32_t k = 1; k + 1 < rows; ++k)
      if (list->rows[k].kind == connectionplace::kRowTerminal && list->rows[k].number == t && list->rows[k - 1].kind == connectionplace::kRowSeparator &&
          terminalcatalogue::TerminalJoinedToPrevious(ConnectionPoints(), t)) {
        ErrorListAddMessage(kSeparatorMessage, -1, -1, -1);
        HibaNaplo(kErrorContinuation, StripTerminalLogText(t, 0).c_str());
      }
    bool told = false;
    for (int32_t p = 0; p < 5; ++p) {
      int32_t n = 0;
      for (const int32_t c : code) n += c == p;
      if (n < 2) continue;
      if (!told) {
        ErrorListAddMessage(kBridgeHeightMessage, -1, -1, -1);
        HibaNaplo(kErrorContinuation, StripTerminalLogText(t, 0).c_str());
        told = true;
      }
      std::string line = "    " + Text(nameIds[p], nameSizes[p], nameDefaults[p]) + ":";
      bool firstCode = true;
      for (int32_t k = 0; k < 5; ++k) {
        if (code[k] != p) continue;
        line += firstCode ? "  " : ", ";
        firstCode = false;
        if (k == 4) line += Text(525, 64, "dugaszolható híd");
        else line += std::string(k % 2 == 0 ? "1." : "2.") + Text(k < 2 ? 526 : 527, 64, k < 2 ? " csoporthíd" : " kódhíd");
      }
      HibaNaplo(kErrorContinuation, line.c_str());
    }
  }
}

void GenerateTerminalStrip() {
  StripState& s = Strip();
  const int32_t place = s.place, strip = s.strip;
  const PlaceRecord* p = PlaceAt(place);
  ReadFieldConnectionPoints(kConnectionPointsUnit, place, strip);
  SyncKeptTerminalConnections(kConnectionWiresUnit, place, strip, 1, 0);
  s.terminals = std::clamp<int32_t>(ConnectionPoints().count, 0, kConnectionPointsStored);
  s.offset = p ? p->railValue[strip - 1] : 0;
  std::snprintf(s.name, sizeof s.name, "%s", p ? std::string(p->stripName[strip - 1], strnlen(p->stripName[strip - 1], 17)).c_str() : "");
  s.stripNamed = s.name[0] != '?';
  s.positionMessaged = false;
  // The fitting connections that end on this strip take free slots of its terminals.
  ApplyChainWiresToTerminals(place, strip);
  if (s.terminals == 0) {
    KeptStripStateClear(kConnectionWiresUnit, place, strip);
    ClearStripDestinationTable(kConnectionWiresUnit, place, strip);
    if (!PanelDeviceOnStrip(strip, -1)) return;
  }
  // The content list of the strip gives its accessories.
  if (s.content) {
    if (StripAccessoriesDrawn()) StripContentListPrepare(place, strip, *s.content);
    else s.content->count = 0;
  }
  ReadFieldConnectionWires(kConnectionWiresUnit, place, strip, 1);
  MergeWireFlagsIntoPoints();
  AddNeighbourBridgeConnections();
  StripDestinationsReset(s.terminals);
  TerminalGroupOrientationCheck(place, strip, s.offset, kOrientationMessage, 0);
  CheckStripBridges();
  // A temporary reserve terminal gives a device at the strip's end its row.
  const int32_t ownReserve = s.reserve;
  int32_t added = 1;
  if (s.terminals == 0 && ownReserve == 0 && PanelDeviceOnStrip(strip, kNoPosition) && PanelDeviceOnStrip(strip, 0))
    added = 2;
  s.reserve += added;
  BuildRows();
  for (int32_t k = 0; k < s.reserve && s.terminals + k < kConnectionPointsStored; ++k) {
    ReserveTerminal(s.terminals + k);
    AddRow(s.terminals + k, 0);
  }
  s.rowTerminal[s.rowCount] = static_cast<int16_t>(s.terminals);
  PlaceTerminalColumns();
  for (int32_t k = 0; k < added && s.rowCount > 0 && s.reserve > 0; ++k) {
    --s.rowCount;
    --s.reserve;
  }
  s.rowTerminal[s.rowCount] = static_cast<int16_t>(s.terminals);
  StripBridgeCarryReset();
  NextTerminalStripPage();
  while (s.window.more == 2 && Running()) {
    SelectStrip(strip);
    FieldStateRecord& state = CurrentFieldState();
    state.pageNumber = static_cast<int16_t>(state.pageNumber + 1);
    PageLoadWithProgress(state.pageNumber);
    DrawTerminalStripPage();
    if (!Running()) return;
    Order_Markered_Elems();
    PageSaveWithProgress(state.pageNumber, 1);
    NextTerminalStripPage();
  }
  if (Running()) PlaceTerminalTextsWrite(place, strip);
}

void ReportTerminalStripChanges() {
  FittingGenerationState& g = FittingGeneration();
  StripState& s = Strip();
  PotencialListStripPass();
  ProgressInfoText(ModuleString(kProgressText, cp1250::FromUtf8("Sorkapocslécek rajzolása...").c_str()).c_str());
  JunctionDataPrepare();
  struct RunEnd {
    bool points = false, wires = false, placeAparats = false, aparatPoints = false, contents = false;
    bool terminalCatalogue = false, deviceCatalogue = false, symbolCatalogue = false;
    std::unique_ptr<connectionplace::TerminalStripRowList> content;
    ~RunEnd() {
      if (contents) DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
      Strip().content = nullptr;
      if (points) DataBaseUnitClose(kConnectionPointsUnit);
      if (wires) DataBaseUnitClose(kConnectionWiresUnit);
      if (placeAparats) DataBaseUnitClose(kPlaceAparatsUnit);
      if (aparatPoints) DataBaseUnitClose(kAparatPointsUnit);
      if (terminalCatalogue) DataBaseUnitClose(kTerminalCatalogueUnit);
      if (deviceCatalogue) DataBaseUnitClose(kDeviceCatalogueUnit);
      if (symbolCatalogue) DataBaseUnitClose(kSymbolCatalogueUnit);
      JunctionDataRelease();
      PlaceSlotMarksClear();
      CurrentFieldState().placeMark = 0;
    }
  } end;
  PlaceSlotMarksClear();
  PlaceSlotMarksCollect();
  if (!Opened(OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0))) return;
  end.points = true;
  StripGeometrySet();
  const int32_t place = g.currentPlace;
  ReportChangedStrips(place);
  if (!Running() || !Opened(OpenConnectionWireFile(kConnectionWiresUnit))) return;
  end.wires = true;
  int slots = 0;
  if (GetHiearcElems(kConnectionWiresUnit, 3, &slots) != 0 || slots < kLevelSlotsNeeded)
    Opened(ConectPointUnitCompact(kConnectionWiresUnit));
  LoadFieldSettingsRecord(place);
  if (!Opened(OpenPlaceAparatsFile(0))) return;
  end.placeAparats = true;
  if (!Opened(OpenAparatPointsFile(0))) return;
  end.aparatPoints = true;
  const std::string folder = CatalogueFolderOnDrive();
  if (MsfDataBaseOpen(kTerminalCatalogueUnit, folder.c_str(), kCatalogueSwitchingPoints, "Sorkapoc",
                      "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 0) < 0)
    return;
  end.terminalCatalogue = true;
  // The content lists of the strips, for their accessories.
  end.content.reset(new (std::nothrow) connectionplace::TerminalStripRowList);
  if (StripAccessoriesDrawn() && end.content && connectionplace::ConnectionPlaceOpenExisting(0)) {
    end.contents = true;
    end.content->count = 0;
    s.content = end.content.get();
  }
  if (MsfDataBaseOpen(kDeviceCatalogueUnit, folder.c_str(), kCatalogueApparatus, "Keszulek",
                      "AparatDataBase for TarvoCAD VOLMARK V9.3", 0) < 0)
    return;
  end.deviceCatalogue = true;
  if (MsfDataBaseOpen(kSymbolCatalogueUnit, folder.c_str(), kSymbolCatalogueKind, "Duvezido",
                      "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 0) < 0)
    return;
  end.symbolCatalogue = true;
  ReadFieldPlaceAparats(place, 0, 1);
  // A device is split over the pages of its own strip: the page's columns within the
  // strip's limit.
  static_assert(kStripPanelDevices == kPanelWidthEntries);
  int32_t railColumns[kPanelRails];
  for (int32_t i = 0; i < kPanelRails; ++i)
    railColumns[i] = std::max(1, std::min(s.columns, std::max<int32_t>(1, CurrentFieldSettings().pageValue16[1][i])));
  MeasurePanelDevices(railColumns, s.panelWidth);
  FieldStateRecord& state = CurrentFieldState();
  if (state.pageNumber < 1 && !s.gost) {
    state.pageNumber = 1;
    PageLoadWithProgress(1);
    PageSaveWithProgress(1, 1);
  }
  const PlaceRecord* p = PlaceAt(place);
  s.place = place;
  for (int32_t i = 0; i < kPlaceRails && Running(); ++i) {
    if (p && p->kind != 0 && p->railName[i][0] == '.') continue;
    s.strip = i + 1;
    s.index = i;
    state.placeMark = static_cast<uint8_t>(i + 1);
    LoadStripSettings(s.strip);
    GenerateTerminalStrip();
  }
}

}  // namespace fittingplans
