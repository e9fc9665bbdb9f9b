/*
 * Compares the cab's colour with the last one seen on each frame, and changes the mark's mesh and
 * material only when it differs; whether the mark shows is set anew every time.
 */
#include "content/looks/LorrySymbol.h"

#include "game/Ui/GameSettings.h"

namespace content {

void LorrySymbol::OnAfterFrame() {
    if (!cab || !mark) return;
    const glm::vec4 colour = cab->material().color();
    if (colour != shownColour_) {
        shownColour_ = colour;
        symbol_ = SymbolFor(colour);
        // Without a symbol the mark keeps its old mesh, hidden below.
        if (symbol_ != Symbol::None) {
            mark->SetSharedMesh(SymbolMesh(symbol_));
            mark->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(SymbolInk(colour));
        }
    }
    // A cab hidden after driving off takes its symbol with it.
    mark->GetComponent<engine::MeshRenderer>()->SetEnabled(symbol_ != Symbol::None && cab->enabled() &&
                                                           GameSettings::SymbolsShown());
}

}  // namespace content
