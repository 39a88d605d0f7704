// The project settings record ("Project.Sta", 15423 bytes): every electrical setting of a
// project. Its named fields sit where the layout fixes them; the bytes between them are
// settings of the modules that use them, carried unchanged. Defaults, the validation and
// version upgrade after every load, the range checks, and the small accessors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"

#pragma pack(push, 1)

namespace modulekit {

struct [[gnu::packed]] ProjectSettingsRecord {
  uint8_t changed;
  char version[6];
  char designationChars[5];
  uint8_t frameKind;
  uint8_t currentField;
  int32_t switches[10];
  int32_t moduleSwitches[6];
  char errorText1[25];
  char errorText2[25];
  char errorText3[21];
  uint8_t module149[24];
  int32_t oldCableLevel1;
  char oldCableGroup[13];
  int32_t oldCableLevel2;
  char oldCableType[16];
  uint8_t cableCores;
  uint8_t cableSecondCount;
  char oldFieldText[9];
  uint8_t module221[45];
  uint8_t option266;
  uint8_t module267[3];
  uint8_t fieldDefaults[4];
  uint8_t module274[8];
  uint8_t drawingAttribs[848];
  LineAttrib pageConnectLine;        // the page connect's arrow and line
  TextAttrib pageConnectText;        // its reference text, and the cross-reference text of
                                     // the Boolean elements' connections
  double pageConnectHalfHeight;      // h: half the arrow's width
  double pageConnectDepth;           // d: the arrow's depth
  double pageConnectReference;       // r: the reference text beyond the arrow's tip
  uint8_t drawingAttribs1218[12];
  uint8_t module1230[2298];
  SymbolAttrib coverPointSymbol;     // the last point symbol of the cover page's point symbol command
  LineAttrib coverLine;              // the last line of the single-line line command
  LineAttrib busWireLine;            // the current bus-wire line: drawn lines and replaced ones
  TextAttrib singleLineText;         // the designation text of a new single-line device, and
                                     // the last attribute of the single-line field name text
  TextAttrib coverFreeText;          // the last attribute of the single-line free text
  double singleLineOffsetX;          // and its offsets from the symbol
  double singleLineOffsetY;
  uint8_t module3708[16];
  char registerName1[21];
  char registerName2[21];
  uint8_t module3766[77];
  int32_t oldOptionWords[3];
  uint8_t module3855[29];
  char generalFieldText[17];
  uint8_t module3901[28];
  int32_t gridReferenceMode;
  uint8_t module3933[595];
  uint8_t viewOption;
  int32_t optionBits;
  uint8_t changeStates[1961];
  LineAttrib fieldLine;              // the last line of the single-line field line
  TextAttrib fieldDesignationText;   // the last attribute of a field's designation text
  uint8_t module6558[88];
  uint8_t fieldTable[255];
  char dash;
  uint8_t byte6902;
  uint8_t cableCheckBits;
  char coreDesignations[2016];
  TextAttrib pageConnectNameText;    // the defaults of a new page connect's name: its text
  double pageConnectNameOffsetX;     // attribute and its offsets from the connect
  double pageConnectNameOffsetY;
  int32_t optionFlags;
  int32_t optionWord2;
  int32_t wireKind;
  TextAttrib wireText;
  int32_t wirePens[9];
  int32_t wireColors[2];
  double wireValues[7];
  uint8_t module9152[44];
  uint8_t cableOptical[54];
  uint8_t module9250[68];
  uint8_t designationOption;
  char designationChar1;
  char designationChar2;
  uint8_t designationOption2;
  double designationSize;
  int32_t designationValues[3];
  char terminalSeparator;
  uint8_t module9343[1];
  char fieldTexts[4335];
  uint8_t module13679[68];
  char replaceDeviceText[31];
  uint8_t module13778[68];
  char replaceCableText[31];
  int32_t pageStyleWord;
  double pageStyleValue;
  int32_t pageStyle1[5];
  double pageStyle1Size[2];
  int32_t pageStyle2[5];
  double pageStyle2Size[2];
  char cableManufacturer[16];
  uint8_t cableCatalogue[16];
  uint8_t cableCatalogueFlag;
  char cableGroup[13];
  uint8_t module14007[12];
  char cableType[16];
  uint8_t module14035[12];
  int32_t cableLevel1;
  int32_t cableLevel2;
  uint8_t fieldTables[1020];
  uint8_t module15075[4];            // the analysis module's phase 22 word (int32), its own
  TextAttrib textBlockC;
  TextAttrib textBlockD;
  TextAttrib textBlockA;
  int32_t blockAExtra[2];
  TextAttrib textBlockB;
  int32_t blockBExtra[2];
  char fieldMark;
  uint8_t byte15304[2];
  char dollar;
  TextAttrib textBlockE;
  TextAttrib textBlockF;
  // The cabinet layout module's two options, 1 = on; no other setting uses these bytes.
  uint8_t layoutOptionA;             // the placing window is hidden while a symbol is placed
  uint8_t layoutOptionB;             // the group flag of a placed symbol is cleared
  // The terminal analysis's options, 1 bit each: bit 0 the potential check, bit 1 the
  // strict comparison of names; bit 0 unique terminal numbers, bit 1 renumbering. Bytes
  // no other setting uses, so that no other setting switches a check.
  uint8_t terminalOptions;
  uint8_t terminalNumberOptions;
  uint8_t tail15415[8];
};
static_assert(sizeof(ProjectSettingsRecord) == 15423);
static_assert(offsetof(ProjectSettingsRecord, changed) == 0);
static_assert(offsetof(ProjectSettingsRecord, version) == 1);
static_assert(offsetof(ProjectSettingsRecord, designationChars) == 7);
static_assert(offsetof(ProjectSettingsRecord, frameKind) == 12);
static_assert(offsetof(ProjectSettingsRecord, currentField) == 13);
static_assert(offsetof(ProjectSettingsRecord, switches) == 14);
static_assert(offsetof(ProjectSettingsRecord, moduleSwitches) == 54);
static_assert(offsetof(ProjectSettingsRecord, errorText1) == 78);
static_assert(offsetof(ProjectSettingsRecord, errorText2) == 103);
static_assert(offsetof(ProjectSettingsRecord, errorText3) == 128);
static_assert(offsetof(ProjectSettingsRecord, oldCableLevel1) == 173);
static_assert(offsetof(ProjectSettingsRecord, oldCableGroup) == 177);
static_assert(offsetof(ProjectSettingsRecord, oldCableLevel2) == 190);
static_assert(offsetof(ProjectSettingsRecord, oldCableType) == 194);
static_assert(offsetof(ProjectSettingsRecord, cableCores) == 210);
static_assert(offsetof(ProjectSettingsRecord, cableSecondCount) == 211);
static_assert(offsetof(ProjectSettingsRecord, oldFieldText) == 212);
static_assert(offsetof(ProjectSettingsRecord, option266) == 266);
static_assert(offsetof(ProjectSettingsRecord, fieldDefaults) == 270);
static_assert(offsetof(ProjectSettingsRecord, drawingAttribs) == 282);
static_assert(offsetof(ProjectSettingsRecord, pageConnectLine) == 1130);
static_assert(offsetof(ProjectSettingsRecord, pageConnectText) == 1142);
static_assert(offsetof(ProjectSettingsRecord, pageConnectHalfHeight) == 1194);
static_assert(offsetof(ProjectSettingsRecord, pageConnectDepth) == 1202);
static_assert(offsetof(ProjectSettingsRecord, pageConnectReference) == 1210);
static_assert(offsetof(ProjectSettingsRecord, module1230) == 1230);
static_assert(offsetof(ProjectSettingsRecord, coverPointSymbol) == 3528);
static_assert(offsetof(ProjectSettingsRecord, coverLine) == 3564);
static_assert(offsetof(ProjectSettingsRecord, singleLineText) == 3588);
static_assert(offsetof(ProjectSettingsRecord, coverFreeText) == 3640);
static_assert(offsetof(ProjectSettingsRecord, singleLineOffsetX) == 3692);
static_assert(offsetof(ProjectSettingsRecord, singleLineOffsetY) == 3700);
static_assert(offsetof(ProjectSettingsRecord, registerName1) == 3724);
static_assert(offsetof(ProjectSettingsRecord, registerName2) == 3745);
static_assert(offsetof(ProjectSettingsRecord, oldOptionWords) == 3843);
static_assert(offsetof(ProjectSettingsRecord, generalFieldText) == 3884);
static_assert(offsetof(ProjectSettingsRecord, gridReferenceMode) == 3929);
static_assert(offsetof(ProjectSettingsRecord, viewOption) == 4528);
static_assert(offsetof(ProjectSettingsRecord, optionBits) == 4529);
static_assert(offsetof(ProjectSettingsRecord, changeStates) == 4533);
static_assert(offsetof(ProjectSettingsRecord, fieldLine) == 6494);
static_assert(offsetof(ProjectSettingsRecord, fieldDesignationText) == 6506);
static_assert(offsetof(ProjectSettingsRecord, fieldTable) == 6646);
static_assert(offsetof(ProjectSettingsRecord, dash) == 6901);
static_assert(offsetof(ProjectSettingsRecord, byte6902) == 6902);
static_assert(offsetof(ProjectSettingsRecord, cableCheckBits) == 6903);
static_assert(offsetof(ProjectSettingsRecord, coreDesignations) == 6904);
static_assert(offsetof(ProjectSettingsRecord, pageConnectNameText) == 8920);
static_assert(offsetof(ProjectSettingsRecord, pageConnectNameOffsetX) == 8972);
static_assert(offsetof(ProjectSettingsRecord, pageConnectNameOffsetY) == 8980);
static_assert(offsetof(ProjectSettingsRecord, optionFlags) == 8988);
static_assert(offsetof(ProjectSettingsRecord, optionWord2) == 8992);
static_assert(offsetof(ProjectSettingsRecord, wireKind) == 8996);
static_assert(offsetof(ProjectSettingsRecord, wireText) == 9000);
static_assert(offsetof(ProjectSettingsRecord, wirePens) == 9052);
static_assert(offsetof(ProjectSettingsRecord, wireColors) == 9088);
static_assert(offsetof(ProjectSettingsRecord, wireValues) == 9096);
static_assert(offsetof(ProjectSettingsRecord, cableOptical) == 9196);
static_assert(offsetof(ProjectSettingsRecord, designationOption) == 9318);
static_assert(offsetof(ProjectSettingsRecord, designationChar1) == 9319);
static_assert(offsetof(ProjectSettingsRecord, designationChar2) == 9320);
static_assert(offsetof(ProjectSettingsRecord, designationOption2) == 9321);
static_assert(offsetof(ProjectSettingsRecord, designationSize) == 9322);
static_assert(offsetof(ProjectSettingsRecord, designationValues) == 9330);
static_assert(offsetof(ProjectSettingsRecord, terminalSeparator) == 9342);
static_assert(offsetof(ProjectSettingsRecord, fieldTexts) == 9344);
static_assert(offsetof(ProjectSettingsRecord, replaceDeviceText) == 13747);
static_assert(offsetof(ProjectSettingsRecord, replaceCableText) == 13846);
static_assert(offsetof(ProjectSettingsRecord, pageStyleWord) == 13877);
static_assert(offsetof(ProjectSettingsRecord, pageStyleValue) == 13881);
static_assert(offsetof(ProjectSettingsRecord, pageStyle1) == 13889);
static_assert(offsetof(ProjectSettingsRecord, pageStyle1Size) == 13909);
static_assert(offsetof(ProjectSettingsRecord, pageStyle2) == 13925);
static_assert(offsetof(ProjectSettingsRecord, pageStyle2Size) == 13945);
static_assert(offsetof(ProjectSettingsRecord, cableManufacturer) == 13961);
static_assert(offsetof(ProjectSettingsRecord, cableCatalogue) == 13977);
static_assert(offsetof(ProjectSettingsRecord, cableCatalogueFlag) == 13993);
static_assert(offsetof(ProjectSettingsRecord, cableGroup) == 13994);
static_assert(offsetof(ProjectSettingsRecord, cableType) == 14019);
static_assert(offsetof(ProjectSettingsRecord, cableLevel1) == 14047);
static_assert(offsetof(ProjectSettingsRecord, cableLevel2) == 14051);
static_assert(offsetof(ProjectSettingsRecord, fieldTables) == 14055);
static_assert(offsetof(ProjectSettingsRecord, textBlockC) == 15079);
static_assert(offsetof(ProjectSettingsRecord, textBlockD) == 15131);
static_assert(offsetof(ProjectSettingsRecord, textBlockA) == 15183);
static_assert(offsetof(ProjectSettingsRecord, blockAExtra) == 15235);
static_assert(offsetof(ProjectSettingsRecord, textBlockB) == 15243);
static_assert(offsetof(ProjectSettingsRecord, blockBExtra) == 15295);
static_assert(offsetof(ProjectSettingsRecord, fieldMark) == 15303);
static_assert(offsetof(ProjectSettingsRecord, byte15304) == 15304);
static_assert(offsetof(ProjectSettingsRecord, dollar) == 15306);
static_assert(offsetof(ProjectSettingsRecord, textBlockE) == 15307);
static_assert(offsetof(ProjectSettingsRecord, textBlockF) == 15359);
static_assert(offsetof(ProjectSettingsRecord, layoutOptionA) == 15411);
static_assert(offsetof(ProjectSettingsRecord, layoutOptionB) == 15412);
static_assert(offsetof(ProjectSettingsRecord, terminalOptions) == 15413);
static_assert(offsetof(ProjectSettingsRecord, terminalNumberOptions) == 15414);
static_assert(offsetof(ProjectSettingsRecord, tail15415) == 15415);
#pragma pack(pop)

// A style record (36 bytes) of the drawing styles.
#pragma pack(push, 1)
struct [[gnu::packed]] StyleRecord {
  int32_t kind;
  int32_t index;
  int32_t values[3];
  double size[2];
};
#pragma pack(pop)
static_assert(sizeof(StyleRecord) == 36);

// `gostStandard`: the host's option word names the GOST drawing standard (option flags
// 1537 and 1).
void ProjectSettingsDefaults(ProjectSettingsRecord& record, bool gostStandard = false);
// Validation and version upgrade of a loaded record; true when it is current afterwards.
bool ProjectSettingsUpgrade(ProjectSettingsRecord& record);
// The last 64 bytes of the record (text block F and the layout options after it): filled
// by the defaults and their text block repaired by the upgrade, the shared way, or left
// zero by the defaults and alone by the upgrade, as the cable lists module has them. A
// module chooses once, at its load.
constexpr size_t kProjectSettingsLastBlock = 64;
void ProjectSettingsLastBlockClearedSet(bool cleared);
// The wire block (8996-9151) as a new project has it.
void WireSettingsDefaults(ProjectSettingsRecord& record);
// The device and cable tables' line and text attributes of a new project.
void ChartTableAttributeDefaults(ProjectSettingsRecord& record);
// Range checks after loading; true when a block had to be reset.
bool WireSettingsCheck(ProjectSettingsRecord& record);
bool PageStyleCheck(ProjectSettingsRecord& record);
int SettingsFlagTest(ProjectSettingsRecord& record, int32_t request);
int StyleRecordMake(int32_t kind, int32_t index, int32_t v1, int32_t v2, int32_t v3,
                    double size1, double size2, StyleRecord& out);

// The symbol-or-box switch in "UserSettings.ini": bit 0 on, 2 symbol, 4 box; 2 for the
// project file of an older project.
int SymbolOrBoxSetting(int userFlag, int projectVersionCode, const char* dataDirectory);
void SymbolOrBoxSettingWrite(int userFlag, int oldMode, int newMode, int projectVersionCode,
                             const char* dataDirectory);

}  // namespace modulekit
