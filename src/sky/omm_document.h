// OMM sets as a JSON or an XML document, read in pieces of any size by a reader that keeps
// only the object it is in and the few bytes of a token a piece may cut.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sky/element_set.h"
#include "sky/omm.h"

namespace sky::omm {

class DocumentReader {
 public:
  virtual ~DocumentReader() = default;
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  // Takes the text on until its first fault; the rest need not come.
  virtual void feed(std::string_view text) = 0;
  // The text has ended.
  virtual void finish() = 0;
  // Empty, or the first fault as "line N: ...".
  const std::string& error() const { return error_; }

 protected:
  DocumentReader(ElementSetSink& sink, std::int64_t line) : sink_(sink), line_(line) {}

  void fail_on(std::int64_t line, std::string_view fault);
  void fail(std::string_view fault) { fail_on(line_, fault); }
  // A new object from `line`.
  void start_object(std::int64_t line);
  // False, and the fault noted, when the object has given the field before.
  bool first_time(Field field, std::int64_t line);
  // The object's values are all in: its set goes to the sink, or its fault is the text's.
  void take_object();
  // Counts the line ends among the characters as they pass: LF, CR LF, CR.
  void pass(char c) {
    if (c == '\n') {
      if (!after_cr_) ++line_;
      after_cr_ = false;
    } else {
      if (c == '\r') ++line_;
      after_cr_ = c == '\r';
    }
  }

  ElementSetSink& sink_;
  Object object_;
  ElementSet set_;
  std::uint32_t fields_given_ = 0;  // a bit for each field the object has given
  std::int64_t line_;               // the line of the character last passed
  bool after_cr_ = false;
  std::string error_;
};

// A character reference's code point as UTF-8, as JSON's \u escapes and XML's &#...; give
// them.
void append_utf8(std::string& text, std::uint32_t code_point);

// The document begins on `line`, with its first line's text (blanks and the opening bracket
// or angle).
std::unique_ptr<DocumentReader> json_reader(ElementSetSink& sink, std::int64_t line);
std::unique_ptr<DocumentReader> xml_reader(ElementSetSink& sink, std::int64_t line);

}  // namespace sky::omm
