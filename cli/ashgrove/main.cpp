// ashgrove: inspects and edits game-1 saves and userdata.SAV from the command line.

#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage: ashgrove --version\n"
    "Inspects and edits saves of 古剑奇谭 (game version 1.71) and its userdata.SAV.\n";

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("ashgrove 0.1.0\n");
        return 0;
    }
    std::fputs(kUsage.data(), argc == 2 && std::string_view(argv[1]) == "--help" ? stdout : stderr);
    return argc == 2 && std::string_view(argv[1]) == "--help" ? 0 : 2;
}
