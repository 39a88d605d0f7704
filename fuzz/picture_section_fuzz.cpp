// Fuzzes the picture section reader: the bytes are a section file on a temporary drive,
// read through BitmapFilesExtract into ".bm_" work files, and every work file it made is
// then loaded into the picture memory as a picture record would. A first run into an
// empty corpus folder seeds it with sections that BitmapFilesAppend writes.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawcore_fuzz_base.h"
#include "picture.h"
#include "qv_compress.h"

namespace {

using namespace drawcore_fuzz;

const char kSection[] = "C:\\TarvoWin32\\szakasz.dat";

void ClearWorkPictures() {
  BitmapMemFreeAll();
  std::error_code e;
  for (const auto& f : std::filesystem::directory_iterator(Started().drive.Linux("TarvoWin32/Tmp"), e))
    if (f.path().extension() == ".bm_") std::filesystem::remove(f.path(), e);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// An 8-bit grey BMP of width x height, compressed into the work file of `name`.
void PutPicture(const char* name, int32_t width, int32_t height) {
  const int32_t stride = (width + 3) / 4 * 4;
  std::vector<uint8_t> b(1078 + static_cast<size_t>(stride) * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, 1078);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = 8;
  for (int i = 0; i < 256; ++i) b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = static_cast<uint8_t>(i);
  for (size_t i = 1078; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7);
  const std::string bmp = Started().drive.Linux("TarvoWin32/Tmp/kep.bmp");
  FILE* out = std::fopen(bmp.c_str(), "wb");
  if (!out) return;
  std::fwrite(b.data(), 1, b.size(), out);
  std::fclose(out);
  std::string work = std::string("C:\\TarvoWin32\\Tmp\\") + name;
  work.back() = '_';
  QvCompress("C:\\TarvoWin32\\Tmp\\kep.bmp", work.c_str());
  std::filesystem::remove(bmp);
}

void WritePictureRecord(const char* name) {
  PictureBlock p{};
  std::snprintf(p.name, sizeof p.name, "%s", name);
  p.width = 40;
  p.height = 30;
  Started().host.BaseStateRecord->Picture = p;
  SetWriteLayer(1);
  record_write(REC_PICTURE);
}

void Seed(const std::string& corpus, const char* seedName) {
  HANDLE f = CreateFileA(kSection, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  BitmapFilesAppend(f);
  CloseHandle(f);
  CopyToCorpus(corpus, "TarvoWin32/szakasz.dat", seedName);
}

void MakeSeeds(const std::string& corpus) {
  Started();
  DrawingDataAdress(1);
  grafik_layers_clear();
  PutPicture("egy.bmp", 5, 3);
  WritePictureRecord("egy.bmp");
  Seed(corpus, "egy");
  PutPicture("ketto.bmp", 33, 17);
  WritePictureRecord("ketto.bmp");
  Seed(corpus, "ketto");
  grafik_layers_clear();
  ClearWorkPictures();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  return SeedEmptyCorpus(*argc, *argv, MakeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Base& base = Started();
  ClearWorkPictures();
  if (!WriteDriveFile("TarvoWin32/szakasz.dat", data, size)) abort();
  HANDLE f = CreateFileA(kSection, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) abort();
  BitmapFilesExtract(f);
  CloseHandle(f);
  // Nothing may be written outside the work folder.
  std::error_code e;
  for (const auto& entry : std::filesystem::directory_iterator(base.drive.Linux("TarvoWin32"), e))
    if (entry.is_regular_file() && entry.path().filename() != "Q_win.ini" &&
        entry.path().filename() != "szakasz.dat")
      abort();
  int loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(base.drive.Linux("TarvoWin32/Tmp"), e)) {
    if (entry.path().extension() != ".bm_" || ++loaded > 8) continue;
    std::string name = entry.path().filename().string();
    if (name.size() > 20) continue;
    name.back() = 'p';
    PictureBlock p{};
    std::memcpy(p.name, name.data(), name.size());
    Started().host.BaseStateRecord->Picture = p;
    const int32_t slot = BitmapMemInd(1);
    if (slot >= 0) {
      int32_t w = 0, h = 0;
      BitmapMemSize(slot, &w, &h);
    }
  }
  return 0;
}
