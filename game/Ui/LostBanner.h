#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// On the in-game panel: once the level in play can no longer be won, a banner says so ("No way to clear this
// pile any more", or the hint's "This pile can't be cleared any more") with Undo and Retry; the row of aids
// at the foot of the screen keeps the hint, and its undo steps aside for the banner's.
class LostBanner : public engine::Component {
    ENGINE_CLASS(LostBanner)

public:
    static constexpr const char* kWarning = "No way to clear this pile any more";
    static constexpr const char* kHintSays = "This pile can't be cleared any more";

    // Editor fields.
    engine::Ref<engine::SceneObject> banner;  // the plate with the text and its buttons
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::SceneObject> aidRow;  // optional: hidden while the banner shows (the row's undo)

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void RetryClicked();
};
