// What a band of a report holds: fixed labels, fields of the report's dataset, system data
// (print date, page number), horizontal rules and pictures. Each element says where it sits
// in its band and what it shows; how it is drawn is the business of each output.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "platform/ui/bitmap.h"

namespace platform::report {

enum class Alignment { kLeft, kRight, kCenter };

// Where an element sits in its band, in character cells: `line` counts from the band's top
// line, `left` from the page's left edge, both from 0. `width` is the cells the element
// takes: a longer text is cut to it, a shorter one is aligned in it. A width of 0 sizes the
// element to its text (nothing is cut), and a rule of width 0 runs to the page's right edge.
struct Placement {
  int line = 0;
  int left = 0;
  int width = 0;
  Alignment alignment = Alignment::kLeft;
};

// What is current while a band is being placed on a page.
struct PrintState {
  const db::Dataset* dataset = nullptr;  // the report's dataset, on the record being printed
  sys::DateTime print_date;              // the day the report is printed, the same on every page
  int page_number = 1;                   // from 1
};

// What an element shows once the print state is known.
struct ElementContent {
  enum class Kind { kText, kRule, kPicture };
  Kind kind = Kind::kText;
  std::string text;                        // kText: UTF-8
  const ui::Bitmap* picture = nullptr;     // kPicture: the element's picture, or null when empty
};

// Not copyable; owned by its band. Not thread-safe.
class Element {
 public:
  Element(std::string name, Placement placement) : name_(std::move(name)), placement_(placement) {}
  virtual ~Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // Unique in its report, compared without case; may be empty.
  const std::string& Name() const { return name_; }
  const Placement& Place() const { return placement_; }
  void SetPlace(Placement placement) { placement_ = placement; }

  // A disabled element prints nothing and takes no room.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // A number the report's owner keeps for its own use; 0 until set.
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  // Size of the font in points, for outputs that draw fonts (text output ignores it).
  int FontSize() const { return font_size_; }
  void SetFontSize(int points) { font_size_ = points; }

  // What the element shows in `state`. Throws what reading the dataset throws
  // (DatabaseError for a field the dataset lacks).
  virtual ElementContent Resolve(const PrintState& state) const = 0;

 private:
  std::string name_;
  Placement placement_;
  bool enabled_ = true;
  int tag_ = 0;
  int font_size_ = 10;
};

// A fixed text.
class Label : public Element {
 public:
  Label(std::string name, std::string caption, Placement placement)
      : Element(std::move(name), placement), caption_(std::move(caption)) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  ElementContent Resolve(const PrintState& state) const override;

 private:
  std::string caption_;
};

// A field of the report's dataset on the record being printed, by name in any case. Shown
// as the field's AsString, or, for a number with a display mask, through FormatFloat
// ("###,##0.00" shows 1234.5 as "1.234,50"); null shows as "".
class DataField : public Element {
 public:
  DataField(std::string name, std::string field_name, Placement placement)
      : Element(std::move(name), placement), field_name_(std::move(field_name)) {}

  const std::string& FieldName() const { return field_name_; }
  const std::string& DisplayMask() const { return display_mask_; }
  void SetDisplayMask(std::string mask) { display_mask_ = std::move(mask); }

  // Throws platform::Error when the report has no dataset, DatabaseError when the dataset
  // has no such field.
  ElementContent Resolve(const PrintState& state) const override;

 private:
  std::string field_name_;
  std::string display_mask_;
};

// A value the report itself knows.
class SystemData : public Element {
 public:
  enum class Data {
    kDate,        // the print date, "dd/mm/yyyy"
    kPageNumber,  // the number of the page, from 1
  };

  SystemData(std::string name, Data data, Placement placement)
      : Element(std::move(name), placement), data_(data) {}

  Data Kind() const { return data_; }

  ElementContent Resolve(const PrintState& state) const override;

 private:
  Data data_;
};

// A horizontal line across its width (to the page's right edge when the width is 0).
class Rule : public Element {
 public:
  using Element::Element;

  ElementContent Resolve(const PrintState& state) const override;
};

// A picture (the company logo), stretched to its place; empty until one is loaded.
class Image : public Element {
 public:
  using Element::Element;

  // The picture, or null when there is none.
  const ui::Bitmap* Picture() const { return picture_.get(); }
  // Takes `picture` (null empties the image).
  void SetPicture(std::unique_ptr<ui::Bitmap> picture) { picture_ = std::move(picture); }

  ElementContent Resolve(const PrintState& state) const override;

 private:
  std::unique_ptr<ui::Bitmap> picture_;
};

}  // namespace platform::report
