#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/SaveGameManager.h"

namespace content {

// Beside the save game manager: puts the progress of a save code the player started the game with in place
// of the save the manager has just loaded, and writes it (the options refused a bad code before the start).
class StartSaveCode : public engine::Component {
    ENGINE_CLASS(StartSaveCode)

public:
    std::string code;

protected:
    void OnCreate() override {
        std::string error;
        auto* save = GetComponent<SaveGameManager>();
        if (save && !save->ApplySaveCode(code, error)) engine::Log::Error(error);
    }
};

}  // namespace content
