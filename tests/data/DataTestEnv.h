#pragma once
// A private data folder and fast key derivation for tests that touch save
// files, in a fresh session (TestSession.h) whose save lives there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "TestSession.h"
#include "data/env/DataEnv.h"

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
        session.emplace(dir);
    }
    void TearDown() override {
        session.reset();
        tldata::DataEnv::ClearHooks();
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
    std::optional<ScopedSession> session;
};
