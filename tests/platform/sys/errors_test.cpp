#include "platform/sys/errors.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The silent abort must pass through every handler written for failures with a message.
TEST(SysErrors, SilentAbortIsNotAnError) {
  bool caught_as_error = false;
  bool caught_as_abort = false;
  try {
    try {
      Abort();
    } catch (const Error&) {
      caught_as_error = true;
    }
  } catch (const SilentAbort&) {
    caught_as_abort = true;
  }
  EXPECT_FALSE(caught_as_error);
  EXPECT_TRUE(caught_as_abort);
}

TEST(SysErrors, FileErrorNamesPathAndOperation) {
  const FileError with_detail("/tmp/PG2202.REM", "create", "the file already exists");
  EXPECT_STREQ(with_detail.what(), "Cannot create file \"/tmp/PG2202.REM\": the file already exists");
  EXPECT_EQ(with_detail.path(), "/tmp/PG2202.REM");
  EXPECT_STREQ(FileError("a.txt", "read", "").what(), "Cannot read file \"a.txt\"");
}

}  // namespace
}  // namespace platform
