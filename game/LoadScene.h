#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

// The boot scene's loader: loads "Main" in place of the boot scene while the progress bar fills.
class LoadScene : public engine::Component {
    ENGINE_CLASS(LoadScene)

public:
    // Editor field: the progress bar.
    engine::Ref<engine::Image> barFill;

protected:
    void OnFirstFrame() override;

private:
    engine::Routine LoadCo();
};
