// The level loader on arbitrary bytes: it refuses or loads, and never crashes, hangs or grows without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/levels/LevelFile.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)content::ParseLevel(text, "fuzz.json");
    engine::Log::Clear();
    return 0;
}
