// A fresh preferences file in a temporary data directory for each test, and a "relaunch" that drops
// the in-memory store and the run's caches so the next read comes from the file again. The caches are
// the Runtime's values, so each case's own Runtime starts with them empty.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/preferences_store.h"
#include "framework/core/settings/game_utils_settings.h"

namespace testing_support {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "gremble-flow-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::PreferencesStore::SetDataDirectory(dir_);
        engine::PreferencesStore::ResetDefault();
    }
    void TearDown() override {
        engine::PreferencesStore::ResetDefault();
        engine::PreferencesStore::SetDataDirectory({});
        std::filesystem::remove_all(dir_);
    }

    // As a new run of the game would see it: the store re-read from the file, caches empty.
    void Relaunch() {
        engine::PreferencesStore::ResetDefault();
        GameEngine::GameUtils::vibration = -1;
    }

    // What the preferences file holds now.
    nlohmann::json File() const {
        std::ifstream in(engine::PreferencesStore::Default().File());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }

    std::filesystem::path dir_;
};

}  // namespace testing_support
