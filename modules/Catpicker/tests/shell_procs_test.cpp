// The picker's calls into the electrical shell, as the library starts with them: every
// slot is one of the shell's functions, none is empty.
#include <gtest/gtest.h>

#include "model/shell_calls.h"
#include "service_slots.h"

namespace {

TEST(CatpickerShellProcsTest, EveryProductionSlotIsARealFunction) {
  catpicker::ShellReset();
  const auto slots = ServiceSlots(catpicker::Shell());
  for (size_t i = 0; i < slots.size(); ++i) EXPECT_NE(slots[i], nullptr) << "shell call " << i;
}

}  // namespace
