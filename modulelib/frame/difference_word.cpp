#include "frame/difference_word.h"

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"

namespace modulekit {

int32_t DifferenceWord() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->ModuleOptionBits : 0;
}

void DifferenceWordSet(int32_t word) {
  if (ApplDllVezMu* host = ModuleHost()) host->ModuleOptionBits = word;
}

}  // namespace modulekit
