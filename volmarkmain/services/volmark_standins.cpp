// The stand-ins of volmark_standins.h: what the shell does while each service is absent.
#include "volmark_standins.h"

#include "clipboard.h"
#include "drawing_settings_record.h"
#include "selection_lists.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

namespace volmark {

BasePageWords BasePageWordsRead() {
  BasePageWords words{0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  const ApplDllVezMu* host = ShellHost();
  if (!host) return words;
  words.pageOpen = host->EditAllowed;
  words.elementsSelected = GetDesignationElemNumber() > 0 ? 1 : 0;
  words.clipboardBaseData = IsDataInBaseClipboard() != 0 ? 1 : 0;
  // The indicator is the translation's on-flag, the first word of its settings.
  words.indicator = host->TranslationSettingsRecord ? host->TranslationSettingsRecord->On : 0;
  return words;
}


// Nothing of these is kept yet, so nothing is written or cleared.
void MarkerHooksClear() {}


void NewerDataVersionWarningReset() {}

// The base keeps no difference record yet: there is no field to fill.
void DifferenceUserNameSet(const char*) {}

}  // namespace volmark
