// The command parser of `sim` and `play --script` on arbitrary text, with no game up: every line is refused
// or carried out, and no command asks the host for more frames than one command may run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/ScriptHost.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"

namespace {

class CountingHost : public brickhaul::ScriptHost {
public:
    void RunFrames(long long n) override {
        if (n < 0 || n > brickhaul::ScriptRunner::MaxFrames) std::abort();
    }
    std::string Tap(const glm::vec2&) override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    // The answers are not the point here.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CountingHost host;
    brickhaul::ScriptRunner runner(host);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    runner.Run(in);
    engine::Log::Clear();
    return 0;
}
