#include "hosts/cli/version_text.h"

namespace cli {

std::string version_text(std::string_view program) {
  return std::string(program) + " " + ZNQ_VERSION + "\n";  // the project's, from the build
}

}  // namespace cli
