#include "app/SimState.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace brickhaul {

nlohmann::json BuildSimState() {
    const auto& rt = engine::Runtime::Get();
    nlohmann::json state;
    state["t"] = std::round(rt.time() * 1e6) / 1e6;  // frame times summed in binary drift in the last digits
    state["frame"] = rt.frameCount();
    return state;
}

}  // namespace brickhaul
