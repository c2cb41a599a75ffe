// write_test_save FILE: writes a synthetic game-1 save (progress, inventory and a party of test
// characters, as the command-line tests use) for the wine64 end-to-end run's ashgrove.exe edit.

#include <exception>
#include <iostream>

#include "tests/support/save_builder.hpp"
#include "tests/support/section_records.hpp"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: write_test_save FILE\n";
        return 2;
    }
    try {
        tw::test::WriteTestFile(argv[1], tw::test::BuildSectionsSave());
    } catch (const std::exception& error) {
        std::cerr << "write_test_save: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
