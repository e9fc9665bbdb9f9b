#pragma once
#include "engine/core/Component.h"

namespace Torvin::Runner {

// Two plain values for scenes to read; no behaviour of its own.
class SegmentPositioner : public engine::Component {
    ENGINE_CLASS(SegmentPositioner)

public:
    float position = 0.0f;
    float x = 0.0f;
};

}  // namespace Torvin::Runner
