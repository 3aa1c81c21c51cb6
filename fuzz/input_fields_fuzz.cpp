// Line input splitting on arbitrary lines and field patterns: no crash, one finite value per
// field when the line is accepted, and a lone number field reads what number_value reads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/basic_format.h"
#include "platform/input_fields.h"

namespace {

constexpr std::size_t kMaxFields = 8;

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// The first byte gives the field count, the second which fields are numbers; the rest is the
// typed line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t count = data[0] % kMaxFields + 1;
  std::vector<platform::FieldKind> kinds;
  for (std::size_t i = 0; i < count; ++i) {
    kinds.push_back((data[1] >> i) & 1 ? platform::FieldKind::number : platform::FieldKind::text);
  }
  const std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);

  const platform::ParsedFields parsed = platform::parse_fields(line, kinds);
  if (parsed.error != platform::FieldError::none) {
    require(parsed.values.empty());
    return 0;
  }
  require(parsed.values.size() == kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const platform::FieldValue& value = parsed.values[i];
    require(std::isfinite(value.number));
    require(value.text.size() <= line.size());
    if (kinds[i] == platform::FieldKind::number) require(value.text.empty());
    if (kinds[i] == platform::FieldKind::text) require(value.number == 0);
  }
  if (kinds.size() == 1 && kinds[0] == platform::FieldKind::number) {
    require(parsed.values[0].number == static_cast<float>(platform::number_value(line)));
  }
  return 0;
}
