/*
 * Streams 16-bit samples to disk behind a 44-byte header. Open writes the header with a data size
 * of zero, Write appends and counts, and Close goes back to put in the real sizes. A write that
 * fails on the way only sets a flag; Close reports it and removes the file.
 */
#include "engine/audio/WavWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "engine/save/OutputFile.h"

namespace engine::audio {
namespace {

void Put16(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, std::uint32_t v) {
    // Put16 keeps just the low 16 bits, so the whole value can be passed.
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

std::array<unsigned char, 44> Header(int sampleRate, int channels, std::uint32_t dataBytes) {
    std::array<unsigned char, 44> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // This size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the data.
    Put32(h.data() + 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    Put32(h.data() + 16, 16);
    Put16(h.data() + 20, 1);  // PCM
    Put16(h.data() + 22, static_cast<std::uint32_t>(channels));
    Put32(h.data() + 24, static_cast<std::uint32_t>(sampleRate));
    Put32(h.data() + 28, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(h.data() + 32, static_cast<std::uint32_t>(channels * 2));
    Put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    Put32(h.data() + 40, dataBytes);
    return h;
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::filesystem::path& path, int sampleRate, int channels, std::string& error) {
    // Must come before path_ changes, since a failed Close removes the file at path_.
    Close();
    file_ = std::fopen(path.string().c_str(), "wb");
    path_ = path;
    if (!file_) {
        error = "cannot write the sound file '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    samples_ = 0;
    failed_ = false;
    channels_ = channels;
    sampleRate_ = sampleRate;
    const auto h = Header(sampleRate, channels, 0);
    failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
    return true;
}

void WavWriter::Write(const std::int16_t* samples, std::size_t count) {
    if (!file_ || count == 0) return;
    // WAV is little-endian, as is every machine the game runs on.
    if (std::fwrite(samples, sizeof(std::int16_t), count, file_) != count) failed_ = true;
    samples_ += count;
}

bool WavWriter::Close() {
    // Closing again repeats the last result.
    if (!file_) return !failed_;
    const std::uint64_t bytes = samples_ * 2;
    // The cap leaves room for the 36 that Header adds, so the 32-bit size cannot wrap round to a
    // small number.
    const auto h = Header(sampleRate_, channels_, static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFD3u)));
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
    if (std::fflush(file_) != 0) failed_ = true;
    // A file system may report a full disk only when the data goes out.
    struct stat st {};
    // Comes after fflush, as fsync covers only what has left the stdio buffer. Other kinds of
    // file, such as devices, may refuse fsync without any data being lost.
    if (!failed_ && ::fstat(::fileno(file_), &st) == 0 && S_ISREG(st.st_mode) && ::fsync(::fileno(file_)) != 0) {
        failed_ = true;
    }
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) RemovePartialFile(path_);
    return !failed_;
}

}  // namespace engine::audio
