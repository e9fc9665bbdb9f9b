// The save loader on arbitrary bytes, the way the game meets a save at start-up: open the file, read the
// record, store it back and serialize the whole handle as a write would. Nothing may crash or recurse
// without bound, and a record that loads must be one the game can play.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/save/SaveFile.h"
#include "game/SaveData100.h"

namespace {
std::filesystem::path g_file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/brickhaul-fuzz-save-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    g_file = std::filesystem::path(pattern) / "savegame.json";
    engine::SaveFile::SetPathOverride(g_file);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_file.parent_path(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::SaveFile file("savegame.json");
    const SaveData100 record = file.Load<SaveData100>("SaveData100", SaveData100{});
    if (record.level > SaveData100::MaxLevel) std::abort();
    if (file.isDamaged() && file.problem().size() > g_file.string().size() + 400) std::abort();
    file.Save<SaveData100>("SaveData100", record);
    (void)file.contents().dump(2);
    return 0;
}
