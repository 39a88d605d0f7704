// The module's texts where neither the shell's nor the module's string table has one:
// every built-in text is code page 1250, as the lists and dialogs that show it expect.
#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"
#include "raster/base/module_texts.h"

namespace {

TEST(ModuleTexts, TheBuiltInTextsAreCodePage1250) {
  raster::CircuitTextsLoad();
  EXPECT_STREQ(raster::CircuitTextGet(raster::kTextScrewJunction), "Csavaros kötéspont...."_cp);
  EXPECT_STREQ(raster::CircuitTextGet(raster::kTextJunction), "Átkötéspont..........."_cp);
  // A UTF-8 text read as code page 1250 shows its lead bytes as these letters.
  for (int i = 0; i < raster::kCircuitTextCount; ++i) {
    const std::string shown = cp1250::ToUtf8(raster::CircuitTextGet(static_cast<raster::CircuitText>(i)));
    for (const char* garbage : {"Ă", "Ĺ", "Ä"}) EXPECT_EQ(shown.find(garbage), std::string::npos) << i << ": " << shown;
  }
}

}  // namespace
