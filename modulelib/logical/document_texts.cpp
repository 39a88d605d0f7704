// The documentation module's default texts, replaced from the string tables when the
// module starts.
#include "logical/document_texts.h"

#include "cp1250.h"
#include "frame/frame_utils.h"

using namespace modulekit;

namespace logical {

DocumentModuleTextTable& DocumentModuleTextsGet() {
  static DocumentModuleTextTable texts = [] {
    DocumentModuleTextTable t;
    BoundedStrCopy(t.fieldWord, "mező.."_cp, sizeof t.fieldWord);
    BoundedStrCopy(t.commonPlans, "létesítmény közös tervek..."_cp, sizeof t.commonPlans);
    BoundedStrCopy(t.shown, "Megjelenített"_cp, sizeof t.shown);
    BoundedStrCopy(t.panel, "Paneles..", sizeof t.panel);
    BoundedStrCopy(t.smallPanel, "Kispaneles....", sizeof t.smallPanel);
    BoundedStrCopy(t.none, "Nincs...  ", sizeof t.none);
    BoundedStrCopy(t.unnamed, "Nincs elnevezve...", sizeof t.unnamed);
    BoundedStrCopy(t.page, "lap..", sizeof t.page);
    BoundedStrCopy(t.planned, "Tervezett...", sizeof t.planned);
    return t;
  }();
  return texts;
}

}  // namespace logical
