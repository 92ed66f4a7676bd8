/*
 * Shows a report's PDF one page at a time and sends it to print. The constructor writes the PDF to
 * a temporary file, loads that into a QPdfDocument and hands the document to a QPdfView. The
 * buttons only change the viewer's page or zoom; its signals and resizes then lead to PageShown,
 * which rebuilds the labels and button states from the viewer, so the window keeps no page or zoom
 * of its own. Print asks the supplied callback for a destination and passes the answer to the
 * report's own print function.
 */
#include "frontends/qt/report_preview.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QLabel>
#include <QMessageBox>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "platform/sys/errors.h"

namespace frontends::qt {
namespace ui = platform::ui;
namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// One step in from 100% gives 125%, one step out gives 80%. Six steps in reach about 381%, and the
// seventh is held at 400%. The limits bind only SetZoom; a fitted page may lie outside them.
constexpr double kZoomStep = 1.25;
constexpr double kZoomMin = 0.25;
constexpr double kZoomMax = 4.0;

QToolButton* Button(QWidget* parent, const char* name, const QString& caption, const QKeySequence& key,
                    const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  // Must follow setText, which replaces the shortcut with the one its caption implies and would
  // wipe out this key.
  button->setShortcut(key);
  // The key is added to the hint when there is one, as in "Imprime o relatório (Ctrl+P)".
  button->setToolTip(key.isEmpty() ? hint : hint + " (" + key.toString(QKeySequence::NativeText) + ")");
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

}  // namespace

ReportPreviewWindow::ReportPreviewWindow(const ui::ReportPreview& report, AskPrinter ask_printer, QWidget* parent)
    : QDialog(parent), report_(report), ask_printer_(std::move(ask_printer)), document_(this) {
  setObjectName("ReportPreview");
  setWindowTitle(Q(report.title));
  // The viewer reads from a file it may reopen; the file lives as long as the window.
  if (!file_.open() || file_.write(report.pdf.data(), static_cast<qint64>(report.pdf.size())) != static_cast<qint64>(report.pdf.size()) ||
      !file_.flush()) {
    // A short write or a failed flush counts as failure too: the document opens the file by name
    // and would miss bytes still in the buffer. A throw from the constructor skips the destructor,
    // so the viewer, not yet made, is not touched.
    throw platform::FileError(file_.fileName().toStdString(), "write", file_.errorString().toStdString());
  }
  // A PDF without pages is refused here, so PageCount() is at least 1 afterwards; the clamp in
  // GoToPage needs that.
  if (document_.load(file_.fileName()) != QPdfDocument::Error::None || document_.pageCount() < 1) {
    throw platform::Error("Relatório " + report.title + ": a visualização não pôde ler o PDF");
  }

  auto* tools = new QHBoxLayout;
  first_ = Button(this, "Primeira", QString::fromUtf8("|◀"), QKeySequence(Qt::CTRL | Qt::Key_Home), QString::fromUtf8("Primeira página"));
  previous_ = Button(this, "Anterior", QString::fromUtf8("◀"), QKeySequence(Qt::Key_PageUp), QString::fromUtf8("Página anterior"));
  page_label_ = new QLabel(this);
  page_label_->setObjectName("Pagina");
  next_ = Button(this, "Proxima", QString::fromUtf8("▶"), QKeySequence(Qt::Key_PageDown), QString::fromUtf8("Próxima página"));
  last_ = Button(this, "Ultima", QString::fromUtf8("▶|"), QKeySequence(Qt::CTRL | Qt::Key_End), QString::fromUtf8("Última página"));
  auto* zoom_out = Button(this, "Diminuir", "-", QKeySequence(Qt::CTRL | Qt::Key_Minus), "Diminuir");
  zoom_label_ = new QLabel(this);
  zoom_label_->setObjectName("Zoom");
  auto* zoom_in = Button(this, "Aumentar", "+", QKeySequence(Qt::CTRL | Qt::Key_Plus), "Aumentar");
  auto* width = Button(this, "Largura", "Largura", QKeySequence(), QString::fromUtf8("Ajustar à largura da janela"));
  auto* whole = Button(this, "PaginaInteira", QString::fromUtf8("Página inteira"), QKeySequence(), QString::fromUtf8("Mostrar a página inteira"));
  auto* print = Button(this, "Imprimir", "&Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P), QString::fromUtf8("Imprime o relatório"));
  auto* close = Button(this, "Fechar", "&Fechar", QKeySequence(), "Fecha a tela");
  // Tests the member, because the parameter of the same purpose has been moved from by now.
  print->setEnabled(static_cast<bool>(report.print) && static_cast<bool>(ask_printer_));
  for (QWidget* w : {static_cast<QWidget*>(first_), static_cast<QWidget*>(previous_), static_cast<QWidget*>(page_label_),
                     static_cast<QWidget*>(next_), static_cast<QWidget*>(last_)}) {
    tools->addWidget(w);
  }
  tools->addSpacing(16);
  for (QWidget* w : {static_cast<QWidget*>(zoom_out), static_cast<QWidget*>(zoom_label_), static_cast<QWidget*>(zoom_in),
                     static_cast<QWidget*>(width), static_cast<QWidget*>(whole)}) {
    tools->addWidget(w);
  }
  tools->addStretch(1);
  tools->addWidget(print);
  tools->addWidget(close);

  view_ = new QPdfView(this);
  view_->setObjectName("Pages");
  view_->setDocument(&document_);
  view_->setPageMode(QPdfView::PageMode::SinglePage);
  view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(view_, 1);

  connect(first_, &QToolButton::clicked, this, [this] { GoToPage(0); });
  connect(previous_, &QToolButton::clicked, this, [this] { GoToPage(CurrentPage() - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { GoToPage(CurrentPage() + 1); });
  connect(last_, &QToolButton::clicked, this, [this] { GoToPage(PageCount() - 1); });
  // Zoom() also gives the factor of a fitted page, so the first step starts from the size on
  // screen.
  connect(zoom_in, &QToolButton::clicked, this, [this] { SetZoom(Zoom() * kZoomStep); });
  connect(zoom_out, &QToolButton::clicked, this, [this] { SetZoom(Zoom() / kZoomStep); });
  connect(width, &QToolButton::clicked, this, [this] { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
  connect(whole, &QToolButton::clicked, this, [this] { view_->setZoomMode(QPdfView::ZoomMode::FitInView); });
  connect(print, &QToolButton::clicked, this, [this] { Print(); });
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  // These three signals refresh the labels however the change came about, whether from a button or
  // from the viewer itself.
  connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { PageShown(); });
  connect(view_, &QPdfView::zoomFactorChanged, this, [this] { PageShown(); });
  connect(view_, &QPdfView::zoomModeChanged, this, [this] { PageShown(); });
  // A resize changes neither the zoom mode nor the stored factor, so the signals above stay
  // silent. The viewport is watched because its size decides the fit.
  view_->viewport()->installEventFilter(this);
  resize(860, 680);
  // Fills the labels and button states for the first time; the viewer, labels and buttons must all
  // exist by now.
  PageShown();
}

ReportPreviewWindow::~ReportPreviewWindow() {
  // The viewer goes before the document it draws (members go before child widgets), and
  // this window hears nothing more of it while it goes.
  view_->viewport()->removeEventFilter(this);
  // Deleting the viewer also takes it off this window's list of children, so the base destructor
  // does not delete it again.
  delete view_;
  view_ = nullptr;
}

int ReportPreviewWindow::CurrentPage() const { return view_->pageNavigator()->currentPage(); }

void ReportPreviewWindow::GoToPage(int page) {
  // Requests past either end stop at the nearest page: in a document of 10 pages, -1 becomes 0 and
  // 12 becomes 9.
  const int wanted = std::clamp(page, 0, PageCount() - 1);
  // Jumping with the navigator's current zoom changes the page only. A request for the page
  // already shown adds no jump to the navigator's history.
  if (wanted != CurrentPage()) view_->pageNavigator()->jump(wanted, QPointF(), view_->pageNavigator()->currentZoom());
  PageShown();
}

void ReportPreviewWindow::SetZoom(double factor) {
  // The factor takes effect only in Custom mode. If it equals the stored one, zoomFactorChanged
  // does not fire, and the mode's own signal refreshes the label.
  view_->setZoomMode(QPdfView::ZoomMode::Custom);
  view_->setZoomFactor(std::clamp(factor, kZoomMin, kZoomMax));
}

double ReportPreviewWindow::Zoom() const {
  if (view_->zoomMode() == QPdfView::ZoomMode::Custom) return view_->zoomFactor();
  // Fitted to the viewer: the factor the fit gives now, measured as the viewer measures
  // (the page at the screen's resolution, inside the document's margins).
  const double dots = QGuiApplication::primaryScreen() != nullptr ? QGuiApplication::primaryScreen()->logicalDotsPerInch() : 72.0;
  // Page sizes come in points, 72 to the inch. At 96 dots per inch a page of 595 x 842 points
  // measures about 793 x 1123 pixels; with room for 800 x 600, fitting the width gives 1.01 and
  // fitting the whole page 0.53.
  const QSizeF page = document_.pagePointSize(std::max(0, CurrentPage())) * (dots / 72.0);
  const QMargins margins = view_->documentMargins();
  const QSize room = view_->viewport()->size().shrunkBy(margins);
  // Guards the divisions below against a page without a size.
  if (page.width() <= 0 || page.height() <= 0) return 1.0;
  const double across = room.width() / page.width();
  if (view_->zoomMode() == QPdfView::ZoomMode::FitToWidth) return across;
  // The tighter direction decides, so the whole page stays in view.
  return std::min(across, room.height() / page.height());
}

QString ReportPreviewWindow::PageText(int page) { return document_.getAllText(page).text(); }

bool ReportPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  // A page fitted to the viewer changes its zoom with the viewer's size.
  if (event->type() == QEvent::Resize && view_ != nullptr && watched == view_->viewport()) PageShown();
  return QDialog::eventFilter(watched, event);
}

void ReportPreviewWindow::PageShown() {
  const int page = CurrentPage();
  // Pages count from 0 inside and from 1 on screen. On the last of 3 pages, page is 2, the label
  // reads 3 de 3, and the forward buttons go off because 3 < 3 fails. Their shortcuts go off with
  // them.
  page_label_->setText(QString::fromUtf8("Página %1 de %2").arg(page + 1).arg(PageCount()));
  zoom_label_->setText(QString::number(qRound(Zoom() * 100)) + "%");
  first_->setEnabled(page > 0);
  previous_->setEnabled(page > 0);
  next_->setEnabled(page + 1 < PageCount());
  last_->setEnabled(page + 1 < PageCount());
}

void ReportPreviewWindow::Print() {
  // Print can be called without the button, so the disabled button alone does not cover a missing
  // callback.
  if (!report_.print || !ask_printer_) return;
  // Covers the printer question as well as the print itself; a failure in either ends in the
  // message box.
  try {
    const std::optional<ui::PrinterChoice> choice =
        ask_printer_(ui::PrinterSetupRequest{.title = report_.title, .pages = PageCount()});
    // Choosing the preview from inside it leaves the preview as it is.
    if (!choice || choice->kind == ui::PrinterChoice::Kind::kPreview) return;
    report_.print(*choice);
  } catch (const std::exception& error) {
    // Nothing may cross the event loop; the person reads why the print failed.
    QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
  }
}

}  // namespace frontends::qt
