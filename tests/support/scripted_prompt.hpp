#pragma once
// A Prompt that records every question and answers from a script.

#include <deque>
#include <vector>

#include "common/prompt.hpp"

namespace tw {

class ScriptedPrompt final : public Prompt {
  public:
    struct Question {
        ScreenText title;
        ScreenText message;
        PromptButtons buttons;
    };

    // Answers given in order; once they run out, every question is answered Ok.
    std::deque<PromptAnswer> answers;
    std::vector<Question> asked;

    PromptAnswer Ask(const ScreenText& title, const ScreenText& message,
                     PromptButtons buttons) override {
        asked.push_back({title, message, buttons});
        if (answers.empty()) {
            return PromptAnswer::Ok;
        }
        const PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace tw
