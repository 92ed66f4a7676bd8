// A Qt layout that places widgets where their controls were designed: aligned controls
// first (every kTop, then kBottom, kLeft, kRight, each kind in the order of the designed
// places, nearest its edge first, then kClient in what is left), then the others at their
// designed bounds. Every length is multiplied by
// the window's scale. Hidden widgets take no room, so an aligned neighbour closes the gap.
#pragma once

#include <QLayout>
#include <QRect>
#include <vector>

#include "platform/ui/control.h"

namespace frontends::qt {

class DesignedLayout : public QLayout {
 public:
  // `designed` is the container's own designed size (the form's client size, a panel's
  // bounds), unscaled; empty when the container has none.
  DesignedLayout(QWidget* parent, double scale, QSize designed);
  ~DesignedLayout() override;

  // Places `widget` as `control` is designed now (bounds and alignment are read here).
  void AddControl(QWidget* widget, const platform::ui::Control& control);
  // `widget` fills the whole container, under the controls (a panel's caption).
  void AddBackground(QWidget* widget);
  // Aligned controls start `pixels` (on screen) below the container's top: the room of a
  // group's title. 0 by default.
  void SetTopInset(int pixels) {
    top_inset_ = pixels;
    invalidate();
  }

  // `r` scaled: every side times `scale`, rounded.
  static QRect Scaled(const QRect& r, double scale);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override { return static_cast<int>(entries_.size()); }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Entry {
    QLayoutItem* item;
    QRect bounds;  // scaled
    platform::ui::Align align;
    bool background;
    // The designed size, each length the widget's own where the design leaves it 0 (an
    // aligned control designed with only its height or width).
    QSize Size() const;
  };
  // What the controls need: the right and bottom edges of the placed ones, the aligned
  // ones' heights and widths added.
  QSize Extent() const;

  double scale_;
  QSize designed_;  // scaled
  int top_inset_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace frontends::qt
