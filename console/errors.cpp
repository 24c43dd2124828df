#include "console/errors.h"

#include <utility>

namespace console {

void raise(error_kind kind, std::string message) {
  throw failure{kind, std::move(message)};
}

std::string_view full_name(error_kind kind) {
  switch (kind) {
    case error_kind::DATA_ERROR:
      return "CONSOLE.DATA_ERROR";
    case error_kind::END_ERROR:
      return "CONSOLE.END_ERROR";
    case error_kind::DEVICE_ERROR:
      return "CONSOLE.DEVICE_ERROR";
    case error_kind::CONSTRAINT_ERROR:
      return "CONSTRAINT_ERROR";
    case error_kind::PROGRAM_ERROR:
      return "PROGRAM_ERROR";
  }
  return "PROGRAM_ERROR";
}

}  // namespace console
