#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Components/GameMode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Torvin::Base {

// Knows every mode of the scene by its exact class and keeps one of them current.
class GameModeController : public engine::Component {
    ENGINE_CLASS(GameModeController)

public:
    // Editor field, under "Scene Objects": the modes, each on its own scene object.
    std::vector<engine::Ref<GameMode>> gameModeList;

    // Enters the mode of exactly class T (before leaving the current one); resets it if it is current already;
    // does nothing for a class not registered.
    template <class T>
    void GoTo() {
        auto it = gameModes.find(std::type_index(typeid(T)));
        if (it == gameModes.end()) return;
        GameMode* found = it->second.Get();
        if (found != currentGameMode.Get()) {
            found->OnEnter();
            if (GameMode* current = currentGameMode.Get()) current->OnExit();
            currentGameMode = it->second;
        } else {
            found->OnReset();
        }
    }

    // The mode registered under exactly class T; throws std::out_of_range when there is none.
    template <class T>
    T& GetGameMode() {
        return static_cast<T&>(*gameModes.at(std::type_index(typeid(T))));
    }

    template <class T>
    bool TryGetCurrentGameMode(T*& mode) {
        mode = dynamic_cast<T*>(currentGameMode.Get());
        return mode != nullptr;
    }

protected:
    void OnCreate() override;

private:
    std::map<std::type_index, engine::Ref<GameMode>> gameModes;
    engine::Ref<GameMode> currentGameMode;
};

}  // namespace Torvin::Base
