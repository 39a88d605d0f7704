// The "KabelPlans" keys in their stored order with their ranges, and the attribute
// sections.
#include "kabel_plans_settings.h"

#include <cstddef>
#include <string>
#include <vector>

#include "frame/user_settings.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "KabelPlans";

TextAttrib TextDefault(int32_t color, int32_t bold, int32_t alignment, uint8_t turn, double width, double height) {
  TextAttrib a{};
  a.color = color;
  a.bold = bold;
  a.alignment = alignment;
  a.paperSize = 1;
  a.keepUpsideDown = turn;
  a.width = width;
  a.height = height;
  return a;
}

KabelPlansSettings MakeDefaults() {
  KabelPlansSettings s;
  s.texts[kHeaderText] = TextDefault(2, 1, 4, 0, 2.25, 6);
  s.texts[kMezoText] = TextDefault(2, 0, 3, 1, 1.5, 5);
  s.texts[kAzonText] = TextDefault(1, 0, 3, 1, 1.5, 5);
  s.texts[kNevText] = TextDefault(7, 0, 5, 1, 1.5, 5);
  s.texts[kKabelText] = TextDefault(2, 0, 4, 1, 2, 6);
  s.texts[kSzamText] = TextDefault(2, 1, 3, 1, 2, 6);
  s.texts[kAdatText] = TextDefault(0, 0, 3, 1, 1.5, 5);
  const int32_t lines[kKabelLines][2] = {{0, 2}, {0, 2}, {2, 4}, {2, 6}, {0, 3}, {0, 1},
                                         {0, 3}, {0, 1}, {0, 3}, {0, 1}, {0, 3}, {0, 1}};
  for (int i = 0; i < kKabelLines; ++i) s.lines[i] = LineAttrib{0, lines[i][0], lines[i][1]};
  return s;
}

struct Process {
  KabelPlansSettings work;
  KabelPlansSettings snapshot;
  double valueDelta = 0.5;
  double valueDeltaSaved = 0.5;
  bool defaultsInstalled = false;
};
Process& State() {
  static Process p;
  return p;
}

// Where a key's value lies in the block and which range it keeps. A limit of -1 is no
// limit key; otherwise the upper limit is the working value at that offset.
enum Kind : uint8_t { kInt, kReal };
struct Key {
  std::string name;
  Kind kind;
  size_t offset;
  double low, high;
  ptrdiff_t limitOffset;
};

#define FIELD(member) offsetof(KabelPlansSettings, member)

std::vector<Key> MakeKeys() {
  std::vector<Key> k;
  auto i = [&](const char* name, size_t offset, int32_t low, int32_t high) {
    k.push_back({name, kInt, offset, static_cast<double>(low), static_cast<double>(high), -1});
  };
  auto r = [&](const char* name, size_t offset, ptrdiff_t limit = -1, double low = 0, double high = 100) {
    k.push_back({name, kReal, offset, low, high, limit});
  };
  i("PlaceList", FIELD(placeList), 0, 1);
  i("KabelList", FIELD(kabelList), 0, 1);
  i("SzumaList", FIELD(szumaList), 0, 1);
  i("EndsList", FIELD(endsList), 0, 1);
  i("Refresh", FIELD(refresh), 0, 1);
  i("GenDlgClose", FIELD(genDlgClose), 0, 1);
  i("PageScape", FIELD(pageScape), 0, 1);
  i("PageStep", FIELD(pageStep), 0, 1);
  i("Coulomn", FIELD(coulomn), 1, 2);
  i("ContextZiradad", FIELD(contextZiradad), 0, 1);
  i("ContextRefresh", FIELD(contextRefresh), 0, 1);
  i("ContextName", FIELD(contextName), 0, 1);
  i("Point.X", FIELD(pointX), GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_CXMAXTRACK) - 50);
  i("Point.Y", FIELD(pointY), GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYMAXTRACK) - 50);
  i("StartPage", FIELD(startPage), 1, 100);
  r("HeaderDist", FIELD(headerDist));
  r("HelyYDelta", FIELD(helyYDelta));
  r("HelyXSize", FIELD(helyXSize));
  r("HelyYSize", FIELD(helyYSize));
  r("HelyMezoX", FIELD(helyMezoX));
  r("HelyMezoY", FIELD(helyMezoY));
  i("HelyVegMezo", FIELD(helyVegMezo), 0, 1);
  i("HelyAzonSor", FIELD(helyAzonSor), 0, 1);
  r("HelyAzonX", FIELD(helyAzonX));
  r("HelyAzonY", FIELD(helyAzonY));
  i("HelyNevVan", FIELD(helyNevVan), 0, 1);
  r("HelyNevX", FIELD(helyNevX));
  r("HelyNevY", FIELD(helyNevY));
  r("HelyVonal", FIELD(helyVonal));
  r("HelyKabSugX", FIELD(helyKabSugX));
  r("HelyKabSugY", FIELD(helyKabSugY));
  i("HelyKabelVan", FIELD(helyKabelVan), 0, 1);
  r("HelySzamY", FIELD(helySzamY));
  r("HelyAdatY", FIELD(helyAdatY));
  r("ListHeadY", FIELD(listHeadY));
  r("ListAdatY", FIELD(listAdatY));
  i("ListHelyMezo", FIELD(listHelyMezo), 0, 1);
  i("ListFieldOne", FIELD(listFieldOne), 0, 1);
  i("SzumListOne", FIELD(szumListOne), 0, 1);
  r("SzumHeadY", FIELD(szumHeadY));
  r("SzumAdatY", FIELD(szumAdatY));
  i("EndsSzumOne", FIELD(endsSzumOne), 0, 1);
  r("EndsHeadY", FIELD(endsHeadY));
  r("EndsAdatY", FIELD(endsAdatY));
  i("OnlyOpticalCable", FIELD(onlyOpticalCable), 0, 1);
  i("OpticalCable", FIELD(opticalCable), 0, 1);
  i("PatchCable", FIELD(patchCable), 0, 1);
  r("DeviceX", FIELD(deviceX));
  r("DeviceFX", FIELD(deviceFX), static_cast<ptrdiff_t>(FIELD(deviceX)));
  r("SteckerX", FIELD(steckerX));
  r("SteckerFX", FIELD(steckerFX), static_cast<ptrdiff_t>(FIELD(steckerX)));
  i("SteckerDescription", FIELD(steckerDescription), 0, 1);
  r("SteckerDescriptionX", FIELD(steckerDescriptionX));
  r("SteckerDescriptionFX", FIELD(steckerDescriptionFX), static_cast<ptrdiff_t>(FIELD(steckerDescriptionX)));
  r("RxTxX", FIELD(rxTxX));
  // The columns: width, inset and, where it can be switched off, the switch.
  auto columns = [&](const char* prefix, size_t base, const char* const* stems, int n, const bool* switchable) {
    for (int c = 0; c < n; ++c) {
      const size_t at = base + static_cast<size_t>(c) * sizeof(TableColumn);
      const std::string stem = std::string(prefix) + stems[c];
      r((stem + "X").c_str(), at + offsetof(TableColumn, x));
      r((stem + "FX").c_str(), at + offsetof(TableColumn, fx));
      if (switchable[c]) i((stem + "Van").c_str(), at + offsetof(TableColumn, van), 0, 1);
    }
  };
  static const char* const kHely[] = {"Szam", "Tores", "Tipus", "Szerk", "Hossz", "Magy"};
  static const bool kHelyVan[] = {true, true, true, true, true, true};
  static const char* const kList[] = {"Sor", "Sorsz", "Szam", "Mezo", "Hely", "HNev",
                                      "Tores", "Tipus", "Szerk", "Hossz", "Magy"};
  static const bool kListVan[] = {true, true, false, false, false, true, true, true, true, true, true};
  static const char* const kSzum[] = {"Tipus", "Szerk", "Hossz"};
  static const char* const kEnds[] = {"Tipus", "Szerk", "Darab"};
  static const bool kSumVan[] = {true, true, true};
  columns("Hely", FIELD(hely), kHely, kHelyColumns, kHelyVan);
  columns("List", FIELD(list), kList, kListColumns, kListVan);
  columns("Szum", FIELD(szum), kSzum, kSumColumns, kSumVan);
  columns("Ends", FIELD(ends), kEnds, kSumColumns, kSumVan);
  return k;
}

#undef FIELD

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = MakeKeys();
  return keys;
}

template <typename T>
T* At(KabelPlansSettings& s, size_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(&s) + offset);
}

const char* const kTextSections[kKabelTexts] = {"KabelHeaderText", "CablerunMezo", "CablerunAzon", "CablerunNev",
                                                 "CablerunKabel", "CablerunSzam", "CablerunAdat"};
const char* const kLineSections[kKabelLines] = {
    "KabelSeparatorLine", "CablerunKorv",      "CablerunKapcsolat", "CablerunKapcsNyil",
    "CablerunKabelLine",  "CablerunAdatLine",  "KabelListHeadLine", "KabelListAdatLine",
    "KabelSzumHeadLine",  "KabelSzumAdatLine", "KabelEndsHeadLine", "KabelEndsAdatLine"};

void DefaultsOnce() {
  Process& p = State();
  if (p.defaultsInstalled) return;
  p.work = KabelPlansDefaults();
  p.snapshot = p.work;
  p.valueDelta = p.valueDeltaSaved = 0.5;
  p.defaultsInstalled = true;
}

}  // namespace

const KabelPlansSettings& KabelPlansDefaults() {
  static const KabelPlansSettings defaults = MakeDefaults();
  return defaults;
}

KabelPlansSettings& KabelPlans() {
  DefaultsOnce();
  return State().work;
}
KabelPlansSettings& KabelPlansSnapshot() {
  DefaultsOnce();
  return State().snapshot;
}
double& KabelPlansValueDelta() {
  DefaultsOnce();
  return State().valueDelta;
}
void KabelPlansForget() { State() = Process{}; }

const char* KabelTextSection(int index) { return kTextSections[index]; }
const char* KabelLineSection(int index) { return kLineSections[index]; }

void ReadKabelPlansSettings(int32_t skip) {
  if (skip) return;
  DefaultsOnce();
  Process& p = State();
  // A missing key keeps the value in memory and makes it the value as read; the readers
  // take the value as read first.
  SettingDoubleRead(kSection, "ValueDelta", &p.valueDeltaSaved, &p.valueDelta, 0.05, 100);
  for (const Key& k : Keys()) {
    if (k.kind == kInt) {
      SettingIntRead(kSection, k.name.c_str(), At<int32_t>(p.snapshot, k.offset), At<int32_t>(p.work, k.offset),
                     static_cast<int32_t>(k.low), static_cast<int32_t>(k.high));
    } else {
      const double high =
          k.limitOffset >= 0 ? *At<double>(p.work, static_cast<size_t>(k.limitOffset)) : k.high;
      SettingDoubleRead(kSection, k.name.c_str(), At<double>(p.snapshot, k.offset), At<double>(p.work, k.offset),
                        k.low, high);
    }
  }
  for (int t = 0; t < kKabelTexts; ++t) {
    TextAttribSettingsRead(kTextSections[t], &p.snapshot.texts[t], &p.work.texts[t]);
    p.work.texts[t].fontSlot = 0;
  }
  for (int l = 0; l < kKabelLines; ++l) LineAttribSettingsRead(kLineSections[l], &p.snapshot.lines[l], &p.work.lines[l]);
}

void WriteKabelPlansSettings() {
  DefaultsOnce();
  Process& p = State();
  const SettingsWriteBatch batch;
  SettingDoubleWrite(kSection, "ValueDelta", p.valueDeltaSaved, p.valueDelta);
  for (const Key& k : Keys()) {
    if (k.kind == kInt)
      SettingIntWrite(kSection, k.name.c_str(), *At<int32_t>(p.snapshot, k.offset), *At<int32_t>(p.work, k.offset));
    else
      SettingDoubleWrite(kSection, k.name.c_str(), *At<double>(p.snapshot, k.offset), *At<double>(p.work, k.offset));
  }
  for (int t = 0; t < kKabelTexts; ++t) TextAttribSettingsWrite(kTextSections[t], &p.snapshot.texts[t], &p.work.texts[t]);
  for (int l = 0; l < kKabelLines; ++l) LineAttribSettingsWrite(kLineSections[l], &p.snapshot.lines[l], &p.work.lines[l]);
}
