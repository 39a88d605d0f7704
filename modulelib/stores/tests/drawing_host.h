// Test support for the page stores: a host record that holds a drawing's settings and
// record position, the module's host while the object lives.
#pragma once

#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "record_buffer_layout.h"

struct DrawingHost {
  DrawingHost() : host(std::make_unique<ApplDllVezMu>()) {
    std::memset(host.get(), 0, sizeof *host);
    host->DrawingSettingsRecord = &drawing;
    host->DrawingPositionRecord = &records;
    modulekit::ModuleGlobalsRecord().host = host.get();
  }
  ~DrawingHost() { modulekit::ModuleGlobalsRecord().host = nullptr; }
  DrawingHost(const DrawingHost&) = delete;
  DrawingHost& operator=(const DrawingHost&) = delete;

  std::unique_ptr<ApplDllVezMu> host;
  DrawingSettings drawing{};
  RecordPosition records{};
};
