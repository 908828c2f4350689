#include "framework/engine/resources/CResourceReader.h"

#include <angelscript.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/engine/resources/CAnimationData.h"
#include "framework/engine/resources/CBinaryStreamCompilerHelp.h"
#include "framework/engine/resources/CBinaryStreamHelp.h"
#include "framework/engine/resources/CClippingObjectData.h"
#include "framework/engine/resources/CParticleObjectData.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/resources/CResourceCache.h"
#include "framework/engine/resources/CScriptString.h"
#include "framework/engine/resources/CSoundObjectData.h"
#include "framework/engine/resources/CSpriteObjectData.h"
#include "framework/engine/resources/CTextSpriteObjectData.h"
#include "framework/engine/resources/CTriedBytecode.h"
#include "framework/engine/resources/ScriptDoor.h"
#include "platform/Engine.h"
#include "platform/HashBytes.h"
#include "platform/OsServices.h"

using namespace AngelScript;

namespace GF::HGENS {
namespace {

constexpr const char* kModuleName = "animation";
constexpr const char* kEntry = "void FillResource(CResourceReader@)";
// The files of the user's data folder: the bytecode compiled at a start, and the record of
// the bytecode a copy of the program last ran whole.
constexpr const char* kCompiledFile = "effects.bs";
constexpr const char* kTriedFile = "tried-bytecode";
// The engine's user data that names its reader, for the verbs to check the reader they get,
// and, in a copy of the program, the record its verbs write instead of acting.
constexpr asPWORD kReaderData = 0x504D5244;
constexpr asPWORD kRecordData = 0x504D5243;
// Bounds on a record of the verbs' calls: the sample's script records some tens of kilobytes,
// its longest string is a few dozen bytes.
constexpr std::size_t kMaxRecord = 64u << 20;
constexpr std::uint32_t kMaxRecordedString = 64u << 10;
// The script library's file, as a sanitizer's report names it.
constexpr const char* kScriptLibrary = "libangelscript";
constexpr float kDegreesPerRadian = 57.2957763671875f;
// The readers alive (each with its script engine).
std::unordered_set<const CResourceReader*>& LiveReaders() {
  static std::unordered_set<const CResourceReader*> readers;
  return readers;
}

// The trial of bytecode in a copy of the program: a registry and a reader of the copy's own
// read the bytes and run them whole, and hand back the calls the script made of the verbs.
constexpr const char* kTrialWork = "resource-script-bytecode";
bool RunsWholeInThisCopy(const std::string& bytes, std::string& record) {
  const auto registry = GF::MakeHolder<CResource>();
  return GF::MakeHolder<CResourceReader>(*registry)->RunsWhole(bytes, record);
}
const Os::CopyWorkName g_trialWork(kTrialWork, RunsWholeInThisCopy);

// Appends a key of kind N. With `merge`, a mode-0 key equal to the last of at least two
// keys replaces it: the last key goes and its duration joins the key before it.
template <int N>
void AppendKey(const GF::THolder<GF::TKeyContainer<N>>& keys,
               const typename GF::TParamKind<N>::Value& value, int mode, int time,
               bool merge = false) {
  const GF::TKey<N> key{value, mode, static_cast<float>(time)};
  if (merge && mode == 0 && keys->size() >= 2 && keys->back().value == value) {
    const float duration = keys->back().duration;
    keys->pop_back();
    keys->back().duration += duration;
  }
  keys->push_back(key);
}

// Whether the script may act on `object` as its reader: while a script runs, only its engine's
// reader; otherwise (the library's own calls) a reader alive.
bool IsTheReader(const CResourceReader* object) {
  if (asIScriptContext* context = asGetActiveContext())
    return context->GetEngine()->GetUserData(kReaderData) == object;
  return LiveReaders().contains(object);
}
// The reader's add-reference and release behaviours. The reader owns its script engine, so no
// reference the script holds outlives it: the script's references are not counted, and
// damaged bytecode that releases the reader once too often can't end it under its holders.
void ScriptReference(CResourceReader* reader) {
  if (!IsTheReader(reader)) ScriptDoor::Refuse();
}
void GenericScriptReference(asIScriptGeneric* gen) {
  ScriptReference(static_cast<CResourceReader*>(gen->GetObject()));
}

// A record of the verbs' calls, as plain values: each call is the verb's number (one byte)
// and its arguments in order, an int or a float as its four bytes, a string as its length in
// four bytes and then its bytes. A copy of the program writes it for its parent, which reads
// it strictly: anything else refuses the whole record.
void PutBytes(std::string& out, const void* bytes, std::size_t size) {
  out.append(static_cast<const char*>(bytes), size);
}

class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : m_rest(bytes) {}
  bool AtEnd() const { return m_rest.empty(); }
  // Why the record is refused; null while it holds.
  const char* Fault() const { return m_fault; }
  void Refuse(const char* fault) {
    if (!m_fault) m_fault = fault;
    m_rest = {};
  }

  template <class T>
  T Take() {
    T value{};
    if constexpr (std::is_same_v<T, std::string>) {
      const auto size = Take<std::uint32_t>();
      if (size > kMaxRecordedString) Refuse("a string is too long");
      if (const char* bytes = Bytes(size)) value.assign(bytes, size);
    } else if (const char* bytes = Bytes(sizeof value)) {
      std::memcpy(&value, bytes, sizeof value);
    }
    return value;
  }

 private:
  // The next `size` bytes, taken off the record; null (the record refused) when it holds fewer.
  const char* Bytes(std::size_t size) {
    if (m_rest.size() < size) Refuse("it is cut short");
    if (m_fault) return nullptr;
    const char* bytes = m_rest.data();
    m_rest.remove_prefix(size);
    return bytes;
  }

  std::string_view m_rest;
  const char* m_fault = nullptr;
};

// A recorded string as the verbs take it, for the length of their call.
class ReplayedString {
 public:
  explicit ReplayedString(const std::string& bytes) : m_string(new CScriptString(bytes)) {}
  ~ReplayedString() { m_string->Release(); }
  ReplayedString(const ReplayedString&) = delete;
  ReplayedString& operator=(const ReplayedString&) = delete;
  operator const CScriptString&() const { return *m_string; }

 private:
  CScriptString* m_string;
};

// How a verb's argument is recorded and replayed: as its value, a string as its bytes.
template <class T>
struct Recorded {
  using Plain = T;
  static void Put(std::string& out, T value) { PutBytes(out, &value, sizeof value); }
  static T Replayed(T value) { return value; }
};
template <>
struct Recorded<const CScriptString&> {
  using Plain = std::string;
  static void Put(std::string& out, const CScriptString* value) {
    const auto size = static_cast<std::uint32_t>(value->buffer.size());
    PutBytes(out, &size, sizeof size);
    out += value->buffer;
  }
  static ReplayedString Replayed(const std::string& value) { return ReplayedString(value); }
};

// The number of the verb whose caller has this tag (its place in kVerbs below).
std::uint8_t VerbNumber(const void* tag);

// The callers of a verb, native and generic (for libraries without native calls), and its
// replay from a record. A reader or a string the script library did not make stops the script
// with an exception instead. While the engine holds a record (in a copy of the program), a
// call is recorded, not done.
template <auto Method>
struct VerbCall;
template <class... Args, void (CResourceReader::*Method)(Args...)>
struct VerbCall<Method> {
  static constexpr char kTag = 0;

  static void Native(CResourceReader* reader, typename ScriptDoor::Arg<Args>::Passed... args) {
    asIScriptContext* context = asGetActiveContext();
    const bool valid = context && context->GetEngine()->GetUserData(kReaderData) == reader &&
                       ScriptDoor::Valid<Args...>(args...);
    if (!valid) return ScriptDoor::Refuse();
    auto* record = static_cast<std::string*>(context->GetEngine()->GetUserData(kRecordData));
    if (!record) return (reader->*Method)(ScriptDoor::Arg<Args>::Use(args)...);
    static const std::uint8_t number = VerbNumber(&kTag);
    record->push_back(static_cast<char>(number));
    (Recorded<Args>::Put(*record, args), ...);
    if (record->size() > kMaxRecord) context->SetException("The script makes too many calls");
  }
  static void Generic(asIScriptGeneric* gen) { Invoke(gen, std::index_sequence_for<Args...>()); }
  template <std::size_t... I>
  static void Invoke(asIScriptGeneric* gen, std::index_sequence<I...>) {
    Native(static_cast<CResourceReader*>(gen->GetObject()),
           ScriptDoor::Generic<typename ScriptDoor::Arg<Args>::Passed>(gen,
                                                                       static_cast<asUINT>(I))...);
  }
  // Takes the call's arguments off the record and, given a reader, makes the call on it.
  static void Replay(RecordReader& in, CResourceReader* reader) {
    // A braced list takes the arguments in their order.
    const std::tuple<typename Recorded<Args>::Plain...> values{
        in.Take<typename Recorded<Args>::Plain>()...};
    if (in.Fault() || !reader) return;
    std::apply(
        [reader](const auto&... value) { (reader->*Method)(Recorded<Args>::Replayed(value)...); },
        values);
  }
};

struct Verb {
  const char* declaration;
  asSFuncPtr native;
  asSFuncPtr generic;
  void (*replay)(RecordReader& in, CResourceReader* reader);
  const void* tag;
};

#define PM_VERB(decl, name)                                                               \
  Verb {                                                                                  \
    decl, asFUNCTION(VerbCall<&CResourceReader::name>::Native),                           \
        asFUNCTION(VerbCall<&CResourceReader::name>::Generic),                            \
        VerbCall<&CResourceReader::name>::Replay, &VerbCall<&CResourceReader::name>::kTag \
  }

// The verbs in their registration order.
const Verb kVerbs[] = {
    PM_VERB("void AddFont(string&in)", AddFont),
    PM_VERB("void AddHGESpriteInfo(string&in, int, float, float, float, float)", AddHGESpriteInfo),
    PM_VERB("void AddNamedPart(string&in, int, int, int)", AddNamedPart),
    PM_VERB("void AddSoundInfo(string&in)", AddSoundInfo),
    PM_VERB("void AddSubstAnimation(string&in, string&in)", AddSubstAnimation),
    PM_VERB("void AddTextFile(string&in)", AddTextFile),
    PM_VERB("void AddTextInfo(string&in, int, int, int, int, int)", AddTextInfo),
    PM_VERB("void AddTexture(string&in)", AddTexture),
    PM_VERB("void AddTextureTwin(int, int, int, int)", AddTextureTwin),
    PM_VERB("void CreateAnimationData(string&in)", CreateAnimationData),
    PM_VERB("void CreateClippingObjectData(string&in)", CreateClippingObjectData),
    PM_VERB("void CreateModule(string&in)", CreateModule),
    PM_VERB("void CreateParticleSystem(string&in)", CreateParticleSystem),
    PM_VERB("void CreateSoundObjectData(string&in)", CreateSoundObjectData),
    PM_VERB("void CreateSpriteObjectData(string&in)", CreateSpriteObjectData),
    PM_VERB("void CreateTextSpriteObjectData(string&in)", CreateTextSpriteObjectData),
    PM_VERB("void AddActionSound(int, int)", AddActionSound),
    PM_VERB("void AddColor(int, int, int, int, int, int)", AddColor),
    PM_VERB("void AddBlendMode(int, int)", AddBlendMode),
    PM_VERB("void AddCommandSubstAnimation(string&in, int)", AddCommandSubstAnimation),
    PM_VERB("void AddFlip(int, int)", AddFlip),
    PM_VERB("void AddHotspot(int, int, int, int)", AddHotspot),
    PM_VERB("void AddSpriteIDResource(int, int)", AddSpriteIDResource),
    PM_VERB("void AddTextSpriteIDResource(int, int)", AddTextSpriteIDResource),
    PM_VERB("void AddSndIDResource(int, int)", AddSndIDResource),
    PM_VERB("void AddLayer(int, int)", AddLayer),
    PM_VERB("void AddOffset(int, int, int, int)", AddOffset),
    PM_VERB("void AddOpaque(int, int, int)", AddOpaque),
    PM_VERB("void AddParamSound(int, int, int)", AddParamSound),
    PM_VERB("void AddParticleCommand(int, int)", AddParticleCommand),
    PM_VERB("void AddParticleID(int, int)", AddParticleID),
    PM_VERB("void AddParticleIDSprite(int, int)", AddParticleIDSprite),
    PM_VERB("void AddRotate(float, int, int)", AddRotate),
    PM_VERB("void AddSkew(int, int, int, int)", AddSkew),
    PM_VERB("void AddZoom(int, int, int, int)", AddZoom),
    PM_VERB("void AddParamModifier(int, int, int, float, float, float fPeriodMin, float "
            "fPeriodMax)",
            AddParamModifier),
};

#undef PM_VERB

std::uint8_t VerbNumber(const void* tag) {
  const auto verb = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                 [tag](const Verb& v) { return v.tag == tag; });
  return static_cast<std::uint8_t>(verb - std::begin(kVerbs));
}

}  // namespace

CResourceReader::CResourceReader(CResource& registry)
    : m_registry(registry),
      m_script(asCreateScriptEngine(ANGELSCRIPT_VERSION)),
      m_cache(CResourceCache::Instance()),
      m_engine(hgeCreate(ENGINE_VERSION)) {
  LiveReaders().insert(this);
}

CResourceReader::~CResourceReader() {
  m_script->ShutDownAndRelease();
  // Only readers make script engines; what the last one's left of its strings is lost.
  LiveReaders().erase(this);
  if (LiveReaders().empty()) ReleaseScriptStrings();
  m_engine->Release();
}

// ---- Script set-up ----

void CResourceReader::OnMessage(const asSMessageInfo* msg) {
  const char* type = "ERR ";
  if (msg->type == asMSGTYPE_WARNING) type = "WARN ";
  if (msg->type == asMSGTYPE_INFORMATION) type = "INFO ";
  m_engine->Log("ANGELSCRIPT: %s (%d, %d) | %s | %s\n", msg->section, msg->row, msg->col, type,
                msg->message);
}

void CResourceReader::RegisterInterface() {
  if (m_registered) return;
  m_registered = true;
  m_script->SetUserData(this, kReaderData);
  m_script->SetMessageCallback(asMETHOD(CResourceReader, OnMessage), this, asCALL_THISCALL);
  const bool generic = std::strstr(asGetLibraryOptions(), "AS_MAX_PORTABILITY") != nullptr;
  if (generic) {
    RegisterScriptStringGeneric(m_script);
  } else {
    RegisterScriptString(m_script);
  }
  m_script->RegisterObjectType("CResourceReader", 0, asOBJ_REF);
  for (const asEBehaviours behaviour : {asBEHAVE_ADDREF, asBEHAVE_RELEASE}) {
    m_script->RegisterObjectBehaviour(
        "CResourceReader", behaviour, "void f()",
        generic ? asFUNCTION(GenericScriptReference) : asFUNCTION(ScriptReference),
        generic ? asCALL_GENERIC : asCALL_CDECL_OBJLAST);
  }
  for (const Verb& verb : kVerbs) {
    m_script->RegisterObjectMethod("CResourceReader", verb.declaration,
                                   generic ? verb.generic : verb.native,
                                   generic ? asCALL_GENERIC : asCALL_CDECL_OBJFIRST);
  }
}

asIScriptModule* CResourceReader::BuildModule(const std::string& text) {
  asIScriptModule* module = m_script->GetModule(kModuleName, asGM_ALWAYS_CREATE);
  module->AddScriptSection(kModuleName, text.data(), text.size(), 0);
  if (module->Build() < 0) {
    m_engine->Log("Resource script: the build failed");
    m_script->DiscardModule(kModuleName);
    return nullptr;
  }
  return module;
}

bool CResourceReader::LoadBytecode(const char* name, std::optional<std::uint64_t> sourceHash) {
  std::uint32_t size = 0;
  void* data = m_engine->ResourceLoad(name, &size);
  if (!data) return false;
  CBinaryStreamHelp stream(m_engine, data, size);
  if (!stream.IsIntact()) {
    m_engine->Log("Resource script: the bytecode \"%s\" is cut, damaged or of another build", name);
    return false;
  }
  if (!sourceHash) return ReplaysInCopy(data, size, name);
  if (stream.SourceHash() != *sourceHash) {
    m_engine->Log("Resource script: the bytecode \"%s\" was compiled from another script", name);
    return false;
  }
  const CTriedBytecode tried(UserFile(kTriedFile));
  const bool triedBefore = tried.Holds(data, size);
  if (!triedBefore) {
    if (!RunsWholeInCopy(data, size, name)) return false;
    tried.Remember(data, size);
  }
  asIScriptModule* module = m_script->GetModule(kModuleName, asGM_ALWAYS_CREATE);
  if (module->LoadByteCode(&stream) < 0) {
    m_engine->Log("Resource script: can't load the bytecode \"%s\"", name);
    m_script->DiscardModule(kModuleName);
    return false;
  }
  m_engine->Log("Resource script: loaded the bytecode \"%s\", compiled from the script in use, %s",
                name, triedBefore ? "tried whole before" : "tried whole now");
  return true;
}

bool CResourceReader::ReplaysInCopy(const void* data, std::uint32_t size, const char* name) {
  // This program did not compile these bytes from a script it holds: damaged bytecode can
  // compute addresses that hold in one process and not in another, so a run that ends well in
  // a copy promises nothing for a run here. They run in the copy alone; this reader replays
  // the calls they made there.
  std::string record;
  if (!RunsWholeInCopy(data, size, name, &record) || !Replay(record, false)) return false;
  m_replay = std::move(record);
  m_engine->Log(
      "Resource script: the bytecode \"%s\", shipped without its script, ran in a copy "
      "of the program; its calls are replayed here",
      name);
  return true;
}

bool CResourceReader::Replay(const std::string& record, bool act) {
  // Read whole first: a record refused makes no call at all.
  const auto pass = [&record](CResourceReader* reader, std::size_t& calls) {
    RecordReader in(record);
    if (record.size() > kMaxRecord) in.Refuse("it is too large");
    for (calls = 0; !in.AtEnd(); ++calls) {
      const auto verb = in.Take<std::uint8_t>();
      if (verb >= std::size(kVerbs)) in.Refuse("an unknown verb");
      if (!in.Fault()) kVerbs[verb].replay(in, reader);
    }
    return in.Fault();
  };
  std::size_t calls = 0;
  if (const char* fault = pass(nullptr, calls)) {
    m_engine->Log(
        "Resource script: the calls recorded in a copy of the program are refused: %s "
        "(call %zu)",
        fault, calls);
    return false;
  }
  if (!act) return true;
  pass(this, calls);
  m_engine->Log("Resource script: replayed the %zu calls recorded", calls);
  return true;
}

bool CResourceReader::RunsWholeInCopy(const void* data, std::uint32_t size, const char* name,
                                      std::string* record) {
  // The script library ends the whole program on some damaged bytecode that the trailer's
  // checksum lets by, and such bytecode can hand the verbs what no compiled script does (a
  // null string): a copy of the program reads it and runs it first. The sample's script runs
  // in milliseconds; a copy still at it after seconds is stuck.
  constexpr int kTrialMs = 20000;
  std::string report;
  const Os::CopyEnd end = Os::RunInCopy(
      kTrialWork, std::string(static_cast<const char*>(data), size), kTrialMs, &report, record);
  if (end == Os::CopyEnd::Finished) {
    m_engine->Log("Resource script: the bytecode \"%s\" ran whole in a copy of the program", name);
    return true;
  }
  if (end == Os::CopyEnd::Reported) OnCopyReport(report);
  m_engine->Log("Resource script: the bytecode \"%s\" stops the script library or its trial", name);
  return false;
}

bool CResourceReader::RunsWhole(const std::string& bytes, std::string& record) {
  RegisterInterface();
  m_script->SetUserData(&record, kRecordData);
  void* data = std::malloc(bytes.size());
  if (!data && !bytes.empty()) return false;
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  CBinaryStreamHelp stream(m_engine, data, static_cast<std::uint32_t>(bytes.size()));
  return stream.IsIntact() &&
         m_script->GetModule(kModuleName, asGM_ALWAYS_CREATE)->LoadByteCode(&stream) >= 0 &&
         CallFillResource();
}

void CResourceReader::OnCopyReport(const std::string& report) {
  const std::string site = Os::FaultSite(report);
  if (site.find(kScriptLibrary) != std::string::npos) {
    m_engine->Log("Resource script: the trial copy met a fault inside the script library: %s",
                  site.c_str());
    return;
  }
  // Only sanitized builds report, and a fault of the program's own code must not pass there.
  m_engine->Log("Resource script: the trial copy met a fault in the program's own code:\n%s",
                report.c_str());
  std::abort();
}

std::string CResourceReader::UserFile(const char* name) const {
  const char* title = m_engine->GetStateString(EngineState::Title);
  const std::string folder = title ? Os::GetSaveFolder(title) : "";
  return folder.empty() ? "" : folder + "/" + name;
}

void CResourceReader::SaveBytecode(asIScriptModule* module, const std::string& path,
                                   std::uint64_t sourceHash) {
  if (path.empty()) return;  // no user folder: the script is compiled at every start
  CBinaryStreamCompilerHelp stream;
  std::vector<std::uint8_t> sealed, written;
  if (module->SaveByteCode(&stream) >= 0) {
    sealed = stream.Sealed(sourceHash);
    if (Os::WriteFileAtomically(path, sealed.data(), sealed.size())) {
      std::ifstream in(path, std::ios::binary);
      written.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (sealed.empty() || written != sealed) {
    m_engine->Log("Resource script: can't write the bytecode \"%s\"", path.c_str());
    return;
  }
  // This program compiled the bytes and reads them back as it wrote them: no copy need try
  // them at the next start.
  CTriedBytecode(UserFile(kTriedFile)).Remember(sealed.data(), sealed.size());
  m_engine->Log("Resource script: compiled the script in use; its bytecode is kept in \"%s\"",
                path.c_str());
}

bool CResourceReader::LoadScript(const char* bytecodeName, const char* sourceName) {
  RegisterInterface();
  m_failure.clear();
  m_replay.reset();
  std::uint32_t size = 0;
  void* data = m_engine->ResourceLoad(sourceName, &size);
  if (!data) {
    if (LoadBytecode(bytecodeName, std::nullopt)) return true;  // a pack of bytecode alone
    // Missing only when nothing holds it; the engine logged why a held one could not be read.
    if (m_engine->ResourceExists(sourceName)) return Fail(sourceName, "is damaged or unreadable");
    m_engine->Log("Resource script: \"%s\" not found", sourceName);
    return Fail(sourceName, "is missing");
  }
  const std::string text(static_cast<const char*>(data), size);
  m_engine->ResourceFree(data);
  // Bytecode serves only when it was compiled from the script in use: a new pack's script is
  // never shadowed by an older compile.
  const std::uint64_t sourceHash = HashBytes(text.data(), text.size());
  if (LoadBytecode(bytecodeName, sourceHash)) return true;
  const std::string compiled = UserFile(kCompiledFile);
  if (!compiled.empty() && LoadBytecode(compiled.c_str(), sourceHash)) return true;
  asIScriptModule* module = BuildModule(text);
  if (!module) return Fail(sourceName, "does not build");
  SaveBytecode(module, compiled, sourceHash);
  return true;
}

bool CResourceReader::Fail(std::string_view script, const std::string& fault) {
  m_failure = "The resource script \"" + Os::NativePath(script) + "\" " + fault;
  return false;
}

bool CResourceReader::CallFillResource() {
  if (m_replay) {
    if (Replay(*m_replay)) return true;
    m_failure = "The resource script did not run to its end";
    return false;
  }
  asIScriptModule* module = m_script->GetModule(kModuleName, asGM_ONLY_IF_EXISTS);
  asIScriptFunction* entry = module ? module->GetFunctionByDecl(kEntry) : nullptr;
  if (!entry) {
    m_engine->Log("Resource script: no \"%s\"", kEntry);
    m_failure = std::string("The resource script has no \"") + kEntry + "\"";
    return false;
  }
  asIScriptContext* context = m_script->CreateContext();
  context->Prepare(entry);
  context->SetArgObject(0, this);
  const int result = context->Execute();
  if (result == asEXECUTION_EXCEPTION) {
    m_engine->Log("Resource script: %s at line %d", context->GetExceptionString(),
                  context->GetExceptionLineNumber());
    m_failure = "The resource script stops at line " +
                std::to_string(context->GetExceptionLineNumber()) + ": " +
                context->GetExceptionString();
  } else if (result != asEXECUTION_FINISHED) {
    m_failure = "The resource script did not run to its end";
  }
  context->Release();
  return result == asEXECUTION_FINISHED;
}

bool CResourceReader::Compile(const std::string& source, const std::string& destination) {
  RegisterInterface();
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::printf("ERROR can't open source file %s for read \n", source.c_str());
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Read as lines, each ended by a line feed: a last line without one gets it.
  std::string text = bytes;
  if (!text.empty() && text.back() != '\n') text += '\n';
  asIScriptModule* module = BuildModule(text);
  if (!module) return false;
  CBinaryStreamCompilerHelp out;
  if (module->SaveByteCode(&out) < 0) return false;
  if (!out.Save(destination, HashBytes(bytes.data(), bytes.size()))) {
    std::printf("ERROR can't open destination file %s for write \n", destination.c_str());
    return false;
  }
  return true;
}

// ---- Verbs ----

void CResourceReader::Warn(const char* verb) {
  m_engine->Log("Warning: CResourceReader::%s", verb);
}

void CResourceReader::SetCurrent(CDrawableObjectData* drawable, CSoundObjectData* sound,
                                 CParticleObjectData* particle, CClippingObjectData* clipping) {
  m_drawable = drawable;
  m_sound = sound;
  m_particle = particle;
  m_clipping = clipping;
}

void CResourceReader::AddFont(const CScriptString& name) {
  m_registry.AddFont(name.buffer);
}

void CResourceReader::AddHGESpriteInfo(const CScriptString& name, int texture, float x, float y,
                                       float width, float height) {
  m_registry.AddSpriteInfo(name.buffer, texture, x, y, width, height);
}

void CResourceReader::AddNamedPart(const CScriptString& name, int x, int y, int value) {
  if (!m_animation) return Warn("AddNamedPart");
  m_animation->AddNamedPart(name.buffer, static_cast<float>(x), static_cast<float>(y), value);
}

void CResourceReader::AddSoundInfo(const CScriptString& name) {
  m_registry.AddSoundInfo(name.buffer);
}

void CResourceReader::AddSubstAnimation(const CScriptString& first, const CScriptString& second) {
  if (!m_drawable) return Warn("AddSubstAnimation");
  m_drawable->AddSubstAnimation(first.buffer, second.buffer);
}

void CResourceReader::AddTextFile(const CScriptString&) {}

void CResourceReader::AddTextInfo(const CScriptString& name, int fontNumber, int second, int third,
                                  int flags, int textIndex) {
  m_registry.AddTextInfo(name.buffer, fontNumber, second, third, flags, textIndex);
}

void CResourceReader::AddTexture(const CScriptString& name) {
  m_cache->AddTexture(name.buffer);
}

void CResourceReader::AddTextureTwin(int atlas, int left, int top, int own) {
  m_cache->AddTextureTwin(atlas, left, top, own);
}

void CResourceReader::CreateAnimationData(const CScriptString& name) {
  if (!m_moduleSelected) return Warn("CreateAnimationData");
  auto data = GF::MakeHolder<CAnimationData>(name.buffer);
  (*m_registry.CreateModule(m_module))[name.buffer] = data;
  m_animation = data.Get();
  SetCurrent(nullptr, nullptr, nullptr, nullptr);
}

void CResourceReader::CreateModule(const CScriptString& name) {
  m_module = name.buffer;
  m_moduleSelected = true;
  m_registry.CreateModule(m_module);
  // Nothing of the previous module stays current: keys can't land in its objects.
  m_animation = nullptr;
  SetCurrent(nullptr, nullptr, nullptr, nullptr);
}

void CResourceReader::CreateClippingObjectData(const CScriptString&) {
  if (!m_animation) return Warn("CreateClippingObjectData");
  auto data = GF::MakeHolder<CClippingObjectData>();
  m_animation->AddObjectData(data);
  SetCurrent(nullptr, nullptr, nullptr, data.Get());
}

void CResourceReader::CreateParticleSystem(const CScriptString&) {
  if (!m_animation) return Warn("CreateParticleSystem");
  auto data = GF::MakeHolder<CParticleObjectData>();
  m_animation->AddObjectData(data);
  SetCurrent(nullptr, nullptr, data.Get(), nullptr);
}

void CResourceReader::CreateSoundObjectData(const CScriptString& name) {
  if (!m_animation) return Warn("CreateSoundObjectData");
  auto data = GF::MakeHolder<CSoundObjectData>(name.buffer);
  m_animation->AddObjectData(data);
  SetCurrent(nullptr, data.Get(), nullptr, nullptr);
}

void CResourceReader::CreateSpriteObjectData(const CScriptString& name) {
  if (!m_animation) return Warn("CreateSpriteObjectData");
  auto data = GF::MakeHolder<CSpriteObjectData>(name.buffer);
  m_animation->AddObjectData(data);
  SetCurrent(data.Get(), nullptr, nullptr, nullptr);
}

void CResourceReader::CreateTextSpriteObjectData(const CScriptString& name) {
  if (!m_animation) return Warn("CreateTextSpriteObjectData");
  auto data = GF::MakeHolder<CTextSpriteObjectData>(name.buffer);
  m_animation->AddObjectData(data);
  SetCurrent(data.Get(), nullptr, nullptr, nullptr);
}

void CResourceReader::AddActionSound(int value, int time) {
  if (!m_sound) return Warn("AddActionSound");
  AppendKey(m_sound->GetActionTrack(), value, 0, time);
}

void CResourceReader::AddColor(int a, int r, int g, int b, int mode, int time) {
  if (!m_drawable) return Warn("AddColor");
  // The channels are the bytes of the packed number: out-of-range values carry over.
  const auto u = [](int v) { return static_cast<std::uint32_t>(v); };
  const std::uint32_t packed = ((u(a) * 256u + u(r)) * 256u + u(g)) * 256u + u(b);
  const auto channel = [packed](int shift) {
    return static_cast<float>(((packed >> shift) & 0xFFu) / 255.0);
  };
  const hgeColor color(channel(16), channel(8), channel(0), channel(24));
  AppendKey(m_drawable->GetColorTrack(), color, mode, time, true);
}

void CResourceReader::AddBlendMode(int value, int time) {
  if (m_drawable) return AppendKey(m_drawable->GetBlendTrack(), value, 0, time, true);
  if (m_particle) return AppendKey(m_particle->GetBlendTrack(), value, 0, time, true);
  Warn("AddBlendMode");
}

void CResourceReader::AddCommandSubstAnimation(const CScriptString& name, int time) {
  if (!m_drawable) return Warn("AddCommandSubstAnimation");
  m_drawable->GetCommandSubstTrack()->push_back({static_cast<float>(time), name.buffer});
}

void CResourceReader::AddFlip(int value, int time) {
  if (!m_drawable) return Warn("AddFlip");
  AppendKey(m_drawable->GetFlipTrack(), value, 0, time);
}

void CResourceReader::AddHotspot(int x, int y, int mode, int time) {
  const GF::TPoint<float> point(static_cast<float>(x), static_cast<float>(y));
  if (m_drawable) return AppendKey(m_drawable->GetHotspotTrack(), point, mode, time);
  if (m_clipping) return AppendKey(m_clipping->GetHotspotTrack(), point, mode, time);
  Warn("AddHotspot");
}

void CResourceReader::AddSpriteIDResource(int sprite, int time) {
  if (!m_drawable) return Warn("AddSpriteIDResource");
  AppendKey(m_drawable->GetIdTrack(), sprite, 0, time);
  if (sprite < 0) return;
  if (const CHGESpriteInfo* info = m_registry.GetSpriteInfo(sprite)) {
    m_cache->AddToGroup(m_module, info->texture);
  } else {
    m_engine->Log("Warning: CResourceReader::AddSpriteIDResource: no sprite %d", sprite);
  }
}

void CResourceReader::AddTextSpriteIDResource(int textInfo, int time) {
  if (!m_drawable) return Warn("AddTextSpriteIDResource");
  AppendKey(m_drawable->GetIdTrack(), textInfo, 0, time);
}

void CResourceReader::AddSndIDResource(int sound, int time) {
  if (!m_sound) return Warn("AddSndIDResource");
  AppendKey(m_sound->GetIdTrack(), sound, 0, time);
}

void CResourceReader::AddLayer(int value, int time) {
  if (m_drawable) return AppendKey(m_drawable->GetLayerTrack(), value, 0, time);
  if (m_particle) return AppendKey(m_particle->GetLayerTrack(), value, 0, time);
  if (m_clipping) return AppendKey(m_clipping->GetLayerTrack(), value, 0, time);
  Warn("AddLayer");
}

void CResourceReader::AddOffset(int x, int y, int mode, int time) {
  const GF::TPoint<float> point(static_cast<float>(x), static_cast<float>(y));
  if (m_drawable) return AppendKey(m_drawable->GetOffsetTrack(), point, mode, time, true);
  if (m_particle) return AppendKey(m_particle->GetOffsetTrack(), point, mode, time, true);
  if (m_clipping) return AppendKey(m_clipping->GetOffsetTrack(), point, mode, time, true);
  Warn("AddOffset");
}

void CResourceReader::AddOpaque(int value, int mode, int time) {
  const auto opacity = static_cast<float>(value / 255.0);
  if (m_drawable) return AppendKey(m_drawable->GetOpacityTrack(), opacity, mode, time, true);
  if (m_particle) return AppendKey(m_particle->GetOpacityTrack(), opacity, mode, time, true);
  Warn("AddOpaque");
}

void CResourceReader::AddParamSound(int a, int b, int time) {
  if (!m_sound) return Warn("AddParamSound");
  AppendKey(m_sound->GetSoundParamTrack(), GF::TPoint<int32_t>(a, b), 0, time);
}

void CResourceReader::AddParticleCommand(int value, int time) {
  if (!m_particle) return Warn("AddParticleCommand");
  AppendKey(m_particle->GetParticleCommandTrack(), value, 0, time);
}

void CResourceReader::AddParticleID(int value, int time) {
  if (!m_particle) return Warn("AddParticleID");
  AppendKey(m_particle->GetIdTrack(), value, 0, time);
}

void CResourceReader::AddParticleIDSprite(int value, int time) {
  if (!m_particle) return Warn("AddParticleIDSprite");
  AppendKey(m_particle->GetSpriteIdTrack(), value, 0, time);
}

void CResourceReader::AddRotate(float degrees, int mode, int time) {
  if (!m_drawable) return Warn("AddRotate");
  const auto radians = static_cast<float>(degrees / 180.0 * 3.1415927);
  AppendKey(m_drawable->GetRotationTrack(), radians, mode, time, true);
}

void CResourceReader::AddSkew(int, int, int, int) {}

void CResourceReader::AddZoom(int x, int y, int mode, int time) {
  const GF::TPoint<float> zoom(static_cast<float>(x / 100.0), static_cast<float>(y / 100.0));
  if (m_drawable) return AppendKey(m_drawable->GetZoomTrack(), zoom, mode, time, true);
  if (m_clipping) return AppendKey(m_clipping->GetZoomTrack(), zoom, mode, time, true);
  Warn("AddZoom");
}

void CResourceReader::AddParamModifier(int kind, int a, int b, float f1, float f2, float periodMin,
                                       float periodMax) {
  if (kind == 0) return;
  if (kind == 1) {
    f1 /= kDegreesPerRadian;
    f2 /= kDegreesPerRadian;
  }
  const CParamModifierData modifier{kind,
                                    a,
                                    b,
                                    f1,
                                    f2,
                                    static_cast<float>(periodMin / 1000.0),
                                    static_cast<float>(periodMax / 1000.0)};
  GF::THolder<CParamModifierList> list;
  if (m_drawable) {
    list = m_drawable->GetParamModifiers();
  } else if (m_particle) {
    list = m_particle->GetParamModifiers();
  } else if (m_clipping) {
    list = m_clipping->GetParamModifiers();
  } else {
    return Warn("AddParamModifier");
  }
  list->push_back(modifier);
}

}  // namespace GF::HGENS
