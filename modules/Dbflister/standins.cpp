#include "standins.h"

#include "cp1250.h"
#include "plans/error_log.h"

int ConnectionPlaceFileStandIn(int) {
  HibaNaplo(0, "Sorkapocs dBASE lista: a kapocssorok áthidalásai, sínezései, lamellái és tartozékai még "
               "nem kerülnek a listába."_cp);
  return 0;
}

TerminalMarkCodes TerminalMarkCodesStandIn(const ConnectionPointEntry&) { return TerminalMarkCodes{}; }
