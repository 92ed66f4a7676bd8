// The report model: its six bands, their elements, and the names that find them.
#include "platform/report/report.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace platform::report {
namespace {

// Compares byte by byte, after a length check that keeps std::equal within b. The casts are needed
// because toupper is undefined for negative char values, which UTF-8 bytes can be.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The constructor creates one band per entry. A kind left out would leave a null pointer that
// GetBand dereferences; a new kind also needs a larger bands_ array.
constexpr BandKind kAllKinds[] = {BandKind::kPageHeader, BandKind::kTitle,   BandKind::kColumnHeader,
                                  BandKind::kDetail,     BandKind::kSummary, BandKind::kPageFooter};

}  // namespace

std::string_view ToString(BandKind kind) {
  switch (kind) {
    case BandKind::kPageHeader: return "page header";
    case BandKind::kTitle: return "title";
    case BandKind::kColumnHeader: return "column header";
    case BandKind::kDetail: return "detail";
    case BandKind::kSummary: return "summary";
    case BandKind::kPageFooter: return "page footer";
  }
  return "band";
}

int Band::Height() const {
  int lines = height_;
  for (const auto& element : elements_) {
    if (element->Enabled()) lines = std::max(lines, element->Place().line + 1);
  }
  return lines;
}

template <class T, class... Args>
T& Band::Add(std::string name, Args&&... args) {
  // Must run before the name is moved into the element. Both this check and the placement check
  // come before the vector is changed, so a throw adds nothing.
  report_.CheckElementNameFree(name);
  auto element = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
  const Placement& place = element->Place();
  if (place.line < 0 || place.left < 0 || place.width < 0) {
    throw std::invalid_argument("Report element '" + element->Name() + "' has a negative line, column or width");
  }
  // Taken before the pointer is moved into the vector. The element itself stays where it is on the
  // heap, so the reference remains valid as more elements are added.
  T& added = *element;
  elements_.push_back(std::move(element));
  return added;
}

Label& Band::AddLabel(std::string name, std::string caption, Placement placement) {
  return Add<Label>(std::move(name), std::move(caption), placement);
}

DataField& Band::AddDataField(std::string name, std::string field_name, Placement placement) {
  return Add<DataField>(std::move(name), std::move(field_name), placement);
}

SystemData& Band::AddSystemData(std::string name, SystemData::Data data, Placement placement) {
  return Add<SystemData>(std::move(name), data, placement);
}

Rule& Band::AddRule(std::string name, Placement placement) { return Add<Rule>(std::move(name), placement); }

Image& Band::AddImage(std::string name, Placement placement) { return Add<Image>(std::move(name), placement); }

Report::Report(ui::Component* owner, std::string name) : Component(owner, std::move(name)) {
  for (BandKind kind : kAllKinds) bands_[static_cast<std::size_t>(kind)] = std::make_unique<Band>(*this, kind);
}

Report::~Report() = default;

Band& Report::GetBand(BandKind kind) { return *bands_[static_cast<std::size_t>(kind)]; }

const Band& Report::GetBand(BandKind kind) const { return *bands_[static_cast<std::size_t>(kind)]; }

Element* Report::FindElement(std::string_view name) const {
  // An empty name never matches, which is what lets a report hold several unnamed elements.
  if (name.empty()) return nullptr;
  for (const auto& band : bands_) {
    for (const auto& element : band->Elements()) {
      if (SameName(element->Name(), name)) return element.get();
    }
  }
  return nullptr;
}

void Report::CheckElementNameFree(std::string_view name) const {
  // The search covers all the bands, so a name used in the title cannot be reused in the detail
  // band.
  if (FindElement(name) != nullptr) {
    throw std::logic_error("Report '" + Name() + "' already has an element named '" + std::string(name) + "'");
  }
}

}  // namespace platform::report
