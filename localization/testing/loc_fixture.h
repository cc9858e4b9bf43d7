#pragma once
// LocFixture: localization files in a temporary resource root, a chosen device language, an
// in-memory settings store and a quiet log that the test can read.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/device.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/testing/temp_folder.h"

namespace pianino::testing {

// The languages of the fixtures' base files.
inline constexpr const char* kLanguages =
    "<Languages><English tag=\"en\"/><German tag=\"de\"/><Russian tag=\"ru\"/>"
    "<Chinese tag=\"zh\"/></Languages>";

// A base file's text with `lines` inside its Text element.
inline std::string LocFile(const std::string& lines) {
  return std::string("<body>") + kLanguages + "<Text>" + lines + "</Text></body>";
}

class LocFixture : public ::testing::Test {
 protected:
  LocFixture() {
    engine::SettingsStore::OpenInMemory();
    engine::Resources::SetRoots({folder.path()});
    SetDeviceLanguage("English");
  }
  ~LocFixture() override {
    engine::Device::state() = {};
    engine::SettingsStore::Close();
  }

  void SetDeviceLanguage(const std::string& name) { engine::Device::state().language = name; }
  void WriteResource(const std::string& name, const std::string& text) {
    folder.Write(name + ".xml", text);
  }

  engine::testing::TempFolder folder;
  engine::testing::LogCapture log;
};

}  // namespace pianino::testing
