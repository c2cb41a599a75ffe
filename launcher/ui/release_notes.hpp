#pragma once

#include <QString>

namespace tw {

// The release history shown on the launcher's second page.
QString ReleaseNotes();

}  // namespace tw
