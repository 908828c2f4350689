/*
 * Tests the script string type under both of its registrations, native and generic, chosen by the
 * test parameter. SetUp creates an engine and registers one of them. Run compiles a module holding
 * a single function f and executes it, and RunString and RunBool read back its return value. The
 * tests cover building text with numbers, comparing bytes, indexing past the end, and the set of
 * live strings that IsScriptString and ReleaseScriptStrings use.
 */
#include <angelscript.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/engine/resources/CScriptString.h"

using namespace AngelScript;

namespace {

// A script engine with "string" registered natively or generically; each expression is
// compiled into its own function and run.
class CScriptStringTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    engine_ = asCreateScriptEngine(ANGELSCRIPT_VERSION);
    // Compiler messages arrive here and are kept in messages_, so a failed build can print them.
    engine_->SetMessageCallback(asMETHOD(CScriptStringTest, OnMessage), this, asCALL_THISCALL);
    if (GetParam()) {
      RegisterScriptStringGeneric(engine_);
    } else {
      RegisterScriptString(engine_);
    }
  }
  void TearDown() override {
    if (engine_) engine_->ShutDownAndRelease();
  }

  void OnMessage(const asSMessageInfo* msg) { messages_ += std::string(msg->message) + "\n"; }

  // Runs `body` as a function returning `type`; the finished context, or null on failure.
  asIScriptContext* Run(const std::string& type, const std::string& body) {
    // asGM_ALWAYS_CREATE discards the previous module, so each Run compiles only its own f.
    asIScriptModule* mod = engine_->GetModule("test", asGM_ALWAYS_CREATE);
    const std::string code = type + " f() { " + body + " }";
    mod->AddScriptSection("test", code.c_str(), code.size());
    if (mod->Build() < 0) {
      ADD_FAILURE() << code << "\n" << messages_;
      return nullptr;
    }
    ctx_ = engine_->CreateContext();
    // The declaration looked up must match the one written into the code above.
    ctx_->Prepare(mod->GetFunctionByDecl((type + " f()").c_str()));
    // The context is returned even when execution threw, so callers check lastResult_ and must
    // Release it.
    lastResult_ = ctx_->Execute();
    return ctx_;
  }

  std::string RunString(const std::string& body) {
    std::string out;
    if (asIScriptContext* ctx = Run("string@", body)) {
      EXPECT_EQ(lastResult_, asEXECUTION_FINISHED) << body;
      // The returned object belongs to the context, so its buffer is copied before the context is
      // released.
      if (auto* s = static_cast<CScriptString*>(ctx->GetReturnObject())) out = s->buffer;
      ctx->Release();
    }
    return out;
  }

  bool RunBool(const std::string& body) {
    bool out = false;
    if (asIScriptContext* ctx = Run("bool", body)) {
      EXPECT_EQ(lastResult_, asEXECUTION_FINISHED) << body;
      out = ctx->GetReturnByte() != 0;
      ctx->Release();
    }
    return out;
  }

  asIScriptEngine* engine_ = nullptr;
  asIScriptContext* ctx_ = nullptr;
  int lastResult_ = 0;
  std::string messages_;
};

TEST_P(CScriptStringTest, BuildsTexts) {
  // Assigning a number replaces the text and += appends the number's text. For example, s = -3
  // gives "-3", and s += 1.0/3 then gives "-30.333333", a double printed with six decimals. uint
  // 4294967295 keeps all its digits.
  struct Case {
    const char* body;
    std::string expected;
  } cases[] = {
      {"string s = 'ab'; s += 'cd'; return s;", "abcd"},
      {"string s = 'ab'; string t = s; t = 'x'; return s + t;", "abx"},
      {"string s; return s;", ""},
      {"return 'x' + 1.5;", "x1.5"},
      {"return 2 + 'y';", "2y"},
      {"string s = 'n'; s += uint(4294967295); return s;", "n4294967295"},
      {"string s = 'f'; s += float(0.1f); return s;", "f0.1"},
      {"string s = 'old'; s = 7; return s;", "7"},
      {"string s = 'v'; s = -3; s += 1.0/3; return s;", "-30.333333"},
      {"return 'a' + float(2.5f) + ',' + uint(7) + ',' + (-8);", "a2.5,7,-8"},
      {"return float(1e20f) + 'e';", "1e+20e"},
      {"return 'a\\0b';", "a"},  // a constant keeps the bytes before a zero byte
      {"string s = 'abc'; s[0] = 65; return s;", "Abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunString(c.body), c.expected) << c.body;
}

TEST_P(CScriptStringTest, ComparesBytesAsUnsigned) {
  // 'B' < 'a' because 66 < 97. '\xe9' > 'z' holds only for unsigned bytes: 0xE9 is 233, above 122,
  // whereas a signed char would make it negative.
  struct Case {
    const char* body;
    bool expected;
  } cases[] = {
      {"return 'abc' < 'abd';", true},       {"return 'ab' < 'abc';", true},
      {"return 'abc' == 'abc';", true},      {"return 'abc' != 'abc';", false},
      {"return 'B' < 'a';", true},           {"return 'abc' >= 'abd';", false},
      {"return 'abc' <= 'abc';", true},      {"return 'abd' > 'abc';", true},
      {"return 'ab' == 'abc';", false},      {"return '\\xe9' > 'z';", true},
      {"return 'abc'.length() == 3;", true}, {"string s = 'abc'; return s[2] == 99;", true},
  };
  for (const Case& c : cases) EXPECT_EQ(RunBool(c.body), c.expected) << c.body;
}

TEST_P(CScriptStringTest, IndexPastTheEndRaisesOutOfRange) {
  // Index 3 on a three-byte string is one past the end, so execution ends in a script exception.
  asIScriptContext* ctx = Run("int", "string s = 'abc'; return s[3];");
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(lastResult_, asEXECUTION_EXCEPTION);
  EXPECT_STREQ(ctx->GetExceptionString(), "Out of range");
  ctx->Release();
}

// Damaged bytecode can make the script library drop a string without releasing it: every
// string alive is known as one, and once no engine is left ReleaseScriptStrings frees them.
TEST_P(CScriptStringTest, StringsLeftAliveAreKnownAndFreedWhole) {
  asIScriptContext* ctx = Run("string@", "return 'lost';");
  ASSERT_NE(ctx, nullptr);
  auto* lost = static_cast<CScriptString*>(ctx->GetReturnObject());
  ASSERT_NE(lost, nullptr);
  lost->AddRef();  // a reference nobody releases
  ctx->Release();
  // The string is still alive because of the extra reference, so it is known as one.
  EXPECT_TRUE(IsScriptString(lost));
  const int notAString = 0;
  EXPECT_FALSE(IsScriptString(&notAString));
  EXPECT_FALSE(IsScriptString(nullptr));
  // The string outlives its engine and is still tracked afterwards.
  engine_->ShutDownAndRelease();
  // Cleared so TearDown does not shut the engine down a second time.
  engine_ = nullptr;
  EXPECT_TRUE(IsScriptString(lost));
  ReleaseScriptStrings();
  EXPECT_FALSE(IsScriptString(lost));
}

// false names the native registration and true the generic one, matching SetUp's branch.
INSTANTIATE_TEST_SUITE_P(Registrations, CScriptStringTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Generic" : "Native"; });

}  // namespace
