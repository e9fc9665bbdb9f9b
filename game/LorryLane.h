#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Lorry;

// One lane of lorries: a plain list, in hierarchy order at creation; replacements join at the end.
class LorryLane : public engine::Component {
    ENGINE_CLASS(LorryLane)

public:
    std::vector<engine::Ref<Lorry>>& GetLorrys() { return lorries; }
    // Takes the lorry off the list; its scene object is left alone.
    void Remove(Lorry& lorry);
    void Add(Lorry& lorry);

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<Lorry>> lorries;
};
