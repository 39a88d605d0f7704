// The collection registry's entry list, volume breaks and register list walk.
#include "docoutput/collection_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "docoutput/fixed_text.h"
#include "frame/worker.h"
#include "win32_ini.h"

using namespace modulekit;

namespace docoutput {

namespace {

constexpr int kCommonField = 255;

struct EntryList {
  RegisterPageEntry current{};
  std::vector<RegisterPageEntry> entries;
  size_t cursor = 0;
};
EntryList& L() {
  static EntryList list;
  return list;
}

struct BreakList {
  std::vector<VolumeBreak> breaks;
  size_t cursor = 0;
};
BreakList& B() {
  static BreakList list;
  return list;
}

template <size_t N>
void Copy(char (&to)[N], const char* from, size_t size) {
  std::memcpy(to, from, std::min(N, size));
}

template <size_t N>
void Put(char (&to)[N], const std::string& text) {
  std::memset(to, 0, N);
  std::memcpy(to, text.data(), std::min(N - 1, text.size()));
}

int32_t Int(const char* file, const char* key, bool* present) {
  char text[32] = "";
  GetPrivateProfileStringA("RegistryVolume", key, ".", text, sizeof text, file);
  *present = text[0] && std::strcmp(text, ".") != 0;
  return *present ? std::atoi(text) : 0;
}

bool PageByPageType(const RegisterPageEntry& e) {
  return e.type == 2 || e.type == 5 || (e.type == 4 && e.field == kCommonField);
}

// The walk's break match over the breaks of the entry's field, in list order.
struct BreakMatch {
  int lastField = -1, lastType = -1;

  int Find(const RegisterPageEntry& e) { return RegisterBreakMatch(e.field, e.type, e.sequence, &lastField, &lastType); }
};

int& Largest() {
  static int largest = 0;
  return largest;
}

std::string Printf(const char* format, int a, const std::string& b) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b.c_str());
  return text;
}

}  // namespace

std::vector<std::string> RegisterPageColumns(const RegisterPageEntry& e, int running) {
  const RegistryListSettings& s = RegistryListOpt();
  std::vector<std::string> c(15);
  const bool a = !s.MindenValtozas || e.revisionPart == 0 || e.revisionPart == 1;
  const bool b = !s.MindenValtozas || e.revisionPart == 0 || e.revisionPart == 3;
  const bool placeType = e.type == 2 || e.type == 3;
  const bool common4 = e.type == 4 && e.field == kCommonField;
  if (e.pageNumber <= 1) {
    if (a && placeType) {
      std::string place;
      if (e.placeField != e.field && RegistryFieldTextsOpt().fieldName)
        place = RegistryFieldTextsOpt().fieldName(e.placeField);
      c[0] = place + RegistryFieldTextsOpt().placePrefix + FixedText(e.placeName);
      c[1] = FixedText(e.placeDescription);
    }
    if (a) {
      c[2] = FixedText(e.title1);
      c[3] = FixedText(e.title2);
      c[4] = FixedText(e.title3);
      c[5] = FixedText(e.planType);
      c[6] = FixedText(e.planKind);
      c[7] = FixedText(e.planName);
    }
    if (!FixedText(e.revisionMark).empty()) {
      c[8] = FixedText(e.revisionMark);
      c[9] = FixedText(e.revisionShort);
      c[10] = FixedText(e.revisionText);
    }
  }
  if (b) {
    if (PageByPageType(e) && s.LeptekLapMeret && e.pageCount > 1) {
      char text[32];
      std::snprintf(text, sizeof text, "%i/%i", static_cast<int>(e.pageNumber), static_cast<int>(e.pageCount));
      c[11] = text;
    } else {
      c[11] = Printf("%i %s", e.pageCount, s.sheetWord);
    }
    if (e.type == 2 || e.type == 5 || common4) c[12] = FixedText(e.scale);
    else if (s.MindenLapArany && e.type < 10) c[12] = "M=1:1";
    if (e.type == 5 || common4) c[13] = FixedText(e.size);
    else if (s.MindenLapMeret && e.type < 10) c[13] = "A3 420x297mm";
  }
  c[14] = Printf("%i.%s", running, s.sheetWord);
  return c;
}

namespace {

}  // namespace

RegisterPageEntry& CurrentRegisterPageEntry() { return L().current; }

const RegisterPageEntry* RegisterPageAt(int index) {
  if (index < 0 || index >= static_cast<int>(L().entries.size())) return nullptr;
  return &L().entries[static_cast<size_t>(index)];
}

void RegisterPageAdd(const RegisterPageEntry& entry) { L().entries.push_back(entry); }

void RegisterPageClear() {
  L().entries.clear();
  L().cursor = 0;
}

int RegisterPageRewind() {
  L().cursor = 0;
  return static_cast<int>(L().entries.size());
}

int RegisterPageNext(RegisterPageEntry* out) {
  if (L().cursor >= L().entries.size()) return 0;
  L().current = L().entries[L().cursor++];
  if (out) *out = L().current;
  return 1;
}

int RegisterPageCursorIndex() { return static_cast<int>(L().cursor) - 1; }

void RegisterPageEntryAppend(int field, int type, int sequence, const RegisterPageSource& source, int pageNumber,
                             bool scaleFlag, bool sizeFlag, bool detailFlag, const char* typeName) {
  RegisterPageEntry& e = L().current;
  std::memset(&e, 0, sizeof e);
  e.field = field;
  e.type = type;
  if (typeName) Put(e.typeName, typeName);
  if (source.place) {
    e.placeField = source.place->field;
    Copy(e.placeName, source.place->name, sizeof source.place->name);
    Copy(e.placeDescription, source.place->description, sizeof source.place->description);
  }
  e.sequence = sequence;
  int revisions = 0;
  if (source.plan) {
    const PlanDataRecord& p = *source.plan;
    Copy(e.title1, p.drawingNumber, sizeof p.drawingNumber);
    Copy(e.title2, p.drawingCode, sizeof p.drawingCode);
    Copy(e.title3, p.date, sizeof p.date);
    Copy(e.planType, p.planType, sizeof p.planType);
    Copy(e.planKind, p.planKind, sizeof p.planKind);
    Copy(e.planName, p.planName, sizeof p.planName);
    revisions = std::clamp<int>(p.revisionCount, 0, kPlanRevisionMaximum);
  }
  e.pageCount = source.pageCount;
  const bool common4 = type == 4 && field == kCommonField;
  if (type == 2 || type == 5) {
    if (scaleFlag && detailFlag) Put(e.scale, source.scale);
    if (pageNumber > 0) e.pageNumber = pageNumber;
    if (type == 5 && sizeFlag && detailFlag) Put(e.size, source.size);
  } else if (common4) {
    Put(e.scale, source.scale);
    e.pageNumber = pageNumber;
    if (sizeFlag && detailFlag) Put(e.size, source.size);
  }
  if (source.planNature) {
    e.includedCount = source.includedCount;
    e.storePages = source.storePages;
    e.included = source.included ? 1 : 0;
  }
  if ((pageNumber > 1 && (type == 2 || type == 5 || common4)) || revisions == 0) {
    RegisterPageAdd(e);
    return;
  }
  for (int r = 0; r < revisions; ++r) {
    const PlanRevisionEntry& rev = source.plan->revisions[r];
    Copy(e.revisionMark, rev.mark, sizeof rev.mark);
    Copy(e.revisionText, rev.content, sizeof rev.content);
    Copy(e.revisionShort, rev.date, sizeof rev.date);
    e.revisionPart = revisions == 1 ? 0 : r == 0 ? 1 : r == revisions - 1 ? 3 : 2;
    RegisterPageAdd(e);
  }
}

int RegisterBreakMatch(int field, int type, int sequence, int* lastField, int* lastType) {
  for (size_t i = 0; i < B().breaks.size(); ++i) {
    const VolumeBreak& b = B().breaks[i];
    if (b.field != field) continue;
    if (b.type == -1) {
      if (field == *lastField) continue;
      *lastField = field;
      *lastType = -1;
      return static_cast<int>(i);
    }
    if (b.type != type) continue;
    if (b.sequence == -1) {
      if (type == *lastType) continue;
      *lastType = type;
      return static_cast<int>(i);
    }
    if (b.sequence == sequence) return static_cast<int>(i);
  }
  return -1;
}

void VolumeBreakAdd(int field, int type, int sequence) { B().breaks.push_back(VolumeBreak{field, type, sequence}); }

void VolumeBreakClear() {
  B().breaks.clear();
  B().cursor = 0;
}

int VolumeBreakRewind() {
  B().cursor = 0;
  return static_cast<int>(B().breaks.size());
}

int VolumeBreakNext(VolumeBreak* out) {
  if (B().cursor >= B().breaks.size()) return 0;
  if (out) *out = B().breaks[B().cursor];
  ++B().cursor;
  return 1;
}

void ReadCollectionRegistrySettings(const char* fileName) {
  VolumeBreakClear();
  for (int n = 0;; ++n) {
    char key[32];
    bool present = false;
    std::snprintf(key, sizeof key, "%s%i", "Field", n);
    const int field = Int(fileName, key, &present);
    if (!present) break;
    if (field < 1 || field > 255) continue;
    int type = -1, sequence = -1;
    std::snprintf(key, sizeof key, "%s%i", "PlanType", n);
    const int t = Int(fileName, key, &present);
    if (present && t >= 0 && t <= 137) {
      type = t;
      std::snprintf(key, sizeof key, "%s%i", "Sequence", n);
      const int q = Int(fileName, key, &present);
      if (present && q >= 0 && q <= 254) sequence = q;
    }
    VolumeBreakAdd(field, type, sequence);
  }
}

void WriteCollectionRegistrySettings(const char* fileName) {
  WritePrivateProfileStringA("RegistryVolume", nullptr, nullptr, fileName);
  int n = 0;
  for (int field = 1; field <= 255; ++field) {
    for (const VolumeBreak& b : B().breaks) {
      if (b.field != field) continue;
      char key[32], value[16];
      std::snprintf(key, sizeof key, "%s%i", "Field", n);
      std::snprintf(value, sizeof value, "%i", static_cast<int>(b.field));
      WritePrivateProfileStringA("RegistryVolume", key, value, fileName);
      if (b.type != -1) {
        std::snprintf(key, sizeof key, "%s%i", "PlanType", n);
        std::snprintf(value, sizeof value, "%i", static_cast<int>(b.type));
        WritePrivateProfileStringA("RegistryVolume", key, value, fileName);
        if (b.sequence != -1) {
          std::snprintf(key, sizeof key, "%s%i", "Sequence", n);
          std::snprintf(value, sizeof value, "%i", static_cast<int>(b.sequence));
          WritePrivateProfileStringA("RegistryVolume", key, value, fileName);
        }
      }
      ++n;
    }
  }
  VolumeBreakClear();
}

RegistryListSettings RegistryListDefaults() {
  RegistryListSettings s;
  s.HeadLine = "Dokumentáció jegyzék"_cp.c_str();
  s.FittingPlans = "Szekrényelrendezési és szerelési tervlapok"_cp.c_str();
  s.fieldLabel = "Mező:"_cp.c_str();
  const char* const headings[8] = {"Dokumentáció jegyzék"_cp, "Áramutas tervek"_cp,  "Szekrényelrendezési tervek"_cp,
                                   "Szerelési tervek"_cp,     "Egyvonalas tervek"_cp, "Általános tervek"_cp,
                                   "Kábellista tervek"_cp,    "Anyaglista tervek"_cp};
  for (int i = 0; i < 8; ++i) s.typeName[i] = headings[i];
  return s;
}

RegistryListSettings& RegistryListOpt() {
  static RegistryListSettings settings = RegistryListDefaults();
  return settings;
}

RegistryFieldTexts& RegistryFieldTextsOpt() {
  static RegistryFieldTexts texts;
  return texts;
}

std::string VolumeNameFormat(int volume, int total) {
  const RegistryListSettings& s = RegistryListOpt();
  std::string name = s.BreakPreText + std::to_string(volume);
  if (s.volumeTotal) name += s.BreakSeparator + std::to_string(total);
  return name + s.BreakPostText;
}

int RegistryLargestVolume() { return Largest(); }

int RegistryListWalk(int firstTotal, std::vector<RegistryListRow>* rows) {
  const RegistryListSettings& s = RegistryListOpt();
  Largest() = 0;
  RegisterPageRewind();
  auto row = [&](int code, std::vector<std::string> columns) {
    if (rows) rows->push_back(RegistryListRow{code, std::move(columns)});
  };
  // Nothing listed yet is the start of the first volume: a break before the very first
  // entry starts no volume of its own, in the counting pass as in the listing pass (the
  // count would otherwise name one volume more than the listing has).
  bool volumeJustWritten = true;
  if (rows) row(-4096, {s.HeadLine});
  if (firstTotal > 0) row(-2048, {VolumeNameFormat(1, firstTotal)});
  BreakMatch match;
  int volumes = 0, running = 0, headingField = -1, headingType = -1;
  bool fittingHeadingShown = false;
  const bool fittingTogether = s.DuvezidoSzerel && s.typeEnabled[2] && s.typeEnabled[3];
  RegisterPageEntry e{};
  while (RegisterPageNext(&e)) {
    if (!WorkerKeepRunning()) return 0;
    const bool pageByPage = PageByPageType(e) && s.LeptekLapMeret && e.pageCount > 1;
    if (s.planNature && !e.included) continue;
    if (!s.MindenValtozas && (e.revisionPart == 1 || e.revisionPart == 2)) continue;
    if (!s.LeptekLapMeret && e.pageNumber > 1 && PageByPageType(e)) continue;
    auto volumeBreak = [&](int code) {
      volumes = volumes == 0 ? 2 : volumes + 1;
      row(code, {VolumeNameFormat(volumes, firstTotal)});
      Largest() = std::max(Largest(), running);
      running = 0;
      volumeJustWritten = true;
    };
    const bool laterPart = s.MindenValtozas && (e.revisionPart == 2 || e.revisionPart == 3);
    const bool laterPage = e.pageNumber > 1 && PageByPageType(e);
    if (!laterPart && !laterPage) {
      const int i = match.Find(e);
      if (i >= 0 && !volumeJustWritten) volumeBreak(-2050 - i);
    }
    if (s.AutomatikBreak && s.MaxVolumePages < running + e.pageCount && !volumeJustWritten) volumeBreak(-2049);
    if (e.field != headingField) {
      headingField = e.field;
      headingType = -1;
      fittingHeadingShown = false;
      const std::string text = RegistryFieldTextsOpt().fieldHeading ? RegistryFieldTextsOpt().fieldHeading(e.field)
                                                                    : std::to_string(e.field);
      row(-e.field, {s.fieldLabel + " " + text, text});
    }
    if (s.TervtipusKulon && e.type != headingType) {
      const bool fitting = fittingTogether && (e.type == 2 || e.type == 3);
      headingType = e.type;
      if (!fitting) {
        fittingHeadingShown = false;
        row(-1024 - e.type, {FixedText(e.typeName)});
      } else if (!fittingHeadingShown) {
        fittingHeadingShown = true;
        row(-1024 - e.type, {s.FittingPlans});
      }
    }
    volumeJustWritten = false;
    if (s.MindenValtozas && (e.revisionPart == 1 || e.revisionPart == 2)) {
    } else if (pageByPage) {
      running += 1;
    } else {
      running += e.pageCount;
    }
    row(RegisterPageCursorIndex(), RegisterPageColumns(e, running));
  }
  Largest() = std::max(Largest(), running);
  return volumes;
}

void RegistryListSettingsRead(const char* fileName) {
  RegistryListSettings& s = RegistryListOpt();
  auto text = [&](const char* key, std::string& value, size_t size) {
    char buffer[80];
    GetPrivateProfileStringA("PlansLists", key, value.c_str(), buffer, static_cast<DWORD>(std::min(sizeof buffer, size + 1)),
                             fileName);
    value = buffer;
  };
  auto number = [&](const char* key, int32_t& value, int lo, int hi) {
    const int v = static_cast<int>(GetPrivateProfileIntA("PlansLists", key, value, fileName));
    if (v >= lo && v <= hi) value = v;
  };
  text("HeadLine", s.HeadLine, 72);
  text("FittingPlans", s.FittingPlans, 72);
  text("BreakPreText", s.BreakPreText, 72);
  text("BreakPostText", s.BreakPostText, 72);
  text("BreakSeparator", s.BreakSeparator, 20);
  number("MaxVolumePages", s.MaxVolumePages, 50, 5000);
  number("AutomatikBreak", s.AutomatikBreak, 0, 1);
  number("MindenValtozas", s.MindenValtozas, 0, 1);
  number("LeptekLapMeret", s.LeptekLapMeret, 0, 1);
  number("TervtipusKulon", s.TervtipusKulon, 0, 1);
  number("DuvezidoSzerel", s.DuvezidoSzerel, 0, 1);
  number("MindenLapArany", s.MindenLapArany, 0, 1);
  number("MindenLapMeret", s.MindenLapMeret, 0, 1);
  number("ColumnIs13", s.scaleColumn, 0, 1);
  number("ColumnIs14", s.sizeColumn, 0, 1);
  for (int i = 0; i < 8; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "PlanTypeIs%i", i + 1);
    number(key, s.typeEnabled[i], 0, 1);
    std::snprintf(key, sizeof key, "PlanTypeName%i", i + 1);
    text(key, s.typeName[i], 72);
    std::snprintf(key, sizeof key, "PlanTypeSort%i", i + 1);
    number(key, s.typeSort[i], 0, 8);
  }
}

std::vector<int> RegistryTypeOrder() {
  std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7};
  const RegistryListSettings& s = RegistryListOpt();
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return s.typeSort[a] < s.typeSort[b]; });
  return order;
}

std::string* RegisterKindLabels() {
  static std::string labels[8];
  return labels;
}

const char* RegisterKindLabel(int type) {
  static const char* const defaults[8] = {"Tervjegyzék:"_cp,      "Áramutas rajz:"_cp, "Elrendezési rajz:"_cp,
                                          "Szerelési rajz:"_cp,   "Egyvonalas rajz:"_cp, "Általános rajz:"_cp,
                                          "Kábelterv rajz:"_cp,   "Anyaglista rajz:"_cp};
  if (type < 0 || type > 7) return "";
  const std::string& loaded = RegisterKindLabels()[type];
  return loaded.empty() ? defaults[type] : loaded.c_str();
}

bool& RegisterCollectionInvalidated() {
  static bool invalidated = false;
  return invalidated;
}

void RegisterCollectionInvalidate() { RegisterCollectionInvalidated() = true; }

}  // namespace docoutput
