// The memory editor window attaching to gujian2-demo as a live process (offscreen platform).
// The attach runs beside the window: the benchmark measures how long the attach tick holds
// the window's thread, the time until the window shows the game attached, and the longest
// wait of a 1 ms timer of the window's thread while the attach runs (what a click or a
// repaint would wait), beside the longest wait of the same timer over as long a time with
// no attach (the machine's load alone). attach_bench's BM_AttachLiveDemo is the time the same
// attach would hold the window's thread if it ran there.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "bench/offscreen_qt_main.hpp"
#include "memory_editor/ui/memory_editor_window.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/sound_output.hpp"
#include "platform/system_memory.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/support/running_demo.hpp"
#include "tests/support/scripted_prompt.hpp"

namespace {

// The demo's window as the simulated image lists it, owned by the demo's process.
tw::MemoryImage WindowListOf(tw::ProcessId demo) {
    tw::MemoryImage image = tw::BuildSimulatedGame().image;
    image.processId = static_cast<std::uint32_t>(demo);
    for (tw::ImageWindow& window : image.windows) {
        window.processId = image.processId;
    }
    image.regions.clear();
    return image;
}

struct LiveWindow {
    explicit LiveWindow(tw::ProcessId demo) : system(WindowListOf(demo)) {}

    QTemporaryDir folder;
    tw::ImageProcessWindowProvider system;
    std::unique_ptr<tw::ProcessMemory> memory = tw::MakeSystemProcessMemory();
    tw::SilentSoundOutput sound;
    tw::ScriptedPrompt prompt;
    tw::EditorServices services{system, sound, prompt, folder.path().toStdU16String(), *memory};
    QWidget launcher;
};

// Runs the window's event loop with a 1 ms timer until `done` holds (or 10 s pass): how late
// the timer fires is how long the window's events wait. The longest wait, in ms.
template <typename Done>
double LongestEventWait(const QElapsedTimer& clock, Done done) {
    QEventLoop loop;
    qint64 lastFired = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastFired);
        lastFired = now;
        if (done() || clock.elapsed() > 10000) {
            loop.quit();
        }
    });
    probe.start(1);
    loop.exec();
    return static_cast<double>(longest) / 1e6;
}

void BM_WindowAttachLiveDemo(benchmark::State& state) {
    tw::test::RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    if (!demo.Ready()) {
        state.SkipWithError("gujian2-demo did not start");
        return;
    }
    LiveWindow live(demo.Pid());
    double tickMs = 0;
    double attachedMs = 0;
    double longestWaitMs = 0;
    double longestIdleWaitMs = 0;
    for (auto _ : state) {
        auto* window = new tw::MemoryEditorWindow(live.services, &live.launcher);
        window->show();
        // The window's own start-up work (layouts, the first paint) is done before the attach.
        QElapsedTimer shown;
        shown.start();
        LongestEventWait(shown, [&] { return shown.elapsed() >= 100; });
        QElapsedTimer clock;
        clock.start();
        window->attachTick();
        const double tick = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // The tick itself is part of the first wait.
        const double longest = std::max(
            tick, LongestEventWait(clock, [&] { return window->core().session.IsAttached(); }));
        const double attached = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (!window->core().session.IsAttached()) {
            state.SkipWithError("the window did not attach");
            delete window;
            break;
        }
        // The same length of time with nothing to do: the waits the machine's load alone
        // gives, to set the waits during the attach beside.
        QElapsedTimer idle;
        idle.start();
        const double longestIdle =
            LongestEventWait(idle, [&] { return idle.nsecsElapsed() / 1e6 >= attached; });
        tickMs += tick;
        attachedMs += attached;
        longestWaitMs = std::max(longestWaitMs, longest);
        longestIdleWaitMs = std::max(longestIdleWaitMs, longestIdle);
        delete window;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["tick_ms"] = tickMs / runs;
    state.counters["attached_ms"] = attachedMs / runs;
    state.counters["longest_event_wait_ms"] = longestWaitMs;
    state.counters["longest_idle_wait_ms"] = longestIdleWaitMs;
}
BENCHMARK(BM_WindowAttachLiveDemo)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    return tw::bench::RunWindowBenchmarks(argc, argv);
}
