// The memory editor window attaching to gujian2-demo as a live process (offscreen platform).
// The attach runs beside the window: the benchmark measures how long the attach tick holds
// the window's thread, the time until the window shows the game attached, and the longest
// wait of a 1 ms timer of the window's thread while the attach runs (what a click or a
// repaint would wait). attach_bench's BM_AttachLiveDemo is the time the same attach would hold
// the window's thread if it ran there.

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

void BM_WindowAttachLiveDemo(benchmark::State& state) {
    tw::test::RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    if (!demo.Ready()) {
        state.SkipWithError("gujian2-demo did not start");
        return;
    }
    LiveWindow live(demo.Pid());
    double tickMs = 0;
    double longestWaitMs = 0;
    double attachedMs = 0;
    for (auto _ : state) {
        auto* window = new tw::MemoryEditorWindow(live.services, &live.launcher);
        window->show();
        // The window's own start-up work (layouts, first paint) is done before the attach.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // A 1 ms timer of the window's thread: how late it fires is how long the window's
        // events wait. It also ends the wait once the window shows the game attached.
        QEventLoop loop;
        QElapsedTimer clock;
        qint64 lastFired = 0;
        qint64 longestGap = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGap = std::max(longestGap, now - lastFired);
            lastFired = now;
            if (window->core().session.IsAttached() || clock.elapsed() > 10000) {
                loop.quit();
            }
        });
        clock.start();
        probe.start(1);
        window->attachTick();
        tickMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        loop.exec();
        attachedMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        probe.stop();
        // The first wait includes the tick itself.
        longestWaitMs = std::max(longestWaitMs, static_cast<double>(longestGap) / 1e6);
        if (!window->core().session.IsAttached()) {
            state.SkipWithError("the window did not attach");
            delete window;
            break;
        }
        delete window;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["tick_ms"] = tickMs / runs;
    state.counters["attached_ms"] = attachedMs / runs;
    state.counters["longest_event_wait_ms"] = longestWaitMs;
}
BENCHMARK(BM_WindowAttachLiveDemo)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    return tw::bench::RunWindowBenchmarks(argc, argv);
}
