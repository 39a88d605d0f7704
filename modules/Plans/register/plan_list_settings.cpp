// The plan register settings: the defaults, the keys in their stored order with their
// ranges, and the template files.
#include "plan_list_settings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "PlansLists";

void Put(char* field, size_t size, const char* utf8) {
  std::memset(field, 0, size);
  const std::string text = cp1250::FromUtf8(utf8);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

TextAttrib TextDefault(int32_t color, int32_t bold, int32_t alignment, double width, double height) {
  TextAttrib a{};
  a.color = color;
  a.bold = bold;
  a.alignment = alignment;
  a.paperSize = 1;
  a.keepUpsideDown = 1;
  a.width = width;
  a.height = height;
  return a;
}

PlanListSettings BuiltInDefaults() {
  PlanListSettings s{};
  s.PageScape = 1;
  Put(s.ErrFileName, sizeof s.ErrFileName, "HibaNaplo");
  s.ContextRefresh = s.ContextName = 1;
  s.PointX = s.PointY = 50;
  s.StartPage = 2;
  s.GenDlgClose = s.DuvezidoSzerel = s.TervtipusKulon = 1;
  s.LeptekLapMeret = s.MindenLapMeret = s.MindenLapArany = 1;
  s.headerText = TextDefault(2, 1, 4, 2.45, 6.0);
  s.fieldText = TextDefault(1, 1, 3, 2.2, 6.0);
  s.mainText = TextDefault(0, 0, 3, 1.85, 5.0);
  s.dataText = TextDefault(0, 0, 3, 1.85, 5.0);
  s.HeaderDist = s.FieldDist = s.MainDist = 6.0;
  s.FieldDistXpl = 1.5;
  s.DataDist = 5.0;
  s.headingLine = LineAttrib{0, 1, 4};
  s.rowLine = LineAttrib{0, 0, 2};
  const struct {
    const char* title;
    double width;
  } columns[kRegisterColumns] = {{"Szerelésihely", 26}, {"Hely elnevezés", 44}, {"Tervszám", 35}, {"Tervkód", 35},
                                 {"Dátum", 20},         {"Tervtípus", 25},      {"Tervfajta", 25}, {"Tervelnevezés", 40},
                                 {"Törés", 5},          {"Törés dátum", 20},    {"Változás", 55}, {"Lapok száma", 18},
                                 {"Lépték", 19},        {"Rajzlap", 35},        {"Rajztípus", 33}};
  for (int i = 0; i < kRegisterColumns; ++i) {
    PlanRegisterColumn& c = s.columns[i];
    c.shown = i == 14 ? 0 : 1;
    Put(c.title, sizeof c.title, columns[i].title);
    c.order = i;
    c.width = columns[i].width;
    c.offset = i == 0 ? 1 : 0;
  }
  const char* const kinds[kRegisterKinds][2] = {
      {"Tervjegyzék", "Dokumentáció jegyzék"}, {"Áramutas", "Áramutas tervek"},
      {"Szekrényelrendezési", "Szekrényelrendezési tervek"}, {"Szerelési", "Szerelési tervek"},
      {"Egyvonalas", "Egyvonalas tervek"},  {"Általános", "Általános tervek"},
      {"Kábellista", "Kábellista tervek"},  {"Anyaglista", "Anyaglista tervek"}};
  for (int i = 0; i < kRegisterKinds; ++i) {
    PlanRegisterKind& k = s.kinds[i];
    k.included = 1;
    Put(k.shortName, sizeof k.shortName, kinds[i][0]);
    Put(k.heading, sizeof k.heading, kinds[i][1]);
    k.order = i;
  }
  Put(s.HeadLine, sizeof s.HeadLine, "Dokumentáció jegyzék");
  Put(s.FittingPlans, sizeof s.FittingPlans, "Szekrényelrendezési és szerelési tervlapok");
  Put(s.SablonName, sizeof s.SablonName, "Tervjegyzék.Terv");
  Put(s.BreakPreText, sizeof s.BreakPreText, "- ");
  Put(s.BreakPostText, sizeof s.BreakPostText, " -");
  Put(s.BreakSeparator, sizeof s.BreakSeparator, "./");
  s.AutomatikBreak = 1;
  s.MaxVolumePages = 400;
  s.showVolumeCount = 1;
  return s;
}

struct Settings {
  PlanListSettings defaults = BuiltInDefaults();
  PlanListSettings current = BuiltInDefaults();
  PlanListSettings stored = BuiltInDefaults();
  double valueDelta = 0.5;
  double valueDeltaStored = 0.5;
  bool read = false;
};
Settings& S() {
  static Settings s;
  return s;
}

// One stored value: its key and section, where it lies in the block and its range.
enum class Kind : uint8_t { kInt, kReal, kText, kTextAttrib, kLineAttrib };
struct Key {
  std::string section, name;
  Kind kind;
  size_t offset;
  double low = 0, high = 0;
  int size = 0;
};

std::vector<Key> Keys() {
  std::vector<Key> k;
  auto i = [&](const char* name, size_t offset, double low, double high) {
    k.push_back({kSection, name, Kind::kInt, offset, low, high});
  };
  auto r = [&](const char* name, size_t offset, double low, double high) {
    k.push_back({kSection, name, Kind::kReal, offset, low, high});
  };
  auto t = [&](const char* name, size_t offset, int size) { k.push_back({kSection, name, Kind::kText, offset, 0, 0, size}); };
  using P = PlanListSettings;
  // The progress dialog stays on the screen: its corner within the virtual screen and 50
  // points short of the largest window.
  const double left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const double right = GetSystemMetrics(SM_CXMAXTRACK) - 50, bottom = GetSystemMetrics(SM_CYMAXTRACK) - 50;
  i("PageScape", offsetof(P, PageScape), 0, 1);
  i("PageStep", offsetof(P, PageStep), 0, 1);
  t("ErrFileName", offsetof(P, ErrFileName), 21);
  i("ContextZiradad", offsetof(P, ContextZiradad), 0, 1);
  i("ContextRefresh", offsetof(P, ContextRefresh), 0, 1);
  i("ContextName", offsetof(P, ContextName), 0, 1);
  i("Point.X", offsetof(P, PointX), left, std::max(left, right));
  i("Point.Y", offsetof(P, PointY), top, std::max(top, bottom));
  i("StartPage", offsetof(P, StartPage), 1, 100);
  i("GenDlgClose", offsetof(P, GenDlgClose), 0, 1);
  i("DuvezidoSzerel", offsetof(P, DuvezidoSzerel), 0, 1);
  i("TervtipusKulon", offsetof(P, TervtipusKulon), 0, 1);
  i("MindenValtozas", offsetof(P, MindenValtozas), 0, 1);
  i("LeptekLapMeret", offsetof(P, LeptekLapMeret), 0, 1);
  i("MindenLapMeret", offsetof(P, MindenLapMeret), 0, 1);
  i("MindenLapArany", offsetof(P, MindenLapArany), 0, 1);
  i("MindenMezoUjLap", offsetof(P, MindenMezoUjLap), 0, 1);
  const struct {
    const char* section;
    size_t offset;
  } texts[] = {{"PlanHeaderText", offsetof(P, headerText)},
               {"PlanFieldText", offsetof(P, fieldText)},
               {"PlanMainText", offsetof(P, mainText)},
               {"PlanDataText", offsetof(P, dataText)}};
  for (const auto& a : texts) k.push_back({a.section, "", Kind::kTextAttrib, a.offset});
  r("HeaderDist", offsetof(P, HeaderDist), 1, 200);
  r("FieldDist", offsetof(P, FieldDist), 1, 200);
  r("FieldDistXpl", offsetof(P, FieldDistXpl), 0, 200);
  r("MainDist", offsetof(P, MainDist), 1, 200);
  r("DataDist", offsetof(P, DataDist), 1, 200);
  k.push_back({"PlanSeparatorLine", "", Kind::kLineAttrib, offsetof(P, rowLine)});
  for (int c = 0; c < kRegisterColumns; ++c) {
    const size_t at = offsetof(P, columns) + sizeof(PlanRegisterColumn) * static_cast<size_t>(c);
    const std::string n = std::to_string(c + 1);
    i(("ColumnIs" + n).c_str(), at + offsetof(PlanRegisterColumn, shown), 0, 1);
    t(("ColumnName" + n).c_str(), at + offsetof(PlanRegisterColumn, title), 17);
    i(("ColumnSort" + n).c_str(), at + offsetof(PlanRegisterColumn, order), 0, 15);
    r(("ColumnSize" + n).c_str(), at + offsetof(PlanRegisterColumn, width), 0, 200);
    r(("ColumnPlace" + n).c_str(), at + offsetof(PlanRegisterColumn, offset), 0, 200);
  }
  for (int p = 0; p < kRegisterKinds; ++p) {
    const size_t at = offsetof(P, kinds) + sizeof(PlanRegisterKind) * static_cast<size_t>(p);
    const std::string n = std::to_string(p + 1);
    i(("PlanTypeIs" + n).c_str(), at + offsetof(PlanRegisterKind, included), 0, 1);
    t(("PlanTypeName" + n).c_str(), at + offsetof(PlanRegisterKind, heading), 72);
    i(("PlanTypeSort" + n).c_str(), at + offsetof(PlanRegisterKind, order), 0, 8);
  }
  t("HeadLine", offsetof(P, HeadLine), 72);
  t("FittingPlans", offsetof(P, FittingPlans), 72);
  t("BreakPreText", offsetof(P, BreakPreText), 72);
  t("BreakPostText", offsetof(P, BreakPostText), 72);
  t("BreakSeparator", offsetof(P, BreakSeparator), 21);
  i("AutomatikBreak", offsetof(P, AutomatikBreak), 0, 1);
  i("MaxVolumePages", offsetof(P, MaxVolumePages), 50, 5000);
  i("NexVolumeNewPage", offsetof(P, NexVolumeNewPage), 0, 1);
  return k;
}

template <class T>
T Load(const PlanListSettings& s, size_t offset) {
  T v;
  std::memcpy(&v, reinterpret_cast<const char*>(&s) + offset, sizeof v);
  return v;
}
template <class T>
void Store(PlanListSettings& s, size_t offset, const T& v) {
  std::memcpy(reinterpret_cast<char*>(&s) + offset, &v, sizeof v);
}

void KeyRead(const Key& k, PlanListSettings& current, PlanListSettings& stored) {
  const char* section = k.section.c_str();
  const char* name = k.name.c_str();
  switch (k.kind) {
    case Kind::kInt: {
      int32_t c = Load<int32_t>(current, k.offset), s = Load<int32_t>(stored, k.offset);
      SettingIntRead(section, name, &c, &s, static_cast<int32_t>(k.low), static_cast<int32_t>(k.high));
      Store(current, k.offset, c);
      Store(stored, k.offset, s);
      return;
    }
    case Kind::kReal: {
      double c = Load<double>(current, k.offset), s = Load<double>(stored, k.offset);
      SettingDoubleRead(section, name, &c, &s, k.low, k.high);
      Store(current, k.offset, c);
      Store(stored, k.offset, s);
      return;
    }
    case Kind::kText:
      SettingTextRead(section, name, reinterpret_cast<char*>(&current) + k.offset,
                      reinterpret_cast<char*>(&stored) + k.offset, k.size);
      return;
    case Kind::kTextAttrib: {
      TextAttrib c = Load<TextAttrib>(current, k.offset), s = Load<TextAttrib>(stored, k.offset);
      TextAttribSettingsRead(section, &c, &s);
      Store(current, k.offset, c);
      Store(stored, k.offset, s);
      return;
    }
    case Kind::kLineAttrib: {
      LineAttrib c = Load<LineAttrib>(current, k.offset), s = Load<LineAttrib>(stored, k.offset);
      LineAttribSettingsRead(section, &c, &s);
      Store(current, k.offset, c);
      Store(stored, k.offset, s);
      return;
    }
  }
}

void KeyWrite(const Key& k, const PlanListSettings& current, PlanListSettings& stored) {
  const char* section = k.section.c_str();
  const char* name = k.name.c_str();
  switch (k.kind) {
    case Kind::kInt:
      SettingIntWrite(section, name, Load<int32_t>(stored, k.offset), Load<int32_t>(current, k.offset));
      return;
    case Kind::kReal:
      SettingDoubleWrite(section, name, Load<double>(stored, k.offset), Load<double>(current, k.offset));
      return;
    case Kind::kText:
      SettingTextWrite(section, name, reinterpret_cast<char*>(&stored) + k.offset,
                       reinterpret_cast<const char*>(&current) + k.offset);
      return;
    case Kind::kTextAttrib: {
      const TextAttrib c = Load<TextAttrib>(current, k.offset), s = Load<TextAttrib>(stored, k.offset);
      TextAttribSettingsWrite(section, &s, &c);
      return;
    }
    case Kind::kLineAttrib: {
      const LineAttrib c = Load<LineAttrib>(current, k.offset), s = Load<LineAttrib>(stored, k.offset);
      LineAttribSettingsWrite(section, &s, &c);
      return;
    }
  }
}

// A text of a string table over the default where the table has it.
void TextFromTable(char* field, size_t size, int32_t id, bool plan) {
  char text[256] = "";
  if (plan)
    PlanString(id, text, sizeof text);
  else
    LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  if (!text[0]) return;
  std::memset(field, 0, size);
  std::memcpy(field, text, std::min(std::strlen(text), size - 1));
}

void DefaultTextsLoad(PlanListSettings& d) {
  for (int c = 0; c < kRegisterColumns; ++c) TextFromTable(d.columns[c].title, sizeof d.columns[c].title, 168 + c, true);
  for (int p = 0; p < kRegisterKinds; ++p) {
    TextFromTable(d.kinds[p].shortName, sizeof d.kinds[p].shortName, 841 + p, false);
    TextFromTable(d.kinds[p].heading, sizeof d.kinds[p].heading, 228 + p, true);
  }
  TextFromTable(d.HeadLine, sizeof d.HeadLine, 226, true);
  TextFromTable(d.FittingPlans, sizeof d.FittingPlans, 227, true);
  char volume[256] = "";
  PlanString(282, volume, sizeof volume);
  if (volume[0]) std::snprintf(d.BreakPostText, sizeof d.BreakPostText, ". - %.67s", volume);
  TextFromTable(d.ErrFileName, sizeof d.ErrFileName, 823, false);
  TextFromTable(d.SablonName, sizeof d.SablonName, 832, false);
}

// The stored copy made the current values but for the template's name and folder, which
// the register command reads and writes on its own.
void StoredFromCurrent() {
  Settings& st = S();
  const PlanListSettings kept = st.stored;
  st.stored = st.current;
  std::memcpy(st.stored.SablonName, kept.SablonName, sizeof kept.SablonName);
  std::memcpy(st.stored.SablonPath, kept.SablonPath, sizeof kept.SablonPath);
  st.valueDeltaStored = st.valueDelta;
}

// A missing key leaves the value in memory: what a reader falls back on is the current
// value, and a present one becomes both values.
void FileRead() {
  Settings& st = S();
  StoredFromCurrent();
  for (const Key& k : Keys()) KeyRead(k, st.current, st.stored);
  SettingDoubleRead(kSection, "ValueDelta", &st.valueDelta, &st.valueDeltaStored, 0.05, 100);
}

}  // namespace

PlanListSettings& PlanList() { return S().current; }
PlanListSettings& PlanListStored() { return S().stored; }
const PlanListSettings& PlanListDefaults() { return S().defaults; }
double& PlanListValueDelta() { return S().valueDelta; }

void PlanListSettingsReset() { S().current = S().defaults; }

void PlanListSettingsForget() { S() = Settings{}; }

void PlanListSettingsRead(int32_t keep) {
  Settings& st = S();
  if (!st.read) {
    st.read = true;
    st.current = st.defaults;
    FileRead();
    return;
  }
  if (keep) return;
  DefaultTextsLoad(st.defaults);
  FileRead();
}

void SavePlanListSettings() {
  Settings& st = S();
  {
    const SettingsWriteBatch batch;
    for (const Key& k : Keys()) KeyWrite(k, st.current, st.stored);
    SettingDoubleWrite(kSection, "ValueDelta", st.valueDeltaStored, st.valueDelta);
  }
  // What the file holds now.
  StoredFromCurrent();
}

void PlanRegisterTemplateLoad(const char* path) {
  SettingsFileSet(path);
  PlanListSettingsRead(0);
  SettingsFileSet("");
}

void PlanRegisterTemplateSave(const char* path) {
  SettingsFileSet(path);
  SavePlanListSettings();
  SettingsFileSet("");
}

void PlanRegisterTemplateFile(HWND owner, int32_t command) {
  static char filter[80] = "";
  static char title[80] = "";
  if (!filter[0]) {
    std::snprintf(filter, sizeof filter, "%s",
                  ModuleString(821, cp1250::FromUtf8("Tervjegyzék forma sablonok (*.Terv)").c_str()).c_str());
    std::snprintf(title, sizeof title, "%s",
                  ModuleString(822, cp1250::FromUtf8("Tervjegyzék forma sablon állomány kijelölése:.......").c_str())
                      .c_str());
  }
  char ok[32] = "";
  ElSysString(command, ok, sizeof ok);
  if (!ok[0]) std::snprintf(ok, sizeof ok, "%s", cp1250::FromUtf8("Rendben.........").c_str());
  PlanListSettings& s = PlanList();
  char name[260], folder[260];
  std::snprintf(name, sizeof name, "%s", s.SablonName);
  std::snprintf(folder, sizeof folder, "%s", s.SablonPath);
  const std::string filters = std::string(filter) + '\0' + "*.Terv" + '\0' + '\0';
  if (!OpenFileDialogShow(owner, name, folder, 260, filters.c_str(), 1, "Terv", title, ok)) return;
  std::snprintf(s.SablonName, sizeof s.SablonName, "%.255s", name);
  std::snprintf(s.SablonPath, sizeof s.SablonPath, "%.255s", folder);
  const std::string path = std::string(folder) + name;
  if (command == 1831)
    PlanRegisterTemplateSave(path.c_str());
  else
    PlanRegisterTemplateLoad(path.c_str());
}
