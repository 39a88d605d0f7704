// The user's printer set-up of a host test: the built-in PDF printer with A3 landscape
// paper printing into C:\Printed, and the PDF files printed there.
#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

#include "installation.h"

inline void A3PdfPrinterSet(const std::filesystem::path& system) {
  std::ofstream ini(system / "Q_win.ini", std::ios::binary | std::ios::app);
  ini << "\r\n[Printer]\r\nSet=Tarvo PDF\r\n\r\n[Tarvo PDF]\r\n"
         "DevNamesSize=40\r\nDriverOffset=8\r\nDeviceOffset=17\r\nOutputOffset=27\r\nDriver=winspool\r\n"
         "Output=C:\\Printed\r\nDriverExtra=156\r\nPaperSize=8\r\nScale=100\r\nOrientation=2\r\n"
         "DefaultSource=7\r\nPrintQuality=600\r\nCopies=1\r\nFormName=A3\r\n";
}

inline std::vector<std::filesystem::path> PrintedPdfs(const Installation& install) {
  std::vector<std::filesystem::path> pdfs;
  if (std::filesystem::exists(install.root() / "Printed"))
    for (const auto& entry : std::filesystem::directory_iterator(install.root() / "Printed"))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  return pdfs;
}
