// The project settings record: defaults, upgrade chain, range checks and accessors.
#include "stores/project_settings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "stores/field_plan_kind.h"
#include "stores/fitting_settings_defaults.h"
#include "stores/plan_graphics_defaults.h"
#include "stores/record_text.h"
#include "win32_ini.h"

namespace modulekit {

namespace {

uint8_t* Bytes(ProjectSettingsRecord& r) { return reinterpret_cast<uint8_t*>(&r); }

void TextAt(ProjectSettingsRecord& r, size_t at, size_t width, const char* text) {
  RecordTextCopy(reinterpret_cast<char*>(Bytes(r) + at), width, text, std::strlen(text) + 1);
}

void TextBlockReset(TextAttrib& block, int32_t first, double height, double width, bool blockF) {
  block.color = first;
  block.height = height;
  block.width = width;
  block.angle = 0;
  block.italic = block.bold = block.underline = 0;
  if (!blockF) {
    block.paperSize = 0;
    block.alignment = 3;
  }
  block.opaque = block.keepUpsideDown = block.fontSlot = block.translation = 0;
}

// The device and cable tables' line and text attributes as a new project starts them
// (line: type, colour, width; text: colour, alignment, bold, width and height).
struct ChartTableAttribute {
  int32_t offset;
  bool line;
  int32_t a, b, c;
  double width, height;
};
constexpr ChartTableAttribute kChartTableAttributes[] = {
    {2524, true, 0, 7, 1, 0, 0},       {2536, true, 0, 1, 2, 0, 0},       {2548, true, 0, 2, 4, 0, 0},
    {2560, false, 1, 3, 0, 1.75, 3.0}, {2612, false, 2, 3, 0, 1.75, 3.0}, {2664, false, 1, 3, 0, 1.75, 3.0},
    {2716, false, 0, 3, 0, 1.75, 3.0}, {2768, false, 0, 4, 0, 1.75, 3.0}, {2820, false, 7, 3, 0, 1.25, 3.0},
    {2872, false, 0, 3, 1, 1.75, 3.0}, {2924, false, 1, 4, 0, 1.75, 3.0}, {4240, false, 1, 3, 0, 1.75, 3.0},
    {2976, true, 0, 7, 1, 0, 0},       {2988, true, 0, 1, 2, 0, 0},       {3000, true, 0, 4, 3, 0, 0},
    {3012, false, 2, 3, 0, 1.75, 3.0}, {3064, false, 2, 3, 0, 1.75, 3.0}, {3116, false, 1, 3, 0, 1.25, 2.5},
    {3168, false, 2, 4, 1, 3.0, 3.0},  {3220, false, 1, 3, 0, 1.75, 3.0}, {3272, false, 7, 3, 0, 1.25, 3.0},
    {3324, false, 1, 4, 0, 1.25, 3.0},
};

void ChartTableAttributeReset(ProjectSettingsRecord& r, const ChartTableAttribute& a) {
  if (a.line) {
    const LineAttrib line = {a.a, a.b, a.c};
    std::memcpy(Bytes(r) + a.offset, &line, sizeof line);
    return;
  }
  TextAttrib text{};
  text.color = a.a;
  text.alignment = a.b;
  text.bold = a.c;
  text.width = a.width;
  text.height = a.height;
  std::memcpy(Bytes(r) + a.offset, &text, sizeof text);
}

struct TextBlockDefault {
  TextAttrib ProjectSettingsRecord::*block;
  int32_t first;
  double height, width;
  bool blockF;
};
// The letters are narrower than they are high, as the chart table box's and the fitting
// settings' own defaults of these blocks give them: 1.25 wide and 3.0 high for the
// device function table's texts.
constexpr TextBlockDefault kTextBlocks[] = {
    {&ProjectSettingsRecord::textBlockA, 1, 3.0, 1.25, false},
    {&ProjectSettingsRecord::textBlockB, 1, 3.0, 1.25, false},
    {&ProjectSettingsRecord::textBlockC, 1, 3.0, 1.25, false},
    {&ProjectSettingsRecord::textBlockD, 2, 5.0, 1.75, false},
    {&ProjectSettingsRecord::textBlockE, 0, 6.0, 2.0, false},
    {&ProjectSettingsRecord::textBlockF, 1, 3.0, 0.75, true},
};

void TextBlockDefaults(ProjectSettingsRecord& r, const TextBlockDefault& d) {
  // The block may sit at any offset: it is changed in a copy.
  TextAttrib block;
  std::memcpy(&block, &(r.*d.block), sizeof block);
  TextBlockReset(block, d.first, d.height, d.width, d.blockF);
  std::memcpy(&(r.*d.block), &block, sizeof block);
  if (d.block == &ProjectSettingsRecord::textBlockA) {
    r.blockAExtra[0] = 3;
    r.blockAExtra[1] = 35;
  } else if (d.block == &ProjectSettingsRecord::textBlockB) {
    r.blockBExtra[0] = 25;
    r.blockBExtra[1] = 100;
  }
}

void PageStyleDefaults(ProjectSettingsRecord& r) {
  r.pageStyleWord = 0;
  r.pageStyleValue = 32.5;
  const int32_t first[5] = {0, 14, 0, 1, 0};
  const int32_t second[5] = {0, 15, 0, 2, 0};
  std::memcpy(r.pageStyle1, first, sizeof first);
  std::memcpy(r.pageStyle2, second, sizeof second);
  r.pageStyle1Size[0] = r.pageStyle1Size[1] = 3.5;
  r.pageStyle2Size[0] = r.pageStyle2Size[1] = 3.5;
}

void ChangeStateDefaults(ProjectSettingsRecord& r) {
  struct Text { size_t at; const char* text; };
  const Text texts[] = {
      {5253, "Új készülék!......."_cp},       {5558, "Új kábel!......."_cp},
      {5284, "Meglévő, változatlan!......."_cp}, {5589, "Meglévő, változatlan!......."_cp},
      {5315, "Felhasznált, átszerelendő!......."_cp}, {5620, "Felhasznált, átszerelendő!......."_cp},
      {6352, "Bontandó készülék!......."_cp},  {6451, "Bontandó kábel!......."_cp},
      {13747, "Cserélendő készülék!......."_cp}, {13846, "Cserélendő kábel!......."_cp},
  };
  for (const Text& t : texts) TextAt(r, t.at, 31, t.text);
}

void FieldTextDefaults(ProjectSettingsRecord& r) {
  for (int k = 0; k < 255; ++k) {
    char text[24];
    std::snprintf(text, sizeof text, "ME%03i*", k + 1);
    RecordTextCopy(r.fieldTexts + 17 * k, 17, text, std::strlen(text) + 1);
  }
}

bool Outside(double v, double minimum, double maximum) { return !(v >= minimum && v <= maximum); }

std::string UserSettingsIniPath(int userFlag, const char* dataDirectory) {
  if (userFlag) return std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\UserSettings.ini";
  return std::string(dataDirectory ? dataDirectory : "") + "UserSettings.ini";
}

}  // namespace

void WireSettingsDefaults(ProjectSettingsRecord& r) {
  r.wireKind = 111;
  std::memset(&r.wireText, 0, sizeof r.wireText);
  r.wireText.color = 7;
  r.wireText.height = 1.5;
  r.wireText.width = 3.5;
  const int32_t pens[9] = {0, 7, 0, 0, 7, 1, 0, 7, 0};
  std::memcpy(r.wirePens, pens, sizeof pens);
  r.wireColors[0] = r.wireColors[1] = 7;
  const double values[7] = {2.0, 1.5, 20.0, 5.0, 0.5, 0.5, 0.5};
  std::memcpy(r.wireValues, values, sizeof values);
}

void ChartTableAttributeDefaults(ProjectSettingsRecord& r) {
  for (const ChartTableAttribute& a : kChartTableAttributes) ChartTableAttributeReset(r, a);
}

namespace {

bool& LastBlockCleared() {
  static bool cleared = false;
  return cleared;
}

}  // namespace

static_assert(sizeof(ProjectSettingsRecord) - kProjectSettingsLastBlock == offsetof(ProjectSettingsRecord, textBlockF));

void ProjectSettingsLastBlockClearedSet(bool cleared) { LastBlockCleared() = cleared; }

void ProjectSettingsDefaults(ProjectSettingsRecord& r, bool gostStandard) {
  std::memset(&r, 0, sizeof r);
  r.changed = 255;
  RecordTextSet(r.version, "V10.0");
  std::memcpy(r.designationChars, "=+-:/", 5);
  r.frameKind = 1;
  for (int i = 0; i < 10; ++i) r.switches[i] = 1;
  for (int i = 0; i < 6; ++i) r.moduleSwitches[i] = 1;
  RecordTextSet(r.errorText1, "ElemzésHiba"_cp);
  RecordTextSet(r.errorText2, "SzerelésHiba"_cp);
  RecordTextSet(r.errorText3, "KészülékHiba"_cp);
  r.cableCores = 48;
  r.cableSecondCount = 2;
  r.option266 = 2;
  // A new project's field holds electrical plans, as every upgraded record's does.
  r.viewOption = kFieldPlanKindElectrical;
  RecordTextSet(r.registerName1, "Rajzjegyzek");
  RecordTextSet(r.registerName2, "Rajzjegyzek");
  RecordTextSet(r.generalFieldText, "1201E*");
  r.dash = '-';
  r.designationOption = 1;
  r.designationChar1 = '.';
  r.designationChar2 = 'a';
  r.designationOption2 = 1;
  r.designationSize = 0.25;
  r.designationValues[0] = 2;
  r.designationValues[1] = 1;
  r.terminalSeparator = '/';
  FieldTextDefaults(r);
  RecordTextSet(r.cableGroup, "Nincs tipusa");
  RecordTextSet(r.cableType, "(48x?.?mm2)");
  r.cableLevel1 = r.cableLevel2 = -1;
  r.fieldMark = '#';
  r.dollar = '$';
  PlanGraphicsLineDefaults(r);
  ChangeStateDefaults(r);
  WireSettingsDefaults(r);
  FittingWireDistanceDefaults(r);
  PageStyleDefaults(r);
  for (const TextBlockDefault& d : kTextBlocks) TextBlockDefaults(r, d);
  ChartTableAttributeDefaults(r);
  if (gostStandard) {
    r.optionFlags = 1537;
    r.optionWord2 = 1;
  }
  if (LastBlockCleared()) std::memset(Bytes(r) + sizeof r - kProjectSettingsLastBlock, 0, kProjectSettingsLastBlock);
}

bool ProjectSettingsUpgrade(ProjectSettingsRecord& r) {
  for (const TextBlockDefault& d : kTextBlocks) {
    if (d.blockF && LastBlockCleared()) continue;
    TextAttrib block;
    std::memcpy(&block, &(r.*d.block), sizeof block);
    if (!(block.height >= 0.5) || !(block.width >= 0.5)) TextBlockDefaults(r, d);
  }
  // A table text stored without a size would print as a speck: it gets its default size.
  for (const ChartTableAttribute& a : kChartTableAttributes) {
    if (a.line) continue;
    TextAttrib text;
    std::memcpy(&text, Bytes(r) + a.offset, sizeof text);
    if (!(text.height >= 0.5) || !(text.width >= 0.5)) ChartTableAttributeReset(r, a);
  }
  std::string version(r.version, strnlen(r.version, sizeof r.version));
  if (version == "V10.0") return true;
  uint8_t* b = Bytes(r);
  const bool known = version == "V7.00" || version == "V8.40" || version == "V9.10";
  if (!known) {
    uint8_t perField[99];
    std::memcpy(perField, b + 3851, sizeof perField);
    int32_t words[3];
    std::memcpy(words, b + 4536, sizeof words);
    std::memset(b + 4529, 0, 128);
    std::memcpy(b + 4529, perField, sizeof perField);
    std::memcpy(b + 3843, words, sizeof words);
    r.viewOption = kFieldPlanKindElectrical;
    char general[9] = {};
    std::memcpy(general, b + 212, 8);
    std::memset(b + 212, 0, 9);
    RecordTextCopy(r.generalFieldText, general, sizeof general);
    version = "V7.00";
  }
  if (version == "V7.00") {
    std::memcpy(r.fieldTable, b + 4529, 128);
    r.dash = '-';
    r.byte6902 = 0;
    r.optionBits = 0;
    ChangeStateDefaults(r);
    b[4533] = 7;
    b[4534] = 0;
    b[4535] = 1;
    r.cableCheckBits = 0;
    if (r.currentField == 128) r.currentField = 255;
    version = "V8.40";
  }
  if (version == "V8.40") {
    b[212] = b[213] = 1;
    for (int k = 0; k < 255; ++k)
      std::memcpy(r.fieldTexts + 17 * k, r.generalFieldText, 17);
    version = "V9.10";
  }
  if (version == "V9.10") {
    RecordTextCopyChars(r.cableGroup, sizeof r.cableGroup, r.oldCableGroup, 12);
    RecordTextCopyChars(r.cableType, sizeof r.cableType, r.oldCableType, 15);
    r.cableLevel1 = r.oldCableLevel1;
    r.cableLevel2 = r.oldCableLevel2;
    std::memset(r.oldCableGroup, 0, sizeof r.oldCableGroup);
    std::memset(r.oldCableType, 0, sizeof r.oldCableType);
    r.oldCableLevel1 = r.oldCableLevel2 = 0;
    for (int j = 0; j < 4; ++j) std::memset(r.fieldTables + 255 * j, r.fieldDefaults[j], 255);
  }
  RecordTextSet(r.version, "V10.0");
  return true;
}

bool WireSettingsCheck(ProjectSettingsRecord& r) {
  bool bad = r.wireText.fontSlot >= 32 || Outside(r.wireText.height, 0.01, 100) ||
             Outside(r.wireText.width, 0.01, 100);
  for (int p = 0; p < 3; ++p)
    bad |= r.wirePens[3 * p] < 0 || r.wirePens[3 * p + 1] >= 32 || r.wirePens[3 * p + 2] > 7;
  const double ranges[7][2] = {{0, 10}, {0, 5}, {5, 50}, {1, 10}, {0, 5}, {-1, 5}, {0, 5}};
  for (int i = 0; i < 7; ++i) bad |= Outside(r.wireValues[i], ranges[i][0], ranges[i][1]);
  if (!bad) return false;
  r.optionFlags = 0;
  r.optionWord2 = 0;
  WireSettingsDefaults(r);
  return true;
}

bool PageStyleCheck(ProjectSettingsRecord& r) {
  // The packed fields are read through the record, never through a pointer.
  bool bad = false;
  for (int k = 0; k < 2; ++k) {
    int32_t s[5];
    double d[2];
    std::memcpy(s, k ? r.pageStyle2 : r.pageStyle1, sizeof s);
    std::memcpy(d, k ? r.pageStyle2Size : r.pageStyle1Size, sizeof d);
    bad |= s[0] > 5 || s[1] < 1 || s[1] > 36 || s[2] > 7 || s[3] > 32 || s[4] > 8 || s[4] < 0;
    bad |= !(d[0] >= 0.01) || !(d[1] >= 0.01);
  }
  if (bad) PageStyleDefaults(r);
  return bad;
}

int SettingsFlagTest(ProjectSettingsRecord& r, int32_t request) {
  if (!(r.optionFlags & 1)) return 0;
  if (request & 2) {
    r.optionFlags &= ~2;
    request &= ~2;
  }
  if (r.optionFlags & 2) return 0;
  if (request == 0) return 1;
  if (request == 0x200 || request == 0x400 || request == 0x800) return (r.optionFlags & request) ? 1 : 0;
  return 0;
}

int StyleRecordMake(int32_t kind, int32_t index, int32_t v1, int32_t v2, int32_t v3,
                    double size1, double size2, StyleRecord& out) {
  std::memset(&out, 0, sizeof out);
  if (kind < 0 || kind > 5 || index < 0 || index > 35 || size1 < 5 || size2 < 5) return 0;
  out.kind = kind;
  out.index = index;
  out.values[0] = v1;
  out.values[1] = v2;
  out.values[2] = v3;
  out.size[0] = out.size[1] = 5.0;
  return 1;
}

int SymbolOrBoxSetting(int userFlag, int projectVersionCode, const char* dataDirectory) {
  if (!userFlag && projectVersionCode != 39) return 2;
  const std::string path = UserSettingsIniPath(userFlag, dataDirectory);
  char sw[8] = {}, part[8] = {};
  IniTextExchange(path.c_str(), "SymbolOrBox", "Switch", "Off", sw, sizeof sw, 1);
  IniTextExchange(path.c_str(), "SymbolOrBox", "Part", "Symbol", part, sizeof part, 1);
  return (std::strcmp(sw, "On") == 0 ? 1 : 0) | (std::strcmp(part, "Box") == 0 ? 4 : 2);
}

void SymbolOrBoxSettingWrite(int userFlag, int oldMode, int newMode, int projectVersionCode,
                             const char* dataDirectory) {
  if (!userFlag && projectVersionCode != 39) return;
  const std::string path = UserSettingsIniPath(userFlag, dataDirectory);
  if ((oldMode ^ newMode) & 1)
    WritePrivateProfileStringA("SymbolOrBox", "Switch", (newMode & 1) ? "On" : "Off", path.c_str());
  if ((oldMode ^ newMode) & 6)
    WritePrivateProfileStringA("SymbolOrBox", "Part", (newMode & 4) ? "Box" : "Symbol", path.c_str());
}

}  // namespace modulekit
