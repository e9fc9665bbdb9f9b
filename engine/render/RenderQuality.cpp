/*
 * Keeps one quality level, High until SetLevel() changes it, and derives shadows and sample count
 * from it on each call.
 */
#include "engine/render/RenderQuality.h"

#include "engine/core/ProcessWide.h"

namespace engine {
namespace {

RenderQuality::Level& Current() {
    static ProcessWide<RenderQuality::Level> level([](RenderQuality::Level& l) { l = RenderQuality::Level::High; });
    return *level;
}

}  // namespace

RenderQuality::Level RenderQuality::level() { return Current(); }

void RenderQuality::SetLevel(Level level) { Current() = level; }

bool RenderQuality::Shadows(std::optional<bool> forced) { return forced.value_or(Current() == Level::High); }

// A forced 0 still counts as forced: Samples(0) gives 0 at High.
int RenderQuality::Samples(std::optional<int> forced) { return forced.value_or(Current() == Level::High ? 4 : 0); }

}  // namespace engine
