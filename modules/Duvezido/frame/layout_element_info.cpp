// The element tool window's upper list on a cabinet layout page. The captions are the
// electrical shell's texts 308-333 of its text block, with the shell's wording below when
// the block is not there.
#include "frame/layout_element_info.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cableentry/layout_group.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "frame/duvezido_frame.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "base/layout_table.h"
#include "plans/element_info_window.h"
#include "pointfiles/point_files.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "strips/strip_place_lists.h"
#include "symbols/symbol_place.h"
#include "strips/terminal_row_state.h"
#include "win32_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The captions of the electrical shell's text block, by string id from 308 on: the byte
// offset of each in the block (the shell lays its slots end to end) and the shell's
// wording, used when the block is not there.
constexpr int32_t kFirstText = 308;
struct BlockCaption {
  int32_t offset;
  const char* utf8;
};
constexpr BlockCaption kCaptions[] = {
    {643, "Egyvonalas szöveg"},         // 308
    {696, "Katalógus szimbólum"},       // 309
    {721, "Szerelési hely"},            // 310
    {740, "szekrény"},                  // 311
    {757, "Sorkapocsléc"},              // 312
    {782, "Áramutas szimbólum"},        // 313
    {811, "Egyvonalas szimbólum"},      // 314
    {842, "Szerelési hely szimbólum"},  // 315
    {873, "Szekrény szimbólum"},        // 316
    {902, "Egyéb"},                     // 317
    {926, "Nincs"},                     // 318
    {942, "Van"},                       // 319
    {956, "Szín"},                      // 320
    {979, "Mélység:"},                  // 321
    {999, "Nincs adat"},                // 322
    {1027, "Nem"},                      // 323
    {1049, "Igen"},                     // 324
    {1070, "Részletek"},                // 325
    {1090, "Készülék"},                 // 326
    {1109, "Típus: "},                  // 327
    {1126, "Megnevezés:"},              // 328
    {1148, "Névleges adat"},            // 329
    {1179, "Elhelyezés"},               // 330
    {1194, "saját beállításokkal"},     // 331
    {1235, "közös beállításokkal"},     // 332
    {1278, "Beállítás"},                // 333
};

std::string Text(int32_t n) {
  const int32_t index = n - kFirstText;
  if (index < 0 || index >= static_cast<int32_t>(std::size(kCaptions))) return "";
  return ElectricalBlockText(kCaptions[index].offset, kCaptions[index].utf8);
}
std::string Colon(int32_t n) { return Text(n) + ":"; }
std::string U(const char* utf8) { return cp1250::FromUtf8(utf8); }
std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string Millimetres(bool has, double value) {
  if (!has) return "- ?";
  char text[48];
  std::snprintf(text, sizeof text, "%.2f [mm]", value);
  return text;
}

bool IsLayoutGroup(int32_t type) {
  return type == kElemToolPlaceGroup || type == kElemToolCabinetGroup || type == kElemToolPlaceKindGroup ||
         type == kElemToolCabinetKindGroup;
}

struct Rows {
  std::vector<LayoutInfoRow> rows;
  void Add(int32_t code, std::string caption, std::string value) {
    rows.push_back({code, std::move(caption), std::move(value)});
  }
};

// The manufacturer and view rows of a symbol of kind 6 or 7; true when one was added.
bool MakerAndView(Rows& r, const ElemToolElement& e, int32_t makerCode) {
  bool added = false;
  if ((e.symbolKind == kSymbolPlace || e.symbolKind == kSymbolCabinet) && !e.manufacturer.empty()) {
    r.Add(makerCode, U("Gyártó:"), e.manufacturer);
    added = true;
  }
  if (e.symbolKind == kSymbolCabinet && e.view > 1) {
    char view[16];
    std::snprintf(view, sizeof view, "%i.", e.view - 1);
    r.Add(kInfoRowSymbol, U("Nézet:"), view);
    added = true;
  }
  return added;
}

void SymbolRows(Rows& r, const ElemToolElement& e, int32_t numberCode, int32_t nameCode) {
  std::vector<ElemToolRow> rows;
  ElemToolSymbolRows(e, rows);
  if (rows.size() >= 1) r.Add(numberCode, rows[0].label, rows[0].value);
  if (rows.size() >= 2) r.Add(nameCode, rows[1].label, rows[1].value);
}

void DetailsRow(Rows& r, bool detailsOff) {
  if (detailsOff) r.Add(kInfoRowDetailsOff, Colon(325), " - " + Text(323));
  else r.Add(kInfoRowDetailsOn, Colon(325), " + " + Text(324));
}

// The place's layout table of the element's kind (1 the devices, 2 the other devices)
// read over the module's, which `kept` puts back when the rows are made, unless the
// placement window holds it; false when it cannot be had. The opener answers -1 for a
// usable unit (and has closed it on any other answer); the unit is given up again after
// the read, unless the terminal row window holds it for its own table.
bool LayoutTableRead(int32_t kind, const PlaceAparatsKeeper& kept) {
  if (LayoutWindowOpen() || !kept.Kept()) return false;
  const bool held = StripPlaceAparatsHeld();
  if (!held && OpenPlaceAparatsFile(0) != -1) return false;
  ReadFieldPlaceAparats(Places().currentPlace, 0, kind);
  if (!held) DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  return PlaceAparats().count >= 1;
}

void PlacedSymbolRows(Rows& r, const ElemToolElement& e) {
  const bool qualified = e.number > kQualifiedSymbolBase;
  std::string kind;
  switch (e.symbolKind) {
    case kSymbolCircuit: kind = qualified ? U("Minősített áramutas szimbólum") : Text(313); break;
    case kSymbolSingleLine: kind = qualified ? U("Minősített egyvonalas szimbólum") : Text(314); break;
    case kSymbolPlace: kind = Text(315); break;
    case kSymbolCabinet: kind = Text(316); break;
    default: kind = Text(317); break;
  }
  const bool qualifiedKind = (e.symbolKind == kSymbolCircuit || e.symbolKind == kSymbolSingleLine) && qualified;
  r.Add(qualifiedKind ? kInfoRowSymbol : kInfoRowPlain, ElemToolKindCaption(), kind);
  const bool added = MakerAndView(r, e, kInfoRowSymbol);
  SymbolRows(r, e, added ? kInfoRowSymbol : kInfoRowPlain, e.symbolKind == kSymbolSingleLine ? kInfoRowPlain : kInfoRowLast);
  if (e.symbolKind != kSymbolSingleLine) return;
  if (e.colourOverride) {
    char value[96];
    std::snprintf(value, sizeof value, " - %s (%i.)", Text(319).c_str(), e.colourIndex + 1);
    r.Add(kInfoRowColour, Text(320), value);
  } else {
    r.Add(kInfoRowLast, Text(320), " - " + Text(318));
  }
}

void CabinetRows(Rows& r, const ElemToolElement& e, bool detailsOff) {
  const PlaceAparatsKeeper kept;
  if (!LayoutTableRead(e.graphicType == kElemToolPlaceGroup ? 1 : 2, kept)) {
    r.Add(kInfoRowNoData, Colon(310), Text(322));
  } else {
    const PlaceAparatEntry& cabinet = CabinetEntry();
    char prefix[64] = "";
    AppendPlacePrefix(prefix);
    r.Add(kInfoRowDesignation, Colon(310), prefix + Bounded(cabinet.designation, sizeof cabinet.designation));
    const bool sized = cabinet.value191 != 0;
    r.Add(sized ? kInfoRowSize : kInfoRowNoData, Text(321), Millimetres(sized, cabinet.value192));
  }
  const bool added = MakerAndView(r, e, kInfoRowMaker);
  SymbolRows(r, e, added ? kInfoRowSymbol : kInfoRowDatabase, kInfoRowPlain);
  DetailsRow(r, detailsOff);
}

void DeviceRows(Rows& r, const ElemToolElement& e, int32_t deviceIndex, bool detailsOff) {
  const bool own = e.graphicType == kElemToolPlaceKindGroup;
  const PlaceAparatEntry* device = nullptr;
  const PlaceAparatsKeeper kept;
  if (LayoutTableRead(own ? 1 : 2, kept))
    for (int row = 0; row < LayoutDeviceCount() && !device; ++row)
      if (LayoutDeviceEntry(row).deviceNumber == deviceIndex) device = &LayoutDeviceEntry(row);
  if (!device) {
    r.Add(kInfoRowNoData, Text(326), Text(322));
  } else {
    char prefix[64] = "";
    AppendDevicePrefix(prefix);
    r.Add(kInfoRowDesignation, Text(326), prefix + Bounded(device->designation, sizeof device->designation));
    ManufacturerReference maker{};
    std::memcpy(&maker, device->manufacturer, sizeof maker);
    char makerText[64] = "";
    GetManufacturerNameText(maker, device->deviceNumber, makerText, sizeof makerText);
    if (!maker.Name[0]) r.Add(kInfoRowDatabase, U("Adatbázis:"), makerText);
    else r.Add(kInfoRowMaker, U("Gyártó:"), makerText);
    r.Add(kInfoRowPlain, Text(327), Bounded(device->typeText, sizeof device->typeText));
    char nominal[sizeof device->nominalText + 1] = "";
    std::memcpy(nominal, device->nominalText, strnlen(device->nominalText, sizeof device->nominalText));
    char values[3][64] = {};
    TabTextSplit3(nominal, values[0], values[1], values[2]);
    for (int k = 0; k < 3; ++k) {
      char caption[64];
      std::snprintf(caption, sizeof caption, "%s %i:", Text(329).c_str(), k + 1);
      r.Add(k == 2 ? kInfoRowLast : kInfoRowPlain, caption, values[k][0] == '?' ? "" : values[k]);
    }
    if (own) {
      std::string name;
      if (device->deviceNumber > 0 && ApparatusRecordRead(FieldUnit().unit, device->deviceNumber, 0, 0) >= 0)
        name = Bounded(Apparatus().record.comment, sizeof Apparatus().record.comment);
      r.Add(kInfoRowDatabase, Text(328), name);
    }
    const bool sized = device->value191 != 0;
    r.Add(sized ? (own ? kInfoRowLast : kInfoRowSize) : (own ? kInfoRowDesignation : kInfoRowNoData), U("Méret:"),
          Millimetres(sized, device->value192));
  }
  SymbolRows(r, e, kInfoRowDatabase, kInfoRowPlain);
  DetailsRow(r, detailsOff);
}

void TerminalRowRows(Rows& r, const ElemToolElement& e) {
  const int rail = e.rowNumbers[0], part = e.rowNumbers[1];
  std::string value = " -???";
  if (rail >= 0 && rail <= 61 && part >= 0 && part <= 35) {
    char prefix[64] = "";
    AppendDevicePrefix(prefix);
    value = prefix;
    const PlaceStore& places = Places();
    const int32_t index = places.currentPlace - 1;
    if (index >= 0 && static_cast<size_t>(index) < places.records.size())
      value += Bounded(places.records[static_cast<size_t>(index)].stripName[rail], 17);
    char tail[48];
    std::snprintf(tail, sizeof tail, " /%i.%s", part + 1, Text(330).c_str());
    value += tail;
  }
  r.Add(kInfoRowKind, Text(312), value);
  TerminalRowDrawState state{};
  TerminalRowDrawData data{};
  const bool read =
      JellOlvAdat_Nev("TerminalRowDrawState", reinterpret_cast<uint8_t*>(&state), sizeof state) ==
          static_cast<int32_t>(sizeof state) &&
      JellOlvAdat_Nev("TerminalRowDrawData", reinterpret_cast<uint8_t*>(&data), sizeof data) ==
          static_cast<int32_t>(sizeof data) &&
      std::memcmp(state.version, kTerminalRowStateVersion, 5) == 0 &&
      std::memcmp(data.version, kTerminalRowStateVersion, 5) == 0;
  // Byte 6 of the drawing's data: its own look.
  r.Add(kInfoRowSize, Colon(333), read ? Text(data.ownState & 0xFF ? 331 : 332) : " - " + Text(317));
}

}  // namespace

std::vector<LayoutInfoRow> LayoutElementInfoRowsOf(const ElemToolElement& element, int32_t recordKind,
                                                   int32_t graphicType, const cableentry::LayoutGroupData* group) {
  ElemToolElement e = element;
  Rows r;
  if (recordKind == kElemToolTerminalRow) {
    TerminalRowRows(r, e);
  } else if (recordKind == REC_TEXT && graphicType == kElemToolSingleLineText) {
    r.Add(kInfoRowKind, ElemToolKindCaption(), Text(308));
  } else if (graphicType == kElemToolCircuitSymbols || graphicType == kElemToolCatalogueSymbols) {
    PlacedSymbolRows(r, e);
  } else if (IsLayoutGroup(graphicType)) {
    // A layout group names what it shows in its group data; the group flag is 0 when
    // it was placed without its details (the window's option B).
    if (group) {
      e.symbolKind = group->kind != 0 ? group->kind : e.symbolKind;
      e.number = group->symbolNumber;
      e.view = group->view;
    }
    e.graphicType = graphicType;
    const bool detailsOff = group && group->groupFlag == 0;
    if (graphicType == kElemToolPlaceGroup || graphicType == kElemToolCabinetGroup)
      CabinetRows(r, e, detailsOff);
    else
      DeviceRows(r, e, group ? group->item : -1, detailsOff);
  }
  // Every element ends with its layer: the graphic base's caption and the layer's name.
  const ElemToolRow layer = ElemToolLayerRow(e);
  r.Add(kInfoRowDatabase, layer.label, layer.value);
  return r.rows;
}

std::vector<LayoutInfoRow> LayoutElementInfoRows() {
  const ElemToolOpenState& open = ElemToolOpened();
  const ElemToolElement e = ElemToolElementRead(open.recordKind);
  cableentry::LayoutGroupData group{};
  const bool known = IsLayoutGroup(open.graphicType) && cableentry::LayoutGroupDataRead(&group);
  // The colour row's double click offers the symbol's own colour: it waits in the work
  // area's line attribute.
  const bool placedSymbol = open.graphicType == kElemToolCircuitSymbols || open.graphicType == kElemToolCatalogueSymbols;
  if (placedSymbol && e.symbolKind == kSymbolSingleLine && e.colourOverride) {
    const LineAttrib colour{0, e.colourIndex, 4};
    PutLineAttrib(&colour);
  }
  return LayoutElementInfoRowsOf(e, open.recordKind, open.graphicType, known ? &group : nullptr);
}

void LayoutElementInfoListFill(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  for (const LayoutInfoRow& row : LayoutElementInfoRows()) {
    const std::string texts[2] = {row.caption, row.value};
    ListRowTextsInsert(list, record->rowCount, static_cast<LPARAM>(row.code), texts, 2);
    ++record->rowCount;
  }
  const ElemToolOpenState& open = ElemToolOpened();
  if (open.recordKind == REC_TEXT && open.graphicType == kElemToolSingleLineText) ElemToolTextAttributeRows(list, record);
}
