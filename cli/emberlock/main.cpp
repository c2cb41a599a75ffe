// emberlock: attaches to 古剑奇谭贰 (a live process or a recorded memory image) and reads or
// writes its values from the command line.

#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage: emberlock --version\n"
    "Reads and writes the values of a running 古剑奇谭贰 (version 1.5.0.0).\n";

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("emberlock 0.1.0\n");
        return 0;
    }
    std::fputs(kUsage.data(), argc == 2 && std::string_view(argv[1]) == "--help" ? stdout : stderr);
    return argc == 2 && std::string_view(argv[1]) == "--help" ? 0 : 2;
}
