// The strip editor's steps that wait for the layout module's terminal row code.
#include "frame/module_log.h"
#include "strip_content_list.h"
#include "strip_editor.h"
#include "terminal_catalogue_state.h"
#include "terminal_strip_rows.h"

namespace {
constexpr int32_t kNotAvailableText = 1399, kInfoIcon = 64;
bool& RebuildTold() {
  static bool told = false;
  return told;
}
}  // namespace

void StripRowsRebuildStandIn(HWND owner, int32_t) {
  ModuleSystemLog("Strip step not available", "StripRowsRebuild");
  if (RebuildTold()) return;
  RebuildTold() = true;
  const terminalcatalogue::CatalogueGlobals& g = terminalcatalogue::Globals();
  if (g.box) g.box(owner, g.resources, kNotAvailableText, "", kInfoIcon, 0);
}

void StripRowsRebuildNoticeReset() { RebuildTold() = false; }

// The picture cell keeps the row's background until the layout module draws it.
void StripRowPictureDrawStandIn(int32_t, const RECT&, HDC, HDC) {}
