// The cable lists module's choices among the ways of the shared module code.
#include "shared_variants.h"

#include "frame/combo_history.h"
#include "frame/name_lists.h"

void CableListSharedVariantsSet() {
  ComboHistoryRemovedTextSet(ComboHistoryRemovedText::kCleared);
  DataNameListCutListsConvertedSet(false);
}
