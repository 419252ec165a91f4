#pragma once
// A fresh session for one test: its own progress record, string table, managers and the
// dialogs that publish themselves, with its save in `folder`. Nothing a test does to them
// reaches the next test, so fixtures reset no manager by hand.
//
// Key derivation is cut to 1,000 rounds while the outermost one lives (the real cost is the
// benchmarks' business), and the derived keys are forgotten on both sides of it.
#include <filesystem>
#include <optional>
#include <string>

#include "data/storage/DataSettings.h"
#include "data/storage/KeyCache.h"
#include "session/Session.h"

class ScopedSession {
  public:
    // The save password is the settings' unless given.
    explicit ScopedSession(const std::filesystem::path& folder, std::optional<std::string> password = {})
        : m_session(tldata::SaveBinding{folder, password.value_or(tldata::DataSettings::Current().savePassword)}),
          m_scope(m_session) {}
    ScopedSession(const ScopedSession&) = delete;
    ScopedSession& operator=(const ScopedSession&) = delete;

    Session& session() { return m_session; }

  private:
    struct FastKeys {
        FastKeys() : outermost(depth++ == 0) {
            if (!outermost) return;
            tldata::DataSettings fast;
            fast.kdfIterations = 1000;
            tldata::DataSettings::Override(fast);
            tldata::savefile::ClearKeyCache();
        }
        ~FastKeys() {
            --depth;
            if (!outermost) return;
            tldata::DataSettings::Reset();
            tldata::savefile::ClearKeyCache();
        }
        FastKeys(const FastKeys&) = delete;
        FastKeys& operator=(const FastKeys&) = delete;
        bool outermost;
        static inline int depth = 0;
    };
    FastKeys m_fastKeys;
    Session m_session;
    Session::Scope m_scope;
};
