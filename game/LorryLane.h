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
    // The lorry `leaving` has driven off: it leaves the list (its scene object is left alone), the lorries behind
    // it move up and `fresh` joins at the end.
    void Replace(Lorry& leaving, Lorry& fresh);

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<Lorry>> lorries;
};
