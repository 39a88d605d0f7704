// The dictionary as the lookups read it: its languages and its entries, held below the
// text services that load and edit them, so that the renderer, the printing and the
// export translate texts without asking above.
#pragma once

#include "dictionary_entry.h"
#include "dictionary_state.h"
#include "walked_list.h"

namespace drawdb {

// The languages of the dictionary: the process's shared record once the start-up
// published it in the host record, the library's own until then.
DictionaryState& Dictionary();

// The entries in the order of the dictionary file, with the walk that the exports of
// the dictionary list (GetNextDictionaryElem) step on.
WalkedList<DictionaryElem>& DictionaryEntries();

}  // namespace drawdb
