#pragma once
// The interface every section of a game-1 save implements (progress, inventory, party, map
// items, the flag lists, pets) and, separately, the achievement file.

#include "common/text/display_text.hpp"

namespace tw {

struct OpenSave;

class SaveSection {
  public:
    virtual ~SaveSection() = default;
    // Empties the section's model (before every read).
    virtual void Clear() = 0;
    // The script the next read names things in (given by every read).
    virtual void UseScript(DisplayScript script) = 0;
    // Fills the model from save.file using save.offsets and the section's own layout; a
    // section whose offset is 0 reads nothing.
    virtual void Read(OpenSave& save) = 0;
    // Writes changed values at offsets recorded by Read, never changing the file's length.
    virtual void WriteInPlace(OpenSave& save) = 0;
    // Writes that insert or delete bytes (progress, party and pets only), each followed by
    // ApplySizeChange; records handled from the last to the first.
    virtual void WriteResizing(OpenSave& /*save*/) {}
};

}  // namespace tw
