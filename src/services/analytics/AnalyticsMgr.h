#pragma once
// The one place where usage events would leave the game. No client is attached unless the
// command line asks for the local log (--analytics-log FILE), so by default events are formed
// and dropped.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/PersistentManager.h"

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void Send(const std::string& category, const std::string& action, const std::string& label) = 0;
    virtual void Send(const std::string& category, const std::string& action, const std::string& label,
                      std::int64_t value, const std::string& key, const std::string& v) = 0;
};

class AnalyticsMgr : public PersistentManager<AnalyticsMgr> {
public:
    static constexpr const char* kObjectName = "AnalyticsMgr";

    std::int32_t playCount = 0;

    void Init();
    void SendGamePlay();
    void SendWeaponUp(std::int32_t _itemidx, std::int32_t _grade);
    void SendAmourUp(std::int32_t _itemidx, std::int32_t _grade);
    void SendBookUp(std::int32_t _itemidx, std::int32_t _grade);
    void SendEvent(const std::string& _category, const std::string& _action, const std::string& _label);
    void SendEvent(const std::string& _category, const std::string& _action, const std::string& _label,
                   std::int64_t _value, const std::string& _key, const std::string& _v);

    // The client every manager hands events to, for the process (nullptr: none).
    static void AttachClient(std::shared_ptr<AnalyticsClient> client);
    static AnalyticsClient* getClient();
};

// Appends one JSON object per event to a file, one line each:
//   {"category": "gameplay", "action": "score:1200", "label": "playcount:3"}
// and, for the six-text form, also "value", "key" and "v".
class JsonLinesAnalyticsClient : public AnalyticsClient {
public:
    explicit JsonLinesAnalyticsClient(std::string path);
    void Send(const std::string& category, const std::string& action, const std::string& label) override;
    void Send(const std::string& category, const std::string& action, const std::string& label,
              std::int64_t value, const std::string& key, const std::string& v) override;
    bool ok() const { return m_ok; }

private:
    std::string m_path;
    bool m_ok = true;
};
