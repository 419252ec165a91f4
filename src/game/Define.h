#pragma once
// Tuning of the whole game in one place. Everything here is compiled in; a change
// of balance is a change of this file.
#include <cstdint>

struct Define {
    // Continues: the n-th continue of a run costs n × restart_gold, at most max_restart_count of them.
    static constexpr std::int64_t restart_gold = 300;
    static constexpr std::int32_t max_restart_count = 3;

    // Achievement thresholds.
    static constexpr std::int64_t achievement_kill_monster = 300;
    static constexpr std::int64_t achievement_collect_gold = 500;
    static constexpr std::int64_t achievement_score = 3000;
    static constexpr std::int64_t achievement_buy_car = 3;
    static constexpr std::int64_t achievement_buy_user = 3;
    static constexpr std::int64_t achievement_kill_car = 100;

    // Car speed rules (units per second, percents of the base speed).
    static constexpr float min_move_speed = 5.0f;
    static constexpr float item_add_speed = 50.0f;
    static constexpr float item_min_speed = 50.0f;
    static constexpr float turbo_mult_speed = 1.6f;
    static constexpr float turbo_min_speed = 35.0f;
    // The turbo starts once the gauge count exceeds this.
    static constexpr std::int32_t turbo_max_value = 8;
    // Every buff lasts this long, also when picked up again while running.
    static constexpr float item_buff_time = 2.0f;

    // Automatic speed-ups: +addspeed_value every addspeed_check_score metres, up to addspeed_maxspeed.
    static constexpr std::int64_t addspeed_check_score = 250;
    static constexpr float addspeed_value = 0.3f;
    static constexpr float addspeed_maxspeed = 36.0f;
    static constexpr float start_speed = 18.0f;

    // Turbo seconds, and the extra seconds of the car with the turbo-time bonus.
    static constexpr float maxTurboTime = 5.0f;
    static constexpr float maxTurboTimeAdd_car = 2.0f;

    // Pop-up monsters wait a random time in [appear_start, appear_end] before showing.
    static constexpr float appear_start = 0.0f;
    static constexpr float appear_end = 1.0f;
    static constexpr float enemy_move_speed = 1.0f;

    static constexpr std::int64_t reward_gold = 1000;
    static constexpr std::int32_t show_admob_popup = 15;
};
