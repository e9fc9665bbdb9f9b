#pragma once
#include <string>

#include <nlohmann/json.hpp>

class Lorry;

namespace brickhaul {

// "lorry-N": lorries are numbered from 1 in the order they are made, over the whole run (a template's
// lorries count when it is built, inactive lanes included).
std::string LorryId(const Lorry& lorry);

// The state object the sim's `state` command prints. Its "sounds" are those started since the previous
// call: building it clears the record.
nlohmann::json BuildSimState();

}  // namespace brickhaul
