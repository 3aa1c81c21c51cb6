// OMM sets as the CCSDS XML document: an <ndm> of <omm> messages (or one <omm>), each field
// an element of its name anywhere inside its message, or a <USER_DEFINED parameter="...">.
// A strict, small reader: no DOCTYPE, no entity but the five XML predefines, no CDATA;
// elements nest only so deep, and only what one object needs is kept.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/number_text.h"
#include "sky/element_set.h"
#include "sky/element_text.h"
#include "sky/omm_document.h"

namespace sky::omm {

namespace {

using platform::joined;

// An OMM nests seven deep (ndm, omm, body, segment, data, the section, the field).
constexpr std::size_t kMaxDepth = 16;
constexpr std::size_t kMaxName = 64;
// "#x10FFFF", the longest reference taken, and "quot".
constexpr std::size_t kMaxReference = 8;
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// Every byte of a UTF-8 character outside ASCII is 0x80 or above, so such names pass without being
// decoded.
bool is_name_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool is_name_char(char c) {
  return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "#65", "#x41": the character, or none.
std::optional<std::uint32_t> character_reference(std::string_view text) {
  // Only a small 'x' marks hexadecimal: "#X41" is read as decimal and fails at the X.
  if (text.size() < 2 || text[0] != '#') return std::nullopt;
  const bool hex = text[1] == 'x';
  const std::string_view digits = text.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * (hex ? 16 : 10) + digit;  // at most seven digits: no overflow
  }
  if (value == 0 || value > kLastCodePoint || (value >= 0xD800 && value < 0xE000)) {
    return std::nullopt;
  }
  return value;
}

// A state machine over single characters, with the open elements' names as its stack. Tags move
// depth_, while omm_depth_ and field_depth_ record where in that stack the message and the field
// began; text reaches object_ only while a field is open. Half-read names, references and markup
// stay in the members, so a piece may end anywhere.
class XmlReader final : public DocumentReader {
 public:
  XmlReader(ElementSetSink& sink, std::int64_t line) : DocumentReader(sink, line) {}

  void feed(std::string_view text) override;
  void finish() override;

 private:
  enum class State : std::uint8_t {
    text,
    tag_open,  // after '<'
    start_name,
    in_start_tag,
    empty_close,  // after a start tag's '/'
    attribute_name,
    attribute_equals,
    attribute_quote,
    attribute_value,
    end_name,  // after "</"
    end_tail,
    markup,  // after "<!"
    comment,
    instruction,  // after "<?"
    reference,    // after '&'
  };

  void step(char c);
  void text_char(std::string_view text);
  void attribute_text(std::string_view text);
  void end_reference();
  void markup_char(char c);
  void open_element(bool empty);
  void close_element();
  bool name_char(std::string& name, char c);
  void unexpected(char c) {
    fail(joined({quoted_text(std::string_view(&c, 1)), " inside an XML tag"}));
  }

  State state_ = State::text;
  State after_reference_ = State::text;  // text or attribute_value
  std::int64_t tag_line_ = 0;
  std::string name_;
  std::string attribute_;
  char quote_ = 0;
  bool keep_attribute_ = false;  // the value is a USER_DEFINED's parameter
  std::string parameter_;
  std::string reference_;
  std::string markup_;
  int marks_ = 0;  // the dashes before a comment's '>', the '?' before an instruction's
  // The first depth_ entries are the open elements, the root first; what lies beyond is left from
  // closed ones.
  std::array<std::string, kMaxDepth> open_;
  std::size_t depth_ = 0;
  bool root_closed_ = false;
  // Depths count from 1 at the root, which leaves 0 free to mean none.
  std::size_t omm_depth_ = 0;          // the depth of the open <omm>, or 0
  std::size_t field_depth_ = 0;        // the depth of the open field's element, or 0
  std::optional<Field> object_field_;  // the open field's
};

// Takes a run whole where it can, then gives the character that ended it to step in the same turn.
// A run adds to what an earlier piece left, so a name or a value cut between pieces comes out the
// same.
void XmlReader::feed(std::string_view text) {
  for (std::size_t at = 0; at < text.size() && error_.empty(); ++at) {
    // Runs that need no step of their own go at once: text up to its next tag or reference
    // (a field's kept), the rest of a name, an attribute's value up to its end.
    std::size_t end = at;
    if (state_ == State::text) {
      // Outside the root, blanks only: anything else is stepped, a fault on its own line.
      const bool outside = depth_ == 0;
      while (end < text.size() && text[end] != '<' && text[end] != '&' &&
             (!outside || is_space(text[end]))) {
        pass(text[end++]);
      }
      if (end > at && !outside) text_char(text.substr(at, end - at));
    } else if (state_ == State::start_name || state_ == State::attribute_name ||
               (state_ == State::end_name && !name_.empty())) {
      while (end < text.size() && is_name_char(text[end])) ++end;
      // A name's first character doesn't come by this way: tag_open and in_start_tag check it
      // before the name states begin, and an end tag's is left to step by the test for an empty
      // name_.
      std::string& name = state_ == State::attribute_name ? attribute_ : name_;
      if (name.size() + (end - at) > kMaxName) {
        return fail(joined({"an XML name longer than ", kMaxName, " characters"}));
      }
      name.append(text.substr(at, end - at));
      if (end > at) after_cr_ = false;
    } else if (state_ == State::attribute_value) {
      while (end < text.size() && text[end] != quote_ && text[end] != '<' && text[end] != '&') {
        pass(text[end++]);
      }
      if (end > at) attribute_text(text.substr(at, end - at));
    }
    if (end > at) {
      at = end;
      if (at == text.size() || !error_.empty()) break;
    }
    const char c = text[at];
    step(c);
    pass(c);
  }
}

// A reference's character comes here as well as plain text. In a field it is kept, elsewhere
// inside the root it is dropped, and outside the root anything but a blank is a fault.
void XmlReader::text_char(std::string_view text) {
  if (field_depth_ != 0) {
    object_.append(text);
  } else if (depth_ == 0) {
    for (const char c : text) {
      if (!is_space(c)) return fail("text outside the XML document's root element");
    }
  }
}

void XmlReader::attribute_text(std::string_view text) {
  // Adding stops once the length is past kMaxName, not at it, so an overlong parameter stays
  // overlong instead of being cut to a name that might match a field.
  if (keep_attribute_ && parameter_.size() <= kMaxName) parameter_.append(text);
}

// False hands the character back to step as the one that ended the name. A name already full gives
// true with the fault set, which stops feed.
bool XmlReader::name_char(std::string& name, char c) {
  if (!is_name_char(c)) return false;
  if (name.size() == kMaxName) {
    fail(joined({"an XML name longer than ", kMaxName, " characters"}));
  } else {
    name += c;
  }
  return true;
}

// The name states fall through so that the character ending a name is also read as the tag's next:
// in "<omm>" the '>' ends the name and opens the element. A blank moves to a state of its own
// instead, after which the name can't go on.
void XmlReader::step(char c) {
  switch (state_) {
    case State::text:
      if (c == '<') {
        // A tag may run over several lines; the faults of open_element and the object's own start
        // are given on the line of its '<'.
        tag_line_ = line_;
        state_ = State::tag_open;
      } else if (c == '&') {
        reference_.clear();
        after_reference_ = State::text;
        state_ = State::reference;
      } else {
        text_char(std::string_view(&c, 1));
      }
      return;
    case State::tag_open:
      if (c == '/') {
        name_.clear();
        state_ = State::end_name;
      } else if (c == '?') {
        marks_ = 0;
        state_ = State::instruction;
      } else if (c == '!') {
        markup_.clear();
        state_ = State::markup;
      } else if (is_name_start(c)) {
        name_.assign(1, c);
        // Cleared for each tag, or a USER_DEFINED without a parameter would take the one before
        // it.
        parameter_.clear();
        state_ = State::start_name;
      } else {
        fail("a '<' that opens no XML tag (&lt; for the character itself)");
      }
      return;
    case State::start_name:
      if (name_char(name_, c)) return;
      if (is_space(c)) {
        state_ = State::in_start_tag;
        return;
      }
      [[fallthrough]];
    case State::in_start_tag:
      if (is_space(c)) return;
      if (c == '/') {
        state_ = State::empty_close;
      } else if (c == '>') {
        open_element(false);
      } else if (state_ == State::in_start_tag && is_name_start(c)) {
        attribute_.assign(1, c);
        state_ = State::attribute_name;
      } else {
        unexpected(c);
      }
      return;
    case State::empty_close:
      if (c == '>') return open_element(true);
      return unexpected(c);
    case State::attribute_name:
      if (name_char(attribute_, c)) return;
      if (is_space(c)) {
        state_ = State::attribute_equals;
        return;
      }
      [[fallthrough]];
    case State::attribute_equals:
      if (is_space(c)) return;
      if (c == '=') {
        state_ = State::attribute_quote;
        return;
      }
      return fail(joined({"the XML attribute ", quoted_text(attribute_), " has no value"}));
    case State::attribute_quote:
      if (is_space(c)) return;
      if (c == '"' || c == '\'') {
        quote_ = c;
        keep_attribute_ = name_ == "USER_DEFINED" && attribute_ == "parameter";
        if (keep_attribute_) parameter_.clear();
        state_ = State::attribute_value;
        return;
      }
      return fail(
          joined({"the XML attribute ", quoted_text(attribute_), "'s value is not quoted"}));
    case State::attribute_value:
      if (c == quote_) {
        state_ = State::in_start_tag;
      } else if (c == '<') {
        fail("a '<' inside an XML attribute's value");
      } else if (c == '&') {
        reference_.clear();
        after_reference_ = State::attribute_value;
        state_ = State::reference;
      } else {
        attribute_text(std::string_view(&c, 1));
      }
      return;
    case State::end_name:
      if (name_.empty() && !is_name_start(c)) return unexpected(c);
      if (name_char(name_, c)) return;
      if (is_space(c)) {
        state_ = State::end_tail;
        return;
      }
      [[fallthrough]];
    case State::end_tail:
      if (is_space(c)) return;
      if (c == '>') return close_element();
      return unexpected(c);
    case State::markup:
      return markup_char(c);
    case State::comment:
      // The count starts at 0 after the opening "<!--", so "<!-->" doesn't close the comment; more
      // than two dashes before the '>' do.
      if (c == '>' && marks_ >= 2) {
        // Back to text with the field, if one is open, untouched: the text on both sides of a
        // comment goes to it.
        state_ = State::text;
      } else {
        marks_ = c == '-' ? marks_ + 1 : 0;
      }
      return;
    case State::instruction:
      if (c == '>' && marks_ == 1) {
        state_ = State::text;
      } else {
        marks_ = c == '?' ? 1 : 0;
      }
      return;
    case State::reference:
      if (c == ';') return end_reference();
      if (reference_.size() == kMaxReference || !(is_name_char(c) || c == '#')) {
        return fail("a '&' that starts no XML reference (&amp; for the character itself)");
      }
      reference_ += c;
      return;
  }
}

// Gathers the word in capitals, a character at a time, while it may still become one of the two
// refused names, so "<!doctype" is caught as DOCTYPE. Anything else fails at the first character
// that fits neither: "<![CDATA[" at its '['.
void XmlReader::markup_char(char c) {
  // "<!--" opens a comment; any other "<!" declares, and is refused before it is read.
  if (markup_.empty() && c == '-') {
    markup_ = "-";
    return;
  }
  if (markup_ == "-") {
    if (c != '-') return fail("\"<!-\" that opens no XML comment");
    marks_ = 0;
    state_ = State::comment;
    return;
  }
  markup_ += upper(c);
  for (const std::string_view refused : {std::string_view("DOCTYPE"), std::string_view("ENTITY")}) {
    if (markup_ == refused) {
      return fail(joined(
          {"an XML ", refused, " declaration: refused, never read (an OMM document needs none)"}));
    }
    if (refused.starts_with(markup_)) return;
  }
  fail(joined(
      {"the XML markup ", quoted_text("<!" + markup_), ": not read (an OMM document needs none)"}));
}

// The character goes straight to the text or the attribute, past step, so it can't act as markup:
// a '<' given by reference opens no tag, and a '&' starts no second reference.
void XmlReader::end_reference() {
  std::string character;
  if (reference_ == "amp") {
    character = "&";
  } else if (reference_ == "lt") {
    character = "<";
  } else if (reference_ == "gt") {
    character = ">";
  } else if (reference_ == "quot") {
    character = "\"";
  } else if (reference_ == "apos") {
    character = "'";
  } else if (const std::optional<std::uint32_t> code_point = character_reference(reference_)) {
    append_utf8(character, *code_point);
  } else if (!reference_.empty() && reference_[0] == '#') {
    return fail(joined({quoted_text("&" + reference_ + ";"), " is no character"}));
  } else {
    return fail(joined({"the entity reference ", quoted_text("&" + reference_ + ";"),
                        ": refused, entities are never expanded"}));
  }
  state_ = after_reference_;
  if (state_ == State::text) {
    text_char(character);
  } else {
    attribute_text(character);
  }
}

// Called once a start tag is whole, with its name in name_ and, for a USER_DEFINED, its parameter
// in parameter_. An element that is neither an omm nor a field only adds to the depth, so fields
// are found at any level below their omm; outside an omm no name is looked up as a field.
void XmlReader::open_element(bool empty) {
  const std::string shown = "<" + printable_text(name_) + ">";
  if (root_closed_) return fail_on(tag_line_, shown + " after the XML document's root element");
  if (depth_ == 0 && name_ != "ndm" && name_ != "omm") {
    return fail_on(tag_line_, "an XML document of " + shown + ", not of OMM (<ndm> or <omm>)");
  }
  if (field_depth_ != 0) {
    return fail_on(tag_line_, joined({shown, " inside <", field_name(*object_field_),
                                      ">: ", "a value holds no elements"}));
  }
  // Keeps the write below inside open_.
  if (depth_ == kMaxDepth) {
    return fail_on(tag_line_, joined({"XML elements nested deeper than ", kMaxDepth,
                                      ": not an OMM document"}));
  }
  open_[depth_++] = name_;
  state_ = State::text;
  if (name_ == "omm") {
    if (omm_depth_ != 0) return fail_on(tag_line_, "an <omm> inside an <omm>");
    omm_depth_ = depth_;
    start_object(tag_line_);
  } else if (omm_depth_ != 0) {
    const std::optional<Field> field =
        field_named(name_ == "USER_DEFINED" ? std::string_view(parameter_) : name_);
    if (field) {
      if (!first_time(*field, tag_line_)) return;
      object_.begin(*field, tag_line_);
      object_field_ = field;
      field_depth_ = depth_;
    }
  }
  // An empty tag closes at once; name_ is the name just added, so it matches, and an empty field
  // element gives a begin and an end with no text between.
  if (empty) close_element();
}

// Ends the element named by name_, which must be the innermost one open. The depth goes down last,
// because the field's and the message's depths are compared with the closing element's own.
void XmlReader::close_element() {
  state_ = State::text;
  if (depth_ == 0 || open_[depth_ - 1] != name_) {
    const std::string closing = "</" + printable_text(name_) + ">";
    if (depth_ == 0) return fail(closing + " closes no XML element");
    return fail(closing + " where <" + printable_text(open_[depth_ - 1]) + "> should close");
  }
  if (depth_ == field_depth_) {
    object_.end();
    field_depth_ = 0;
  }
  if (depth_ == omm_depth_) {
    omm_depth_ = 0;
    // The sink gets each set at the end of its omm, before the rest of the document has been read.
    take_object();
  }
  if (--depth_ == 0) root_closed_ = true;
}

// An open element is named first, even where the cut falls inside a tag or a comment. The second
// check is for a cut in markup before the root is open or after it has closed.
void XmlReader::finish() {
  if (!error_.empty()) return;
  if (depth_ > 0) {
    return fail(
        joined({"the text ends inside the XML element <", printable_text(open_[depth_ - 1]), ">"}));
  }
  if (state_ != State::text) return fail("the text ends inside XML markup");
}

}  // namespace

std::unique_ptr<DocumentReader> xml_reader(ElementSetSink& sink, std::int64_t line) {
  return std::make_unique<XmlReader>(sink, line);
}

}  // namespace sky::omm
