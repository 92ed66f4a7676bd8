// The file-open dialog component a window carries (OpenDialog1): its settings and the
// name the person chose, shown through the application object.
#pragma once

#include <string>

namespace platform::ui {

class TOpenDialog {
 public:
  std::string Title;
  std::string Filter;      // "description|pattern|...", as the runtime writes it
  std::string InitialDir;
  std::string DefaultExt;  // without the dot: "REM"
  std::string FileName;    // preset before Execute, the chosen path after it

  // Shows the dialog through GetApplication(). True with FileName set to the chosen path
  // (DefaultExt added when the name has no extension); false when the person cancels,
  // FileName unchanged then.
  bool Execute();
};

}  // namespace platform::ui
