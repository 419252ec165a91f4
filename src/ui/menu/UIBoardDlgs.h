#pragma once
// The game-services leaderboard and achievement screens, drawn in the game: the local
// backend has no screens of its own, so these show what it holds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/play/UIDialog.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One of the player's best runs.
struct RankEntry {
    std::int64_t score = 0;
    std::string date;  // as the backend recorded it, "YYYY-MM-DD"
};

// One achievement, by its position in the game's list of six.
struct AchievementEntry {
    int position = 0;
    double progress = 0;  // 0..1 of the way to the unlock
    std::string progressText;  // e.g. "120 / 300" or "2 / 5 steps"
    bool unlocked = false;
};

class UIRankDlg : public UIDialog {
public:
    // Best first; shows as many rows as the board has lines, and the empty text for none.
    void Show(std::vector<RankEntry> entries);
    void Awake() override;

    const std::vector<RankEntry>& entries() const { return m_entries; }

    struct Line {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> rank, score, date;
    };
    std::vector<Line> lines;  // (editor)
    engine::Ref<engine::Text> textEmpty;  // (editor)
    engine::Ref<engine::Button> btnClose;  // (editor)

private:
    std::vector<RankEntry> m_entries;
};

class UIAchievementDlg : public UIDialog {
public:
    void Show(std::vector<AchievementEntry> entries);
    void Awake() override;

    const std::vector<AchievementEntry>& entries() const { return m_entries; }

    struct Line {
        engine::Ref<engine::Image> bar;    // filled to the progress
        engine::Ref<engine::Text> progress;
        engine::Ref<engine::GameObject> unlockedMark;
    };
    std::vector<Line> lines;  // (editor) by position
    engine::Ref<engine::Button> btnClose;  // (editor)
    // The progress figures shrink from this size, not below the least, to stay clear of the mark.
    int progressFontSize = 22;
    int progressMinFontSize = 14;

private:
    std::vector<AchievementEntry> m_entries;
};
