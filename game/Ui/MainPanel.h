#pragma once
#include "base/Ui/BasePanel.h"

// The title screen.
class MainPanel : public Torvin::Base::BasePanel {
    ENGINE_CLASS(MainPanel)
};
