#pragma once
// What a feature family tells the user: the prompt sounds after a command or a lock switch,
// the Notice boxes and the lines of the output box. The window plays and shows them; the
// command-line tool reports notices on standard error and plays nothing.

#include <string_view>

namespace tw {

class EditorFeedback {
  public:
    virtual ~EditorFeedback() = default;
    // Sound 1 after a completed command or a lock switched on, sound 2 when one is switched
    // off. The implementation plays it only while "播放提示音乐" is ticked.
    virtual void PromptSound(int kind) = 0;
    // The memory editor's Notice (GBK text, not yet converted for display); shown only while
    // "弹出提示窗口" is ticked. False when the user cancelled it.
    virtual bool Notice(std::string_view gbkText) = 0;
    // A line for the output box "古剑贰场景编辑框1" (GBK).
    virtual void Output(std::string_view gbkText) { (void)gbkText; }
    // Empties the output box ("读取摆放中的怪物" starts it afresh).
    virtual void ClearOutput() {}
};

// Plays prompt sound 1 when the command it guards ends, whichever way it ends.
class SoundWhenDone {
  public:
    explicit SoundWhenDone(EditorFeedback& feedback) : m_feedback(feedback) {}
    ~SoundWhenDone() { m_feedback.PromptSound(1); }
    SoundWhenDone(const SoundWhenDone&) = delete;
    SoundWhenDone& operator=(const SoundWhenDone&) = delete;

  private:
    EditorFeedback& m_feedback;
};

// Feedback that goes nowhere (benchmarks, tests that do not look at it).
class SilentFeedback final : public EditorFeedback {
  public:
    void PromptSound(int) override {}
    bool Notice(std::string_view) override { return true; }
};

}  // namespace tw
