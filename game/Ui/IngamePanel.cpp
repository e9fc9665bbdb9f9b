#include "game/Ui/IngamePanel.h"

#include <string>

#include "engine/core/ProcessWide.h"
#include "engine/core/Runtime.h"
#include "game/SaveGameManager.h"

namespace {

// Told once a run: a retry or the next level shows the panel again without it.
bool& NoticeShown() {
    static engine::ProcessWide<bool> shown;
    return *shown;
}

// The notice is one sentence; at a size a phone's reader can read, it goes on lines of at most this many
// characters, broken at spaces.
constexpr std::size_t kNoticeLine = 36;

std::string Wrapped(const std::string& text) {
    std::string lines = text;
    std::size_t lineStart = 0;
    for (std::size_t lastSpace = std::string::npos, i = 0; i < lines.size(); ++i) {
        if (lines[i] == ' ') lastSpace = i;
        if (i - lineStart >= kNoticeLine && lastSpace != std::string::npos && lastSpace > lineStart) {
            lines[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return lines;
}

}  // namespace

void IngamePanel::OnEnable() {
    ShowNoticeOnce();
    if (!levelText) return;
    if (!title.empty()) return levelText->SetText(title);
    // Looked up quietly: a panel shown without a save game (a bare UI) just keeps its text.
    // From the singleton's slot: searching every component of a big level for it would cost more than the level.
    engine::Ref<SaveGameManager> save;
    if (SaveGameManager::TryGetInstance(save)) levelText->SetText("Level " + std::to_string(save->Level()));
}

void IngamePanel::SetTitle(std::string text) {
    title = std::move(text);
    if (levelText) levelText->SetText(title);
}

// The notice's text stands on a plate of its own, shown and hidden with it.
engine::SceneObject& IngamePanel::NoticePlate() {
    engine::Transform* parent = noticeText->transform().parent();
    return parent && parent != &transform() ? parent->sceneObject() : noticeText->sceneObject();
}

void IngamePanel::ShowNoticeOnce() {
    if (!noticeText) return;
    const std::string& notice = SaveGameManager::DamagedSaveNotice();
    const bool show = !notice.empty() && !NoticeShown();
    NoticePlate().SetActive(show);
    if (!show) return;
    NoticeShown() = true;
    noticeText->SetText(Wrapped(notice));
    StartRoutine(HideNoticeCo());
}

engine::Routine IngamePanel::HideNoticeCo() {
    co_await engine::WaitForSeconds(kNoticeSeconds);
    if (noticeText) NoticePlate().SetActive(false);
}
