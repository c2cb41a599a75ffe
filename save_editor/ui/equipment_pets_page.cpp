/*
 * Makes two parts act as one page: texts and refreshes are passed down to both, and their edited
 * and commandDone signals are passed up as the page's own.
 */
#include "save_editor/ui/equipment_pets_page.hpp"

#include <QVBoxLayout>

namespace tw {

EquipmentPetsPage::EquipmentPetsPage(QWidget* parent, OpenSave& save,
                                     const InstalledSections& sections,
                                     const Game1Catalogs& catalogs)
    : SaveEditorPage(parent),
      equipment(new EquipmentPage(this, save, sections)),
      pets(new PetsPanel(this, save, sections, catalogs)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(equipment, 1);
    layout->addWidget(pets, 1);
    // The casts give both pointers one type, which the braced list needs. The equipment part's
    // notice and refused signals aren't forwarded here.
    for (SaveEditorPage* part :
         {static_cast<SaveEditorPage*>(equipment), static_cast<SaveEditorPage*>(pets)}) {
        connect(part, &EditorPage::edited, this, &EditorPage::edited);
        connect(part, &EditorPage::commandDone, this, &EditorPage::commandDone);
    }
}

void EquipmentPetsPage::applyOwnTexts() {
    equipment->applyTexts(script());
    pets->applyTexts(script());
}

void EquipmentPetsPage::refresh() {
    equipment->refresh();
    pets->refresh();
}

}  // namespace tw
