#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (CanClick()) onClick_.Invoke();
}

}  // namespace engine
