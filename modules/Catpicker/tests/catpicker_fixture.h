// Test support for the catalogue picker: the two shared records with a qualified-database
// table and system paths on a fresh drive with Segbase started, and a shell whose
// message boxes are recorded and whose manufacturer choice takes the first slot in use.
#pragma once

#include "../../../segbase/tests/segbase_fixture.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/picker_dialogs.h"
#include "record_api.h"
#include "stores/catalogues.h"

namespace catpicker_test {

using namespace catpicker;

constexpr char kMaterials[] = "MaterialDataBase for TarvoCAD VOLMARK V9.3";
constexpr int32_t kMaterialType = 9;

inline std::vector<std::string> g_boxes;
inline int32_t g_answer = 6;
inline int32_t g_select = 2;

struct Records {
  std::unique_ptr<ApplDllVezMu> host = std::make_unique<ApplDllVezMu>();
  std::unique_ptr<modulekit::Ell> ell = std::make_unique<modulekit::Ell>();
  std::unique_ptr<QualifiedDatabaseTable> table = std::make_unique<QualifiedDatabaseTable>();
  uint8_t paths[ELL_SYSTEM_PATHS_SIZE] = {};

  Records() {
    host->RecordLength = 10009;
    std::strcpy(host->VersionText, "V9.11");
    std::strcpy(host->InstallationRoot, "C:\\");
    std::strcpy(ell->VersionText, ELL_VERSION);
    ell->RecordLength = ELL_LENGTH;
    ell->SystemPaths = paths;
    ell->QualifiedTable = reinterpret_cast<uint8_t*>(table.get());
    Path(kPathsCentralFolder, "C:\\Kozponti\\");
    Path(kPathsWorkplaceFolder, "C:\\Munkahely\\");
    Path(kPathsProjectsFolder, "C:\\Projektek\\");
    Path(kPathsManufacturerFolder, "C:\\Gyartoi\\");
    for (QualifiedKindState& state : table->Kind) state.LiftData = -1;
  }
  void Path(int32_t at, const char* text) { std::strcpy(reinterpret_cast<char*>(paths) + at, text); }
  QualifiedDatabaseEntry& Slot(int32_t kind, int32_t slot) {
    return table->Manufacturer[kind - kFirstManufacturerKind][slot];
  }
  void Manufacturer(int32_t kind, int32_t slot, const char* name, int32_t unit) {
    QualifiedDatabaseEntry& e = Slot(kind, slot);
    std::strcpy(e.Name, name);
    e.InUse = 1;
    e.Unit = unit;
  }
};

class CatpickerTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Shell().elString = [](int32_t id, char* buffer, int32_t size) { std::snprintf(buffer, static_cast<size_t>(size), "<%i>", static_cast<int>(id)); };
    for (const char* folder : {"Kozponti", "Munkahely", "Projektek/Minta.All", "Gyartoi"})
      std::filesystem::create_directories(drive_.Linux(folder));
    g_boxes.clear();
    g_answer = 6;
    g_select = 2;
    Selection() = SelectionState{};
    PickerTexts() = Texts{};
    PickerResources() = PickerRc{};
    Selection().host = records_.host.get();
    Selection().ell = records_.ell.get();
    Shell().question = [](HWND, HINSTANCE, int32_t, const char* text, int32_t, int32_t) {
      g_boxes.push_back(cp1250::ToUtf8(text));
      return g_answer;
    };
    // The shell's choice of the kind's manufacturer database: the first slot in use.
    Shell().manufacturerSelect = [](HWND, int32_t kind, int32_t*, char* name, int32_t, int32_t* write) -> int32_t {
      QualifiedKindState* state = KindState(kind);
      for (int32_t slot = 0; slot < QUALIFIED_SLOTS && g_select == 2; ++slot) {
        const QualifiedDatabaseEntry* entry = ManufacturerSlot(kind, slot);
        if (!entry->InUse) continue;
        std::strcpy(name, entry->Name);
        state->SelectedSlot = slot;
        std::memcpy(state->Name, entry->Name, QUALIFIED_NAME_SIZE);
        *write = 1;
        return 2;
      }
      return 0;
    };
  }
  void TearDown() override {
    modulekit::DataBaseUnitCloseQuiet(kOwnUnit);
    ShellReset();
    Selection() = SelectionState{};
    PickerTexts() = Texts{};
    PickerResources() = PickerRc{};
    SegbaseTest::TearDown();
  }
  static void Catalogue(const char* folder) {
    const int16_t levels[5] = {2, 0, 0, 40, 0};
    modulekit::Catalogues().requestKind = modulekit::kCatalogueMaterials;
    ASSERT_EQ(modulekit::MsfDataBaseCreate(kOwnUnit, folder, "Anyagok", levels, kMaterials), 0);
    DataBaseUnitClose(kOwnUnit);
  }
  // CatpickerRc in the installation, and the base bound to the host record, so that the
  // picker can be bound and its dialogs run.
  void ResourcesInstall() {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/CatpickerRc.dll",
                               drive_.Linux("TarvoWin32/Volmark/CatpickerRc.dll"));
    ASSERT_EQ(SetSubMainAdress(records_.host.get()), 0);
  }
  // The base's drawing and paste buffers, as a host has them: static for the run.
  static void BaseBuffersInstall() {
    static RecordBufferDesc drawing{}, paste{};
    if (!drawing.data) {
      ASSERT_EQ(LockPageMemoryAll(&drawing, "Rajz", 1, 131072, 0), 0);
      ASSERT_EQ(LockPageMemoryAll(&paste, "Vago", 1, 131072, 0), 0);
    }
    DrawingDataAdressExt(&drawing, 1);
    PasteDataAdressExt(&paste, 1);
    DrawingDataAdressExt(&drawing, 1);
  }
  int32_t Open(int32_t flags) {
    return CatalogueSourceOpen(nullptr, flags, kKindMaterials, kMaterialType, "Anyagok", kMaterials);
  }

  Records records_;
};


}  // namespace catpicker_test
