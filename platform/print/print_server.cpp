// Jobs to the print server through libcups.
#include "platform/print/print_server.h"

#include <cups/cups.h>

#include <memory>

#include "platform/print/escp_output.h"
#include "platform/print/pdf_output.h"
#include "platform/sys/errors.h"

namespace platform::print {
namespace {

// Sends a document to a CUPS queue as a job with a single document, choosing its form by the kind
// of queue. PrintOnQueue asks QueueIsRaw first, then renders ESC/P or PDF and passes the bytes to
// SubmitDocument; the two steps each open their own connection through Connect. The job is
// created, its document started, written and finished, in that order. Failures leave through Fail,
// with the library's last error text where there is one.
struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

[[noreturn]] void Fail(const std::string& queue, const std::string& what) {
  throw Error("Impressora " + queue + ": " + what);
}

std::string LastError() {
  const char* text = cupsLastErrorString();
  return text != nullptr ? text : "erro desconhecido";
}

Connection Connect(const std::string& queue) {
  // Reads the server's address afresh (CUPS_SERVER, client.conf) for every job, instead of
  // the client library's copy from its first use.
  cupsSetServer(nullptr);
  // A blocking connection that gives up after 30000 milliseconds.
  Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
  if (!http) Fail(queue, std::string("servidor de impressão ") + cupsServer() + " inacessível");
  return http;
}

// The printer's make and model as the server reports it; "Local Raw Printer" for raw queues.
std::string MakeAndModel(http_t* http, const std::string& queue) {
  cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr);
  if (dest == nullptr) Fail(queue, "fila desconhecida (" + LastError() + ")");
  const char* value = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
  // Copied before the destination is freed, because the option's text belongs to it.
  std::string result = value != nullptr ? value : "";
  cupsFreeDests(1, dest);
  return result;
}

}  // namespace

bool QueueIsRaw(const std::string& queue) {
  const Connection http = Connect(queue);
  // The match is exact, so a queue that reports no model counts as not raw and gets a PDF.
  return MakeAndModel(http.get(), queue) == "Local Raw Printer";
}

int SubmitDocument(const std::string& queue, const std::string& title, const std::string& format,
                   const std::string& document) {
  const Connection http = Connect(queue);
  const int job_id = cupsCreateJob(http.get(), queue.c_str(), title.c_str(), 0, nullptr);
  if (job_id == 0) Fail(queue, LastError());
  // The message is built by the caller before the cancel request runs, since that request replaces
  // the library's last error.
  const auto cancel_and_fail = [&](const std::string& message) {
    cupsCancelJob2(http.get(), queue.c_str(), job_id, 0);
    Fail(queue, message);
  };
  // CONTINUE means the server is ready for the document's data; any other status ends the attempt.
  if (cupsStartDocument(http.get(), queue.c_str(), job_id, title.c_str(), format.c_str(), 1) != HTTP_STATUS_CONTINUE) {
    cancel_and_fail(LastError());
  }
  if (cupsWriteRequestData(http.get(), document.data(), document.size()) != HTTP_STATUS_CONTINUE) {
    // Ends the request left open by the failed write, so that the same connection can carry the
    // cancel.
    cupsFinishDocument(http.get(), queue.c_str());
    cancel_and_fail(LastError());
  }
  if (cupsFinishDocument(http.get(), queue.c_str()) != IPP_STATUS_OK) cancel_and_fail(LastError());
  return job_id;
}

int PrintOnQueue(const std::string& queue, const Job& job) {
  if (QueueIsRaw(queue)) return SubmitDocument(queue, job.title, kRawFormat, RenderEscP(job));
  return SubmitDocument(queue, job.title, kPdfFormat, RenderPdf(job));
}

}  // namespace platform::print
