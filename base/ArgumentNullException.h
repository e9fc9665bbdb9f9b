/*
 * Carries the missing argument's name twice: inside the what() text and by itself through
 * paramName().
 */
#pragma once
#include <stdexcept>
#include <string>

namespace Torvin::Base {

// A required argument was missing.
class ArgumentNullException : public std::invalid_argument {
public:
    // The base is built before the member, so the message copies the name before it is moved.
    explicit ArgumentNullException(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace Torvin::Base
