// The device and cable lists of field 1 of the installation's sample project, written by
// the module's own list writer and read back by python3-dbfread: the cable that the test
// adds with the store's writer comes out with its designation and its comment in their
// own columns, and every device record carries the article number of its catalogue item.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../modulelib/tools/sample_project_open.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "dbase_text_convert.h"
#include "dbf_lists.h"
#include "dbflister_state.h"
#include "ell.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/segment_readers.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "generation.h"
#include "moduleentry/project_open.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DbfSampleRecords : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    const std::string root = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/";
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    fs::copy_file(root + "Data/Kabelek.Msf", drive_.Linux("TarvoWin32/Data/Kabelek.Msf"));
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->KeepRunning = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    WorkerKeepRunningSet(1);
    ASSERT_EQ(ProjectOpen(), 0);
    ASSERT_EQ(PlacesRead(0, 0), 2);
    DbaseTextConvert() = DbaseTextConvertState{};
    DbflisterState().target = 0;
  }
  void TearDown() override {
    SampleProjectRelease();
    SegbaseTest::TearDown();
  }
  // Cable file 1 of field 1 made anew with one cable between the field's first place and
  // itself: its designation, its comment and a catalogue type.
  static void OneCable(const char* designation, const char* comment, const char* manufacturer = "") {
    CableStore& store = Cables();
    char folder[MAX_PATH] = "";
    DataDirectoryGet(2, 1, folder);
    store.folder = folder;
    if (!store.folder.empty() && store.folder.back() == '\\') store.folder.pop_back();
    store.analysisMode = 1;
    DeleteFileA(CableFileNameMake(1).c_str());
    ASSERT_EQ(CableFileRead(1), -1);
    store.index[0] = CableIndexEntry{0, 1, 0, 1, 0, {}};
    CableRecordDefaults();
    CableRecord& r = store.record;
    RecordTextSet(r.fieldText, designation);
    RecordTextSet(r.name, comment);
    RecordTextSet(r.typeName, "NYY-J");
    std::memset(r.catalogueManufacturer, 0, sizeof r.catalogueManufacturer);
    std::memcpy(r.catalogueManufacturer, manufacturer, std::strlen(manufacturer));
    r.coreCount = 3;
    r.length = 12.5;
    ASSERT_EQ(CableRecordWrite(0, 2), 2);
    ASSERT_EQ(CableFileCreate(), 2);
  }
  // The list's records as dbfread gives them: one line a record, the named columns
  // joined with "|".
  std::string Records(int kind, const char* columns) {
    const std::string path = Linux(std::string("Mintaprojekt.All/") + DbfListName(kind) + ".Dbf");
    const std::string script = drive_.Linux("read.py");
    std::ofstream(script) << "import dbfread, sys\n"
                             "t = dbfread.DBF(sys.argv[1], encoding='cp1250', char_decode_errors='strict')\n"
                             "for r in t: print('|'.join(r[c] for c in sys.argv[2].split(',')))\n";
    const std::string out = drive_.Linux("read.txt");
    const std::string command = "/usr/bin/python3 " + script + " '" + path + "' " + columns + " > " + out + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << Read(out);
    return Read(out);
  }
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
};

TEST_F(DbfSampleRecords, TheCablesDesignationAndCommentStandInTheirOwnColumns) {
  OneCable("W12", cp1250::FromUtf8("Betáp a főelosztóba").c_str());
  ASSERT_TRUE(DbfListWrite(kCableList, false));
  EXPECT_EQ(Records(kCableList, "AZONOSITO,MEGJEGYZES,KABELTIP"), "W12|Betáp a főelosztóba|NYY-J\n");
}

// A cable whose type comes from a manufacturer's own cable catalogue that cannot be had
// is reported with 562 and the manufacturer's name, and left out of the list.
TEST_F(DbfSampleRecords, ACableOfAManufacturersCatalogueThatCannotBeHadIsReportedAndLeftOut) {
  ErrorLogCapture log(drive_);
  OneCable("W12", "", "Nincsilyen");
  ASSERT_TRUE(DbfListWrite(kCableList, false));
  EXPECT_EQ(Records(kCableList, "AZONOSITO"), "");
  const std::string text = log.Text();
  EXPECT_NE(text.find("[562]"), std::string::npos) << text;
  EXPECT_NE(text.find("[Nincsilyen]"), std::string::npos) << text;
}

// Each device record's article number is segment 1 of its catalogue item in the
// project's device catalogue, where the sample writes it shorter than the column: the
// sample's three devices all name the catalogue's first item (its data "630 A").
TEST_F(DbfSampleRecords, EveryDeviceRecordCarriesItsCatalogueItemsArticleNumber) {
  ASSERT_TRUE(DbfListWrite(kDeviceList, false));
  EXPECT_EQ(Records(kDeviceList, "TERVJEL,TIPUS,ADAT1,CIKKSZAM"),
            "F1|REF615|630 A|1VCF240616\n"
            "Q1|VD4 24.06.16|630 A|1VCF240616\n"
            "Q2|NAL 24-06|630 A|1VCF240616\n");
}

}  // namespace
