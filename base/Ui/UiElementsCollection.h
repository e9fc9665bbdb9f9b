#pragma once
#include <string_view>
#include <vector>

#include "base/Ui/BasePanel.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"

namespace Torvin::Base {

// Every panel and overlay template the UI manager can show; at most one template per class.
class UiElementsCollection : public engine::DataAsset {
    ENGINE_CLASS(UiElementsCollection)

public:
    static constexpr std::string_view MenuPath = "Torvin/Ui/ElementsCollection";

    // Editor field.
    std::vector<engine::Template<BasePanel>> panels;
};

}  // namespace Torvin::Base
