#include "console/errors.h"

namespace console {

failure make_failure(error_kind kind, std::initializer_list<std::string_view> pieces) {
  failure error{kind};
  for (const std::string_view piece : pieces) {
    append(error.message, piece);
  }
  return error;
}

void raise(error_kind kind, std::initializer_list<std::string_view> pieces) {
  throw make_failure(kind, pieces);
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
    case error_kind::STORAGE_ERROR:
      return "STORAGE_ERROR";
    case error_kind::PROGRAM_ERROR:
      return "PROGRAM_ERROR";
  }
  return "PROGRAM_ERROR";
}

}  // namespace console
