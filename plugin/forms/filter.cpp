// The filter dialog base: OK, Cancel and Enter.
#include "plugin/forms/filter.h"

#include "plugin/forms/form_bases.h"

namespace kelto {

TFilter::TFilter(platform::ui::Component* owner, std::string name)
    : Form(owner, std::move(name), "Filter"),
      ToolBar1(this, "ToolBar1"),
      B_OK(this, "B_OK", "&OK"),
      B_Cancela(this, "B_Cancela", "&Cancela") {
  MontarDialogo(*this, ToolBar1, B_OK, B_Cancela);
  // Only the result is set here, which leaves B_OK.OnClick free for the derived dialog.
  B_OK.SetModalResult(platform::ui::ModalResult::kOk);
  B_Cancela.OnClick = [this] { Close(); };
}

void TFilter::KeyDown(platform::ui::Key& key, platform::ui::Shift shift) {
  MoverComEnter(*this, key, true);
  // MoverComEnter sets the key to kNone when it has used it; only an unused key goes on to the
  // base class.
  if (key != platform::ui::Key::kNone) Form::KeyDown(key, shift);
}

}  // namespace kelto
