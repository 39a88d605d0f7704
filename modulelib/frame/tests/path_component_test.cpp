// Names from project data made into one path component: whatever could climb out of
// the folder, name another drive or a device is replaced, a plain name stays as it is.
#include "frame/path_component.h"

#include <gtest/gtest.h>

#include "cp1250.h"

using namespace modulekit;

namespace {

TEST(PathComponent, WhatCouldLeadOutOfTheFolderIsReplacedAndAPlainNameStays) {
  struct Case {
    const char* name;
    const char* component;
  } cases[] = {
      {"AE.01", "AE.01"},
      {"=AE.01+NE-12", "=AE.01+NE-12"},
      {"..\\..\\..\\..\\..\\Q", ".._.._.._.._.._Q"},
      {"../../x", ".._.._x"},
      {"..", "_"},
      {".", "_"},
      {"...", "_"},
      {"C:", "C_"},
      {"C:\\Windows", "C__Windows"},
      {"\\\\szerver\\megosztas", "__szerver_megosztas"},
      {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
      {"sor\tvege\n", "sor_vege_"},
      {"vege. . ", "vege____"},
      {"CON", "_CON"},
      {"nul.txt", "_nul.txt"},
      {"Com1", "_Com1"},
      {"LPT9.Dxf", "_LPT9.Dxf"},
      {"COM0", "COM0"},
      {"CONSOLE", "CONSOLE"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathComponentMake(c.name), c.component) << c.name;
    EXPECT_EQ(PathComponentIsSafe(c.name), std::string(c.name) == c.component && c.name[0] != 0) << c.name;
  }
  const std::string accented = "Szerelési hely"_cp.c_str();
  EXPECT_EQ(PathComponentMake(accented), accented);
}

}  // namespace
