// The opening of field =J01 of the sample for the copy-area runs of the cover page
// module: a bus bar of the bus wire "S1" drawn on the field's single-line page and stored
// in the single-line module, then the field's cover page opened in its module.
#pragma once

#include <string>

inline std::string J01BusBarThenCoverPageSteps() {
  return "answer box \"Menti\" no\n"
         "command 8802\nwait idle\n"
         "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 5 click 7\nwait idle\n"
         "answer dialog KorvezetekListaBox click 1614 click 1\n"
         "answer dialog KorvezetekNevBox set 10033 \"S1\" set 1617 \"20 kV gyűjtősín\" click 1\n"
         "command 10034\nwait idle\n"
         "answer dialog KorvezetekValasztBox select 10034 0 click 1\n"
         "command 13606\n"
         "mouse click left 250 225 drawing\nmouse click left 350 226 drawing\nkey escape\nwait idle\n"
         "command 1003\ncommand 101\nwait idle\n"
         "command 8802\nwait idle\n"
         "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 0 click 7\nwait idle\n";
}
