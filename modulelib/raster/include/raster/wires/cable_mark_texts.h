// The texts beside a cable mark and their layout: the room on both sides of a mark
// along its label line up to the next mark or wire, the length its label needs with or
// without parts of it, the decision of the marks of one cable that stand side by side
// on one side and on the one mark that writes the designation, and the writing of the
// texts (designation, core name and type texts of the current cable record) with the
// label extent the mark keeps for its neighbours.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace raster {

// A label text attribute as a new settings record has it.
constexpr TextAttrib kCableMarkLabelAttrib{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.5, 2.5, 0.0};

// The label settings the layout reads (of the main settings record).
struct CableMarkLabelSettings {
  int32_t word = 0x1 | 0x4;   // which texts, where, and what is counted
  double distance = 1.0;      // d, from the mark to its label
  double designationAlong = 1.0, coreAlong = 1.0;     // a1, a2
  double designationAcross = 1.0, coreAcross = -4.0;  // b1, b2
  // Of marks of the current field, of other fields.
  TextAttrib designation[2] = {kCableMarkLabelAttrib, kCableMarkLabelAttrib};
  TextAttrib core[2] = {kCableMarkLabelAttrib, kCableMarkLabelAttrib};
  TextAttrib type = {1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1.0, 2.0, 0.0};
  char cablePlaceholder[4] = "???";
  char corePlaceholder[3] = "??";
  int32_t placeholderShown = 1;  // the page shows the cable placeholder
  int32_t currentField = 1;
  // The field's first cable number; the cable number of a mark is it + cable - 1.
  int32_t (*firstCableNumber)(int32_t field) = nullptr;
  // The core name of a core number ("" none); unset, the current cable record's.
  const char* (*coreName)(int32_t core) = nullptr;
  // Set when a damaged attribute was reset, so that the settings are saved.
  bool changed = false;
  // The width of a text in an attribute.
  double (*measure)(const TextAttrib& attrib, const char* text) = nullptr;
  // The values above are taken from the module's settings record at each layout; a
  // caller that lays marks out with values of its own clears this.
  bool fromRecord = true;
};
CableMarkLabelSettings& CableMarkLabels();
// Takes the label settings from the module's settings record (the label word, the
// distance, the offsets, the two attribute pairs, the type attribute and the
// placeholders), the module's current field and the fields' first cable numbers.
// Nothing when there is no record or `fromRecord` is clear.
void CableMarkLabelsRead();
// The label settings word as the layout reads it.
int32_t CableMarkLabelWord();

constexpr int32_t kCableMarkBefore = 1, kCableMarkAfter = 0;
constexpr int32_t kCableMarkRunEntries = 82;

// One entry of a run of competing marks (the marks of one cable side by side).
struct CableMarkRunEntry {
  int32_t column = 0, row = 0;
  int32_t core = 0;  // 0 for the run's two ends
  double extent = 0;
  double roomHigh = 0, roomLow = 0;
  double coreWidth = 0;
  double needHighWith = 0, needHighWithout = 0, needLowWith = 0, needLowWithout = 0;
  uint8_t fitHigh = 0, fitLow = 0;
  int32_t coreLeftOut = 0;
};

int32_t CableMarkLabelLength(int32_t side, int32_t designationOut, int32_t coreOut, int32_t typeOut, double nC,
                             double mC, double nK, double mK, double t);
int32_t CableMarkLabelFits(int32_t side, double room, int32_t designationOut, int32_t coreOut, int32_t typeOut,
                           double nC, double mC, double nK, double mK, double t);
// The reach of the mark at the cell before and after it, and (d, Lc).
void CableMarkLabelExtent(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t partCode252,
                          double* reach, double* second);
// 1 when the cell blocks a scan (kind 1 vertical, 2 horizontal); a cable mark gives its
// reach and whether it is of the field and cable.
int32_t CableMarkNeighbour(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t* count, double* reach,
                           double* second, int32_t* sameCable, int32_t kind);
int32_t CableMarkRoomBefore(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                            int32_t angle90, double* room, int32_t* sameCable);
int32_t CableMarkRoomAfter(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                           int32_t angle90, double* room, int32_t* sameCable);
int32_t CableMarkRunUpLeft(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                           int32_t angle90, CableMarkRunEntry* entries);
int32_t CableMarkRunDownRight(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                              int32_t angle90, CableMarkRunEntry* entries);
// The side (in: preferred, out: chosen) and whether the type texts are left out for
// the mark, decided over its run: 8 when the mark is the run's chosen mark.
int32_t CableMarkSideDecision(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t core,
                              int32_t turned, int32_t angle90, const TextAttrib& coreAttrib, int32_t* side,
                              int32_t* typeOut, int32_t designationOut, double nC, double mC, double nK, double mK,
                              double t);

// Result flags of the texts of one mark.
constexpr int32_t kCableMarkCoreCrowded = 0x1, kCableMarkTypeLeftOut = 0x2, kCableMarkDesignationLeftOut = 0x4;
// Writes the texts of the cable mark at the cell (field, cable within the field, core
// number) from the current cable record and stores its label extent in the cell; the
// caller erased the mark's old texts and extent. `kind` nonzero gives the texts the
// second kind of mark text graphic type. The flags above; 0 when the settings give the
// mark no texts.
int32_t CableMarkTexts(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t core, int32_t kind);
// The graphic type of the texts of a mark.
int32_t CableMarkTextType(int32_t field, int32_t cable, int32_t core, int32_t kind);

}  // namespace raster
