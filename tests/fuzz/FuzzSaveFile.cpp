// The save loader on arbitrary bytes and on whatever may stand at the save path, the way the game meets a save
// at start-up: open the file, read the record, store it back and serialize the whole handle as a write would.
// Nothing may crash, hang or recurse without bound, a record that loads must be one the game can play, and a
// path that holds no regular file is refused and left as it is.
//
// An input whose first byte is 1 to 7 puts a kind of path there, the rest of it being the file's bytes where
// the kind has a file: 1 a link to the file, 2 a FIFO, 3 a folder, 4 a loop of links, 5 a link to /dev/zero,
// 6 a link to nothing yet, 7 the bytes repeated past the size cap. Any other input is the file itself.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/save/SaveFile.h"
#include "game/SaveData100.h"

namespace {
namespace fs = std::filesystem;
fs::path g_file;

enum Kind : std::uint8_t { File = 0, LinkToFile, Fifo, Folder, Loop, LinkToDevice, Dangling, Oversized };

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What the game must leave of a path it refused.
bool StillThere(Kind kind) {
    std::error_code ec;
    switch (kind) {
        case Fifo: return fs::is_fifo(g_file, ec);
        case Folder: return fs::is_directory(g_file, ec);
        case Loop:
        case LinkToDevice: return fs::is_symlink(g_file, ec);
        default: return true;
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/brickhaul-fuzz-save-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    g_file = fs::path(pattern) / "savegame.json";
    engine::SaveFile::SetPathOverride(g_file);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_file.parent_path(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Kind kind = File;
    if (!bytes.empty() && bytes[0] >= 1 && bytes[0] <= 7) {
        kind = static_cast<Kind>(bytes[0]);
        bytes.remove_prefix(1);
    }
    const fs::path folder = g_file.parent_path();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    switch (kind) {
        case File: WriteBytes(g_file, bytes); break;
        case LinkToFile:
            WriteBytes(folder / "target.json", bytes);
            fs::create_symlink("target.json", g_file, ec);
            break;
        case Fifo: ::mkfifo(g_file.c_str(), 0644); break;
        case Folder: fs::create_directory(g_file, ec); break;
        case Loop:
            fs::create_symlink("other.json", g_file, ec);
            fs::create_symlink("savegame.json", folder / "other.json", ec);
            break;
        case LinkToDevice: fs::create_symlink("/dev/zero", g_file, ec); break;
        case Dangling: fs::create_symlink("nothing-yet.json", g_file, ec); break;
        case Oversized: {
            std::string big(bytes.empty() ? std::string_view(" ") : bytes);
            while (big.size() <= engine::SaveFile::MaxBytes) big += big;
            WriteBytes(g_file, big);
            break;
        }
    }

    engine::SaveFile file("savegame.json");
    const SaveData100 record = file.Load<SaveData100>("SaveData100", SaveData100{});
    if (record.level < 1 || record.level > SaveData100::MaxLevel) std::abort();
    if (file.isDamaged() && file.problem().size() > g_file.string().size() + 400) std::abort();
    const bool refused = kind == Fifo || kind == Folder || kind == Loop || kind == LinkToDevice;
    if (refused != (file.status() == engine::SaveFileStatus::Refused)) std::abort();
    if (kind == Oversized && !file.isDamaged()) std::abort();
    file.Save<SaveData100>("SaveData100", record);
    (void)file.contents().dump(2);
    // A refused path is never written: cheap to check, unlike a real write (which flushes to the disk).
    if (refused && (file.canWrite() || file.Write() || !StillThere(kind))) std::abort();
    return 0;
}
