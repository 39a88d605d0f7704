// The cover page's page moves.
#include "frame/cover_page_moves.h"

#include "functionwires/page_connect_renumber.h"
#include "planwise/frontleaf_element_commands.h"
#include "plans/page_moves.h"
#include "singleline/single_line_symbols.h"

using namespace modulelib;

void CoverPageMovesInstall(bool install) {
  singleline::PagePlacementHooksSet(PageMoveModuleHooks(), install);
  singleline::CompoundPlacementRemoverSet(install ? RemoveCompoundPlacement : nullptr);
  PageConnectRenumberHooksSet(install);
}
