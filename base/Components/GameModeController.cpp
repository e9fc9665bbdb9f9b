#include "base/Components/GameModeController.h"

namespace Torvin::Base {

void GameModeController::OnCreate() {
    gameModes.clear();
    for (const auto& mode : gameModeList) {
        GameMode& m = *mode;
        const std::type_index key(typeid(m));
        if (gameModes.count(key)) {
            // The modes from this one on stay as they are: neither initialised nor switched off.
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::string(m.ClassName()));
        }
        gameModes.emplace(key, mode);
        m.Init(*this);
        m.OnExit();
    }
}

}  // namespace Torvin::Base
