// The plug-in as the host sees it: a shared library loaded with dlopen whose exports are
// found with dlsym by name.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/application.h"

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

// One session of the plug-in: loads it and, when the session ends, whatever way it ends,
// takes it down in the order the library needs: LibExit, then the application object with
// every window the library left with it (whose code lives in the plug-in), and only then
// the unload. REQUIRES: `app` is the process's application object since before the load,
// so that the library's start-up gives it its windows.
class PluginSession {
 public:
  // Throws what PluginLibrary throws, and std::runtime_error when LibExit is not exported;
  // `app` is freed then too.
  PluginSession(const std::string& path, std::unique_ptr<platform::ui::Application> app);
  ~PluginSession();
  PluginSession(const PluginSession&) = delete;
  PluginSession& operator=(const PluginSession&) = delete;

  PluginLibrary& library() { return library_; }
  platform::ui::Application& application() { return *app_; }

 private:
  PluginLibrary library_;  // declared first: unloaded last
  std::unique_ptr<platform::ui::Application> app_;
  void (*lib_exit_)() = nullptr;
};

// Where keltohost finds libkeltobank.so: $KELTO_PLUGIN when set, else the build's folder.
std::string DefaultPluginPath();

}  // namespace host
