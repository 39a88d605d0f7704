// The page list of the list pages.
#include "pages/list_page_moves.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "pages/list_page_store.h"
#include "pages/rowlister_list_pages.h"
#include "pages/list_unit.h"
#include "marked_plans.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_lock.h"
#include "plans/page_moves.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// What became of a move whose page could not be read or stored ("%s" the page).
constexpr int kInsertUndone = 1230, kInsertStopped = 1231, kSwapUndone = 1232, kSwapStopped = 1233,
              kDeleteStopped = 1234, kDeleteUndone = 1236, kInsertNoRoom = 1237,
              kParkedUnread = 1238, kParkedLeftQuestion = 1239;

ApplDllVezMu* Host() { return ModuleHost(); }

// The module's text `id` with the page number ("%s").
std::string PageText(int id, int displayNumber) {
  char number[16];
  std::snprintf(number, sizeof number, "%i", displayNumber);
  const std::string format = ModuleString(id, "%s", 512);
  char text[640];
  std::snprintf(text, sizeof text, format.c_str(), number);
  return text;
}

// The current drawing stored as `page` as a change, whatever its records say. False
// when a drawing was not stored (an empty page only leaves no file behind): a written
// drawing is no longer marked changed, whatever the page shell answers for a pending
// element.
bool StoreAsChanged(int page) {
  rewind_record();
  const bool empty = next_record(252, 1) == 0;
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  if (drawing && drawing->position) drawing->position->changed = 1;
  if (ApplDllVezMu* host = Host()) host->ChangeCountWord = 2;
  rowlister::PageNumberRegister(page);
  if (ApplDllVezMu* host = Host()) host->ChangeCountWord = -1;
  if (drawing && drawing->position && drawing->position->changed == 0) return true;
  std::string folder, name;
  return empty && rowlister::PageFileNameMake(page, &folder, &name) &&
         GetFileAttributesA((folder + name).c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void rowlister::PageNotStoredTell(HWND owner, int id, int page) {
  const std::string text = PageText(id, page + ListPageOffset());
  ModuleShell().messageBox(owner, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

ListPageMoveState& ListPageMoves() {
  static ListPageMoveState state;
  return state;
}

int rowlister::ShowPageInsertDialog(HWND owner) { return InsertPages(owner); }

int rowlister::ShowPageSelectDialog(HWND owner) { return SwapPages(owner); }

void rowlister::ListPageMovesInstall() {
  PageMoveRange& range = PageMoveModuleRange();
  range.parked = kListPageParked;
  range.filePath = [](int page, char* path) {
    std::string folder, name;
    if (!rowlister::PageFileNameMake(page, &folder, &name) || folder.size() + name.size() >= 512) return false;
    std::snprintf(path, 512, "%s%s", folder.c_str(), name.c_str());
    return true;
  };
  range.store = StoreAsChanged;
  range.loadedWhole = [] { return rowlister::LastPageDrawingRead() != 0; };
  range.countsSave = [] { rowlister::PageCountsSave(); };
  range.moved = [] { ListPageMoves().listChanged = 1; };
  using Outcome = PageMoveOutcome;
  const std::pair<Outcome, int> texts[] = {
      {Outcome::InsertUndone, kInsertUndone}, {Outcome::InsertStopped, kInsertStopped},
      {Outcome::SwapUndone, kSwapUndone},     {Outcome::SwapStopped, kSwapStopped},
      {Outcome::DeleteStopped, kDeleteStopped}, {Outcome::DeleteUndone, kDeleteUndone},
      {Outcome::InsertNoRoom, kInsertNoRoom}, {Outcome::ParkedUnread, kParkedUnread},
      {Outcome::ParkedLeft, kParkedLeftQuestion}};
  for (const auto& [outcome, id] : texts) range.texts[static_cast<int>(outcome)] = id;
  // The title blocks of the pages that move are loaded through the page services, as
  // every page switch of the list pages loads them.
  PageMoveModuleHooks().stampLoad = [](int kind, int page, int switchBuffer) {
    ProjectServices().stampFileLoad(kind, page, switchBuffer);
    return 0;
  };
}
