// Fuzzes the DXF import: the bytes are a DXF file on a temporary drive, checked and
// read through every pass (tables, blocks with their block files, entities) into a new
// drawing, whose records are then walked; the drawing an import made is saved and must
// open again through the loader without a word. A first run into an empty corpus folder
// seeds it with small files of every section and entity kind the import converts.
#include <cstdint>
#include <cstring>
#include <string>

#include "drawcore_fuzz_base.h"
#include "drawing_data.h"
#include "dxf_import.h"

namespace {

using namespace drawcore_fuzz;

const char* const kSeeds[][2] = {
    {"lines.dxf",
     "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$PDMODE\n70\n3\n0\nENDSEC\n"
     "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nFal\n62\n-3\n6\nDASHED\n0\nENDTAB\n"
     "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n2\nStandard\n40\n2.5\n3\narial.ttf\n0\nENDTAB\n0\nENDSEC\n"
     "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nFal\n10\n0\n20\n0\n11\n10\n21\n5\n"
     "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n42\n0.5\n10\n10\n20\n0\n10\n10\n20\n10\n"
     "0\nCIRCLE\n10\n5\n20\n5\n40\n2\n230\n-1\n0\nARC\n10\n1\n20\n1\n40\n3\n50\n10\n51\n200\n"
     "0\nPOINT\n10\n1\n20\n2\n0\nSOLID\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"
     "0\nTEXT\n1\n%%d\\U+0151\n10\n1\n20\n1\n40\n2\n72\n5\n11\n9\n21\n1\n"
     "0\nMTEXT\n1\n{\\H2.5x;A}\\PB\\Q15;C\n10\n1\n20\n1\n40\n2\n71\n5\n"
     "0\nHATCH\n2\nANSI31\n91\n1\n92\n2\n72\n1\n73\n1\n93\n3\n10\n0\n20\n0\n10\n5\n20\n0\n10\n5\n20\n5\n53\n45\n"
     "0\n3DFACE\n10\n0\n20\n0\n11\n1\n21\n0\n12\n1\n22\n1\n13\n1\n23\n1\n70\n5\n"
     "0\nENDSEC\n0\nEOF\n"},
    {"blocks.dxf",
     "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n1\n20\n1\n0\nINSERT\n2\nB\n10\n0\n20\n0\n0\nLINE\n62\n0\n10\n1\n"
     "20\n1\n11\n2\n21\n2\n0\nENDBLK\n0\nBLOCK\n2\nB\n70\n1\n0\nCIRCLE\n10\n0\n20\n0\n40\n1\n0\nINSERT\n2\nB\n"
     "10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nA\n62\n3\n10\n5\n20\n5\n41\n-1\n"
     "50\n30\n0\nDIMENSION\n2\nB\n12\n1\n22\n1\n0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n1\n0\nVERTEX\n10\n"
     "4\n20\n0\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n"},
    // Angles far beyond one turn, of inserts and of texts, once hung the reduction.
    {"angles.dxf",
     "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"
     "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nA\n10\n0\n20\n0\n50\n1e18\n"
     "0\nINSERT\n2\nA\n10\n0\n20\n0\n50\n-1e15\n0\nINSERT\n2\nA\n10\n0\n20\n0\n50\n-725.5\n"
     "0\nTEXT\n1\nT\n10\n0\n20\n0\n40\n2\n50\n1e20\n0\nTEXT\n1\nU\n10\n0\n20\n0\n40\n2\n50\n999999\n"
     "0\nENDSEC\n0\nEOF\n"},
};

void MakeSeeds(const std::string& corpus) {
  for (const auto& seed : kSeeds) {
    WriteDriveFile(std::string("Rajz/") + seed[0], reinterpret_cast<const uint8_t*>(seed[1]), std::strlen(seed[1]));
    CopyToCorpus(corpus, std::string("Rajz/") + seed[0], seed[0]);
  }
}

void Begin() {
  static bool begun = false;
  if (begun) return;
  begun = true;
  Dxf() = DxfImportState{};
  if (DxfImportBegin(&Started().host, nullptr) != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  return SeedEmptyCorpus(*argc, *argv, MakeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Started();
  Begin();
  if (!WriteDriveFile("Rajz/f.dxf", data, size)) abort();
  DxfImportState& g = Dxf();
  g.opt = DxfImportOptions{};
  g.opt.faceFills = 1;
  g.defaultLayer = -1;
  const int32_t imported = DxfImportFile("C:\\Rajz\\f.dxf", "C:\\TarvoWin32\\Tmp\\DxfImport.log");
  WalkBuffer();
  FreeDxfTables();
  if (imported == 0) {
    AutomationLogClear();
    if (SaveDrawingData() == 0) {
      LoadDrawingData();
      if (AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0) != -1) __builtin_trap();
      WalkBuffer();
    }
  }
  return 0;
}
