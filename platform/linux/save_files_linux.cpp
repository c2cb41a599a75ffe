// The Linux save-folder shell: the save folder inside Wine and Proton prefixes, and the file
// manager started through xdg-open with the folder as one argument (no shell involved).

#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/linux/save_folder_search.hpp"
#include "platform/save_files.hpp"

namespace tw {

namespace {

struct UserAccount {
    std::filesystem::path home;
    std::string name;
};

UserAccount CurrentUser() {
    UserAccount account;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        account.name = found->pw_name ? found->pw_name : "";
        account.home = found->pw_dir ? found->pw_dir : "";
    }
    if (account.home.empty()) {
        if (const char* home = std::getenv("HOME")) {
            account.home = home;
        }
    }
    return account;
}

class LinuxSaveFolderShell final : public SaveFolderShell {
  public:
    std::filesystem::path DefaultSaveFolder() override {
        const UserAccount user = CurrentUser();
        return FindLinuxSaveFolder(user.home, user.name);
    }

    std::string OpenFolder(const std::filesystem::path& folder) override {
        // An absolute path never starts with "-", so xdg-open cannot take it for an option.
        std::error_code error;
        const std::string target = std::filesystem::absolute(folder, error).string();
        if (error) {
            return "cannot resolve " + folder.string() + ": " + error.message();
        }
        std::string program = "xdg-open";
        char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
        // Two forks: the file manager is reparented at once and never left as a zombie.
        const pid_t child = fork();
        if (child < 0) {
            return std::string("cannot start xdg-open: ") + std::strerror(errno);
        }
        if (child == 0) {
            const pid_t opener = fork();
            if (opener == 0) {
                execvp(argv[0], argv);
                _exit(127);
            }
            _exit(opener < 0 ? 1 : 0);
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return "cannot start xdg-open";
        }
        return {};
    }
};

}  // namespace

std::unique_ptr<SaveFolderShell> MakeSystemSaveFolderShell() {
    return std::make_unique<LinuxSaveFolderShell>();
}

}  // namespace tw
