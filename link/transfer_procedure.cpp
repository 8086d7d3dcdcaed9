#include "link/transfer_procedure.h"

#include "link/protocol.h"
#include "model/product.h"
#include "model/result_codes.h"

namespace jqx {
namespace {

constexpr int kBaud300Code = 0;

TransferOutcome Ended(TransferStatus status, const std::string& message) {
  TransferOutcome outcome;
  outcome.status = status;
  outcome.messages.push_back(message);
  return outcome;
}

TransferOutcome NotStarted(const std::string& message) {
  return Ended(TransferStatus::kNotStarted, message);
}

// A failed step: its code and the code's text, with why the far end went
// away when the link could tell.
void Failed(TransferOutcome& outcome, int code, const Link& link) {
  outcome.status = TransferStatus::kFailed;
  outcome.result = code;
  outcome.messages.push_back(WithLostCause(ResultText(code), link));
}

// Opens the port; false with the outcome filled when it cannot be opened.
bool Open(Link& link, const std::string& port, TransferOutcome& outcome) {
  std::string why;
  if (OpenPort(link, port, &why) == kResultOk) return true;
  outcome = NotStarted(OpenFailureMessage(why));
  return false;
}

// Identifies the gateway. False with the outcome filled when the transfer
// cannot go on.
bool Connect(Link& link, bool download, IdentifyReply& identity, TransferOutcome& outcome) {
  if (download) SendControl(link, true);
  if (const int code = Identify(link, identity); code != kResultOk) {
    Failed(outcome, code, link);
    return false;
  }
  // Only a whole Identify reply tells the device's type; anything else is
  // said as what it is (a serial server's text, a reply cut short).
  if (!identity.wellFormed) {
    outcome = NotStarted(StrangeReplyMessage(identity.received));
    return false;
  }
  if (identity.deviceType != kGatewayDeviceType) {
    outcome = NotStarted(kDeviceTypeMismatch);
    return false;
  }
  return true;
}

// Messages of the transfer itself go to the outcome as they come.
TransferEvents WithMessages(const TransferEvents& events, TransferOutcome& outcome) {
  TransferEvents collecting = events;
  collecting.message = [&events, &outcome](const std::string& text) {
    outcome.messages.push_back(text);
    if (events.message) events.message(text);
  };
  return collecting;
}

// A transfer that ended because it was cancelled says so, whatever step
// failed on the way.
TransferOutcome Finished(TransferOutcome outcome, Link& link) {
  if (link.CancelRequested()) outcome = Ended(TransferStatus::kCancelled, kTransferCancelled);
  link.Close();
  return outcome;
}

}  // namespace

TransferOutcome RunDownload(const CProductZP480& product, Link& link, const std::string& port,
                            const TransferEvents& events) {
  if (const std::string problem = ImageLimitProblem(product); !problem.empty()) {
    return NotStarted(problem);
  }
  TransferOutcome outcome;
  if (!Open(link, port, outcome)) return outcome;
  return Finished(DownloadOver(product, link, events), link);
}

TransferOutcome RunDownload(const CProductZP480& product, const std::string& port,
                            const TransferEvents& events) {
  Link link;
  return RunDownload(product, link, port, events);
}

TransferOutcome DownloadOver(const CProductZP480& product, Link& link,
                             const TransferEvents& events) {
  if (const std::string problem = ImageLimitProblem(product); !problem.empty()) {
    return NotStarted(problem);
  }
  TransferOutcome outcome;
  IdentifyReply identity;
  if (!Connect(link, true, identity, outcome)) return outcome;
  if (product.Fieldbus().GetItemCode(1) == kBaud300Code && identity.major == 3 &&
      identity.minor == 0) {
    return Ended(TransferStatus::kRefused, kBaud300Refused);
  }
  DownloadState state;
  if (const int code = DownloadProduct(product, link, state, WithMessages(events, outcome));
      code != kResultOk) {
    Failed(outcome, code, link);
  } else if (state.refused) {
    outcome.status = TransferStatus::kRefused;
    outcome.messages.push_back(kDownloadError);
  } else {
    outcome.messages.push_back(kDownloadSucceeded);
  }
  return outcome;
}

TransferOutcome RunUpload(Link& link, const std::string& port, const TransferEvents& events) {
  TransferOutcome outcome;
  if (!Open(link, port, outcome)) return outcome;
  return Finished(UploadOver(link, events), link);
}

TransferOutcome RunUpload(const std::string& port, const TransferEvents& events) {
  Link link;
  return RunUpload(link, port, events);
}

TransferOutcome UploadOver(Link& link, const TransferEvents& events) {
  TransferOutcome outcome;
  IdentifyReply identity;
  if (!Connect(link, false, identity, outcome)) return outcome;
  auto uploaded = std::make_unique<CProductZP480>();
  uploaded->Initialise();
  if (const int code = UploadProduct(*uploaded, link, events); code != kResultOk) {
    Failed(outcome, code, link);
    return outcome;
  }
  outcome.uploaded = std::move(uploaded);
  outcome.messages.push_back(kUploadSucceeded);
  return outcome;
}

void AdoptUpload(CProductZP480& open, CProductZP480& uploaded) {
  open.AdoptConfiguration(uploaded);
  open.SetFormatFlag(0);
}

}  // namespace jqx
