#pragma once
#include "engine/core/Component.h"
#include "game/SaveGameManager.h"

namespace content {

// Beside the save game manager: puts the record it has just loaded on the level a designer asked to start at.
class StartLevelOverride : public engine::Component {
    ENGINE_CLASS(StartLevelOverride)

public:
    int level = 1;

protected:
    void OnCreate() override {
        if (auto* save = GetComponent<SaveGameManager>()) save->SetLevel(level);
    }
};

}  // namespace content
