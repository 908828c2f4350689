// The action worker's walk, told by a journal: probe actions write their hooks to it, the
// generic actions' sounds and music reach it through the recording players, and each walk
// starts with a "walk" line.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/TStaticDelegate.h"
#include "game/actions/CActionWorker.h"
#include "game/actions/CExecuteAction.h"
#include "game/actions/CPlaySoundAction.h"
#include "game/actions/CWaitAction.h"
#include "tests/game/app/GameAppSession.h"

namespace {

using pm::test::PlayerCalls;
using Lines = std::vector<std::string>;
using Holder = CActionBase::Holder;

// Every hook, walk marker and recorded sound or music call goes into this one journal, so a single
// list shows the order in which the worker drove them.
void Note(const std::string& line) {
  PlayerCalls().push_back(line);
}

// Counts the probes alive across all cases. Construction adds one and destruction removes one, so
// a final 0 shows the worker released every probe it was given, whether or not it started.
int& LiveProbes() {
  static int live = 0;
  return live;
}

// Writes its hooks ("A start", "A update 20", "A finish", "A notify 1"); done after a number
// of updates (0: at its start, -1: never); runs an optional function from its start or
// update.
class CProbe : public CActionBase {
 public:
  // A doneAfter of 0 makes the probe done at its start. A positive count makes it done after that
  // many updates. With -1 the count never reaches 0, so only StopAll or destruction ends the
  // probe.
  CProbe(std::string name, int doneAfter) : m_name(std::move(name)), m_left(doneAfter) {
    ++LiveProbes();
  }
  ~CProbe() override { --LiveProbes(); }

  void Start() override {
    Note(m_name + " start");
    if (m_left == 0) m_done = true;
    if (onStart) onStart();
  }
  // The time is logged as an int, so the walks' 20.0f shows as "update 20". The hook runs after
  // the done flag is set, so a hook that stops the worker finds this probe already done.
  void Update(const float& dt) override {
    Note(m_name + " update " + std::to_string(static_cast<int>(dt)));
    if (m_left > 0 && --m_left == 0) m_done = true;
    if (onUpdate) onUpdate();
  }
  void Finish() override { Note(m_name + " finish"); }
  void Notify(bool paused) override { Note(m_name + (paused ? " notify 1" : " notify 0")); }

  // Both hooks run after the probe's own note, so any lines they write follow its start or update
  // line.
  std::function<void()> onStart;
  std::function<void()> onUpdate;

 private:
  std::string m_name;
  int m_left;
};

GF::THolder<CProbe> Probe(const std::string& name, int doneAfter) {
  return GF::MakeHolder<CProbe>(name, doneAfter);
}

struct Ctx {
  CActionWorker worker;
  // "walk" is written before the update, so every line after it, up to the next "walk", happened
  // inside that update.
  void Walk(float dt = 20.0f) {
    Note("walk");
    worker.Update(dt);
  }
  // Records only whether a tail exists. As the cases show, Append on an empty tail starts its
  // action at once.
  void Tail() { Note(worker.GetTail() ? "tail set" : "tail empty"); }
};

// The execute action's delegate: a plain function, so it reaches the case through a global.
std::function<void()> g_execute;
// The hook is cleared before and after each case, so a lambda that holds a finished case's context
// is never run.
void Execute() {
  Note("execute");
  if (g_execute) g_execute();
}

struct Case {
  const char* name;
  std::function<void(Ctx&)> script;
  Lines expected;
};

const Case kCases[] = {
    {"an action appended to an idle worker has started when Append returns",
     [](Ctx& c) {
       // The worker is idle, so Append starts A before returning, and "A start" comes before
       // "appended".
       c.worker.Append(Probe("A", 1));
       Note("appended");
       c.Tail();
     },
     {"A start", "appended", "tail set"}},

    {"B appended behind A starts in the walk that finishes A, the walk after A is done",
     [](Ctx& c) {
       c.worker.Append(Probe("A", 2));
       c.worker.Append(Probe("B", -1));
       // A counts down from 2 to 1 on the first walk and from 1 to 0 on the second. The third walk
       // finishes A, starts B and updates B in that same walk.
       c.Walk();
       c.Walk();
       c.Walk();
     },
     {"A start", "walk", "A update 20", "walk", "A update 20", "walk", "A finish", "B start",
      "B update 20"}},

    {"B appended after A is done, before its removal, starts at once beside A's follow-ups",
     [](Ctx& c) {
       c.worker.Append(Probe("A", 1))->AddNext(Probe("C", -1));
       c.Walk();
       // A is done but still held until the next walk, yet B starts at once. On that walk A's
       // finish starts its follow-up C, and both B and C are updated.
       c.worker.Append(Probe("B", -1));
       c.Walk();
     },
     {"A start", "walk", "A update 20", "B start", "walk", "A finish", "C start", "B update 20",
      "C update 20"}},

    {"wait(1000) -> execute -> sound: both in the one update after the wait reached 0",
     [](Ctx& c) {
       // Registering the name lets sound 7 be logged as "ding".
       SoundNameTable[7] = NamedValue{"ding", 7};
       c.worker.Append(MakeWaitAction(1000.0f));
       c.worker.Append(MakeExecuteAction(GF::MakeDelegate(&Execute)));
       c.worker.Append(MakePlaySoundActionById(7));
       // Each walk takes 250 from the wait, 1000 -> 750 -> 500 -> 250 -> 0, over four walks. The
       // fifth walk runs the execute and the sound back to back and leaves the worker empty.
       for (int i = 0; i < 5; ++i) c.Walk(250.0f);
       c.Tail();
     },
     {"walk", "walk", "walk", "walk", "walk", "execute", "sound:Play ding 1 0.000000",
      "tail empty"}},

    {"a wait of 0 or less is done after its first update",
     [](Ctx& c) {
       c.worker.Append(MakeWaitAction(0.0f));
       c.worker.Append(Probe("B", -1));
       // Neither wait writes a line. Both are updated on the first walk, and only the second walk
       // finishes them and starts B and C.
       c.worker.Run(MakeWaitAction(-5.0f))->AddNext(Probe("C", -1));
       c.Walk();
       c.Walk();
     },
     {"walk", "walk", "B start", "C start", "B update 20", "C update 20"}},

    {"StopAll half-way finishes each running action once and starts no follow-up",
     [](Ctx& c) {
       c.worker.Run(Probe("R", -1));
       c.worker.Append(Probe("A", 1));
       c.worker.Append(Probe("B", -1));
       c.worker.Append(Probe("C", 0));
       c.Walk();
       c.Walk();
       // R and B are running and C waits behind B. StopAll finishes R and B and never starts C.
       // The "live 0" line is written while the worker still exists, which shows C was released
       // too.
       c.worker.StopAll();
       c.Tail();
       c.Walk();
       Note("live " + std::to_string(LiveProbes()));
     },
     {"R start", "A start", "walk", "R update 20", "A update 20", "walk", "R update 20", "A finish",
      "B start", "B update 20", "R finish", "B finish", "tail empty", "walk", "live 0"}},

    {"Notify reaches the running actions only",
     [](Ctx& c) {
       c.worker.Append(Probe("A", -1));
       c.worker.Append(Probe("B", -1));
       c.worker.Run(Probe("C", -1));
       // B waits behind A and never started, so it gets no notify. A and C each get both notifies,
       // in the order they started.
       c.worker.Notify(true);
       c.worker.Notify(false);
     },
     {"A start", "C start", "A notify 1", "C notify 1", "A notify 0", "C notify 0"}},

    {"destroying the worker releases its actions without finishing them",
     [](Ctx&) {
       {
         CActionWorker worker;
         worker.Append(Probe("A", -1));
         worker.Append(Probe("B", -1));
         worker.Run(Probe("C", 1));
         // The worker goes out of scope while holding A, B and C. No finish line follows, and the
         // count is back to 0.
         worker.Update(20.0f);
       }
       Note("live " + std::to_string(LiveProbes()));
     },
     {"A start", "C start", "A update 20", "C update 20", "live 0"}},

    {"sounds: an empty name plays by number whatever the flag, else the flag chooses",
     [](Ctx& c) {
       SoundNameTable[7] = NamedValue{"ding", 7};
       // An empty name with id 7 plays the registered "ding" as a sound even though the flag is
       // false. With a name, true sends it to the sound player and false to the music player with
       // a fade. Each plays as soon as Run starts it, before any walk.
       c.worker.Run(Holder(new CPlaySoundAction("", 7, false)));
       c.worker.Run(MakePlaySoundAction("whoosh", true));
       c.worker.Run(MakePlaySoundAction("theme", false));
       c.Walk();
       c.Tail();
     },
     {"sound:Play ding 1 0.000000", "sound:Play whoosh 1 0.000000", "music:Play theme fade", "walk",
      "tail empty"}},

    {"actions run from a hook join the back and are reached by the same walk",
     [](Ctx& c) {
       const auto a = Probe("A", -1);
       // The lambda's own once flag, flipped by std::exchange, lets only the first update run B. B
       // is started and updated within the walk that ran the hook.
       a->onUpdate = [&c, once = true]() mutable {
         if (std::exchange(once, false)) c.worker.Run(Probe("B", -1));
       };
       c.worker.Run(a);
       c.Walk();
     },
     {"A start", "walk", "A update 20", "B start", "B update 20"}},

    {"StopAll from an execute action: the done action before it is finished once, the rest "
     "of the chain never starts, and what the execute appends runs",
     [](Ctx& c) {
       // In the second walk A finishes and the execute starts. Its StopAll finishes R but not A
       // again, and drops D. N is appended to the now empty worker, so it starts at once and
       // becomes the tail.
       g_execute = [&c] {
         c.worker.StopAll();
         c.worker.Append(Probe("N", -1));
       };
       c.worker.Run(Probe("R", -1));
       c.worker.Append(Probe("A", 1));
       c.worker.Append(MakeExecuteAction(GF::MakeDelegate(&Execute)));
       c.worker.Append(Probe("D", -1));
       c.Walk();
       c.Walk();
       c.Tail();
       c.Walk();
     },
     {"R start", "A start", "walk", "R update 20", "A update 20", "walk", "R update 20", "A finish",
      "execute", "R finish", "N start", "tail set", "walk", "N update 20"}},

    {"StopAll from an update ends the walk after that call",
     [](Ctx& c) {
       const auto a = Probe("A", -1);
       // A stops everything from inside its update. B, run after A, is finished without being
       // updated in that walk, and the second walk finds nothing.
       a->onUpdate = [&c] { c.worker.StopAll(); };
       c.worker.Run(a);
       c.worker.Run(Probe("B", -1));
       c.Walk();
       c.Walk();
     },
     {"A start", "B start", "walk", "A update 20", "A finish", "B finish", "walk"}},

    {"an action whose start stops everything is finished with the rest and does not run",
     [](Ctx& c) {
       const auto a = Probe("A", -1);
       // A's start runs StopAll, which finishes R and A itself. The tail stays empty, so the next
       // Append starts B at once.
       a->onStart = [&c] { c.worker.StopAll(); };
       c.worker.Run(Probe("R", -1));
       c.worker.Append(a);
       c.worker.Append(Probe("B", -1));  // A never became the tail: B starts at once
       c.Tail();
       c.Walk();
     },
     {"R start", "A start", "R finish", "A finish", "B start", "tail set", "walk", "B update 20"}},
};

TEST(CActionWorkerTest, Cases) {
  for (const Case& test : kCases) {
    // Each case gets its own session and context. The context is destroyed before the comparison,
    // so the expected lines also show that destroying the worker writes nothing.
    pm::test::GameAppSession session;
    g_execute = nullptr;
    {
      Ctx ctx;
      test.script(ctx);
    }
    g_execute = nullptr;
    EXPECT_EQ(PlayerCalls(), test.expected) << test.name;
  }
  // Checked after every case has run, so a probe kept alive by any case would show here.
  EXPECT_EQ(LiveProbes(), 0);
}

TEST(CActionWorkerTest, NullActionsAreIgnored) {
  CActionWorker worker;
  const Holder a = Probe("A", -1);
  // Run of null returns an empty holder. Append returns its argument, and Append of null returns
  // empty without moving the tail off a.
  EXPECT_FALSE(worker.Run(nullptr));
  EXPECT_EQ(worker.Append(a), a);
  EXPECT_FALSE(worker.Append(nullptr));
  EXPECT_EQ(worker.GetTail(), a);
  // AddNext of null likewise returns empty and adds no follow-up.
  EXPECT_FALSE(a->AddNext(nullptr));
  EXPECT_TRUE(a->GetFollowUps().empty());
}

}  // namespace
