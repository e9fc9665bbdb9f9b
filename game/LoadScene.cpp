#include "game/LoadScene.h"

#include "engine/core/Scene.h"

void LoadScene::OnFirstFrame() { StartRoutine(LoadCo()); }

engine::Routine LoadScene::LoadCo() {
    auto load = engine::SceneManager::LoadSceneAsync("Main");
    // Completion is tested before each progress update: a load complete at once never touches the bar.
    while (!load->isDone()) {
        barFill->SetFillAmount(load->progress());
        co_await engine::NextFrame();
    }
}
