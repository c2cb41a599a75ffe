// emberlock do [--pid PID | --image FILE [--write-image OUT]] [--catalogs DIR] STEPS.json:
// runs the window's commands in order as one session and prints every write each step made.

#include <filesystem>
#include <ostream>

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/family_cli.hpp"
#include "cli/emberlock/opened_game.hpp"
#include "common/file_io.hpp"
#include "platform/image/memory_image_file.hpp"

namespace tw::emberlock {

namespace {

constexpr std::uintmax_t kStepsFileLimit = 16 * kMiB;

// Both pointers are borrowed: definition points into RunDo's definitions vector and json into its
// parsed steps array. Neither container may be changed or destroyed while the plan is in use.
struct PlannedStep {
    const StepDefinition* definition = nullptr;
    const Json* json = nullptr;
};

// Counts from 1 for the reader, so index 0 with op "bags.add" becomes "step 1 (bags.add)". It is
// also called for steps that CheckStep refused, so it must cope with a value that is no object or
// has no op text.
std::string StepName(std::size_t index, const Json& step) {
    std::string name = "step " + std::to_string(index + 1);
    if (step.is_object() && step.contains("op") && step["op"].is_string()) {
        name += " (" + step["op"].get<std::string>() + ")";
    }
    return name;
}

bool FieldHasType(const Json& value, FieldType type) {
    switch (type) {
        case FieldType::Text:
            // A number is welcome where text is expected, so "gold": 5 and "gold": "5" both pass.
            return value.is_string() || value.is_number();
        case FieldType::Int:
            // Goes by how the JSON number was written: 5 passes, 5.0 is stored as a float and is
            // refused.
            return value.is_number_integer();
        case FieldType::Number:
            return value.is_number();
        case FieldType::IntList:
            if (!value.is_array()) {
                return false;
            }
            // An empty list has no element to fail on and is accepted.
            for (const Json& element : value) {
                if (!element.is_number_integer()) {
                    return false;
                }
            }
            return true;
    }
    return false;
}

std::string_view TypeName(FieldType type) {
    switch (type) {
        case FieldType::Text:
            return "a text";
        case FieldType::Int:
            return "a whole number";
        case FieldType::Number:
            return "a number";
        case FieldType::IntList:
            return "a list of whole numbers";
    }
    return "";
}

// Why the step cannot run as written; empty when it can.
std::string CheckStep(const Json& step, const std::vector<StepDefinition>& steps,
                      const StepDefinition*& found) {
    if (!step.is_object()) {
        return "is not an object";
    }
    if (!step.contains("op") || !step["op"].is_string()) {
        return "has no \"op\" text";
    }
    const std::string op = step["op"].get<std::string>();
    // Cleared first, so an unknown op cannot leave an old pointer behind. The loop runs to the
    // end, which means the last definition would win if two shared an op.
    found = nullptr;
    for (const StepDefinition& definition : steps) {
        found = definition.op == op ? &definition : found;
    }
    if (found == nullptr) {
        return "unknown op \"" + op + "\"";
    }
    // Unknown keys are errors rather than being skipped, so a misspelt optional field stops the
    // run instead of silently falling back to its default.
    for (const auto& [key, value] : step.items()) {
        if (key == "op") {
            continue;
        }
        const FieldSpec* known = nullptr;
        for (const FieldSpec& field : found->fields) {
            known = field.name == key ? &field : known;
        }
        if (known == nullptr) {
            return "unknown field \"" + key + "\"";
        }
        if (!FieldHasType(value, known->type)) {
            return "field \"" + key + "\" must be " + std::string(TypeName(known->type));
        }
    }
    // Runs after the type checks, so a step function can read its required fields without asking
    // Has first.
    for (const FieldSpec& field : found->fields) {
        if (field.required && !step.contains(field.name)) {
            return "lacks the field \"" + std::string(field.name) + "\"";
        }
    }
    return {};
}

}  // namespace

int RunDo(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<GameOptions> options =
        ParseGameOptions(arguments, {.writeImage = true, .naming = true}, error);
    // Sets the same error text that a failed parse fills in, so both cases leave through the one
    // usage exit below.
    if (options && options->positional.size() != 1) {
        error = "name one steps file";
    }
    if (!options || !error.empty()) {
        err << "emberlock: " << error << "\n" << kDoUsage;
        return kExitUsage;
    }
    // A steps file that is no regular file (a device, a FIFO) is refused before any read.
    const Result<std::string> text =
        ReadWholeFile(std::filesystem::path(options->positional[0]), kStepsFileLimit);
    if (!text) {
        err << "emberlock: " << text.error() << ".\n";
        return kExitUsage;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line tests for.
    Json steps = Json::parse(*text, nullptr, false);
    if (steps.is_discarded() || !steps.is_array()) {
        err << "emberlock: " << options->positional[0] << " is not a JSON array of steps.\n";
        return kExitUsage;
    }
    const std::vector<StepDefinition> definitions = AllSteps();
    std::vector<PlannedStep> plan;
    // Every step is checked before the game is opened. A mistake in the last step therefore stops
    // the run while nothing has been written yet.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const StepDefinition* definition = nullptr;
        if (const std::string why = CheckStep(steps[i], definitions, definition); !why.empty()) {
            err << "emberlock: " << StepName(i, steps[i]) << " " << why << "; nothing was run.\n";
            return kExitUsage;
        }
        plan.push_back({definition, &steps[i]});
    }

    OpenedGame game;
    if (const int code = OpenGame(*options, game, err); code != kExitOk) {
        return code;
    }
    Json done = Json::array();
    Json* writes = nullptr;
    // The observer captures the pointer by reference, so it follows writes to whichever step is
    // running. The pointer is null until the loop below aims it, so no write may happen in
    // between.
    game.core->session.SetWriteObserver(
        [&](const GameWrite& write) { writes->push_back(WriteJson(write)); });
    for (std::size_t i = 0; i < plan.size(); ++i) {
        Json step;
        step["writes"] = Json::array();
        // Must be aimed at the new array before the step runs, or its writes would be booked to
        // the step before.
        writes = &step["writes"];
        const std::optional<StepError> refused =
            plan[i].definition->run(*game.core, StepFields(*plan[i].json));
        // Added before the refusal is looked at, so writes made by a step that then gave up still
        // appear in the output.
        done.push_back(std::move(step));
        // Comes before the refusal test: when the process has ended, that is reported rather than
        // whatever the step said, and the JSON below is not printed.
        if (game.ProcessGone()) {
            return ProcessEnded(game.process, err);
        }
        // If the third of five steps is refused, the output lists three steps, the last two never
        // run and no image is saved.
        if (refused) {
            out << Json{{"steps", done}}.dump() << '\n';
            err << "emberlock: " << StepName(i, *plan[i].json) << ": " << refused->message
                << "; the steps after it were not run.\n";
            return kExitUsage;
        }
    }
    // The lambda refers to locals of this function, so it is detached once the last step is done.
    game.core->session.SetWriteObserver(nullptr);
    // Needs both the option and an opened image. A failed save returns before the JSON is printed,
    // so out stays empty in that case.
    if (options->writeImage && game.image != nullptr) {
        if (const Result<void> saved = SaveMemoryImage(*options->writeImage, game.image->Image());
            !saved) {
            err << "emberlock: cannot write " << *options->writeImage << ": " << saved.error()
                << ".\n";
            return kExitFailed;
        }
    }
    out << Json{{"steps", done}}.dump() << '\n';
    return kExitOk;
}

}  // namespace tw::emberlock
