#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"

namespace testing_support {

// A 16-bit PCM WAV as the game writes it, read back with its header's fields for the tests to check.
struct Wav {
    std::string bytes;
    bool riff = false;  // "RIFF", "WAVE", "fmt ", "data" where they belong, sizes consistent
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;

    static Wav Read(const std::filesystem::path& path) {
        Wav w;
        w.bytes = ReadFile(path);
        const std::string& b = w.bytes;
        if (b.size() < 44) return w;
        auto u16 = [&](std::size_t at) { return static_cast<int>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8); };
        auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16; };
        w.format = u16(20);
        w.channels = u16(22);
        w.rate = static_cast<int>(u32(24));
        w.bits = u16(34);
        const std::uint32_t data = u32(40);
        w.riff = b.compare(0, 4, "RIFF") == 0 && b.compare(8, 8, "WAVEfmt ") == 0 && b.compare(36, 4, "data") == 0 &&
                 u32(4) == 36 + data && data == b.size() - 44 && u32(28) == static_cast<std::uint32_t>(w.rate * w.channels * 2);
        w.samples.resize((b.size() - 44) / 2);
        std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
        return w;
    }

    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
    // Root mean square of [from, to) seconds, as a share of full scale.
    double Rms(double from, double to) const {
        const auto a = static_cast<std::size_t>(std::clamp(from, 0.0, seconds()) * rate);
        const auto z = static_cast<std::size_t>(std::clamp(to, 0.0, seconds()) * rate);
        if (z <= a) return 0.0;
        double sum = 0.0;
        for (std::size_t i = a; i < z; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        return std::sqrt(sum / static_cast<double>(z - a)) / 32768.0;
    }
    int Peak() const {
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
};

}  // namespace testing_support
