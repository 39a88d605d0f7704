// The cover page's page moves.
#include "cover_page_moves.h"

#include "plans/page_moves.h"
#include "single_line_symbols.h"

void CoverPageMovesInstall(bool install) { PagePlacementHooksSet(PageMoveModuleHooks(), install); }
