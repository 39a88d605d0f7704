// The four point files of a field ("Aparat", "PlaceAparat", "Conection", "ConectPoint"
// ".Inf"): their openers with the upgrades of older files, and the reading and writing
// of their tables through the module-wide buffers.
#pragma once

#include <cstdint>
#include <memory>

#include "win32_base.h"

namespace modulelib {

struct PlaceAparatTable;

constexpr int kAparatPointsUnit = 14;
constexpr int kPlaceAparatsUnit = 15;
constexpr int kConnectionPointsUnit = 13;
constexpr int kConnectionWiresUnit = 10;

// A point file of the field: its name (with ".Inf"), the unit it is opened as (the
// connection files are opened under the unit the caller names; this is the usual one) and
// the identification text of its current layout, which the opener checks.
struct PointFile {
  const char* name;
  int unit;
  const char* identification;
};
inline constexpr PointFile AparatPointsFile{"Aparat", kAparatPointsUnit, "Aparat points for TarvoCAD VOLMARK V6.3"};
// Level 1 holds one element per mounting place; its segment is the place's table of the
// layout kind.
inline constexpr PointFile PlaceAparatsFile{"PlaceAparat", kPlaceAparatsUnit,
                                            "PlaceAparats for TarvoCAD VOLMARK V8.4"};
// Segment p of a place's element holds the connection points of plan page p.
inline constexpr PointFile ConnectionPointsFile{"Conection", kConnectionPointsUnit,
                                                "Conection points for TarvoCAD VOLMARK V8.4"};
// Segment p of a place's element holds the connection wires of plan page p.
inline constexpr PointFile ConnectionWireFile{"ConectPoint", kConnectionWiresUnit,
                                              "Conection wire for TarvoCAD VOLMARK V8.4"};

// -1 when the unit is open and usable, else the message number (the unit closed).
int OpenAparatPointsFile(int showMessages);
int OpenPlaceAparatsFile(int showMessages);
int OpenConnectionPointsFile(int unit, int showMessages, int acceptV60);
int OpenConnectionWireFile(int unit);
// -1 when level 3 of the open connection-wire unit (the kept connection states) has room
// for every place, extended through a compressed copy where the project may be written;
// 305 when it has not and cannot get it.
int ConnectionWireUnitPrepare(int unit);

// The lengths of the apparatus tables the last read recorded (0: not read).
struct AparatPointLengths {
  int groups = 0;
  int points = 0;
};
AparatPointLengths& AparatPointDataLengths();
// Set while the open connection points file is a V6.0 one.
bool ConnectionPointsOldLayout();

void ReadAparatPointData(int apparatus, int groups, int points);
void ReadFieldPlaceAparats(int place, int restart, int segment);
// The changed table stored as segment `segment` of the place's element: false when it
// could not be (it then stays marked changed); true also when nothing had changed.
bool WriteFieldPlaceAparats(int place, int segment);
// The place's changed placed-apparatus table stored (unit 15 open); when it cannot be,
// the designer is told over `owner` which file keeps its old contents (the module's
// message 316) and the result is false.
constexpr int32_t kPlaceAparatsNotStored = 316;
bool PlaceAparatsStoreTold(HWND owner, int32_t place, int32_t segment);
// The placed-apparatus table read last was changed in place: the next write stores it.
void PlaceAparatsChangedSet();
// Whether the table in memory waits to be stored, and that mark put back as it was: a
// reader that keeps the module's table aside puts back its mark with it.
bool PlaceAparatsChanged();
void PlaceAparatsChangedRestore(bool changed);

// The module's placed-apparatus table and its changed mark kept aside while another
// place's or kind's table is read over them, and put back whole by `Restore` or at the
// keeper's end. `Kept` is false when there was no memory to keep them: nothing may then
// be read over the table.
class PlaceAparatsKeeper {
 public:
  PlaceAparatsKeeper();
  ~PlaceAparatsKeeper();
  PlaceAparatsKeeper(const PlaceAparatsKeeper&) = delete;
  PlaceAparatsKeeper& operator=(const PlaceAparatsKeeper&) = delete;
  bool Kept() const { return table_ != nullptr; }
  void Restore();

 private:
  std::unique_ptr<PlaceAparatTable> table_;
  bool changed_ = false;
};
void ReadFieldConnectionPoints(int unit, int place, int page);
int WriteFieldConnectionPoints(int place, int page, int exact);
// Writes an empty segment for the page: the Segbase result, -1 without the place's element.
int ClearFieldConnectionPoints(int place, int page);
void ReadFieldConnectionWires(int unit, int place, int page, int align);
// The table in memory as segment `page` of the place's element (an empty table as an
// empty segment): false when the place has no element or the write failed.
bool WriteFieldConnectionWires(int place, int page);
// The place element's characteristic flag: its stored connection-wire tables (the
// strips' moves) are kept and read back by the generation. The writer and the deletion
// are false when the unit refused them (or the place has no element).
int ConnectionWiresValid(int place);
bool SetConnectionWiresValid(int place, int valid);
bool DeleteFieldConnectionWires(int place);
void ConnectionPageMarksRead(int place, uint8_t* marks16);
void ConnectionPageMarksGet(int place, int page, int* a, int* b, int* c, int* d);
int ConnectionPageMarksSet(int place, int page, int a, int b, int c, int d);

// The strip editors' names of the same work: a terminal strip of a place is a "page" of
// the tables and marks above (its number from 1 for a table, its index from 0 for the
// marks, whose bit is the index mod 32).
inline void ReadStripChangeMarks(int place, int strip, int* edited, int* typeChanged, int* moved, int* renumbered) {
  ConnectionPageMarksGet(place, strip, edited, typeChanged, moved, renumbered);
}
inline int WriteStripChangeMarks(int place, int strip, int edited, int typeChanged, int moved, int renumbered) {
  return ConnectionPageMarksSet(place, strip, edited, typeChanged, moved, renumbered);
}
inline int DeleteFieldConnectionPoints(int place, int strip) { return ClearFieldConnectionPoints(place, strip); }
inline void ReadPlaceChangeMasks(int place, uint8_t* masks16) { ConnectionPageMarksRead(place, masks16); }

}  // namespace modulelib
