#pragma once
// What the ashgrove command tests share: the tool run as a program, its JSON read back, and a
// file's bytes as they are now.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/file_io.hpp"
#include "tests/support/run_tool.hpp"

namespace tw::test {

using Json = nlohmann::ordered_json;

inline ToolRun Ashgrove(const std::string& arguments, const std::string& prefix = "") {
    return RunTool(TW_ASHGROVE_PATH, arguments, prefix);
}

inline Json Parse(const std::string& text) {
    Json value = Json::parse(text, nullptr, false);
    EXPECT_FALSE(value.is_discarded()) << text;
    return value;
}

// A path the tool printed in its JSON (UTF-8 on every system).
inline std::filesystem::path PathFromJson(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Bytes(const std::filesystem::path& path) {
    return ReadWholeFile(path).value_or("(unreadable)");
}

}  // namespace tw::test
