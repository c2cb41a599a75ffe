#pragma once
// Page "坐标": position, coordinate list, backup, records, map and walking.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <array>
#include <vector>

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class CoordinatesPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    CoordinatesPage(QWidget* parent, MemoryPageContext& context);

    void refresh() override;

  protected:
    void applyOwnTexts() override;

  private:
    QWidget* buildPosition();
    QWidget* buildMapAndWalk();
    QWidget* buildList();
    void bindButtons();
    // Runs a user command of the family, then shows what it changed.
    template <typename Command>
    void run(Command command);
    template <typename Command>
    void onClick(int button, Command command);
    // "重新读取外置坐标": the records the settings file holds now.
    void reloadSavedRecords();
    void showLabels();
    // Rebuilds the list only when the family's entries changed (a refresh every second
    // must not scroll the list back).
    void showList(bool rebuild);

    std::array<QLineEdit*, 10> m_boxes{};  // "古剑贰坐标编辑框1" - 10
    QListWidget* m_list = nullptr;
    QSlider* m_walkSpeed = nullptr;
    QSlider* m_walkFrequency = nullptr;
    QLabel* m_walkSpeedLabel = nullptr;
    QLabel* m_mapName = nullptr;
    QLabel* m_mapCode = nullptr;
    std::vector<CoordinateListEntry> m_shownList;
    bool m_filled = false;
    bool m_mapCodeSet = false;  // a map-following tick set the code label
};

}  // namespace tw::memory_pages
