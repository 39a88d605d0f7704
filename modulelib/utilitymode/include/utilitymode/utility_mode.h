// The utility data mode of the open project: an ordinary single-line project (0), one
// drawn for the DUNO utility's BELIX registry (1) or for the QXV group's PELO/SORAN data
// (2). Worked out once at the module start from the project's identification and the
// stamps of the device and single-line symbol catalogues, which must agree.
#pragma once

#include <cstdint>

#include "win32.h"

namespace utilitymode {

constexpr int32_t kUtilityModeNone = 0;
constexpr int32_t kUtilityModeBelix = 1;
constexpr int32_t kUtilityModePelo = 2;

// The stamp texts of element 1 of level 0: segment 4 of the device catalogue, segment
// 2 of the single-line symbol catalogue (which carries the symbol id limit after it).
constexpr char kBelixStamp[] = "DUNO Zrt. BELIX: V2.00";
constexpr char kPeloStamp[] = "PELO SORAN Zrt.: V1.00";
constexpr char kBelixV1Stamp[] = "DUNO Zrt. BELIX: V1.00";
constexpr int32_t kCatalogueStampSize = 23;
constexpr int32_t kSymbolStampSize = 25;
constexpr int32_t kDeviceStampSegment = 4;
constexpr int32_t kSymbolStampSegment = 2;

// The catalogues' files and identifications in the catalogue data folder.
constexpr char kDeviceCatalogueName[] = "Keszulek";
constexpr char kDeviceCatalogueIdentification[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";
constexpr char kSymbolCatalogueName[] = "Monoline";
constexpr char kSymbolCatalogueIdentification[] = "SingleSymbolData for TarvoCAD VOLMARK V8.4";
constexpr int32_t kDeviceCatalogueUnit = 2;
constexpr int32_t kSymbolCatalogueUnit = 5;

// Messages: a catalogue that does not open, a stamp segment that cannot be read.
constexpr int32_t kDeviceCatalogueNotOpened = 2001;
constexpr int32_t kDeviceStampNotRead = 2002;
constexpr int32_t kSymbolCatalogueNotOpened = 2006;
constexpr int32_t kSymbolStampNotRead = 2007;

// The module's witnesses of the mode: only ever set while the module stays loaded.
struct UtilityModeState {
  int32_t DeviceCatalogueBelixStamp = 0;
  int32_t SymbolCatalogueBelixStamp = 0;
  int32_t DeviceCataloguePeloStamp = 0;
  int32_t SymbolCataloguePeloStamp = 0;
  int32_t ProjectBelixIdentified = 0;
  int32_t ProjectPeloIdentified = 0;
  int32_t mode = 0;
  int16_t UtilitySymbolIdLimit = 0;
};
UtilityModeState& UtilityMode();
// The module's folder of the device and single-line symbol catalogues (256 bytes), the
// one the project opening sets; a utility project's start sets it again.
char* CatalogueDataFolder();

// With skipIdentification set the project is not asked again and the folder is used as
// it stands (the project manager's conversion sets it itself).
void UtilityDataModeIni(int32_t skipIdentification);
// 0 when both catalogues of the open project's own ".All" folder carry the V1.00 BELIX
// stamp (on the project pages only), 1 otherwise.
int32_t AllFolderV1StampCheck();
// The mode, or 0 whenever a field rather than the project's pages is open.
int32_t UtilityDataMode();
// The utility commands of the loaded module menu and the toolbar, by the host's edit
// switch.
void UtilityMenuItemsEnable(HMENU menu);

// Whether a stamp buffer holds exactly the text (zero-terminated within the buffer).
bool CatalogueStampIs(const char* buffer, int32_t size, const char* stamp);

}  // namespace utilitymode
