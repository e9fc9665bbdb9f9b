#pragma once

namespace Torvin::Base {

// A test override kept in content; the game applies none, so GetTestValue leaves its argument alone.
template <class T>
struct TestVariable {
    bool use = false;
    T value{};

    void GetTestValue(T& val) const { (void)val; }
};

}  // namespace Torvin::Base
