// TFilter: the base of the small dialogs that ask for a few values (a filter, a detail).
#pragma once

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace kelto {

// A fixed-size dialog centred on the screen, caption "Filter", keyboard preview on, B_OK
// ("&OK") and B_Cancela ("&Cancela") on ToolBar1. B_OK ends the dialog with OK after the
// derived dialog's own OnClick (which may refuse by aborting); B_Cancela closes it. Enter
// moves to the next field and is left to a memo.
class TFilter : public platform::ui::Form {
 public:
  explicit TFilter(platform::ui::Component* owner, std::string name = "Filter");

  platform::ui::TToolBar ToolBar1;
  platform::ui::TSpeedButton B_OK;
  platform::ui::TSpeedButton B_Cancela;

 protected:
  void KeyDown(platform::ui::Key& key, platform::ui::Shift shift) override;
};

}  // namespace kelto
