/*
 * Lands a brick on a load and settles what follows, a failed load paying nothing even when full.
 */
#include "game/HaulRulesHelper.h"

HaulRulesHelper::LandingOutcome HaulRulesHelper::Settle(bool failed, bool full) {
    if (failed) return {true, full, 0};
    return {false, full, full ? kCoinsPerFullLorry : 0};
}

HaulRulesHelper::Landing HaulRulesHelper::Land(StackRule rule, LorryLoad& load, const glm::vec3& size,
                                               const glm::vec4& colour) {
    const std::size_t layer = LorryLayoutHelper::Load(rule, load, size, colour);
    // Judged after the load has changed, so the new brick counts.
    return {layer, Settle(load.IsFailed(), LorryLayoutHelper::IsFull(rule, load))};
}
