#pragma once

#include <angelscript.h>

#include <type_traits>

// The script type "string" (CScriptString.h), which includes this door.
class CScriptString;
bool IsScriptString(const void* p);

// Where a value crosses from a script into the program's own functions. Damaged bytecode can
// make the script library hand any address where a string is due: a door lets through only
// strings the library made (IsScriptString), and stops the script otherwise.
namespace ScriptDoor {

// A value of type T as the library passes it: strings by their address.
template <class T>
struct Arg {
  using Passed = T;
  static bool Valid(T) { return true; }
  static T Use(T value) { return value; }
};
template <class S>
requires std::is_same_v<std::remove_cvref_t<S>, CScriptString>
struct Arg<S&> {
  using Passed = S*;
  static bool Valid(Passed value) { return IsScriptString(value); }
  static S& Use(Passed value) { return *value; }
};

// The argument `i` of a generic call, as passed.
template <class T>
T Generic(AngelScript::asIScriptGeneric* gen, AngelScript::asUINT i) {
  if constexpr (std::is_pointer_v<T>) {
    return static_cast<T>(gen->GetArgAddress(i));
  } else if constexpr (std::is_same_v<T, double>) {
    return gen->GetArgDouble(i);
  } else if constexpr (std::is_same_v<T, float>) {
    return gen->GetArgFloat(i);
  } else {
    static_assert(std::is_integral_v<T> && sizeof(T) == 4);
    return static_cast<T>(gen->GetArgDWord(i));
  }
}

// Whether every value is one the program may take.
template <class... Args>
bool Valid(typename Arg<Args>::Passed... values) {
  return (Arg<Args>::Valid(values) && ...);
}

// Stops the script that handed in what the door refused ("Invalid object"); the library ends
// it before it reads what the refused call returns.
void Refuse();

}  // namespace ScriptDoor
