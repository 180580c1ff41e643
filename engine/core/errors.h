// The engine's error types. "Raise an error with the message …" in the game's rules is a throw of one
// of these, carrying exactly that message.
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class NullReferenceError : public Error { public: using Error::Error; };
class InvalidOperationError : public Error { public: using Error::Error; };
class ArgumentError : public Error { public: using Error::Error; };
class ContentError : public Error { public: using Error::Error; };
class IoError : public Error { public: using Error::Error; };

}  // namespace engine
