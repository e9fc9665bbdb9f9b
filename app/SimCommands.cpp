/*
 * Cuts a script line at its first '#' and returns the rest as whitespace-separated words.
 */
#include "app/SimCommands.h"

#include <sstream>

namespace brickhaul {

std::vector<std::string> SplitCommand(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace brickhaul
