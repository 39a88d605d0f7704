// The letter codes of a pasted block's devices.
#include "blocks/block_designations.h"

#include <cstring>

#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace circuit {

namespace {

constexpr int32_t kNoNextCode = 101;

bool Steps(char c) { return (c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y'); }

}  // namespace

int32_t IncrementSignLetters(char* code, HWND owner) {
  const size_t length = strnlen(code, 3);
  if (length < 3) {
    code[length] = 'A';
    code[length + 1] = 0;
    return 0;
  }
  for (int i = 2; i >= 0; --i) {
    if (Steps(code[i])) {
      ++code[i];
      return 0;
    }
  }
  char& c0 = code[0];
  char& c1 = code[1];
  char& c2 = code[2];
  if (c2 == '9') {
    c2 = 'A';
  } else if (c1 == '9' || c0 == '9') {
    c1 = 'A';
  } else if (c2 == 'Z') {
    c2 = 'a';
  } else if (c1 == 'Z') {
    c1 = 'a';
  } else if (c0 == 'Z') {
    c0 = 'a';
  } else if (c2 == 'z') {
    c2 = '0';
  } else if (c1 == 'z' || c0 == 'z') {
    c1 = '0';
  } else {
    if (owner) VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNoNextCode, code, 16, 0);
    return 1;
  }
  return 0;
}

}  // namespace circuit
