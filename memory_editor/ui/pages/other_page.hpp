#pragma once
// Page "其它": game clock, money, maze time limit, sprint and flight.

#include <QLineEdit>
#include <string>
#include <vector>

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class OtherPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    OtherPage(QWidget* parent, MemoryPageContext& context);

    void refresh() override;

  private:
    // A box that writes its value to the game when the user types into it.
    struct ValueBox {
        QLineEdit* box;
        std::string BasicValueBoxes::*text;
    };
    QLineEdit* valueBox(const char* name, std::string BasicValueBoxes::*text,
                        void (BasicValues::*write)());

    std::vector<ValueBox> m_boxes;
};

}  // namespace tw::memory_pages
