// The entry's work and the command table: the host record checked, the resource library
// and help file taken, the command started by its id.
#include <cstring>

#include "construction_commands.h"
#include "dimension_commands.h"
#include "dimens_module.h"
#include "message_box.h"
#include "paths.h"

using namespace qvdimens;

namespace {

// Starts the command of the table; false for an id the table does not hold.
bool CommandStart(int16_t id) {
  // The whole range goes to one function, which receives the id to tell the seven commands apart:
  // 8213 becomes MeretModositIni(8213) and never reaches the switch.
  if (id >= 8210 && id <= 8216) {
    MeretModositIni(id);
    return true;
  }
  // The result of the started step is dropped, so true means only that the id is known, not that
  // the command succeeded.
  switch (id) {
    case 19001: HosszMeretIni(1, 1); return true;
    case 19002: HosszMeretIni(0, 1); return true;
    case 19003: HosszMeretIni(1, 0); return true;
    case 19004: HosszMeretIni(0, 0); return true;
    case 19005: SugarMeretIni(1); return true;
    case 19006: SugarMeretIni(0); return true;
    case 19007: IvSzogMeretIni(); return true;
    case 19008: EgyenesekSzogeMeretIni(); return true;
    case 19009: PontokSzogeMeretIni(); return true;
    case 19021: PontSzerkElhelyezIni(); return true;
    case 19022: PontSzerkModIni(); return true;
    case 19023: PontSzerkTavIni(); return true;
    case 19024: PontSzerkTavOsztasIni(); return true;
    case 19040: LineSzerkSzogIni(); return true;
    case 19041: LineSzerkKetPontIni(); return true;
    case 19042: LineSzerkMerolegesIni(); return true;
    case 19043: LineSzerkParhuzamIni(); return true;
    case 19044: LineSzerkSzogOsztasIni(); return true;
    case 19045: LineSzerkPontKorIni(); return true;
    case 19046: LineSzerkKorMerErIni(); return true;
    case 19047: LineSzerkKetKorIni(); return true;
    case 19048: LineSzerkSavIni(); return true;
    case 19061: CircSzerkKetPontEgyIni(); return true;
    case 19062: CircSzerkPontKorEgyIni(); return true;
    case 19063: CircSzerkKozepPontKorIni(); return true;
    case 19064: CircSzerkAtloPontKorIni(); return true;
    case 19065: CircSzerkKetKorEgyenesIni(); return true;
    case 19066: CircSzerkHaromKorIni(); return true;
    // Four ids share one entry, so the id has to be passed on; the other cases need none because
    // each has its own function or fixed arguments.
    case 19067:
    case 19068:
    case 19069:
    case 19070: CircSzerkSugarCmd(id); return true;
    case 19081: MatrixSzerkesztIni(); return true;
    case 19090: MultiFillIni(); return true;
    case 19082: MatrixIvSzerkesztIni(); return true;
    default: return false;
  }
}

}  // namespace

// Returns false only for a refused host record or a resource library that does not load. The
// module state is filled before CommandStart, because the first step runs inside that call.
bool qvdimens::DimensionCommandStart(ApplDllVezMu* host, int32_t commandId) {
  // The order matters: null is tested before any field is read, and the length before the version
  // text is compared.
  if (!host || host->RecordLength != APPL_DLL_VEZ_MU_LENGTH ||
      std::strncmp(host->VersionText, APPL_DLL_VEZ_MU_VERSION, sizeof host->VersionText) != 0) {
    // Module() is still untouched here, so this exit needs no DimensModulExit, unlike the failed
    // library load below.
    BoxQuestion(142, "DimensionMain", 16);
    if (host) PostMessageA(host->MainWindowHandle, WM_COMMAND, 104, 0);
    return false;
  }
  DimensModule& m = Module();
  m.host = host;
  SetSystemHelpName("ReveRozara", m.helpPath, sizeof m.helpPath);
  // Chain mode and the point count are cleared on each start, so that a command begins without
  // points counted earlier.
  m.chainMode = false;
  m.pointCount = 0;
  char rcPath[260];
  SetSystemRcName("\\TarvoWin32\\Qv_Dimens", rcPath, sizeof rcPath);
  m.resources = LoadLibraryA(rcPath);
  if (!m.resources) {
    BaseMessageBox(host->MainWindowHandle, rcPath, "LoadLibrary ERROR", 0);
    DimensModulExit();
    return false;
  }
  m.chainSpacing = CurrentStyle().rowSpacing / DrawingScale();
  // Only the low word counts: 0x14A75 and 0x4A75 both give 19061. A low word above 32767 turns
  // negative and matches no case.
  m.commandId = static_cast<int16_t>(commandId & 0xFFFF);
  // An unknown id releases the module again, yet the result stays true.
  if (!CommandStart(m.commandId)) DimensModulExit();
  return true;
}
