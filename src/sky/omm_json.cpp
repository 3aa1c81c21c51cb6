// OMM sets as JSON: a list of objects, or one object, whose members are the fields, each a
// number or a string (null for one not given). Nothing may nest deeper: a value that is
// itself a list or an object is refused, so the reader keeps no stack.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/number_text.h"
#include "sky/element_text.h"
#include "sky/omm_document.h"

namespace sky::omm {

namespace {

using platform::joined;

// Keys and bare values (numbers, true, false, null) longer than these are no field's.
constexpr std::size_t kMaxKey = 64;
constexpr std::size_t kMaxBare = 64;
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;
constexpr std::uint32_t kHighSurrogates = 0xD800, kLowSurrogates = 0xDC00, kSurrogatesEnd = 0xE000;
constexpr std::string_view kTooDeep = "JSON nested deeper than a list of OMM objects: refused";

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_bare(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+' ||
         c == '.';
}

// JSON's own number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view text) {
  // `at` moves over one part after another, and the text is a number only if nothing is left; "1."
  // and ".5" fail for want of digits.
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    return at - from;
  };
  if (at < text.size() && text[at] == '-') ++at;
  // A leading zero stands alone: in "01" the 1 is left over and the last line gives false.
  if (at < text.size() && text[at] == '0') {
    ++at;
  } else if (digits() == 0) {
    return false;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (digits() == 0) return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (digits() == 0) return false;
  }
  return at == text.size();
}

std::optional<std::uint32_t> hex_digit(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

class JsonReader final : public DocumentReader {
 public:
  JsonReader(ElementSetSink& sink, std::int64_t line) : DocumentReader(sink, line) {}

  void feed(std::string_view text) override;
  void finish() override;

 private:
  enum class State : std::uint8_t {
    top,
    list_item_or_end,  // after '['
    list_item,         // after a ',' in the list
    list_comma_or_end,
    key_or_end,  // after '{'
    key,         // after a ',' in an object
    in_key,
    colon,
    value,
    in_string,
    in_bare,
    member_comma_or_end,
    done,
  };
  // Held apart from State because keys and strings read their escapes alike, through string_char.
  enum class Escape : std::uint8_t { none, after_backslash, hex };

  void step(char c);
  // A character of a string; false at its closing quote.
  bool string_char(char c);
  void code_unit(std::uint32_t unit);
  void emit(std::string_view text);
  void end_key();
  void end_bare();
  void open_object();
  void close_object();
  void expected(std::string_view what, char c) {
    fail(joined(
        {"the JSON text needs ", what, " here, not ", quoted_text(std::string_view(&c, 1))}));
  }

  State state_ = State::top;
  bool in_list_ = false;
  std::int64_t list_line_ = 0;
  Escape escape_ = Escape::none;
  int hex_digits_ = 0;
  std::uint32_t unit_ = 0;
  std::uint32_t high_surrogate_ = 0;  // a \u escape's first half, waiting for its second
  std::string key_;
  bool key_too_long_ = false;
  std::optional<Field> field_;  // the member's, or none for a key of no field
  std::string bare_;
  std::int64_t value_line_ = 0;
};

// Hands each character to step, save for the plain runs inside strings, and stops once error_ is
// set; after a fault the state means nothing, as step may have returned without changing it.
void JsonReader::feed(std::string_view text) {
  for (std::size_t at = 0; at < text.size() && error_.empty(); ++at) {
    // A string's plain characters go at once: no line end, quote, escape or control is
    // among them.
    if ((state_ == State::in_string || state_ == State::in_key) && escape_ == Escape::none &&
        high_surrogate_ == 0) {
      std::size_t end = at;
      while (end < text.size() && text[end] != '"' && text[end] != '\\' &&
             static_cast<unsigned char>(text[end]) >= 0x20) {
        ++end;
      }
      if (end > at) {
        emit(text.substr(at, end - at));
        // pass is skipped for the run; for characters other than CR and LF it does no more than
        // this.
        after_cr_ = false;
        at = end;
        if (at == text.size()) break;
      }
    }
    const char c = text[at];
    // step comes before pass, so a fault at a line end is given on the line it ends, not the next.
    step(c);
    pass(c);
  }
}

void JsonReader::emit(std::string_view text) {
  if (state_ == State::in_key) {
    // With 60 characters held and 10 coming, room is 4: those are kept and the key is marked too
    // long, so end_key won't take its cut form for a field.
    const std::size_t room = kMaxKey - std::min(kMaxKey, key_.size());
    if (text.size() > room) key_too_long_ = true;
    key_.append(text.substr(0, room));
  } else if (field_) {
    object_.append(text);
  }
}

void JsonReader::step(char c) {
  switch (state_) {
    case State::top:
      if (is_space(c)) return;
      if (c == '[') {
        in_list_ = true;
        list_line_ = line_;
        state_ = State::list_item_or_end;
        return;
      }
      if (c == '{') return open_object();
      return expected("'[' or '{'", c);
    // After '[' the list may end at once; after a ',' it may not, so "[]" is taken and "[{},]"
    // refused. key_or_end and key differ in the same way.
    case State::list_item_or_end:
      if (c == ']') {
        state_ = State::done;
        return;
      }
      [[fallthrough]];
    case State::list_item:
      if (is_space(c)) return;
      if (c == '{') return open_object();
      if (c == '[') return fail(kTooDeep);
      return expected("an object", c);
    case State::list_comma_or_end:
      if (is_space(c)) return;
      if (c == ',') {
        state_ = State::list_item;
        return;
      }
      if (c == ']') {
        state_ = State::done;
        return;
      }
      return expected("',' or ']'", c);
    case State::key_or_end:
      if (c == '}') return close_object();
      [[fallthrough]];
    case State::key:
      if (is_space(c)) return;
      if (c == '"') {
        key_.clear();
        key_too_long_ = false;
        state_ = State::in_key;
        return;
      }
      return expected("a key in quotes", c);
    case State::in_key:
      if (!string_char(c)) end_key();
      return;
    case State::colon:
      if (is_space(c)) return;
      if (c == ':') {
        state_ = State::value;
        return;
      }
      return expected("':'", c);
    case State::value:
      if (is_space(c)) return;
      value_line_ = line_;
      if (c == '"') {
        if (field_) object_.begin(*field_, line_);
        state_ = State::in_string;
        return;
      }
      if (c == '[' || c == '{') return fail(kTooDeep);
      if (is_bare(c)) {
        bare_.assign(1, c);
        state_ = State::in_bare;
        return;
      }
      return expected("a value", c);
    case State::in_string:
      if (!string_char(c)) {
        object_.end();
        state_ = State::member_comma_or_end;
      }
      return;
    case State::in_bare:
      if (is_bare(c)) {
        // Checked before adding, so 64 characters are taken and a 65th is the fault.
        if (bare_.size() == kMaxBare) {
          return fail(joined({"a JSON value longer than ", kMaxBare, " characters"}));
        }
        bare_ += c;
        return;
      }
      // A bare value has no closing mark: it ends at the first character that can't belong to it.
      // That character still needs its own reading, so in "12}" the '}' first ends the 12 and
      // then, by the fall through, closes the object.
      end_bare();
      if (!error_.empty()) return;
      state_ = State::member_comma_or_end;
      [[fallthrough]];  // the character after the value
    case State::member_comma_or_end:
      if (is_space(c)) return;
      if (c == ',') {
        state_ = State::key;
        return;
      }
      if (c == '}') return close_object();
      return expected("',' or '}'", c);
    case State::done:
      if (is_space(c)) return;
      return fail("text after the end of the JSON document");
  }
}

// True means the string goes on, and is also the answer after a fault, when error_ makes feed
// stop. Both keys and values come here.
bool JsonReader::string_char(char c) {
  switch (escape_) {
    case Escape::none:
      // After a high half a backslash must follow at once; even the closing quote is a fault, so
      // no half is left over for the next string.
      if (high_surrogate_ != 0 && c != '\\') {
        fail("half of a character's \\u escape pair in a JSON string");
        return true;
      }
      if (c == '"') return false;
      if (c == '\\') {
        escape_ = Escape::after_backslash;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        fail("a control character inside a JSON string");
      } else {
        emit(std::string_view(&c, 1));
      }
      return true;
    case Escape::after_backslash: {
      escape_ = Escape::none;
      if (c == 'u') {
        escape_ = Escape::hex;
        hex_digits_ = 0;
        unit_ = 0;
        return true;
      }
      if (high_surrogate_ != 0) {
        fail("half of a character's \\u escape pair in a JSON string");
        return true;
      }
      char plain = 0;
      switch (c) {
        case '"':
        case '\\':
        case '/':
          plain = c;
          break;
        case 'b':
          plain = '\b';
          break;
        case 'f':
          plain = '\f';
          break;
        case 'n':
          plain = '\n';
          break;
        case 'r':
          plain = '\r';
          break;
        case 't':
          plain = '\t';
          break;
        default:
          fail(joined({quoted_text(joined({"\\", std::string_view(&c, 1)})),
                       " is not an escape of a JSON string"}));
          return true;
      }
      emit(std::string_view(&plain, 1));
      return true;
    }
    case Escape::hex: {
      const std::optional<std::uint32_t> digit = hex_digit(c);
      if (!digit) {
        fail("a \\u escape without its four hexadecimal digits");
        return true;
      }
      // For "00e9" unit_ goes 0, 0, 14, 233.
      unit_ = unit_ * 16 + *digit;
      if (++hex_digits_ == 4) {
        escape_ = Escape::none;
        code_unit(unit_);
      }
      return true;
    }
  }
  return true;
}

void JsonReader::code_unit(std::uint32_t unit) {
  const bool high = unit >= kHighSurrogates && unit < kLowSurrogates;
  const bool low = unit >= kLowSurrogates && unit < kSurrogatesEnd;
  std::uint32_t code_point = unit;
  if (high_surrogate_ != 0) {
    if (!low) return fail("half of a character's \\u escape pair in a JSON string");
    code_point = 0x10000 + ((high_surrogate_ - kHighSurrogates) << 10) + (unit - kLowSurrogates);
    high_surrogate_ = 0;
  } else if (high) {
    high_surrogate_ = unit;
    return;
  } else if (low) {
    return fail("half of a character's \\u escape pair in a JSON string");
  }
  if (code_point > kLastCodePoint) return fail("a \\u escape beyond Unicode");
  std::string bytes;
  append_utf8(bytes, code_point);
  // An escape in a key reaches key_ this way too, so a field's name matches however it is written.
  emit(bytes);
}

// The field is settled and marked as given at its key, before the value is read. A field given
// twice is thus a fault even where one of the two values is null.
void JsonReader::end_key() {
  field_ = key_too_long_ ? std::nullopt : field_named(key_);
  if (field_ && !first_time(*field_, line_)) return;
  state_ = State::colon;
}

// The value is checked before field_ is looked at, so a malformed one is a fault even under a key
// of no field. For a field, the text goes to object_ as it stands, true and false included.
void JsonReader::end_bare() {
  if (bare_ == "null") return;  // a field not given
  if (bare_ != "true" && bare_ != "false" && !is_json_number(bare_)) {
    return fail_on(value_line_, joined({quoted_text(bare_), " is not a JSON value"}));
  }
  if (!field_) return;
  object_.begin(*field_, value_line_);
  object_.append(bare_);
  object_.end();
}

void JsonReader::open_object() {
  start_object(line_);
  state_ = State::key_or_end;
}

// Each set goes to the sink at its own '}', so the sets before a later fault have already been
// delivered.
void JsonReader::close_object() {
  take_object();
  state_ = in_list_ ? State::list_comma_or_end : State::done;
}

// Only done is a whole document. Between objects the fault names the list's line, and inside an
// object that object's line, to show where the unclosed part began.
void JsonReader::finish() {
  if (!error_.empty()) return;
  switch (state_) {
    case State::done:
      return;
    case State::top:
      return fail("the text ends before its JSON document");
    case State::list_item_or_end:
    case State::list_item:
    case State::list_comma_or_end:
      return fail(joined({"the text ends inside the JSON list begun on line ", list_line_}));
    default:
      return fail(joined({"the text ends inside the JSON object begun on line ", object_.line()}));
  }
}

}  // namespace

std::unique_ptr<DocumentReader> json_reader(ElementSetSink& sink, std::int64_t line) {
  return std::make_unique<JsonReader>(sink, line);
}

}  // namespace sky::omm
