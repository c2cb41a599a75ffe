// emberlock lock NAME [--target TEXT] [--interval MS] [--pid PID]: holds one lock on the
// running game until interrupted, printing each write as a JSON line.

#include <chrono>
#include <ostream>
#include <thread>

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/family_cli.hpp"
#include "cli/emberlock/opened_game.hpp"

namespace tw::emberlock {

namespace {

// The separator goes in front of every name but the first, so two locks give "A, B" and none gives
// an empty text.
std::string LockNames(const MemoryEditorCore& core) {
    std::string names;
    for (const Lock* lock : core.families.Locks()) {
        names += names.empty() ? "" : ", ";
        names += lock->Name();
    }
    return names;
}

}  // namespace

int RunLock(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<GameOptions> options =
        ParseGameOptions(arguments, {.writeImage = false, .naming = false, .lock = true}, error);
    // Here the parse succeeded but the count is wrong, so the next test has to look at error as
    // well as at options.
    if (options && options->positional.size() != 1) {
        error = "name one lock";
    }
    if (!options || !error.empty()) {
        err << "emberlock: " << error << "\n" << kLockUsage;
        return kExitUsage;
    }
    const std::string& name = options->positional[0];
    const LockTarget* target = nullptr;
    const std::vector<LockTarget> targets = AllLockTargets();
    for (const LockTarget& candidate : targets) {
        // The pointer refers into targets, which must stay alive and unchanged until the target is
        // set below. It stays null for a lock no family lists a target for.
        target = candidate.lock == name ? &candidate : target;
    }

    OpenedGame game;
    if (const int code = OpenGame(*options, game, err); code != kExitOk) {
        return code;
    }
    MemoryEditorCore& core = *game.core;
    // The locks belong to the core, so an unknown name can be reported only after the game is
    // open.
    Lock* lock = core.families.FindLock(name);
    if (lock == nullptr) {
        err << "emberlock: unknown lock " << name << " (locks: " << LockNames(core) << ")\n"
            << kLockUsage;
        return kExitUsage;
    }
    if (options->target) {
        if (target == nullptr) {
            err << "emberlock: the lock " << name << " holds a fixed value and takes no --target\n";
            return kExitUsage;
        }
        // The target is set before the first tick, so that tick already works with it.
        if (const std::optional<StepError> refused = target->set(core, *options->target)) {
            err << "emberlock: " << refused->message << "\n";
            return kExitUsage;
        }
    }
    lock->SetPeriodMs(options->intervalMs.value_or(kDefaultLockPeriodMs));
    // The observer prints the writes made from here on. std::endl flushes each line, so a program
    // reading through a pipe sees a write at once.
    core.session.SetWriteObserver(
        [&](const GameWrite& write) { out << WriteJson(write).dump() << std::endl; });
    // Without --ticks the count never ends the loop. With --ticks 3 there are three ticks and two
    // waits, because the first tick does not wait.
    for (std::int64_t tick = 0; !options->ticks || tick < *options->ticks; ++tick) {
        if (tick > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(lock->PeriodMs()));
        }
        LockTick(*lock, core.session);
        // This is never true for an image, so an image without --ticks is held until interrupted.
        if (game.ProcessGone()) {
            return ProcessEnded(game.process, err);
        }
    }
    return kExitOk;
}

}  // namespace tw::emberlock
