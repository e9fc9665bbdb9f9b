#include "content/scenes/MainScene.h"

#include "base/Components/GameModeController.h"
#include "content/assets/GameAssets.h"
#include "content/assets/PlayerCoins.h"
#include "content/scenes/MainCameras.h"
#include "content/scenes/StartLevelOverride.h"
#include "content/scenes/StartSaveCode.h"
#include "content/ui/UiCanvas.h"
#include "engine/core/SceneObject.h"
#include "engine/save/SaveFile.h"
#include "game/GameFeedback.h"
#include "game/LevelAdvisor.h"
#include "game/LevelAids.h"
#include "game/LevelMode.h"
#include "game/LevelProgress.h"
#include "game/Main.h"
#include "game/SaveGameManager.h"
#include "game/PlayerProgress.h"
#include "game/Ui/GameSettings.h"
#include "game/Ui/HintMarker.h"
#include "game/Ui/LevelMap.h"
#include "game/Ui/PauseMenu.h"
#include "game/Ui/Tips.h"

namespace content {

std::vector<engine::SceneStage> MainSceneStages() {
    return {
        [] {
            // The mode lives below Main's own object so that it survives scene loads together with Main.
            auto mainObject = engine::SceneObject::Create("Main");
            auto& controller = mainObject->AddComponent<Torvin::Base::GameModeController>();
            auto& main = mainObject->AddComponent<Main>();
            main.variables = Assets().variables;
            main.testVariables = Assets().testVariables;
            auto modeObject = mainObject->CreateChild("LevelMode");
            auto& levelMode = modeObject->AddComponent<LevelMode>();
            levelMode.levelGenerator = Assets().levelGenerator;
            levelMode.gameState = Assets().gameState;
            auto& progress = modeObject->AddComponent<LevelProgress>();
            progress.gameState = Assets().gameState;
            progress.levelMode = engine::Ref<LevelMode>(levelMode);
            modeObject->AddComponent<GameFeedback>().gameState = Assets().gameState;
            modeObject->AddComponent<PauseMenu>();
            modeObject->AddComponent<Tips>();
            modeObject->AddComponent<LevelMap>();
            // The advisor first: the aids and the marks read its answer of the same frame.
            modeObject->AddComponent<LevelAdvisor>();
            modeObject->AddComponent<LevelAids>();
            modeObject->AddComponent<HintMarker>();
            BuildCameraSystem(*modeObject);
            controller.gameModeList.push_back(engine::Ref<Torvin::Base::GameMode>(&levelMode));
            BuildMainCamera();
        },
        [] {
            // The player's saves live in a folder of the game's name in their data folder.
            engine::SaveFile::SetFolderName("brickhaul");
            auto saveObject = engine::SceneObject::Create("SaveGameManager");
            saveObject->AddComponent<SaveGameManager>().playerCoins = PlayerCoins();
            // Before the settings: they read what the code put in the file.
            if (Assets().loadCode) saveObject->AddComponent<StartSaveCode>().code = *Assets().loadCode;
            // After the manager: it reads the file the manager has just loaded.
            saveObject->AddComponent<GameSettings>();
            saveObject->AddComponent<PlayerProgress>().today = Assets().today;
            if (Assets().levelOverride) saveObject->AddComponent<StartLevelOverride>().level = *Assets().levelOverride;
        },
        [] { ui::BuildUiCanvas(); },
    };
}

}  // namespace content
