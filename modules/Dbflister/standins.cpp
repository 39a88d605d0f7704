#include "standins.h"

#include "cp1250.h"
#include "plans/error_log.h"

int TerminalDbfRecordsStandIn(DbaseWriter&) {
  HibaNaplo(0, "Sorkapocs dBASE lista: a kapocssorok csatlakozási helyeinek beolvasása még nem készült el, "
               "a lista rekordok nélkül készül."_cp);
  return 0;
}
