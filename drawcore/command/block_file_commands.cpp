// The load-block and save-as-block commands: the toolbar button held down while the
// file dialog is open, the block file read or written by the database, and a loaded
// block's placement started as a command; and the block-layer pairing with the
// controls of the dialogs that show it.
#include <cstdint>

#include "../base/base.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "block_commands.h"
#include "block_dialogs.h"
#include "block_file.h"
#include "block_place.h"
#include "command_sequencer.h"
#include "message_box.h"
#include "placement_commands.h"
#include "toolbar_state.h"
#include "win32.h"

namespace drawcmd {
namespace {

using drawbase::Host;

constexpr int32_t kLoadButton = 323;

bool g_LoadRunning = false;

bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// The save-as-block command once its dialog has chosen the block path.
int32_t SaveChosen() {
  const char* path = Host()->BlockPath;
  if (FileExists(path) && BoxQuestion(26, path, MB_YESNO) == IDNO) return 7;
  SaveBlokk_RetegValogat();
  const int32_t result = SaveBlokkData(path);
  SaveBlkFName();
  return result;
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT int32_t SaveBlokkFile(void) {
  IniLastBlkFName();
  if (BlokkSaveBox(Host()->MainWindowHandle) != 1) return 0;
  return SaveChosen();
}

TARVO_EXPORT int32_t SaveBlokkDesignationFile(void) {
  IniLastBlkFName();
  if (BlokkSaveDesignationBox(Host()->MainWindowHandle) != 0) return 0;
  return SaveChosen();
}

TARVO_EXPORT int32_t LoadBlokkFile(HWND owner, int32_t flag) {
  if (g_LoadRunning) {
    drawbase::BaseBox(owner, drawbase::BaseString(121), "TarvoCAD V10.1", MB_ICONSTOP);
    return 0;
  }
  PressedToolBar(kLoadButton);
  g_LoadRunning = true;
  IniLastBlkFName();
  drawbase::UserStateValues& user = drawbase::UserValues();
  user.BlokkRotationNegated = -user.BlokkRotation;
  const int32_t chosen = BlokkLoadBox(owner);
  EnabledToolBarExact(kLoadButton);
  g_LoadRunning = false;
  if (chosen != 1) return 0;

  SetNewBlokkFlag(reinterpret_cast<void*>(1));
  user.BlokkRotation = -user.BlokkRotationNegated;
  const char* path = Host()->BlockPath;
  const HANDLE probe = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) {
    BoxQuestion(25, path, 0);
    return 0;
  }
  CloseHandle(probe);
  SaveBlkFName();
  if (flag != 0) return 1;
  if (Host()->BlockMirrorFlags & 3) drawdb::MirroredFrameSet();
  BlockPlaceCommand();
  CommandProcessing();
  return 1;
}

TARVO_EXPORT void BlokkReteg_ParositasIni(HWND dialog) {
  enum { kByName = 11027, kAllActive = 11028, kAllActiveGroup = 11029, kPairingList = 11030 };
  if (dialog) {
    const int32_t mode = Host()->BlockLayerPairingMode;
    const bool layered = drawdb::BlockLayerNameCount() > 0;
    if (layered) CheckRadioButton(dialog, kByName, kAllActiveGroup, kByName + (mode < 0 || mode > 2 ? 0 : mode));
    else CheckRadioButton(dialog, kByName, kAllActiveGroup, kAllActive);
    EnableWindow(GetDlgItem(dialog, kByName), layered);
    EnableWindow(GetDlgItem(dialog, kAllActive), TRUE);
    EnableWindow(GetDlgItem(dialog, kAllActiveGroup), TRUE);
    EnableWindow(GetDlgItem(dialog, kPairingList), layered && mode == 0);
  }
  drawdb::BlockPairingBuild();
}
