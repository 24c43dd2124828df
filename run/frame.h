// The frame around the dialogue: sets up the standard streams, runs the
// dialogue once, ends any unfinished output line and reports an error.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/errors.h"
#include "console/short_text.h"

namespace elimination {

// Runs the program with its arguments (its name not among them) and returns
// its exit status: 0 after a complete run or the help or version asked for,
// 1 after an error, which is reported on standard error, and 2 after a wrong
// argument, which is named there. The only place that catches errors:
// besides the program's own, running out of memory is reported as
// STORAGE_ERROR and anything else unforeseen as PROGRAM_ERROR.
int run(std::span<const char* const> arguments);

// The exit status after a wrong argument.
inline constexpr int usage_status = 2;

// Room for the longest report, whole message and all.
inline constexpr std::size_t report_capacity = 288;
static_assert(report_capacity >= std::string_view("\nraised ").size() + console::longest_full_name +
                                     std::string_view(" : ").size() + console::message_capacity +
                                     std::string_view("\n").size());

// The report of an error, as written to standard error: an empty line, then
// "raised <FULL NAME>", " : <message>" when there is one, and a line feed.
// Composed in place, without the free store.
console::short_text<report_capacity> error_report(const console::failure& error);

}  // namespace elimination
