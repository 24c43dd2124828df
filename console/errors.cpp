// Making and raising a failure.
#include "console/errors.h"

namespace console {

// Builds a failure by appending the pieces in order to the message inside the record, which raise
// then throws by value.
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

}  // namespace console
