#pragma once
#include <initializer_list>
#include <span>
#include <vector>

namespace Torvin::Base {

class LayerMaskHelper {
public:
    // The bits of the layer numbers 0..31 in the list; other numbers are skipped. An empty list gives 0.
    static int GetMask(std::span<const int> layers);
    static int GetMask(std::initializer_list<int> layers) { return GetMask(std::span<const int>(layers)); }
    // A missing list (nullptr) throws ArgumentNullException for "layers".
    static int GetMask(const std::vector<int>* layers);

    // Every layer but those in the list.
    static int GetMaskExcluding(std::span<const int> layers) { return ~GetMask(layers); }
    static int GetMaskExcluding(std::initializer_list<int> layers) { return ~GetMask(layers); }
    static int GetMaskExcluding(const std::vector<int>* layers) { return ~GetMask(layers); }
};

}  // namespace Torvin::Base
