// The documentation module's default texts that its page drawing shares with the
// modules that compile the logical pages in: kept apart from the documentation panel,
// so that a drawing of the logical page does not bring the panel with it.
#pragma once

namespace logical {

// Each text in a buffer of fixed size: a translated text is cut to it.
struct DocumentModuleTextTable {
  char fieldWord[7];
  char commonPlans[28];
  char shown[14];
  char panel[10];
  char smallPanel[15];
  char none[11];
  char unnamed[19];
  char page[6];
  char planned[13];
};
DocumentModuleTextTable& DocumentModuleTextsGet();

}  // namespace logical
