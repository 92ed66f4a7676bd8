/*
 * Answers the application's user-interface requests with Qt windows. Messages, file choice,
 * reports, printer set-up and text input each build a dialog on the stack and run it through Exec,
 * which blocks until the person closes it, so the answer is read from the dialog's widgets
 * afterwards. RunModal blocks too and keeps its window on windows_ meanwhile, which makes it the
 * parent of whatever opens from inside it. ShowForm and ShowProgress return at once and keep their
 * windows in members. A QApplication must exist before any of this runs, which MakeDesktopFrontend
 * sees to.
 */
#include "frontends/qt/qt_frontend.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "frontends/qt/form_window.h"
#include "frontends/qt/report_preview.h"
#include "platform/sys/errors.h"
#include "platform/ui/form.h"

namespace frontends::qt {
namespace ui = platform::ui;
namespace {

// The explicit length carries text with embedded zero bytes through whole; S is the way back, also
// in UTF-8.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// "ret|*.ret|txt|*.txt" as a Qt file dialog takes it: "ret (*.ret);;txt (*.txt)".
QString NameFilters(const std::string& filter) {
  // The parts go in pairs of caption and pattern, and a last part without a partner is dropped. Qt
  // separates patterns with spaces, so "Imagens|*.bmp;*.jpg" becomes "Imagens (*.bmp *.jpg)".
  const QStringList parts = Q(filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return filters.join(";;");
}

// While a person works in a nested window, the hourglass of the handler that opened it is
// lifted, and put back when the window closes.
class HourglassPause {
 public:
  HourglassPause() {
    // Override cursors form a stack, so one restore would only uncover the cursor below. With two
    // nested handlers busy, lifted_ ends at 2 and the destructor pushes two cursors, which keeps
    // each handler's own later restore matched.
    while (QApplication::overrideCursor() != nullptr) {
      QApplication::restoreOverrideCursor();
      ++lifted_;
    }
  }
  ~HourglassPause() {
    // Each lifted cursor comes back as the wait cursor, whatever its shape was before.
    for (int i = 0; i < lifted_; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // A copy would put the same cursors back a second time.
  HourglassPause(const HourglassPause&) = delete;
  HourglassPause& operator=(const HourglassPause&) = delete;

 private:
  int lifted_ = 0;
};

}  // namespace

QtFrontend::QtFrontend() = default;

QtFrontend::~QtFrontend() {
  // A parent window may already have deleted the progress dialog; the QPointer is null then, and
  // nothing is deleted twice.
  if (progress_) delete progress_.data();
}

QApplication& QtFrontend::EnsureApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  // QApplication keeps references to argc and argv for its whole life, so they are static and not
  // locals of this call.
  static int argc = 1;
  static char name[] = "keltohost";
  static char* argv[] = {name, nullptr};
  // Never freed: tearing Qt down among the other statics at exit crashes the X connection.
  static QApplication* const app = new QApplication(argc, argv);
  return *app;
}

// Only RunModal adds to windows_, so a modeless form is never chosen as parent. With no modal form
// open the result is null and the dialog becomes a top-level window.
QWidget* QtFrontend::Parent() const { return windows_.empty() ? nullptr : windows_.back(); }

int QtFrontend::Exec(QDialog& dialog) {
  if (OnDialogShown) {
    QPointer<QDialog> shown(&dialog);
    // Queued before exec() because exec() does not return until the dialog ends; the zero timer
    // fires once the dialog's own loop turns. With the dialog as context object, the call is
    // dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [this, shown] {
      if (shown) OnDialogShown(*shown);
    });
  }
  const HourglassPause pause;
  return dialog.exec();
}

// The request must offer at least one button, since the default and the escape button are taken
// from the ends of the list.
ui::MessageButton QtFrontend::ShowMessage(const ui::MessageRequest& request) {
  QMessageBox box(Parent());
  box.setObjectName("MessageBox");
  switch (request.kind) {
    case ui::MessageKind::kError: box.setIcon(QMessageBox::Critical); break;
    case ui::MessageKind::kWarning: box.setIcon(QMessageBox::Warning); break;
    case ui::MessageKind::kInformation: box.setIcon(QMessageBox::Information); break;
    case ui::MessageKind::kConfirmation: box.setIcon(QMessageBox::Question); break;
  }
  box.setWindowTitle(Q(request.caption));
  box.setText(Q(request.text));
  struct Choice {
    ui::MessageButton button;
    QString caption;
    QMessageBox::ButtonRole role;
  };
  // The order matters: the first offered entry becomes the default button, and Cancel comes after
  // No so that it can take over as the escape button.
  const Choice all[] = {{ui::MessageButton::kYes, "&Sim", QMessageBox::YesRole},
                        {ui::MessageButton::kNo, "&Não", QMessageBox::NoRole},
                        {ui::MessageButton::kOk, "OK", QMessageBox::AcceptRole},
                        {ui::MessageButton::kCancel, "Cancelar", QMessageBox::RejectRole}};
  std::vector<std::pair<QAbstractButton*, ui::MessageButton>> buttons;
  QAbstractButton* escape = nullptr;
  for (const Choice& choice : all) {
    if (!ui::Offers(request.buttons, choice.button)) continue;
    QPushButton* b = box.addButton(choice.caption, choice.role);
    // The object name comes from the button's identity, so it stays the same when the caption
    // changes.
    b->setObjectName(QString::fromUtf8(ui::ToString(choice.button).data()));
    buttons.emplace_back(b, choice.button);
    // Cancel always wins as the answer to Escape, and No stands in only while nothing else is set.
    // Yes/No/Cancel picks No first and then replaces it with Cancel; Yes/No keeps No.
    if (choice.button == ui::MessageButton::kCancel || (escape == nullptr && choice.button == ui::MessageButton::kNo)) escape = b;
  }
  // Neither Cancel nor No was offered, as in a box with OK alone: the last button answers Escape,
  // so the box can still be closed from the keyboard.
  if (escape == nullptr) escape = buttons.back().first;
  box.setEscapeButton(escape);
  box.setDefaultButton(static_cast<QPushButton*>(buttons.front().first));
  Exec(box);
  for (const auto& [b, answer] : buttons) {
    if (box.clickedButton() == b) return answer;
  }
  // No offered button was clicked, for instance because code ended the dialog; this counts as
  // Escape.
  for (const auto& [b, answer] : buttons) {
    if (b == escape) return answer;
  }
  return buttons.back().second;
}

void QtFrontend::RunModal(ui::Form& form) {
  // Parent() is read before this window joins windows_, so the parent is the window that was
  // innermost until now.
  FormWindow window(form, Parent());
  window.setModal(true);
  window.Refresh();
  windows_.push_back(&window);
  // Removes the window on every way out, including the early return and an exception. Being
  // declared after the window it is destroyed before it, so windows_ never points at a dead
  // window.
  struct Pop {
    std::vector<FormWindow*>& windows;
    ~Pop() { windows.pop_back(); }
  } pop{windows_};
  if (OnWindowShown) {
    QTimer::singleShot(0, &window, [this, &window] {
      // The window may already have closed itself by the time the timer fires.
      if (window.isVisible()) OnWindowShown(window);
    });
  }
  if (form.ModalResult() != ui::ModalResult::kNone) return;  // ended by its own OnShow
  const HourglassPause pause;
  window.exec();
  // A window closed without a result counts as cancelled, so the caller does not find kNone after
  // the run.
  if (form.ModalResult() == ui::ModalResult::kNone) form.SetModalResult(ui::ModalResult::kCancel);
}

void QtFrontend::ShowForm(ui::Form& form) {
  std::erase_if(modeless_, [](const std::unique_ptr<FormWindow>& w) { return !w->isVisible(); });
  auto window = std::make_unique<FormWindow>(form, Parent());
  window->Refresh();
  window->show();
  // Called directly, without a timer, because show() returns at once and no nested loop starts
  // here.
  if (OnWindowShown) OnWindowShown(*window);
  modeless_.push_back(std::move(window));
}

std::optional<std::string> QtFrontend::AskOpenFile(const ui::FileDialogRequest& request) {
  QFileDialog dialog(Parent(), Q(request.title));
  dialog.setObjectName("OpenDialog");
  // Qt's own widget dialog is used on each platform, so the one handed to OnDialogShown is the one
  // on screen.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!request.filter.empty()) dialog.setNameFilter(NameFilters(request.filter));
  if (!request.initial_dir.empty()) dialog.setDirectory(Q(request.initial_dir));
  // Comes after setDirectory because a relative name is looked up in the dialog's current
  // directory.
  if (!request.file_name.empty()) dialog.selectFile(Q(request.file_name));
  if (Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return S(dialog.selectedFiles().front());
}

void QtFrontend::ShowReport(const std::string& title, const std::string& text) {
  QDialog dialog(Parent());
  dialog.setObjectName("ReportPreview");
  dialog.setWindowTitle(Q(title));
  auto* layout = new QVBoxLayout(&dialog);
  auto* pages = new QPlainTextEdit(Q(text), &dialog);
  pages->setObjectName("Pages");
  pages->setReadOnly(true);
  // Unwrapped lines in a fixed-width font keep the columns of the text report aligned.
  pages->setLineWrapMode(QPlainTextEdit::NoWrap);
  pages->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(pages);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(820, 600);
  Exec(dialog);
}

void QtFrontend::PreviewReport(const ui::ReportPreview& report) {
  // ReportPreviewWindow needs a PDF with content, so a report without one is shown as text.
  if (report.pdf.empty()) {
    ShowReport(report.title, report.text);
    return;
  }
  ReportPreviewWindow window(report, [this](const ui::PrinterSetupRequest& request) { return SetupPrinter(request); },
                             Parent());
  Exec(window);
}

std::optional<ui::PrinterChoice> QtFrontend::SetupPrinter(const ui::PrinterSetupRequest& request) {
  // A preset printer answers every request. A choice made in the dialog below is not stored, so
  // the next report asks again.
  if (printer_) return printer_;
  QDialog dialog(Parent());
  dialog.setObjectName("PrinterSetup");
  dialog.setWindowTitle(QString::fromUtf8("Impressão: ") + Q(request.title));
  auto* form = new QFormLayout(&dialog);
  auto* preview = new QRadioButton(QString::fromUtf8("&Visualizar"), &dialog);
  preview->setObjectName("Preview");
  auto* to_file = new QRadioButton("&Arquivo (.pdf, .prn, .txt)", &dialog);
  to_file->setObjectName("File");
  auto* file = new QLineEdit(&dialog);
  file->setObjectName("FileName");
  auto* to_queue = new QRadioButton("&Fila", &dialog);
  to_queue->setObjectName("Queue");
  auto* queue = new QLineEdit(&dialog);
  queue->setObjectName("QueueName");
  preview->setChecked(true);
  form->addRow(new QLabel(QString::number(request.pages) + QString::fromUtf8(" página(s)"), &dialog));
  form->addRow(preview);
  form->addRow(to_file, file);
  form->addRow(to_queue, queue);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  // OK does not close the dialog by itself: accept() is reached only when the chosen destination
  // has a usable name. The captured locals stay valid because the dialog runs and ends inside this
  // function.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    const QString name = file->text().trimmed();
    if (to_file->isChecked() && !(name.endsWith(".pdf") || name.endsWith(".prn") || name.endsWith(".txt"))) {
      QMessageBox::warning(&dialog, dialog.windowTitle(), QString::fromUtf8("O arquivo deve terminar em .pdf, .prn ou .txt"));
      return;
    }
    // An empty queue name leaves the dialog open without a message.
    if (to_queue->isChecked() && queue->text().trimmed().isEmpty()) return;
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (Exec(dialog) != QDialog::Accepted) return std::nullopt;
  if (to_file->isChecked()) return ui::PrinterChoice{ui::PrinterChoice::Kind::kFile, S(file->text().trimmed())};
  if (to_queue->isChecked()) return ui::PrinterChoice{ui::PrinterChoice::Kind::kQueue, S(queue->text().trimmed())};
  // The preview answer is a default-constructed choice, so it depends on what PrinterChoice
  // defaults to.
  return ui::PrinterChoice{};
}

void QtFrontend::ShowProgress(const ui::ProgressReport& report) {
  if (report.finished) {
    // Hidden and kept, so the next run reuses the same dialog.
    if (progress_) progress_->hide();
    return;
  }
  // Also true after a parent window took the dialog down with it; a new one is then made under the
  // current parent.
  if (!progress_) {
    progress_ = new QProgressDialog(Parent());
    progress_->setObjectName("Progress");
    progress_->setCancelButton(nullptr);
    progress_->setMinimumDuration(0);
    // Without these two settings the dialog would reset and hide itself on reaching its maximum;
    // here only a finished report hides it.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
  }
  progress_->setWindowTitle(Q(report.task));
  progress_->setLabelText(Q(report.task));
  // A run that cannot know its total shows a busy bar with the count so far.
  const bool known = report.total > 0;
  progress_->setRange(0, known ? 1000 : 0);
  // Progress is scaled to thousandths: 3 done of 8 gives 375 of 1000.
  if (known) progress_->setValue(static_cast<int>(report.done * 1000 / report.total));
  else progress_->setLabelText(Q(report.task) + ": " + QString::number(report.done));
  progress_->show();
  // The run occupies this thread, so the dialog is painted only when events are processed here.
  // Clicks and keys are held back, so no handler starts in the middle of the run.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::optional<std::string> QtFrontend::AskText(const ui::TextInputRequest& request) {
  QInputDialog dialog(Parent());
  dialog.setObjectName("InputBox");
  dialog.setWindowTitle(Q(request.caption));
  dialog.setLabelText(Q(request.prompt));
  dialog.setTextValue(Q(request.value));
  // Cancelling gives nullopt, while accepting an empty field gives an empty string; callers can
  // tell the two apart.
  if (Exec(dialog) != QDialog::Accepted) return std::nullopt;
  return S(dialog.textValue());
}

void QtFrontend::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

std::string QtFrontend::ClipboardText() const { return S(QGuiApplication::clipboard()->text()); }

// The display check reads only environment variables, and an empty one counts as unset. Setting
// QT_QPA_PLATFORM to offscreen passes it without any display.
std::unique_ptr<ui::Frontend> MakeDesktopFrontend(const std::optional<ui::PrinterChoice>& printer) {
  // Without a screen Qt would end the process; a program says why instead.
  if (QCoreApplication::instance() == nullptr && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    throw platform::Error("There is no display for the desktop (DISPLAY is not set): run under X or xvfb-run, or use --ui console");
  }
  QtFrontend::EnsureApplication();
  auto frontend = std::make_unique<QtFrontend>();
  frontend->SetPrinter(printer);
  return frontend;
}

}  // namespace frontends::qt
