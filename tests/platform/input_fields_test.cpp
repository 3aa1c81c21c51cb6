#include "platform/input_fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

using platform::FieldError;
using platform::FieldKind;

// "n" for a number field, "t" for a text field.
std::vector<FieldKind> kinds_of(std::string_view pattern) {
  std::vector<FieldKind> kinds;
  for (const char c : pattern) kinds.push_back(c == 'n' ? FieldKind::number : FieldKind::text);
  return kinds;
}

using Expected = std::variant<float, const char*>;

struct FieldCase {
  const char* line;
  const char* pattern;
  FieldError error;
  std::vector<Expected> values;  // when error is none
};

std::vector<FieldCase> field_cases() {
  constexpr FieldError ok = FieldError::none;
  constexpr FieldError redo = FieldError::redo;
  constexpr FieldError overflow = FieldError::overflow;
  // clang-format off
  return {
    // Numbers: blanks ignored, an empty field is 0, anything else after the number is refused.
    {"", "n", ok, {0.0f}},                 {"   ", "n", ok, {0.0f}},
    {"12", "n", ok, {12.0f}},              {"1 60", "n", ok, {160.0f}},
    {"+5", "n", ok, {5.0f}},               {" - 155.85 ", "n", ok, {-155.85f}},
    {".", "n", ok, {0.0f}},                {"1.5E2", "n", ok, {150.0f}},
    {"1e-50", "n", ok, {0.0f}},            {"1E", "n", ok, {1.0f}},
    {"-", "n", redo, {}},                  {"12abc", "n", redo, {}},
    {"1.2.3", "n", redo, {}},              {"abc", "n", redo, {}},
    {"\"5\"", "n", redo, {}},              {"E5", "n", redo, {}},
    // Single range: what rounds to the largest single is kept, beyond it is an overflow.
    {"3.4028235e38", "n", ok, {std::numeric_limits<float>::max()}},
    {"3.4028236e38", "n", overflow, {}},   {"-1e39", "n", overflow, {}},
    {"1E400", "n", overflow, {}},
    // Field counts.
    {"12", "nn", redo, {}},                {"12,5", "nn", ok, {12.0f, 5.0f}},
    {",", "nn", ok, {0.0f, 0.0f}},         {",", "n", redo, {}},
    {"1,,3", "nnn", ok, {1.0f, 0.0f, 3.0f}}, {"1,2", "n", redo, {}},
    {"28,27,N", "nnt", ok, {28.0f, 27.0f, "N"}},
    {"-33, 30 , s ", "nnt", ok, {-33.0f, 30.0f, "s"}},
    {"1,2,3,4", "nnt", redo, {}},          {"1,2", "nnt", redo, {}},
    // Text: trimmed of blanks; a quote at the start runs to the next quote, commas included.
    {"  north  ", "t", ok, {"north"}},     {"", "t", ok, {""}},
    {"9:5", "t", ok, {"9:5"}},             {"a\"b", "t", ok, {"a\"b"}},
    {"hello, world", "t", redo, {}},       {"\"hello, world\"", "t", ok, {"hello, world"}},
    {"  \"  a,b  \"  ", "t", ok, {"  a,b  "}}, {"\"\"", "t", ok, {""}},
    {"\"ab\"c", "t", redo, {}},            {"\"ab\" , 5", "tn", ok, {"ab", 5.0f}},
    {"\"a,b\",\"c\"", "tt", ok, {"a,b", "c"}},
    {"\"open, quote", "t", ok, {"open, quote"}}, {"\"open, 5", "tn", redo, {}},
  };
  // clang-format on
}

TEST(ParseFields, SplitsLikeBasicInput) {
  for (const FieldCase& c : field_cases()) {
    SCOPED_TRACE(std::string("line \"") + c.line + "\" kinds " + c.pattern);
    const std::vector<FieldKind> kinds = kinds_of(c.pattern);
    const platform::ParsedFields parsed = platform::parse_fields(c.line, kinds);
    ASSERT_EQ(parsed.error, c.error);
    if (c.error != FieldError::none) {
      EXPECT_TRUE(parsed.values.empty());
      continue;
    }
    ASSERT_EQ(parsed.values.size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      if (const auto* number = std::get_if<float>(&c.values[i])) {
        EXPECT_EQ(parsed.values[i].number, *number) << "field " << i;
      } else {
        EXPECT_EQ(parsed.values[i].text, std::get<const char*>(c.values[i])) << "field " << i;
      }
    }
  }
}

}  // namespace
