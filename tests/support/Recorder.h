#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testing_support {

// A journal that test components write their hook calls into, as "name.Hook".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A component that writes every hook it receives into the journal.
class Recorder : public engine::Component {
    ENGINE_CLASS(Recorder)

public:
    explicit Recorder(std::string tag = "r") : tag(std::move(tag)) {}
    std::string tag;
    int frames = 0;

protected:
    void Note(const char* hook) { Journal().push_back(tag + "." + hook); }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnFrame() override {
        ++frames;
        Note("OnFrame");
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnPause(bool paused) override { Note(paused ? "OnPause(true)" : "OnPause(false)"); }
    void OnQuit() override { Note("OnQuit"); }
};

}  // namespace testing_support
