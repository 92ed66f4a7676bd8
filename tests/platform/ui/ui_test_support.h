// Helpers shared by the tests of the windows: components and forms that record when they
// are freed, and a guard that puts the process's application back as it was.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/component.h"
#include "platform/ui/form.h"

namespace platform::ui::testing {

// Appends its name to `freed` when it is freed.
class Probe : public Component {
 public:
  Probe(Component* owner, std::string name, std::vector<std::string>& freed)
      : Component(owner, std::move(name)), freed_(freed) {}
  ~Probe() override { freed_.push_back(Name()); }

 private:
  std::vector<std::string>& freed_;
};

// A form that appends its name to `freed` when it is freed.
class ProbeForm : public Form {
 public:
  ProbeForm(Component* owner, std::string name, std::vector<std::string>& freed)
      : Form(owner, std::move(name)), freed_(freed) {}
  ~ProbeForm() override { freed_.push_back(Name()); }

 private:
  std::vector<std::string>& freed_;
};

// Installs `app` as the process's application for one scope.
class ScopedApplication {
 public:
  explicit ScopedApplication(Application& app) : previous_(SetApplication(&app)) {}
  ~ScopedApplication() { SetApplication(previous_); }
  ScopedApplication(const ScopedApplication&) = delete;
  ScopedApplication& operator=(const ScopedApplication&) = delete;

 private:
  Application* previous_;
};

}  // namespace platform::ui::testing
