// The stand-ins of volmark_standins.h: what the shell does while each service is absent.
#include "volmark_standins.h"

namespace volmark {

// No page is loaded while the base keeps no page words.
BasePageWords BasePageWordsRead() { return BasePageWords{0, -1, 0, 0, 0, 0, 0, 0, 0, 0}; }


// Nothing of these is kept yet, so nothing is written or cleared.
void MarkerHooksClear() {}


void NewerDataVersionWarningReset() {}

// The base keeps no difference record yet: there is no field to fill.
void DifferenceUserNameSet(const char*) {}

}  // namespace volmark
