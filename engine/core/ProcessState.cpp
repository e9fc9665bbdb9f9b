#include "engine/core/ProcessState.h"

#include <vector>

#include "engine/core/FramePool.h"

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void ProcessState::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ProcessState::Reset() {
    // Later registrations may depend on earlier ones (the runtime comes first); undo in reverse.
    auto& resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
    // Whatever the state held is given back by now.
    ObjectPool::Tidy();
}

}  // namespace engine
