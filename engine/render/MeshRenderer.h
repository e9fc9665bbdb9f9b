#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on its scene object.
class MeshRenderer : public Renderer {
    ENGINE_CLASS(MeshRenderer)
};

}  // namespace engine
