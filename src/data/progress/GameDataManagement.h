#pragma once
// The player's progress: wallet, best score, chosen and bought cars and
// characters, lifetime counters. Stored as "gamedata".

#include <cstdint>
#include <vector>

#include "data/progress/InfoManagement.h"

class GameDataManagement : public InfoManagement {
  public:
    int64_t m_gold = 0;   // never negative
    int64_t m_cash = 0;   // never negative
    int64_t m_score = 0;  // best distance in metres; never negative
    int32_t carIndex = 0;
    int32_t userIndex = 0;
    int64_t kill_monster = 0;
    int64_t collect_gold = 0;
    int64_t kill_car = 0;           // not stored: lives for the process only
    std::vector<int32_t> carList;   // bought cars, in order of purchase
    std::vector<int32_t> userList;  // bought characters, in order of purchase

    GameDataManagement();
    explicit GameDataManagement(const tldata::SaveBinding& where);

    int64_t getGold() const { return m_gold; }
    int64_t getCash() const { return m_cash; }
    int64_t getScore() const { return m_score; }

    // Store the value, or 0 when it is 0 or less.
    void SetGold(int64_t _gold);
    void SetCash(int64_t _value);
    void SetScore(int64_t _value);
    // Add a (possibly negative) amount; a sum of 0 or less stores 0.
    void AddGold(int64_t _gold);
    void AddCash(int64_t _value);
    void AddScore(int64_t _value);

    // Prices in 32-bit arithmetic, as the shop has always shown them.
    static int64_t GetNeedGold_car(int32_t _index);
    static int64_t GetNeedGold_user(int32_t _index);
    static bool IsGold_2(int32_t _index) { return _index == 9; }
    static bool IsTurboTimeAdd(int32_t _index) { return _index == 6; }

    // Cars 0, 6 and 9 and character 0 come with the game.
    bool IsHaveCar(int32_t _index) const;
    bool IsHaveUser(int32_t _index) const;
    void SetHaveCar(int32_t _index);
    void SetHaveUser(int32_t _index);
    int32_t GetCarCount() const { return static_cast<int32_t>(carList.size()) + 1; }
    int32_t GetUserCount() const { return static_cast<int32_t>(userList.size()) + 1; }
    int32_t GetHaveCar() const { return static_cast<int32_t>(carList.size()); }
    int32_t GetHaveUser() const { return static_cast<int32_t>(userList.size()); }

    void Init() override;
    tldata::Json& GetData() override;
    // Throws tldata::InvalidCastError for a value that is present but not a text.
    void SetData(const tldata::Json* _data) override;
    bool IsLoadable(const tldata::Json& _data) const override;

    // The stored fields, as read from a map; throws like SetData.
    struct Stored {
        int64_t gold = 0, cash = 0, score = 0;
        int32_t carIndex = 0, userIndex = 0;
        int64_t kill_monster = 0, collect_gold = 0;
        std::vector<int32_t> carList, userList;
    };
    static Stored ReadStored(const tldata::Json& _data);
};
