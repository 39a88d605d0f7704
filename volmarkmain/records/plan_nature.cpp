// The plan-nature record's XML file: read element by element over the record, every
// attribute with its range and the value a missing one takes, and written whole beside
// the old file, which it replaces only when it was written to the end.
//
// Older files hold two top-level elements (PlanNature, then Realization); the file
// written here wraps both in one root element, which the reader passes over, so both
// forms read alike.
#include "plan_nature.h"

#include <cstdio>
#include <cstring>

#include "frame/xml_file.h"
#include "paths.h"
#include "records_internal.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr char kRoot[] = "UserSettings";
constexpr char kComment[] = "TarvoCAD VOLMARK: Project UserSettings: V9.10.160830";
constexpr int kNameSize = 64;
constexpr int kAttributesSize = 1024;
constexpr int kPathMaximum = 259;

// One tag as the readers see it: an end tag has no attributes; an element that ends with
// "/>" carries its attributes and counts as closed.
struct Tag {
  char name[kNameSize] = {};
  char attributes[kAttributesSize] = {};
  int closing = 0;
  bool End(const char* n) const { return closing && !attributes[0] && std::strcmp(name, n) == 0; }
  bool SelfClosed() const { return closing != 0; }
};

// False at the end of the file.
bool NextTag(Tag& tag) {
  return xml::GetTagWithAttributes(tag.name, &tag.closing, kNameSize, tag.attributes, kAttributesSize) == 0;
}

uint8_t ByteGet(const Tag& tag, const char* name, int fallback, int minimum, int maximum) {
  int32_t value = 0;
  xml::AttribIntGet(tag.attributes, name, &value, fallback, minimum, maximum);
  return static_cast<uint8_t>(value);
}

double DoubleGet(const Tag& tag, const char* name, double fallback, double minimum, double maximum) {
  double value = 0;
  xml::AttribDoubleGet(tag.attributes, name, &value, fallback, minimum, maximum);
  return value;
}

template <size_t N>
void TextGet(const Tag& tag, const char* name, char (&field)[N], int characters, const char* fallback) {
  char value[N] = {};
  xml::AttribTextGet(tag.attributes, name, value, characters + 1, fallback);
  std::memcpy(field, value, N);
}

bool TypeIs(const Tag& tag, const char* type) {
  char value[32] = {};
  xml::AttribTextGet(tag.attributes, "Type", value, sizeof value, "");
  return std::strcmp(value, type) == 0;
}

// Where a reader stopped.
enum class Stop { Plan, Method, PlanNature, FileEnd };

Stop PlanRead(PlanNaturePlan& plan) {
  Tag tag;
  while (NextTag(tag)) {
    if (tag.End("Plan")) return Stop::Plan;
    if (tag.End("Method")) return Stop::Method;
    if (tag.End("PlanNature")) return Stop::PlanNature;
    if (!tag.attributes[0]) continue;
    if (std::strcmp(tag.name, "Datas") == 0) {
      plan.Set = ByteGet(tag, "Set", 1, 0, 1);
      plan.Mode = ByteGet(tag, "Mode", 0, 0, 2);
    } else if (std::strcmp(tag.name, "Layer") == 0) {
      TextGet(tag, "Name", plan.LayerName, 31, "");
      plan.LayerSet = ByteGet(tag, "Set", 0, 0, 2);
    }
  }
  return Stop::FileEnd;
}

void DatasRead(const Tag& tag, PlanNatureMethod& m) {
  m.Mode = ByteGet(tag, "Mode", 0, 0, 3);
  m.Elem = DoubleGet(tag, "Elem", 2.5, 0, 10);
  m.Wire = DoubleGet(tag, "Wire", 2.5, 0, 10);
  m.SameDevice = ByteGet(tag, "SameDevice", 1, 0, 1);
  m.Dispozition = DoubleGet(tag, "Dispozition", 0, 0, 10);
  m.Rail = ByteGet(tag, "Rail", 1, 0, 1);
  m.RailFitting = ByteGet(tag, "RailFitt", 1, 0, 1);
  m.ShortCut = ByteGet(tag, "ShortCat", 1, 0, 1);
  m.ShortCutFitting = ByteGet(tag, "ShortCatFitt", 1, 0, 1);
  m.Change = ByteGet(tag, "Change", 0, 0, 1);
  m.Long = DoubleGet(tag, "Long", 30, 10, 100);
}

// Ends at the closing Method (Stop::Method), the closing PlanNature or the file's end.
Stop MethodRead(int32_t which, PlanNatureMethod& m) {
  Tag tag;
  while (NextTag(tag)) {
    if (tag.End("Method")) return Stop::Method;
    if (tag.End("PlanNature")) return Stop::PlanNature;
    if (std::strcmp(tag.name, "Plan") == 0 && tag.attributes[0] && !tag.SelfClosed()) {
      PlanNaturePlan* plan = TypeIs(tag, "Circiuit")      ? &m.Circuit
                             : TypeIs(tag, "Fitting")     ? &m.Fitting
                             : TypeIs(tag, "Disposition") ? &m.Disposition
                                                          : nullptr;
      if (!plan) continue;
      const Stop stop = PlanRead(*plan);
      if (stop == Stop::Method) return Stop::Method;
      if (stop != Stop::Plan) return stop;
      continue;
    }
    if (!tag.attributes[0]) continue;
    if (std::strcmp(tag.name, "CompareProject") == 0) {
      if (which) TextGet(tag, "Name", m.CompareProject, 32, "");
    } else if (std::strcmp(tag.name, "Datas") == 0) {
      DatasRead(tag, m);
    } else if (std::strcmp(tag.name, "Execute") == 0) {
      m.CostCode = ByteGet(tag, "CostCode", 1, 0, 1);
      m.DeviceTable = ByteGet(tag, "DeviceTable", 0, 0, 1);
      m.DBaseList = ByteGet(tag, "dDBaseList", 0, 0, 1);
      m.ContextRefresh = ByteGet(tag, "ContextRefresh", 1, 0, 1);
    } else if (std::strcmp(tag.name, "Brush") == 0) {
      BrushAttrib brush = m.Brush;
      xml::XmlBrushAttribRead(tag.attributes, brush);
      m.Brush = brush;
    } else if (std::strcmp(tag.name, "Line") == 0 || std::strcmp(tag.name, "CrossLine") == 0) {
      const bool line = std::strcmp(tag.name, "Line") == 0;
      LineAttrib attrib = line ? m.Line : m.CrossLine;
      xml::XmlLineAttribRead(tag.attributes, attrib);
      (line ? m.Line : m.CrossLine) = attrib;
    }
  }
  return Stop::FileEnd;
}

void PlanNatureRead(int32_t which, PlanNatureRecord& record) {
  Tag tag;
  while (NextTag(tag)) {
    // A method of another type is not entered: its content is read at this level and
    // its closing tag ends the reading here.
    if (tag.End("PlanNature") || tag.End("Method")) return;
    if (std::strcmp(tag.name, "Nature") == 0 && tag.attributes[0]) {
      if (which) record.Mode = ByteGet(tag, "Mode", record.Mode, 0, 3);
    } else if (std::strcmp(tag.name, "Method") == 0 && tag.attributes[0] && !tag.SelfClosed()) {
      PlanNatureMethod* method = TypeIs(tag, "BreakDown")      ? &record.BreakDown
                                 : TypeIs(tag, "Construction") ? &record.Construction
                                                               : nullptr;
      if (!method) continue;
      if (MethodRead(which, *method) != Stop::Method) return;
    }
  }
}

void FlagsGet(const Tag& tag, const char* const* names, const uint8_t* defaults, uint8_t* flags, int count) {
  for (int i = 0; i < count; ++i) flags[i] = ByteGet(tag, names[i], defaults[i], 0, 1);
}

// The element's text up to its end tag, cut to the field.
template <size_t N>
void ElementTextRead(char (&field)[N]) {
  char text[1024] = {};
  int found = 0;
  xml::TagTextRead(text, &found, sizeof text);
  std::memset(field, 0, N);
  std::memcpy(field, text, strnlen(text, N - 1));
}

void ChangeRead(const Tag& change, PlanNatureRealization& r) {
  r.ChangeSet = ByteGet(change, "Set", 1, 0, 1);
  r.ChangeMode = ByteGet(change, "Mode", 0, 0, 1);
  TextGet(change, "Sign", r.Sign, 3, "");
  TextGet(change, "Date", r.Date, 15, "");
  if (change.SelfClosed()) return;
  Tag tag;
  while (NextTag(tag)) {
    if (tag.End("Change")) return;
    if (tag.closing) continue;
    if (std::strcmp(tag.name, "Description") == 0) ElementTextRead(r.Description);
    else if (std::strcmp(tag.name, "Boss") == 0) ElementTextRead(r.Boss);
    else if (std::strcmp(tag.name, "Controller") == 0) ElementTextRead(r.Controller);
  }
}

void DataRead(PlanNatureRealization& r) {
  Tag tag;
  while (NextTag(tag)) {
    if (tag.End("Data")) return;
    if (!tag.attributes[0]) continue;
    if (std::strcmp(tag.name, "Change") == 0) {
      ChangeRead(tag, r);
    } else if (std::strcmp(tag.name, "Delete") == 0) {
      r.DeleteSet = ByteGet(tag, "Set", 0, 0, 1);
      r.DeleteLast = ByteGet(tag, "Last", 1, 0, 1);
      // A change record and a deletion exclude each other; the change comes first.
      if (r.DeleteSet == 1 && r.ChangeSet == 1) r.DeleteSet = 0;
    } else if (std::strcmp(tag.name, "Code") == 0) {
      r.CodeSet = ByteGet(tag, "Set", 0, 0, 1);
      TextGet(tag, "Code", r.Code, 24, "");
    } else if (std::strcmp(tag.name, "Nature") == 0) {
      r.NatureSet = ByteGet(tag, "Set", 0, 0, 1);
      TextGet(tag, "Nature", r.Nature, 72, "");
    }
  }
}

constexpr const char* kPlanFlags[9] = {"Register", "Circiuit", "Disposition", "Fitting", "SingleLine",
                                       "Technical", "CableList", "Material", "Places"};
constexpr uint8_t kPlanDefaults[9] = {0, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr const char* kSignDeleteFlags[8] = {"Set", "BreakDown", "Construction", "Automatic",
                                             "Hand", "Mark", "List", "Activ"};
constexpr uint8_t kSignDeleteDefaults[8] = {1, 1, 1, 1, 1, 0, 0, 0};
constexpr const char* kCostCodeFlags[5] = {"Set", "Device", "Cable", "Terminal", "PlaceBoard"};
constexpr uint8_t kCostCodeDefaults[5] = {1, 1, 1, 1, 1};
constexpr const char* kFixedFlags[3] = {"Set", "Cable", "Terminal"};
constexpr uint8_t kFixedDefaults[3] = {1, 1, 1};

void RealizationRead(PlanNatureRealization& r) {
  Tag tag;
  while (NextTag(tag)) {
    if (tag.End("Realization")) return;
    if (!tag.attributes[0]) continue;
    if (std::strcmp(tag.name, "Plan") == 0) {
      FlagsGet(tag, kPlanFlags, kPlanDefaults, r.Plans, 9);
    } else if (std::strcmp(tag.name, "SignDelete") == 0) {
      FlagsGet(tag, kSignDeleteFlags, kSignDeleteDefaults, r.SignDelete, 8);
    } else if (std::strcmp(tag.name, "CostCode") == 0) {
      FlagsGet(tag, kCostCodeFlags, kCostCodeDefaults, r.CostCode, 5);
    } else if (std::strcmp(tag.name, "Fixed") == 0) {
      FlagsGet(tag, kFixedFlags, kFixedDefaults, r.Fixed, 3);
    } else if (std::strcmp(tag.name, "Data") == 0) {
      r.DataSet = ByteGet(tag, "Set", 1, 0, 1);
      if (!tag.SelfClosed()) DataRead(r);
    }
  }
}

// The writer: attributes gathered one by one, each element one call; the first failure
// ends the writing.
class Attributes {
 public:
  Attributes& Int(const char* name, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return Text(name, text);
  }
  Attributes& Real(const char* name, double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    return Text(name, text);
  }
  Attributes& Text(const char* name, const char* value) {
    if (xml::AddAttrib(buffer_, name, value, sizeof buffer_) != 0) failed_ = true;
    return *this;
  }
  template <size_t N>
  Attributes& TextIfSet(const char* name, const char (&field)[N]) {
    char value[N + 1] = {};
    std::memcpy(value, field, strnlen(field, N));
    return value[0] ? Text(name, value) : *this;
  }
  const char* Get() const { return buffer_; }
  bool Failed() const { return failed_; }

 private:
  char buffer_[kAttributesSize] = {};
  bool failed_ = false;
};

bool Empty(const char* name, const Attributes& a) { return !a.Failed() && xml::XmlEmptyElementWrite(name, a.Get()) == 0; }
bool Open(const char* name, const Attributes& a) { return !a.Failed() && xml::Begin(name, a.Get()) == 0; }
bool Close(const char* name) { return xml::End(name, 1) == 0; }

bool FlagsWrite(const char* element, const char* const* names, const uint8_t* flags, int count) {
  Attributes a;
  for (int i = 0; i < count; ++i) a.Int(names[i], flags[i]);
  return Empty(element, a);
}

bool PlanWrite(const char* type, const PlanNaturePlan& plan) {
  return Open("Plan", Attributes().Text("Type", type)) &&
         Empty("Datas", Attributes().Int("Set", plan.Set).Int("Mode", plan.Mode)) &&
         Empty("Layer", Attributes().TextIfSet("Name", plan.LayerName).Int("Set", plan.LayerSet)) &&
         Close("Plan");
}

bool MethodWrite(int32_t which, const char* type, const PlanNatureMethod& m) {
  if (!Open("Method", Attributes().Text("Type", type))) return false;
  char compare[sizeof m.CompareProject + 1] = {};
  std::memcpy(compare, m.CompareProject, strnlen(m.CompareProject, sizeof m.CompareProject));
  if (which && compare[0] && !Empty("CompareProject", Attributes().Text("Name", compare))) return false;
  const LineAttrib line = m.Line, cross = m.CrossLine;
  const BrushAttrib brush = m.Brush;
  return Empty("Datas", Attributes()
                            .Int("Mode", m.Mode)
                            .Real("Elem", m.Elem)
                            .Real("Wire", m.Wire)
                            .Int("SameDevice", m.SameDevice)
                            .Real("Dispozition", m.Dispozition)
                            .Int("Rail", m.Rail)
                            .Int("RailFitt", m.RailFitting)
                            .Int("ShortCat", m.ShortCut)
                            .Int("ShortCatFitt", m.ShortCutFitting)
                            .Int("Change", m.Change)
                            .Real("Long", m.Long)) &&
         Empty("Execute", Attributes()
                              .Int("CostCode", m.CostCode)
                              .Int("DeviceTable", m.DeviceTable)
                              .Int("dDBaseList", m.DBaseList)
                              .Int("ContextRefresh", m.ContextRefresh)) &&
         xml::XmlBrushAttribWrite("Brush", brush) == 0 && xml::XmlLineAttribWrite("Line", line) == 0 &&
         xml::XmlLineAttribWrite("CrossLine", cross) == 0 && PlanWrite("Circiuit", m.Circuit) &&
         PlanWrite("Fitting", m.Fitting) && PlanWrite("Disposition", m.Disposition) && Close("Method");
}

template <size_t N>
bool TextElementWrite(const char* name, const char (&field)[N]) {
  char text[N + 1] = {};
  std::memcpy(text, field, strnlen(field, N));
  if (!text[0]) return true;
  return xml::Begin(name, "") == 0 && xml::WriteStatment(text, 0) == 0 && xml::End(name, 0) == 0;
}

bool ChangeWrite(const PlanNatureRealization& r) {
  Attributes a;
  a.Int("Set", r.ChangeSet).Int("Mode", r.ChangeMode).TextIfSet("Sign", r.Sign).TextIfSet("Date", r.Date);
  if (!r.Description[0] && !r.Boss[0] && !r.Controller[0]) return Empty("Change", a);
  return Open("Change", a) && TextElementWrite("Description", r.Description) && TextElementWrite("Boss", r.Boss) &&
         TextElementWrite("Controller", r.Controller) && Close("Change");
}

bool RealizationWrite(const PlanNatureRealization& r) {
  return Open("Realization", Attributes()) && FlagsWrite("Plan", kPlanFlags, r.Plans, 9) &&
         FlagsWrite("SignDelete", kSignDeleteFlags, r.SignDelete, 8) &&
         FlagsWrite("CostCode", kCostCodeFlags, r.CostCode, 5) && FlagsWrite("Fixed", kFixedFlags, r.Fixed, 3) &&
         Open("Data", Attributes().Int("Set", r.DataSet)) && ChangeWrite(r) &&
         Empty("Delete", Attributes().Int("Set", r.DeleteSet).Int("Last", r.DeleteLast)) &&
         Empty("Code", Attributes().Int("Set", r.CodeSet).TextIfSet("Code", r.Code)) &&
         Empty("Nature", Attributes().Int("Set", r.NatureSet).TextIfSet("Nature", r.Nature)) && Close("Data") &&
         Close("Realization");
}

bool RecordWrite(int32_t which, const PlanNatureRecord& record) {
  return xml::Header() == 0 && xml::Comment(kComment) == 0 && Open(kRoot, Attributes()) &&
         Open("PlanNature", Attributes()) && Empty("Nature", Attributes().Int("Mode", record.Mode)) &&
         MethodWrite(which, "BreakDown", record.BreakDown) &&
         MethodWrite(which, "Construction", record.Construction) && Close("PlanNature") &&
         RealizationWrite(record.Realization) && Close(kRoot);
}

bool PlanNatureFilePath(int32_t which, char* path, int32_t size) {
  char built[MAX_PATH + 64] = {};
  if (which == 0) {
    InsertDriveName("\\TarvoWin32\\UserSettings\\UserSettings.xml", built, sizeof built);
  } else {
    // Without an open project there is no project folder to read or write.
    if (!ProjectNamed(LastProjectName())) return false;
    char folder[kPathsFolderSize + 1] = {};
    std::memcpy(folder, SystemPathsRecord() + kPathsProjectsFolder, kPathsFolderSize);
    char name[kPathsLastProjectSize + 1] = {};
    std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
    std::snprintf(built, sizeof built, "%s%s.All\\UserSettings.xml", folder, name);
  }
  const size_t length = std::strlen(built);
  if (length == 0 || length > kPathMaximum || static_cast<int32_t>(length) >= size) return false;
  std::memcpy(path, built, length + 1);
  return true;
}

}  // namespace
}  // namespace volmark

TARVO_EXPORT void LoadPlanNatureState(int32_t which, PlanNatureRecord* record) {
  char path[MAX_PATH] = {};
  if (!record || !volmark::PlanNatureFilePath(which, path, sizeof path)) return;
  if (!xml::FileExists(path)) return;
  int writable = 0;
  if (xml::OpenRead(path, &writable) != 0) return;
  // The readers work on a copy, so that a file that ends half-way changes nothing but
  // what it held.
  PlanNatureRecord work = *record;
  char name[volmark::kNameSize] = {};
  int closing = 0;
  while (xml::TagNameRead(name, &closing, sizeof name) == 0) {
    if (std::strcmp(name, "PlanNature") == 0) volmark::PlanNatureRead(which, work);
    else if (std::strcmp(name, "Realization") == 0) volmark::RealizationRead(work.Realization);
  }
  xml::Close();
  *record = work;
}

TARVO_EXPORT void SavePlanNatureState(int32_t which, const PlanNatureRecord* record) {
  char path[MAX_PATH] = {};
  if (!record || !volmark::PlanNatureFilePath(which, path, sizeof path)) return;
  // The XML writer writes beside the file and puts it in place only when the document is
  // complete; a record that could not be written whole is dropped, so the old file stays,
  // and the designer hears which file it was, as of any state file.
  if (xml::Open(path) == 0) {
    if (volmark::RecordWrite(which, *record)) {
      if (xml::Close() == 0) return;
    } else {
      xml::XmlDiscard();
    }
  }
  StateFileWriteFailed(path);
}
