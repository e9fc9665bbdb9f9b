/*
 * Plays the game without a window: RunSim starts it on a HeadlessHost, feeds a ScriptRunner from a
 * file or standard input, and turns the outcome into an exit code. Trouble with the save is
 * reported around the script, before it when the run cannot save and after it for writes that
 * failed.
 */
#include "app/Sim.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/HeadlessHost.h"
#include "app/ScriptRunner.h"
#include "content/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/InputText.h"
#include "engine/core/Log.h"
#include "game/SaveGameManager.h"

namespace brickhaul {
namespace {

// The save's troubles go to standard error, where a caller of the headless game looks: its output is the
// script's answers, and its log is echoed nowhere.
void ReportUnsavedRun() {
    const engine::SaveFile* file = SaveGameManager::File();
    if (!file || file->canWrite()) return;
    if (file->lockHeldElsewhere()) {
        std::fprintf(stderr, "brickhaul: another process is playing on the save file %s; this run saves nothing\n",
                     engine::ShowableText(file->path().string()).c_str());
    } else {
        std::fprintf(stderr, "brickhaul: %s\n", engine::ShowableText(SaveGameManager::WhyNotSaving()).c_str());
    }
}

bool ReportWriteFailures() {
    for (const std::string& failure : SaveGameManager::WriteFailures()) {
        std::fprintf(stderr, "brickhaul: %s\n", engine::ShowableText(failure).c_str());
    }
    return SaveGameManager::WriteFailures().empty();
}

}  // namespace

int RunSim(const ParsedOptions& options, std::FILE* out) {
    engine::Log::SetEcho(false);
    HeadlessHost host;
    ScriptRunner runner(host, out);
    std::ifstream script;
    if (!options.script.empty()) {
        // Opened before the game starts, so an unreadable script ends the run without touching the
        // game.
        script.open(options.script);
        if (!script) {
            runner.Error("cannot read the script '" + options.script + "'");
            return 1;
        }
    }
    content::StartGame(options.game);
    if (!runner.WaitForGame()) return 1;
    ReportUnsavedRun();
    runner.Run(options.script.empty() ? std::cin : script);
    // Comes before the failures are collected, so that a write failing during the quit counts too.
    engine::Application::NotifyQuit();
    const bool saved = ReportWriteFailures();
    return runner.failed() || !saved ? 1 : 0;
}

}  // namespace brickhaul
