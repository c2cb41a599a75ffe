#pragma once
// Questions and notices to the user. The UI answers with message boxes, tests with scripts.

#include <string>

#include "common/text/display_text.hpp"

namespace tw {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class Prompt {
  public:
    virtual ~Prompt() = default;
    // Shows the message with the given buttons and returns the choice; closing the box
    // answers Cancel (or No when there is no Cancel button).
    virtual PromptAnswer Ask(const ScreenText& title, const ScreenText& message,
                             PromptButtons buttons) = 0;
};

// Save editor's Notice: with prompts on, shows the (already displayed) message with an OK
// button under the title "注意"; silent otherwise.
void SaveEditorNotice(Prompt& prompt, bool promptsOn, DisplayScript script,
                      const ScreenText& message);

// Memory editor's Notice: with prompts on, converts the GBK message for display (replacing
// the caller's copy), asks OK/Cancel under the title "注意" and returns 1 unless OK was
// chosen. With prompts off it shows nothing and returns 0, so callers go on as after OK.
int MemoryEditorNotice(Prompt& prompt, bool promptsOn, DisplayScript script,
                       std::string& gbkMessage);

}  // namespace tw
