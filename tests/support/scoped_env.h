// Sets or clears an environment variable for the life of the object, then puts back what
// was there: for tests of settings read from the environment.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace kelto::testing {

class ScopedEnv {
 public:
  // `value` nullptr clears the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      setenv(name_.c_str(), value, 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace kelto::testing
