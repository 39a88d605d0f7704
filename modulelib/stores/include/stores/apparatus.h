// The devices (apparatus) of a field: element n of level 3 of the field database holds
// the apparatus record (segment 1), its circuit-symbol records (segment 2) and its
// terminal block (segment 3). Every older layout is upgraded on read; writes give the
// current ones.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"

#pragma pack(push, 1)

namespace modulekit {

constexpr int kApparatusGroups = 48;
constexpr int kApparatusSymbols = 248;
constexpr int kApparatusTerminals = 510;
// Segments of a device element: 1 the record, 2 the symbols, 3 the terminal block, 4 + i
// the stored graphics of symbol part i, 252 + i those of box part i.
constexpr int kApparatusElementSegments = 499;

struct [[gnu::packed]] ApparatusRecord {
  char version[6];
  char designation[17];
  char letterCode[4];
  int16_t symbolCount;
  int16_t terminalCount;
  int16_t place;
  int16_t rail;
  int16_t singleLineSymbol;
  uint8_t cablable;
  uint8_t terminalDevice;
  uint8_t mainTableFlag;
  uint8_t state;
  int16_t typeNumber;
  int16_t secondNumber;
  int16_t singleLinePage;
  double singleLineX;
  double singleLineY;
  double singleLineAngle;
  double singleLineValue1;
  double singleLineValue2;
  TextAttrib singleLineText;
  uint8_t singleLinePageKind;
  char comment[31];
  char typeText[37];
  char nominal[63];
  int16_t referenceNumber;
  int16_t kept273;
  int16_t kept275;
  char singleLinePosition;
  uint8_t enclosureByte;
  uint8_t zero279[2];
  int16_t kept281;
  int16_t kept283;
  uint8_t mirrorBits;
  int8_t enclosureValues[3];
  int16_t groupType[kApparatusGroups];
  int16_t groupSecond[kApparatusGroups];
  int16_t tableAStart;
  int16_t tableBStart;
  int16_t tableA[kApparatusGroups];
  int16_t tableB[kApparatusGroups];
  char groupTypeText[kApparatusGroups][37];
  char groupNominal[kApparatusGroups][63];
  char groupName[kApparatusGroups][7];
  uint8_t groupFlag[kApparatusGroups];
  uint8_t optionByte;
  uint8_t groupManufacturer[kApparatusGroups][33];
  uint8_t kept7446[1488];
  uint8_t groupRepresentation[kApparatusGroups];
  char groupExtraText[kApparatusGroups][63];
  uint8_t zero12006[64];
  double extraValue[12];
  char extraShort[12][15];
  char extraLong[12][41];
  int32_t extraNumber[12];
  uint8_t zero12886[396];
  uint8_t manufacturer[33];
  uint8_t zero13315[75];
  uint8_t kindBits;
  char singleLineSymbolName[36];
  int16_t singleLineDataValue;
  int16_t secondaryPlace;
  int16_t tertiaryPlace;
  int16_t builtInMark;
  char nominalFieldName[3][21];
  char inscription[249];
  char transformerCatalogue[14];
  char compoundMark[15];
  uint8_t placementBits;
  int16_t compoundNumber;
  uint8_t kept13779[48];
  uint8_t deviceFunctionsMark;
  uint8_t kept13828;
  int16_t kept13829;
  uint8_t placedPart[336];
  char fullDesignation[69];
  int32_t fullDesignationValue;
  uint8_t placement[28];
  uint8_t kept14268;
  uint8_t oppositeSide;
  uint8_t zero14270[8];
  int16_t railPosition;  // on the mounting rail: 1..1022, 0 its beginning, 9999 its end, -1 none
  uint8_t railNumber;    // 1..62
  uint8_t kept14281[328];
};
static_assert(sizeof(ApparatusRecord) == 14609);
static_assert(offsetof(ApparatusRecord, letterCode) == 23);
static_assert(offsetof(ApparatusRecord, symbolCount) == 27);
static_assert(offsetof(ApparatusRecord, terminalCount) == 29);
static_assert(offsetof(ApparatusRecord, cablable) == 37);
static_assert(offsetof(ApparatusRecord, typeNumber) == 41);
static_assert(offsetof(ApparatusRecord, singleLineX) == 47);
static_assert(offsetof(ApparatusRecord, singleLineText) == 87);
static_assert(offsetof(ApparatusRecord, singleLinePageKind) == 139);
static_assert(offsetof(ApparatusRecord, comment) == 140);
static_assert(offsetof(ApparatusRecord, typeText) == 171);
static_assert(offsetof(ApparatusRecord, nominal) == 208);
static_assert(offsetof(ApparatusRecord, referenceNumber) == 271);
static_assert(offsetof(ApparatusRecord, singleLinePosition) == 277);
static_assert(offsetof(ApparatusRecord, kept281) == 281);
static_assert(offsetof(ApparatusRecord, mirrorBits) == 285);
static_assert(offsetof(ApparatusRecord, groupType) == 289);
static_assert(offsetof(ApparatusRecord, groupSecond) == 385);
static_assert(offsetof(ApparatusRecord, tableAStart) == 481);
static_assert(offsetof(ApparatusRecord, tableA) == 485);
static_assert(offsetof(ApparatusRecord, tableB) == 581);
static_assert(offsetof(ApparatusRecord, groupTypeText) == 677);
static_assert(offsetof(ApparatusRecord, groupNominal) == 2453);
static_assert(offsetof(ApparatusRecord, groupName) == 5477);
static_assert(offsetof(ApparatusRecord, groupFlag) == 5813);
static_assert(offsetof(ApparatusRecord, optionByte) == 5861);
static_assert(offsetof(ApparatusRecord, groupManufacturer) == 5862);
static_assert(offsetof(ApparatusRecord, groupRepresentation) == 8934);
static_assert(offsetof(ApparatusRecord, groupExtraText) == 8982);
static_assert(offsetof(ApparatusRecord, extraValue) == 12070);
static_assert(offsetof(ApparatusRecord, extraShort) == 12166);
static_assert(offsetof(ApparatusRecord, extraLong) == 12346);
static_assert(offsetof(ApparatusRecord, extraNumber) == 12838);
static_assert(offsetof(ApparatusRecord, manufacturer) == 13282);
static_assert(offsetof(ApparatusRecord, kindBits) == 13390);
static_assert(offsetof(ApparatusRecord, singleLineSymbolName) == 13391);
static_assert(offsetof(ApparatusRecord, singleLineDataValue) == 13427);
static_assert(offsetof(ApparatusRecord, nominalFieldName) == 13435);
static_assert(offsetof(ApparatusRecord, inscription) == 13498);
static_assert(offsetof(ApparatusRecord, transformerCatalogue) == 13747);
static_assert(offsetof(ApparatusRecord, compoundMark) == 13761);
static_assert(offsetof(ApparatusRecord, placementBits) == 13776);
static_assert(offsetof(ApparatusRecord, compoundNumber) == 13777);
static_assert(offsetof(ApparatusRecord, deviceFunctionsMark) == 13827);
static_assert(offsetof(ApparatusRecord, placedPart) == 13831);
static_assert(offsetof(ApparatusRecord, fullDesignation) == 14167);
static_assert(offsetof(ApparatusRecord, fullDesignationValue) == 14236);
static_assert(offsetof(ApparatusRecord, placement) == 14240);
static_assert(offsetof(ApparatusRecord, kept14268) == 14268);
static_assert(offsetof(ApparatusRecord, railPosition) == 14278);
static_assert(offsetof(ApparatusRecord, railNumber) == 14280);

struct [[gnu::packed]] ApparatusTerminalText {
  float pointX, pointY, textX, textY, textAngle;
  int16_t alignment;
  char text[9];
};
static_assert(sizeof(ApparatusTerminalText) == 31);

struct [[gnu::packed]] ApparatusSymbolRecord {
  int16_t symbolNumber;
  int16_t placed;
  int16_t kept4;
  uint8_t kept6;
  int16_t rotation;
  int8_t designationMark;
  int16_t terminalTextCount;
  float frame[4];
  char terminalList[36];
  uint8_t pageNumberMark;
  int16_t page;
  int16_t column;
  int16_t row;
  float designation[3];
  int16_t designationAlignment;
  ApparatusTerminalText terminalText[16];
  float pageNumberText[3];
  int16_t pageNumberAlignment;
  float freeTextPosition[3];
  int16_t freeTextAlignment;
  char freeText[32];
  uint8_t kept641;
  uint8_t fibre[14];
  uint8_t connector[12];
  uint8_t portDirection[16][4];
  uint8_t kept732[8];
  char terminalLabel[16][105];
  uint8_t nominalText[88];
  uint8_t labelBits;
  uint8_t zero2509[5];
  uint8_t symbolIndex;
  uint8_t zero2515[31];
};
static_assert(sizeof(ApparatusSymbolRecord) == 2546);
static_assert(offsetof(ApparatusSymbolRecord, rotation) == 7);
static_assert(offsetof(ApparatusSymbolRecord, terminalTextCount) == 10);
static_assert(offsetof(ApparatusSymbolRecord, frame) == 12);
static_assert(offsetof(ApparatusSymbolRecord, terminalList) == 28);
static_assert(offsetof(ApparatusSymbolRecord, pageNumberMark) == 64);
static_assert(offsetof(ApparatusSymbolRecord, page) == 65);
static_assert(offsetof(ApparatusSymbolRecord, designation) == 71);
static_assert(offsetof(ApparatusSymbolRecord, designationAlignment) == 83);
static_assert(offsetof(ApparatusSymbolRecord, terminalText) == 85);
static_assert(offsetof(ApparatusSymbolRecord, pageNumberText) == 581);
static_assert(offsetof(ApparatusSymbolRecord, pageNumberAlignment) == 593);
static_assert(offsetof(ApparatusSymbolRecord, freeTextPosition) == 595);
static_assert(offsetof(ApparatusSymbolRecord, freeText) == 609);
static_assert(offsetof(ApparatusSymbolRecord, kept641) == 641);
static_assert(offsetof(ApparatusSymbolRecord, fibre) == 642);
static_assert(offsetof(ApparatusSymbolRecord, connector) == 656);
static_assert(offsetof(ApparatusSymbolRecord, portDirection) == 668);
static_assert(offsetof(ApparatusSymbolRecord, terminalLabel) == 740);
static_assert(offsetof(ApparatusSymbolRecord, nominalText) == 2420);
static_assert(offsetof(ApparatusSymbolRecord, labelBits) == 2508);
static_assert(offsetof(ApparatusSymbolRecord, symbolIndex) == 2514);

struct [[gnu::packed]] TerminalPlacementRecord {
  int16_t state;
  int16_t kept2;
  uint8_t kept4;
  uint8_t designationBits;
  int16_t width;
  int16_t height;
  uint8_t kept10;
  uint8_t kept11;
  uint8_t pageNumberBits;
  uint8_t labelBits;
  uint8_t zero14[14];
  int16_t page;
  int16_t column;
  int16_t row;
  uint8_t nominalText[88];
  uint8_t secondLabelBits;
};
static_assert(sizeof(TerminalPlacementRecord) == 123);
static_assert(offsetof(TerminalPlacementRecord, page) == 28);
static_assert(offsetof(TerminalPlacementRecord, nominalText) == 34);

struct [[gnu::packed]] TerminalPointRecord {
  int16_t placement;
  int16_t x;
  int16_t y;
  char number[9];
  char label[76];
  uint8_t portDirection;
  uint8_t zero92[3];
  uint8_t fibre[14];
  uint8_t connector[12];
  uint8_t zero121[2];
  int32_t kept123;
  int16_t kept127;
  char secondLabel[105];
};
static_assert(sizeof(TerminalPointRecord) == 234);
static_assert(offsetof(TerminalPointRecord, label) == 15);
static_assert(offsetof(TerminalPointRecord, portDirection) == 91);
static_assert(offsetof(TerminalPointRecord, fibre) == 95);
static_assert(offsetof(TerminalPointRecord, kept123) == 123);
static_assert(offsetof(TerminalPointRecord, secondLabel) == 129);

struct [[gnu::packed]] ApparatusSymbolBlock {
  char version[6];
  ApparatusSymbolRecord symbol[kApparatusSymbols];
};
static_assert(sizeof(ApparatusSymbolBlock) == 631414);

struct [[gnu::packed]] ApparatusTerminalBlock {
  char version[6];
  TerminalPlacementRecord placement[kApparatusSymbols];
  TerminalPointRecord point[kApparatusTerminals];
};
static_assert(offsetof(ApparatusTerminalBlock, point) == 30510);
static_assert(sizeof(ApparatusTerminalBlock) == 149850);

#pragma pack(pop)

// The current apparatus and its two sub-record buffers.
struct ApparatusStore {
  ApparatusRecord record;
  ApparatusSymbolBlock symbols;
  ApparatusTerminalBlock terminals;
  char terminalSeparator = ':';   // the project settings' terminal-label separator
  int number = 0;                 // the element the record was read from, 0 none
};
ApparatusStore& Apparatus();

// Upgrades of stored images of any length into the current layouts.
void ApparatusRecordUpgrade(ApparatusRecord& record, const uint8_t* data, size_t length);
void ApparatusSymbolsUpgrade(ApparatusSymbolBlock& block, int count, const uint8_t* data,
                             size_t length);
void ApparatusTerminalsUpgrade(ApparatusTerminalBlock& block, int count, const uint8_t* data,
                               size_t length);

int ApparatusRecordRead(int unit, int apparatus, int symbols, int terminals);
// The same for a device that must exist: -1 also for a free element of the field's file,
// which reads without error but holds no record.
int ApparatusRecordReadHeld(int unit, int apparatus, int symbols, int terminals);
int ApparatusRecordWrite(int unit, int apparatus, int record, int symbols, int terminals);
int ApparatusSymbolRecordsRead(int unit, int apparatus);
int ApparatusSymbolRecordsWrite(int unit, int apparatus);
int ApparatusTerminalsRead(int unit, int apparatus);
int ApparatusTerminalsWrite(int unit, int apparatus);
void ApparatusRecordDefaults(int record, int symbols, int terminals);
int TerminalGroupNameGet(int index, int table, char* name);
int TerminalLabelJoin(char* out, const char* groupName, const char* terminalText);
void ApparatusTypeTextGet(char* typeText, int typeFlag, char* value1, char* value2,
                          char* value3, char* comment);

}  // namespace modulekit
