/*
 * Each frame decides whether the level counts as lost, from the hint on show in LevelAids or else
 * from LevelAdvisor, and swaps the banner with the row of aids. The hint has priority and also
 * picks the wording. Objects and text are touched only when they differ from what is wanted. Retry
 * finds the LevelMode on the advisor's object.
 */
#include "game/Ui/LostBanner.h"

#include "engine/core/Runtime.h"
#include "game/LevelAdvisor.h"
#include "game/LevelAids.h"
#include "game/LevelMode.h"

void LostBanner::OnCreate() {
    if (retryButton) retryButton->onClick().AddListener({this, &LostBanner::RetryClicked});
    if (banner) banner->SetActive(false);
}

void LostBanner::OnFrame() {
    engine::Ref<LevelAdvisor> advisor;
    engine::Ref<LevelAids> aids;
    const bool hintSays = LevelAids::TryGetInstance(aids) && aids->ShownKind() == LevelAids::HintKind::Lost;
    const bool lost = hintSays || (LevelAdvisor::TryGetInstance(advisor) && advisor->Winnable() == false);
    if (banner && banner->activeSelf() != lost) banner->SetActive(lost);
    if (aidRow && aidRow->activeSelf() == lost) aidRow->SetActive(!lost);
    if (lost && text) {
        const char* say = hintSays ? kHintSays : kWarning;
        if (text->text() != say) text->SetText(say);
    }
}

void LostBanner::RetryClicked() {
    engine::Ref<LevelAdvisor> advisor;
    if (!LevelAdvisor::TryGetInstance(advisor)) return;
    if (auto* mode = advisor->GetComponent<LevelMode>()) mode->RestartLevel();
}
