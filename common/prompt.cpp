/*
 * Shows editor notices through the caller's Prompt, with the title converted to the same display
 * script as the message.
 */
#include "common/prompt.hpp"

#include "common/text/codecs.hpp"

namespace tw {

namespace {
const std::string& NoticeTitle() {
    // Converted once, on first use, and then shared by both notices.
    static const std::string title = Utf8ToGbk("注意");
    return title;
}
}  // namespace

void SaveEditorNotice(Prompt& prompt, bool promptsOn, DisplayScript script,
                      const ScreenText& message) {
    if (!promptsOn) {
        return;
    }
    prompt.Ask(SaveEditorDisplayText(script, NoticeTitle()), message, PromptButtons::Ok);
}

int MemoryEditorNotice(Prompt& prompt, bool promptsOn, DisplayScript script,
                       std::string& gbkMessage) {
    if (!promptsOn) {
        return 0;
    }
    ScreenText shown = MemoryEditorDisplayText(script, gbkMessage);
    // Stored before asking, so the caller's text is converted whatever the answer is.
    gbkMessage = shown.bytes;
    const PromptAnswer answer =
        prompt.Ask(MemoryEditorDisplayText(script, NoticeTitle()), shown, PromptButtons::OkCancel);
    return answer == PromptAnswer::Ok ? 0 : 1;
}

}  // namespace tw
