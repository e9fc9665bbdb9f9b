#include "app/SimTaps.h"

namespace brickhaul {

std::optional<std::string> RunTapCommand(const std::vector<std::string>&, const std::function<void(long long)>&) {
    return std::nullopt;
}

}  // namespace brickhaul
