/*
 * Goes through a chain of checks in which each failure shows one notice and ends the run. Sound 1
 * comes before the start attempt, so it is heard even when the starter then reports failure.
 */
#include "memory_editor/core/launch/run_game.hpp"

#include "common/text/codecs.hpp"

namespace tw {

void RunGame(const GameSession& session, EditorFeedback& feedback,
             const std::vector<std::filesystem::path>& folders, ProgramStarter& starter,
             LaunchStyle style) {
    if (session.IsAttached()) {
        feedback.Notice(Utf8ToGbk("游戏已经运行"));
        return;
    }
    std::optional<std::filesystem::path> executable;
    for (const std::filesystem::path& folder : folders) {
        // The assignment is intended: the order of the folders decides, and after a fruitless loop
        // the optional is empty.
        if ((executable = FindGameExecutable(folder))) {
            break;
        }
    }
    if (!executable) {
        feedback.Notice(Utf8ToGbk("请复制本工具到安装BIN同级目录中"));
        return;
    }
    if (style == LaunchStyle::WindowsShell) {
        feedback.PromptSound(1);
        if (!starter.OpenWithShell(*executable)) {
            feedback.Notice(Utf8ToGbk("游戏没有启动"));
        }
        return;
    }
    // The starter is asked about both programs before planning, and only on this path.
    const std::optional<GameLaunch> launch =
        PlanGameLaunch(*executable, starter.Available("steam"), starter.Available("wine"));
    if (!launch) {
        feedback.Notice(Utf8ToGbk("没有找到Wine或Steam，不能运行游戏"));
        return;
    }
    feedback.PromptSound(1);
    if (!starter.Start(*launch)) {
        feedback.Notice(Utf8ToGbk("游戏没有启动"));
    }
}

}  // namespace tw
