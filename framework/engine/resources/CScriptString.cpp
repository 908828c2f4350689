/*
 * Gives scripts a reference-counted "string" type backed by CScriptString, registered with either
 * native calls or the generic calling convention. Every string made through NewString goes into
 * one live set. IsScriptString, the guarded callers and the constant factory use that set to
 * reject pointers that are not live strings, and ReleaseScriptStrings uses it to delete every
 * survivor at once. Each operation is a free function wrapped by Door, which checks its arguments
 * through ScriptDoor before calling it, and Registrar picks the native or generic form of each
 * wrapper.
 */
#include "framework/engine/resources/CScriptString.h"

#include <angelscript.h>

#include <cassert>
#include <cstdio>
#include <cstring>
#include <new>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "framework/engine/resources/ScriptDoor.h"

using namespace AngelScript;

namespace {

// ---- Operations shared by both registrations ----

// Every string alive, for IsScriptString and ReleaseScriptStrings. Strings live on the thread
// that runs the scripts.
std::unordered_set<const CScriptString*>& LiveStrings() {
  // Built on first use and not synchronized, so only the thread running scripts may touch it.
  static std::unordered_set<const CScriptString*> strings;
  return strings;
}

CScriptString* NewString(std::string bytes = {}) {
  // With nothrow new, a failed allocation returns null and records nothing, which the script sees
  // as a null handle.
  CScriptString* string = new (std::nothrow) CScriptString(std::move(bytes));
  if (string) LiveStrings().insert(string);
  return string;
}

CScriptString* FactoryEmpty() {
  return NewString();
}
CScriptString* FactoryCopy(const CScriptString& other) {
  return NewString(other.buffer);
}

void AddRef(CScriptString& s) {
  s.AddRef();
}
void Release(CScriptString& s) {
  s.Release();
}
CScriptString* Assign(const CScriptString& other, CScriptString& s) {
  return &s.Assign(other);
}
CScriptString* Append(const CScriptString& other, CScriptString& s) {
  return &s.Append(other);
}

// Bytes compared as unsigned values, then the shorter string is the smaller.
int Compare(const CScriptString& a, const CScriptString& b) {
  // std::string::compare may return any magnitude, so the result is folded to -1, 0 or 1 for
  // opCmp: "ab" against "abc" gives -1, and "b" against "abc" gives 1.
  const int c = a.buffer.compare(b.buffer);  // char_traits<char> compares as unsigned char
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
bool Equals(const CScriptString& a, const CScriptString& b) {
  return a.buffer == b.buffer;
}

CScriptString* Concat(const CScriptString& a, const CScriptString& b) {
  return NewString(a.buffer + b.buffer);
}

unsigned char* CharAt(unsigned int i, CScriptString& s) {
  // An index equal to the length is already out of range: for "abc", i = 3 sets the script
  // exception and yields a null reference rather than pointing at the terminator.
  if (i >= s.buffer.size()) {
    if (asIScriptContext* ctx = asGetActiveContext()) ctx->SetException("Out of range");
    return nullptr;
  }
  return reinterpret_cast<unsigned char*>(&s.buffer[i]);
}

unsigned int Length(const CScriptString& s) {
  return static_cast<unsigned int>(s.buffer.size());
}

// The number texts: "%g" for floating point, "%d" and "%u" for integers.
std::string NumberText(double v) {
  char text[64];
  // %g keeps six significant digits and may switch to exponent form: 0.1 gives "0.1", and 1e20
  // gives "1e+20".
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
std::string NumberText(float v) {
  return NumberText(static_cast<double>(v));
}
std::string NumberText(int v) {
  // With a 32-bit int, 16 bytes hold the longest text, "-2147483648" (11 characters), plus its
  // terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", v);
  return text;
}
std::string NumberText(unsigned int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", v);
  return text;
}

template <class T>
CScriptString* AssignNumber(T v, CScriptString& s) {
  s.buffer = NumberText(v);
  return &s;
}
template <class T>
CScriptString* AppendNumber(T v, CScriptString& s) {
  s.buffer += NumberText(v);
  return &s;
}
template <class T>
CScriptString* AddNumber(const CScriptString& s, T v) {
  // Builds a new string and leaves s unchanged: "x" with 5 gives "x5", while AddNumberFirst gives
  // "5x" for opAdd_r.
  return NewString(s.buffer + NumberText(v));
}
template <class T>
CScriptString* AddNumberFirst(const CScriptString& s, T v) {
  return NewString(NumberText(v) + s.buffer);
}

// String constants are objects owned by the engine's constant table. A constant keeps its
// bytes up to the first zero byte.
class CScriptStringFactory : public asIStringFactory {
 public:
  const void* GetStringConstant(const char* data, asUINT length) override {
    // strnlen stops at the first zero byte within length, so a constant "ab\0c" of length 4
    // becomes "ab".
    return NewString(std::string(data, strnlen(data, length)));
  }
  int ReleaseStringConstant(const void* str) override {
    // Only pointers still in the live set are released; any other pointer reports asERROR.
    if (!IsScriptString(str)) return asERROR;
    const_cast<CScriptString*>(static_cast<const CScriptString*>(str))->Release();
    return asSUCCESS;
  }
  int GetRawStringData(const void* str, char* data, asUINT* length) const override {
    if (!IsScriptString(str)) return asERROR;
    const std::string& bytes = static_cast<const CScriptString*>(str)->buffer;
    // Either out-pointer may be null: with data null only the length is reported, so a caller can
    // size its buffer first.
    if (length) *length = static_cast<asUINT>(bytes.size());
    if (data) std::memcpy(data, bytes.data(), bytes.size());
    return asSUCCESS;
  }
};

CScriptStringFactory& StringFactory() {
  static CScriptStringFactory factory;
  return factory;
}

void Check(int r) {
  // Results are checked only in debug builds; with NDEBUG a failed registration passes silently.
  assert(r >= 0);
  (void)r;
}

// ---- Doors ----

// Where the string's object comes in a function's arguments: none (a factory), first or last.
enum class Self { None, First, Last };

// The callers of a string function, native and generic (for libraries without native calls):
// an object or argument that is not a string the library made stops the script instead, and
// the call gives a null handle, 0 or false.
template <auto F, Self S>
struct Door;
template <class R, class... Args, R (*F)(Args...), Self S>
struct Door<F, S> {
  // Valid checks every argument before Use converts any of them. On refusal the script gets an
  // exception and the caller gets R(): null for handles, 0 for counts and comparisons, false for
  // Equals.
  static R Native(typename ScriptDoor::Arg<Args>::Passed... args) {
    if (ScriptDoor::Valid<Args...>(args...)) return F(ScriptDoor::Arg<Args>::Use(args)...);
    ScriptDoor::Refuse();
    return R();
  }
  static void Generic(asIScriptGeneric* gen) { Call(gen, std::index_sequence_for<Args...>()); }

 private:
  template <std::size_t... I>
  static void Call(asIScriptGeneric* gen, std::index_sequence<I...>) {
    // The return setter follows R: nothing for void, an address for handles and references, one
    // byte for bool, and a 32-bit word for int and unsigned.
    if constexpr (std::is_void_v<R>) {
      Native(Take<I>(gen)...);
    } else if constexpr (std::is_pointer_v<R>) {
      gen->SetReturnAddress(Native(Take<I>(gen)...));
    } else if constexpr (std::is_same_v<R, bool>) {
      gen->SetReturnByte(Native(Take<I>(gen)...));
    } else {
      gen->SetReturnDWord(static_cast<asDWORD>(Native(Take<I>(gen)...)));
    }
  }
  template <std::size_t I>
  static auto Take(asIScriptGeneric* gen) {
    using Passed = typename ScriptDoor::Arg<std::tuple_element_t<I, std::tuple<Args...>>>::Passed;
    // The string object is not among the generic arguments, so with Self::First every later index
    // shifts down by one. For Equals(a, b), I = 0 is the object and I = 1 reads generic argument
    // 0; with Self::Last or None the indexes match.
    if constexpr ((S == Self::First && I == 0) || (S == Self::Last && I + 1 == sizeof...(Args))) {
      return static_cast<Passed>(gen->GetObject());
    } else {
      return ScriptDoor::Generic<Passed>(gen, static_cast<asUINT>(S == Self::First ? I - 1 : I));
    }
  }
};

// ---- Registration ----

// One function in both forms: the native pointer with its convention, or the generic one.
struct Fn {
  asSFuncPtr native;
  asDWORD convention;
  asSFuncPtr generic;
};

template <auto F, Self S>
Fn Guarded() {
  // Indexed by the Self value, so the entries must stay in the order None, First, Last; for
  // example, Self::Last maps to asCALL_CDECL_OBJLAST.
  constexpr asDWORD kConventions[] = {asCALL_CDECL, asCALL_CDECL_OBJFIRST, asCALL_CDECL_OBJLAST};
  return {asFUNCTION((Door<F, S>::Native)), kConventions[static_cast<int>(S)],
          asFUNCTION((Door<F, S>::Generic))};
}

class Registrar {
 public:
  Registrar(asIScriptEngine* engine, bool generic) : engine_(engine), generic_(generic) {}

  void Behaviour(asEBehaviours behaviour, const char* decl, const Fn& fn) {
    Check(engine_->RegisterObjectBehaviour("string", behaviour, decl, Ptr(fn), Conv(fn)));
  }
  void Method(const char* decl, const Fn& fn) {
    Check(engine_->RegisterObjectMethod("string", decl, Ptr(fn), Conv(fn)));
  }

 private:
  // Every registration through one registrar uses the same form, chosen once by the generic flag.
  const asSFuncPtr& Ptr(const Fn& fn) const { return generic_ ? fn.generic : fn.native; }
  asDWORD Conv(const Fn& fn) const {
    return generic_ ? static_cast<asDWORD>(asCALL_GENERIC) : fn.convention;
  }

  asIScriptEngine* engine_;
  bool generic_;
};

template <class T>
void RegisterNumber(Registrar& r, const char* type) {
  const std::string t = type;
  // Each numeric type gets four operators, and opAdd_r serves a number on the left, as in 5 + s.
  r.Method(("string &opAssign(" + t + ")").c_str(), Guarded<AssignNumber<T>, Self::Last>());
  r.Method(("string &opAddAssign(" + t + ")").c_str(), Guarded<AppendNumber<T>, Self::Last>());
  r.Method(("string@ opAdd(" + t + ") const").c_str(), Guarded<AddNumber<T>, Self::First>());
  r.Method(("string@ opAdd_r(" + t + ") const").c_str(), Guarded<AddNumberFirst<T>, Self::First>());
}

void Register(asIScriptEngine* engine, bool generic) {
  Check(engine->RegisterObjectType("string", sizeof(CScriptString), asOBJ_REF));
  Registrar r(engine, generic);
  r.Behaviour(asBEHAVE_FACTORY, "string @f()", Guarded<FactoryEmpty, Self::None>());
  r.Behaviour(asBEHAVE_FACTORY, "string @f(const string &in)", Guarded<FactoryCopy, Self::None>());
  r.Behaviour(asBEHAVE_ADDREF, "void f()", Guarded<AddRef, Self::Last>());
  r.Behaviour(asBEHAVE_RELEASE, "void f()", Guarded<Release, Self::Last>());
  r.Method("string &opAssign(const string &in)", Guarded<Assign, Self::Last>());
  r.Method("string &opAddAssign(const string &in)", Guarded<Append, Self::Last>());
  Check(engine->RegisterStringFactory("string", &StringFactory()));
  r.Method("bool opEquals(const string &in) const", Guarded<Equals, Self::First>());
  r.Method("int opCmp(const string &in) const", Guarded<Compare, Self::First>());
  r.Method("string@ opAdd(const string &in) const", Guarded<Concat, Self::First>());
  // Both index forms share CharAt and return a reference into the string's own buffer.
  r.Method("uint8 &opIndex(uint)", Guarded<CharAt, Self::Last>());
  r.Method("const uint8 &opIndex(uint) const", Guarded<CharAt, Self::Last>());
  r.Method("uint length() const", Guarded<Length, Self::Last>());
  RegisterNumber<double>(r, "double");
  RegisterNumber<float>(r, "float");
  RegisterNumber<int>(r, "int");
  RegisterNumber<unsigned int>(r, "uint");
}

}  // namespace

void CScriptString::Release() {
  // The string leaves the live set before it is deleted, so IsScriptString and the guarded callers
  // stop accepting this pointer.
  if (--refCount > 0) return;
  LiveStrings().erase(this);
  delete this;
}

bool IsScriptString(const void* p) {
  return LiveStrings().contains(static_cast<const CScriptString*>(p));
}

void ScriptDoor::Refuse() {
  if (asIScriptContext* context = asGetActiveContext()) context->SetException("Invalid object");
}

void ReleaseScriptStrings() {
  // The set is swapped out empty first, so the registry is empty afterwards; the loop walks the
  // detached set and deletes each string directly, whatever its count.
  for (const CScriptString* string : std::exchange(LiveStrings(), {})) delete string;
}

CScriptString& CScriptString::Assign(const CScriptString& other) {
  buffer = other.buffer;
  return *this;
}

CScriptString& CScriptString::Append(const CScriptString& other) {
  buffer += other.buffer;
  return *this;
}

void RegisterScriptString(asIScriptEngine* engine) {
  Register(engine, false);
}

// Same declarations as the native registration, but every wrapper is passed with asCALL_GENERIC,
// for builds of the script library without native calls.
void RegisterScriptStringGeneric(asIScriptEngine* engine) {
  Register(engine, true);
}
