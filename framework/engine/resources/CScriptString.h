#pragma once

#include <string>

namespace AngelScript {
class asIScriptEngine;
}
using AngelScript::asIScriptEngine;

// The script type "string": a reference-counted byte string. The bytes come first so that a
// pointer to the object is also a pointer to its std::string.
void ReleaseScriptStrings();

class CScriptString {
 public:
  CScriptString() = default;
  explicit CScriptString(std::string bytes) : buffer(std::move(bytes)) {}
  CScriptString(const CScriptString&) = delete;
  CScriptString& operator=(const CScriptString&) = delete;

  void AddRef() { ++refCount; }
  // At 0 the object deletes itself.
  void Release();

  CScriptString& Assign(const CScriptString& other);
  CScriptString& Append(const CScriptString& other);

  std::string buffer;

 private:
  ~CScriptString() = default;
  friend void ReleaseScriptStrings();

  int refCount = 1;
};

// True when `p` is a string alive now: damaged bytecode can make the script library hand any
// address where a string is due.
bool IsScriptString(const void* p);

// Deletes every string still alive. A script library that ran damaged bytecode can drop a
// string without releasing it: once the last script engine is gone, what is left is lost.
void ReleaseScriptStrings();

// Registers "string" with native calling conventions.
void RegisterScriptString(asIScriptEngine* engine);
// The same declarations, every function as a generic wrapper (for AS_MAX_PORTABILITY builds).
void RegisterScriptStringGeneric(asIScriptEngine* engine);
