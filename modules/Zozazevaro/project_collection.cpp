#include "project_collection.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "project_inventory.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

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

void BuildPlanFileName(const char* name, const char* extension, char* out) {
  char base[kFieldPathSize];
  FieldFilePathMake(name, "", base);
  std::snprintf(out, kFieldPathSize, "%.200s-%i.%.16s", base, static_cast<int>(CurrentFieldState().subNumber),
                extension ? extension : "");
}
