// The station bus's renaming of designation letters.
#include "designation_letters.h"

#include "plans/plan_sign_lists.h"

using namespace modulelib;

bool DesignationLettersRename(HWND, const char* letters) {
  SignCodeRenameDevices(letters ? letters : "", false);
  return true;
}
