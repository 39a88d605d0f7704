// The cable lists module's choices among the ways of the shared module code.
#include "shared_variants.h"

#include "cable_catalogue_check.h"
#include "frame/combo_history.h"
#include "frame/name_lists.h"
#include "stores/cable_file.h"
#include "stores/project_settings.h"

using namespace modulekit;

void CableListSharedVariantsSet() {
  ComboHistoryRemovedTextSet(ComboHistoryRemovedText::kCleared);
  DataNameListCutListsConvertedSet(false);
  CableRecordDefaultsCheckSet(CableCatalogueVersionCheck);
  ProjectSettingsLastBlockClearedSet(true);
}
