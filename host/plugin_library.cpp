/*
 * Loads a shared library with dlopen, finds its exports by name and ends a session in a fixed
 * order. PluginSession looks up the exit function while it is being built, so a library without it
 * fails at once, and its destructor calls that function while the library is still loaded.
 */
#include "host/plugin_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>

#include "include/kelto/exports.h"

namespace host {

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    throw std::runtime_error("Cannot load the plug-in \"" + path + "\": " + (reason ? reason : "unknown reason"));
  }
}

PluginLibrary::~PluginLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* PluginLibrary::Symbol(const char* name) const {
  dlerror();
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr) {
    throw std::runtime_error(std::string("The plug-in \"") + path_ + "\" does not export \"" + name + "\"");
  }
  return symbol;
}

PluginSession::PluginSession(const std::string& path, std::unique_ptr<platform::ui::Application> app)
    : library_(path), app_(std::move(app)) {
  lib_exit_ = library_.Export<kelto::exports::LibExitFn>(kelto::exports::kLibExit);
}

PluginSession::~PluginSession() {
  lib_exit_();
  app_.reset();
}

std::string DefaultPluginPath() {
  // An empty KELTO_PLUGIN counts as unset and falls through to the build's folder.
  if (const char* path = std::getenv("KELTO_PLUGIN"); path != nullptr && *path != '\0') return path;
  return std::string(KELTO_PLUGIN_DIR) + "/libkeltobank.so";
}

}  // namespace host
