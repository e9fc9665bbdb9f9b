#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its name and its root objects in order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }

private:
    friend class Runtime;
    friend class SceneLoader;
    friend class SceneObject;
    std::string name_;
    bool loaded_ = true;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> pendingRoots_;  // built by a load, not yet activated
};

// The progress of an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneLoader;
    float progress_ = 0.0f;
    bool done_ = false;
};

// A scene is registered by name with its build: one or more stages, run one per frame while it loads
// asynchronously (the load's progress is the share of stages run). Objects made by a stage stay detached
// until the whole scene activates; then the old active scene is destroyed and the new roots wake in order.
using SceneStage = std::function<void()>;

class SceneManager {
public:
    static void Register(std::string name, std::vector<SceneStage> stages);
    static bool IsRegistered(const std::string& name);
    // Starts loading in place of the active scene; nullptr (and an error) for a scene never registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds and activates at once.
    static bool LoadScene(const std::string& name);
    static Scene& GetActiveScene();
};

// The runtime's side of scene loading.
class SceneLoader {
public:
    void Register(std::string name, std::vector<SceneStage> stages);
    bool IsRegistered(const std::string& name) const;
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    bool LoadNow(const std::string& name);
    // Runs one stage of the load under way; activates the scene when its last stage has run.
    void Advance();
    void Reset();

private:
    struct Load {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        std::size_t stagesRun = 0;
        Scene* scene = nullptr;
    };
    void RunStage(Load& load);
    void Finish(Load& load);

    std::vector<std::pair<std::string, std::vector<SceneStage>>> registry_;
    std::vector<Load> queue_;
};

}  // namespace engine
