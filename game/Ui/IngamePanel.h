#pragma once
#include "base/Ui/BasePanel.h"

// The screen behind a level in play.
class IngamePanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(IngamePanel)
};
