// Writes the installation's sample project into a folder of the Linux file system; with
// --pelo its PELO/SORAN variant: the project as the utility's (its plans coded with the
// facility, its devices and bus bars named as the asset data names them), the
// catalogues stamped for the utility and the TERONIS exports in the project's "Teronis"
// folder, beside the catalogues.
//
// Usage: sample_project_gen [--pelo | --belix | --belix-earlier | --circuit-devices] <output folder>
// To renew the shipped sample: sample_project_gen root/TarvoWin32/Data
// (the folder must not hold Mintaprojekt.All yet). With --belix the project is the
// sample as a DUNO utility's project: its device and single-line symbol catalogues are
// stamped for the BELIX registry, its single-line data lies on the common part, and the
// common part's first single-line page and one page are marked for the compilation onto
// one page. With --belix-earlier the BELIX variant is the project of the earlier BELIX
// handling that the project manager converts: a V9.1 project without the utility's mark,
// its own catalogues stamped with the earlier stamp, its data on the common part only.
// The shipped sample's circuit diagram pages place their devices as the
// circuit module does, each part with its cells and connection points, the devices that
// only those pages draw among the fields' devices (--circuit-devices asks for that
// explicitly); the utility variants draw those pages' devices as plain lines.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "belix_sample.h"
#include "platform_paths.h"
#include "sample_pages.h"
#include "sample_project.h"
#include "segbase.h"
#include "teronis_sample.h"
#include "utility_catalogues.h"
#include "utility_sample_data.h"

int main(int argc, char** argv) {
  const bool pelo = argc == 3 && std::strcmp(argv[1], "--pelo") == 0;
  const bool earlier = argc == 3 && std::strcmp(argv[1], "--belix-earlier") == 0;
  const bool belix = earlier || (argc == 3 && std::strcmp(argv[1], "--belix") == 0);
  const bool devices = argc == 3 && std::strcmp(argv[1], "--circuit-devices") == 0;
  if (argc != 2 && !pelo && !belix && !devices) {
    std::fprintf(stderr,
                 "usage: sample_project_gen [--pelo | --belix | --belix-earlier | --circuit-devices] <output folder>\n");
    return 2;
  }
  SampleCircuitDevicesPlace(!pelo && !belix);
  const std::string out = std::filesystem::absolute(argv[argc - 1]).string();
  char windows[4096];
  if (PlatformWindowsPath(out.c_str(), windows, sizeof windows) == 0) return 1;
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return 1;
  // The BELIX variant's single-line pages are drawn for its own evaluation, whose layers
  // the variant names (the PELO variant keeps them plain itself).
  SampleSingleLineWiresOnBusbarLayer(belix);
  int result = SampleProjectWrite((std::string(windows) + "\\").c_str(), "C:\\",
                                  pelo ? SampleVariant::kPelo : belix ? SampleVariant::kBelix : SampleVariant::kOrdinary);
  const std::string all = std::string(windows) + "\\" + kSampleProjectName + ".All\\";
  if (result == 0 && pelo) {
    result = UtilityCataloguesWrite(all.c_str(), SampleUtility::kPelo);
    if (result == 0) result = PeloSampleDataWrite(all.c_str());
    if (result == 0) result = TeronisSampleWrite(all.c_str());
  }
  if (result == 0 && belix) result = UtilityCataloguesWrite(all.c_str(), SampleUtility::kBelix);
  if (result == 0 && belix) result = BelixSamplePagesWrite(all.c_str());
  if (result == 0 && earlier) result = BelixEarlierProjectMake(all.c_str());
  DataBaseStop();
  if (result != 0) std::fprintf(stderr, "sample_project_gen: the sample project was not written\n");
  return result;
}
