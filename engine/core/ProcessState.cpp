#include "engine/core/ProcessState.h"

#include <vector>

#include "engine/core/FramePool.h"

namespace engine {
namespace {

struct Resets {
    std::vector<std::function<void()>> withTheOthers;
    std::vector<std::function<void()>> afterTheOthers;
};

Resets& Registered() {
    static auto* resets = new Resets;
    return *resets;
}

// Latest first. A reset may make state that registers a reset of its own: that one starts fresh and is not
// run in this pass (and the list may grow meanwhile, so each is taken by index and copied).
void RunLatestFirst(std::vector<std::function<void()>>& resets) {
    for (std::size_t i = resets.size(); i-- > 0;) {
        const std::function<void()> reset = resets[i];
        reset();
    }
}

}  // namespace

void ProcessState::OnReset(std::function<void()> reset, ResetOrder order) {
    auto& resets = Registered();
    (order == ResetOrder::WithTheOthers ? resets.withTheOthers : resets.afterTheOthers).push_back(std::move(reset));
}

void ProcessState::Reset() {
    RunLatestFirst(Registered().withTheOthers);
    RunLatestFirst(Registered().afterTheOthers);
    // Whatever the state held is given back by now.
    ObjectPool::Tidy();
}

}  // namespace engine
