// Download and upload of a whole configuration, as the transfer window runs
// them: open the port, identify the gateway, check it, transfer, and say how
// it went. No window and no global state is touched, so it can run on a
// worker thread; the messages come back in the outcome, in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "link/image_transfer.h"

namespace jqx {

class CProductZP480;

inline constexpr const char* kDeviceTypeMismatch = "Device's type not match";
inline constexpr const char* kBaud300Refused = "下载失败，当前版本设备不支持300通讯波特率！";
inline constexpr const char* kDownloadError = "Download Error";
inline constexpr const char* kDownloadSucceeded = "Downloading the configuration is successful.";
inline constexpr const char* kUploadSucceeded = "Uploading the configuration is successful.";
inline constexpr const char* kTransferCancelled = "The transfer was cancelled.";

// How a transfer ended, for callers that must not compare message texts.
enum class TransferStatus {
  kCompleted,   // everything was sent or read
  kFailed,      // a step failed; the outcome's result holds its code
  kRefused,     // the gateway's firmware cannot take this configuration
  kNotStarted,  // the port did not open, the device is not the gateway, or the
                // configuration exceeds what the gateway's image holds
  kCancelled,   // the user cancelled it; the port was closed
};

struct TransferOutcome {
  TransferStatus status = TransferStatus::kCompleted;
  // 0, or the result code of the failed step.
  int result = 0;
  std::vector<std::string> messages;
  // Upload: the gateway's configuration, present only when it was read
  // completely. The open configuration is not touched by the procedure.
  std::unique_ptr<CProductZP480> uploaded;
};

// Downloads product to the gateway on the serial device at port, opened on
// link (which is closed again afterwards).
TransferOutcome RunDownload(const CProductZP480& product, Link& link, const std::string& port,
                            const TransferEvents& events = {});
// The same on a link of its own.
TransferOutcome RunDownload(const CProductZP480& product, const std::string& port,
                            const TransferEvents& events = {});
// The same over a link that is already open.
TransferOutcome DownloadOver(const CProductZP480& product, Link& link,
                             const TransferEvents& events = {});

// Reads the gateway's configuration into a fresh model.
TransferOutcome RunUpload(Link& link, const std::string& port, const TransferEvents& events = {});
TransferOutcome RunUpload(const std::string& port, const TransferEvents& events = {});
TransferOutcome UploadOver(Link& link, const TransferEvents& events = {});

// Makes an uploaded configuration the open one (on the thread that owns the
// open configuration). The layout of the next save is the current one.
void AdoptUpload(CProductZP480& open, CProductZP480& uploaded);

}  // namespace jqx
