// The fields and mounting places a materials run takes in: which take part and with what
// multipliers, the field made current with its places' selection, the place's
// designation and progress line, the labels of the run's group headers and log lines,
// and the list texts the run's writers share. Below the run's groupings and pages, so
// that the specification and the table export reach them without the page code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace materialsedit {

// The place selection a run applies to the current field's places: selected and their
// multipliers (1-255).
struct RunPlaceSelection {
  uint8_t selected[255];
  uint8_t multiplier[255];
};
RunPlaceSelection& RunPlaces();
// The open field's place selection read from its materials list unit: places that do not
// exist or take no part deselected, every place taking part with the all-places mark,
// multiplier 0 read as 1.
void PlaceSelectionApply();

// What a run over the fields and their mounting places shares: a field (1-based) takes
// part when it is in use and selected in the list; its multiplier, and a place's (by its
// record index, after the field's selection was applied) times its field's; the field
// made current with its places in order and their selection; its data file closed.
bool FieldTakesPart(int field);
double FieldMultiplier(int field);
bool PlaceTakesPart(int index);
double PlaceMultiplier(int field, int index);
int ListFieldOpen(int field);
// The field's three log lines: its designation after the field word, its two titles.
void FieldLogLines(int field);
void ListFieldClose();
// The Russian edition's terminal switch of the plan settings leaves the places' terminal
// lists out.
bool TerminalsLeftOut();

// The labels of the group headers and the log, loaded once in the module's life.
void CostListLabelsLoad();

// The place designation of the current place: "Szerelésihely: =FIELD+PLACE".
const char* PlaceDesignation();
void PlaceDesignationCompose(int placeIndex);
// The same with a blank between the field and the place, as the materials list run's progress
// line shows it; empty for an index outside the places.
std::string PlaceProgressLine(int placeIndex);

// The list texts by plan-string id (their defaults when the string table gives none).
struct ListTexts {
  char materialsTitle[19];
  char costTitle[20];
  char facilityLabel[21];
  char databaseLabel[19];
  char modeTexts[3][32];           // collection modes 0, 1, 2
  char devices[17];
  char deviceOthers[44];
  char suppliedUnits[34];
  char cables[35];
  char cableOthers[41];
  char usedCableOthers[53];
  char facilityDevices[44];
  char facilityMaterials[47];
  char terminals[23];
  char terminalOthers[50];
  char made[17];
  char connectedLabel[25];
  char cabinetOthers[44];
  char cabinets[19];
  char months[12][14];
  // The item labels, taken on the first item.
  char makerLabel[27];
  char quantityLabel[17];
  char mountingLabel[17];
  char priceLabel[16];
  char mountingPriceLabel[16];
  // The labels of the group headers and totals.
  char placeLabel[13];
  char totalLabel[22];
  char priceTotalLabel[22];
  char mountingTotalLabel[22];
  // The log lines' labels (electrical texts 161-166).
  char cableLabel[13];
  char materialLabel[13];
  char typeLabel[13];
  char terminalLabel[19];
  char numberLabel[19];
  char sortLabel[9];
};
ListTexts& ListTextsOf();
// Loads the list texts once in the module's life.
void ListTextsLoad();
// A list text by plan-string id into its buffer: its default when the string table gives
// none.
struct ListTextSlot {
  int32_t id;
  char* buffer;
  size_t size;
  const char* fallback;
};
void ListTextTake(const ListTextSlot& slot);

// True under the GOST form (bit 0x10000 of the host's option word).
bool ListGostForm();

}  // namespace materialsedit
