/*
 * Asks the application for a path with the dialog's settings and keeps it in FileName.
 */
#include "platform/ui/open_dialog.h"

#include <filesystem>

#include "platform/ui/application.h"

namespace platform::ui {

bool TOpenDialog::Execute() {
  const std::optional<std::string> chosen = GetApplication().OpenFileDialog(Title, Filter, InitialDir, FileName);
  if (!chosen) return false;
  std::string path = *chosen;
  // With DefaultExt "REM", "lote" becomes "lote.REM" and "lote.txt" stays.
  if (!DefaultExt.empty() && !std::filesystem::path(path).has_extension()) path += "." + DefaultExt;
  FileName = path;
  return true;
}

}  // namespace platform::ui
