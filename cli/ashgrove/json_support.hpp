#pragma once
// ashgrove's JSON: nlohmann-json with keys kept in the order written, numbers exact.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ashgrove {

using Json = nlohmann::ordered_json;

// The float as the shortest decimal that reads back to the same float (null for NaN and
// infinity, which JSON cannot hold).
Json FloatJson(float value);

// GBK bytes as a JSON string (UTF-8).
Json GbkJson(std::string_view gbk);

// Compact text of the document on one line.
std::string Printed(const Json& json);

// The number as an i32 when it is a whole number in range.
bool IsWholeNumber(const Json& json);

}  // namespace ashgrove
