#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine::audio {

// A 16-bit PCM WAV file written as it goes; the header's sizes are filled in on Close.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with `error` set when the file cannot be made.
    bool Open(const std::filesystem::path& path, int sampleRate, int channels, std::string& error);
    void Write(const std::int16_t* samples, std::size_t count);
    // Writes the final sizes, flushes and closes; false when the disk refused something on the way, and then
    // the partial file is removed.
    bool Close();

    bool isOpen() const { return file_ != nullptr; }
    std::uint64_t samplesWritten() const { return samples_; }

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::uint64_t samples_ = 0;
    bool failed_ = false;
    int channels_ = 1;
    int sampleRate_ = 0;
};

}  // namespace engine::audio
