/*
 * Runs components, routines, tasks, events, tweens and screen changes frame by frame, and checks
 * what becomes of them when their object is hidden or destroyed or the run ends. Probe, Worker and
 * the tests' own callbacks write what happens into one shared list of notes. TakeNotes empties
 * that list as it reads it, so an expectation covers what came since the last reading, and the
 * order of the notes is part of the result.
 */
#include <stdexcept>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Screens.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Tween.h"
#include "engine/runtime/World.h"
#include "support/EngineTest.h"

namespace Tandrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Belongs to one run: a note written before Restart is gone after it, which NothingOutlivesARun
// checks.
RunLocal<std::vector<std::string>> notes;

std::vector<std::string> TakeNotes() {
    return std::exchange(*notes, {});
}

class Probe : public Component {
public:
    void OnCreate() override { Note("create"); }
    void OnShow() override { Note("show"); }
    void OnFirstFrame() override { Note("first"); }
    void OnUpdate() override { Note("update"); }
    void OnHide() override { Note("hide"); }
    void OnDestroy() override { Note("destroy"); }

    static void Note(std::string text) { notes->push_back(std::move(text)); }
};

class Worker : public Component {
public:
    Task<std::string> Fetch(float seconds, bool fails = false) {
        co_await Seconds(seconds);
        if (fails) throw std::runtime_error("no reply");
        // The member is read after the wait, when the worker may already be destroyed. The screen
        // change test expects the whole text even then, so the component's memory must last as
        // long as its running task.
        co_return m_field;
    }

    Fire FetchThenTouchWidget() {
        Probe::Note(co_await Fetch(1));
        // When the worker was destroyed during the wait, the coroutine does not get past this
        // line, and "touched" is not noted.
        Owner().SetActive(false);
        Probe::Note("touched");
    }

    Fire FetchTogether() {
        try {
            // The first task fails after 0.1 seconds while the second runs on to 0.5. The error is
            // thrown here only when both have ended, so no task is left running behind the
            // handler.
            co_await WhenAll(std::vector{Fetch(0.1f, true), Fetch(0.5f)});
        } catch (const std::exception& error) {
            Probe::Note(error.what());
        }
    }

    Routine IETick() {
        // The loop below has no exit, so this note can only come from the routine being ended from
        // outside, which destroys its locals.
        const Finally cleanUp([] { Probe::Note("stopped"); });
        for (;; co_await NextFrame()) Probe::Note("tick");
    }

    Routine IEHideSelf() {
        co_await NextFrame();
        // Ends the object's other routine before it returns, so "stopped" is noted ahead of
        // "hidden". This routine still runs on to its next wait, but is not resumed from there.
        SetActive(false);
        Probe::Note("hidden");
        co_await NextFrame();
        Probe::Note("resumed");
    }

    Routine IEWatch() {
        // The field never becomes empty, so the condition goes on reading it through this until
        // the routine is ended.
        co_await Until([this] { return m_field.empty(); });
    }

private:
    std::string m_field = "a text too long to be stored inside the string itself";
};

class Lifetime : public EngineTest {
protected:
    void UseEmptyScreens() {
        for (const char* name : {"A", "B"}) {
            Files::WriteWhole(m_dataFolder.Path() / "screens" / (std::string(name) + ".xml"), "<Screen/>");
        }
        Resources::SetFolder(m_dataFolder.Path());
        // Missing is listed but has no file, so its load gets past the list and fails at reading.
        Screens::SetList({"A", "B", "Missing"});
    }
};

TEST_F(Lifetime, AComponentIsCreatedWhenFirstActiveAndDestroyedAtTheFramesEnd) {
    Object& parent = Object::Create("parent");
    parent.SetActive(false);
    const Ref<Probe> probe = Object::Create("child", &parent).AddComponent<Probe>();
    Step();
    EXPECT_THAT(TakeNotes(), IsEmpty());

    parent.SetActive(true);
    Step(2);
    parent.SetActive(false);
    Step();
    parent.SetActive(true);
    // Two frames give two updates. The frame spent hidden gives none, and showing the object again
    // brings another "show" but no second "create".
    EXPECT_THAT(TakeNotes(), ElementsAre("create", "show", "first", "update", "update", "hide", "show"));

    parent.Destroy();
    EXPECT_TRUE(probe);
    Step();
    EXPECT_THAT(TakeNotes(), ElementsAre("hide", "destroy"));
    EXPECT_FALSE(probe);
    // A reference to a destroyed component throws when it is used, instead of reaching into freed
    // memory.
    EXPECT_THROW(probe->Owner(), std::runtime_error);
}

TEST_F(Lifetime, ARoutineEndsWhenItsObjectIsHiddenEvenByItself) {
    const Ref<Worker> worker = Place<Worker>();
    const RoutineHandle ticking = worker->Start(worker->IETick());
    worker->Start(worker->IEHideSelf());
    Step();
    worker->SetActive(true);
    Step(3);
    EXPECT_THAT(TakeNotes(), ElementsAre("tick", "tick", "stopped", "hidden"));
    EXPECT_FALSE(ticking.IsRunning());
}

TEST_F(Lifetime, TasksWaitedForTogetherAllEndBeforeTheirErrorArrives) {
    Place<Worker>()->FetchTogether();
    StepSeconds(0.4);
    EXPECT_THAT(TakeNotes(), IsEmpty());
    StepSeconds(0.1);
    EXPECT_THAT(TakeNotes(), ElementsAre("no reply"));
    // An awaited error belongs to whoever catches it, so it is not logged as well.
    EXPECT_FALSE(WasLogged("no reply"));

    Place<Worker>()->Fetch(0, true);
    Step();
    EXPECT_TRUE(WasLogged("no reply")) << "an error that nobody awaits is logged";
}

TEST_F(Lifetime, TheTimeScaleHoldsGameTimeBackButNotRealTime) {
    Clock::SetTimeScale(0);
    const Task<std::string> scaled = Place<Worker>()->Fetch(0.1f);
    // The lambda captures nothing, because its closure dies at the end of this statement while the
    // coroutine is still waiting.
    const Task<> real = []() -> Task<> { co_await RealSeconds(0.1); }();
    StepSeconds(0.1);
    EXPECT_FALSE(scaled.IsDone());
    EXPECT_TRUE(real.IsDone());
}

TEST_F(Lifetime, AScreenChangeInTheMiddleOfEverythingIsClean) {
    UseEmptyScreens();
    const Ref<Worker> worker = Place<Worker>();
    const Ref<Worker> kept = Place<Worker>();
    kept->Owner().KeepAcrossScreens();
    worker->FetchThenTouchWidget();
    worker->Start(worker->IEWatch());
    // The target goes with the old screen but the callback's owner stays, so only the target's end
    // can keep "tween" from being noted.
    const Tween tween = Tween::MoveX(worker->Owner(), 5, 1).OnComplete(kept.Get(), [] { Probe::Note("tween"); });
    Event<> event;
    // Load does not change the screen in the middle of the raise: the worker's listener, which
    // comes next, is still called.
    event.Add(kept.Get(), [] { Screens::Load("B"); });
    event.Add(worker.Get(), [] { Probe::Note("heard"); });

    event();
    Step();
    // By now the worker is destroyed, so this raise adds no second "heard".
    event();
    StepSeconds(1.5);

    EXPECT_EQ(Screens::ActiveIndex(), 1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(worker);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(TakeNotes(), ElementsAre("heard", testing::StartsWith("a text too long")));
    EXPECT_TRUE(WasLogged("its target is destroyed"));
}

TEST_F(Lifetime, AScreenThatCannotLoadLeavesTheOldOneAndEndsItsLoad) {
    UseEmptyScreens();
    Screens::Load("A");
    const auto load = Screens::LoadAsync("Missing");
    Step(5);
    // A failed load is done too, so code that waits for it does not wait for ever.
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(Screens::ActiveName(), "A");
    EXPECT_TRUE(WasLogged("screens/Missing.xml"));
}

TEST_F(Lifetime, NothingOutlivesARun) {
    const Ref<Worker> worker = Place<Worker>();
    worker->Owner().KeepAcrossScreens();
    worker->FetchThenTouchWidget();
    Probe::Note("first run");
    Step();
    Restart();
    EXPECT_EQ(Clock::Frame(), 0u);
    // Two seconds are more than the one that Fetch waits, so a task left over from the first run
    // would have left a note by now.
    StepSeconds(2);
    EXPECT_FALSE(worker);
    EXPECT_THAT(TakeNotes(), IsEmpty());
}

TEST_F(Lifetime, AnEventMayChangeWhileItIsRaised) {
    const Ref<Worker> first = Place<Worker>();
    const Ref<Worker> second = Place<Worker>();
    Event<int> event;
    event.Add(first.Get(), [&](int) {
        // The listener removes itself while it runs and then goes on using its captures, so the
        // raise must keep it alive until it returns.
        event.Remove(first.Get());
        event.Remove(second.Get());
        event.Add([](int value) { Probe::Note("late " + std::to_string(value)); });
    });
    event.Add(second.Get(), [](int) { Probe::Note("removed"); });
    event(1);
    event(2);
    // The second listener was removed before its turn and is not called with 1. The one added
    // during that raise is first called by the next, with 2.
    EXPECT_THAT(TakeNotes(), ElementsAre("late 2"));
}

TEST_F(Lifetime, ATweenEndsOnItsValueUnlessItIsKilled) {
    Object& object = Object::Create("box");
    const auto noteEnd = [] { Probe::Note("end"); };
    const Tween killed = Tween::MoveX(object, 10, 1).OnComplete(&object, noteEnd);
    StepSeconds(0.5);
    killed.Kill();
    Step(40);
    // Half the time covers three quarters of the way, as in a quadratic ease-out: 1 - 0.5 * 0.5 =
    // 0.75. The kill leaves the box there, and 40 more frames neither move it nor note an end.
    EXPECT_NEAR(object.position.x, 7.5f, 0.01f);
    EXPECT_THAT(TakeNotes(), IsEmpty());

    // Complete jumps to the end and calls the callback at once, without a step.
    Tween::Move(object, {0.3f, 4}, 1).OnComplete(&object, noteEnd).Complete();
    EXPECT_THAT(TakeNotes(), ElementsAre("end"));

    const Tween shake = Tween::Shake(object, 0.5f, 2);
    Step(5);
    EXPECT_GT(Length(object.position - Vec2(0.3f, 4)), 0.1f);
    Step(25);
    EXPECT_FALSE(shake.IsActive());
    // Compared exactly: a shake must put back the very position it began from, not one near it.
    EXPECT_EQ(object.position, Vec2(0.3f, 4));
}

}  // namespace
}  // namespace Tandrel
