#pragma once
// The actions that pass through CloudMgr's queue. Each reaches the backend of
// CloudMgr::Instance() and does nothing while there is none.
#include <cstdint>
#include <string>

#include "services/cloud/CloudBase.h"

class CloudState {
public:
    virtual ~CloudState() = default;
    virtual void ActionLogic() {}
};

class Cloud_SetScore : public CloudState {
public:
    explicit Cloud_SetScore(std::int64_t _score) : score(_score) {}
    void ActionLogic() override;
    std::int64_t score;
};

class Cloud_SetAchievement : public CloudState {
public:
    Cloud_SetAchievement(std::string _id, float _percent) : id(std::move(_id)), m_percent(_percent) {}
    void ActionLogic() override;
    std::string id;
    float m_percent;
};

// One step of an incremental achievement. The lifetime car counter pays for a step only once
// the backend accepted it, so a failed report keeps the cars for a later try.
class Cloud_SetAchievement_step : public CloudState {
public:
    Cloud_SetAchievement_step(std::string _id, std::int32_t _step) : id(std::move(_id)), step(_step) {}
    void ActionLogic() override;
    std::string id;
    std::int32_t step;
};

class Cloud_login : public CloudState {
public:
    void ActionLogic() override;
};
class Cloud_ShowRank : public CloudState {
public:
    void ActionLogic() override;
};
class Cloud_ShowAchievement : public CloudState {
public:
    void ActionLogic() override;
};
class Cloud_LoadScore : public CloudState {
public:
    void ActionLogic() override;
};
class Cloud_SaveData : public CloudState {
public:
    void ActionLogic() override;
};
class Cloud_LoadAchievement : public CloudState {};
class Cloud_LoadData : public CloudState {};
class Cloud_PlayerLoadScore : public CloudState {};
