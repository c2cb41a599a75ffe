/*
 * Checks the two notice functions against a scripted prompt, which records each question in asked
 * and takes its replies from answers. With prompts off, neither function asks anything. With
 * prompts on, the save editor shows an Ok box, titled in Big5 for Traditional, while the memory
 * editor asks Ok or Cancel, stays in GBK and returns the choice as 0 or 1.
 */
#include "common/prompt.hpp"

#include <gtest/gtest.h>

#include "common/text/codecs.hpp"
#include "tests/support/scripted_prompt.hpp"

namespace tw {
namespace {

TEST(NoticeTest, SaveEditorNoticeShowsOkBoxOnlyWithPromptsOn) {
    ScriptedPrompt prompt;
    const ScreenText message{Utf8ToGbk("存档已保存"), TextEncoding::Gbk};
    SaveEditorNotice(prompt, false, DisplayScript::Simplified, message);
    EXPECT_TRUE(prompt.asked.empty());

    SaveEditorNotice(prompt, true, DisplayScript::Simplified, message);
    // The size is asserted first because the lines below index into asked.
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(prompt.asked[0].message, message);
    EXPECT_EQ(prompt.asked[0].title, (ScreenText{Utf8ToGbk("注意"), TextEncoding::Gbk}));

    SaveEditorNotice(prompt, true, DisplayScript::Traditional, message);
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[1].title, (ScreenText{Utf8ToBig5("注意"), TextEncoding::Big5}));
}

TEST(NoticeTest, MemoryEditorNoticeAsksOkCancel) {
    struct Case {
        bool promptsOn;
        PromptAnswer answer;
        int result;
        std::size_t questions;
    };
    // In the first case Cancel is queued but the result is 0, which shows that switched-off
    // prompts count as consent and leave the answer unused.
    for (const Case& c :
         {Case{false, PromptAnswer::Cancel, 0, 0}, Case{true, PromptAnswer::Ok, 0, 1},
          Case{true, PromptAnswer::Cancel, 1, 1}}) {
        ScriptedPrompt prompt;
        prompt.answers.push_back(c.answer);
        std::string message = Utf8ToGbk("子项目已经超过2000，速度可能很慢，确定？");
        EXPECT_EQ(MemoryEditorNotice(prompt, c.promptsOn, DisplayScript::Simplified, message),
                  c.result);
        ASSERT_EQ(prompt.asked.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::OkCancel);
        }
    }
}

TEST(NoticeTest, MemoryEditorNoticeReplacesTheCallersTextWithTheShownOne) {
    ScriptedPrompt prompt;
    std::string message = Utf8ToGbk("锁定敌方精");
    // The message is passed as a modifiable string: 锁定敌方精 goes in and 鎖定敵方精 comes back, still in
    // GBK. Callers that need the original text must keep a copy.
    MemoryEditorNotice(prompt, true, DisplayScript::Traditional, message);
    EXPECT_EQ(message, Utf8ToGbk("鎖定敵方精"));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].message, (ScreenText{message, TextEncoding::Gbk}));
    EXPECT_EQ(prompt.asked[0].title, (ScreenText{Utf8ToGbk("注意"), TextEncoding::Gbk}));
}

}  // namespace
}  // namespace tw
