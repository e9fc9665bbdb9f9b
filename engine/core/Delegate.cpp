/*
 * Hands out delegate keys counting from 1, since 0 means none.
 */
#include "engine/core/Delegate.h"

namespace engine::detail {

std::uint64_t NextDelegateKey() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace engine::detail
