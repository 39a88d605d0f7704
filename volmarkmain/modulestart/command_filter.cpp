// The sub-system command filter: the graphic base asks before each command of its own
// whether it may run it; the electrical help; the running module's announcement that
// it handles the remaining commands itself.
#include <algorithm>
#include <iterator>

#include "base_command_ids.h"
#include "message_box.h"
#include "routewise/routewise_link.h"
#include "explorer/explorer.h"
#include "modulestart_internal.h"
#include "projecttree/projecttree.h"
#include "context/shell_context.h"
#include "designation.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

namespace volmark {
namespace {

// Commands of the base that run while the electrical shell is loaded.
constexpr int32_t kLetThrough[] = {
    103,   300,   301,   302,   306,   311,   312,   361,   363,   364,   365,   366,   395,
    397,   399,   400,   509,   510,   511,   621,   622,   650,   651,   654,   1008,  1011,
    1016,  1017,  8001,  8004,  8009,  8020,  8022,  8062,  8072,  8082,  8204,  8206,  8217,
    8218,  21002, 21004, 29201, 29216, 29219, 32135, 32145, 32146};
// Refused silently while the master data library was started last: it owns them then.
constexpr int32_t kMasterDataOwned[] = {610, 612, 613, 614, 615, 1001, 1003, 1007, 11010, 32032};

bool Listed(const int32_t* begin, const int32_t* end, int32_t command) {
  return std::find(begin, end, command) != end;
}

bool InRange(int32_t command, int32_t first, int32_t last) { return command >= first && command <= last; }

int32_t Refuse() {
  MessageBeep(MB_OK);
  return 1;
}

}  // namespace

int32_t CommandFilter(int32_t command, LPARAM lParam) {
  if (command == kExplorerOpenCommand) {
    ExplorerOpen();
    return 1;
  }
  // A command that comes while the project tree loads its pages comes back later.
  if (HideProjectTreePages(command)) return 1;
  if (ProjectTreeCommand(command)) return 1;
  if (command == 15001) {
    ::DesignationWindowClear(0);
    ExplorerSetupBox(ShellMainWindow());
    return 1;
  }
  if (command == 15002) {
    ExplorerDeviceAttributeBox();
    return 1;
  }
  if (command == IDM_BASE_EXIT || command == IDM_BASE_HELP || command == IDM_VOLMARK_ABOUT) return 0;
  if (!ShellUserSelected()) return Refuse();
  if (Listed(std::begin(kLetThrough), std::end(kLetThrough), command) || InRange(command, 31999, 32007) ||
      InRange(command, IDM_VOLMARK_PROJECT_MANAGER, IDM_VOLMARK_MASTER_DATA) || command == IDM_VOLMARK_CABLE_LAYING ||
      command == IDM_VOLMARK_STATION_BUS)
    return 0;
  if (command == IDM_BASE_OPEN || command == IDM_BASE_SAVE_AS) return Refuse();
  if (Running().command == IDM_VOLMARK_MASTER_DATA &&
      Listed(std::begin(kMasterDataOwned), std::end(kMasterDataOwned), command))
    return 1;
  if (InRange(command, 29001, 29022) || InRange(command, 29246, 29257) || command == IDM_BASE_REPEAT_LAST ||
      command == IDM_BASE_REPEAT_KEY)
    return 0;
  // A request to execute (2049) goes to the running module as it is: handing it to the
  // link again would post it anew for ever.
  if (command == 2048) {
    RoutewiseRequestAccept(reinterpret_cast<const char*>(lParam));
    return 0;
  }
  if (command == 2049) return 0;
  if (Running().mainGrafik) return 0;
  MessageBeep(MB_OK);
  MessageLine(1004, ShellResources());
  return 1;
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t SubsSystemOk(WPARAM commandId, LPARAM lParam) {
  return CommandFilter(static_cast<int32_t>(LOWORD(commandId)), lParam);
}

TARVO_EXPORT int32_t SubsSystemHelp(void) {
  HtmlHelpA(GetDesktopWindow(), HelpSystemFile(), HH_DISPLAY_TOPIC, 0);
  return 0;
}

TARVO_EXPORT MainGrafikFunkction SetMainGrafikFunkction(MainGrafikFunkction callback) {
  Running().mainGrafik = callback;
  return callback;
}
