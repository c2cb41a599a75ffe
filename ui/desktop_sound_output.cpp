/*
 * Chooses the sound output at compile time; where Qt is used, a null result from its maker falls
 * back to the silent output at run time.
 */
#include "ui/desktop_sound_output.hpp"

#include "platform/system_platform.hpp"

#if defined(TALLOWIN_HAVE_QT_MULTIMEDIA) && !defined(_WIN32)
#include "ui/qt_sound_output.hpp"
#endif

namespace tw {

std::unique_ptr<SoundOutput> MakeDesktopSoundOutput() {
#if defined(TALLOWIN_HAVE_QT_MULTIMEDIA) && !defined(_WIN32)
    if (auto qtOutput = MakeQtSoundOutput()) {
        return qtOutput;
    }
    return std::make_unique<SilentSoundOutput>();
#else
    return MakeSystemSoundOutput();
#endif
}

}  // namespace tw
