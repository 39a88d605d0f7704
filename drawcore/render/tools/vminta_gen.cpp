// Writes the shipped line pattern file: vminta_gen <path of Vminta.bin>.
#include <cstdio>

#include "vminta_image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vminta_gen <Vminta.bin>\n");
    return 2;
  }
  const std::vector<uint8_t> image = vminta::VmintaImage();
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  const bool written = std::fwrite(image.data(), 1, image.size(), f) == image.size();
  return std::fclose(f) == 0 && written ? 0 : 1;
}
