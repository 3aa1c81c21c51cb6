#include "hosts/element_file/element_file.h"

#include "hosts/files/streamed_file.h"
#include "sky/element_set.h"

namespace element_file {

elements::ObjectStart object_start_from_file(const std::filesystem::path& path,
                                             std::string_view choice, sky::UtcMoment moment) {
  sky::ElementSetPicker picker(choice);
  const files::StreamedFile read =
      files::read_in_pieces(path, [&picker](std::string_view piece) { return picker.feed(piece); });
  const std::string named = "--elements " + path.string() + ": ";
  switch (read.outcome) {
    case files::StreamedFile::Outcome::missing:
      return elements::refused(named + "no such file");
    case files::StreamedFile::Outcome::refused:
      return elements::refused(named + "cannot be read: " + read.reason);
    case files::StreamedFile::Outcome::read:
      break;
  }
  elements::ObjectStart start = elements::object_start(picker.finish(), moment);
  if (!start.error.empty()) start.error.insert(0, named);
  return start;
}

}  // namespace element_file
