// The cable file of a field ("Kabelok.<field>" in the field folder): a header text, a
// table of 1023 cable index entries and the cable records with their cores. Older
// record, core and file layouts are converted on read; writes always give the current
// ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)

namespace modulekit {

constexpr int kCableIndexEntries = 1023;
constexpr int kCableIndexRead = 1022;      // the last entry stays zero in memory
constexpr int kCableIndexOldEntries = 510;
constexpr int kCableCoresMaximum = 126;
constexpr int kCableHeaderBytes = 41;

// The entry's sign and list mark behind its ends (entry offsets 12-24).
struct [[gnu::packed]] CableIndexMarks {
  uint8_t spare12[6];
  int16_t signFixed;            // the sign set by hand: upper case when above 0
  int16_t sign;                 // 0 none, 1..63 the letter code of sign - 1
  uint8_t spare22[2];
  uint8_t listMark;             // shown read-only in the cable data and lists
};
static_assert(sizeof(CableIndexMarks) == 13);

struct [[gnu::packed]] CableIndexEntry {
  int32_t offset;               // 0: no record
  int16_t place1;
  int16_t rail1;
  int16_t place2;
  int16_t rail2;
  CableIndexMarks marks;
};
static_assert(sizeof(CableIndexEntry) == 25);
static_assert(offsetof(CableIndexEntry, marks) + offsetof(CableIndexMarks, signFixed) == 18);
static_assert(offsetof(CableIndexEntry, marks) + offsetof(CableIndexMarks, sign) == 20);
static_assert(offsetof(CableIndexEntry, marks) + offsetof(CableIndexMarks, listMark) == 24);

struct [[gnu::packed]] CableConnection {
  char text15[15];
  char text21[21];
  uint8_t bytes20[20];
  int32_t value;
  uint8_t bytes33[33];
  char text32[32];
};
static_assert(sizeof(CableConnection) == 125);
static_assert(offsetof(CableConnection, text21) == 15);
static_assert(offsetof(CableConnection, bytes20) == 36);
static_assert(offsetof(CableConnection, value) == 56);
static_assert(offsetof(CableConnection, bytes33) == 60);
static_assert(offsetof(CableConnection, text32) == 93);

struct [[gnu::packed]] CableEndBlock {
  uint8_t value0[12];
  uint8_t value12[12];
  CableConnection connection[2];
};
static_assert(sizeof(CableEndBlock) == 274);
static_assert(offsetof(CableEndBlock, connection) == 24);

struct [[gnu::packed]] CableCore {
  uint8_t inUse;                // a core mark on a page refers to the core
  uint8_t confirmed;            // "P" when 1 or more, "f" below
  int16_t page;                 // the page of the core mark; above 0 placed
  int16_t pageA;                // the wire points reached towards end A and end B
  int16_t pageB;
  uint8_t column;
  uint8_t columnA;              // new in "V8.00"
  uint8_t columnB;
  uint8_t row;
  uint8_t rowA;
  uint8_t rowB;
  int16_t end1Kind;             // -3: connected to a device
  int16_t end2Kind;
  uint8_t spare18[6];
  int16_t end1Value;
  int16_t value26;
  int16_t end2Value;
  int16_t value30;
  char designation[16];
  char end1Device[17];
  char end2Device[17];
  int32_t value82;
  uint8_t value86;
  uint8_t spare87[4];
  int32_t value91;
  uint8_t value95;
  uint8_t spare96[4];
};
static_assert(sizeof(CableCore) == 100);
static_assert(offsetof(CableCore, page) == 2);
static_assert(offsetof(CableCore, column) == 8);
static_assert(offsetof(CableCore, row) == 11);
static_assert(offsetof(CableCore, end1Kind) == 14);
static_assert(offsetof(CableCore, end2Kind) == 16);
static_assert(offsetof(CableCore, end1Value) == 24);
static_assert(offsetof(CableCore, end2Value) == 28);
static_assert(offsetof(CableCore, designation) == 32);
static_assert(offsetof(CableCore, end1Device) == 48);
static_assert(offsetof(CableCore, end2Device) == 65);
static_assert(offsetof(CableCore, value82) == 82);
static_assert(offsetof(CableCore, value86) == 86);
static_assert(offsetof(CableCore, value91) == 91);
static_assert(offsetof(CableCore, value95) == 95);

struct [[gnu::packed]] CableRecord {
  char mark[9];                 // "##V9.3$$"
  uint8_t cleared9[29];
  int16_t typeLevel1;
  int16_t typeLevel2;
  char end1Device[17];
  char end2Device[17];
  uint8_t coreCount;
  uint8_t spareCores;           // the last ones of the cores are spares
  uint8_t zero78;               // the cable's state 0..4 (and its cost code)
  char markChar;                // ' ' or '*'
  double length;                // metres, 0..100000
  char name[31];
  uint8_t spare119[12];
  char fieldText[17];
  int16_t end1Value;
  int16_t end2Value;
  uint8_t end1Defined;
  uint8_t end2Defined;
  uint8_t end1State;            // 0 undefined, 1 defined, 2 doubtful
  uint8_t end2State;
  char coreLayout[6];           // "V8.00"; "V9.01" cores of a newer program
  uint8_t pathIndex;            // the channel route the laying analysis gave the cable
  uint8_t compartment;          // its channel compartment
  uint8_t lengthSource;          // bit 0: the measured length is in force
  double measuredLength;
  uint8_t spare173[8];
  uint8_t flags;                // bit 0 optical, bit 1 both ends in one place
  uint8_t optical[48];
  int32_t opticalValue;
  int16_t opticalValue2;
  CableEndBlock end[2];
  int32_t value784;
  uint8_t value788;
  uint8_t catalogueManufacturer[16];
  uint8_t catalogueBlock[16];
  uint8_t catalogueFlag;
  char groupName[25];
  char typeName[28];
  uint8_t cleared875[128];
  CableCore core[kCableCoresMaximum];
};
static_assert(offsetof(CableRecord, typeLevel1) == 38);
static_assert(offsetof(CableRecord, typeLevel2) == 40);
static_assert(offsetof(CableRecord, end1Device) == 42);
static_assert(offsetof(CableRecord, end2Device) == 59);
static_assert(offsetof(CableRecord, coreCount) == 76);
static_assert(offsetof(CableRecord, spareCores) == 77);
static_assert(offsetof(CableRecord, markChar) == 79);
static_assert(offsetof(CableRecord, length) == 80);
static_assert(offsetof(CableRecord, name) == 88);
static_assert(offsetof(CableRecord, pathIndex) == 162);
static_assert(offsetof(CableRecord, compartment) == 163);
static_assert(offsetof(CableRecord, lengthSource) == 164);
static_assert(offsetof(CableRecord, measuredLength) == 165);
static_assert(offsetof(CableRecord, fieldText) == 131);
static_assert(offsetof(CableRecord, end1Value) == 148);
static_assert(offsetof(CableRecord, end1Defined) == 152);
static_assert(offsetof(CableRecord, end1State) == 154);
static_assert(offsetof(CableRecord, coreLayout) == 156);
static_assert(offsetof(CableRecord, flags) == 181);
static_assert(offsetof(CableRecord, optical) == 182);
static_assert(offsetof(CableRecord, opticalValue) == 230);
static_assert(offsetof(CableRecord, opticalValue2) == 234);
static_assert(offsetof(CableRecord, end) == 236);
static_assert(offsetof(CableRecord, value784) == 784);
static_assert(offsetof(CableRecord, value788) == 788);
static_assert(offsetof(CableRecord, catalogueManufacturer) == 789);
static_assert(offsetof(CableRecord, catalogueBlock) == 805);
static_assert(offsetof(CableRecord, catalogueFlag) == 821);
static_assert(offsetof(CableRecord, groupName) == 822);
static_assert(offsetof(CableRecord, typeName) == 847);
static_assert(offsetof(CableRecord, core) == 1003);
static_assert(sizeof(CableRecord) == 13603);

#pragma pack(pop)

constexpr size_t kCableRecordFixed = 1003;
extern const char kCableFileHeader[];     // current kind
extern const char kCableFileHeaderOld[];  // the Windows'95 kind, 510 entries

struct CableStore {
  std::string folder;                     // the field folder, ending without '\'
  int folderField = 0;                    // the field whose folder that is, 0 not set
  CableIndexEntry index[kCableIndexEntries];
  CableRecord record;
  int currentFile = 0;
  int oldKind = 0;
  int converted = 0;
  int analysisMode = 0;                   // errors to the analysis list, not boxes
  int boxesStopped = 0;
  int cableChanged = 0;
};
CableStore& Cables();
// The cable files read next are those in the folder of `field`'s data. The field is kept
// beside its folder, so that a kept store gives both back together.
void CableFieldFolderSet(int32_t field);

std::string CableFileNameMake(int n);
int CableFileRead(int n);
// True when cable file n of the current field exists, is of a known kind and its index
// holds at least one cable; nothing is loaded or created.
bool CableFileListsCables(int n);
// The index entries of cable file n of the current field that point at a record: 0 when
// the file is of no known kind, -1 when it cannot be opened; nothing is loaded or reported.
int CableFileCableCount(int n);
int CableFileCreate();
int CableRecordRead(int index, int mode);
int CableRecordWrite(int index, int mode);
int CableFileCompact(int n);
// Fills the record buffer with the project's default cable: the default cable type of
// the project settings (cores and their names, type elements and texts, maker, optical
// data, optical flag), the field name of the cable file's field (else the current one,
// else the project's name) and its mark character.
void CableRecordDefaults();
// The module's check of the default cable type against its cable catalogue, told each
// time a record is about to take the defaults (with 1: a check that was begun is not
// repeated); none unless a module installs one.
void CableRecordDefaultsCheckSet(void (*check)(int32_t force));
void CableRecordConvertV90(CableRecord& record);
void CableCoresConvert(int count, CableCore* cores);
int CableRecordConvertedGet();
// Ends of index entry `index` (or of the values passed in for a negative index),
// ordered by the place order; 1 when they were swapped. `placeOrder(place)` gives a
// place's order number and `placeCount` the number of places.
int CableEndsGet(int index, int* place1, int* rail1, int* place2, int* rail2, int placeCount,
                 int (*placeOrder)(int place));
void CableEnd1SignFromCores();
void CableEnd2SignFromCores();
void CableOpticalFlagsUpdate(int index, int flag);
void CableFileErrorReport(int success, int operation, int direction, int index,
                          int expected, int done);

// While one lives, the reads of a cable file's records share one open descriptor of it (a
// load of every record opens the file once, not once a record); a write, a create or a
// compact of any cable file closes it first.
class CableFileReadsHeld {
 public:
  CableFileReadsHeld();
  ~CableFileReadsHeld();
  CableFileReadsHeld(const CableFileReadsHeld&) = delete;
  CableFileReadsHeld& operator=(const CableFileReadsHeld&) = delete;
};

// Keeps the cable store's folder with its field and the loaded file (the current field's,
// as a rule) for a walk over other fields' cable files, and gives them back when it ends.
class CableStoreKept {
 public:
  CableStoreKept() : folder_(Cables().folder), folderField_(Cables().folderField), file_(Cables().currentFile) {}
  ~CableStoreKept();
  CableStoreKept(const CableStoreKept&) = delete;
  CableStoreKept& operator=(const CableStoreKept&) = delete;

 private:
  std::string folder_;
  int folderField_;
  int file_;
};

}  // namespace modulekit
