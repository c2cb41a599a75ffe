#pragma once
// The base of the memory editor's pages: an EditorPage in the memory editor's DisplayText,
// with the core it binds to, the user's feedback and the window's lock timers.

#include <QCheckBox>

#include "memory_editor/core/memory_editor_core.hpp"
#include "memory_editor/ui/lock_timers.hpp"
#include "ui/editor_page.hpp"

namespace tw {

struct MemoryPageContext {
    MemoryEditorCore& core;
    const Game2Catalogs& catalogs;
    EditorFeedback& feedback;
    LockTimers& locks;
};

class MemoryEditorPage : public EditorPage {
    Q_OBJECT
  public:
    MemoryEditorPage(QWidget* parent, MemoryPageContext& context);

  protected:
    MemoryEditorCore& core() const { return m_context.core; }
    const Game2Catalogs& catalogs() const { return m_context.catalogs; }
    EditorFeedback& feedback() const { return m_context.feedback; }
    LockTimers& locks() const { return m_context.locks; }
    const MemoryEditorSettings& settings() const { return m_context.core.settings; }
    // Game operations do nothing while no process is attached.
    bool attached() const { return m_context.core.session.IsAttached(); }

  private:
    MemoryPageContext& m_context;
};

}  // namespace tw
