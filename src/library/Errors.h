#pragma once
// The game's one exception hierarchy. Every error the game raises is a GameError carrying the exact
// message the player or the log sees, plus the place it was raised (the error window shows it).
#include <stdexcept>
#include <string>

namespace Tools {

// Where an error was raised, filled in by the compiler at the throw site (std::source_location is
// not available to every compiler the project builds with).
struct SourcePlace {
    const char* file = "";
    int line = 0;
    const char* function = "";
    static SourcePlace Here(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                            const char* function = __builtin_FUNCTION()) {
        return SourcePlace{file, line, function};
    }
};

class GameError : public std::runtime_error {
  public:
    explicit GameError(const std::string& message, SourcePlace where = SourcePlace::Here())
        : std::runtime_error(message), where_(where) {}
    // The full name of the error's kind, as the error window shows it.
    virtual const char* Kind() const noexcept { return "Tools.GameError"; }
    // "In function at file:line" of the place that raised the error, the file from the repository's root.
    std::string Where() const;

  private:
    SourcePlace where_;
};

#define QM_ERROR_KIND(Name)                                                                                            \
    class Name : public GameError {                                                                                    \
      public:                                                                                                          \
        explicit Name(const std::string& message, SourcePlace where = SourcePlace::Here())                             \
            : GameError(message, where) {}                                                                             \
        const char* Kind() const noexcept override { return "Tools." #Name; }                                          \
    };

QM_ERROR_KIND(MissingMemberError)     // a key, id or registry entry that is not there
QM_ERROR_KIND(DuplicateKeyError)      // a key added twice to a dictionary or registry
QM_ERROR_KIND(FormatError)            // a text that does not parse
QM_ERROR_KIND(InvalidDataError)       // data in a state it must not be in
QM_ERROR_KIND(InvalidCastError)       // an object used as something it is not
QM_ERROR_KIND(NotImplementedError)    // an operation a class does not support
QM_ERROR_KIND(IndexError)             // a position outside a list
QM_ERROR_KIND(FileError)              // a file that cannot be read
QM_ERROR_KIND(ExceptionHandlerError)  // the wrapper the error window raises again

#undef QM_ERROR_KIND

// The kind name of any exception: GameError::Kind, else the demangled type name.
std::string ErrorKind(const std::exception& e);

}  // namespace Tools
