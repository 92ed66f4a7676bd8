// The end of a plug-in session: LibExit, then the application object and every window the
// library left with it, all while the plug-in is still loaded; only then the unload.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "host/plugin_library.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/platform/ui/ui_test_support.h"

namespace host {
namespace {

bool PluginLoaded() {
  void* handle = dlopen(KELTO_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// A window left with the application, as a non-modal workspace is; notes whether the
// plug-in was still loaded when it went.
class Workspace : public platform::ui::Form {
 public:
  Workspace(platform::ui::Component* owner, bool& loaded_when_freed)
      : Form(owner, "F_Instrucao_Titulo"), loaded_when_freed_(loaded_when_freed) {}
  ~Workspace() override { loaded_when_freed_ = PluginLoaded(); }

 private:
  bool& loaded_when_freed_;
};

TEST(PluginSession, TheApplicationAndItsWindowsGoBeforeThePluginIsUnloaded) {
  platform::ui::ScriptedFrontend ui;
  auto app = std::make_unique<platform::ui::Application>(ui);
  platform::ui::Application* application = app.get();
  const platform::ui::testing::ScopedApplication installed(*application);
  bool loaded_when_freed = false;
  {
    PluginSession session(KELTO_PLUGIN_PATH, std::move(app));
    ASSERT_TRUE(PluginLoaded());
    // The library's start-up gave the application its shared windows.
    EXPECT_NE(application->FindComponent("F_Erro"), nullptr);
    application->Adopt(std::make_unique<Workspace>(application, loaded_when_freed));
  }
  EXPECT_TRUE(loaded_when_freed);
  EXPECT_NE(&platform::ui::GetApplication(), application);  // it uninstalled itself when freed
}

}  // namespace
}  // namespace host
