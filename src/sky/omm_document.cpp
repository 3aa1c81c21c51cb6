/*
 * Keeps the state that the JSON and XML readers share: the first fault, the object being gathered,
 * and a bit for each field it has given. A reader calls start_object, then first_time before each
 * field's value, then take_object, which sends the set to the sink or keeps the object's fault.
 * The first fault recorded stays.
 */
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
  // The field's number is its bit's place, so a Field numbered 32 or above would not fit the mask.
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

void append_utf8(std::string& text, std::uint32_t code_point) {
  if (code_point < 0x80) {
    text += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    // U+00E9 becomes C3 A9.
    text += static_cast<char>(0xC0 | (code_point >> 6));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    text += static_cast<char>(0xE0 | (code_point >> 12));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code_point >> 18));
    text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace sky::omm
