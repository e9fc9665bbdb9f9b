#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

// A shape for each colour of the palette, so that colours are told apart without telling hues apart: on a
// brick's top face and on a lorry's cab.
enum class Symbol { None, Circle, Triangle, Star, Square, Ring, Diamond, Cross, Hexagon };

// The symbol of the palette colour nearest to `colour`; None when no palette colour is near.
Symbol SymbolFor(const glm::vec4& colour);
// A flat shape `size` across, lying in the xz plane and seen from above (and below); one mesh per shape.
std::shared_ptr<engine::Mesh> SymbolMesh(Symbol symbol);
// Dark ink on light colours, light ink on dark ones; one material per ink.
std::shared_ptr<engine::Material> SymbolInk(const glm::vec4& colour);

}  // namespace content
