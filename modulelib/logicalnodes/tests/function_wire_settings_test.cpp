// The function wires' user settings: read once per run (a value out of range clamped, a
// long layer name cut, "*" keeping the default), written back only where they changed.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "frame/user_settings.h"
#include "logicalnodes/function_wire_settings.h"
#include "second_process.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(FunctionWireSettings, ReadOncePerRunAndWrittenWhereChanged) {
  // The settings are read once in the program's life.
  if (!InAProgramOfItsOwn()) return;
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  const std::string ini = drive.Linux("TarvoWin32/UserSettings/User.ini");
  std::ofstream(ini, std::ios::binary) << "[PlanwiseSystem]\r\nCoverLayerFirst=Kommunikacio\r\n"
                                          "CoverLayerNext=" << std::string(40, 'L') << "\r\n"
                                          "ConnectColor=7\r\nNewConenctName=*\r\n";
  SettingsFileSet("C:\\TarvoWin32\\UserSettings\\User.ini");
  SettingsForceWriteOff();   // as for the user's own file
  logicalnodes::PlanwiseSystemSettingsExchange(0);
  const logicalnodes::FunctionWireSettings& s = logicalnodes::FunctionWireSettingsCurrent();
  EXPECT_STREQ(s.CoverLayerFirst, "Kommunikacio");
  EXPECT_EQ(std::string(s.CoverLayerNext), std::string(31, 'L')) << "cut to the 32-byte text";
  EXPECT_EQ(s.ConnectColor, 1) << "clamped";
  EXPECT_EQ(s.NewConenctName, 1) << "the default kept";

  // A second start in the same run reads nothing.
  std::ofstream(ini, std::ios::binary) << "[PlanwiseSystem]\r\nConnectColor=0\r\n";
  logicalnodes::PlanwiseSystemSettingsExchange(0);
  EXPECT_EQ(logicalnodes::FunctionWireSettingsCurrent().ConnectColor, 1);

  logicalnodes::FunctionWireSettingsCurrent().NewConenctName = 0;
  logicalnodes::PlanwiseSystemSettingsExchange(1);
  const std::string written = FileText(ini);
  EXPECT_NE(written.find("NewConenctName=0"), std::string::npos) << written;
  EXPECT_NE(written.find("ConnectColor=0"), std::string::npos) << "an unchanged value is left as it stands: "
                                                               << written;
  EXPECT_EQ(written.find("CoverLayerFirst"), std::string::npos) << written;
  SettingsDefaultFile();
}

}  // namespace
