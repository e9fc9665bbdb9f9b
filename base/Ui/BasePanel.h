#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace Torvin::Base {

// A panel or overlay of the UI, shown and hidden by the UiManager by its class. Concrete panels declare
// their class with ENGINE_CLASS; this base stays abstract.
class BasePanel : public engine::Component {
public:
    static constexpr std::string_view StaticClassName = "BasePanel";
    // The class's name as the manager's messages print it; the game's panels, which have no namespace, use
    // their bare name.
    static constexpr std::string_view FullClassName = "Torvin.Base.BasePanel";

    virtual void Show();
    virtual void Hide();
};

}  // namespace Torvin::Base
