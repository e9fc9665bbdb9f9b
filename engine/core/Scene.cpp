/*
 * Builds scenes from registered lists of stages and hands them to the runtime for activation.
 * Asynchronous loads wait in a queue whose front entry Advance moves on by one stage per call,
 * while LoadNow runs its stages in one go outside the queue. Both go through RunStage, which makes
 * the load's scene the runtime's pending one, and end in Finish, which gives up the roots built so
 * far.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::Register(std::string name, std::vector<SceneStage> stages) {
    Runtime::Get().sceneLoader().Register(std::move(name), std::move(stages));
}
bool SceneManager::IsRegistered(const std::string& name) { return Runtime::Get().sceneLoader().IsRegistered(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Get().sceneLoader().LoadAsync(name);
}
bool SceneManager::LoadScene(const std::string& name) { return Runtime::Get().sceneLoader().LoadNow(name); }
Scene& SceneManager::GetActiveScene() { return Runtime::Get().activeScene(); }

void SceneLoader::Register(std::string name, std::vector<SceneStage> stages) {
    for (auto& entry : registry_) {
        if (entry.first == name) {
            entry.second = std::move(stages);
            return;
        }
    }
    registry_.emplace_back(std::move(name), std::move(stages));
}

bool SceneLoader::IsRegistered(const std::string& name) const {
    return std::any_of(registry_.begin(), registry_.end(), [&](const auto& e) { return e.first == name; });
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    Load load;
    load.name = name;
    load.operation = std::make_shared<AsyncOperation>();
    queue_.push_back(std::move(load));
    return queue_.back().operation;
}

bool SceneLoader::LoadNow(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    Load load;
    load.name = name;
    load.operation = std::make_shared<AsyncOperation>();
    auto it = std::find_if(registry_.begin(), registry_.end(), [&](const auto& e) { return e.first == name; });
    const std::size_t stages = it->second.size();
    while (load.stagesRun < stages) RunStage(load);
    Finish(load);
    return true;
}

void SceneLoader::Advance() {
    if (queue_.empty()) return;
    Load& load = queue_.front();
    auto it = std::find_if(registry_.begin(), registry_.end(), [&](const auto& e) { return e.first == load.name; });
    // A scene with no stages finishes on its first call; one with three runs its last stage and
    // finishes on the third.
    if (load.stagesRun < it->second.size()) RunStage(load);
    if (load.stagesRun >= it->second.size()) {
        // Taken out of the queue before Finish, so a load queued by code that runs during
        // activation cannot move it.
        Load done = std::move(queue_.front());
        queue_.erase(queue_.begin());
        Finish(done);
    }
}

void SceneLoader::RunStage(Load& load) {
    Runtime& rt = Runtime::Get();
    if (!load.scene) {
        rt.scenes_.push_back(std::make_unique<Scene>(load.name));
        load.scene = rt.scenes_.back().get();
    }
    auto it = std::find_if(registry_.begin(), registry_.end(), [&](const auto& e) { return e.first == load.name; });
    // Copy: a stage may register scenes itself.
    SceneStage stage = it->second[load.stagesRun];
    const std::size_t total = it->second.size();
    // A stage may call LoadScene, which runs stages of its own, so the outer pending scene is put
    // back afterwards, not null.
    Scene* outer = rt.pendingScene_;
    rt.pendingScene_ = load.scene;
    try {
        stage();
    } catch (...) {
        // A stage that throws still counts as run, and the load goes on to the next.
        Log::CurrentException();
    }
    rt.pendingScene_ = outer;
    ++load.stagesRun;
    // The extra one keeps the last step for activation: three stages give 0.25, 0.5 and 0.75, and
    // Finish sets 1.
    load.operation->progress_ = static_cast<float>(load.stagesRun) / static_cast<float>(total + 1);
}

void SceneLoader::Finish(Load& load) {
    Runtime& rt = Runtime::Get();
    if (!load.scene) {
        rt.scenes_.push_back(std::make_unique<Scene>(load.name));
        load.scene = rt.scenes_.back().get();
    }
    std::vector<SceneObject*> roots = std::move(load.scene->pendingRoots_);
    load.scene->pendingRoots_.clear();
    load.operation->progress_ = 1.0f;
    // Set before activation, so hooks run by it already see the load as done.
    load.operation->done_ = true;
    rt.ActivatePendingScene(*load.scene, std::move(roots));
}

// Loads still queued are dropped without Finish, so their operations stay undone.
void SceneLoader::Reset() { queue_.clear(); registry_.clear(); }

}  // namespace engine
