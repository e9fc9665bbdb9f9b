#pragma once
#include <array>
#include <vector>

#include "base/Ui/BasePanel.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The level map: a page of level cells ("LevelCell-N"), each cleared level with its best stars, the saved
// level marked, later ones locked; buttons to the previous and next page and back.
class LevelsPanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(LevelsPanel)

public:
    struct Cell {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> label;
        std::array<engine::Ref<engine::Image>, 3> stars;
    };

    // Editor fields.
    std::vector<Cell> cells;  // one page's worth
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Text> pageText;  // optional

    // Shows page `page` (0 for levels 1-20), kept within the pages the map has.
    void ShowPage(int page);
    int Page() const { return page; }

protected:
    void OnCreate() override;

private:
    void PrevClicked() { ShowPage(page - 1); }
    void NextClicked() { ShowPage(page + 1); }
    void BackClicked();
    void CellClicked(std::size_t index);

    int page = 0;
};
