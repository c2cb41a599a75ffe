#pragma once
// Page "装备灵兽": the equipment part above the pets part. The parts' texts, refresh and edits
// are the page's.

#include "save_editor/ui/equipment_page.hpp"
#include "save_editor/ui/pets_panel.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class EquipmentPetsPage : public SaveEditorPage {
    Q_OBJECT
  public:
    EquipmentPetsPage(QWidget* parent, OpenSave& save, const InstalledSections& sections,
                      const Game1Catalogs& catalogs);

    void refresh() override;

    EquipmentPage* equipment;
    PetsPanel* pets;

  protected:
    void applyOwnTexts() override;
};

}  // namespace tw
