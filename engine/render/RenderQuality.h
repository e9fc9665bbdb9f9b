#pragma once
#include <optional>

namespace engine {

// How much the renderer spends on a frame, process-wide: High draws the sun's shadows and multisamples the
// frame's edges, Low does neither. The game's setting chooses it; a platform's renderer may be told to hold
// either part its own way (a screenshot made with shadows but without multisampling, say).
class RenderQuality {
public:
    enum class Level { High, Low };

    static Level level();
    static void SetLevel(Level level);

    // What the renderer draws with: the level's choice unless overridden.
    static bool Shadows(std::optional<bool> forced = {});
    // The wanted multisample count: 4 with High, 0 with Low.
    static int Samples(std::optional<int> forced = {});
};

}  // namespace engine
