/*
 * Points the program's log at a given directory and reads back its Kickdesk.log file, which reads
 * as empty until something is written.
 */
#include "support/log_capture.h"

#include "support/files.h"
#include "util/log.h"

namespace kd::test {

LogCapture::LogCapture(std::filesystem::path log_dir) : log_dir_(std::move(log_dir)) {
  log::init(log_dir_);
}

std::string LogCapture::text() const { return read_text_file(log_dir_ / "Kickdesk.log"); }

}  // namespace kd::test
