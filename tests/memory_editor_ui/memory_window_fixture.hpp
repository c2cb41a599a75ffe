#pragma once
// The memory editor window over the simulated game: its image as the system's memory and
// window list, a settings folder of its own, and the sounds and questions it gives recorded.

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/ui/memory_editor_window.hpp"
#include "platform/image/image_process_memory.hpp"
#include "simulator/simulated_game.hpp"
#include "sounds/prompt_sound.hpp"
#include "tests/support/game_values.hpp"
#include "tests/support/scripted_prompt.hpp"

namespace tw::test {

// Which prompt sound played: 1 or 2 (told apart by the size of the file).
class RecordingSound final : public SoundOutput {
  public:
    std::vector<int> played;
    void PlayOnce(std::span<const unsigned char> wav) override {
        played.push_back(wav.size() == PromptSoundWav(1).size() ? 1 : 2);
    }
};

struct MemoryWindowFixture {
    explicit MemoryWindowFixture(const SimulatorOptions& options = {})
        : game(BuildSimulatedGame(options)), memory(game.image), system(game.image) {}

    // Opens the window (with the settings file already in the folder, if any) and, unless
    // told otherwise, lets the attach timer find the game once.
    MemoryEditorWindow& open(bool attach = true) {
        window = new MemoryEditorWindow(services, &launcher);
        if (attach) {
            window->attachTick();
            window->waitForAttach();
        }
        sound.played.clear();
        return *window;
    }

    template <typename T>
    T* control(const char* utf8Name) const {
        return window->findChild<T*>(QString::fromUtf8(utf8Name));
    }

    // A 32-bit value of the game's memory.
    std::int32_t gameInt(Address address) {
        return GameValue<std::int32_t>(memory, pid(), address);
    }
    float gameFloat(Address address) { return GameValue<float>(memory, pid(), address); }
    void setGameInt(Address address, std::int32_t value) {
        SetGameValue(memory, pid(), address, value);
    }
    ProcessId pid() const { return static_cast<ProcessId>(game.image.processId); }

    std::filesystem::path settingsFolder() const { return folder.path().toStdU16String(); }

    SimulatedGame game;
    ImageProcessMemory memory;
    ImageProcessWindowProvider system;
    RecordingSound sound;
    ScriptedPrompt prompt;
    QTemporaryDir folder;
    EditorServices services{system, sound, prompt, settingsFolder(), memory};
    QWidget launcher;
    QPointer<MemoryEditorWindow> window;
};

// A UTF-8 literal as Qt's text.
inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The window's settings file as UTF-8 ("<none>" when there is none).
inline std::string ReadSettings(const MemoryWindowFixture& f) {
    const Result<std::string> bytes = ReadWholeFile(f.window->settingsPath(), 1 << 20);
    return bytes ? GbkToUtf8(*bytes) : std::string("<none>");
}

// A settings file (UTF-8, written in GBK) for the next window to find.
inline void WriteSettings(MemoryWindowFixture& f, const std::string& utf8) {
    QVERIFY(WriteFileAtomically(f.settingsFolder() / std::filesystem::path(u8"古剑奇谭贰.ini"),
                                Utf8ToGbk(utf8)));
}

}  // namespace tw::test
