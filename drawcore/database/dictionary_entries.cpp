#include "dictionary_entries.h"

#include "../base/context.h"

namespace drawdb {

DictionaryState& Dictionary() {
  static DictionaryState own{};
  void* shared = drawbase::Host()->DictionaryState;
  return shared ? *static_cast<DictionaryState*>(shared) : own;
}

WalkedList<DictionaryElem>& DictionaryEntries() {
  static WalkedList<DictionaryElem> entries;
  return entries;
}

}  // namespace drawdb
