#pragma once
// A private data folder and fast key derivation for tests that touch save
// files. The real cost (600,000 rounds) is measured by the benchmarks; here
// the settings override drops it to 1,000 rounds so hundreds of saves stay fast.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/env/DataEnv.h"
#include "data/storage/DataSettings.h"
#include "data/storage/KeyCache.h"

class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tl_data_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        tldata::DataEnv::Hooks hooks;
        hooks.privateDataPath = [d = dir] { return d; };
        tldata::DataEnv::SetHooks(std::move(hooks));
        tldata::DataSettings fast;
        fast.kdfIterations = 1000;
        tldata::DataSettings::Override(fast);
        tldata::savefile::ClearKeyCache();
    }
    void TearDown() override {
        tldata::DataEnv::ClearHooks();
        tldata::DataSettings::Reset();
        tldata::savefile::ClearKeyCache();
        std::filesystem::remove_all(dir);
    }

    static std::string slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void spit(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::filesystem::path file(const std::string& name) const { return dir / name; }
    std::string containerPath(const std::string& name, const std::string& password = "vno") const {
        return (dir / name).string() + "?encrypt=true&password=" + password;
    }

    std::filesystem::path dir;
};
