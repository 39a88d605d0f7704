// The equipment analyses' work files of a field: the apparatus points unit, the
// screw connection, bus wire and place files (their records are the raster library's,
// which the searches read them with), the bus wire reference scratch file, the page
// files with their marks and their tokenizer. The resets recreate each file at the
// start of its phase; the writers append one record.
#pragma once

#include <cstddef>
#include <cstdint>
#include "raster/connections/bus_wire_file.h"
#include "raster/connections/fit_connect_file.h"
#include "raster/connections/fitting_place_file.h"
#include "win32.h"
#include <string>

#pragma pack(push, 1)

// The latest occurrence of a bus wire at a place and rail (BusWire.Tmp).
struct [[gnu::packed]] BusWireReferenceEntry {
  int16_t page;            // -1 none
  uint8_t column;
  uint8_t row;
};
static_assert(sizeof(BusWireReferenceEntry) == 4);

#pragma pack(pop)

// The identification texts; the binary files store them with their NUL.
extern const char kFitConnectIdentification[43];
extern const char kBusWirePlacingIdentification[51];
extern const char kFittingPlacingIdentification[51];
extern const char kAparatPointsIdentification[];
extern const char kPlaceAparatsIdentification[];
extern const char kPlaceAparatsOldIdentification[];
extern const char kLapTmpIdentification[];

constexpr int kAparatWorkUnit = 14;
constexpr int kPlaceAparatWorkUnit = 15;
constexpr int kBusWireReferenceRails = 63;
constexpr int kBusWireReferencePotentials = 255;
constexpr int kMessageWorkUnit = 634;

// A work file of the current field ("FitConnect", ".Inf"), or under the host's work
// directory prefix ("BusWire.Tmp", the page files).
std::string EquipmentFieldFile(const char* base, const char* extension);
std::string EquipmentWorkFile(const char* name);
std::string LapTmpFileName(int page);

// The reset phases: each recreates its file; a failure of the apparatus points unit
// stops the analysis with message 634, the binary files are left alone silently.
int32_t ResetDeviceReferences(int32_t page, int32_t argument);
int32_t ResetScrewConnectionPoints(int32_t page, int32_t argument);
int32_t ResetBusWireList(int32_t page, int32_t argument);
int32_t ResetBusWireReferences(int32_t page, int32_t argument);
int32_t ResetFittingPlaces(int32_t page, int32_t argument);
// The page files Lap1.Tmp .. LapP.Tmp with their first line and the marks of pages 0..P
// set to -1: 0 when a file cannot be created (the later pages get none), else -1.
int32_t CreatePageWorkFiles(int32_t page, int32_t argument);

// The page mark table that goes with the page files: -1 the page file holds no records.
int16_t PageWorkMark(int page);
void PageWorkMarkSet(int page, int16_t mark);
// Appends one line ("\nKod=...") to the page's file made by CreatePageWorkFiles; the
// page's mark becomes 2 first. False when the file cannot be opened or written.
bool AppendPageWorkLine(int page, const char* line, size_t length);

// The entry number of (place index 1.., rail 0-62, potential 0-254) in BusWire.Tmp.
int32_t BusWireReferenceEntryIndex(int32_t placeIndex, int32_t rail, int32_t potential);
// 0 written, -1 not (no file, an entry out of range).
int BusWireReferenceWrite(HANDLE file, int32_t placeIndex, int32_t rail, int32_t potential, int16_t page,
                          uint8_t column, uint8_t row);
// 2 when the entry holds an occurrence, -1 when its page is -1 or the entry cannot be read.
int BusWireReferenceRead(HANDLE file, int32_t placeIndex, int32_t rail, int32_t potential, int16_t* page,
                         uint8_t* column, uint8_t* row);

// Append one record at the end of their file: 0 written, -1 not.
int WriteBusWireSegment(const raster::BusWireRun& segment);
int WriteBusWireConnection(const raster::BusWireRunConnection& connection);
// A segment and its connection in one write: both are in the file or neither.
int WriteBusWirePair(const raster::BusWireRun& segment, const raster::BusWireRunConnection& connection);
int WriteFittingPlaceCount(const raster::PlaceOccupation& record);
int WriteFitConnectRecord(const raster::FitConnectRecord& record);

// The point entries of one device into the apparatus points unit: segment 1 ("V8.50",
// the symbols of a device) or segment 2 ("V8.00", the points of a box device) from the
// module's apparatus tables; nothing for apparatus 0 or below. 0 written, else the
// Segbase result or -1.
int WriteAparatPoints(int32_t apparatus, int32_t symbols, int32_t boxPoints);

// The PlaceAparat unit opened (created when missing, a V6.0 unit upgraded): -1 open;
// else 634 with the unit closed, the keep-running word cleared and the message listed.
// Without `refuseUnnamed`, a new unit whose name cannot be written is only closed (0).
int PlaceAparatWorkUnitOpen(bool refuseUnnamed = true);
// Compresses unit 15 into PlaceAparat.Tmp and puts the copy in the place of the .Inf.
void PlaceAparatWorkUnitCompress();

// The tokenizer of the page files.
struct LapTmpReader {
  HANDLE file = INVALID_HANDLE_VALUE;
  uint8_t block[4096] = {};
  size_t length = 0;
  size_t position = 0;
};
void LapTmpReadReset(LapTmpReader& reader);
// The next byte; 0 at the end of the file.
int LapTmpReadByte(LapTmpReader& reader);
// Skips bytes 1-32, copies up to the end, a control byte, the size limit or the
// delimiter; the text ends there without trailing blanks. The last byte read.
int LapTmpReadToken(LapTmpReader& reader, char* buffer, int size, int delimiter);
