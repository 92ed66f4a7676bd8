// The plug-in as the host sees it: a shared library loaded with dlopen whose exports are
// found with dlsym by name.
#pragma once

#include <string>

namespace host {

// Loads the library at construction and unloads it at destruction. Not copyable.
class PluginLibrary {
 public:
  // Throws std::runtime_error naming the file and dlopen's reason when it cannot load.
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // The export `name` as a function pointer of type Fn. Throws std::runtime_error naming
  // the symbol and the file when the library does not export it.
  template <typename Fn>
  Fn Export(const char* name) const {
    return reinterpret_cast<Fn>(Symbol(name));
  }

  const std::string& path() const { return path_; }

 private:
  void* Symbol(const char* name) const;

  std::string path_;
  void* handle_ = nullptr;
};

// Where keltohost finds libkeltobank.so: $KELTO_PLUGIN when set, else the build's folder.
std::string DefaultPluginPath();

}  // namespace host
