// The sample project grown to many fields: its first field's data file copied into every
// further field's folder, and the fields registered in the project file (the header
// element of field 1 for fields 4 on, their designations "=F004"... and the in-use mark
// of the title table), as the projects of the benches that grow a job with its fields;
// the one project of a size, and the check of an output file over the iterations.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "checked_run.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/project_data.h"

// The sample's field folders: "MEZO" and the number in three places, blanks as '_'.
inline std::string SampleFieldFolder(int field) {
  char name[16];
  std::snprintf(name, sizeof name, "MEZO%3i", field);
  for (char* c = name + 4; *c; ++c)
    if (*c == ' ') *c = '_';
  return name;
}

// `all` is the Linux path of the project's folder; before the project is opened.
inline void SampleFieldFilesCopy(const std::string& all, int fields) {
  namespace fs = std::filesystem;
  for (int f = 2; f <= fields; ++f) {
    const std::string folder = all + "/" + SampleFieldFolder(f);
    fs::create_directories(folder);
    fs::remove(folder + "/Mezo.Dat");
    fs::copy_file(all + "/MEZO__1/Mezo.Dat", folder + "/Mezo.Dat");
  }
}

// With the project open.
inline void SampleFieldsRegister(int fields) {
  constexpr int kFieldLevel = 2;
  int count = 0;
  int lengths[16] = {};
  if (DataBaseGetSegmens(0, kFieldLevel, 1, &count, lengths, 16) < 0 || count < 1) std::abort();
  std::vector<std::vector<uint8_t>> segments;
  for (int s = 1; s <= count; ++s) {
    std::vector<uint8_t> bytes(static_cast<size_t>(lengths[s - 1]) + 1);
    int length = 0;
    if (DataBaseSegmensRead(0, kFieldLevel, 1, s, bytes.data(), static_cast<int>(bytes.size()), &length) < 0)
      std::abort();
    bytes.resize(static_cast<size_t>(length));
    segments.push_back(bytes);
  }
  modulekit::FieldNameTable& names = modulekit::ProjectFieldNames();
  for (int f = 1; f <= fields; ++f) {
    modulekit::ProjectFieldTitles().flag[f - 1] = 2;
    if (f <= 3) continue;
    if (DataBaseSetSegmens(0, kFieldLevel, f, count) < 0) std::abort();
    for (int s = 1; s <= count; ++s)
      if (!segments[static_cast<size_t>(s - 1)].empty() &&
          DataBaseSegmensWrite(0, kFieldLevel, f, s, segments[static_cast<size_t>(s - 1)].data(),
                               static_cast<int>(segments[static_cast<size_t>(s - 1)].size())) < 0)
        std::abort();
    std::snprintf(names.designation[f - 1], sizeof names.designation[f - 1], "F%03i", f);
  }
  if (modulekit::FieldNamesWrite(0) != 0) std::abort();
}

// One project at a time: the module library's records are those of one project. The
// last one is closed by ProjectsClose before the program's end, while the library's own
// records still stand.
template <class Project>
std::unique_ptr<Project>& ProjectSlot() {
  static std::unique_ptr<Project> project;
  return project;
}
template <class Project>
Project& ProjectOfFields(int fields) {
  static int made = 0;
  std::unique_ptr<Project>& project = ProjectSlot<Project>();
  if (!project || made != fields) {
    project.reset();
    project = std::make_unique<Project>(fields);
    made = fields;
  }
  return *project;
}
template <class Project>
void ProjectsClose() {
  ProjectSlot<Project>().reset();
}

// The program's main: the cases run, then the last project closed.
template <class Project>
int ProjectBenchMain(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  ProjectsClose<Project>();
  return status;
}

inline std::string SampleFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The output file of every iteration: the first one kept, and whether every run
// succeeded and wrote the same bytes.
struct SameOutput {
  std::string first;
  bool same = true;
  void Take(const std::string& path, bool succeeded) {
    const std::string bytes = SampleFileBytes(path);
    if (!succeeded) same = false;
    if (first.empty()) first = bytes;
    else if (bytes != first) same = false;
  }
};
