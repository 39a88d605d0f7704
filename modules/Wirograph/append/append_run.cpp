// The page append run and its passes.
#include "append/append_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "append/append_cables.h"
#include "append/append_cells.h"
#include "append/append_devices.h"
#include "append/append_dialog.h"
#include "append/append_messages.h"
#include "append/append_places.h"
#include "append/append_redirect.h"
#include "append/append_source.h"
#include "append/append_state.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "output_targets.h"
#include "plans/plan_pages.h"
#include "record_render.h"
#include "stores/project_services.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_labels.h"
#include "raster/wires/page_renumber.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "plans/bus_wire_editing.h"
#include "plans/page_context.h"
#include "plans/page_moves.h"
#include "potnumbering/potential_signs.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kGeneratedFirst = 10101, kGeneratedLast = 10274;
constexpr int32_t kCurrentAddress = 1002;
constexpr int32_t kPageChanged = 2;
constexpr int32_t kProgressLoadItem = 12005;
// The difference display of VolmarkMain, and the host's option bit that the page load
// reads meanwhile.
constexpr int32_t kDifferenceQuery = 4;
constexpr int32_t kOptionDifferenceLoad = 0x80;

bool Running() { return WorkerKeepRunning(); }

// "Grafika": the pages are drawn while they are copied (the progress dialog toggles it);
// the graphics-active word is its copy taken at each page.
bool Grafika() { return ProgressOption(kOptionShowPages) != 0; }
bool GraphicsActive() { return ProgressOption(kOptionPagesShown) != 0; }

// The progress texts, taken from the electrical string table the first time.
struct AppendRunTexts {
  bool loaded = false;
  char saving[64] = "", loading[64] = "", page[32] = "";
};
AppendRunTexts& RunTexts() {
  static AppendRunTexts texts;
  if (!texts.loaded) {
    texts.loaded = true;
    const struct {
      int32_t id;
      char* to;
      size_t size;
      const char* fallback;
    } entries[] = {{150, texts.saving, sizeof texts.saving, "Lap mentés!...."_cp.c_str()},
                   {149, texts.loading, sizeof texts.loading, "Lap betöltés!...."_cp.c_str()},
                   {101, texts.page, sizeof texts.page, "lap..."}};
    for (const auto& e : entries) {
      ElSysString(e.id, e.to, static_cast<int32_t>(e.size));
      if (!e.to[0]) std::snprintf(e.to, e.size, "%s", e.fallback);
    }
  }
  return texts;
}

template <typename Visit>
void ForEachCell(Visit visit) {
  for (int32_t row = 0; row < logical::kLogicalRows && Running(); ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns && Running(); ++column) visit(column, row, AppendCellAt(column, row));
}

uint8_t Largest(const uint8_t* values, int count) { return *std::max_element(values, values + count); }

void ProgressAdvance() {
  ++PageAppend().progressPosition;
  PageProgressAdvance(1);
}

// The page being loaded (its number as the field shows it), in the progress dialog.
void ProgressPageShow(HWND dialog, int32_t shownPage) {
  char text[64];
  std::snprintf(text, sizeof text, "%3i. %s", shownPage, RunTexts().page);
  SetDlgItemTextA(dialog, kProgressPageItem, text);
  SetDlgItemTextA(dialog, kProgressLoadItem, RunTexts().loading);
}

// The page drawn again on the screen.
void PageRedraw() {
  ViewSet();
  SetSrollButtom();
  FastWindowRedraw();
}

}  // namespace

void AppendPlacesPass() {
  PageAppendState& s = PageAppend();
  const bool same = AppendSourceIsTarget();
  bool placesChanged = false;
  ForEachCell([&](int32_t, int32_t, const AppendCell& cell) {
    const int32_t place = AppendCellPlace(cell, std::max<int32_t>(s.sourcePlaceCount, 1));
    int32_t rail = AppendCellRail(cell);
    const int32_t target = s.places.Target(place - 1);
    if (!target) {
      if (!same) WorkerKeepRunningSet(0);
      return;
    }
    if (same && !s.places.redirect[place - 1]) return;
    PlaceStore& places = Places();
    if (target > static_cast<int32_t>(places.records.size())) {
      WorkerKeepRunningSet(0);
      return;
    }
    PlaceRecord& t = places.records[target - 1];
    const bool sourceKind = place <= static_cast<int32_t>(s.sourcePlaces.size()) && s.sourcePlaces[place - 1].kind != 0;
    if (sourceKind && t.kind) {
      if (rail >= 1 && rail <= kPlaceRails && std::strcmp(t.railName[rail - 1], ".") == 0) {
        std::memcpy(t.railName[rail - 1], s.sourcePlaces[place - 1].railName[rail - 1], 17);
        placesChanged = true;
      }
    } else if (t.kind) {
      rail = 1;
      if (std::strcmp(t.railName[0], ".") == 0) {
        std::strcpy(t.railName[0], "A");
        placesChanged = true;
      }
    } else {
      rail = 0;
    }
    if (AppendCellIsOrigin(cell) && AppendCellPart(cell) == kAppendPartPlaceSign) AppendCellPlaceSignRemove(cell);
    AppendCellPlaceRailSet(cell, target, rail);
  });
  if (placesChanged && PlacesWrite(0) != 0) WorkerKeepRunningSet(0);
  logical::LogicalPageMarkChanged();
  // The cells now carry the target's places: the borders follow the new areas.
  if (Running()) PlaceBordersRebuild(1);
}

int32_t CircuitWireCreateFromSource(HWND owner, int32_t sourceWire) {
  PageAppendState& s = PageAppend();
  BusWireRecord& t = FieldRecords().busWires;
  const BusWireRecord& src = s.sourceBusWires;
  int32_t index = -1;
  for (int32_t i = 0; i < kBusWires - 1; ++i)
    if (!t.order[i]) {
      index = i;
      break;
    }
  if (index < 0) {
    AppendMessage(owner, 61, "");
    WorkerKeepRunningSet(0);
    return -1;
  }
  std::memcpy(t.name[index], src.name[sourceWire], sizeof t.name[index]);
  std::memcpy(t.text[index], src.text[sourceWire], sizeof t.text[index]);
  t.group[index] = 0;
  bool grouped = false;
  for (uint8_t order : src.groupOrder) grouped |= order > 0;
  if (!grouped) {
    t.order[index] = static_cast<uint8_t>(Largest(t.order, kBusWires) + 1);
  } else {
    // A group 1-32 is mapped to one of the target's; no group (0) and a group above 32
    // stay as they are.
    int32_t group = src.group[sourceWire];
    if (group >= 1 && group <= kBusWireGroups) {
      if (s.groupMatch[group - 1] >= 1 && s.groupMatch[group - 1] <= kBusWireGroups) {
        group = s.groupMatch[group - 1];
      } else if (s.groupMap[group - 1] > 0) {
        group = s.groupMap[group - 1];
      } else {
        int32_t slot = -1;
        for (int32_t g = 0; g < kBusWireGroups; ++g)
          if (!t.groupOrder[g]) {
            slot = g;
            break;
          }
        if (slot < 0) {
          group = 0;
        } else {
          std::memcpy(t.groupName[slot], src.groupName[group - 1], sizeof t.groupName[slot]);
          t.groupOptions[slot] = src.groupOptions[group - 1];
          t.groupLine[slot] = src.groupLine[group - 1];
          t.groupOrder[slot] = static_cast<uint8_t>(Largest(t.groupOrder, kBusWireGroups) + 1);
          s.groupMap[group - 1] = slot + 1;
          group = slot + 1;
        }
      }
    }
    uint8_t largest = 0;
    for (int32_t i = 0; i < kBusWires; ++i)
      if (i != index && t.order[i] && t.group[i] == group) largest = std::max(largest, t.order[i]);
    t.group[index] = static_cast<uint8_t>(group);
    t.order[index] = static_cast<uint8_t>(largest + 1);
    // The group's remembered circuit wire, when it left the group, becomes the new one.
    const int32_t entry = group >= 1 && group <= kBusWireGroups ? group : kBusWireSelectUngrouped;
    int32_t& remembered = BusWireView().remembered[entry];
    if (remembered < 0 || remembered >= kBusWires || !t.order[remembered] || t.group[remembered] != group)
      remembered = index;
  }
  if (BusWireDataWrite() != 0) {
    WorkerKeepRunningSet(0);
    return -1;
  }
  return index + 1;
}

void AppendCircuitWiresPass(HWND owner) {
  PageAppendState& s = PageAppend();
  const bool same = AppendSourceIsTarget();
  ForEachCell([&](int32_t, int32_t, const AppendCell& cell) {
    const int32_t wire = AppendCellBusWire(cell);
    if (wire < 1 || wire > kBusWires) return;
    int32_t target = s.busWires.redirect[wire - 1];
    if (!target && !same) {
      if (!s.busWires.match[wire - 1]) {
        const int32_t made = CircuitWireCreateFromSource(owner, wire - 1);
        if (made < 0) return;
        s.busWires.match[wire - 1] = made;
      }
      target = s.busWires.match[wire - 1];
    }
    if (!target) return;
    AppendCellBusWireSet(cell, target);
    logical::LogicalPageMarkChanged();
  });
}

int32_t TerminalTypeCreateFromSource(HWND owner, int32_t i) {
  const PageAppendState& s = PageAppend();
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  const TerminalTypesRecord& src = s.sourceTerminalTypes;
  int32_t slot = -1;
  for (int32_t k = 0; k < kTerminalTypes; ++k)
    if (t.typeNumber[k] < 1) {
      slot = k;
      break;
    }
  if (slot < 0) {
    AppendMessage(owner, 63, "");
    WorkerKeepRunningSet(0);
    return -1;
  }
  t.secondNumber[slot] = src.secondNumber[i];
  if (s.otherProject && src.catalogueId1[i] > 0 && src.manufacturer[i][0] == 0) {
    t.catalogueId1[slot] = t.catalogueId2[slot] = -1;
    std::memset(t.name[slot], 0, sizeof t.name[slot]);
    std::memset(t.article[slot], 0, sizeof t.article[slot]);
    std::memset(t.manufacturer[slot], 0, sizeof t.manufacturer[slot]);
  } else {
    t.catalogueId1[slot] = src.catalogueId1[i];
    t.catalogueId2[slot] = src.catalogueId2[i];
    std::memcpy(t.name[slot], src.name[i], sizeof t.name[slot]);
    std::memcpy(t.article[slot], src.article[i], sizeof t.article[slot]);
    std::memcpy(t.manufacturer[slot], src.manufacturer[i], sizeof t.manufacturer[slot]);
  }
  std::memcpy(t.block1[slot], src.block1[i], sizeof t.block1[slot]);
  std::memcpy(t.block2[slot], src.block2[i], sizeof t.block2[slot]);
  std::memcpy(t.values12[slot], src.values12[i], sizeof t.values12[slot]);
  t.typeNumber[slot] = static_cast<uint8_t>(Largest(t.typeNumber, kTerminalTypes) + 1);
  if (TerminalTypesWrite() != 0) {
    WorkerKeepRunningSet(0);
    return -1;
  }
  return slot + 1;
}

void AppendTerminalsPass(HWND owner) {
  PageAppendState& s = PageAppend();
  const PageAppendOptions& o = s.options;
  const bool same = AppendSourceIsTarget();
  ForEachCell([&](int32_t column, int32_t row, const AppendCell& cell) {
    if (!AppendCellIsTerminal(cell)) return;
    const int32_t code = AppendCellTerminalCode(cell);
    if (code < 2 || code - 2 >= kTerminalTypes || logical::LogicalCellTerminalSymbol(column, row) < 2) return;
    uint32_t w3 = cell.Word(3);
    if (o.clearPriority) w3 &= ~1u;
    if (o.clearTerminalFixed) w3 &= ~2u;
    if (!(w3 & 3u)) w3 &= ~(0x3FFu << 8);
    int32_t target = s.terminalTypes.redirect[code - 2];
    if (!target && !same) {
      if (!s.terminalTypes.match[code - 2]) {
        const int32_t made = TerminalTypeCreateFromSource(owner, code - 2);
        if (made < 0) return;
        s.terminalTypes.match[code - 2] = made;
      }
      target = s.terminalTypes.match[code - 2];
    }
    if (target) w3 = (w3 & ~(0x1Fu << 3)) | (static_cast<uint32_t>(target + 1) & 0x1F) << 3;
    cell.Set(3, w3);
    logical::LogicalPageMarkChanged();
  });
}

int32_t WireTypeCreateFromSource(HWND, int32_t i) {
  WireTypeList& t = FieldRecords().wireTypes;
  int32_t slot = -1;
  for (int32_t k = 0; k < 128; ++k)
    if (k >= t.count || t.entry[k].number == 0) {
      slot = k;
      break;
    }
  if (slot < 0) {
    MessageBeep(0);
    return 0;
  }
  uint8_t largest = 0;
  for (int32_t k = 0; k < std::min<int32_t>(t.count, 128); ++k) largest = std::max(largest, t.entry[k].number);
  t.entry[slot] = PageAppend().sourceWireTypes.entry[i];
  t.entry[slot].number = static_cast<uint8_t>(largest + 1);
  t.entry[slot].flag = 0;
  if (t.count < slot + 1) t.count = static_cast<int16_t>(slot + 1);
  FieldRecords().wireTypesChanged = 1;
  if (WireTypesWrite() != 0) {
    WorkerKeepRunningSet(0);
    return 0;
  }
  return slot + 1;
}

void AppendWiresPass(HWND owner) {
  PageAppendState& s = PageAppend();
  const bool same = AppendSourceIsTarget();
  struct Change {
    int32_t address;
    int32_t target;
  };
  // The wires are found first, so that the records the pass writes are not visited.
  std::vector<Change> changes;
  DrawingDataAdress(1);
  rewind_record();
  bool full = false;
  for (uint8_t type = next_record(252, 1); type != 0 && Running() && !full; type = next_record(252, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t i = GetGrafikType() - kAppendWireGraphic;
    if (i < 0 || i >= 128) continue;
    int32_t target = s.wireTypes.redirect[i];
    if (!target) {
      if (same) continue;
      if (!s.wireTypes.match[i]) {
        const int32_t made = WireTypeCreateFromSource(owner, i);
        if (made == 0) {
          full = true;
          continue;
        }
        s.wireTypes.match[i] = made;
      }
      target = s.wireTypes.match[i];
      const WireTypeEntry& to = FieldRecords().wireTypes.entry[target - 1];
      if (target - 1 == i && std::memcmp(to.lineAttribute, s.sourceWireTypes.entry[i].lineAttribute, 12) == 0) continue;
    }
    changes.push_back({get_record_adress(kCurrentAddress), target});
  }
  for (const Change& c : changes) {
    set_record_adress(c.address);
    record_data_read(REC_POLYLINE);
    const int32_t layer = get_record_layer();
    LineAttrib pen{};
    int32_t count = 0;
    std::vector<double> points(2 * MAX_POLYLINE_POINTS + 2);
    GetLine(&pen, &count, points.data());
    std::memcpy(&pen, FieldRecords().wireTypes.entry[c.target - 1].lineAttribute, sizeof pen);
    if (Grafika()) {
      set_draw_maszk(0);
      record_wiew(REC_POLYLINE);
      set_draw_maszk(1);
    }
    set_record_sign(0, c.address);
    SetWriteLayer(layer);
    SetWriteGrafikType(kAppendWireGraphic + c.target - 1);
    SetLine(&pen, count, points.data());
    record_write(REC_POLYLINE);
    SetWriteGrafikType(0);
  }
}

void AppendCableMarksPass(int32_t previousNewPage, const uint8_t* placeFields) {
  PageAppendState& s = PageAppend();
  const PageAppendOptions& o = s.options;
  const int32_t target = FieldUnit().currentField;
  ForEachCell([&](int32_t column, int32_t row, const AppendCell& cell) {
    if (!AppendCellIsOrigin(cell)) return;
    const int32_t part = AppendCellPart(cell);
    if (part == kAppendPartPlaceSign) {
      AppendCellPlaceSignRemove(cell);
      return;
    }
    if (part != kAppendPartCableMark) return;
    const int32_t number = AppendCellCableNumber(cell);
    int32_t field = AppendCellCableField(cell);
    uint32_t w4 = cell.Word(4);
    if (number < 1 || number > kAppendCableNumbers) {
      const int32_t named = field ? field : s.sourceField;
      if (named >= 1 && named <= 255 && placeFields[named - 1] != 2) {
        // A field without the target's places: the mark keeps only its own bits.
        cell.Set(2, cell.Word(2) & (0xFFu | (1u << 16) | (1u << 29) | (1u << 30)));
        AppendCellCableFieldSet(cell, target);
      } else if (named == s.sourceField) {
        AppendCellCableFieldSet(cell, target);
      }
      w4 = cell.Word(4);
      w4 &= ~(0x3FFu << 15);
      if (o.clearCableFixed) w4 &= ~1u;
      if (!(w4 & 2u)) w4 &= ~(0x3Fu << 3);
      else if (o.clearCableBreak) w4 &= ~2u;
      if (!(w4 & 4u) || o.clearCableCore) {
        w4 &= ~(4u | (0x3Fu << 9));
        cell.Set(2, cell.Word(2) & ~(1u << 16));
      }
      cell.Set(4, w4);
      logical::LogicalPageMarkChanged();
      return;
    }
    if (field == 0) field = s.sourceField;
    int32_t newField = 0, newNumber = 0, newBreak = 0, userNumber = 0, breakFlag = 0;
    const int32_t core = (w4 & 4u) && !o.clearCableCore ? logical::LogicalCellCoreNumber(column, row) : 0;
    if (TransferCableCore(field, number, column, row, (w4 & 4u) ? 1 : 0, core, previousNewPage, &newField,
                          &newNumber, &newBreak, &userNumber, &breakFlag) != 0) {
      WorkerKeepRunningSet(0);
      return;
    }
    if (newField) {
      AppendCellCableFieldSet(cell, newField == target ? 0 : newField);
      w4 = cell.Word(4);
    }
    if (newNumber) logical::SetLogicalCellCableIndex(reinterpret_cast<int32_t*>(&w4), newNumber);
    if (newBreak) w4 = (w4 & ~(0x3Fu << 3)) | (static_cast<uint32_t>(newBreak) & 0x3F) << 3;
    if ((w4 & 1u) && o.clearCableFixed) w4 &= ~1u;
    else if (!(w4 & 1u) && userNumber && !o.clearCableFixed) w4 = 0;
    if ((w4 & 2u) && o.clearCableBreak) w4 &= ~2u;
    else if (!(w4 & 2u) && breakFlag && !o.clearCableBreak) w4 &= ~(0x3Fu << 3);
    if ((w4 & 4u) && o.clearCableCore) w4 &= ~4u;
    cell.Set(4, w4);
    logical::LogicalPageMarkChanged();
  });
}

void AppendPageConnectorsPass(int32_t basePage) {
  PageAppendState& s = PageAppend();
  const int32_t target = FieldUnit().currentField;
  ForEachCell([&](int32_t column, int32_t row, const AppendCell& cell) {
    if (!AppendCellIsOrigin(cell) || AppendCellPart(cell) != kAppendPartConnector) return;
    const uint32_t w4 = cell.Word(4);
    int32_t field = static_cast<int32_t>(w4 & 0x7F) + ((cell.Word(2) >> 31) ? 128 : 0);
    int32_t page = static_cast<int32_t>((w4 >> 7) & 0x1FF);
    int32_t h = static_cast<int32_t>((w4 >> 16) & 0xFF), j = static_cast<int32_t>((w4 >> 24) & 0xFF);
    bool cut = (cell.Word(2) >> 29) & 1;
    if (field != 0 && field != s.sourceField) {
      // A connector into a third field is cut: the labels drawn for its far end go.
      raster::RasterPointLabels(column, row, nullptr, nullptr, 0, 1, 0, 0, 3);
      page = h = j = 0;
      cut = true;
    }
    if (field == s.sourceField && field != 0) {
      field = target;
      if (page >= 1 && page <= kAppendPages && s.pageSelection[page - 1]) page = basePage + AppendSelectedBefore(page + 1);
      else field = page = h = j = 0;
    } else if (field == target) {
      field = page = h = j = 0;
    }
    if ((cell.Word(2) >> 30) & 1) page = h = j = 0;
    cell.Set(4, (static_cast<uint32_t>(field) & 0x7F) | (static_cast<uint32_t>(page) & 0x1FF) << 7 |
                    (static_cast<uint32_t>(h) & 0xFF) << 16 | (static_cast<uint32_t>(j) & 0xFF) << 24);
    uint32_t w2 = cell.Word(2) & ~((0xFFFu << 17) | (1u << 29) | (1u << 31));
    if (cut) w2 |= 1u << 29;
    if (field >= 128) w2 |= 1u << 31;
    cell.Set(2, w2);
    const int32_t number = FreeNumberAllocate(FieldRecords().numberMap);
    FieldRecords().numberMapChanged = 1;
    if (number < 1 || number > 4095) MessageBeep(0);
    cell.Set(3, (cell.Word(3) & ~(0xFFFu << 9)) | (static_cast<uint32_t>(number > 0 && number < 4096 ? number : 0) << 9));
    logical::LogicalPageMarkChanged();
  });
}

void RemoveGeneratedTexts() {
  const bool graphics = GraphicsActive();
  if (graphics) {
    ScreenON();
    set_draw_maszk(0);
  }
  bool removed = false;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    const int32_t graphic = GetGrafikType();
    if (graphic < kGeneratedFirst || graphic > kGeneratedLast) continue;
    const int32_t address = get_record_adress(kCurrentAddress);
    if (graphics) record_adress_wiew(address);
    set_record_sign(0, address);
    set_record_adress(address);
    removed = true;
  }
  if (!graphics) return;
  set_draw_maszk(1);
  if (removed) FastWindowRedraw();
}

namespace {

// Loads source page `page` with its number shown as the source field numbers it; in
// VolmarkMain's difference display the host's load bit 0x80 is set meanwhile.
void SourcePageLoadShown(HWND owner, int32_t page) {
  ProgressPageShow(owner, page + PageAppend().sourcePageOffset);
  ApplDllVezMu* host = ModuleHost();
  int32_t added = 0;
  if (host && ProjectServices().isDifferent(kDifferenceQuery)) {
    added = kOptionDifferenceLoad & ~host->ModuleOptionBits;
    host->ModuleOptionBits |= kOptionDifferenceLoad;
  }
  AppendSourcePageLoad(page);
  if (host) host->ModuleOptionBits &= ~added;
}

// One source page into target page `newPage`: 0 stored, 1 stopped (the page is not
// stored).
int32_t PageAppendOne(HWND owner, int32_t page, int32_t basePage, int32_t newPage, uint8_t* placeFields) {
  const bool other = !AppendSourceIsTarget();
  if (other && CheckFieldDataVersion(owner, PageAppend().sourceField) != 0) return 1;
  SourcePageLoadShown(owner, page);
  ProgressAdvance();
  AppendPlacesPass();
  if (Running()) AppendCircuitWiresPass(owner);
  if (Running()) AppendTerminalsPass(owner);
  if (Running()) AppendWiresPass(owner);
  // The signs name potentials of the source page; the new page registers them as its own
  // (the routine does nothing while the project's potential numbering is off).
  if (Running()) potnumbering::CopyPotentialSignsOfPage(owner, newPage);
  // The fields that own places as the places pass of this page left them.
  if (Running()) PlaceFieldsMark(placeFields);
  if (Running()) AppendCableMarksPass(newPage - 1, placeFields);
  if (Running()) AppendPageConnectorsPass(basePage);
  if (Running()) AppendDevicesPass(owner, other ? kAppendSourceUnit : FieldUnit().unit, newPage - 1);
  if (other) AppendSourceUnitClose();
  if (!Running()) return 1;
  ProgressOptionSet(kOptionPagesShown, Grafika() ? 1 : 0);
  if (GraphicsActive()) PageRedraw();
  if (other) RemoveGeneratedTexts();
  logical::LogicalPageMarkChanged();
  // The page is new to the target: its drawing is stored whatever the passes changed,
  // and the field's page count grows to it.
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  if (drawing && drawing->position) drawing->position->changed = 1;
  if (ApplDllVezMu* host = ModuleHost()) {
    host->ChangeCountWord = kPageChanged;
    if (host->DrawingSettingsRecord) host->DrawingSettingsRecord->Modified = kPageChanged;
  }
  ProgressAdvance();
  SetDlgItemTextA(owner, kProgressLoadItem, RunTexts().saving);
  if (!PageNumberRegister(newPage)) return 1;
  ProgressAdvance();
  // What the stored page's cable marks name is in the cable files before the next page.
  return TransferCableCore(-1, -1, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr) != 0 ? 1 : 0;
}

// The insert before the current page: the current page and those after it move up by
// the number of selected pages, their device parts and connectors with them, and the
// connectors of the pages before it follow; the pages left free are emptied. A source
// page of the target field itself is then read from where it moved to. Each moved page
// is shown in the progress dialog as it is loaded. A page that cannot be read or stored
// stops the run before anything is deleted: no page is lost, some may be there twice.
// 0 done, 1 stopped.
int32_t PagesMakeRoomBeforeCurrent(HWND owner) {
  PageAppendState& s = PageAppend();
  const int32_t first = CurrentFieldState().pageNumber;
  const int32_t count = AppendSelectedCount();
  const int32_t pages = PageList().currentCount;
  if (count <= 0 || pages + count > kAppendPages) {
    MessageBeep(MB_OK);
    return 1;
  }
  raster::PageInsertReferencesFix(first, count);
  int32_t stoppedAt = 0;
  bool loaded = true;
  for (int32_t page = pages; page >= first; --page) {
    ProgressPageShow(owner, page + PageList().firstPage);
    loaded = PageLoadForMove(page);
    if (!loaded) {
      stoppedAt = page;
      break;
    }
    raster::RasterPagePlacementsRenumber(page + count);
    raster::PageConnectorTargetsRemap();
    if (!PageStoreForMove(page + count)) {
      stoppedAt = page + count;
      break;
    }
  }
  raster::PageRenumbering().armed = false;
  // The count covers every moved page, an empty last one too.
  PageList().currentCount = std::max(PageList().currentCount, pages + count);
  PageCountsSave();
  if (stoppedAt) {
    PageInsertStopped(owner, stoppedAt, loaded);
    return 1;
  }
  for (int32_t page = first; page < first + count; ++page) {
    char path[512];
    BuildPageFilePath(page, path);
    DeleteFileA(path);
    raster::LogicalPageDelete(page);
  }
  if (AppendSourceIsTarget())
    for (int32_t p = std::min(pages, kAppendPages - count); p >= first; --p) {
      if (!s.pageSelection[p - 1]) continue;
      s.pageSelection[p + count - 1] = 1;
      s.pageSelection[p - 1] = 0;
    }
  return 0;
}

// The run from the target place list on: 0 every selected page appended, 1 stopped.
// `lastNewPage` is the last page stored, 0 none.
int32_t PageAppendSteps(HWND owner, int32_t& lastNewPage) {
  PageAppendState& s = PageAppend();
  if (BuildTargetPlaceList(owner, 0) != 0) return 1;
  TargetPlaceList& list = AppendTargetPlaces();
  PlaceStore& places = Places();
  places.records = list.records;
  places.count = list.count;
  for (PlaceRecord& p : places.records) std::memset(p.block, 0, sizeof p.block);
  if (PlacesWrite(0) != 0) return 1;
  uint8_t placeFields[255] = {};
  PlaceFieldsMark(placeFields);
  if (!AppendCables().built) CableWorkListBuild(placeFields);
  TransferCableCore(-1, -1, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (SignCodesRead(FieldUnit().unit) > 0) return 1;
  PageNumberRegister(CurrentFieldState().pageNumber);
  std::fill(s.deviceMap.begin(), s.deviceMap.end(), 0);
  s.progressPosition = 0;
  s.progressTotal = 3 * AppendSelectedCount();
  Worker().count = 0;
  Worker().total = s.progressTotal;
  int32_t basePage = PageList().currentCount;
  // With no page at the current one there is nothing to make room for: the pages go
  // after the last one.
  const int32_t current = CurrentFieldState().pageNumber;
  if (s.options.insertMode && current >= 1 && current <= basePage) {
    if (PagesMakeRoomBeforeCurrent(owner) != 0) return 1;
    basePage = current - 1;
  }
  std::fill(std::begin(s.groupMap), std::end(s.groupMap), -1);
  int32_t copied = 0;
  for (int32_t page = 1; page <= kAppendPages; ++page) {
    if (!s.pageSelection[page - 1]) continue;
    if (!Running()) return 1;
    const int32_t newPage = basePage + copied + 1;
    if (newPage > kAppendPages) return 1;
    if (PageAppendOne(owner, page, basePage, newPage, placeFields) != 0) return 1;
    ++copied;
    lastNewPage = newPage;
  }
  if (TransferCableCore(-1, -1, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr) != 0) return 1;
  if (FieldRecords().numberMapChanged && NumberMapWrite() != 0) return 1;
  CollectPageTitles(nullptr, 0);
  if (lastNewPage) CurrentPageSet(lastNewPage);
  SetPageToolbarButtons();
  if (!Grafika()) PageRedraw();
  // The dialog starts from this state next time; the busy flag is not part of it.
  PageAppendKept() = s;
  PageAppendKept().busy = 0;
  return 0;
}

// The whole run. A run that stops keeps what it wrote: the pages stored so far with the
// objects, places, numbers and cable cores they rely on. The page being copied when it
// stopped is not stored and the target's page is loaded again in its place.
int32_t PageAppendWhole(HWND owner) {
  PageAppendState& s = PageAppend();
  s.busy = 1;
  RunTexts();
  const int32_t startPage = CurrentFieldState().pageNumber;
  int32_t result = 1, lastNewPage = 0;
  if (s.sourceField && AppendSelectedCount() > 0) {
    AppendUsedListsBuild();
    result = PageAppendSteps(owner, lastNewPage);
  }
  AppendSourceUnitClose();
  if (result != 0) {
    AppendCableTransferDrop();
    if (FieldRecords().numberMapChanged) NumberMapWrite();
    CurrentPageSet(lastNewPage ? lastNewPage : startPage);
  }
  ViewSet();
  WindowRedraw();
  s.busy = 0;
  return result;
}

}  // namespace

int32_t PageAppendExecute(HWND owner) {
  WorkerKeepRunningSet(1);
  return PageAppendWhole(owner);
}

DWORD WINAPI PageAppendRun(LPVOID) {
  PageAppendWhole(Worker().progressDialog);
  PageAppend().busy = 0;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}
