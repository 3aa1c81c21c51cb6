#include "sky/omm_document.h"

#include "platform/number_text.h"

namespace sky::omm {

void DocumentReader::fail_on(std::int64_t line, std::string_view fault) {
  if (error_.empty()) error_ = platform::joined({"line ", line, ": ", fault});
}

void DocumentReader::start_object(std::int64_t line) {
  object_.start(line);
  fields_given_ = 0;
}

bool DocumentReader::first_time(Field field, std::int64_t line) {
  const std::uint32_t bit = std::uint32_t{1} << static_cast<unsigned>(field);
  if ((fields_given_ & bit) == 0) {
    fields_given_ |= bit;
    return true;
  }
  fail_on(line, platform::joined({"the object from line ", object_.line(), " gives ",
                                  field_name(field), " twice"}));
  return false;
}

void DocumentReader::take_object() {
  if (std::string fault = object_.read(set_); !fault.empty()) {
    if (error_.empty()) error_ = std::move(fault);
    return;
  }
  sink_.take(set_);
}

}  // namespace sky::omm
