#pragma once
// The first window: two buttons that open the editors, four settings and the detection timer.

#include <QCheckBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "launcher/core/launcher_settings.hpp"
#include "launcher/core/placement.hpp"
#include "memory_editor/ui/memory_editor_window.hpp"
#include "save_editor/ui/save_editor_window.hpp"
#include "ui/editor_services.hpp"

namespace tw {

class LauncherWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 438;  // client area; the frame adds the rest of 444 × 595
    static constexpr int kHeight = 568;

    explicit LauncherWindow(EditorServices& services, QWidget* parent = nullptr);

    SaveEditorWindow* saveEditor() const { return m_saveEditor; }
    MemoryEditorWindow* memoryEditor() const { return m_memoryEditor; }
    bool editorAutoOpened() const { return m_editorAutoOpened; }
    const LauncherPlacement& placement() const { return m_placement; }
    std::filesystem::path settingsFile() const;

  signals:
    // The launcher has saved its settings and closed; the program ends with it.
    void closed();

public slots:
    void openSaveEditor();
    void openMemoryEditor();
    // What the detection timer does once a second.
    void runDetectionTick();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void loadSettings();
    void saveSettings();
    void onAutoRunClicked();
    // Puts the launcher at placementLeft and the editor beside it.
    void placeBeside(QWidget* editor);

    EditorServices& m_services;
    QCheckBox* m_playSounds = nullptr;
    QCheckBox* m_watchHotkeys = nullptr;
    QCheckBox* m_showPrompts = nullptr;
    QCheckBox* m_autoRun = nullptr;
    QTimer* m_detectionTimer = nullptr;
    QPointer<SaveEditorWindow> m_saveEditor;
    QPointer<MemoryEditorWindow> m_memoryEditor;
    bool m_editorAutoOpened = false;
    LauncherPlacement m_placement;
};

}  // namespace tw
