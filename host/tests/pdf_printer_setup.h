// The user's printer set-up of a host test: the built-in PDF printer with A3 landscape
// paper printing into C:\Printed, and the PDF files printed there.
#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

#include "installation.h"
#include "sample_job_pdf.h"  // A3PdfPrinterSet

inline std::vector<std::filesystem::path> PrintedPdfs(const Installation& install) {
  std::vector<std::filesystem::path> pdfs;
  if (std::filesystem::exists(install.root() / "Printed"))
    for (const auto& entry : std::filesystem::directory_iterator(install.root() / "Printed"))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  return pdfs;
}
