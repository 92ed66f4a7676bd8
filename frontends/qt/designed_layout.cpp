/*
 * Lays out a container's widgets where a form design put them, scaled by one factor. Controls
 * enter with their designed rectangle and alignment, already scaled, while backgrounds enter
 * without a place. The size queries add up what the visible controls need, and setGeometry docks
 * the aligned ones against the edges of a shrinking free rectangle. Both must treat alignments,
 * hidden items and the top inset alike, or the container asks for a size that does not suit its
 * placement.
 */
#include "frontends/qt/designed_layout.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace frontends::qt {
namespace ui = platform::ui;

// The designed size is scaled once here, so it can be compared directly with entry bounds, which
// are scaled too.
DesignedLayout::DesignedLayout(QWidget* parent, double scale, QSize designed)
    : QLayout(parent), scale_(scale), designed_(Scaled(QRect(QPoint(), designed), scale).size()) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

// The layout owns the items but not their widgets, which belong to their parent widget.
DesignedLayout::~DesignedLayout() {
  for (Entry& e : entries_) delete e.item;
}

QRect DesignedLayout::Scaled(const QRect& r, double scale) {
  // Halves round away from zero: at scale 1.25 a length of 10 becomes 13.
  const auto s = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
  return QRect(s(r.left()), s(r.top()), s(r.width()), s(r.height()));
}

void DesignedLayout::AddControl(QWidget* widget, const ui::Control& control) {
  addChildWidget(widget);
  // The design decides the size; a widget's own minimum would push it off its place.
  widget->setMinimumSize(0, 0);
  entries_.push_back({new QWidgetItem(widget),
                      Scaled(QRect(control.Left(), control.Top(), control.Width(), control.Height()), scale_),
                      control.Align(), false});
  invalidate();
}

void DesignedLayout::AddBackground(QWidget* widget) {
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), QRect(), ui::Align::kNone, true});
  invalidate();
}

// An item added through Qt's general interface has no designed place, so it is kept as a
// background: it fills the container and adds nothing to Extent.
void DesignedLayout::addItem(QLayoutItem* item) { entries_.push_back({item, QRect(), ui::Align::kNone, true}); }

// Each length falls back to the hint on its own: bounds 0 by 40 with a hint of 200 by 30 give 200
// by 40.
QSize DesignedLayout::Entry::Size() const {
  const QSize hint = item->sizeHint();
  return QSize(bounds.width() > 0 ? bounds.width() : hint.width(), bounds.height() > 0 ? bounds.height() : hint.height());
}

QLayoutItem* DesignedLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].item : nullptr;
}

// The caller takes ownership of the item, and later entries move down one index.
QLayoutItem* DesignedLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  return item;
}

QSize DesignedLayout::Extent() const {
  int right = 0;
  int bottom = 0;
  int across = 0;  // kLeft and kRight widths, and what the kClient controls want
  int down = 0;    // kTop and kBottom heights, and what the kClient controls want
  for (const Entry& e : entries_) {
    if (e.background || e.item->isEmpty()) continue;
    switch (e.align) {
      case ui::Align::kNone:
        // QRect::right() is left + width - 1, so left 10 and width 100 need 110 pixels.
        right = std::max(right, e.bounds.right() + 1);
        bottom = std::max(bottom, e.bounds.bottom() + 1);
        break;
      case ui::Align::kTop:
      case ui::Align::kBottom: down += e.Size().height(); break;
      case ui::Align::kLeft:
      case ui::Align::kRight: across += e.Size().width(); break;
      case ui::Align::kClient: {
        const QSize hint = e.item->sizeHint();
        // A negative hint, Qt's mark for no size, counts as zero instead of shrinking the sum.
        across += std::max(0, hint.width());
        down += std::max(0, hint.height());
        break;
      }
    }
  }
  // The inset is added only to the docked heights, because unaligned controls are placed from the
  // container's corner. Top 30, client hint 100 and inset 10 need 140.
  return QSize(std::max(right, across), std::max(bottom, down + top_inset_));
}

QSize DesignedLayout::sizeHint() const {
  // A container designed with only one length (an aligned panel: its height) takes the
  // other from what its controls need.
  const QSize need = Extent();
  return QSize(std::max(designed_.width(), need.width()), std::max(designed_.height(), need.height()));
}

// The designed size is left out, so the container may shrink below it as far as its controls
// allow.
QSize DesignedLayout::minimumSize() const { return Extent(); }

void DesignedLayout::setGeometry(const QRect& given) {
  QLayout::setGeometry(given);
  // Designed places count from the container's corner, its frame included, as the
  // designer placed them.
  const QRect rect = parentWidget() != nullptr ? parentWidget()->rect() : given;
  QRect free = rect.adjusted(0, top_inset_, 0, 0);
  // The design decides the size: not even a fixed-height widget keeps its own.
  const auto put = [](QLayoutItem* item, const QRect& r) {
    if (QWidget* w = item->widget()) w->setGeometry(r);
    else item->setGeometry(r);
  };
  const auto place = [&](ui::Align align) {
    std::vector<Entry*> these;
    for (Entry& e : entries_) {
      if (!e.background && e.align == align && !e.item->isEmpty()) these.push_back(&e);
    }
    // Aligned controls stack in the order of their designed places, nearest the edge first.
    std::stable_sort(these.begin(), these.end(), [align](const Entry* a, const Entry* b) {
      switch (align) {
        case ui::Align::kTop: return a->bounds.top() < b->bounds.top();
        case ui::Align::kBottom: return a->bounds.bottom() > b->bounds.bottom();
        case ui::Align::kLeft: return a->bounds.left() < b->bounds.left();
        case ui::Align::kRight: return a->bounds.right() > b->bounds.right();
        default: return false;
      }
    });
    for (Entry* entry : these) {
      Entry& e = *entry;
      const int h = e.Size().height();
      const int w = e.Size().width();
      switch (align) {
        case ui::Align::kTop:
          put(e.item, QRect(free.left(), free.top(), free.width(), h));
          free.setTop(free.top() + h);
          break;
        case ui::Align::kBottom:
          // With free rows 0 to 99 and h 20, the control starts at row 80 and the free part then
          // ends at row 79.
          put(e.item, QRect(free.left(), free.bottom() + 1 - h, free.width(), h));
          free.setBottom(free.bottom() - h);
          break;
        case ui::Align::kLeft:
          put(e.item, QRect(free.left(), free.top(), w, free.height()));
          free.setLeft(free.left() + w);
          break;
        case ui::Align::kRight:
          put(e.item, QRect(free.right() + 1 - w, free.top(), w, free.height()));
          free.setRight(free.right() - w);
          break;
        // The free rectangle is not reduced, so several client controls get the same area.
        case ui::Align::kClient: put(e.item, free); break;
        case ui::Align::kNone: put(e.item, e.bounds.translated(rect.topLeft())); break;
      }
    }
  };
  for (const Entry& e : entries_) {
    if (e.background) put(e.item, rect);
  }
  // The order matters: top and bottom controls span the full width, left and right ones share the
  // height left between them, and client controls take the remainder.
  for (ui::Align align : {ui::Align::kTop, ui::Align::kBottom, ui::Align::kLeft, ui::Align::kRight, ui::Align::kClient,
                          ui::Align::kNone}) {
    place(align);
  }
}

}  // namespace frontends::qt
