/*
 * Builds one column for each flag-list group: a check list that takes the spare height, with the
 * group's command buttons under it. Lists, columns and buttons are stored in group order, so the
 * same index reaches all three. An edit in a list is passed on as the page's own edited signal.
 */
#include "save_editor/ui/flag_lists_page.hpp"

#include "save_editor/core/sections/flag_list.hpp"

namespace tw {

FlagListsPage::FlagListsPage(QWidget* parent, OpenSave& save, const InstalledSections& sections,
                             std::vector<FlagListGroup> groups)
    : SaveEditorPage(parent), m_save(save), m_sections(sections) {
    auto* layout = new QHBoxLayout(this);
    for (const FlagListGroup& group : groups) {
        auto* column = new QVBoxLayout;
        auto* list = new FlagCheckList(this, group.listName, save, sections, group.list);
        connect(list, &FlagCheckList::edited, this, &FlagListsPage::edited);
        column->addWidget(list, 1);
        std::vector<QPushButton*> buttons;
        for (const FlagListButton& b : group.buttons) {
            auto* button = new QPushButton(this);
            button->setObjectName(QString::fromUtf8(b.name));
            captions({{b.name, b.caption}});
            column->addWidget(button);
            // The command is copied into the lambda because groups is a constructor parameter and
            // is gone by the time of a click. The list is redrawn before the signals go out.
            connect(button, &QPushButton::clicked, this, [this, list, command = b.command] {
                command(list->section(), m_save);
                list->showSave();
                Q_EMIT edited();
                Q_EMIT commandDone();
            });
            buttons.push_back(button);
        }
        layout->addLayout(column);
        m_lists.push_back(list);
        m_columns.push_back(column);
        m_buttons.push_back(std::move(buttons));
    }
}

void FlagListsPage::refresh() {
    for (FlagCheckList* list : m_lists) {
        list->showSave();
    }
}

}  // namespace tw
