/*
 * Reads each value from the current Runtime at every call and stores nothing itself.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

double Time::time() { return Runtime::Get().time(); }
double Time::deltaTime() { return Runtime::Get().deltaTime(); }
std::uint64_t Time::frameCount() { return Runtime::Get().frameCount(); }

}  // namespace engine
