// The utility data mode: the project's identification and the catalogue stamps read at
// the module start, and the utility commands of the module menu that they enable.
#include "utilitymode/utility_mode.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;

namespace utilitymode {

namespace {

constexpr int32_t kProjectPages = 255;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kCatalogueKindDevice = 6;
constexpr int32_t kCatalogueKindSymbols = 3;
// Offsets of the system paths record under `Ell`.
constexpr int32_t kPathsSystemDataFolder = 18;
constexpr int32_t kPathsProjectFolder = 146;
constexpr int32_t kPathsProjectName = 848;
constexpr int32_t kPathsFolderSize = 64;
constexpr int32_t kPathsProjectNameSize = 33;
// The utility commands: the BELIX export and enclosed devices, the PELO/SORAN dialog,
// each as its toolbar button and as the module menu's item (the export and the dialog
// have a menu id of their own), and the item greyed in an ordinary build of the menu.
struct UtilityCommand {
  int32_t button;
  int32_t menuItem;
};
constexpr UtilityCommand kBelixExportCommand = {14606, 13501};
constexpr UtilityCommand kBelixEnclosedCommand = {14659, 14659};
constexpr UtilityCommand kPeloDialogCommand = {14608, 13401};
constexpr int32_t kOtherUtilityCommand = 14607;

void Tell(int32_t id) {
  const ApplDllVezMu* host = ModuleGlobalsRecord().host;
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleGlobalsRecord().resource, id, "", kStopIcon, 0);
}

std::string PathsText(int32_t offset, int32_t size) {
  const Ell* ell = ModuleGlobalsRecord().ell;
  if (!ell || !ell->SystemPaths) return {};
  const char* text = reinterpret_cast<const char*>(ell->SystemPaths + offset);
  return std::string(text, strnlen(text, static_cast<size_t>(size)));
}

// The folder as the catalogue paths are made of it: ending with a backslash, as the
// shell's own paths to the utility centre's files are.
void FolderSet(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  char* out = CatalogueDataFolder();
  const size_t length = std::min(folder.size(), sizeof Catalogues().dataDirectory - 1);
  std::memcpy(out, folder.data(), length);
  out[length] = 0;
}

bool OnProjectPages() { return CurrentProjectSettings().currentField == kProjectPages; }

int32_t DeviceCatalogueOpen() {
  return MsfDataBaseOpen(kDeviceCatalogueUnit, CatalogueDataFolder(), kCatalogueKindDevice, kDeviceCatalogueName,
                         kDeviceCatalogueIdentification, 1);
}

int32_t SymbolCatalogueOpen() {
  return MsfDataBaseOpen(kSymbolCatalogueUnit, CatalogueDataFolder(), kCatalogueKindSymbols, kSymbolCatalogueName,
                         kSymbolCatalogueIdentification, 1);
}

enum class Stamp { kRead, kAbsent, kUnreadable };

// The stamp segment into a zero-filled buffer of `size`. A catalogue made before its
// element had the stamp segment carries no stamp: that is no read error.
Stamp StampRead(int32_t unit, int32_t segment, char* buffer, int32_t size) {
  std::memset(buffer, 0, static_cast<size_t>(size));
  int segments = 0;
  if (DataBaseGetSegmens(unit, 0, 1, &segments, nullptr, 0) >= 0 && segments < segment) return Stamp::kAbsent;
  int read = 0;
  return DataBaseSegmensRead(unit, 0, 1, segment, buffer, size, &read) >= 0 ? Stamp::kRead : Stamp::kUnreadable;
}

void MenuItemByEdit(HMENU menu, const UtilityCommand& command, int32_t edit) {
  DisabledVOLMARKToolBar(command.button, edit == 0 ? 1 : 0);
  if (menu)
    EnableMenuItem(menu, static_cast<UINT>(command.menuItem), MF_BYCOMMAND | (edit == 0 ? MF_GRAYED : MF_ENABLED));
}

}  // namespace

UtilityModeState& UtilityMode() {
  static UtilityModeState state;
  return state;
}

char* CatalogueDataFolder() { return Catalogues().dataDirectory; }

bool CatalogueStampIs(const char* buffer, int32_t size, const char* stamp) {
  const size_t length = std::strlen(stamp);
  return static_cast<size_t>(size) > length && std::memcmp(buffer, stamp, length + 1) == 0;
}

void UtilityDataModeIni(int32_t skipIdentification) {
  UtilityModeState& s = UtilityMode();
  if (!skipIdentification) {
    const int32_t identified = GetSingleLineProjectIndent();
    Ell* ell = ModuleGlobalsRecord().ell;
    if (ell) ell->SingleLineProjectKind = identified;
    if (identified == kUtilityModeBelix || identified == kUtilityModePelo) {
      const std::string centre =
          ell ? std::string(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder))
              : std::string();
      FolderSet(!centre.empty() ? centre : PathsText(kPathsSystemDataFolder, kPathsFolderSize));
      if (identified == kUtilityModeBelix) s.ProjectBelixIdentified = 1;
      else s.ProjectPeloIdentified = 1;
    }
  }
  if (DeviceCatalogueOpen() < 0) {
    Tell(kDeviceCatalogueNotOpened);
    return;
  }
  char device[kCatalogueStampSize];
  const Stamp deviceStamp = StampRead(kDeviceCatalogueUnit, kDeviceStampSegment, device, sizeof device);
  if (deviceStamp == Stamp::kUnreadable) {
    Tell(kDeviceStampNotRead);
  } else if (CatalogueStampIs(device, sizeof device, kBelixStamp)) {
    s.DeviceCatalogueBelixStamp = 1;
  } else if (CatalogueStampIs(device, sizeof device, kPeloStamp)) {
    s.DeviceCataloguePeloStamp = 1;
  }
  DataBaseUnitClose(kDeviceCatalogueUnit);
  if (SymbolCatalogueOpen() < 0) {
    Tell(kSymbolCatalogueNotOpened);
    return;
  }
  char symbols[kSymbolStampSize];
  const Stamp symbolStamp = StampRead(kSymbolCatalogueUnit, kSymbolStampSegment, symbols, sizeof symbols);
  if (symbolStamp == Stamp::kUnreadable) {
    Tell(kSymbolStampNotRead);
  } else if (symbolStamp == Stamp::kRead) {
    if (CatalogueStampIs(symbols, kCatalogueStampSize, kBelixStamp)) s.SymbolCatalogueBelixStamp = 1;
    else if (CatalogueStampIs(symbols, kCatalogueStampSize, kPeloStamp)) s.SymbolCataloguePeloStamp = 1;
    std::memcpy(&s.UtilitySymbolIdLimit, symbols + kCatalogueStampSize, sizeof s.UtilitySymbolIdLimit);
  }
  DataBaseUnitClose(kSymbolCatalogueUnit);
  if (s.DeviceCatalogueBelixStamp && s.SymbolCatalogueBelixStamp && s.ProjectBelixIdentified)
    s.mode = kUtilityModeBelix;
  else if (s.DeviceCataloguePeloStamp && s.SymbolCataloguePeloStamp && s.ProjectPeloIdentified)
    s.mode = kUtilityModePelo;
}

int32_t AllFolderV1StampCheck() {
  if (!OnProjectPages()) return 1;
  FolderSet(PathsText(kPathsProjectFolder, kPathsFolderSize) + PathsText(kPathsProjectName, kPathsProjectNameSize) +
            ".All\\");
  if (DeviceCatalogueOpen() < 0) {
    Tell(kDeviceCatalogueNotOpened);
    return 1;
  }
  char device[kCatalogueStampSize];
  const Stamp deviceStamp = StampRead(kDeviceCatalogueUnit, kDeviceStampSegment, device, sizeof device);
  if (deviceStamp == Stamp::kUnreadable) {
    Tell(kDeviceStampNotRead);
  } else if (!CatalogueStampIs(device, sizeof device, kBelixV1Stamp)) {
    DataBaseUnitClose(kDeviceCatalogueUnit);
    return 1;
  }
  DataBaseUnitClose(kDeviceCatalogueUnit);
  if (SymbolCatalogueOpen() < 0) {
    Tell(kSymbolCatalogueNotOpened);
    return 1;
  }
  char symbols[kSymbolStampSize];
  const Stamp symbolStamp = StampRead(kSymbolCatalogueUnit, kSymbolStampSegment, symbols, sizeof symbols);
  if (symbolStamp == Stamp::kUnreadable) Tell(kSymbolStampNotRead);
  DataBaseUnitClose(kSymbolCatalogueUnit);
  return symbolStamp == Stamp::kRead && CatalogueStampIs(symbols, kCatalogueStampSize, kBelixV1Stamp) ? 0 : 1;
}

int32_t UtilityDataMode() {
  if (!OnProjectPages()) return 0;
  const int32_t mode = UtilityMode().mode;
  return mode > 0 ? mode : 0;
}

void UtilityMenuItemsEnable(HMENU menu) {
  const UtilityModeState& s = UtilityMode();
  const ApplDllVezMu* host = ModuleGlobalsRecord().host;
  const int32_t edit = host ? host->EditAllowed : 0;
  if (s.DeviceCatalogueBelixStamp && s.SymbolCatalogueBelixStamp) {
    MenuItemByEdit(menu, kBelixExportCommand, edit);
    MenuItemByEdit(menu, kBelixEnclosedCommand, edit);
  } else if (s.DeviceCataloguePeloStamp && s.SymbolCataloguePeloStamp && s.ProjectPeloIdentified) {
    MenuItemByEdit(menu, kPeloDialogCommand, edit);
  } else if (menu) {
    EnableMenuItem(menu, static_cast<UINT>(kOtherUtilityCommand), MF_BYCOMMAND | MF_GRAYED);
  }
}

}  // namespace utilitymode
