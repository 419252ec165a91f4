/*
 * Fills prepared rows from a list of entries and then opens the dialog, so the board appears with
 * its new contents. The rank board places entries by sorted order and hides spare rows; the
 * achievement board places each by its own position. Both keep the full list, even entries that
 * have no row.
 */
#include "ui/menu/UIBoardDlgs.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MathUtil.h"
#include "ui/menu/MenuListen.h"
#include "ui/play/LabelFit.h"

namespace {

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

}  // namespace

void UIRankDlg::Awake() { menu_listen::ClosesWithSound(btnClose, this); }

void UIRankDlg::Show(std::vector<RankEntry> entries) {
    // The backend's order is not trusted for the one thing a board promises.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RankEntry& a, const RankEntry& b) { return a.score > b.score; });
    // Equal scores keep the order they came in and still get separate ranks: 300, 500, 300 shows
    // as 500, 300, 300 with ranks 1, 2 and 3.
    m_entries = std::move(entries);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const bool used = i < m_entries.size();
        if (line.root) line.root->SetActive(used);
        if (!used) continue;
        SetText(line.rank, std::to_string(i + 1));
        SetText(line.score, MathUtil::GetGoldString(m_entries[i].score) + "m");
        SetText(line.date, m_entries[i].date);
    }
    if (textEmpty) textEmpty->gameObject()->SetActive(m_entries.empty());
    Open();
}

void UIAchievementDlg::Awake() { menu_listen::ClosesWithSound(btnClose, this); }

void UIAchievementDlg::Show(std::vector<AchievementEntry> entries) {
    m_entries = std::move(entries);
    for (const AchievementEntry& e : m_entries) {
        // A position without a row is skipped; the sign test comes first because the cast would
        // turn -1 into a huge index.
        if (e.position < 0 || static_cast<std::size_t>(e.position) >= lines.size()) continue;
        const Line& line = lines[static_cast<std::size_t>(e.position)];
        const float fill = e.unlocked ? 1.0f : static_cast<float>(std::clamp(e.progress, 0.0, 1.0));
        if (line.bar) line.bar->SetFillAmount(fill);
        SetText(line.progress, e.progressText);
        if (line.progress) {
            // Back to full size before fitting, so a short text is not left at the size an earlier
            // long one needed.
            line.progress->SetFontSize(progressFontSize);
            label_fit::Fit(*line.progress.get(), progressMinFontSize);
        }
        if (line.unlockedMark) line.unlockedMark->SetActive(e.unlocked);
    }
    Open();
}
