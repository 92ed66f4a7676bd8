// What each kind of report element shows: its caption, a field's text, the print date or
// page number, a rule, a picture.
#include "platform/report/elements.h"

#include "platform/db/field.h"
#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"

namespace platform::report {
namespace {

ElementContent Text(std::string text) {
  ElementContent content;
  content.kind = ElementContent::Kind::kText;
  content.text = std::move(text);
  return content;
}

bool IsNumber(db::FieldType type) {
  return type == db::FieldType::kInteger || type == db::FieldType::kFloat;
}

}  // namespace

ElementContent Label::Resolve(const PrintState&) const { return Text(caption_); }

ElementContent DataField::Resolve(const PrintState& state) const {
  // Checked before the dataset is dereferenced below; the message names both the element and the
  // field it wanted.
  if (state.dataset == nullptr) {
    throw Error("Report field '" + Name() + "' reads '" + field_name_ + "' but the report has no dataset");
  }
  const db::Field& field = state.dataset->FieldByName(field_name_);
  // The mask is used only for a number that has a value. A null number, or a text field with a
  // mask set, falls through to AsString instead.
  if (!display_mask_.empty() && IsNumber(field.DataType()) && !field.IsNull()) {
    return Text(sys::FormatFloat(display_mask_, field.AsFloat()));
  }
  return Text(field.AsString());
}

ElementContent SystemData::Resolve(const PrintState& state) const {
  switch (data_) {
    case Data::kDate:
      return Text(sys::DateToStr(state.print_date));
    case Data::kPageNumber:
      return Text(std::to_string(state.page_number));
  }
  // Reached only if data_ holds a value outside the enum; the element then shows an empty text.
  return Text({});
}

ElementContent Rule::Resolve(const PrintState&) const {
  ElementContent content;
  content.kind = ElementContent::Kind::kRule;
  return content;
}

ElementContent Image::Resolve(const PrintState&) const {
  ElementContent content;
  content.kind = ElementContent::Kind::kPicture;
  // Only a borrowed pointer goes into the content: the image keeps ownership, so calling
  // SetPicture or destroying the element leaves earlier results pointing at a freed bitmap.
  content.picture = picture_.get();
  return content;
}

}  // namespace platform::report
