#include "project_collection.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "docoutput/attached_documents.h"
#include "cp1250.h"
#include "docfiles/plan_file_name.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "docoutput/project_inventory.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "plandata/technical_plan_database.h"
#include "plandata/field_groups.h"
#include "docoutput/doc_output_state.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "segbase.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace docoutput {

namespace {

constexpr int kHeaderSize = 2302;
constexpr const char* kCatalogueKinds[] = {"Keretek",  "Rezevovo", "Monoline", "Duvezido", "Szekreny",
                                           "Keszulek", "Sorkapoc", "Kabelek",  "Anyagok"};
constexpr const char* kTitleBlocks[] = {"AramElso_1",  "Aram_2",     "AramKesz_2",  "AramKabel_2",
                                        "Monoline_1",  "Monoline_2", "Szerel_1",    "Szerel_2",
                                        "Duvezido_1",  "Duvezido_2", "Vuderav_1",   "Vuderav_2",
                                        "AdatLista_1", "AdatLista_2", "Lista_1",    "Lista_2"};
constexpr const char* kChannelTemplates[] = {
    "ChanelAnyalyze.Sta",    "ChanelSablon.Sta",     "ChanelPlaceSablon.Sta", "ChanelCombSablon.Sta",
    "ChanelTableSablon.Sta", "ChanelGrafik.Sta",     "ChanelPlaceGrafik.Sta", "ChanelCombGrafik.Sta",
    "ChanelTableGrafik.Sta", "ChanelWayGrafik.Sta"};
constexpr const char* kTerminalMakers[] = {"Weidmuller", "WAGO", "Phoenix_Contact"};

// The description of a rule: the module's string, or its default where the resource
// library has none.
std::string Text(int id, const char* fallback) {
  char text[128] = "";
  if (HINSTANCE resources = ModuleResourceInstance())
    if (LoadStringA(resources, static_cast<UINT>(id), text, sizeof text) > 0) return text;
  return fallback;
}

std::string ProjectFolder() {
  char folder[MAX_PATH];
  ProjectFolderPath(folder, sizeof folder);
  return folder;
}

// The plan kinds' display names in the electrical text block, by their slots there:
// the shell fills the block from its string table when it starts.
struct KindName {
  int offset;
  const char* fallback;
};
constexpr KindName kPlanRegisterName{301, "Tervjegyzék"}, kCircuitNames[4] = {
    {345, "Áramutas terv (1)"}, {367, "Bekötési terv (2)"}, {392, "Áramútterv, tervlapos (3)"},
    {426, "Áramútterv, sávos (4)"}};
// The block holds the mounting places' layout pages' name first (482), their fitting
// pages' second (508), as the project tree names its nodes.
constexpr KindName kLayoutName{482, "Elrendezési tervlapok"}, kFittingName{508, "Szerelési tervlapok"},
    kSingleLineName{532, "Egyvonalas tervek"}, kGeneralName{558, "Műszaki tervek"},
    kCablePlanName{583, "Kábeltervek"}, kMaterialListName{604, "Anyagkiírások"};

std::string KindDisplayName(const KindName& kind) { return ElectricalBlockText(kind.offset, kind.fallback); }

void Mark(const std::string& name, int16_t flags, const std::string& description) {
  InventoryMark((ProjectFolder() + name).c_str(), flags, description.c_str());
}

// The list file name held at byte 1 of a 59-byte list state record.
std::string StateListName(const char* stateFile) {
  uint8_t record[59] = {};
  LoadDataState((ProjectFolder() + stateFile).c_str(), record, sizeof record);
  return std::string(reinterpret_cast<const char*>(record + 1), strnlen(reinterpret_cast<const char*>(record + 1), 58));
}

template <size_t N>
void NameTake(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, N - 1));
}

void NamesDefault(MaterialListNames* names) {
  NameTake(names->cables, "Kabelok");
  NameTake(names->devices, "Keszulekek");
  NameTake(names->others, "EgyebAnyagok");
}

}  // namespace

int32_t MaterialListHeaderRead(const char* path, MaterialListNames* names) {
  NamesDefault(names);
  std::vector<uint8_t> header(kHeaderSize, 0);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD got = 0;
  ReadFile(file, header.data(), kHeaderSize, &got, nullptr);
  CloseHandle(file);
  const struct {
    const char* identification;
    size_t length;             // the header's own length
    size_t cables;             // where its three names lie
  } kKnown[] = {
      {"TarvoCAD VOLMARK V9.10 Anyaglista file!", 2302, 1574},
      {"TarvoCAD VOLMARK V6.00 Anyaglista file!", 858, 638},
      {"TarvoCAD VOLMARK V7.00 Anyaglista file!", 1048, 812},
  };
  const char* text = reinterpret_cast<const char*>(header.data());
  for (const auto& known : kKnown) {
    const size_t length = std::strlen(known.identification);
    if (got < known.length || std::memcmp(text, known.identification, length + 1) != 0) continue;
    // The names are 22-byte texts in a row; a name without its end is cut.
    char name[22];
    for (int n = 0; n < 3; ++n) {
      std::memcpy(name, text + known.cables + 22 * static_cast<size_t>(n), sizeof name);
      name[21] = 0;
      NameTake(n == 0 ? names->cables : (n == 1 ? names->devices : names->others), name);
    }
    return 1;
  }
  return 0;
}

void CollectProjectFileStatistics() {
  const std::string project = FieldProject().projectName;
  const std::string data = Text(1143, "Projekt adatbázis"_cp);
  Mark(project + ".Let", PfProject | PfDatabase, data);
  Mark(project + ".sqlite", PfProject | PfDatabase | PfCompressed, data);
  Mark(project + ".Sta", PfProject, Text(1144, "Projekt állapot"_cp));
  Mark(project + ".Srk", PfProject, Text(1145, "Szerelési hely beállítások"_cp));
  for (const char* kind : kCatalogueKinds) {
    Mark(std::string(kind) + ".Msf", PfProject | PfDatabase, Text(1146, "Projekt törzsadatbázis"_cp));
    Mark(std::string(kind) + ".Sta", PfProject, Text(1147, "Törzsadat kiválasztás állapota"_cp));
    Mark(std::string(kind) + ".Ini", PfProject, Text(1148, "Beállítások"_cp));
  }
  Mark("Segbase.Ini", PfProject, Text(1148, "Beállítások"_cp));
  Mark("Cegjel.dat", PfProject, Text(1149, "Cégjel"_cp));
  Mark("GrfSymbol.Dat", PfProject, Text(1150, "Grafikus szimbólumok"_cp));
  for (const char* block : kTitleBlocks) Mark(std::string(block) + ".Emb", PfProject, Text(1151, "Rajzpecsét"_cp));
  Mark("UserSettings.ini", PfProject, Text(1152, "Projekt felhasználói beállítások"_cp));
  for (const char* maker : kTerminalMakers)
    Mark(std::string(maker) + "-Terminal.Term", PfProject | PfDatabase,
         static_cast<const char*>("'Gyártói' sorkapocs tartozék kiválasztás beállítások"_cp));
}

void CollectListStateFiles() {
  const std::string lists = Text(1137, "Anyaglista"), cables = Text(1138, "Kábellista"_cp);
  Mark("AnyagLista.Sta", PfProject, Text(1136, "Anyaglista állapot"_cp));
  const std::string materials = StateListName("AnyagLista.Sta");
  MaterialListNames names;
  NamesDefault(&names);
  if (!materials.empty()) {
    Mark(materials + ".Lis", PfProject, lists);
    MaterialListHeaderRead((ProjectFolder() + materials + ".Lis").c_str(), &names);
  }
  Mark(std::string(names.cables) + ".Kab", PfProject, cables);
  Mark(std::string(names.devices) + ".Kes", PfProject, Text(1139, "Készüléklista"_cp));
  Mark(std::string(names.others) + ".Mis", PfProject, Text(1140, "Egyéb anyagok listája"_cp));
  Mark("Cableroll.Sta", PfProject, Text(1141, "Kábellisták állapota"_cp));
  const std::string cableList = StateListName("Cableroll.Sta");
  if (!cableList.empty()) Mark(cableList + ".Kab", PfProject, cables);
  for (const char* name : kChannelTemplates) Mark(name, PfProject, cables);
}

namespace {

constexpr int16_t kNoPlan = static_cast<int16_t>(PfNoPlanPart | PfDeletable);
constexpr int16_t kRemade = static_cast<int16_t>(PfRemade | PfDeletable);
constexpr int16_t kRemadeDatabase = static_cast<int16_t>(PfRemade | PfDatabase | PfDeletable);

bool Stopped() { return ProjectInventory().stopWord != 0; }

std::string FieldFolder() {
  char folder[kFieldPathSize];
  FieldDirectoryGet(folder);
  return std::string(folder) + "\\";
}

void FieldMark(const std::string& name, int16_t flags, const std::string& description) {
  InventoryMark((FieldFolder() + name).c_str(), flags, description.c_str());
}

bool PlanUndefined() {
  const char* name = PlanData().record.planName;
  return name[0] == 0 || std::strcmp(name, "?") == 0;
}

// The pages of the current page store, each under its page file name.
void PagesMark(int16_t flags, const char* kindName, const char* placeText) {
  for (int page = 1; page <= PageList().currentCount && !Stopped(); ++page) {
    char folder[256], name[256];
    if (!PageFileNameMake(page, folder, name)) return;
    char description[160];
    if (placeText)
      std::snprintf(description, sizeof description, "%s: '%s/%i.' - %s", kindName, placeText, page,
                    Text(1155, "grafikus lap").c_str());
    else
      std::snprintf(description, sizeof description, "%s: '%i.' - %s", kindName, page, Text(1155, "grafikus lap").c_str());
    InventoryMark((std::string(folder) + name).c_str(), flags, description);
  }
}

void StoreLoad(void (*select)()) {
  select();
  SelectedKindPlanDataLoad();
  PageCountsLoad();
}

// A plan named "?" is a plan only where the field has the content its kind depends on;
// a kind that depends on no content (layout, fitting, cable plan, material list) has
// no plan under that name.
int16_t PlanFlags(int32_t contentBit, int32_t content) {
  const char* name = PlanData().record.planName;
  if (name[0] == 0) return kNoPlan;
  if (std::strcmp(name, "?") == 0 && !(contentBit && (content & contentBit))) return kNoPlan;
  return PfProject;
}

// The field's plan database opened (0), with the general plans' page stores on its unit.
int PlanDatabaseOpen(int write) {
  const int result = OpenTechnicalPlanDatabase(nullptr, 0, write);
  if (result == 0) CurrentPageStoreSelector().technicalPlanUnit = kPlanDatabaseUnit;
  return result;
}

void GeneralPlansMark() {
  const std::string database = FieldFolder() + "Vuderav.Dat";
  int16_t databaseFlags = PfDeletable;
  if (GetFileAttributesA(database.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (PlanDatabaseOpen(0) != 0) {
      ProjectInventory().stopWord = 1;
      return;
    }
    SelectGeneralPlanPages(1);
    ReadTechnicalPlanIndex(0);
    const TechnicalPlanState& plans = TechnicalPlans();
    bool anyDefined = false;
    for (int i = 0; i < plans.count && i < kTechnicalPlanMaximum && !Stopped(); ++i) {
      SelectGeneralPlanPages(plans.numbers[i]);
      SelectedKindPlanDataLoad();
      PageCountsLoad();
      const bool defined = !PlanUndefined() && PageList().currentCount > 0;
      anyDefined |= defined;
      const int16_t flags = defined ? int16_t(PfProject) : kNoPlan;
      const std::string kind = KindDisplayName(kGeneralName);
      PagesMark(flags, kind.c_str(), PlanData().record.planName);
      char description[160];
      std::snprintf(description, sizeof description, "%s: '%s' - %s", kind.c_str(), PlanData().record.planName,
                    Text(1172, "kábelezési fájl"_cp).c_str());
      for (const auto& [name, extension] : {std::pair{"KabelList", "Kab"}, {"PlaceList", "Chn"}, {"ChanelList", "Chn"}}) {
        char path[kFieldPathSize];
        BuildPlanFileName(name, extension, path);
        InventoryMark(path, flags, description);
      }
    }
    databaseFlags = plans.count <= 0 ? int16_t(PfDeletable) : (anyDefined ? int16_t(PfProject | PfDatabase) : kNoPlan);
    CloseTechnicalPlanDatabase();
  }
  InventoryMark(database.c_str(), databaseFlags, Text(1171, "Általános tervek adatbázisa"_cp).c_str());
}

bool PlaceInUse(const PlaceRecord& r) { return r.order > 0 && r.planned != 0; }

std::string PlaceText(const PlaceRecord& r) {
  const std::string place(r.name, strnlen(r.name, sizeof r.name));
  if (r.field == 0) return "+" + place;
  char designation[18] = {};
  std::memcpy(designation, ProjectFieldNames().designation[r.field - 1], 17);
  std::string text = "=";
  text.append(designation).append("+").append(place);
  return text;
}

// What the walk over a field's page stores tells of each store: the flags its pages
// get, whether the store has a plan of its own (the circuit pages follow the cover's),
// whether its element must first be given the plan segments, its kind and place texts.
struct PlanStore {
  int16_t flags;
  bool ownPlan;
  bool plainElement;
  const char* kindName;
  const char* placeText;
};

// Each page store of the open field, current in turn with its plan data and counts
// loaded: the plan register, the circuit cover and the circuit pages, the single-line
// pages, the layout and then the fitting pages of the places in use, the cable plan and
// the material list. The clean-up marks the pages by it and empties the same stores'
// indexes, so both always agree on which pages belong to no plan.
template <typename Visit>
void FieldPlanStores(int32_t content, Visit visit) {
  StoreLoad(SelectPlanRegisterPages);
  visit(PlanStore{PlanFlags(1, content), true, true, KindDisplayName(kPlanRegisterName).c_str(), nullptr});
  if (Stopped()) return;
  SelectCircuitPlanPages(1);
  SelectedKindPlanDataLoad();
  PageCountsLoad();
  const int16_t circuitFlags = PlanFlags(1, content);
  visit(PlanStore{circuitFlags, true, false, KindDisplayName(kCircuitNames[0]).c_str(), nullptr});
  for (int kind = 2; kind <= 4 && !Stopped(); ++kind) {
    SelectCircuitPlanPages(kind);
    PageCountsLoad();
    visit(PlanStore{circuitFlags, false, false, KindDisplayName(kCircuitNames[kind - 1]).c_str(), nullptr});
  }
  if (Stopped()) return;
  StoreLoad(SelectSingleLinePlanPages);
  visit(PlanStore{PlanFlags(2, content), true, false, KindDisplayName(kSingleLineName).c_str(), nullptr});
  const std::string layoutName = KindDisplayName(kLayoutName), fittingName = KindDisplayName(kFittingName);
  for (bool layout : {true, false}) {
    const PlaceStore& places = Places();
    for (int index = 0; index < places.count && !Stopped(); ++index) {
      const PlaceRecord r = places.records[static_cast<size_t>(index)];
      if (!PlaceInUse(r)) continue;
      if (layout) SelectLayoutPlanPages(index + 1);
      else SelectFittingPlanPages(index + 1);
      SelectedKindPlanDataLoad();
      PageCountsLoad();
      const std::string place = PlaceText(r);
      visit(PlanStore{PlanFlags(0, 0), true, false, layout ? layoutName.c_str() : fittingName.c_str(), place.c_str()});
    }
  }
  if (Stopped()) return;
  StoreLoad(SelectCablePlanPages);
  visit(PlanStore{PlanFlags(0, 0), true, true, KindDisplayName(kCablePlanName).c_str(), nullptr});
  StoreLoad(SelectMaterialListPlanPages);
  visit(PlanStore{PlanFlags(0, 0), true, true, KindDisplayName(kMaterialListName).c_str(), nullptr});
}

// The current store's index emptied: no plan data, no pages, no titles. A store without
// pages has nothing to empty.
void StorePagesReset(const PlanStore& store) {
  if (PageList().currentCount <= 0) return;
  const PageStoreSelector& s = CurrentPageStoreSelector();
  if (store.plainElement) {
    int have = 0;
    int lengths[32];
    if (DataBaseGetSegmens(s.unit, s.level, s.element, &have, lengths, 32) == 0 && have < 4)
      DataBaseSetSegmens(s.unit, s.level, s.element, 4);
  }
  if (store.ownPlan) DataBaseSegmensWrite(s.unit, s.level, s.element, s.planDataSegment, "", 0);
  if (PageList().currentCount > 0) {
    PageList().currentCount = 0;
    PageCountsSave();
  }
  DataBaseSegmensWrite(s.unit, s.level, s.element, s.titleLengthSegment, "", 0);
  DataBaseSegmensWrite(s.unit, s.level, s.element, s.titleSegment, "", 0);
  FieldUnitWritten();
}

// The empty general plans taken out of the field's plan database while more than one
// remains; the current plan becomes the first of the index.
void GeneralPlansReset() {
  if (PlanDatabaseOpen(1) != 0) return;
  SelectGeneralPlanPages(1);
  ReadTechnicalPlanIndex(0);
  TechnicalPlanState& plans = TechnicalPlans();
  bool removed = false, lastEmpty = false;
  for (int i = 0; i < plans.count && i < kTechnicalPlanMaximum && !Stopped();) {
    const int number = plans.numbers[i];
    SelectGeneralPlanPages(number);
    SelectedKindPlanDataLoad();
    PageCountsLoad();
    const bool empty = PlanUndefined() || PageList().currentCount <= 0;
    if (!empty) {
      ++i;
      continue;
    }
    if (plans.count <= 1) {
      lastEmpty = true;
      break;
    }
    DataBaseDeleteElem(CurrentPageStoreSelector().unit, 1, number);
    PlanNumberMoveToEnd(i, plans.count - 1);
    --plans.count;
    removed = true;
  }
  if ((removed || lastEmpty) && plans.count > 0) {
    FieldStateRecord& state = CurrentFieldState();
    state.subNumber = plans.numbers[0];
    state.pageNumber = 1;
    state.changed = 1;
    WriteTechnicalPlanIndex();
    FieldStateSave(state);
  }
  CloseTechnicalPlanDatabase();
}

// The data lists of the database lists module: its list unit "DataList.Dat" in the
// folder "List\\" keeps each of the six list groups in its element of level 1, with the
// plan data in segment 1, the page counts in 2 and the title length and titles in 3
// and 4; the pages are page files of the list page kind with the group as sub-number.
constexpr int kDataListUnit = 14;
constexpr int kDataListGroups = 6;

std::string DataListFolder() { return ProjectFolder() + "List\\"; }

// Makes a list group's pages current for the page store routines; the kind, the
// sub-number and the selector are put back as they were when it goes.
class DataListStore {
 public:
  DataListStore()
      : selector_(CurrentPageStoreSelector()), kindIndex_(PageList().kindIndex), currentCount_(PageList().currentCount),
        firstPage_(PageList().firstPage), freeCount_(PageList().freeCount), total_(PageList().total),
        kind_(CurrentFieldState().pageKind), subNumber_(CurrentFieldState().subNumber),
        plan_(std::make_unique<PlanDataState>(PlanData())) {
    std::memcpy(counts_, PageList().counts, sizeof counts_);
  }
  ~DataListStore() {
    PageListState& list = PageList();
    CurrentPageStoreSelector() = selector_;
    list.kindIndex = kindIndex_;
    list.currentCount = currentCount_;
    list.firstPage = firstPage_;
    list.freeCount = freeCount_;
    list.total = total_;
    std::memcpy(list.counts, counts_, sizeof counts_);
    CurrentFieldState().pageKind = kind_;
    CurrentFieldState().subNumber = subNumber_;
    PlanData() = *plan_;
  }
  DataListStore(const DataListStore&) = delete;
  DataListStore& operator=(const DataListStore&) = delete;

  void Select(int group) {
    PageStoreSelector& s = CurrentPageStoreSelector();
    s.unit = kDataListUnit;
    s.level = 1;
    s.element = group;
    s.planDataSegment = 1;
    s.countSegment = 2;
    s.titleLengthSegment = 3;
    s.titleSegment = 4;
    s.titleIndexSegment = 0;  // segment 5 holds the group's page selection, not difference words
    PageList().kindIndex = 0;
    CurrentFieldState().pageKind = kPlanKindDataLists;
    CurrentFieldState().subNumber = static_cast<int16_t>(group);
    SelectedKindPlanDataLoad();
    PageCountsLoad();
  }

 private:
  PageStoreSelector selector_;
  int kindIndex_, currentCount_, firstPage_, freeCount_, total_;
  int16_t counts_[kPageKinds] = {};
  uint8_t kind_;
  int16_t subNumber_;
  std::unique_ptr<PlanDataState> plan_;
};

std::string DataListGroupName(int group) {
  static const char* const kNames[kDataListGroups] = {"Rajzkeretek", "Áramutas szimbólumok", "Egyvonalas szimbólum",
                                                      "Elrendezés szimbólum", "Szekrények", "Készülékek"};
  return Text(300 + group, cp1250::FromUtf8(kNames[group - 1]).c_str()).substr(0, 20);
}

}  // namespace

int32_t FieldContentScan() {
  int32_t bits = 0;
  const int unit = FieldUnit().unit;
  auto saved = std::make_unique<ApparatusStore>(Apparatus());
  LetterListStore& lists = LetterLists();
  SignCodesRead(unit);
  const int32_t codes = lists.codeCount;
  std::vector<int16_t> groups;
  for (int c = 0; c < codes; ++c) groups.push_back(lists.codes[c].group);
  for (int16_t group : groups) {
    if (Stopped()) break;
    SignNumbersRead(unit, group);
    std::vector<int32_t> devices;
    for (int n = 0; n < lists.numberCount; ++n)
      if (const int32_t device = lists.numbers[n].apparatus; device > 0) devices.push_back(device);
    for (int32_t device : devices) {
      if (Stopped()) break;
      if (ApparatusRecordRead(unit, device, 1, 1) < 0) continue;
      const ApparatusStore& a = Apparatus();
      if (a.record.singleLineSymbol > 0 && a.record.singleLinePage != 0)
        bits |= a.record.singleLinePageKind == 1 ? 1 : 2;
      for (int i = 0; i < kApparatusSymbols && !(bits & 1); ++i)
        if (a.terminals.placement[i].state > 0) bits |= 1;
      for (int i = 0; i < a.record.symbolCount && i < kApparatusSymbols && !(bits & 1); ++i)
        if (a.symbols.symbol[i].placed > 0) bits |= 1;
    }
  }
  Apparatus() = *saved;
  return bits;
}

void CollectFieldFiles() {
  FieldMark("Mezo.Sta", PfProject, Text(1157, "Mező állapot"_cp));
  // A field that keeps title blocks of its own has them in its folder; another field's
  // copies there are foreign to it.
  const int own = FieldUnit().currentField;
  if (own >= 1 && own <= kFieldSlots && ProjectFieldNames().titleBlockField[own - 1] == own) {
    const std::string blocks = Text(1158, "Saját rajzpecsét"_cp);
    for (const char* block : kTitleBlocks) FieldMark(std::string(block) + ".Emb", PfProject, blocks);
  }
  const struct {
    const char* name;
    int16_t flags;
    int id;
    const char* text;
  } kWorkFiles[] = {
      {"Selected.Inf", PfProject | PfDatabase, 1159, "Kijelölt lapok"},
      {"Place.Inf", kRemade, 1160, "Szerelési helyek munkafájl"},
      {"BusWire.Inf", kRemade, 1161, "Gyűjtősín munkafájl"},
      {"FitConnect.Inf", kRemade, 1162, "Szerelési kapcsolatok munkafájl"},
      {"PageWire.Inf", kRemade, 1163, "Lap vezetékek munkafájl"},
      {"Aparat.Inf", kRemadeDatabase, 1164, "Készülékek munkafájl"},
      {"PlaceAparat.Inf", PfProject | PfDatabase, 1165, "Elhelyezett készülékek"},
      {"Conection.Inf", kRemadeDatabase, 1166, "Kapcsolatok munkafájl"},
      {"ConectPoint.Inf", PfProject | PfDatabase, 1167, "Csatlakozási pontok"},
      {"ConectPlace.Inf", PfProject | PfDatabase, 1168, "Csatlakozási helyek"},
      {"JunctionList.Inf", PfProject | PfDatabase, 1169, "Csatlakozások"},
      {"Materials.Lis", PfProject | PfDatabase, 1137, "Anyaglista"},
      {"Document.Dat", PfProject | PfDatabase, 1170, "Dokumentumok"},
  };
  for (const auto& w : kWorkFiles) FieldMark(w.name, w.flags, Text(w.id, cp1250::FromUtf8(w.text).c_str()));
  FieldMark("Junction.Inf", PfProject | PfDatabase, Text(1169, "Csatlakozások"_cp) + " [V7.00]");
  MarkAttachedDocumentFilesUsed([](const char* path, const char* label) { InventoryMark(path, PfProject, label); });
  if (Stopped()) return;
  GeneralPlansMark();
  if (Stopped()) return;

  const int field = FieldUnit().currentField;
  // The module has one field unit: the field open before goes.
  if (FieldUnit().fieldOpen) FieldUnitClose();
  if (CurrentFieldOpen(nullptr, field) != 0) {
    ProjectInventory().stopWord = 1;
    return;
  }
  PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  PlaceOrderIndexBuild();
  const int32_t content = FieldContentScan();
  FieldMark("Mezo.Dat", PfProject | PfDatabase, Text(1156, "Mező adatbázis"_cp));
  FieldPlanStores(content, [](const PlanStore& store) { PagesMark(store.flags, store.kindName, store.placeText); });
  // The cable files of the fields that own a place of this field.
  uint8_t owners[255] = {};
  PlaceFieldsMark(owners);
  const std::string cables = Text(1173, "Mezők közötti kábelek"_cp);
  for (int owner = 1; owner < 255 && !Stopped(); ++owner) {
    if (!owners[owner]) continue;
    char designation[18] = {};
    std::memcpy(designation, ProjectFieldNames().designation[owner - 1], 17);
    char description[128];
    std::snprintf(description, sizeof description, "%s: '[%i.] =%s'", cables.c_str(), owner, designation);
    FieldMark("Kabelok." + std::to_string(owner), PfProject, description);
  }
  FieldMark("Kabelok.000", kRemade, cables);
  FieldUnitClose();
}

namespace {

// The data-list folder as the data lists build it: the folder of the list page kind,
// in the project or in a central data-list folder; the module's setting is put back.
std::string DataListWalkFolder() {
  FieldProjectState& project = FieldProject();
  const int kept = project.pageKind;
  project.pageKind = kPlanKindDataLists;
  char folder[kFieldPathSize];
  FieldDirectoryGet(folder);
  project.pageKind = kept;
  return std::string(folder) + "\\";
}

// The collection's state line on the mark-all button, which it stands on until the
// collection ends and the button gets its own text back.
void CollectionStatus(const std::string& text) {
  if (HWND dialog = ProjectInventory().dialog) SetDlgItemTextA(dialog, 32120, text.c_str());
}

void FieldStatus(int field) {
  char designation[18] = {};
  std::memcpy(designation, ProjectFieldNames().designation[field - 1], 17);
  char line[96];
  std::snprintf(line, sizeof line, "%.8s: '[%i.] =%s'", Text(20621, "Mező"_cp).c_str(), field, designation);
  CollectionStatus(line);
}

}  // namespace

int32_t IsSeparatelyWalkedFolder(const char* path) {
  std::string wanted = path;
  for (char& c : wanted)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const auto same = [&wanted](std::string folder) {
    for (char& c : folder)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return folder == wanted;
  };
  if (same(DataListWalkFolder())) return 1;
  const int current = FieldUnit().currentField;
  int32_t found = 0;
  for (int index = 0; index < 255 && !found; ++index) {
    if (FieldState(index) != 2) continue;
    FieldUnit().currentField = index + 1;
    if (same(FieldFolder())) found = 1;
  }
  FieldUnit().currentField = current;
  return found;
}

void CollectDataListFiles() {
  const std::string folder = DataListFolder();
  InventoryMark((folder + "DataList.Sta").c_str(), kRemade, Text(1153, "Adatlista állapot"_cp).c_str());
  InventoryMark((folder + "DataList.Dat").c_str(), kRemadeDatabase, Text(1154, "Adatlista adatbázis"_cp).c_str());
  if (GetFileAttributesA((folder + "DataList.Dat").c_str()) == INVALID_FILE_ATTRIBUTES) return;
  if (DataBaseUnitOpen(kDataListUnit, (folder + "DataList.Dat").c_str(), 0) < 0) return;
  {
    DataListStore store;
    const std::string listWord = Text(1131, "Adatlista"), pageWord = Text(1155, "grafikus lap");
    for (int group = 1; group <= kDataListGroups && !Stopped(); ++group) {
      store.Select(group);
      const int16_t flags = PlanUndefined() ? static_cast<int16_t>(kNoPlan | PfRemade) : kRemade;
      const std::string name = DataListGroupName(group);
      for (int page = 1; page <= PageList().currentCount && !Stopped(); ++page) {
        char ignored[kFieldPathSize], file[kFieldPathSize];
        if (!PageFileNameMake(page, ignored, file)) break;
        char description[160];
        std::snprintf(description, sizeof description, "%s '%s-%i.' - %s", listWord.c_str(), name.c_str(), page,
                      pageWord.c_str());
        InventoryMark((folder + file).c_str(), flags, description);
      }
    }
  }
  DataBaseUnitClose(kDataListUnit);
}

void ProjectInventoryCollect() {
  ProjectInventoryState& s = ProjectInventory();
  s.counters = InventoryCounters{};
  s.stopWord = 0;
  InventoryClear();
  if (s.rowsCleared) s.rowsCleared();
  const std::string project = ProjectFolder();
  InventoryWalkFolder(project.c_str(), "", 0, 1);
  if (!Stopped()) CollectProjectFileStatistics();
  if (!Stopped()) InventoryWalkFolder(DataListWalkFolder().c_str(), "List\\", -1, 0);
  if (!Stopped()) CollectDataListFiles();
  if (!Stopped()) CollectListStateFiles();
  const int current = FieldUnit().currentField;
  const auto fieldCollect = [&](int field) {
    if (Stopped()) return;
    FieldStatus(field);
    FieldUnit().currentField = field;
    const std::string folder = FieldFolder();
    const std::string relative = folder.substr(project.size());
    InventoryWalkFolder(folder.c_str(), relative.c_str(), field, 0);
    if (!Stopped()) CollectFieldFiles();
  };
  if (FieldState(254) == 2) fieldCollect(255);
  for (int index = 0; index < 254; ++index)
    if (FieldState(index) == 2) fieldCollect(index + 1);
  CollectionStatus(Text(1142, "Mindet törlésre"_cp));
  if (FieldUnit().fieldOpen) FieldUnitClose();
  FieldUnit().currentField = current;
  if (current > 0) CurrentFieldOpen(nullptr, current);
}

namespace {

// The list groups whose plan is not defined lose their page index: the plan data, the
// page count and the titles, in the data-list database opened for writing.
void DataListPagesReset() {
  const std::string path = DataListFolder() + "DataList.Dat";
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  const int opened = DataBaseUnitOpen(kDataListUnit, path.c_str(), 1);
  if (opened < 0) return;
  if (opened != 0) {  // open for reading only: nothing is emptied
    DataBaseUnitClose(kDataListUnit);
    return;
  }
  {
    DataListStore store;
    for (int group = 1; group <= kDataListGroups && !Stopped(); ++group) {
      store.Select(group);
      if (!PlanUndefined() || PageList().currentCount <= 0) continue;
      const PageStoreSelector& s = CurrentPageStoreSelector();
      DataBaseSegmensWrite(s.unit, s.level, s.element, s.planDataSegment, "", 0);
      PageList().counts[0] = 0;
      DataBaseSegmensWrite(s.unit, s.level, s.element, s.countSegment, PageList().counts, sizeof PageList().counts);
      DataBaseSegmensWrite(s.unit, s.level, s.element, s.titleLengthSegment, "", 0);
      DataBaseSegmensWrite(s.unit, s.level, s.element, s.titleSegment, "", 0);
    }
  }
  DataBaseUnitClose(kDataListUnit);
}

}  // namespace

void ResetUndefinedPlanPages() {
  ProjectInventoryState& inventory = ProjectInventory();
  if (!(inventory.settings & kClearNoPlan)) return;
  if (inventory.dialog) SetDlgItemTextA(inventory.dialog, 32324, Text(1198, "Oldalindexek tisztítása..."_cp).c_str());
  const int current = FieldUnit().currentField;
  const int kind = CurrentFieldState().pageKind;
  const std::string fieldWord = Text(20621, "Mező"_cp);
  const auto reset = [&](int field) {
    if (Stopped()) return;
    {
      char line[256];
      std::snprintf(line, sizeof line, "%s: '[%i.] =%.17s' %.37s %.37s", fieldWord.c_str(), field,
                    ProjectFieldNames().designation[field - 1], ProjectFieldTitles().title[field - 1],
                    ProjectFieldTitles().title2[field - 1]);
      if (inventory.dialog) SetDlgItemTextA(inventory.dialog, 32225, line);
    }
    if (FieldUnit().fieldOpen) FieldUnitClose();
    if (CurrentFieldOpen(nullptr, field) != 0) {
      inventory.stopWord = 1;
      return;
    }
    PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
    PlaceOrderIndexBuild();
    const int32_t content = FieldContentScan();
    FieldPlanStores(content, [](const PlanStore& store) {
      if (store.flags == kNoPlan) StorePagesReset(store);
    });
    if (!Stopped()) GeneralPlansReset();
    FieldUnitClose();
  };
  DataListPagesReset();
  // The common part's plans as well: the collection gives their pages to the deletion
  // in the same way.
  if (FieldState(254) == 2) reset(255);
  for (int index = 0; index < 254 && !Stopped(); ++index)
    if (FieldState(index) == 2) reset(index + 1);
  if (FieldUnit().fieldOpen) FieldUnitClose();
  FieldUnit().currentField = current;
  if (current > 0 && CurrentFieldOpen(nullptr, current) == 0) CurrentFieldState().pageKind = static_cast<uint8_t>(kind);
}

int32_t PlanNumberMoveToEnd(int32_t from, int32_t to) {
  TechnicalPlanState& plans = TechnicalPlans();
  const int32_t n = std::min<int32_t>(plans.count, kTechnicalPlanMaximum);
  if (from == to || from < 0 || to < 0 || from >= n || to >= n) return 1;
  const int16_t moved = plans.numbers[from];
  if (from < to) std::memmove(&plans.numbers[from], &plans.numbers[from + 1], sizeof(int16_t) * (to - from));
  else std::memmove(&plans.numbers[to + 1], &plans.numbers[to], sizeof(int16_t) * (from - to));
  plans.numbers[to] = moved;
  return 0;
}

}  // namespace docoutput
