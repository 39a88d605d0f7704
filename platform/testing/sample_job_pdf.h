// The PDF of the sample project's documentation job (pages picked by field, plan kind
// and mounting place), read back with poppler's tools: ten pages on the A3 landscape
// sheet of the printer set-up, field 1 before field 3 and in each field register,
// circuit, layout with the fitting of its place and single-line, every page inside its
// title block with the plan data of its own plan kind. Shared by the module's own run
// and the run through TarvoWin's script.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

inline std::string SampleJobCommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// The text of each page of a PDF, as pdftotext gives it (pages end with a form feed).
inline std::vector<std::string> SampleJobPageTexts(const std::string& pdf) {
  const std::string text = SampleJobCommandOutput("pdftotext -enc UTF-8 '" + pdf + "' - 2>&1");
  std::vector<std::string> pages;
  for (size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}

inline void ExpectTheSampleJobPdf(const std::string& pdf) {
  const std::string info = SampleJobCommandOutput("pdfinfo -f 1 -l 20 '" + pdf + "' 2>&1");
  EXPECT_NE(info.find("Pages:           10\n"), std::string::npos) << info;
  size_t sized = 0;
  for (size_t at = info.find("Page "); at != std::string::npos; at = info.find("Page ", at + 1)) {
    const std::string line = info.substr(at, info.find('\n', at) - at);
    if (line.find(" size:") == std::string::npos) continue;
    EXPECT_NE(line.find("size:  1190.55 x 841.89 pts (A3)"), std::string::npos) << line;
    ++sized;
  }
  EXPECT_EQ(sized, 10u) << info;
  // The drawing code in each page's heading, alone on its page.
  const std::string text = SampleJobCommandOutput("pdftotext -enc UTF-8 '" + pdf + "' - 2>&1");
  const char* const order[10] = {"MP-J01-A01", "MP-J01-A02", "MP-J01-A03", "MP-J01-D01", "MP-J01-E01",
                                 "MP-N01-A01", "MP-N01-A02", "MP-N01-D01", "MP-N01-S01", "MP-N01-E01"};
  std::vector<std::string> pages;
  for (size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  ASSERT_EQ(pages.size(), 10u) << text;
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_NE(pages[i].find(order[i]), std::string::npos) << i << ": " << pages[i];
    EXPECT_NE(pages[i].find("Rajzsz\xC3\xA1m"), std::string::npos) << i << ": " << pages[i];
    EXPECT_NE(pages[i].find(std::string("MP-2024-01/") + "AAADEAADSE"[i]), std::string::npos) << i << ": " << pages[i];
    for (size_t j = 0; j < 10; ++j) {
      if (j == i) continue;
      EXPECT_EQ(pages[i].find(order[j]), std::string::npos) << i << " " << order[j];
    }
  }
}
